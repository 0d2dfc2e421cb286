// The report page in headless Chromium: what needs a browser. Every page
// draws each row as the trail model reads it (the model itself, and the
// rows against the viewer's lines, are checked by model.test.mjs); the
// chart's geometry holds at two widths; the filter, the lifelines, the
// folds, the selection, the keys, printing and the picture of the README
// work; the summary pane's lines jump to their rows, its findings and calls
// keep their rows, and its chart of the pools holds its bands and marks at
// two widths; no text of a dump is read as markup. The tests wait on the
// page's frames and events, never for a fixed time.
//
//   node --test tests/report/browser.test.mjs     (see run.sh)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from './cdp.mjs';
import {
  callCells, callElements, countsText, displayOrder, elementNumbers, elementRow, elementRows, exactLine, expandTabs, haystack, isTimed,
  readTrail, readingCell, readingText, runUpText, spanText, trapText, wrapped, READING_COLUMNS,
} from '../../export/html/report/trail_model.mjs';
import { embedded, hostile, programs, writeDataPages, writeExportedPages } from './pages.mjs';
import { comparePictures, shoot } from './screenshot.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const picture = join(here, '..', '..', 'docs', 'report.png');
const work = mkdtempSync(join(tmpdir(), 'report-pages-'));
// The layouts of the lines the model tests cover; here, pages of each kind
// of column set and of content.
const exported = writeExportedPages(programs(), work, {
  withViewer: false,
  only: ['demo', 'demo-v5', 'target', 'mix', 'calls', 'demo-v5-no-system-info', 'wrapped', 'hostile', 'faults'],
});
const pages = [...exported.map((p) => ({ ...p, exported: true })),
               ...writeDataPages(exported[0].file, work).map((p) => ({ ...p, exported: false }))];
const byName = (name) => pages.find((p) => p.name === name);

let browser;
before(async () => { browser = await Browser.launch(); });
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

async function open(file, width = 1280, height = 800) {
  const page = await browser.newPage({ width, height });
  await page.open(file);
  assert.ok(await page.waitDrawn(), 'the page marks itself drawn');
  return page;
}

// Runs body with a page of file open, and closes the page; the page must
// report no error.
async function withPage(file, body, size = {}) {
  const page = await open(file, size.width, size.height);
  try {
    await body(page);
    assert.deepEqual(page.errors, [], 'errors reported by the page');
  } finally {
    await page.close();
  }
}

// Walks the view from the top and reports every row it drew (up to limit
// rows), with the geometry of its chart relative to the row: the lifelines,
// the arrow's shaft, head and label, the time and mark texts.
function walk(page, limit = Infinity) {
  return page.eval(async (limit) => {
    const sc = document.getElementById('scroller');
    const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const box = (e, o) => {
      if (!e) return null;
      const b = e.getBoundingClientRect();
      return { l: b.left - o.left, r: b.right - o.left, t: b.top - o.top, b: b.bottom - o.top };
    };
    const seen = new Map();
    sc.scrollTop = 0;
    await frame();
    for (;;) {
      const drawn = [...document.querySelectorAll('#body .row')].sort((a, b) => a.dataset.i - b.dataset.i);
      for (const row of drawn) {
        const i = Number(row.dataset.i);
        if (seen.has(i) || seen.size >= limit) continue;
        const o = row.getBoundingClientRect();
        const line = row.querySelector('.line');
        const cells = {}, lefts = {};
        for (const c of line.querySelectorAll('.c, .c-rest')) {
          const key = c.className.replace(/^c c-|^c-/, '');
          cells[key] = c.textContent;
          if (c.offsetWidth) lefts[key] = c.getBoundingClientRect().left;
        }
        const item = {
          i, n: Number(row.dataset.n), kind: row.dataset.kind, lineN: Number(line.dataset.n), height: o.height,
          lineHeight: line.scrollHeight, cells, lefts, rest: line.querySelector('.c-rest')?.textContent ?? null,
          text: line.querySelector('.text')?.textContent ?? null,
          lifelines: [...row.querySelectorAll('.life')].map((l) => [Number(l.dataset.e), box(l, o).l]),
          chartRight: box(row.querySelector('.cc svg'), o)?.r ?? 0,
        };
        const a = row.querySelector('g.arrow');
        if (a) {
          const label = a.querySelector('.label');
          item.arrow = {
            n: Number(a.dataset.n), from: Number(a.dataset.from), to: Number(a.dataset.to), prim: Number(a.dataset.prim),
            self: a.classList.contains('self'), prim_shown: label.querySelector('.lp')?.textContent ?? '',
            unit_shown: label.querySelector('.lu')?.textContent ?? '', title: label.querySelector('title')?.textContent ?? null,
            time: a.querySelector('.time')?.textContent, label: box(label, o), shaft: box(a.querySelector('.shaft'), o),
            head: box(a.querySelector('.head'), o), timeBox: box(a.querySelector('.time'), o),
          };
        }
        const m = row.querySelector('g.mark');
        if (m) item.mark = { n: Number(m.dataset.n), kind: m.dataset.kind, time: m.querySelector('.time')?.textContent,
                             text: box(m.querySelector('.mark-text'), o), timeBox: box(m.querySelector('.time'), o) };
        seen.set(i, item);
      }
      if (seen.size >= limit || sc.scrollTop + sc.clientHeight >= sc.scrollHeight - 1) break;
      const was = sc.scrollTop;
      sc.scrollTop += sc.clientHeight - 60;
      await frame();
      if (sc.scrollTop === was) break;
    }
    return { rows: [...seen.values()].sort((x, y) => x.i - y.i),
             ents: [...document.querySelectorAll('#chart-head button.entity')].map((b) => {
               const r = b.getBoundingClientRect();
               return { e: Number(b.dataset.e), name: b.textContent, x: r.left + r.width / 2 };
             }),
             chartLeft: document.querySelector('.row .cc')?.getBoundingClientRect().left ?? 0,
             shown: document.getElementById('shown').textContent,
             restCols: parseInt(getComputedStyle(sc).getPropertyValue('--w-rest'), 10),
             empty: !document.getElementById('empty').hidden,
             overflow: sc.scrollWidth - sc.clientWidth };
  }, Number.isFinite(limit) ? limit : 1e9);
}

// Checks that the walk drew the rows want (indices into the model's rows),
// each as the model reads it: its kind, element number, table cells, arrow
// between its lifelines with its label and time, or its mark.
function assertDrawn(d, seen, want) {
  const nums = elementNumbers(d.rows);
  assert.deepEqual(seen.rows.map((x) => x.i), want.slice(0, seen.rows.length), 'the rows drawn');
  const x = new Map(seen.ents.map((e) => [e.e, e.x - seen.chartLeft]));
  const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1.5, `${what}: ${a} is not at ${b}`);
  const columnLeft = {};
  for (const item of seen.rows) {
    const r = d.rows[item.i];
    const where = `row ${item.i} (element ${nums[item.i]})`;
    // Its text within the row (a folded text is not drawn over the next).
    assert.ok(item.lineHeight <= item.height + 0.5, `${where}: its text (${item.lineHeight} px) within its row (${item.height} px)`);
    // Each reading column starts at one place in every row.
    for (const [key, left] of Object.entries(item.lefts)) {
      if (key === 'span') continue;
      columnLeft[key] ??= left;
      near(left, columnLeft[key], `${where}: column ${key}`);
    }
    assert.deepEqual([item.kind, item.n, item.lineN], [r.kind, nums[item.i], nums[item.i]], where);
    assert.deepEqual(item.lifelines.map(([e]) => e), displayOrder(d.entities.length, d.order), `${where}: lifelines`);
    for (const [e, lx] of item.lifelines) near(lx, x.get(e), `${where}: lifeline ${e}`);
    if (item.text !== null) {
      assert.equal(item.text, exactLine(d, r), `${where}: the viewer's line`);
    } else if (r.kind === 'run' || r.kind === 'wrap') {
      assert.equal(item.cells.span, exactLine(d, r), where);
    } else {
      for (const c of READING_COLUMNS) assert.equal(item.cells[c.key], readingCell(r, c), `${where}: column ${c.key}`);
      // The text wraps at its column's edge after a blank, never inside a
      // word or a byte.
      assert.equal(item.rest, wrapped(readingText(d, r), seen.restCols), `${where}: the text`);
    }
    if (r.kind !== 'msg') {
      assert.equal(item.arrow, undefined, `${where}: no arrow`);
      assert.deepEqual([item.mark?.n, item.mark?.kind], [nums[item.i], r.kind], where);
      assert.equal(item.mark.time, isTimed(r) ? r.time : undefined, `${where}: time`);
      continue;
    }
    const a = item.arrow;
    assert.ok(a, `${where}: an arrow`);
    assert.deepEqual([a.n, a.from, a.to, a.prim, a.time], [nums[item.i], r.from, r.to, r.prim, r.time], where);
    // The label is the primitive's name and the unit's, or a cut of them
    // with the whole of it as its title.
    const whole = r.unit ? `${d.prims[r.prim]} ${r.unit}` : d.prims[r.prim];
    const shown = a.prim_shown + a.unit_shown;
    if (a.title === null) assert.equal(shown, whole, `${where}: label`);
    else assert.equal(a.title, whole, `${where}: label title`);
    const xf = x.get(r.from), xt = x.get(r.to);
    if (r.from === r.to) {
      near(a.shaft.l, xf, `${where}: loop start`);
    } else {
      near(Math.min(a.shaft.l, a.head.l), Math.min(xf, xt), `${where}: left end`);
      near(Math.max(a.shaft.r, a.head.r), Math.max(xf, xt), `${where}: right end`);
      near(xt > xf ? a.head.r : a.head.l, xt, `${where}: the head at the receiver`);
    }
  }
}

const all = (d) => d.rows.map((_, i) => i);

// (The geometry's tests below draw every row of the calls.)
for (const p of pages.filter((x) => x.name !== 'calls')) {
  const d = readTrail(embedded(p.file).raw);

  describe(p.exported ? `${p.name} (audscope-export ${p.args.join(' ')})` : p.name, () => {
    test('the header, the lifelines and the rows as the model reads them', async () => {
      await withPage(p.file, async (page) => {
        const h = await page.eval(() => {
          const t = (id) => document.getElementById(id)?.textContent ?? null;
          return { title: t('h-title'), program: t('h-program'), count: t('h-count'), span: t('h-span'), order: t('h-order'),
                   trap: t('h-trap'), version: t('h-version'), date: t('h-date'), trace: t('h-trace'), settings: t('h-settings'),
                   traceBox: document.getElementById('h-trace-box').getClientRects().length > 0,
                   notes: [...document.querySelectorAll('#h-notes > li')].map((li) => li.textContent), doc: document.title };
        });
        const size = d.trace ? Number(d.trace.size) : 0;
        assert.deepEqual(h, {
          title: d.title, program: d.program, count: d.summary ? countsText(d.summary.counts, d.rows.length) : '-',
          span: d.summary ? spanText(d.summary.span, d.rows, elementNumbers(d.rows), d.tick) : '-',
          order: d.byte_order ? `${d.byte_order} (${d.byte_order_detected ? 'detected' : 'set'})` : null,
          trap: d.trap === null ? null : String(d.trap), version: d.version, date: d.date,
          trace: d.trace ? `${size} byte${size === 1 ? '' : 's'}` : null, settings: d.settings, notes: d.notes,
          traceBox: size > 0,
          doc: `${d.title} - audscope report`,
        });
        const seen = await walk(page, 80);
        assert.deepEqual(seen.ents.map((e) => e.name), displayOrder(d.entities.length, d.order).map((e) => d.entities[e]));
        assert.ok(seen.ents.every((e, k) => k === 0 || e.x > seen.ents[k - 1].x), 'lifelines left to right');
        assert.equal(seen.shown, `${d.rows.length} of ${d.rows.length} rows`);
        assert.equal(seen.empty, d.rows.length === 0, 'the note that no row matches');
        assertDrawn(d, seen, all(d));
        // The viewer's own lines, at a key.
        await page.key('v', 'KeyV', 86);
        await page.frames();
        assertDrawn(d, await walk(page, 30), all(d));
      });
    });

    if (p.name === 'hostile' || p.name === 'hostile.json') {
      test('markup in the dump\'s texts shows as text and runs nothing', async () => {
        if (p.exported) {
          assert.equal(d.title, hostile.dump);
          assert.equal(d.date, hostile.date);
          assert.ok(d.rows.some((r) => r.kind === 'trap' && `${r.event}\n${r.more}`.includes(`Trap(5,"${hostile.trap}")`)));
          assert.ok(d.notes.some((n) => n.includes('<<<')));
        }
        await withPage(p.file, async (page) => {
          const fold = d.rows.findIndex((r) => r.more);
          await page.eval((i) => { document.querySelector(`.row[data-i="${i}"] .fold`).click(); }, fold);
          await page.frames();
          await page.eval(() => dispatchEvent(new Event('beforeprint')));
          const dom = await page.eval(() => ({
            pwned: window.__pwned ?? null,
            scripts: document.scripts.length,
            b: document.querySelectorAll('b').length,
            foreign: document.querySelectorAll('img, iframe, object, embed, i, u, svg svg, svg script').length,
            handlers: [...document.querySelectorAll('*')].flatMap((e) => [...e.attributes].map((a) => a.name)).filter((n) => n.startsWith('on')),
            buttons: [...document.querySelectorAll('button.entity')].map((b) => b.textContent),
            more: document.querySelector('#body .more')?.textContent,
            restCols: parseInt(getComputedStyle(document.getElementById('scroller')).getPropertyValue('--w-rest'), 10),
            printed: document.querySelectorAll('#print-view g.arrow, #print-view g.mark').length,
            runUp: [...document.querySelectorAll('#s-runup button.jump .x')].map((e) => e.textContent),
            findings: [...document.querySelectorAll('#s-findings button.finding .x')].map((e) => e.textContent),
            calls: [...document.querySelectorAll('#s-calls tbody tr[data-i]')].map((tr) => tr.cells[6].textContent),
          }));
          const t = d.summary.trap;
          assert.deepEqual(dom, {
            pwned: null, scripts: 2, b: 1, foreign: 0, handlers: [],
            buttons: displayOrder(d.entities.length, d.order).map((e) => d.entities[e]),
            more: wrapped(expandTabs(d.rows[fold].more), dom.restCols), restCols: dom.restCols,
            printed: d.rows.length,
            // The pane's texts, as the analysis gives them.
            runUp: [...d.summary.run_up.map(runUpText), ...(t.element !== null || (t.record && d.summary.span?.last != null) ? [trapText(t)] : [])],
            findings: d.summary.findings.map((f) => f.text),
            calls: d.summary.calls.map((c) => callCells(c).calling),
          });
        });
      });
    }
  });
}

// The chart's geometry, row by row, over the demo, a mix of calls and the
// data page with a message to its sender on the last lifeline, at two
// widths: every label clear of its shaft and head, within its arrow's span
// (beside the loop of a message to its sender), crossing no lifeline
// outside that span and meeting no other text of its row; every row's text
// within its row.
for (const name of ['demo', 'calls', 'hostile.json']) {
  test(`${name} at 1024 and 1600 px: labels clear of shafts, lifelines and each other; the table within the window`, async () => {
    const p = byName(name);
    const d = readTrail(embedded(p.file).raw);
    await withPage(p.file, async (page) => {
      for (const width of [1024, 1600]) {
        await page.setViewport(width, 768);
        assert.ok(await page.waitFor((w) => document.getElementById('scroller').clientWidth > w - 40 &&
                                            document.getElementById('scroller').clientWidth <= w, width), 'the page took the width');
        await page.frames();
        const seen = await walk(page);
        assert.equal(seen.rows.length, d.rows.length);
        assertDrawn(d, seen, all(d));
        // (The data page's names, many times longer than an entity's, do not fit.)
        if (p.exported) assert.ok(seen.overflow <= 0, `the table fits the window (${seen.overflow} px more)`);
        const xs = new Map(seen.ents.map((e) => [e.e, e.x - seen.chartLeft]));
        const order = displayOrder(d.entities.length, d.order);
        const m = 2;  // the margin a label's box may stand beyond its span
        const overlap = (a, b) => a && b && a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
        let labels = 0;
        const cut = [];
        for (const item of seen.rows) {
          const where = `row ${item.i}`;
          const texts = [item.arrow?.timeBox, item.mark?.text, item.mark?.timeBox].filter(Boolean);
          for (const [k, t] of texts.entries()) {
            assert.ok(t.t >= -0.5 && t.b <= item.height + 0.5, `${where}: a text within the row`);
            for (const u of texts.slice(k + 1)) assert.ok(!overlap(t, u), `${where}: texts apart`);
          }
          const a = item.arrow;
          if (a && a.title !== null) cut.push(a.title);
          if (!a || (!a.prim_shown && !a.unit_shown)) continue;
          labels++;
          const r = d.rows[item.i];
          const L = a.label;
          for (const t of texts) assert.ok(!overlap(L, t), `${where}: the label apart from the time`);
          assert.ok(L.t >= -0.5, `${where}: the label within the row`);
          if (r.from === r.to) assert.ok(!overlap(L, a.shaft) && !overlap(L, a.head), `${where}: the label beside the loop`);
          else assert.ok(L.b <= Math.min(a.shaft.t, a.head.t) + 0.5, `${where}: the label (bottom ${L.b}) above the shaft (${a.shaft.t})`);
          let lo, hi;
          if (r.from === r.to) {
            const next = order[order.indexOf(r.from) + 1];
            lo = a.shaft.r;
            hi = next === undefined ? item.chartRight : xs.get(next);
          } else {
            [lo, hi] = [Math.min(xs.get(r.from), xs.get(r.to)), Math.max(xs.get(r.from), xs.get(r.to))];
          }
          assert.ok(L.l >= lo - m && L.r <= hi + m, `${where}: the label [${L.l}, ${L.r}] within its span [${lo}, ${hi}]`);
          for (const [e, x] of item.lifelines) {
            if (x > L.l + 0.5 && x < L.r - 0.5)
              assert.ok(x >= lo && x <= hi, `${where}: the label crosses the lifeline of ${d.entities[e]}`);
          }
        }
        assert.ok(labels > 0, 'the page has labels');
        // Where the window has room, the lifelines spread so that every
        // label shows whole (those between DL and NS too).
        if (width === 1600 && p.exported) assert.deepEqual(cut, [], 'labels cut at 1600 px');
      }
    }, { width: 1024, height: 768 });
  });
}

// The summary pane of a generated trail with known faults: a leak of
// messages and the buffers exhausted (the chart's marks), a call cleared
// with cause 41 and a SETUP never answered (the calls).
describe('the summary pane', () => {
  const p = byName('faults');
  const d = readTrail(embedded(p.file).raw);
  const s = d.summary;
  const nums = elementNumbers(d.rows);
  const all = `${d.rows.length} of ${d.rows.length} rows`;
  const shown = (page, want) => page.waitFor((w) => document.getElementById('shown').textContent === w, want);

  // The selected row, and whether it stands whole in the view below the heads.
  const selection = (page) => page.eval(() => {
    const row = document.querySelector('#body .row.selected');
    if (!row) return null;
    const v = document.getElementById('scroller').getBoundingClientRect(), r = row.getBoundingClientRect();
    const head = document.getElementById('heads').getBoundingClientRect();
    return { i: Number(row.dataset.i), n: Number(row.dataset.n), inView: r.top >= head.bottom - 0.5 && r.bottom <= v.bottom + 0.5 };
  });
  const selected = (page, n) => page.waitFor((n) => document.querySelector('#body .row.selected')?.dataset.n === String(n), n);
  // Clicks an item of one of the pane's lists, scrolled into the list's view.
  async function clickItem(page, selector) {
    await page.eval((sel) => document.querySelector(sel).scrollIntoView({ block: 'center' }), selector);
    await page.click(selector);
  }

  test('each line of the run-up and the trap jumps to its row, past a filter that hides it; so does the key the help names', async () => {
    assert.ok(s.trap.element !== null && s.run_up.length === 20);
    await withPage(p.file, async (page) => {
      const lines = await page.eval(() => [...document.querySelectorAll('#s-runup button.jump')].map((b) => Number(b.dataset.n)));
      assert.deepEqual(lines, [...s.run_up.map((x) => x.n), s.trap.element]);
      // The trap's line is in the list's view when the page opens.
      assert.ok(await page.eval(() => {
        const list = document.getElementById('s-runup').getBoundingClientRect();
        const trap = document.querySelector('#s-runup .trap-line').getBoundingClientRect();
        return trap.top >= list.top - 0.5 && trap.bottom <= list.bottom + 0.5;
      }), 'the trap in view');
      await page.click('#filter');
      await page.typeText('no such text zq');
      assert.ok(await shown(page, `0 of ${d.rows.length} rows`));
      for (const [k, n] of lines.entries()) {
        await clickItem(page, `#s-runup li:nth-child(${k + 1}) button.jump`);
        assert.ok(await selected(page, n), `element ${n} selected`);
        const sel = await selection(page);
        assert.deepEqual([sel.i, sel.inView], [elementRow(d.rows, nums, n), true], `the row of element ${n} in view`);
      }
      assert.equal(await page.eval(() => document.getElementById('shown').textContent), all, 'the filter cleared');
      // The key t, from the top of the trail with its first row selected.
      await page.eval(() => { document.getElementById('scroller').scrollTop = 0; });
      await page.frames();
      await page.click('#body .row[data-i="0"] .line');
      assert.ok(await selected(page, 0));
      await page.key('t', 'KeyT', 84);
      assert.ok(await selected(page, s.trap.element), 'the key t selects the trap');
      assert.equal((await selection(page)).inView, true);
      const help = await page.eval(() => [...document.querySelectorAll('#help dt')].map((dt) => [dt.textContent, dt.nextElementSibling.textContent]));
      assert.ok(help.some(([k, text]) => k === 't' && /trap/.test(text)), 'the help names the key t');
      // The key s hides the pane, and the chart takes its room.
      const height = () => page.eval(() => document.getElementById('scroller').clientHeight);
      const before = await height();
      await page.key('s', 'KeyS', 83);
      assert.ok(await page.waitFor(() => document.getElementById('summary').getClientRects().length === 0));
      assert.ok((await height()) > before + 100);
    });
  });

  test('a finding keeps the rows it rests on, a call the rows of its messages, until all are shown again', async () => {
    await withPage(p.file, async (page) => {
      const kinds = s.findings.map((f) => f.kind);
      for (const k of ['pool_leak', 'pool_exhaustion', 'abnormal_clearing', 'unanswered_setup']) assert.ok(kinds.includes(k), k);
      const state = () => page.eval(() => ({
        filter: !document.getElementById('rows-filter').hidden, name: document.getElementById('rows-name').textContent,
        active: [...document.querySelectorAll('#summary .active')].map((e) => e.dataset.i),
      }));
      for (const [i, f] of s.findings.entries()) {
        const want = elementRows(d.rows, nums, f.elements);
        if (!want.length) continue;
        await clickItem(page, `#s-findings button.finding[data-i="${i}"]`);
        assert.ok(await shown(page, `${want.length} of ${d.rows.length} rows`), `${f.kind}: ${f.text}`);
        assertDrawn(d, await walk(page, 40), want);
        assert.deepEqual(await state(), { filter: true, name: `${f.kind}: ${f.text}`, active: [String(i)] });
      }
      // The same finding again shows all rows.
      await page.click('#s-findings button.finding.active');
      assert.ok(await shown(page, all));
      assert.deepEqual(await state(), { filter: false, name: '', active: [] });
      for (const [i, c] of s.calls.entries()) {
        const want = elementRows(d.rows, nums, callElements(c));
        await clickItem(page, `#s-calls tbody tr[data-i="${i}"] td:first-child`);
        assert.ok(await shown(page, `${want.length} of ${d.rows.length} rows`), `call ${c.call_reference}`);
        const seen = await walk(page, 40);
        assertDrawn(d, seen, want);
        // Its messages at layer 3, as their units name them (the frames that
        // carry them name the frame).
        const layer3 = new Set(c.messages.map((m) => m.n));
        const named = seen.rows.filter((item) => layer3.has(item.n));
        assert.ok(named.length > 0, `call ${c.call_reference}: its messages drawn`);
        for (const item of named) assert.match(d.rows[item.i].unit, new RegExp(` cr ${c.call_reference}( |$)`));
      }
      await page.key('Escape', 'Escape', 27);
      assert.ok(await shown(page, all), 'Escape shows all rows');
      // The leak's mark on the chart keeps the rows of its finding.
      const leak = s.findings.findIndex((f) => f.kind === 'pool_leak');
      await page.click('#pool-chart g.pool-mark.leak circle');
      assert.ok(await shown(page, `${elementRows(d.rows, nums, s.findings[leak].elements).length} of ${d.rows.length} rows`));
      await page.click('#clear-rows');
      assert.ok(await shown(page, all));
    });
  });

  test('the pools at 1024 and 1600 px: each band within its plot on its counter\'s scale, the marks at their elements', async () => {
    const buckets = s.pool_series.buckets;
    const total = buckets.reduce((a, b) => a + b.elements, 0);
    const holds = (b, n) => (b.first <= b.last ? n >= b.first && n <= b.last : n >= b.first || n <= b.last);
    // The x range of the bucket that holds element n, in a plot from x0 to x1.
    const range = (n, x0, x1) => {
      let before = 0;
      for (const b of buckets) {
        if (holds(b, n)) return [x0 + ((x1 - x0) * before) / total, x0 + ((x1 - x0) * (before + b.elements)) / total];
        before += b.elements;
      }
      return null;
    };
    const within = (x, [l, r], what) => assert.ok(x >= l - 0.5 && x <= r + 0.5, `${what}: ${x} not in [${l}, ${r}]`);
    await withPage(p.file, async (page) => {
      for (const width of [1024, 1600]) {
        await page.setViewport(width, 768);
        assert.ok(await page.waitFor((w) => document.documentElement.clientWidth === w &&
                                            document.getElementById('pool-chart')?.getAttribute('width') ===
                                            String(document.getElementById('s-pools').clientWidth), width));
        const chart = await page.eval(() => {
          const svg = document.getElementById('pool-chart');
          const nums = (e, a) => Number(e.getAttribute(a));
          return {
            rows: [...svg.querySelectorAll('g.pool-row')].map((g) => {
              const plot = g.querySelector('rect.pool-plot');
              return {
                counter: g.dataset.counter, x: nums(plot, 'x'), y: nums(plot, 'y'), w: nums(plot, 'width'), h: nums(plot, 'height'),
                band: g.querySelector('polygon.pool-band').getAttribute('points').split(' ').map((q) => q.split(',').map(Number)),
                marks: [...g.querySelectorAll('g.pool-mark')].map((m) => ({
                  kind: m.dataset.kind, n: Number(m.dataset.n),
                  points: [...m.querySelectorAll('circle')].map((c) => [Number(c.dataset.n), nums(c, 'cx'), nums(c, 'cy')]),
                  rect: m.querySelector('rect') && { x: nums(m.querySelector('rect'), 'x'), w: nums(m.querySelector('rect'), 'width') },
                })),
              };
            }),
            trap: [...svg.querySelectorAll('g.pool-mark.trap')].map((m) => ({ n: m.dataset.n, x: nums(m.querySelector('line'), 'x1') })),
          };
        });
        const counters = s.pool_series.counters.filter((c) => s.pools[c].max !== null);
        assert.deepEqual(chart.rows.map((r) => r.counter), counters);
        assert.ok(chart.rows[0].w > (width === 1600 ? 300 : 100), `a plot ${chart.rows[0].w} px wide`);
        for (const r of chart.rows) {
          const k = s.pool_series.counters.indexOf(r.counter), pool = s.pools[r.counter];
          const y = (v) => r.y + r.h * (1 - v / Math.max(1, pool.max));
          assert.equal(r.band.length, 4 * buckets.length, `${r.counter}: two points a bucket on each edge`);
          for (const [x, yy] of r.band)
            assert.ok(x >= r.x - 0.5 && x <= r.x + r.w + 0.5 && yy >= r.y - 0.5 && yy <= r.y + r.h + 0.5, `${r.counter}: ${x},${yy} in the plot`);
          // Each bucket's greatest value on the upper edge, its least on the lower one.
          buckets.forEach((b, i) => {
            const [l, rr] = range(b.first, r.x, r.x + r.w);
            for (const [x, yy] of [r.band[2 * i], r.band[2 * i + 1]]) {
              within(x, [l, rr], `${r.counter} bucket ${i}`);
              assert.ok(Math.abs(yy - y(b.max[k])) <= 0.06, `${r.counter} bucket ${i}: the top at ${b.max[k]}`);
            }
            const low = r.band[r.band.length - 1 - 2 * i];
            assert.ok(Math.abs(low[1] - y(b.min[k])) <= 0.06, `${r.counter} bucket ${i}: the bottom at ${b.min[k]}`);
          });
          for (const f of s.findings.filter((x) => x.pool === r.counter)) {
            const m = r.marks.find((x) => 'pool_' + x.kind === f.kind);
            assert.ok(m, `${f.kind} of ${r.counter} marked`);
            assert.equal(m.n, f.elements[0]);
            if (m.kind === 'leak') {
              assert.deepEqual(m.points.map(([n]) => n), f.elements, 'a point at each floor');
              for (const [n, x, yy] of m.points) {
                within(x, range(n, r.x, r.x + r.w), `the floor at element ${n}`);
                const b = buckets.find((x) => holds(x, n));
                assert.ok(Math.abs(yy - y(b.min[k])) <= 0.06, `the floor at element ${n} on the lower edge`);
              }
            } else {
              within(m.rect.x, range(f.elements[0], r.x, r.x + r.w), 'the exhaustion from its element');
              assert.ok(Math.abs(m.rect.x + m.rect.w - (r.x + r.w)) <= 0.5, 'the exhaustion to the end');
            }
          }
          if (!s.findings.some((f) => f.pool === r.counter)) assert.deepEqual(r.marks, [], `${r.counter}: no mark`);
        }
        assert.equal(chart.trap.length, 1);
        assert.equal(chart.trap[0].n, String(s.trap.element));
        within(chart.trap[0].x, range(s.trap.element, chart.rows[0].x, chart.rows[0].x + chart.rows[0].w), 'the trap');
        // At the trap's time: in the stretch whose times hold it.
        const at = buckets.find((b) => holds(b, s.trap.element));
        assert.ok(at.first_time <= s.trap.time && s.trap.time <= at.last_time, `the trap's time ${s.trap.time} in its stretch`);
      }
    }, { width: 1024, height: 768 });
  });
});

describe('using the page', () => {
  const p = byName('calls');
  const d = readTrail(embedded(p.file).raw);
  const nums = elementNumbers(d.rows);

  async function setFilter(page, term, expected) {
    await page.click('#filter');
    await page.eval(() => document.getElementById('filter').select());
    if (term) await page.typeText(term);
    else await page.key('Backspace', 'Backspace', 8);
    const want = `${expected} of ${d.rows.length} rows`;
    const ok = await page.waitFor((w) => document.getElementById('shown').textContent === w, want);
    const shown = ok ? want : await page.eval(() => document.getElementById('shown').textContent);
    assert.ok(ok, `filter "${term}" applied: the page shows "${shown}", not "${want}"`);
  }

  test('the filter keeps the rows that match, marks the matches in rows, folds and labels', async () => {
    await withPage(p.file, async (page) => {
      for (const term of ['SETUP', 'dl_da_in', 'X25', 'no such text zq']) {
        const want = all(d).filter((i) => haystack(d, d.rows[i]).includes(term.toLowerCase()));
        await setFilter(page, term, want.length);
        const seen = await walk(page, 40);
        assertDrawn(d, seen, want);
        assert.equal(seen.empty, want.length === 0);
      }
      await setFilter(page, 'SETUP', all(d).filter((i) => haystack(d, d.rows[i]).includes('setup')).length);
      const marks = await page.eval(() => [...document.querySelectorAll('#body .row')].map((row) => ({
        marks: [...row.querySelectorAll('.line mark')].map((m) => m.textContent),
        hit: !!row.querySelector('.label.hit'),
        cut: !!row.querySelector('.label title'),
      })));
      assert.ok(marks.length > 0 && marks.every((r) => r.marks.length > 0 && r.marks.every((t) => t.toLowerCase() === 'setup')));
      assert.ok(marks.every((r) => r.hit), 'the labels of SETUP messages are marked');
      assert.ok(marks.every((r) => !r.cut), 'the labels between DL and NS shown whole');
      // Opened, a folded text marks its matches too.
      await page.click('#body .fold');
      await page.frames();
      assert.ok(await page.eval(() => [...document.querySelectorAll('#body .more mark')].some((m) => m.textContent === 'SETUP')));
      // Escape in the filter box clears it.
      await page.click('#filter');
      await page.key('Escape', 'Escape', 27);
      assert.ok(await page.waitFor((w) => document.getElementById('shown').textContent === w, `${d.rows.length} of ${d.rows.length} rows`));
    });
  });

  test('a lifeline\'s name keeps the messages that touch it, until cleared', async () => {
    await withPage(p.file, async (page) => {
      const e = d.entities.indexOf('X25');
      await page.click(`#chart-head button.entity[data-e="${e}"]`);
      const want = all(d).filter((i) => d.rows[i].kind === 'msg' && (d.rows[i].from === e || d.rows[i].to === e));
      assert.ok(await page.waitFor((w) => document.getElementById('shown').textContent === w, `${want.length} of ${d.rows.length} rows`));
      assertDrawn(d, await walk(page, 40), want);
      assert.equal(await page.eval(() => document.getElementById('entity-filter').hidden), false);
      await page.click('#clear-entity');
      assert.ok(await page.waitFor((w) => document.getElementById('shown').textContent === w, `${d.rows.length} of ${d.rows.length} rows`));
    });
  });

  test('a folded text opens under its line and moves the rows below; the viewer\'s lines keep its tabs', async () => {
    await withPage(p.file, async (page) => {
      const fold = d.rows.findIndex((r) => r.more);
      const state = () => page.eval((i) => {
        const row = document.querySelector(`.row[data-i="${i}"]`);
        const next = document.querySelector(`.row[data-i="${i + 1}"]`);
        const more = row.querySelector('.more');
        let tabX = null;
        if (more && row.querySelector('.text')) {
          // Where the first character after the leading tabs is drawn, in
          // character widths from the text's start.
          const lead = more.textContent.match(/^\t*/)[0].length;
          const range = document.createRange();
          range.setStart(more.firstChild, lead);
          range.setEnd(more.firstChild, lead + 1);
          const probe = row.querySelector('.text');
          tabX = (range.getBoundingClientRect().left - more.getBoundingClientRect().left) /
                 (probe.getBoundingClientRect().width / probe.textContent.length);
        }
        return { more: more?.textContent ?? null, lines: more ? Math.round(more.offsetHeight / 20) : 0,
                 expanded: row.querySelector('.fold').getAttribute('aria-expanded'),
                 rowH: row.getBoundingClientRect().height, gap: next ? next.getBoundingClientRect().top - row.getBoundingClientRect().top : null, tabX };
      }, fold);
      await page.eval((i) => { document.getElementById('scroller').scrollTop = i * 20 - 100; }, fold);
      await page.frames();
      const closed = await state();
      assert.deepEqual([closed.more, closed.expanded], [null, 'false']);
      await page.click(`.row[data-i="${fold}"] .fold`);
      await page.frames();
      const opened = await state();
      assert.equal(opened.expanded, 'true');
      assert.equal(opened.gap, opened.rowH, 'the next row starts where the opened row ends');
      assert.ok(opened.rowH >= closed.rowH + 20 * d.rows[fold].more.split('\n').length, 'the row grows by the text');
      // In the viewer's lines the text keeps its tabs, with stops every 8 columns.
      await page.key('v', 'KeyV', 86);
      await page.frames();
      const exact = await state();
      assert.equal(exact.more, d.rows[fold].more);
      const lead = exact.more.match(/^\t*/)[0].length;
      assert.ok(Math.abs(exact.tabX - 8 * lead) < 0.5, `tab stops every 8 columns (${exact.tabX})`);
      await page.click(`.row[data-i="${fold}"] .fold`);
      await page.frames();
      assert.equal((await state()).more, null);
    });
  });

  test('selection follows clicks and keys; keys open the help and switch the columns', async () => {
    await withPage(p.file, async (page) => {
      const msgs = all(d).filter((i) => d.rows[i].kind === 'msg').slice(0, 8);
      const [a, b] = [msgs[0], msgs.at(-1)];
      const selected = () => page.eval(() => ({
        arrows: [...document.querySelectorAll('g.arrow.selected')].map((e) => Number(e.closest('.row').dataset.i)),
        lines: [...document.querySelectorAll('.line.selected')].map((e) => Number(e.closest('.row').dataset.i)),
      }));
      await page.click(`.row[data-i="${a}"] g.arrow .label`);
      assert.deepEqual(await selected(), { arrows: [a], lines: [a] });
      await page.click(`.row[data-i="${b}"] .line .c-rest`);
      assert.deepEqual(await selected(), { arrows: [b], lines: [b] });
      await page.key('ArrowUp', 'ArrowUp', 38);
      assert.deepEqual((await selected()).lines, [b - 1]);
      await page.key('ArrowDown', 'ArrowDown', 40);
      // The selection outlives the row being scrolled out of view and redrawn.
      await page.eval(() => { const sc = document.getElementById('scroller'); sc.scrollTop = sc.scrollHeight; });
      await page.frames();
      await page.eval(() => { document.getElementById('scroller').scrollTop = 0; });
      await page.frames();
      assert.deepEqual(await selected(), { arrows: [b], lines: [b] });
      const state = () => page.eval(() => {
        const system = document.querySelector('#body .c-system');
        return { help: !document.getElementById('help').hidden,
                 system: !!system && getComputedStyle(system).display !== 'none',
                 exact: !!document.querySelector('#body .text') };
      });
      assert.deepEqual(await state(), { help: false, system: false, exact: false });
      await page.key('?', 'Slash', 191);
      assert.deepEqual(await state(), { help: true, system: false, exact: false });
      // The help says what the letter of every event's direction means.
      const letters = await page.eval(() => [...document.querySelectorAll('#help-directions dt')]
        .flatMap((dt) => dt.textContent.split(/[ ,]+/)));
      const events = d.rows.filter((r) => r.kind === 'event' || r.kind === 'trap');
      assert.ok(events.length > 0);
      for (const r of events) assert.ok(letters.includes(r.direction.trim()[0]), `direction ${r.direction} in the help`);
      await page.key('Escape', 'Escape', 27);
      await page.key('c', 'KeyC', 67);
      await page.frames();
      assert.deepEqual(await state(), { help: false, system: true, exact: false });
      await page.key('v', 'KeyV', 86);
      await page.frames();
      assert.deepEqual(await state(), { help: false, system: false, exact: true });
      assert.deepEqual(await selected(), { arrows: [b], lines: [b] }, 'the selection kept');
    });
  });

  test('printing prints the rows of the filter, each with its arrow', async () => {
    await withPage(p.file, async (page) => {
      const want = all(d).filter((i) => haystack(d, d.rows[i]).includes('setup'));
      await setFilter(page, 'SETUP', want.length);
      const printed = await page.eval(() => {
        dispatchEvent(new Event('beforeprint'));
        const v = document.getElementById('print-view');
        const out = { rows: v.querySelectorAll('g.arrow, g.mark').length,
                      arrows: [...v.querySelectorAll('g.arrow')].map((a) => Number(a.dataset.n)),
                      leftOut: v.querySelector('.left-out')?.textContent ?? null,
                      settingsOpen: document.getElementById('h-settings-box').open };
        dispatchEvent(new Event('afterprint'));
        out.after = v.childElementCount;
        return out;
      });
      assert.deepEqual(printed, { rows: want.length, arrows: want.map((i) => nums[i]), leftOut: null, settingsOpen: true, after: 0 });
    });
    await withPage(byName('demo').file, async (page) => {
      assert.equal((await page.pdf()).subarray(0, 5).toString(), '%PDF-');
    });
  });

  test('a long trail keeps only the rows on screen in the page, its columns aligned past 9999 ticks', async () => {
    const mix = byName('mix');
    const m = readTrail(embedded(mix.file).raw);
    assert.ok(m.rows.some((r) => r.time?.length === 4) && m.rows.some((r) => r.time?.length > 4), 'times of 4 and more digits');
    await withPage(mix.file, async (page) => {
      const lefts = () => page.eval(() => [...document.querySelectorAll('#body .row')].map((row) =>
        [...row.querySelectorAll('.c-time, .c-names, .c-rest')].map((c) => Math.round(c.getBoundingClientRect().left))));
      const first = await lefts();
      const at = [];
      for (const f of [0.5, 1]) {
        await page.eval((f) => { const sc = document.getElementById('scroller'); sc.scrollTop = f * (sc.scrollHeight - sc.clientHeight); }, f);
        await page.frames();
        at.push(await page.eval(() => {
          const sc = document.getElementById('scroller');
          const rows = [...document.querySelectorAll('#body .row')];
          const s = sc.getBoundingClientRect();
          const boxes = rows.map((r) => r.getBoundingClientRect());
          return { count: rows.length, last: Math.max(...rows.map((r) => Number(r.dataset.i))),
                   covered: boxes.some((b) => b.top <= s.top + 30) && boxes.some((b) => b.bottom >= s.top + sc.clientHeight) };
        }));
      }
      for (const x of at) {
        assert.ok(x.count < 120, `${x.count} rows in the page`);
        assert.ok(x.covered, 'the rows cover the view');
      }
      assert.equal(at[1].last, m.rows.length - 1, 'the end shows the last row');
      const last = (await lefts()).filter((l) => l.length === 3);
      assert.ok(last.length > 0);
      for (const l of last) assert.deepEqual(l, first.find((f) => f.length === 3), 'the columns at the end where they are at the start');
    });
  });

  // Loosely: fonts and their antialiasing differ from machine to machine.
  // After a change of the page, remake the picture with the examples'
  // report_screenshot target.
  test('docs/report.png is the picture of the demo report', async () => {
    const shot = await shoot(browser, byName('demo').file);
    try {
      assert.deepEqual(shot.errors, []);
      const cmp = await comparePictures(shot.page, shot.png, readFileSync(picture), 48);
      assert.deepEqual(cmp.size[0], cmp.size[1], 'the size of the picture');
      assert.ok(cmp.close >= 0.95, `${(100 * cmp.close).toFixed(1)}% of the pixels are close`);
    } finally {
      await shot.page.close();
    }
  });
});
