// Opens an exported page in headless Chromium (the system's /usr/bin/chromium, driven through
// playwright-core) set up as a Japanese user's browser, and checks what the page shows against
// a description: { title?, bgcolor?, lines: [{ text, align, bold?, size?, color? }] }.
// bold: true (every character), false or absent (none) or a piece of the line's text (those
// characters only); color: { part, rgb } gives the colour of that piece, the rest being black;
// size: the FONT SIZE step that every character shows at; px: the computed size of every
// character; styles: what every character shows of "italic", "line-through" and "underline"
// (none when absent). Lines end at a BR or a paragraph.
// Usage: node browser.mjs PAGE.htm EXPECTED.json SCREENSHOT.png [LABEL]
// Prints one line per check, "ok NAME" or "FAIL NAME", and notes on stderr.
import { chromium } from 'playwright-core';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pagePath, expectedPath, shotPath, label = 'browser'] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedPath, 'utf8'));
// The pixel sizes that browsers give the legacy FONT SIZE steps at the default 16 px.
const fontSizePx = { 1: '10px', 2: '13px', 3: '16px', 4: '18px', 5: '24px', 6: '32px', 7: '48px' };

// Which characters of a line a mark covers: all, none, or those of one piece of the text.
const covered = (text, mark) => [...text].map((_, i) => {
  if (mark === true) return true;
  if (!mark) return false;
  const at = [...text].join('').indexOf(mark);
  const start = [...text.slice(0, at)].length;
  return at >= 0 && i >= start && i < start + [...mark].length;
});

const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} ${label}: ${name}`);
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

// Everything the page shows, line by line (a BR or a block ends a line): each character with its computed
// weight, size, colour, italic and decorations, and the alignment of its block.
function readPage() {
  const lines = [[]];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (n.nodeType === Node.ELEMENT_NODE) {
      // A block (paragraph, heading, list item, division) starts a line as a BR does.
      const block = /^(P|DIV|H[1-6]|LI)$/.test(n.tagName);
      const startsLine = n.tagName === 'BR' || (block && lines[lines.length - 1].length > 0);
      if (startsLine) lines.push([]);
      continue;
    }
    const style = getComputedStyle(n.parentElement);
    const block = n.parentElement.closest('div, p, h1, h2, h3, h4, h5, h6, li') || document.body;
    for (let ch of n.data) {
      if (/\s/.test(ch)) ch = ' ';
      const line = lines[lines.length - 1];
      if (ch === ' ' && (line.length === 0 || line[line.length - 1].ch === ' ')) continue;
      const marks = new Set(style.fontStyle === 'italic' ? ['italic'] : []);
      for (let a = n.parentElement; a && a !== document.documentElement; a = a.parentElement) {
        for (const deco of getComputedStyle(a).textDecorationLine.split(' ')) if (deco !== 'none') marks.add(deco);
      }
      lines[lines.length - 1].push({ ch, weight: Number(style.fontWeight), size: style.fontSize,
        styles: [...marks].sort().join(' '),
        color: style.color, align: getComputedStyle(block).textAlign });
    }
  }
  return {
    charset: document.characterSet,
    title: document.title,
    bgcolor: getComputedStyle(document.body).backgroundColor,
    lines: lines.map((chars) => (chars.length && chars[chars.length - 1].ch === ' ' ? chars.slice(0, -1) : chars))
      .map((chars) => ({ text: chars.map((c) => c.ch).join(''), chars })),
  };
}

const { context, profile } = await openJapaneseBrowser();
try {
  const page = await context.newPage();
  await page.goto(pathToFileURL(pagePath).href, { timeout: 30000 });
  const seen = await page.evaluate(readPage);
  await page.screenshot({ path: shotPath });
  console.error(`  Chromium read the page as ${seen.charset}`);

  if (expected.title !== undefined) {
    check('title is the page title', seen.title === expected.title,
      `expected ${JSON.stringify(expected.title)}, got ${JSON.stringify(seen.title)} (read as ${seen.charset})`);
  }
  if (expected.bgcolor !== undefined) {
    check('page background colour', seen.bgcolor === expected.bgcolor,
      `expected ${expected.bgcolor}, got ${seen.bgcolor}`);
  }
  check('as many lines as the document', seen.lines.length === expected.lines.length,
    `expected ${expected.lines.length}, got ${seen.lines.length}: ${JSON.stringify(seen.lines.map((l) => l.text))}`);
  expected.lines.forEach((want, i) => {
    const got = seen.lines[i] || { text: '', chars: [] };
    const line = `line ${i + 1} "${want.text}"`;
    check(`${line}: text reads back`, got.text === want.text,
      `got ${JSON.stringify(got.text)} (read as ${seen.charset})`);
    if (got.text !== want.text) return;
    const bold = covered(want.text, want.bold);
    const weights = got.chars.map((c) => c.weight);
    check(`${line}: bold ${want.bold === true ? 'throughout' : want.bold ? `"${want.bold}" only` : 'nowhere'}`,
      weights.every((w, k) => (w >= 700) === bold[k]), `weights ${weights}`);
    const styles = [...new Set(got.chars.map((c) => c.styles))];
    const wantStyles = (want.styles || '').split(' ').filter(Boolean).sort().join(' ');
    check(`${line}: ${wantStyles || 'no italic, underline or strike-through'}`,
      styles.length === 1 && styles[0] === wantStyles, `styles ${JSON.stringify(styles)}`);
    const aligns = [...new Set(got.chars.map((c) => c.align.replace('-webkit-', '')))];
    check(`${line}: aligned ${want.align}`, aligns.length === 1 && aligns[0] === want.align,
      `alignments ${aligns}`);
    if (want.size) {
      const sizes = [...new Set(got.chars.map((c) => c.size))];
      check(`${line}: FONT SIZE=${want.size} shows at ${fontSizePx[want.size]}`,
        sizes.length === 1 && sizes[0] === fontSizePx[want.size], `sizes ${sizes}`);
    }
    if (want.px) {
      const sizes = [...new Set(got.chars.map((c) => c.size))];
      check(`${line}: shows at ${want.px}`, sizes.length === 1 && sizes[0] === want.px, `sizes ${sizes}`);
    }
    const red = covered(want.text, want.color && want.color.part);
    const colors = got.chars.map((c) => c.color);
    check(`${line}: ${want.color ? `"${want.color.part}" in ${want.color.rgb}, the rest` : 'all'} black`,
      colors.every((c, k) => c === (red[k] ? want.color.rgb : 'rgb(0, 0, 0)')), `colours ${colors}`);
  });
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
