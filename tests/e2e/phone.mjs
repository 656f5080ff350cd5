// A page on a phone: headless Chromium with a 390 x 844 viewport (a phone's CSS width, device
// scale 3): the page must not scroll sideways, and every picture must fit the screen's width.
// Usage: node phone.mjs PAGE SCREENSHOT ; prints "ok NAME" or "FAIL NAME" lines.
import { launchPlainChromium } from './plain-chromium.mjs';
import { pathToFileURL } from 'node:url';

const [pagePath, shotPath] = process.argv.slice(2);
const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} phone: ${name}`);
  if (!good && detail) console.error(`  ${detail}`);
};

const browser = await launchPlainChromium();
try {
  const page = await browser.newPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true });
  await page.goto(pathToFileURL(pagePath).href, { timeout: 30000, waitUntil: 'load' });
  const seen = await page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth,
    images: [...document.images].map((img) => ({ width: img.getBoundingClientRect().width,
      height: img.getBoundingClientRect().height, natural: [img.naturalWidth, img.naturalHeight] })),
  }));
  await page.screenshot({ path: shotPath });
  check('the page does not scroll sideways on a 390-pixel screen', seen.scrollWidth <= 390, JSON.stringify(seen));
  check('the page has pictures', seen.images.length > 0, JSON.stringify(seen));
  for (const [i, image] of seen.images.entries()) {
    const ratio = image.natural[0] / image.natural[1];
    check(`picture ${i + 1} fits the screen in its proportions`,
      image.width <= 390 && Math.abs(image.width / image.height - ratio) < 0.05, JSON.stringify(image));
  }
} finally {
  await browser.close();
}
