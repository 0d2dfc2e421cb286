// The report page's model (export/html/report/trail_model.mjs) with node's own
// test runner: the pages audscope-export writes hold, row by row, the
// viewer's lines for the same dump, and the analysis as JSON Lines' summary
// record states it, its elements at their rows; the header's facts of the
// examples; and the model's pure parts on small cases.
//
//   REPORT_EXPORTER=... node --test tests/report/model.test.mjs   (see run.sh)
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  callCells, callElements, countsText, displayOrder, elementNumbers, elementRow, elementRows, exactLine, expandTabs,
  fitLabel, haystack, lifelineGaps, matchRanges, poolChart, printSelection, readSummary, readTrail, readingCell, readingText,
  readingTextLength, readingWidths, READING_COLUMNS, runUpText, spanText, trapText, wrapText, wrapped, ELLIPSIS,
} from '../../export/html/report/trail_model.mjs';
import { embedded, programs, viewerTrail, writeExportedPages } from './pages.mjs';

const work = mkdtempSync(join(tmpdir(), 'report-model-'));
after(() => rmSync(work, { recursive: true, force: true }));
const p = programs();
const pages = writeExportedPages(p, work);

// The summary record of JSON Lines for the arguments of a page.
function jsonlSummary({ build, folder, args }) {
  const lines = execFileSync(p.exporter, ['--format=jsonl', ...(build === 'v5' ? ['--v5'] : []), ...args],
                             { cwd: folder, maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().trimEnd().split('\n');
  return JSON.parse(lines[lines.length - 1]);
}

for (const page of pages) {
  const { name, file, viewer, args } = page;
  describe(`${name} (${args.join(' ')})`, () => {
    const { raw } = embedded(file);
    const d = readTrail(raw);

    test('no text of the data can end its script element', () => {
      assert.doesNotMatch(raw, /[<>&]/);
    });

    // (A marker among empty elements: the viewer writes its dashes inside
    // the run's text, the page after the run's row.)
    test('every row is the viewer\'s line, its folded text the lines under it', { skip: name === 'wrapped-in-run' }, () => {
      const shown = d.rows.flatMap((r) => (r.more ? [exactLine(d, r), ...r.more.split('\n')] : [exactLine(d, r)]));
      assert.deepEqual(shown, viewerTrail(viewer));
      assert.equal(d.columns, viewer.split('\n')[viewer.split('\n').indexOf('='.repeat(107)) - 1]);
    });

    // One analysis for every format: the page's is the summary record of
    // JSON Lines, and the elements it names stand at rows of theirs.
    test('the analysis is JSON Lines\' summary, its elements at their rows', () => {
      assert.deepEqual(embedded(file).data.summary, jsonlSummary(page));
      const s = d.summary, nums = elementNumbers(d.rows);
      // (An empty element, or a wrap marker among them, stands in its run's row.)
      const inRuns = new Set(['empty_run', 'wrap']);
      const named = [...s.run_up.map((x) => x.n), ...s.findings.filter((f) => !inRuns.has(f.kind)).flatMap((f) => f.elements),
                     ...s.calls.flatMap(callElements), ...(s.trap.element !== null ? [s.trap.element] : [])];
      for (const n of named) {
        const i = elementRow(d.rows, nums, n);
        assert.ok(i >= 0 && nums[i] === n && d.rows[i].kind !== 'run', `element ${n} has a row of its own`);
      }
      for (const n of s.findings.filter((f) => inRuns.has(f.kind)).flatMap((f) => f.elements))
        assert.ok(elementRow(d.rows, nums, n) >= 0, `element ${n} has a row`);
      if (s.trap.element !== null) assert.equal(d.rows[elementRow(d.rows, nums, s.trap.element)].kind, 'trap');
    });

    test('a message\'s names are its lifelines and primitive, as its line shows them', () => {
      const msgs = d.rows.filter((r) => r.kind === 'msg');
      assert.ok(msgs.length > 0);
      for (const r of msgs) {
        const [from, to, prim] = [d.entities[r.from], d.entities[r.to], d.prims[r.prim]];
        // "from-to |primitive     ", with the trail's separators.
        const m = /^(\S+)\s*[-,](\S+)\s*[|,](.*)$/.exec(r.names);
        assert.ok(m, r.names);
        assert.deepEqual([m[1], m[2], m[3].trimEnd()], [from, to, prim.slice(0, m[3].length).trimEnd()], r.names);
      }
    });

    // What the unit names say comes from the decoders' results; their
    // texts, where the detail level shows them, hold the same type.
    if (!args.includes('-Q0')) {
      test('a unit\'s type stands in its message\'s decoder text', () => {
        for (const r of d.rows.filter((x) => x.kind === 'msg' && x.unit)) {
          const type = r.unit.split(' ')[0];
          assert.ok((r.rest + r.more).includes(type.startsWith('?(') ? type.slice(1) : type), `${r.unit}: ${r.rest} ${r.more}`);
        }
      });
    }
  });
}

test('a Q.931 message\'s unit names its call reference, and the filter finds it', () => {
  const { raw } = embedded(pages.find((p) => p.name === 'mix').file);
  const d = readTrail(raw);
  let named = 0;
  for (const r of d.rows.filter((x) => x.kind === 'msg' && x.more.includes('Q.931:'))) {
    // (A message cut inside its header shows no call reference; the mix has
    // none of length 0, the dummy one, which its unit leaves out.)
    const cr = /CR=(\d+)\(/.exec(r.more);
    if (!cr) continue;
    assert.match(r.unit, new RegExp(` cr ${cr[1]}( |$)`), r.more);
    assert.ok(haystack(d, r).includes(`cr ${cr[1]}`));
    ++named;
  }
  assert.ok(named > 0);
});

test('at detail level 0 the messages still name their units', () => {
  const { raw } = embedded(pages.find((p) => p.name === 'mix-level0-delta').file);
  const units = new Set(readTrail(raw).rows.filter((r) => r.kind === 'msg').map((r) => r.unit.split(' ')[0]));
  for (const u of ['SETUP', 'CONN', 'SABME', 'UA', 'I', 'RR', 'LCP', 'call_rq', 'data']) assert.ok(units.has(u), u);
});

// The header of each example, as the page shows it: the byte order in
// force, the records the viewer shows, the counts and the time span.
describe('the header facts of the examples', () => {
  const facts = {
    demo: { order: 'intel', detected: true, trap: 5, version: '514', date: '04 dec 2001', trace: '626f6f740a',
            counts: '14 elements: 8 messages, 2 events, 1 trap, 3 in 1 run of empty elements \u2192 12 rows',
            span: '0100 to 0160 ticks' },
    'demo-v5': { order: 'intel', detected: true, trap: null, version: null, date: null, trace: null,
                 counts: '10 elements: 9 messages, 1 event \u2192 10 rows', span: '0200 to 0242 ticks' },
    target: { order: 'motorola', detected: false, trap: null, version: null, date: null, trace: null,
              counts: '6 elements: 6 messages, 0 events \u2192 6 rows', span: '03.000 to 04.000 s' },
    wrapped: { order: 'intel', detected: true, trap: 5, version: '514', date: '04 dec 2001', trace: '626f6f740a',
               counts: '14 elements: 8 messages, 2 events, 1 trap, 3 in 1 run of empty elements, 1 wrap marker \u2192 13 rows',
               span: '01.400 to 01.210 s, from element 7 on: the buffer wrapped' },
    // The marker's element stands in the run of empty elements, written
    // before the marker: the trap after them is the oldest element.
    'wrapped-in-run': { order: 'intel', detected: true, trap: 5, version: '514', date: '04 dec 2001', trace: '626f6f740a',
                        counts: '14 elements: 8 messages, 2 events, 1 trap, 3 in 1 run of empty elements, 1 wrap marker \u2192 13 rows',
                        span: '0160 to 0151 ticks, from element 13 on: the buffer wrapped' },
  };
  for (const [name, want] of Object.entries(facts)) {
    test(name, () => {
      const d = readTrail(embedded(pages.find((p) => p.name === name).file).raw);
      const nums = elementNumbers(d.rows);
      assert.deepEqual({
        order: d.byte_order, detected: d.byte_order_detected, trap: d.trap, version: d.version, date: d.date,
        trace: d.trace?.hex ?? null, counts: countsText(d.summary.counts, d.rows.length),
        span: spanText(d.summary.span, d.rows, nums, d.tick),
      }, want);
      // The settings the page shows end as the viewer's settings do.
      const viewer = pages.find((p) => p.name === name).viewer;
      assert.ok(viewer.includes(d.settings), 'the settings, with the detected byte order, as the viewer prints them');
    });
  }
});

/* ---------- the model's parts ---------- */

// A small trail in the exporter's form: two messages (one with a folded
// text), an event, a run, a wrap marker, a trap, and two messages whose
// names, primitive, unit and layout are given by themselves, as the exporter
// writes them when its tables are full; shared texts given by index and in
// the row; and the counts of its analysis.
function smallTrail() {
  return {
    v: 4, summary: { counts: { elements: 8, messages: 4, events: 1, traps: 1, empty_runs: 1, empty_elements: 2, wrap_markers: 1 } },
    kinds: ['msg', 'event', 'trap', 'run', 'wrap'],
    fields: { msg: ['layout', 'counters', 'pointers', 'time', 'direction', 'names', 'unit', 'fields', 'rest', 'more'],
              event: ['layout', 'counters', 'pointers', 'time', 'direction', 'event'],
              trap: ['layout', 'counters', 'pointers', 'time', 'direction', 'event', 'more'], run: ['count', 'text'], wrap: ['element'] },
    line: { msg: ['counters', 'pointers', 'time', 'direction', 'names', 'fields', 'rest'],
            event: ['counters', 'pointers', 'time', 'direction', 'event'], trap: ['counters', 'pointers', 'time', 'direction', 'event'] },
    texts: ['1- 2', 'S', ' 0#2', 'alloc_msg'], layouts: [['', '|', '|', '-', '|', '|', ':'], ['', '|', '|', '-', '|']],
    names: [[0, 1, 0, 'NS -DL |DL_DA_RQ       ']], units: ['', 'SETUP'], entities: ['NS', 'DL'], prims: ['DL_DA_RQ'],
    wrap_line: '-----', column_titles: { counters: ' M-B', pointers: 'p', time: 'tick', direction: 'D', names: 'from-to|code', fields: 'size' },
    rows: [
      [0, 0, 0, 'aa-bb', '0100', 1, 0, 1, 2, ''],
      [0, 0, '12-34', 'aa-bb', '0101', 1, 0, 0, ' 0#1', '\t01', 'Q.931:\n\tHex'],
      [1, 1, 0, 'cc-  ', '0102', 'A', 3],
      [3, 2, '[2 lines]'],
      [4, 5],
      [2, 1, 0, 'cc-  ', '0103', 'T', 'Trap(5,"a', '")'],
      [9, 'a row of a kind the page does not know'],
      [0, 0, 0, 'aa-bb', '0104', 1, [1, 0, 0, 'DL -NS |DL_DA_RQ       '], 'I 3/4', 2, ''],
      [0, ['', '|', ',', '-', '|', '|', ':'], 0, 'aa-bb', '0105', 1, [0, 1, 'DL_DA_IN', 'NS -DL |DL_DA_IN       '], 'SETUP', 2, ''],
    ],
  };
}

describe('the model', () => {
  const d = readTrail(JSON.stringify(smallTrail()));
  const rows = d.rows;

  test('rows by the names of their fields, shared texts resolved, unknown kinds left out', () => {
    assert.deepEqual(rows.map((r) => r.kind), ['msg', 'msg', 'event', 'run', 'wrap', 'trap', 'msg', 'msg']);
    assert.deepEqual([rows[0].counters, rows[1].counters, rows[0].unit, rows[1].unit, rows[0].more, rows[1].more],
                     ['1- 2', '12-34', 'SETUP', '', '', 'Q.931:\n\tHex']);
    assert.deepEqual([rows[0].from, rows[0].to, rows[0].prim, rows[2].event, rows[3].count], [0, 1, 0, 'alloc_msg', 2]);
    assert.deepEqual(rows.map((r) => exactLine(d, r)), [
      '1- 2|aa-bb|0100-S|NS -DL |DL_DA_RQ       | 0#2:',
      '12-34|aa-bb|0101-S|NS -DL |DL_DA_RQ       | 0#1:\t01',
      '1- 2|cc-  |0102-A|alloc_msg', '[2 lines]', '-----', '1- 2|cc-  |0103-T|Trap(5,"a',
      '1- 2|aa-bb|0104-S|DL -NS |DL_DA_RQ       | 0#2:', '1- 2|aa-bb,0105-S|NS -DL |DL_DA_IN       | 0#2:']);
    // A unit or a primitive given by its name takes the index of the same
    // name, or a new one.
    assert.deepEqual(rows.slice(6).map((r) => [r.from, r.to, d.prims[r.prim], r.unit, d.units[r.unitId]]),
                     [[1, 0, 'DL_DA_RQ', 'I 3/4', 'I 3/4'], [0, 1, 'DL_DA_IN', 'SETUP', 'SETUP']]);
    assert.deepEqual([rows[7].unitId, d.units.length, rows[7].prim, d.prims.length], [1, 3, 1, 2]);
  });

  test('element numbers, the rows of elements, and the counts', () => {
    const nums = elementNumbers(rows);
    assert.deepEqual([...nums], [0, 1, 2, 3, 5, 5, 6, 7]);
    // Elements 3 and 4 stand in the run; the wrap marker's row is no element's.
    assert.deepEqual([-1, 0, 1, 2, 3, 4, 5, 6, 7, 8].map((n) => elementRow(rows, nums, n)), [-1, 0, 1, 2, 3, 3, 5, 6, 7, -1]);
    assert.deepEqual(elementRows(rows, nums, [7, 4, 3, 7, 9]), [3, 7]);
    assert.equal(countsText(d.summary.counts, rows.length),
                 '8 elements: 4 messages, 1 event, 1 trap, 2 in 1 run of empty elements, 1 wrap marker \u2192 8 rows');
    assert.equal(countsText(readSummary({}).counts, 0), '0 elements: 0 messages, 0 events \u2192 0 rows');
  });

  test('the time span as the rows show its times, in the order of time where the buffer wrapped', () => {
    const nums = elementNumbers(rows);
    const cases = [  // span, tick, text
      [{ first: 0, last: 7, wrapped: false }, 0, '0100 to 0105 ticks'],
      [{ first: 6, last: 1, wrapped: true }, 10, '0104 to 0101 s, from element 6 on: the buffer wrapped'],
      [null, 0, '-'],
      [{ first: null, last: null, wrapped: false }, 0, '-'],
    ];
    for (const [span, tick, text] of cases) assert.equal(spanText(span, rows, nums, tick), text, JSON.stringify(span));
  });

  test('the analysis read with a type for each part, whatever the data holds', () => {
    assert.equal(readSummary(null), null);
    assert.equal(readSummary([1]), null);
    const s = readSummary({
      trap: 'x', run_up_detail: [{ n: 4, from: 7 }, null], calls: [{ messages: [{ n: 3, frame: null }, 'x'] }],
      findings: [{ kind: 'pool_leak', elements: ['1', 2, null], text: 5, pool: 'message_alloc' }],
      pools: { message_alloc: { min: 1, max: '9' } }, pool_series: { counters: ['message_alloc'], buckets: [{ min: 'a' }, 3] },
      span: { first: 1, last: 'z' },
    });
    assert.deepEqual(s.trap, { element: null, code: null, text: '', time: null, record: false, record_code: null });
    assert.deepEqual(s.run_up.map((x) => [x.n, x.last, x.repeats, x.from, x.primitive]), [[4, 4, 1, '7', ''], [0, 0, 1, '', '']]);
    assert.deepEqual(callElements(s.calls[0]), [3]);
    assert.deepEqual(s.findings, [{ kind: 'pool_leak', severity: '', text: '5', elements: [2], more_elements: 0, pool: 'message_alloc' }]);
    assert.deepEqual(s.pools.message_alloc, { min: 1, max: null, at_trap: null, leak: false, exhaustion: false });
    const bucket = { first: 0, last: 0, elements: 0, first_time: null, last_time: null, min: [0], max: [0] };
    assert.deepEqual(s.pool_series.buckets, [bucket, bucket]);
    assert.deepEqual(s.span, { first: 1, last: null, wrapped: false });
    assert.equal(poolChart(s, 300).rows.length, 0, 'a counter without a maximum has no row');
  });

  test('the texts of the run-up, the trap and the calls', () => {
    assert.equal(runUpText({ from: 'NS', to: 'DL', primitive: 'DL_DA_RQ', unit: 'SETUP cr 1', repeats: 1, last: 4 }),
                 'NS->DL DL_DA_RQ SETUP cr 1');
    assert.equal(runUpText({ from: '', to: '', primitive: 'Bad message', unit: '', repeats: 3, last: 9 }), 'Bad message \u00d73 to 9');
    const trap = { element: null, code: null, text: '', record: false, record_code: null };
    assert.equal(trapText({ ...trap, element: 13, code: 5, text: 'over', record: true }), 'Trap 5 "over" and a TRAP record');
    assert.equal(trapText({ ...trap, record: true, record_code: 7 }), 'TRAP record 7, after the newest element');
    assert.equal(trapText(trap), 'No trap');
    const call = readSummary({ calls: [{ nai: 1, call_reference: 115, direction: 'outgoing', state: 'cleared', cause: 41, location: 2,
      cleared_by: 'line', calling: '5551', called: '12', called_cut: true, message_count: 3,
      messages: [{ name: 'SETUP', n: 5, frame: 4 }, { name: 'REL', n: 9, frame: null }] }] }).calls[0];
    assert.deepEqual(callCells(call), { nai: '1', cr: '115', dir: 'out', state: 'cleared', cause: '41/2', by: 'line', calling: '5551',
                                        called: '12\u2026', messages: 'SETUP REL \u2026 (3)' });
    assert.deepEqual(callElements(call), [5, 4, 9]);
  });

  // A trail whose buffer wrapped at element 60 of 100: in time order 60 to
  // 99, then 0 to 59, in three buckets, one of them across the wrap.
  test('the pool chart: buckets as wide as their elements, bands on the counter\'s scale, marks at their elements', () => {
    const s = readSummary({
      trap: { element: 40, record: true },
      pools: { message_alloc: { min: 2, max: 8 }, buffer_alloc: { min: 1, max: 1 }, timer_cells: { min: null, max: null } },
      pool_series: { counters: ['message_alloc', 'buffer_alloc', 'timer_cells'], buckets: [
        { first: 60, last: 79, elements: 20, min: [2, 1, 0], max: [4, 1, 0] },
        { first: 80, last: 9, elements: 30, min: [3, 1, 0], max: [8, 1, 0] },
        { first: 10, last: 59, elements: 50, min: [5, 1, 0], max: [6, 1, 0] }] },
      findings: [{ kind: 'pool_leak', pool: 'message_alloc', elements: [70, 10] },
                 { kind: 'pool_exhaustion', pool: 'buffer_alloc', elements: [30] },
                 { kind: 'pool_leak', pool: 'it_buffers', elements: [1] }],
    });
    const g = poolChart(s, 218);  // a plot from 108 to 208
    assert.deepEqual([g.x0, g.x1, g.edges, g.height], [108, 208, [108, 128, 158, 208], 73]);
    assert.deepEqual(g.rows.map((r) => [r.counter, r.y0, r.y1, r.max]), [['message_alloc', 4, 28, 8], ['buffer_alloc', 35, 59, 1]]);
    assert.deepEqual(g.rows[0].band, [[108, 16], [128, 16], [128, 4], [158, 4], [158, 10], [208, 10],
                                      [208, 13], [158, 13], [158, 19], [128, 19], [128, 22], [108, 22]]);
    assert.deepEqual(g.rows[0].marks, [{ kind: 'leak', n: 70, points: [{ n: 70, x: 118.5, y: 22 }, { n: 10, x: 158.5, y: 13 }] }]);
    assert.deepEqual(g.rows[1].marks, [{ kind: 'exhaustion', n: 30, x: 178.5, to: 208 }]);
    assert.deepEqual([g.xOf(95), g.xOf(5), g.trap], [143, 143, 188.5], 'an element across the wrap in the middle of its bucket');
    assert.deepEqual([g.bucketAt(50), g.bucketAt(108), g.bucketAt(130), g.bucketAt(208)], [-1, 0, 1, 2]);
    // A TRAP record alone stands after the newest element; without a trap
    // or buckets there is no mark.
    assert.equal(poolChart({ ...s, trap: { ...s.trap, element: null } }, 218).trap, 208);
    assert.equal(poolChart({ ...s, trap: { ...s.trap, element: null, record: false } }, 218).trap, null);
    const none = poolChart(readSummary({}), 300);
    assert.deepEqual([none.rows, none.trap, none.height], [[], null, 0]);
  });

  test('the filter looks through the whole names and the folded text, in any case', () => {
    const q = (i) => haystack(d, rows[i]);
    assert.ok(q(0).includes('setup') && q(0).includes('dl_da_rq') && q(0).includes('ns'));
    assert.ok(q(1).includes('q.931:\n\thex'));
    assert.equal(q(4), '', 'a wrap marker matches nothing');
    assert.deepEqual(matchRanges('Setup SETUP-ack', 'setup'), [[0, 5], [6, 11]]);
    assert.deepEqual(matchRanges('aaaa', 'aa'), [[0, 2], [2, 4]]);
    assert.deepEqual(matchRanges('abc', ''), []);
  });

  test('the reading columns: widths from the widest text and the titles, the unit before the rest', () => {
    const w = readingWidths(d, rows);
    assert.deepEqual(w, { system: 'aa-bb'.length + 6, time: 4, direction: 1, names: 23, fields: 4 });
    assert.equal(readingCell(rows[2], READING_COLUMNS.find((c) => c.key === 'names')), '', 'an event has no names');
    assert.deepEqual(rows.map((r) => readingText(d, r)),
                     ['SETUP', '    01', 'alloc_msg', '[2 lines]', '-----', 'Trap(5,"a', 'I 3/4', 'SETUP']);
    assert.deepEqual(rows.map((r) => readingTextLength(d, r)), rows.map((r) => readingText(d, r).length));
    assert.equal(expandTabs('a\tb\n\t\tc', 8), 'a       b\n                c');
    assert.equal(expandTabs('abcd\tb\n\tc'), 'abcd    b\n    c');
  });

  test('a text wraps after a blank, not inside a word or a byte, and each of its lines', () => {
    const cases = [  // text, width, the text as wrapped
      ['', 10, ''],
      ['abc', 3, 'abc'],
      ['abcd', 3, 'abc\nd'],                            // a word longer than the box is cut
      ['ab\n\ncdefg', 3, 'ab\n\ncde\nfg'],
      ['x', 0, 'x'],
      ['08 01 eb 05 04', 5, '08 01 \neb 05 \n04'],     // the blank may stand past the edge
      ['type:unknown,plan:ISDN "775"  81 37', 24, 'type:unknown,plan:ISDN \n"775"  81 37'],
      ['a  bcdef', 4, 'a  \nbcde\nf'],
      [' abcdef', 3, ' ab\ncde\nf'],                    // a blank that begins the line is no place to wrap
    ];
    for (const [text, width, want] of cases) {
      const where = JSON.stringify([text, width]);
      assert.equal(wrapped(text, width), want, where);
      assert.equal(wrapText(text, width), want.split('\n').length, where);
      for (const line of want.split('\n')) assert.ok(line.replace(/ $/, '').length <= Math.max(1, width), where);
    }
  });

  test('printing keeps the first rows of the filter and counts the rest', () => {
    assert.deepEqual(printSelection(Int32Array.from([3, 4, 9, 12]), 3), { rows: [3, 4, 9], left: 1 });
    assert.deepEqual(printSelection(Int32Array.from([3]), 3), { rows: [3], left: 0 });
  });

  test('the lifelines spread where their labels need room, the narrowest spans first', () => {
    const cases = [  // needs, gaps
      [[], [10, 10, 10, 5]],
      [[[1, 2, 40]], [10, 40, 10, 5]],                 // between neighbours: their gap only
      [[[0, 2, 50], [1, 2, 40]], [10, 40, 10, 5]],     // a wider span already has its room
      [[[0, 2, 70]], [35, 35, 10, 5]],                 // spread evenly over the span
      [[[0, 3, 90], [1, 2, 40]], [20, 50, 20, 5]],
      [[[3, 3, 30], [2, 2, 20]], [10, 10, 20, 30]],    // beside a loop: up to the next lifeline, or the end
    ];
    for (const [needs, gaps] of cases) assert.deepEqual(lifelineGaps(4, needs, 10, 5), gaps, JSON.stringify(needs));
  });

  test('lifelines in the registry\'s order, ties by first appearance', () => {
    assert.deepEqual(displayOrder(4, [30, 10, 20, 10]), [1, 3, 2, 0]);
    assert.deepEqual(displayOrder(2, []), [0, 1]);
  });

  test('a label is cut to its room, the unit kept whole where it can be', () => {
    const measure = (text) => text.length * 5;  // 5 px a character, ellipsis too
    const cases = [  // primitive, unit, room: shown primitive and unit, cut
      ['DL_DA_RQ', 'SETUP', 100, 'DL_DA_RQ', 'SETUP', false],
      ['DL_DA_RQ', '', 40, 'DL_DA_RQ', '', false],
      ['DL_DA_RQ', 'SETUP', 55, 'DL_D' + ELLIPSIS, 'SETUP', true],
      ['DL_DA_RQ', 'SETUP', 30, '', 'SETUP', true],
      ['DL_DA_RQ', 'SETUP', 20, '', 'SET' + ELLIPSIS, true],
      ['DL_DA_RQ', '', 20, 'DL_' + ELLIPSIS, '', true],
      ['DL_DA_RQ', 'SETUP', 3, '', '', true],
    ];
    for (const [prim, unit, room, p, u, cut] of cases) {
      const fit = fitLabel(prim, unit, room, measure, 5);
      assert.deepEqual(fit, { prim: p, unit: u, cut }, `${prim} ${unit} in ${room}`);
      assert.ok(measure(fit.prim) + (fit.prim && fit.unit ? 5 : 0) + measure(fit.unit) <= room || room < 5);
    }
  });

  test('data the page cannot read is said so', () => {
    assert.throws(() => readTrail('/*@TRAIL_DATA@*/'), /template without data/);
    assert.throws(() => readTrail('{"v":3}'), /unknown version/);
    assert.throws(() => readTrail('{'), /cannot be read/);
  });
});
