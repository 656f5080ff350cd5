// Pictures of an exported page in headless Chromium (the system's /usr/bin/chromium through
// playwright-core), for each page given: every IMG loads from the folder beside the page, and
// shows at the size the document gives it, measured twice: the element's box, and the box of the
// picture's colour in a screenshot of the page (device scale 1, so a CSS pixel is a pixel).
// Usage: node pictures.mjs EXPECTED.json SCREENSHOT-STEM PAGE... ; EXPECTED:
//   [{ "src": "...", "natural": [w, h], "shown": [w, h], "rgb": [r, g, b] }, ...]
// Prints one line per check, "ok NAME" or "FAIL NAME", and notes on stderr.
import { launchPlainChromium } from './plain-chromium.mjs';
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { pathToFileURL } from 'node:url';

const [expectedPath, shotStem, ...pages] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedPath, 'utf8'));

const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} pictures: ${name}`);
  if (!good && detail) console.error(`  ${detail}`);
};

// The box of the pixels near a colour in a PNG screenshot, decoded by the browser itself.
async function colourBox(page, png, rgb) {
  return page.evaluate(async ([data, [r, g, b]]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data: pixels } = context.getImageData(0, 0, image.width, image.height);
    let left = Infinity; let top = Infinity; let right = -1; let bottom = -1;
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const i = (y * image.width + x) * 4;
        if (Math.abs(pixels[i] - r) < 24 && Math.abs(pixels[i + 1] - g) < 24 && Math.abs(pixels[i + 2] - b) < 24) {
          left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
        }
      }
    }
    return right < 0 ? null : { width: right - left + 1, height: bottom - top + 1 };
  }, [png.toString('base64'), rgb]);
}

const browser = await launchPlainChromium();
try {
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 800, height: 600 } });
  for (const pagePath of pages) {
    const name = basename(pagePath);
    await page.goto(pathToFileURL(pagePath).href, { timeout: 30000, waitUntil: 'load' });
    const images = await page.evaluate(() => [...document.images].map((img) => {
      const box = img.getBoundingClientRect();
      return { src: img.getAttribute('src'), loaded: img.complete && img.naturalWidth > 0,
        natural: [img.naturalWidth, img.naturalHeight], box: [box.width, box.height],
        at: { x: box.left + window.scrollX, y: box.top + window.scrollY, width: box.width, height: box.height } };
    }));
    check(`${name} has ${expected.length} pictures`, images.length === expected.length,
      `${images.length}: ${JSON.stringify(images.map((i) => i.src))}`);
    const shot = await page.screenshot({ path: `${shotStem}-${name}.png`, fullPage: true });
    for (const [k, want] of expected.entries()) {
      const img = images[k];
      if (!img) break;
      check(`${name} picture ${k + 1} refers to ${want.src}`, img.src === want.src, `src ${img.src}`);
      check(`${name} picture ${k + 1} loads from the folder beside the page`,
        img.loaded && img.natural.join('x') === want.natural.join('x'), `natural ${img.natural.join('x')}`);
      check(`${name} picture ${k + 1} shows at ${want.shown.join(' x ')}`, img.box.join('x') === want.shown.join('x'),
        `element box ${img.box.join('x')}`);
      // The screenshot around the picture: its colour fills exactly the shown size.
      const margin = 6;
      const clip = { x: Math.max(0, img.at.x - margin), y: Math.max(0, img.at.y - margin),
        width: img.at.width + 2 * margin, height: img.at.height + 2 * margin };
      const around = await page.screenshot({ clip, fullPage: true });
      const box = await colourBox(page, around, want.rgb);
      check(`${name} picture ${k + 1} covers ${want.shown.join(' x ')} pixels of the screenshot`,
        box && box.width === want.shown[0] && box.height === want.shown[1], `colour box ${JSON.stringify(box)}`);
    }
    if (!shot.length) check(`${name} screenshot`, false, 'empty screenshot');
  }
} finally {
  await browser.close();
}
