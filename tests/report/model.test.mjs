// The report page's model (export/html/report/trail_model.mjs) with node's own
// test runner: the pages audscope-export writes hold, row by row, the
// viewer's lines for the same dump; the header's facts of the examples; and
// the model's pure parts on small cases.
//
//   REPORT_EXPORTER=... node --test tests/report/model.test.mjs   (see run.sh)
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  countRows, countsText, displayOrder, elementNumbers, exactLine, expandTabs, fitLabel, haystack, lifelineGaps,
  matchRanges, printSelection, readTrail, readingCell, readingText, readingTextLength, readingWidths, READING_COLUMNS, timeSpan,
  timeSpanText, wrapText, wrapped, ELLIPSIS,
} from '../../export/html/report/trail_model.mjs';
import { embedded, programs, viewerTrail, writeExportedPages } from './pages.mjs';

const work = mkdtempSync(join(tmpdir(), 'report-model-'));
after(() => rmSync(work, { recursive: true, force: true }));
const pages = writeExportedPages(programs(), work);

for (const { name, file, viewer, args } of pages) {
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
        trace: d.trace?.hex ?? null, counts: countsText(countRows(d.rows)), span: timeSpanText(d.rows, d.tick, nums),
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
// the row.
function smallTrail() {
  return {
    v: 3, kinds: ['msg', 'event', 'trap', 'run', 'wrap'],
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

  test('element numbers and counts', () => {
    assert.deepEqual([...elementNumbers(rows)], [0, 1, 2, 3, 5, 5, 6, 7]);
    assert.equal(countsText(countRows(rows)),
                 '8 elements: 4 messages, 1 event, 1 trap, 2 in 1 run of empty elements, 1 wrap marker \u2192 8 rows');
    assert.equal(countsText(countRows([])), '0 elements: 0 messages, 0 events \u2192 0 rows');
  });

  test('the time span runs in the order of time where the buffer wrapped', () => {
    // m a message, rN a run of N empty elements, w a wrap marker carried by
    // the element after it, w@N one carried by element N (inside a run).
    const t = (kinds) => {
      let n = 0;
      return kinds.split(' ').map((k, i) => {
        if (k.startsWith('w')) return { kind: 'wrap', element: k.startsWith('w@') ? Number(k.slice(2)) : n };
        n += k.startsWith('r') ? Number(k.slice(1)) : 1;
        return k.startsWith('r') ? { kind: 'run', count: Number(k.slice(1)) } : { kind: 'msg', time: String(i) };
      });
    };
    const cases = [  // rows, first and last row, wrapped
      ['m m m', 0, 2, false],
      ['r1 m m r1', 1, 2, false],
      ['m m w m m m', 4, 1, true],   // the element after the marker carries it
      ['w m m m', 2, 3, true],       // nothing before the marker: to the trail's end
      ['m m w m', 0, 1, true],       // nothing timed after the marker's element
      ['m w m m w m m', 6, 0, true], // two markers: after the last, before the first
      ['m r3 w@2 m', 3, 0, true],    // the marker inside a run, written after it
      ['r1 w r1', -1, -1, true],
    ];
    for (const [kinds, first, last, wrapped] of cases) assert.deepEqual(timeSpan(t(kinds)), { first, last, wrapped }, kinds);
    assert.equal(timeSpanText(t('m m w m m m'), 10, [0, 1, 2, 2, 3, 4]), '4 to 1 s, from element 3 on: the buffer wrapped');
    assert.equal(timeSpanText(t('m m'), 0, [0, 1]), '0 to 1 ticks');
    assert.equal(timeSpanText([], 0, []), '-');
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
    assert.throws(() => readTrail('{"v":2}'), /unknown version/);
    assert.throws(() => readTrail('{'), /cannot be read/);
  });
});
