// Shows a page in a real, windowed Chromium on $DISPLAY, so that a test can select and copy its
// text with real keys, and keeps the browser open until the file DONE exists (a copy lives only
// as long as the program that made it). Prints "ready" once the page shows. With "served", the
// page's folder is served on a local port and the page shown from there, so its addresses are
// remote ones, as on the web.
// Usage: node copy.mjs PAGE.html DONE [served]
import { chromium } from 'playwright-core';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { basename, dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pagePath, donePath, mode] = process.argv.slice(2);
let server = null;
let address = pathToFileURL(pagePath).href;
if (mode === 'served') {
  const folder = dirname(pagePath);
  server = createServer((request, response) => {
    const name = basename(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, name);
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const type = name.endsWith('.png') ? 'image/png' : 'text/html; charset=utf-8';
    response.writeHead(200, { 'Content-Type': type }).end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${server.address().port}/${basename(pagePath)}`;
}
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: false,
  timeout: 60000,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--password-store=basic', '--window-size=800,500'],
});
try {
  const page = await browser.newPage();
  await page.goto(address, { timeout: 30000 });
  await page.bringToFront();
  console.log('ready');
  const deadline = Date.now() + 120000;
  while (!existsSync(donePath) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
} finally {
  await browser.close();
  server?.close();
}
