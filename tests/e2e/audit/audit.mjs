// Audits an exported page as a host would serve it: a local HTTP server (text/html with
// charset=utf-8, a robots.txt that allows everything, 404 for anything absent), then Lighthouse
// (mobile, its default simulated throttling: nothing is fetched from the internet) and axe-core in
// the system's Chromium. Prints the four category scores and axe's violations, writes the reports
// into OUT-FOLDER, and prints one "ok"/"FAIL" line per required figure.
// Usage: node audit.mjs PAGE-FOLDER PAGE-NAME OUT-FOLDER
import { createServer } from 'node:http';
import { createReadStream, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import lighthouse from 'lighthouse';
import * as constants from 'lighthouse/core/config/constants.js';
import * as chromeLauncher from 'chrome-launcher';
import puppeteer from 'puppeteer-core';

const [root, pageName, outFolder] = process.argv.slice(2);
const require = createRequire(import.meta.url);

const types = { '.html': 'text/html; charset=utf-8', '.htm': 'text/html; charset=utf-8',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.gif': 'image/gif',
  '.webp': 'image/webp', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8' };

const server = createServer((request, response) => {
  const wanted = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  if (wanted === '/robots.txt') {
    response.writeHead(200, { 'Content-Type': types['.txt'] });
    response.end('User-agent: *\nAllow: /\n');
    return;
  }
  const file = path.join(root, path.normalize(wanted));
  let found = false;
  try { found = file.startsWith(path.resolve(root)) && statSync(file).isFile(); } catch { found = false; }
  if (!found) {
    response.writeHead(404, { 'Content-Type': types['.txt'] });
    response.end('not found\n');
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
    'Cache-Control': 'max-age=31536000' });
  createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/${encodeURIComponent(pageName)}`;

const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--lang=ja'],
  maxConnectionRetries: 120,
});
let failed = false;
const check = (name, good, detail) => {
  console.log(`${good ? 'ok' : 'FAIL'} audit: ${name}`);
  if (!good) {
    failed = true;
    if (detail) console.error(`  ${detail}`);
  }
};
try {
  // Lighthouse's documented way to a stable performance figure: the median of several runs, with
  // the CPU slowdown calibrated to this machine (docs/throttling.md: 4x turns a high-end desktop,
  // benchmark index 1500 and up, into a mid-tier phone; 2x a low-end desktop or high-end phone,
  // 800 to 1500; 1x a machine that is itself no faster than such a phone). Each run after the
  // first takes the multiplier from the benchmark index the run before measured on this machine.
  const slowdownFor = (index) => (index >= 1500 ? 4 : index >= 800 ? 2 : 1);
  const runs = [];
  let multiplier = 4;
  for (let run = 1; run <= Number(process.env.AUDIT_RUNS ?? 3); ++run) {
    const result = await lighthouse(url, {
      port: chrome.port, output: ['json', 'html'], logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      maxWaitForLoad: 60000, throttling: { ...constants.throttling.mobileSlow4G, cpuSlowdownMultiplier: multiplier },
    });
    writeFileSync(path.join(outFolder, `lighthouse-${run}.json`), result.report[0]);
    writeFileSync(path.join(outFolder, `lighthouse-${run}.html`), result.report[1]);
    const lhr = result.lhr;
    if (lhr.runtimeError) check('Lighthouse ran', false, JSON.stringify(lhr.runtimeError));
    const score = (id) => Math.round((lhr.categories[id]?.score ?? 0) * 100);
    const figures = { performance: score('performance'), accessibility: score('accessibility'),
      'best-practices': score('best-practices'), seo: score('seo') };
    console.log(`run ${run}: CPU slowdown ${multiplier}x, benchmark index ${lhr.environment.benchmarkIndex}: ${JSON.stringify(figures)}`);
    runs.push({ lhr, figures });
    multiplier = slowdownFor(lhr.environment.benchmarkIndex);
  }
  // What pulled a category down, to read in the log.
  const losses = (lhr, id) => lhr.categories[id].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => `${ref.id}=${lhr.audits[ref.id].score}`).join(' ');
  const median = (id) => {
    const sorted = [...runs].sort((a, b) => a.figures[id] - b.figures[id]);
    return sorted[Math.floor((sorted.length - 1) / 2)];
  };
  const figures = {};
  for (const id of ['accessibility', 'best-practices', 'seo', 'performance']) figures[id] = median(id).figures[id];
  console.log(`scores (median of ${runs.length}) ${JSON.stringify(figures)}`);
  for (const [id, least] of [['accessibility', 100], ['best-practices', 96], ['seo', 100], ['performance', 90]])
    check(`Lighthouse ${id} ${figures[id]} >= ${least}`, figures[id] >= least, losses(median(id).lhr, id));

  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${chrome.port}` });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true });
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const axe = await page.evaluate(async () => {
      const run = await window.axe.run(document, { resultTypes: ['violations'] });
      return { version: window.axe.version, violations: run.violations.map((v) => ({ id: v.id,
        impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) })) };
    });
    writeFileSync(path.join(outFolder, 'axe.json'), JSON.stringify(axe, null, 2));
    console.log(`axe ${axe.version}: ${axe.violations.length} violations`);
    check('axe-core finds no violation', axe.violations.length === 0, JSON.stringify(axe.violations));
  } finally {
    await browser.disconnect();
  }
} catch (error) {
  check('the audits ran', false, error.stack);
} finally {
  await chrome.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
