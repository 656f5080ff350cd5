// Opens an exported page in headless Chromium (the system's /usr/bin/chromium, driven through
// playwright-core) set up as a Japanese user's browser, and checks what the page shows against
// a description: { title, bgcolor, lines: [{ text, bold, align, size? }] }.
// Usage: node browser.mjs PAGE.htm EXPECTED.json SCREENSHOT.png
// Prints one line per check, "ok NAME" or "FAIL NAME", and notes on stderr.
import { chromium } from 'playwright-core';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pagePath, expectedPath, shotPath] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedPath, 'utf8'));
// The pixel sizes that browsers give the legacy FONT SIZE steps at the default 16 px.
const fontSizePx = { 1: '10px', 2: '13px', 3: '16px', 4: '18px', 5: '24px', 6: '32px', 7: '48px' };

const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} browser: ${name}`);
  if (!good && detail) console.error(`  ${detail}`);
};

// A Japanese user's browser: Japanese interface and content languages, Shift_JIS as the
// encoding for pages that declare none.
async function openJapaneseBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'tolva-chromium-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({
    intl: { charset_default: 'Shift_JIS', accept_languages: 'ja,en-US,en' },
  }));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    locale: 'ja-JP',
    timeout: 60000,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--lang=ja'],
  });
  return { context, profile };
}

// Everything the page shows, line by line (a BR ends a line): each character with its computed
// weight, size, colour and the alignment of its block.
function readPage() {
  const lines = [[]];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (n.nodeType === Node.ELEMENT_NODE) {
      if (n.tagName === 'BR') lines.push([]);
      continue;
    }
    const style = getComputedStyle(n.parentElement);
    const block = n.parentElement.closest('div') || document.body;
    for (const ch of n.data) {
      if (ch === '\r' || ch === '\n') continue;
      lines[lines.length - 1].push({ ch, weight: Number(style.fontWeight), size: style.fontSize,
        color: style.color, align: getComputedStyle(block).textAlign });
    }
  }
  return {
    charset: document.characterSet,
    title: document.title,
    bgcolor: getComputedStyle(document.body).backgroundColor,
    lines: lines.map((chars) => ({ text: chars.map((c) => c.ch).join(''), chars })),
  };
}

const { context, profile } = await openJapaneseBrowser();
try {
  const page = await context.newPage();
  await page.goto(pathToFileURL(pagePath).href, { timeout: 30000 });
  const seen = await page.evaluate(readPage);
  await page.screenshot({ path: shotPath });
  console.error(`  Chromium read the page as ${seen.charset}`);

  check('title is the page title', seen.title === expected.title,
    `expected ${JSON.stringify(expected.title)}, got ${JSON.stringify(seen.title)} (read as ${seen.charset})`);
  check('page background colour', seen.bgcolor === expected.bgcolor,
    `expected ${expected.bgcolor}, got ${seen.bgcolor}`);
  check('as many lines as the document', seen.lines.length === expected.lines.length,
    `expected ${expected.lines.length}, got ${seen.lines.length}: ${JSON.stringify(seen.lines.map((l) => l.text))}`);
  expected.lines.forEach((want, i) => {
    const got = seen.lines[i] || { text: '', chars: [] };
    const label = `line ${i + 1} "${want.text}"`;
    check(`${label}: text reads back (Japanese included)`, got.text === want.text,
      `got ${JSON.stringify(got.text)} (read as ${seen.charset})`);
    const weights = got.chars.map((c) => c.weight);
    check(`${label}: ${want.bold ? 'bold' : 'not bold'}`,
      got.chars.length > 0 && weights.every((w) => (w >= 700) === want.bold), `weights ${weights}`);
    const aligns = [...new Set(got.chars.map((c) => c.align))];
    check(`${label}: aligned ${want.align}`,
      aligns.length === 1 && aligns[0].replace('-webkit-', '') === want.align, `alignments ${aligns}`);
    const sizes = [...new Set(got.chars.map((c) => c.size))];
    const wantSize = fontSizePx[want.size || 2];
    check(`${label}: FONT SIZE=${want.size || 2} shows at ${wantSize}`,
      sizes.length === 1 && sizes[0] === wantSize, `sizes ${sizes}`);
    if (want.color) {
      const colors = [...new Set(got.chars.map((c) => c.color))];
      check(`${label}: colour ${want.color}`, colors.length === 1 && colors[0] === want.color, `colours ${colors}`);
    }
  });
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
