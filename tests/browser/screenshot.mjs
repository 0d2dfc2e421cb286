// Takes a screenshot of a report page in headless Chromium, with the first
// folded decoder text opened and its row selected, so the picture shows the
// chart, the table and a Q.931 text. Optionally prints the page to PDF too.
//
//   node tests/browser/screenshot.mjs PAGE.html OUT.png [--size 1280x720] [--pdf OUT.pdf]
import { writeFileSync } from 'node:fs';
import { Browser } from './cdp.mjs';

const args = process.argv.slice(2);
const opt = (name) => { const i = args.indexOf(name); return i >= 0 ? args.splice(i, 2)[1] : undefined; };
const [width, height] = (opt('--size') ?? '1280x720').split('x').map(Number);
const pdf = opt('--pdf');
const [page, out] = args;
if (!page || !out) {
  console.error('usage: screenshot.mjs PAGE.html OUT.png [--size WxH] [--pdf OUT.pdf]');
  process.exit(2);
}

const browser = await Browser.launch();
try {
  const p = await browser.newPage({ width, height });
  await p.open(page);
  if (!(await p.waitDrawn())) throw new Error(`${page} was not drawn`);
  if (await p.eval(() => !!document.querySelector('.fold'))) await p.click('.fold');
  await p.eval(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  writeFileSync(out, await p.screenshot());
  if (pdf) writeFileSync(pdf, await p.pdf());
  if (p.errors.length) {
    console.error(p.errors.join('\n'));
    process.exitCode = 1;
  }
} finally {
  await browser.close();
}
