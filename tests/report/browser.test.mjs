// The report page in headless Chromium: every page is checked against the
// trail data it embeds, and, where the viewer's text for the same dump is
// known, against that text. The pages: those built here from the data files
// (held against examples/expected), the reports audscope-export writes
// (when run.sh is given the programs, see exporter_pages.mjs), and any
// listed in REPORT_PAGES (HTML files separated by ':').
//
//   node --test tests/browser/report.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from './cdp.mjs';
import { makePage } from './make_page.mjs';
import { elementNumbers, makeTrail, moreText, timeText, viewerLine } from './gen_trail.mjs';
import { exporterPrograms, hostile, writeExporterPages } from './exporter_pages.mjs';
import { comparePictures, shoot } from './screenshot.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'report-pages-'));
const expected = join(here, '..', '..', 'examples', 'expected');
const picture = join(here, '..', '..', 'docs', 'report.png');

// { name, file, viewer: the viewer's text or undefined, exported }
const pages = ['demo', 'demo-v5', 'target', 'hostile', 'empty'].map((name) => {
  const file = join(work, `${name}.html`);
  writeFileSync(file, makePage(JSON.parse(readFileSync(join(here, 'data', `${name}.json`), 'utf8'))));
  const viewer = ['demo', 'demo-v5', 'target'].includes(name)
    ? readFileSync(join(expected, `${name}.out`)).toString('latin1') : undefined;
  return { name, file, viewer, exported: false };
});
const longTrail = join(work, 'trail-2000.html');
writeFileSync(longTrail, makePage(makeTrail(2000, 7)));
pages.push({ name: 'trail-2000', file: longTrail, exported: false });
const programs = exporterPrograms();
if (programs) for (const p of writeExporterPages(programs, work)) pages.push({ ...p, exported: true });
for (const f of (process.env.REPORT_PAGES ?? '').split(':')) if (f) pages.push({ name: basename(f), file: f, exported: false });

// The trail data of a page, read back from the page's bytes.
function embedded(file) {
  const html = readFileSync(file, 'utf8');
  const m = /<script id="trail-data" type="application\/json">([\s\S]*?)<\/script>/.exec(html);
  assert.ok(m, 'the page has its data script');
  return { raw: m[1], data: JSON.parse(m[1]) };
}

function rowMatches(d, r, term) {
  if (r[0] === 4) return false;
  const q = term.toLowerCase();
  const texts = [viewerLine(d, r)];
  if (r[0] === 0) texts.push(d.entities[r[1]], d.entities[r[2]], d.prims[r[3]], moreText(r));
  return texts.some((t) => t.toLowerCase().includes(q));
}

function elementCount(d) {
  return d.rows.reduce((c, r) => c + (r[0] === 3 ? r[1] : r[0] === 4 ? 0 : 1), 0);
}

// The entities in display order: ascending rank, ties by index.
function displayOrder(d) {
  return d.entities.map((_, e) => e).sort((a, b) => d.order[a] - d.order[b] || a - b);
}

// The viewer's lines of the trail: those after the column header's rule,
// up to the blank line that ends the trail (or the end of the text).
function viewerTrail(text) {
  const rule = '='.repeat(107) + '\n';
  const lines = text.slice(text.indexOf(rule) + rule.length).split('\n');
  const end = lines.indexOf('');
  return end < 0 ? lines : lines.slice(0, end);
}

// What a viewer line is, told from the line alone: a run, a wrap marker, or
// an element whose direction letter names an allocation event or trap or,
// for any other letter, a message. For a message, where its names begin.
const EVENT_LETTERS = 'AFafGPgpTt';
function viewerKind(line) {
  if (line.startsWith('[UNDECODABLE AUDIT DATA - ')) return { kind: 'run' };
  if (line === '-'.repeat(75)) return { kind: 'wrap' };
  // The time, its separator, the direction letter and the direction
  // column's end (a congestion mark in it).
  const m = /(?:^|[|,])[0-9.]+[-,](.)(?:\||\*CONG\*|, ,|,C,)/.exec(line);
  assert.ok(m, `a viewer line with a time and a direction: ${line}`);
  if (m[1] === 'T') return { kind: 'trap' };
  if (EVENT_LETTERS.includes(m[1])) return { kind: 'event' };
  return { kind: 'msg', names: m.index + m[0].length };
}

// Filter terms for a page: a primitive in other case, a word of a folded
// text, an entity name, and a term nothing holds.
function filterTerms(d) {
  const terms = [];
  const msgs = d.rows.filter((r) => r[0] === 0);
  if (msgs.length) {
    const p = d.prims[msgs[msgs.length - 1][3]];
    terms.push(p === p.toLowerCase() ? p.toUpperCase() : p.toLowerCase());
    terms.push(d.entities[msgs[0][1]]);
  }
  const folded = msgs.find((r) => moreText(r));
  if (folded) terms.push(moreText(folded).trim().split(/\s+/)[0]);
  terms.push('no such text zq');
  return terms;
}

// Walks the view from top to bottom and reports every row it drew, with the
// geometry of its arrow against the lifeline names.
async function walk(page) {
  return page.eval(async () => {
    const sc = document.getElementById('scroller');
    const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const centre = (e) => { const b = e.getBoundingClientRect(); return b.left + b.width / 2; };
    const ents = [...document.querySelectorAll('#chart-head button.entity')]
      .map((b) => ({ e: Number(b.dataset.e), name: b.textContent, x: centre(b) }));
    const seen = new Map();
    sc.scrollTop = 0;
    await frame();
    for (;;) {
      for (const row of document.querySelectorAll('#body .row')) {
        const i = Number(row.dataset.i);
        if (seen.has(i)) continue;
        const line = row.querySelector('.line');
        const item = { i, n: Number(row.dataset.n), kind: row.dataset.kind, lineN: Number(line.dataset.n),
                       text: line.querySelector('.text').textContent,
                       lifelines: [...row.querySelectorAll('.life')].map((l) => [Number(l.dataset.e), centre(l)]) };
        const a = row.querySelector('g.arrow');
        if (a) {
          const s = a.querySelector('.shaft').getBoundingClientRect(), h = a.querySelector('.head').getBoundingClientRect();
          item.arrow = { n: Number(a.dataset.n), from: Number(a.dataset.from), to: Number(a.dataset.to),
                         prim: Number(a.dataset.prim), label: a.querySelector('.label').textContent,
                         time: a.querySelector('.time')?.textContent, self: a.classList.contains('self'),
                         shaftL: s.left, shaftR: s.right, headL: h.left, headR: h.right };
        }
        const m = row.querySelector('g.mark');
        if (m) item.mark = { n: Number(m.dataset.n), kind: m.dataset.kind, time: m.querySelector('.time')?.textContent };
        seen.set(i, item);
      }
      if (sc.scrollTop + sc.clientHeight >= sc.scrollHeight - 1) break;
      const was = sc.scrollTop;
      sc.scrollTop += sc.clientHeight - 60;
      await frame();
      if (sc.scrollTop === was) break;  // stuck: the rows seen tell
    }
    return { ents, rows: [...seen.values()].sort((x, y) => x.i - y.i),
             empty: !document.getElementById('empty').hidden, shown: document.getElementById('shown').textContent };
  });
}

// Checks that the walk shows exactly the rows `want` (indices into the
// data's rows), each drawn and written as the data says.
function assertShows(d, seen, want) {
  assert.deepEqual(seen.rows.map((x) => x.i), want, 'the rows drawn');
  assert.equal(seen.shown, `${want.length} of ${d.rows.length} rows`);
  assert.equal(seen.empty, want.length === 0, 'the no-match note');
  const x = new Map(seen.ents.map((e) => [e.e, e.x]));
  const nums = elementNumbers(d);
  const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1.5, `${what}: ${a} is not at ${b}`);
  for (const item of seen.rows) {
    const r = d.rows[item.i];
    const n = nums[item.i];
    const where = `row ${item.i} (element ${n})`;
    assert.equal(item.n, n, where);
    assert.equal(item.lineN, n, where);
    assert.equal(item.text, viewerLine(d, r), `${where}: the viewer's line`);
    assert.deepEqual(item.lifelines.map(([e]) => e), displayOrder(d), `${where}: lifelines`);
    for (const [e, lx] of item.lifelines) near(lx, x.get(e), `${where}: lifeline ${e}`);
    if (r[0] !== 0) {
      assert.equal(item.arrow, undefined, `${where}: no arrow`);
      assert.deepEqual([item.mark?.n, item.mark?.kind], [n, ['event', 'trap', 'run', 'wrap'][r[0] - 1]], where);
      assert.equal(item.mark.time, timeText(d, r) ?? undefined, `${where}: time`);
      continue;
    }
    const a = item.arrow;
    assert.ok(a, `${where}: an arrow`);
    assert.deepEqual([a.n, a.from, a.to, a.prim, a.label], [n, r[1], r[2], r[3], d.prims[r[3]]], where);
    assert.equal(a.time, timeText(d, r), `${where}: time`);
    const xf = x.get(r[1]), xt = x.get(r[2]);
    if (r[1] === r[2]) {
      assert.ok(a.self, `${where}: a self-arrow`);
      near(a.shaftL, xf, `${where}: loop start`);
      near(a.headL, xf, `${where}: loop end`);
    } else if (xt > xf) {
      near(a.shaftL, xf, `${where}: sender`);
      near(a.headR, xt, `${where}: receiver`);
    } else {
      near(a.shaftR, xf, `${where}: sender`);
      near(a.headL, xt, `${where}: receiver`);
    }
  }
}

const all = (d) => d.rows.map((_, i) => i);

let browser;
before(async () => { browser = await Browser.launch(); });
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

for (const { name, file, viewer, exported } of pages) {
  describe(exported ? `${name} (audscope-export)` : basename(file), () => {
    const { raw, data: d } = embedded(file);
    let page;

    // Each test starts from a freshly opened page and ends with no error
    // reported by the page or the browser.
    async function open() {
      if (page) await page.close();
      page = await browser.newPage({ width: 1280, height: 800 });
      await page.open(file);
      const drawn = await page.waitDrawn();
      assert.ok(drawn, 'the page marks itself drawn');
      return page;
    }
    after(async () => { await page?.close(); });
    const noErrors = () => assert.deepEqual(page.errors, [], 'errors reported by the page');

    async function setFilter(term, expected) {
      await page.click('#filter');
      await page.eval(() => document.getElementById('filter').select());
      if (term) await page.typeText(term);
      else await page.key('Backspace', 'Backspace', 8);
      const want = `${expected} of ${d.rows.length} rows`;
      const ok = await page.waitFor((w) => document.getElementById('shown').textContent === w, want);
      const shown = ok ? want : await page.eval(() => document.getElementById('shown').textContent);
      assert.ok(ok, `filter "${term}" applied: the page shows "${shown}", not "${want}"`);
    }

    test('the data cannot end its script element', () => {
      assert.doesNotMatch(raw, /[<>&]/);
    });

    test('the header shows the dump, the settings, the counts and every note', async () => {
      await open();
      const h = await page.eval(() => {
        const t = (id) => document.getElementById(id)?.textContent ?? null;
        return { title: t('h-title'), program: t('h-program'), count: t('h-count'), span: t('h-span'),
                 trap: t('h-trap'), version: t('h-version'), date: t('h-date'), settings: t('h-settings'),
                 notes: [...document.querySelectorAll('#h-notes > li')].map((li) => li.textContent),
                 doc: document.title };
      });
      assert.equal(h.title, d.title);
      assert.equal(h.program, d.program);
      assert.ok(h.doc.startsWith(d.title));
      assert.equal(h.settings, d.settings);
      assert.deepEqual(h.notes, d.notes);
      assert.equal(parseInt(h.count, 10), elementCount(d));
      assert.equal(h.trap, d.trap === null ? null : String(d.trap));
      assert.equal(h.version, d.version);
      assert.equal(h.date, d.date);
      const times = d.rows.filter((r) => r[0] <= 2).map((r) => timeText(d, r));
      assert.equal(h.span, times.length ? `${times[0]} to ${times.at(-1)} ${d.tick ? 's' : 'ticks'}` : '-');
      noErrors();
    });

    test('one arrow per message between its lifelines, marks for the rest, the viewer line for every row', async () => {
      await open();
      const seen = await walk(page);
      assert.deepEqual(seen.ents.map((e) => e.e), displayOrder(d), 'lifelines in display order');
      assert.deepEqual(seen.ents.map((e) => e.name), displayOrder(d).map((e) => d.entities[e]));
      assert.ok(seen.ents.every((e, k) => k === 0 || e.x > seen.ents[k - 1].x), 'lifelines left to right');
      assertShows(d, seen, all(d));
      noErrors();
    });

    if (viewer !== undefined) {
      const trail = viewerTrail(viewer);
      // The viewer's first line of each row, past the continuation lines of
      // the rows before it (the first test below holds them in place).
      const firsts = [];
      for (let at = 0, i = 0; i < d.rows.length; i++) {
        firsts.push(trail[at]);
        const more = moreText(d.rows[i]);
        at += 1 + (more ? more.split('\n').length : 0);
      }

      test('the table holds the viewer\'s lines, each folded text under its line', async () => {
        await open();
        const lines = await page.eval(() => {
          dispatchEvent(new Event('beforeprint'));
          const out = [];
          for (const pt of document.querySelectorAll('#print-view tbody .pt')) {
            out.push(pt.firstChild.textContent);
            const more = pt.querySelector('.more');
            if (more) out.push(...more.textContent.split('\n'));
          }
          dispatchEvent(new Event('afterprint'));
          return out;
        });
        assert.ok(lines.length > 0);
        assert.deepEqual(lines, trail);
        const elements = firsts.reduce((c, l) => {
          const k = viewerKind(l).kind;
          return c + (k === 'run' ? Number(/- (\d+) line/.exec(l)[1]) : k === 'msg' || k === 'event' || k === 'trap' ? 1 : 0);
        }, 0);
        assert.equal(await page.eval(() => parseInt(document.getElementById('h-count').textContent, 10)), elements);
        noErrors();
      });

      test('every message line of the viewer is an arrow from its sender to its receiver, named as the viewer names it', async () => {
        await open();
        const seen = await walk(page);
        const names = new Map(seen.ents.map((e) => [e.e, e.name]));
        assert.equal(seen.rows.length, firsts.length);
        let arrows = 0;
        seen.rows.forEach((item, k) => {
          const line = firsts[k], v = viewerKind(line);
          const where = `line ${k}: ${line}`;
          assert.equal(item.kind, v.kind, where);
          if (v.kind !== 'msg') return;
          const a = item.arrow;
          arrows++;
          assert.ok(a, where);
          const pad = (s) => s.padEnd(3);
          const columns = pad(names.get(a.from)) + d.sep + pad(names.get(a.to)) + d.col + a.label.slice(0, 15).padEnd(15) + d.csep;
          assert.equal(line.slice(v.names, v.names + columns.length), columns, where);
        });
        assert.ok(arrows > 0, 'the trail has messages');
        noErrors();
      });
    }

    if (exported && name === 'demo') {
      test('the demo\'s lifelines stand in the registry\'s display order', async () => {
        await open();
        const seen = await walk(page);
        assert.deepEqual(seen.ents.map((e) => e.name), ['SM', 'PHD', 'MDL', 'DL', 'NS', 'ACU', 'TI']);
        noErrors();
      });

      // Loosely: fonts and their antialiasing differ from machine to
      // machine. After a change of the page, remake the picture with the
      // examples' report_screenshot target.
      test('docs/report.png is the picture of the demo report', async () => {
        const shot = await shoot(browser, file);
        try {
          assert.deepEqual(shot.errors, []);
          const cmp = await comparePictures(shot.page, shot.png, readFileSync(picture), 48);
          assert.deepEqual(cmp.size[0], cmp.size[1], 'the size of the picture');
          assert.ok(cmp.close >= 0.95, `${(100 * cmp.close).toFixed(1)}% of the pixels are close`);
        } finally {
          await shot.page.close();
        }
      });
    }

    test('the filter narrows chart and table alike, in any case', async () => {
      await open();
      for (const term of filterTerms(d)) {
        const want = all(d).filter((i) => rowMatches(d, d.rows[i], term));
        await setFilter(term, want.length);
        assertShows(d, await walk(page), want);
      }
      await setFilter('', d.rows.length);
      assert.equal((await walk(page)).rows.length, d.rows.length);
      noErrors();
    });

    const counts = d.entities.map((_, e) => d.rows.filter((r) => r[0] === 0 && (r[1] === e || r[2] === e)).length);
    const msgCount = d.rows.filter((r) => r[0] === 0).length;
    const ent = counts.findIndex((c) => c > 0 && c < msgCount);
    test('a lifeline name keeps the messages that touch it, until cleared', { skip: ent < 0 && 'no entity to pick' }, async () => {
      await open();
      await page.click(`#chart-head button.entity[data-e="${ent}"]`);
      const want = all(d).filter((i) => d.rows[i][0] === 0 && (d.rows[i][1] === ent || d.rows[i][2] === ent));
      const seen = await walk(page);
      assertShows(d, seen, want);
      assert.equal(await page.eval(() => document.getElementById('entity-filter').hidden), false);
      await page.click('#clear-entity');
      assertShows(d, await walk(page), all(d));
      noErrors();
    });

    const fold = d.rows.findIndex((r) => moreText(r));
    test('a click opens a folded text under its line and closes it', { skip: fold < 0 && 'no folded text' }, async () => {
      await open();
      const r = d.rows[fold];
      const state = () => page.eval((i) => {
        const row = document.querySelector(`.row[data-i="${i}"]`);
        const more = row.querySelector('.more');
        const next = document.querySelector(`.row[data-i="${i + 1}"]`);
        let tabX = null;
        if (more) {
          // Where the first character after the leading tabs of the first
          // continuation line is drawn, in character widths from the text's start.
          const lead = more.textContent.match(/^\t*/)[0].length;
          const range = document.createRange();
          range.setStart(more.firstChild, lead);
          range.setEnd(more.firstChild, lead + 1);
          const probe = row.querySelector('.text');
          const w = probe.getBoundingClientRect().width / probe.textContent.length;
          tabX = (range.getBoundingClientRect().left - more.getBoundingClientRect().left) / w;
        }
        return { more: more?.textContent ?? null, height: more?.offsetHeight ?? 0,
                 expanded: row.querySelector('.fold').getAttribute('aria-expanded'),
                 nextTop: next ? next.getBoundingClientRect().top : null, rowTop: row.getBoundingClientRect().top,
                 lineH: row.querySelector('.text').offsetHeight, tabX };
      }, fold);
      // Rows are one height until opened: scroll the row into view.
      await page.eval(async (i) => {
        const sc = document.getElementById('scroller');
        sc.scrollTop = i * document.querySelector('#body .row').offsetHeight - 100;
        await new Promise((res) => requestAnimationFrame(() => requestAnimationFrame(res)));
      }, fold);
      const rowSel = `.row[data-i="${fold}"] .fold`;
      const closed = await state();
      assert.deepEqual([closed.more, closed.expanded], [null, 'false']);
      await page.click(rowSel);
      await page.eval(() => new Promise((res) => requestAnimationFrame(res)));
      const open1 = await state();
      const lines = moreText(r).split('\n');
      assert.equal(open1.more, moreText(r));
      assert.equal(open1.expanded, 'true');
      assert.equal(open1.height, lines.length * open1.lineH, 'one line height per continuation line');
      if (open1.nextTop !== null) assert.equal(open1.nextTop - open1.rowTop, (lines.length + 1) * open1.lineH, 'the next row moves down');
      const lead = lines[0].match(/^\t*/)[0].length;
      assert.ok(Math.abs(open1.tabX - 8 * lead) < 0.5, `tab stops every 8 columns (${open1.tabX})`);
      await page.click(rowSel);
      await page.eval(() => new Promise((res) => requestAnimationFrame(res)));
      assert.equal((await state()).more, null);
      noErrors();
    });

    const msgs = all(d).filter((i) => d.rows[i][0] === 0).slice(0, 8);
    test('selecting an arrow selects its line and the reverse', { skip: msgs.length < 2 && 'fewer than two messages' }, async () => {
      await open();
      const [a, b] = [msgs[0], msgs.at(-1)];
      const selected = () => page.eval(() => ({
        arrows: [...document.querySelectorAll('g.arrow.selected')].map((e) => Number(e.closest('.row').dataset.i)),
        lines: [...document.querySelectorAll('.line.selected')].map((e) => Number(e.closest('.row').dataset.i)),
      }));
      await page.click(`.row[data-i="${a}"] g.arrow .label`);
      assert.deepEqual(await selected(), { arrows: [a], lines: [a] });
      await page.click(`.row[data-i="${b}"] .line .text`);
      assert.deepEqual(await selected(), { arrows: [b], lines: [b] });
      // The arrow keys move it along the rows.
      await page.key('ArrowUp', 'ArrowUp', 38);
      assert.deepEqual((await selected()).lines, [b - 1]);
      await page.key('ArrowDown', 'ArrowDown', 40);
      // The selection outlives the row being scrolled out of view and redrawn.
      await page.eval(async () => {
        const sc = document.getElementById('scroller');
        const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        sc.scrollTop = sc.scrollHeight;
        await frame();
        sc.scrollTop = 0;
        await frame();
      });
      assert.deepEqual(await selected(), { arrows: [b], lines: [b] });
      noErrors();
    });

    test('the print view holds every row of the filter, and the page prints', async () => {
      await open();
      const printed = await page.eval(() => {
        dispatchEvent(new Event('beforeprint'));
        const v = document.getElementById('print-view');
        const out = { rows: v.querySelectorAll('tbody tr').length, arrows: [...v.querySelectorAll('g.arrow')].map((a) => a.querySelector('.label').textContent),
                      settingsOpen: document.getElementById('h-settings-box').open };
        dispatchEvent(new Event('afterprint'));
        out.after = v.childElementCount;
        return out;
      });
      assert.equal(printed.rows, d.rows.length);
      assert.deepEqual(printed.arrows, d.rows.filter((r) => r[0] === 0).map((r) => d.prims[r[3]]));
      assert.ok(printed.settingsOpen);
      assert.equal(printed.after, 0);
      if (d.rows.length <= 100) assert.equal((await page.pdf()).subarray(0, 5).toString(), '%PDF-');
      noErrors();
    });

    if (name === 'hostile') {
      test('markup characters in the dump texts show literally and inject nothing', async () => {
        if (exported) {
          // The dump's texts reach the page as they are.
          assert.equal(d.title, hostile.dump);
          assert.equal(d.date, hostile.date);
          assert.ok(d.rows.some((r) => r[0] === 2 && r[1].includes(`Trap(5,"${hostile.trap}")`)));
          assert.ok(d.notes.some((n) => n.includes('<<<')));
        }
        await open();
        const dom = await page.eval(() => ({
          pwned: window.__pwned ?? null,
          scripts: document.scripts.length,
          b: document.querySelectorAll('b').length,
          foreign: document.querySelectorAll('img, iframe, object, embed, i, u, body svg svg').length,
          handlers: [...document.querySelectorAll('*')].flatMap((e) => [...e.attributes].map((a) => a.name))
            .filter((n) => n.startsWith('on')),
          buttons: [...document.querySelectorAll('button.entity')].map((b) => b.textContent),
        }));
        assert.deepEqual(dom, { pwned: null, scripts: 2, b: 1, foreign: 0, handlers: [],
                                buttons: displayOrder(d).map((e) => d.entities[e]) });
        // Folded texts and the print view hold markup characters as text too.
        await page.click('.fold');
        await page.eval(() => dispatchEvent(new Event('beforeprint')));
        assert.deepEqual(await page.eval(() => ({
          pwned: window.__pwned ?? null,
          more: document.querySelector('.more').textContent,
          foreign: document.querySelectorAll('img, iframe, object, embed, i, u').length,
          scripts: document.scripts.length,
        })), { pwned: null, more: moreText(d.rows.find((r) => moreText(r))), foreign: 0, scripts: 2 });
        noErrors();
      });
    }

    if (file === longTrail) {
      test('a long trail keeps only the rows on screen in the page', async () => {
        await open();
        const at = await page.eval(async () => {
          const sc = document.getElementById('scroller');
          const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
          const out = [];
          for (const f of [0.5, 1]) {
            sc.scrollTop = f * (sc.scrollHeight - sc.clientHeight);
            await frame();
            const rows = [...document.querySelectorAll('#body .row')];
            const s = sc.getBoundingClientRect();
            const tops = rows.map((r) => r.getBoundingClientRect());
            out.push({ count: rows.length, last: Math.max(...rows.map((r) => Number(r.dataset.i))),
                       covered: tops.some((b) => b.top <= s.top + 30) && tops.some((b) => b.bottom >= s.top + sc.clientHeight) });
          }
          return out;
        });
        for (const x of at) {
          assert.ok(x.count < 120, `${x.count} rows in the page`);
          assert.ok(x.covered, 'the rows cover the view');
        }
        assert.equal(at[1].last, d.rows.length - 1, 'the end shows the last row');
        noErrors();
      });
    }
  });
}
