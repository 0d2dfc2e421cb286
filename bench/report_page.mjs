// The HTML report of a 100 000-element dump in headless Chromium: the time
// until the page is drawn (its summary pane with it, also timed alone), the
// work of a redraw while scrolling and of a filter change, the page's size
// against the viewer's text for the same dump with where the page's bytes
// go, and the time printing takes (to PDF)
// for a 10 000-element dump and for the 100 000-element one, which prints
// its first rows only. The dumps are protocol mixes of the general build
// (make_mix), the pages what audscope-export writes for them. Prints
// figures; asserts nothing.
//
//   node bench/report_page.mjs EXPORTER VIEWER MAKE_MIX [WORKDIR]
//   (or: cmake --build build/bench --target run_report_bench)
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from '../tests/report/cdp.mjs';
import { embedded, encodeData } from '../tests/report/pages.mjs';

const ELEMENTS = 100000, PRINTED = 10000, RUNS = 5;
const [exporter, viewer, makeMix, workdir] = process.argv.slice(2);
if (!makeMix) {
  console.error('usage: report_page.mjs EXPORTER VIEWER MAKE_MIX [WORKDIR]');
  process.exit(2);
}
const dir = workdir ?? join(tmpdir(), 'report-bench');
mkdirSync(dir, { recursive: true });
const run = (program, args) => execFileSync(program, args, { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });

function exportMix(name, count) {
  run(makeMix, [`${name}.dump`, String(count), 'general']);
  const file = join(dir, `${name}.html`);
  run(exporter, ['--format=html', `--output=${file}`, `${name}.dump`]);
  return file;
}
const file = exportMix('trail', ELEMENTS);
const printFile = exportMix('print', PRINTED);
const text = run(viewer, ['trail.dump']);
writeFileSync(join(dir, 'trail.txt'), text);
const pageBytes = statSync(file).size;

// Where the page's bytes go: the template, the rows (their texts, what JSON
// escaping adds to them, and the brackets, commas, kinds and indices around
// them), the texts the rows share, and the rest of the data.
const { raw, data } = embedded(file);
const bytes = (v) => Buffer.byteLength(encodeData(v));
const rowBytes = data.rows.reduce((n, r) => n + bytes(r) + 1, 0);
let textBytes = 0, encodedBytes = 0, messages = 0;
for (const r of data.rows) {
  for (const v of r) {
    if (typeof v !== 'string') continue;
    textBytes += Buffer.byteLength(v);
    encodedBytes += bytes(v) - 2;
  }
  if (data.kinds[r[0]] === 'msg') messages++;
}
const sharedBytes = ['texts', 'layouts', 'names', 'units'].reduce((n, k) => n + bytes(data[k]), 0);
const templateBytes = pageBytes - Buffer.byteLength(raw);
const structure = rowBytes - encodedBytes;

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const browser = await Browser.launch();
const drawn = [], parsed = [], pane = [];
let scroll, filter;
const prints = [];
try {
  for (let k = 0; k < RUNS; k++) {
    const page = await browser.newPage({ width: 1280, height: 800 });
    await page.open(file);
    if (!(await page.waitDrawn(30000))) throw new Error('the page was not drawn');
    const t = await page.eval(() => ({ drawn: performance.getEntriesByName('trail-drawn')[0].startTime,
                                       parsed: performance.getEntriesByName('trail-parsed')[0].startTime,
                                       pane: performance.getEntriesByName('trail-summary')[0].duration }));
    drawn.push(t.drawn);
    parsed.push(t.parsed);
    pane.push(t.pane);
    if (k === RUNS - 1) {
      // 200 jumps across the trail, one frame each, then a few filters.
      scroll = await page.eval(async () => {
        const sc = document.getElementById('scroller');
        performance.clearMeasures('trail-render');
        for (let j = 0; j < 200; j++) {
          sc.scrollTop = ((j * 7919) % 200) / 200 * sc.scrollHeight;
          await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        }
        const jumps = performance.getEntriesByName('trail-render').map((e) => e.duration);
        // Then 200 frames scrolling down 120 px each, as a wheel does.
        performance.clearMeasures('trail-render');
        for (let j = 0; j < 200; j++) {
          sc.scrollTop += 120;
          await new Promise((r) => requestAnimationFrame(r));
        }
        const steps = performance.getEntriesByName('trail-render').map((e) => e.duration);
        return { jumps, steps };
      });
      filter = [];
      for (const q of ['setup', 'DL_DA', 'alloc', 'no such text', '']) {
        const before = await page.eval(() => performance.getEntriesByName('trail-filter').length);
        await page.eval((q) => {
          const box = document.getElementById('filter');
          box.value = q;
          box.dispatchEvent(new Event('input'));
        }, q);
        await page.waitFor((n) => performance.getEntriesByName('trail-filter').length > n, before);
        filter.push(await page.eval(() => performance.getEntriesByName('trail-filter').at(-1).duration));
      }
    }
    if (page.errors.length) console.error(page.errors.join('\n'));
    await page.close();
  }
  for (const f of [printFile, file]) {
    const page = await browser.newPage({ width: 1280, height: 800 });
    await page.open(f);
    if (!(await page.waitDrawn(30000))) throw new Error('the page was not drawn');
    const t0 = performance.now();
    const pdf = await page.pdf();
    const ms = performance.now() - t0;
    const v = await page.eval(() => ({ rows: Number(document.getElementById('shown').textContent.split(' ')[0]),
                                       build: performance.getEntriesByName('trail-print').at(-1)?.duration }));
    prints.push({ rows: v.rows, ms, build: v.build, pdf: pdf.length });
    await page.close();
  }
} finally {
  await browser.close();
}

const ms = (x) => `${x.toFixed(0)} ms`;
const spread = (xs) => `${median(xs).toFixed(2)} ms median, ${Math.max(...xs).toFixed(2)} ms worst`;
const share = (x) => `${x} bytes (${(100 * x / pageBytes).toFixed(1)}%)`;
console.log(`report page of ${ELEMENTS} elements (${data.rows.length} rows, ${messages} messages), ${RUNS} loads in headless Chromium`);
console.log(`  drawn after      ${ms(median(drawn))} median, ${ms(Math.max(...drawn))} worst (target: under 2000 ms)`);
console.log(`  data parsed at   ${ms(median(parsed))} median`);
console.log(`  summary pane     ${spread(pane)} (its lists and its chart of the pools)`);
console.log(`  redraw on jump   ${spread(scroll.jumps)} (a new screen of rows)`);
console.log(`  redraw on scroll ${spread(scroll.steps)} (120 px a frame)`);
console.log(`  filter change    ${filter.map((x) => x.toFixed(0)).join(' / ')} ms`);
console.log(`  page             ${pageBytes} bytes; viewer text ${text.length} bytes; ratio ${(pageBytes / text.length).toFixed(3)} (target: at most 1)`);
console.log(`    template       ${share(templateBytes)}`);
console.log(`    row texts      ${share(textBytes)}`);
console.log(`    JSON escapes   ${share(encodedBytes - textBytes)}`);
console.log(`    row structure  ${share(structure)} (${(structure / data.rows.length).toFixed(1)} bytes a row)`);
console.log(`    shared texts   ${share(sharedBytes)}`);
console.log(`    rest of data   ${share(pageBytes - templateBytes - rowBytes - sharedBytes)}`);
for (const p of prints) {
  console.log(`  printed to PDF   ${p.rows} rows of the filter in ${ms(p.ms)} (print view built in ${ms(p.build)}; ` +
              `${p.pdf} bytes of PDF)${p.rows > PRINTED ? `: the first ${PRINTED}, the rest left out` : ''} (target: 10^4 rows in 30 s)`);
}
