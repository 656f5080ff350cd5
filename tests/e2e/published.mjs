// A published page as a visitor's browser shows it: headless Chromium (the system's) loads the
// address, reads the text of its body and counts the pictures that loaded.
// Usage: node published.mjs URL EXPECTED-TEXT PICTURES SCREENSHOT LABEL
// Prints one line per check, "ok NAME" or "FAIL NAME", and notes on stderr.
import { launchPlainChromium } from './plain-chromium.mjs';

const [url, text, pictures, shot, label] = process.argv.slice(2);
const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} ${label}: ${name}`);
  if (!good && detail) console.error(`  ${detail}`);
};

const browser = await launchPlainChromium();
try {
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 800, height: 600 } });
  const response = await page.goto(url, { timeout: 30000, waitUntil: 'load' });
  check('the address answers 200', response && response.status() === 200, response && response.status());
  const body = await page.evaluate(() => document.body.innerText);
  check(`the page shows "${text}"`, body.includes(text), JSON.stringify(body.slice(0, 200)));
  const images = await page.evaluate(() => [...document.images].map((img) => ({
    src: img.getAttribute('src'), loaded: img.complete && img.naturalWidth > 0 })));
  check(`${pictures} pictures, all loaded`, images.length === Number(pictures) && images.every((i) => i.loaded),
    JSON.stringify(images));
  await page.screenshot({ path: shot, fullPage: true });
} finally {
  await browser.close();
}
