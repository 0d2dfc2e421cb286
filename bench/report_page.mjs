// The HTML report of a 100 000-element trail in headless Chromium: the time
// until the page is drawn, the work of a redraw while scrolling and of a
// filter change, and the page's size against the viewer's text for the same
// trail. Prints figures; asserts nothing.
//
//   node bench/report_page.mjs [WORKDIR]      (or: cmake --build build/bench --target run_report_bench)
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from '../tests/browser/cdp.mjs';
import { makeTrail, viewerLine } from '../tests/browser/gen_trail.mjs';
import { makePage, templatePath } from '../tests/browser/make_page.mjs';

const ELEMENTS = 100000, RUNS = 5;
const dir = process.argv[2] ?? join(tmpdir(), 'report-bench');
mkdirSync(dir, { recursive: true });

const data = makeTrail(ELEMENTS);
const file = join(dir, `trail-${ELEMENTS}.html`);
writeFileSync(file, makePage(data));

// The viewer's text output for the same trail: settings, column header,
// rule, then every line and continuation text.
function viewerText(d) {
  const out = [d.settings, '', d.columns, '='.repeat(107)];
  for (const r of d.rows) {
    out.push(viewerLine(d, r));
    if (r[0] === 0 && r[8]) out.push(r[8]);
  }
  return out.join('\n') + '\n';
}
const textBytes = Buffer.byteLength(viewerText(data));
const pageBytes = statSync(file).size;
const templateBytes = readFileSync(templatePath).length;

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const browser = await Browser.launch();
const drawn = [], parsed = [];
let scroll, filter;
try {
  for (let run = 0; run < RUNS; run++) {
    const page = await browser.newPage({ width: 1280, height: 800 });
    await page.open(file);
    if (!(await page.waitDrawn(30000))) throw new Error('the page was not drawn');
    const m = await page.eval(() => ({ drawn: performance.getEntriesByName('trail-drawn')[0].startTime,
                                       parsed: performance.getEntriesByName('trail-parsed')[0].startTime }));
    drawn.push(m.drawn);
    parsed.push(m.parsed);
    if (run === RUNS - 1) {
      // 200 jumps across the trail, one frame each, then a few filters.
      scroll = await page.eval(async () => {
        const sc = document.getElementById('scroller');
        performance.clearMeasures('trail-render');
        for (let k = 0; k < 200; k++) {
          sc.scrollTop = ((k * 7919) % 200) / 200 * sc.scrollHeight;
          await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        }
        const jumps = performance.getEntriesByName('trail-render').map((e) => e.duration);
        // Then 200 frames scrolling down 120 px each, as a wheel does.
        performance.clearMeasures('trail-render');
        for (let k = 0; k < 200; k++) {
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
console.log(`report page of ${ELEMENTS} elements (${data.rows.length} rows), ${RUNS} loads in headless Chromium`);
console.log(`  drawn after      ${ms(median(drawn))} median, ${ms(Math.max(...drawn))} worst (target: under 2000 ms)`);
console.log(`  data parsed at   ${ms(median(parsed))} median`);
const spread = (xs) => `${median(xs).toFixed(2)} ms median, ${Math.max(...xs).toFixed(2)} ms worst`;
console.log(`  redraw on jump   ${spread(scroll.jumps)} (a new screen of rows)`);
console.log(`  redraw on scroll ${spread(scroll.steps)} (120 px a frame)`);
console.log(`  filter change    ${filter.map((x) => x.toFixed(0)).join(' / ')} ms`);
console.log(`  page             ${pageBytes} bytes; viewer text ${textBytes} bytes; ratio ${(pageBytes / textBytes).toFixed(2)} (target: at most 1)`);
console.log(`  template         ${templateBytes} bytes`);
