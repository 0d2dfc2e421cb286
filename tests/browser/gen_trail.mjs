// Generates a trail data file of any length that looks like a real dump's
// (the demo's entities and primitives, Q.931 texts over several lines,
// allocation events, runs of empty elements, a buffer wrap), for the
// virtual-scrolling test and the benchmark. The same count and seed give
// the same trail.
//
//   node tests/browser/gen_trail.mjs COUNT OUT.json
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const entities = ['SM', 'PH', 'PHD', 'MDL', 'DL', 'NS', 'CC', 'ACU', 'TI'];
const flows = [  // [from, to, primitive, decoder text, continuation lines]
  ['SM', 'MDL', 'SM_CONFIG_RQ', '#2: 01 00', ''],
  ['MDL', 'SM', 'SM_CONFIG_CO', '#3:Config MDL OK 02 00 00', ''],
  ['DL', 'PHD', 'PH_DA_RQ', '#3:SABME p1 tei=0. 00 01 7f', ''],
  ['PHD', 'DL', 'PH_DA_IN', '#3:UA p1 tei=0. 00 01 73', ''],
  ['NS', 'DL', 'DL_DA_RQ', '#18:',
   '\tQ.931:  PD=8 CR=1(0x1,Orig) SETUP(05):\n\t\t\tBc(04):\tSpeech/64k/A-law\t80 90 a3\n' +
   '\t\t\tChanId(18):\tB1/excl(BRI)\t89\n\t\t\tCalledNb(70):\ttype:unknown,plan:ISDN "123"\t81 31 32 33\n' +
   '\tHex dump: 08 01 01 05 04 03 80 90 a3 18 01 89 70 04 81 31 32 33'],
  ['DL', 'NS', 'DL_DA_IN', '#7:',
   '\tQ.931:  PD=8 CR=1(0x1,Dest) CALL-PROC(02):\n\t\t\tChanId(18):\tB1/excl(BRI)\t89\n\tHex dump: 08 01 81 02 18 01 89'],
  ['NS', 'ACU', 'NS_CONN_IN', '#2: 56 00', ''],
  ['ACU', 'CC', 'ACU_CONN_RS', '#4:B1 Voice 01 02 03 04', ''],
  ['CC', 'CC', 'CC_TIMER_RS', '#1:restart 00', ''],
  ['TI', 'DL', 'TI_200', '#2:Seq nb = 5 05 00', ''],
  ['PH', 'MDL', 'MPH_ACT_IN', '#1:activated 01', ''],
];
const events = ['alloc_msg', 'free_msg', 'It_get_msg'];

// What a row holds, spelled out apart from the page's own code: the viewer's
// first line, the continuation lines, the time.
export function viewerLine(d, r) {
  switch (r[0]) {
    case 0: {
      if (r[5] === null) return r[4];
      const pad = (s) => s + ' '.repeat(Math.max(0, 3 - s.length));
      const p = d.prims[r[3]].slice(0, 15);
      return r[4] + pad(d.entities[r[1]]) + d.sep + pad(d.entities[r[2]]) + d.col + p + ' '.repeat(15 - p.length) + d.csep + r[5];
    }
    case 3: return r[2];
    case 4: return '-'.repeat(75);
    default: return r[1];
  }
}
export const moreText = (r) => (r[0] === 0 && r.length > 6 ? r[6] : '');
// The time column of a message, event or trap: the number just before the
// direction letter and the end of the direction column.
export function timeText(d, r) {
  if (r[0] > 2) return null;
  const m = /(?:^|[|,])([0-9.]+)[-,].(?:\||\*CONG\*|, ,|,C,)/.exec(viewerLine(d, r));
  return m ? m[1] : null;
}
// The element number of every row: the count of elements before it.
export function elementNumbers(d) {
  let n = 0;
  return d.rows.map((r) => { const at = n; n += r[0] === 3 ? r[1] : r[0] === 4 ? 0 : 1; return at; });
}

function hex(v, w) { return v.toString(16).padStart(w, '0'); }

export function makeTrail(count, seed = 1) {
  let s = seed >>> 0 || 1;
  const rnd = () => { s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0; return s / 4294967296; };
  const prims = [];
  const primIndex = new Map();
  const rows = [];
  let n = 0, time = 0;
  while (n < count) {
    time += 1 + Math.floor(rnd() * 7);
    const t = String(time % 10000).padStart(4, '0');
    const pm = hex(0xe00 + (n * 0x20) % 0xf000, 8), pb = hex(0x3900 + (n * 0x40) % 0xf0000, 8);
    const x = rnd();
    if (n === Math.floor(count / 2)) rows.push([4]);
    if (x < 0.08) {
      const ev = events[Math.floor(rnd() * events.length)];
      rows.push([1, `13- 3- 5| 0- 0|${pm}-        |${t}-A|${ev}`]);
      n++;
    } else if (x < 0.082 && count - n > 3) {
      const c = 1 + Math.floor(rnd() * 3);
      rows.push([3, c, `[UNDECODABLE AUDIT DATA - ${c} line${c === 1 ? '' : 's'}]`]);
      n += c;
    } else if (x < 0.0822) {
      rows.push([2, `13- 3- 5| 0- 0|${pm}-        |${t}-T|Trap(5,"over")`]);
      n++;
    } else {
      const [f, to, p, text, more] = flows[Math.floor(rnd() * flows.length)];
      if (!primIndex.has(p)) { primIndex.set(p, prims.length); prims.push(p); }
      const row = [0, entities.indexOf(f), entities.indexOf(to), primIndex.get(p),
                   `12- 3- 5| 0- 0|${pm}-${pb}|${t}-S|`, `   0: 0:   0${text}`];
      if (more) row.push(more);
      rows.push(row);
      n++;
    }
  }
  return {
    v: 2, title: `trail-${count}.dump`, program: 'audscope',
    settings: '//Audscope options:\n#binary_file             OFF //-R-\n#system_info             ON //-N-\n' +
              '#q931_detail_level       2 //-Q2\n#system_tick             0 //-T0',
    notes: [], trap: 5, version: '514', date: '04 dec 2001', tick: 0, time_at: 33,
    columns: ' M- B-TC|iM-iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sp: add|size:',
    sep: '-', col: '|', csep: '|', entities, order: [0, 12, 13, 21, 24, 46, 60, 55, 95], prims, rows,
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [count, out] = process.argv.slice(2);
  if (!out || !(Number(count) > 0)) {
    console.error('usage: gen_trail.mjs COUNT OUT.json');
    process.exit(2);
  }
  writeFileSync(out, JSON.stringify(makeTrail(Number(count))));
}
