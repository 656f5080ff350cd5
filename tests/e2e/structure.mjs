// Headings and lists of both page types as a screen reader meets them: Chromium's accessibility
// tree (through the DevTools protocol) of each page holds the headings with their levels and the
// lists with their items, nested as the document nests them.
// Usage: node structure.mjs PAGE... ; each page's expected tree is given in EXPECTED below.
// Prints one line per check, "ok NAME" or "FAIL NAME", and notes on stderr.
import { launchPlainChromium } from './plain-chromium.mjs';
import { pathToFileURL } from 'node:url';

const pages = process.argv.slice(2);
const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} structure: ${name}`);
  if (!good && detail) console.error(`  ${detail}`);
};

// The document tests/rtf/corpus-paragraphs/word-headings-lists.rtf: headings 1, 2, 3 and a list
// whose first item holds a numbered list, then a numbered list of one item.
const EXPECTED = 'heading1:Title heading2:Sub heading3:Deep list[item:Bullet list[item:Nested number]] list[item:Numbered]';

// The tree reduced to headings (with their level and text) and lists with their items.
async function structureOf(page) {
  const client = await page.context().newCDPSession(page);
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  // Text pieces joined as they stand (a blank may be a piece of its own), blanks folded at the end.
  const rawText = (node) => {
    if (node.name && node.name.value) return node.name.value;
    return (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(rawText).join('');
  };
  const text = (node) => rawText(node).replace(/\s+/g, ' ').trim();
  const walk = (node) => {
    const role = node.role && node.role.value;
    const children = () => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(walk).filter((s) => s).join(' ');
    if (role === 'heading') {
      const level = (node.properties || []).find((p) => p.name === 'level');
      return `heading${level ? level.value.value : '?'}:${text(node)}`;
    }
    if (role === 'list') return `list[${children()}]`;
    if (role === 'listitem') {
      // The item's own text, then what it holds.
      const own = (node.childIds || []).map((id) => byId.get(id)).filter((c) => c && c.role && c.role.value !== 'list')
        .map(rawText).join('').replace(/\s+/g, ' ').replace(/^[•·\d.\s]+/, '').trim();
      const nested = (node.childIds || []).map((id) => byId.get(id)).filter((c) => c && c.role && c.role.value === 'list')
        .map(walk).join(' ');
      return `item:${own}${nested ? ' ' + nested : ''}`;
    }
    return children();
  };
  return walk(nodes[0]).replace(/\s+/g, ' ').trim();
}

const browser = await launchPlainChromium();
try {
  for (const path of pages) {
    const page = await browser.newPage({ locale: 'en-US' });
    await page.goto(pathToFileURL(path).href);
    const found = await structureOf(page);
    check(`${path.split('/').pop()} shows the headings and nested lists to assistive technology`,
      found === EXPECTED, `expected "${EXPECTED}", found "${found}"`);
    await page.close();
  }
} finally {
  await browser.close();
}
