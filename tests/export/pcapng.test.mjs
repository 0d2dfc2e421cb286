// The pcapng export read by tshark: one packet per element whose data carry
// a protocol unit, its fields held against our own decoding of the element
// (the decoder's text in the JSON Lines export), its time and direction,
// and no expert warning or error.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { CASES, DEMO, TSHARK, jsonl, ownFolder, runTo, programs, tshark, viewerText } from './harness.mjs';

const skip = !TSHARK && 'tshark is not installed';
const folder = ownFolder('pcapng');

// Writes the pcapng export of a case into this file's folder.
async function pcapng(c, name, extra = []) {
  const path = join(folder, `${name}.pcapng`);
  const args = ['--format=pcapng', ...extra, ...(c.build === 'v5' ? ['--v5'] : []), ...c.args];
  const r = await runTo(path, programs.exporter, args, { cwd: c.folder });
  assert.equal(r.status, 0, r.stderr.toString());
  return path;
}

// The severities of tshark's expert information, as the field
// _ws.expert.severity gives them.
const WARN = 0x600000;

const FIELDS = ['frame.comment', 'frame.cap_len', 'frame.len', 'frame.p2p_dir',
  'q931.disc', 'q931.call_ref_flag', 'q931.call_ref', 'q931.message_type',
  'q931.called_party_number.digits', 'q931.cause_value',
  'lapd.sapi', 'lapd.tei', 'lapd.control.ftype', 'lapd.control.n_s', 'lapd.control.n_r',
  'lapd.control.p', 'lapd.control.f',
  'lapb.control.ftype', 'lapb.control.n_r', 'ppp.protocol',
  'x25.type', 'x25.lcn', 'v52.msg_type', 'v5dl.ef', '_ws.col.Info', '_ws.expert.severity'];

// One object per packet of the fields asked for (the first occurrence of
// each, the highest expert severity).
async function packets(path, fields = FIELDS) {
  const out = await tshark(path, '-T', 'fields', '-E', 'separator=/t', '-E', 'aggregator=\x1f',
    ...fields.flatMap((f) => ['-e', f]));
  return out.split('\n').slice(0, -1).map((line) => {
    const values = line.split('\t');
    assert.equal(values.length, fields.length, line);
    const p = Object.fromEntries(fields.map((f, i) => [f, values[i].split('\x1f')[0]]));
    if ('_ws.expert.severity' in p)
      p['_ws.expert.severity'] = Math.max(0, ...values[fields.indexOf('_ws.expert.severity')].split('\x1f').map(num));
    return p;
  });
}

function num(v) {
  if (v === '' || v === undefined) return 0;
  const n = Number(v);
  assert.ok(Number.isInteger(n), `a number: ${v}`);
  return n;
}

const X25_TYPES = { data: 0x00, rr: 0x01, rnr: 0x05, rej: 0x09, call_rq: 0x0b, call_co: 0x0f, clear_rq: 0x13, clear_co: 0x17 };
const V5_TYPES = { ESTABLISH: 0x00, ESTABLISH_ACK: 0x01, SIGNAL: 0x02, SIGNAL_ACK: 0x03, DISCONNECT: 0x08, DISCONNECT_COMPLETE: 0x09 };
const V5_DATA_LINKS = { PSTN: 8176, CTRL: 8177, BCC: 8178, PROT: 8179, LINK: 8180 };
const PPP_PROTOCOLS = { LCP: 0xc021, IPCP: 0x8021 };

// A packet's fields against the element it came from.
function checkPacket(p, o) {
  const text = o.text;
  const unit = o.protocol;
  const data = Buffer.from(o.data, 'hex');
  // Captured length: what the dump holds; original length: the message.
  if (unit === 'lapd') {  // tshark counts the frame without its pseudo-header
    assert.equal(num(p['frame.cap_len']), data.length);
    assert.equal(num(p['frame.len']), o.size);
  } else {
    assert.equal(num(p['frame.len']) - num(p['frame.cap_len']), o.size - data.length);
  }
  let m;
  if (unit === 'q931' && text.includes('Q.931:')) {
    m = /PD=(\d+) CR=\d+\(0x([0-9a-f]+),(Orig|Dest)\) [^(]+\(([0-9a-f]{2})\)/.exec(text);
    assert.ok(m, text);
    assert.equal(num(p['q931.disc']), Number(m[1]));
    assert.equal(parseInt(p['q931.call_ref'], 16), parseInt(m[2], 16));
    assert.equal(['1', 'True'].includes(p['q931.call_ref_flag']), m[3] === 'Dest');
    assert.equal(num(p['q931.message_type']), parseInt(m[4], 16));
    const called = /CalledNb\(70\):\t[^"\n]*"(\d*)"/.exec(text);
    assert.equal(p['q931.called_party_number.digits'], called ? called[1] : '');
    const cause = /cause [0-9a-f ]{2}h=(\d+)/.exec(text);
    assert.equal(p['q931.cause_value'], cause ? cause[1] : '');
  } else if (unit === 'lapd') {
    assert.equal(num(p['lapd.sapi']), data[0] >> 2);
    const i = /^I\[(\d+),(\d+)\]p(\d) tei=(\d+) $/.exec(text);
    const s = /^(RR|RNR|REJ)\[(\d+)\] p(\d) tei=(\d+)\.$/.exec(text);
    const u = /^(\w+) p(\d) tei=(\d+)\.$/.exec(text);
    if (i) {
      assert.equal(num(p['lapd.control.ftype']), 0);
      assert.equal(num(p['lapd.control.n_s']), Number(i[1]));
      assert.equal(num(p['lapd.control.n_r']), Number(i[2]));
      assert.equal(num(p['lapd.control.p']), Number(i[3]));
      assert.equal(num(p['lapd.tei']), Number(i[4]));
    } else if (s) {
      assert.equal(num(p['lapd.control.ftype']), 1);
      assert.ok(p['_ws.col.Info'].includes(`func=${s[1]}`), p['_ws.col.Info']);
      assert.equal(num(p['lapd.control.n_r']), Number(s[2]));
      assert.equal(num(p['lapd.control.p']) | num(p['lapd.control.f']), Number(s[3]));
      assert.equal(num(p['lapd.tei']), Number(s[4]));
    } else {
      assert.ok(u, text);
      assert.equal(num(p['lapd.control.ftype']), 3);
      assert.ok(p['_ws.col.Info'].includes(`func=${u[1].toUpperCase()}`), p['_ws.col.Info']);
      assert.equal(num(p['lapd.control.p']) | num(p['lapd.control.f']), Number(u[2]));
      assert.equal(num(p['lapd.tei']), Number(u[3]));
    }
  } else if (unit === 'lapb') {
    if (text.startsWith('I[')) assert.equal(num(p['lapb.control.ftype']), 0);
    else assert.ok(p['_ws.col.Info'].includes(`func=${/^\w+/.exec(text)[0]}`), p['_ws.col.Info']);
  } else if (unit === 'ppp') {
    const pid = /PPP:pid=(\w+)\./.exec(text)[1];
    assert.equal(num(p['ppp.protocol']), PPP_PROTOCOLS[pid]);
  } else if (unit === 'x25') {
    m = /^(\w+)\[\d+(?:,\d+)?\] [dD][qQ][mM] gn(\d+)n(\d+)$/.exec(text);
    assert.ok(m, text);
    const mask = m[1] === 'data' ? 0x01 : 0xff;
    assert.equal(num(p['x25.type']) & mask, X25_TYPES[m[1]] & mask);
    assert.equal(num(p['x25.lcn']), Number(m[2]) * 256 + Number(m[3]));
  } else if (unit === 'v5_message') {
    assert.equal(num(p['v52.msg_type']), V5_TYPES[text.trim()]);
  } else if (unit === 'v5_frame') {
    m = /^(?:\[EF=(\d+)\])?(\w+)\.(\w+) p(\d) /.exec(text);
    assert.ok(m, text);
    assert.equal(num(p['v5dl.ef']), V5_DATA_LINKS[m[2]]);
    assert.ok(p['_ws.col.Info'].includes(`func=${m[3]}`), p['_ws.col.Info']);
    assert.equal(num(p['v52.msg_type']), data[8]);
  }
}

describe('pcapng', { skip, concurrency: true }, () => {
  test('one packet per protocol element, as we decode it', { concurrency: true }, async (t) => {
    await Promise.all(CASES.map((c) => t.test(c.name, async () => {
      const [path, objs] = await Promise.all([pcapng(c, c.name), jsonl(c)]);
      const carried = new Map(objs.filter((o) => o.type === 'element' && o.protocol).map((o) => [o.n, o]));
      const ps = await packets(path);
      assert.equal(ps.length, carried.size);
      assert.ok(ps.length > 0);
      const units = new Set();
      for (const p of ps) {
        const n = Number(/ #(\d+)/.exec(p['frame.comment'])[1]);
        const o = carried.get(n);
        units.add(o.protocol);
        assert.ok(p['frame.comment'].startsWith(`${o.from}->${o.to} ${o.primitive} #${n}`), p['frame.comment']);
        assert.ok(p['_ws.expert.severity'] < WARN, `element ${n}: an expert warning or error`);
        try {
          checkPacket(p, o);
        } catch (e) {
          e.message = `element ${n} (${o.protocol}, ${JSON.stringify(o.text)}): ${e.message}`;
          throw e;
        }
      }
      if (c.name.startsWith('mix'))
        assert.deepEqual([...units].sort(), c.build === 'general'
          ? ['lapb', 'lapd', 'ppp', 'q931', 'x25'] : ['lapd', 'v5_frame', 'v5_message']);
    })));
  });

  test('directions and time stamps', async () => {
    const path = await pcapng(DEMO, 'demo-start', ['--start-time=2026-12-15T09:30:00']);
    const ps = await packets(path, ['frame.comment', 'frame.time_epoch', 'frame.p2p_dir']);
    // SABME from DL down to the line, UA up from it; DL_DA_RQ down, DL_DA_IN up.
    assert.deepEqual(ps.map((p) => [p['frame.comment'].split(' #')[0], p['frame.p2p_dir']]),
      [['DL->PHD PH_DA_RQ', '0'], ['PHD->DL PH_DA_IN', '1'], ['NS->DL DL_DA_RQ', '0'], ['DL->NS DL_DA_IN', '1']]);
    assert.deepEqual(ps.map((p) => p['frame.time_epoch']),
      ['1797327000.110000000', '1797327000.111000000', '1797327000.120000000', '1797327000.140000000']);
  });

  test('--all adds every other element and record as text', async () => {
    const [path, objs, text] = await Promise.all([pcapng(DEMO, 'demo-all', ['--all']), jsonl(DEMO), viewerText(DEMO)]);
    const shown = objs.filter((o) => ['element', 'empty_run', 'wrap_marker', 'trap', 'version', 'trace'].includes(o.type));
    const ps = await packets(path, ['frame.comment', 'text', '_ws.expert.severity']);
    assert.equal(ps.length, shown.length);
    assert.ok(ps.some((p) => p.text === '[UNDECODABLE AUDIT DATA - 3 lines]'));
    for (const p of ps) {
      if (p['frame.comment'].startsWith('alloc_msg #')) assert.ok(text.includes(p.text), p.text);
      assert.ok(p['_ws.expert.severity'] < WARN, `${p['frame.comment']}: an expert warning or error`);
    }
  });
});
