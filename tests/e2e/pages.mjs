// The two page types in headless Chromium (the system's /usr/bin/chromium through playwright-core),
// set up as an ordinary English browser with no encoding preference:
//   1. a short Shift_JIS page read from file:// shows its Japanese text (the page says its
//      encoding) and a "Courier New" run computes the font family "Courier New";
//   2. the Shift_JIS page and the UTF-8 page of one document show every character alike: weight,
//      italic, decorations and their colour, colour, face, size and alignment, line by line;
//   3. the UTF-8 page served with "Content-Type: text/html; charset=utf-8" shows the same text.
// Usage: node pages.mjs SHORT.htm SAMPLE.htm SAMPLE.html [LABEL]
// Prints one line per check, "ok NAME" or "FAIL NAME", and notes on stderr.
import { launchPlainChromium } from './plain-chromium.mjs';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [shortPath, sjisPath, utf8Path, label = 'pages'] = process.argv.slice(2);

const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} ${label}: ${name}`);
  if (!good && detail) console.error(`  ${detail}`);
};

// Every character that shows (blanks aside), line by line, with what the browser computes for it.
// A line ends at a BR (split 'BR') or is one P element (split 'P').
function readCharacters(split) {
  const lines = split === 'BR' ? [[]] : [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (n.nodeType === Node.ELEMENT_NODE) {
      if (n.tagName === split) lines.push([]);
      continue;
    }
    const element = n.parentElement;
    const style = getComputedStyle(element);
    // The lines come from every ancestor that declares one, drawn in that ancestor's colour.
    const decorations = new Set();
    const lineColors = new Set();
    for (let a = element; a && a !== document.documentElement; a = a.parentElement) {
      const own = getComputedStyle(a);
      for (const d of own.textDecorationLine.split(' ')) {
        if (d === 'none') continue;
        decorations.add(d);
        lineColors.add(own.textDecorationColor);
      }
    }
    const block = element.closest('div, p') || document.body;
    const align = getComputedStyle(block).textAlign.replace('-webkit-', '').replace('start', 'left');
    for (const ch of n.data) {
      if (/\s/.test(ch)) continue;
      lines[lines.length - 1].push({
        ch, weight: style.fontWeight, italic: style.fontStyle, decoration: [...decorations].sort().join(' '),
        lineColor: [...lineColors].sort().join(' '),
        color: style.color, face: style.fontFamily.split(',')[0].trim().replace(/^"|"$/g, ''),
        size: style.fontSize, align,
      });
    }
  }
  return { charset: document.characterSet, title: document.title,
    background: getComputedStyle(document.body).backgroundColor, lines };
}

const browser = await launchPlainChromium();
const server = createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  response.end(readFileSync(utf8Path));
});
try {
  const page = await browser.newPage({ locale: 'en-US' });

  // 1. The short page.
  await page.goto(pathToFileURL(shortPath).href, { timeout: 30000 });
  const short = await page.evaluate(() => ({
    charset: document.characterSet,
    text: document.body.innerText,
    courier: [...document.querySelectorAll('font[face]')].map((f) => getComputedStyle(f).fontFamily)
      .find((family) => family.includes('Courier')),
  }));
  check('a Shift_JIS page from file:// is read as Shift_JIS', short.charset === 'Shift_JIS', `read as ${short.charset}`);
  check('"My name is 山田." shows 山田', short.text.includes('My name is 山田.'), `text ${JSON.stringify(short.text)}`);
  check('a "Courier New" run computes font-family "Courier New"', short.courier === '"Courier New"',
    `font-family ${short.courier}`);

  // 2. The same document as both pages, character by character.
  await page.goto(pathToFileURL(sjisPath).href, { timeout: 30000 });
  const sjis = await page.evaluate(readCharacters, 'BR');
  await page.goto(pathToFileURL(utf8Path).href, { timeout: 30000 });
  const utf8 = await page.evaluate(readCharacters, 'P');
  const utf8Text = await page.evaluate(() => document.body.innerText);
  check('the UTF-8 page from file:// is read as UTF-8', utf8.charset === 'UTF-8', `read as ${utf8.charset}`);
  check('same title', sjis.title === utf8.title, `${JSON.stringify(sjis.title)} against ${JSON.stringify(utf8.title)}`);
  check('same background', sjis.background === utf8.background, `${sjis.background} against ${utf8.background}`);
  check('same number of lines', sjis.lines.length === utf8.lines.length,
    `${sjis.lines.length} against ${utf8.lines.length}`);
  let compared = 0;
  const differences = [];
  const properties = ['ch', 'weight', 'italic', 'decoration', 'lineColor', 'color', 'face', 'size', 'align'];
  sjis.lines.forEach((line, i) => {
    const other = utf8.lines[i] || [];
    if (line.length !== other.length) {
      differences.push(`line ${i + 1}: ${line.length} characters against ${other.length}`);
      return;
    }
    line.forEach((c, k) => {
      compared += 1;
      const differing = properties.filter((p) => c[p] !== other[k][p]);
      if (differing.length) {
        differences.push(`line ${i + 1} "${c.ch}": ${differing.map((p) => `${p} ${c[p]} / ${other[k][p]}`).join(', ')}`);
      }
    });
  });
  console.error(`  compared ${compared} characters on ${sjis.lines.length} lines`);
  check(`every character computes alike in both pages (${properties.slice(1).join(', ')})`,
    differences.length === 0 && compared > 0, `${differences.length} differences: ${differences.slice(0, 8).join('; ')}`);
  const sizes = new Set(utf8.lines.flat().map((c) => c.size));
  check('the sample shows several sizes, faces and colours', sizes.size >= 4
    && new Set(utf8.lines.flat().map((c) => c.face)).size >= 3
    && new Set(utf8.lines.flat().map((c) => c.color)).size >= 3, `sizes ${[...sizes]}`);

  // 3. Served as UTF-8 by a host that says so.
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const response = await page.goto(`http://127.0.0.1:${server.address().port}/page.html`, { timeout: 30000 });
  const served = await page.evaluate(() => ({ charset: document.characterSet, text: document.body.innerText }));
  check('the server sends charset=utf-8', (response.headers()['content-type'] || '').includes('charset=utf-8'));
  check('served with charset=utf-8, the UTF-8 page shows its text as from the file',
    served.charset === 'UTF-8' && served.text === utf8Text && /[日本語]/.test(served.text) && !served.text.includes('\uFFFD'),
    `read as ${served.charset}; ${JSON.stringify(served.text.slice(0, 80))}`);
} finally {
  server.close();
  await browser.close();
}
