// Shows a page in a real, windowed Chromium on $DISPLAY, so that a test can select and copy its
// text with real keys, and keeps the browser open until the file DONE exists (a copy lives only
// as long as the program that made it). Prints "ready" once the page shows.
// Usage: node copy.mjs PAGE.html DONE
import { chromium } from 'playwright-core';
import { existsSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [pagePath, donePath] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: false,
  timeout: 60000,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--password-store=basic', '--window-size=800,500'],
});
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(pagePath).href, { timeout: 30000 });
  await page.bringToFront();
  console.log('ready');
  const deadline = Date.now() + 120000;
  while (!existsSync(donePath) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
} finally {
  await browser.close();
}
