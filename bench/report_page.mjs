// The HTML report of a 100 000-element dump in headless Chromium: the time
// until the page is drawn, the work of a redraw while scrolling and of a
// filter change, and the page's size against the viewer's text for the same
// dump, with where the page's bytes go. The dump is a protocol mix of the
// general build (make_mix), the page is what audscope-export writes for it.
// Prints figures; asserts nothing.
//
//   node bench/report_page.mjs EXPORTER VIEWER MAKE_MIX [WORKDIR]
//   (or: cmake --build build/bench --target run_report_bench)
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from '../tests/browser/cdp.mjs';
import { encodeData, readTemplate } from '../tests/browser/make_page.mjs';

const ELEMENTS = 100000, RUNS = 5;
const [exporter, viewer, makeMix, workdir] = process.argv.slice(2);
if (!makeMix) {
  console.error('usage: report_page.mjs EXPORTER VIEWER MAKE_MIX [WORKDIR]');
  process.exit(2);
}
const dir = workdir ?? join(tmpdir(), 'report-bench');
mkdirSync(dir, { recursive: true });
const run = (program, args) => execFileSync(program, args, { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });

run(makeMix, ['trail.dump', String(ELEMENTS), 'general']);
const file = join(dir, 'trail.html');
run(exporter, ['--format=html', `--output=${file}`, 'trail.dump']);
const text = run(viewer, ['trail.dump']);
writeFileSync(join(dir, 'trail.txt'), text);
const pageBytes = statSync(file).size;

// Where the page's bytes go: the template, and the data's rows (their texts
// as the viewer would write them, what JSON escaping adds, and the
// brackets, commas, kinds and indices around them), and the rest of the data.
const html = readFileSync(file, 'utf8');
const m = /<script id="trail-data" type="application\/json">([\s\S]*?)<\/script>/.exec(html);
const raw = m[1];
const data = JSON.parse(raw);
const rowsAt = raw.indexOf('"rows":[') + 8;
let depth = 1, rowsEnd = rowsAt;
for (; depth > 0; rowsEnd++) {
  const c = raw[rowsEnd];
  if (c === '"') { rowsEnd++; while (raw[rowsEnd] !== '"') rowsEnd += raw[rowsEnd] === '\\' ? 2 : 1; }
  else if (c === '[') depth++;
  else if (c === ']') depth--;
}
const rowBytes = Buffer.byteLength(raw.slice(rowsAt, rowsEnd - 1));
let textBytes = 0, encodedBytes = 0, messages = 0;
for (const r of data.rows) {
  for (const v of r) {
    if (typeof v !== 'string') continue;
    textBytes += Buffer.byteLength(v);
    encodedBytes += Buffer.byteLength(encodeData(v)) - 2;
  }
  if (r[0] === 0) messages++;
}
const structure = rowBytes - encodedBytes;
const templateBytes = Buffer.byteLength(readTemplate()) - '/*@TRAIL_DATA@*/'.length;

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const browser = await Browser.launch();
const drawn = [], parsed = [];
let scroll, filter;
try {
  for (let k = 0; k < RUNS; k++) {
    const page = await browser.newPage({ width: 1280, height: 800 });
    await page.open(file);
    if (!(await page.waitDrawn(30000))) throw new Error('the page was not drawn');
    const t = await page.eval(() => ({ drawn: performance.getEntriesByName('trail-drawn')[0].startTime,
                                       parsed: performance.getEntriesByName('trail-parsed')[0].startTime }));
    drawn.push(t.drawn);
    parsed.push(t.parsed);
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
      filter = await page.eval(async () => {
        const box = document.getElementById('filter');
        const out = [];
        for (const q of ['setup', 'DL_DA', 'alloc', 'no such text', '']) {
          const before = performance.getEntriesByName('trail-filter').length;
          box.value = q;
          box.dispatchEvent(new Event('input'));
          while (performance.getEntriesByName('trail-filter').length === before)
            await new Promise((r) => setTimeout(r, 10));
          out.push(performance.getEntriesByName('trail-filter').at(-1).duration);
        }
        return out;
      });
    }
    if (page.errors.length) console.error(page.errors.join('\n'));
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
console.log(`  redraw on jump   ${spread(scroll.jumps)} (a new screen of rows)`);
console.log(`  redraw on scroll ${spread(scroll.steps)} (120 px a frame)`);
console.log(`  filter change    ${filter.map((x) => x.toFixed(0)).join(' / ')} ms`);
console.log(`  page             ${pageBytes} bytes; viewer text ${text.length} bytes; ratio ${(pageBytes / text.length).toFixed(3)} (target: at most 1)`);
console.log(`    template       ${share(templateBytes)}`);
console.log(`    row texts      ${share(textBytes)}`);
console.log(`    JSON escapes   ${share(encodedBytes - textBytes)}`);
console.log(`    row structure  ${share(structure)} (${(structure / data.rows.length).toFixed(1)} bytes a row)`);
console.log(`    rest of data   ${share(pageBytes - templateBytes - rowBytes)}`);
