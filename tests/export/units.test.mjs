// The units of the JSON Lines export held against tshark's reading of the
// same elements in the pcapng export, field by field: Q.931 message type,
// call reference and flag, cause value and location, calling and called
// digits (where the dump holds them whole); LAPD SAPI, TEI, C/R, frame type,
// N(S), N(R), P/F and the role; LAPB and the V5 data link likewise; X.25
// LCN, type, P(S), P(R); the PPP protocol; V5 message type and address. And
// where the dump cut a unit, JSON keeps what was read and marks it cut.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { CASES, TSHARK, isAnalysis, jsonl, ownFolder, programs, runTo, tshark } from './harness.mjs';

const skip = !TSHARK && 'tshark is not installed';
const folder = ownFolder('units');

const FIELDS = ['frame.comment', 'frame.protocols',
  'q931.message_type', 'q931.call_ref_len', 'q931.call_ref', 'q931.call_ref_flag', 'q931.cause_value',
  'q931.cause_location', 'q931.calling_party_number.digits', 'q931.called_party_number.digits',
  'lapd.sapi', 'lapd.tei', 'lapd.cr', 'lapd.control.ftype', 'lapd.control.n_s', 'lapd.control.n_r',
  'lapd.control.p', 'lapd.control.f', 'lapd.control.u_modifier_cmd',
  'lapb.address', 'lapb.control.ftype', 'lapb.control.n_s', 'lapb.control.n_r', 'lapb.control.p', 'lapb.control.f',
  'lapb.control.u_modifier_cmd',
  'v5dl.ef', 'v5dl.cr', 'v5dl.control.ftype', 'v5dl.control.n_s', 'v5dl.control.n_r', 'v5dl.control.p',
  'v5dl.control.f', 'v5dl.control.u_modifier_cmd',
  'x25.lcn', 'x25.type', 'x25.p_s', 'x25.p_r', 'x25.m', 'ppp.protocol',
  'v52.msg_type', 'v52.pstn_address', 'v52.pstn_low_address'];

// The packets of a case's elements (the analysis' calls and findings left
// out), each an object of the fields.
async function packets(c) {
  const path = join(folder, `${c.name}.pcapng`);
  const args = ['--format=pcapng', ...(c.build === 'v5' ? ['--v5'] : []), ...c.args];
  const r = await runTo(path, programs.exporter, args, { cwd: c.folder });
  assert.equal(r.status, 0, r.stderr.toString());
  const out = await tshark(path, ['-T', 'fields', '-E', 'separator=/t', '-E', 'aggregator=\x1f',
    ...FIELDS.flatMap((f) => ['-e', f])]);
  return out.split('\n').slice(0, -1).map((line) => {
    const values = line.split('\t');
    assert.equal(values.length, FIELDS.length, line);
    return Object.fromEntries(FIELDS.map((f, i) => [f, values[i].split('\x1f')[0]]));
  }).filter((p) => !isAnalysis(p));
}

const num = (v) => (v === '' || v === undefined ? null : Number(v));
const bool = (v) => (v === '' ? null : v === '1' || v === 'True');
const present = (v) => v !== '';
const FORMAT = { I: 0, S: 1, U: 3 };

// A frame's fields against the frame's unit; prefix names the dissector.
// Where the capture hands a frame over in the role its name needs (a DM,
// a DISC), the role is that one, not the one its side gives.
function checkFrame(p, prefix, f) {
  assert.equal(num(p[`${prefix}.control.ftype`]), FORMAT[f.format], 'frame type');
  if (f.format === 'I') assert.equal(num(p[`${prefix}.control.n_s`]), f.ns, 'N(S)');
  if (f.format !== 'U') assert.equal(num(p[`${prefix}.control.n_r`]), f.nr, 'N(R)');
  // The poll bit of a command, the final bit of a response.
  const pf = bool(p[`${prefix}.control.p`]) ?? bool(p[`${prefix}.control.f`]);
  assert.equal(Number(pf), f.pf, 'P/F');
  // The role shows in a U frame's modifier, and in the poll or final bit
  // of an S frame where that bit is set.
  const named = (f.control & 0xef) === 0x0f || (f.control & 0xef) === 0x43;
  if ((prefix === 'lapd' || !named) && (f.format === 'U' || (f.format === 'S' && f.pf === 1))) {
    const command = f.format === 'U' ? present(p[`${prefix}.control.u_modifier_cmd`]) : present(p[`${prefix}.control.p`]);
    assert.equal(command, f.role === 'command', 'role');
  }
}

function checkQ931(p, q) {
  assert.equal(num(p['q931.message_type']), q.message_type.code, 'message type');
  assert.equal(num(p['q931.call_ref_len']), q.call_reference.length, 'call reference length');
  if (!q.call_reference.dummy) {
    assert.equal(parseInt(p['q931.call_ref'], 16), q.call_reference.value, 'call reference');
    assert.equal(Number(bool(p['q931.call_ref_flag'])), q.call_reference.flag, 'flag');
  }
  if (q.cause && !q.cause.cut && q.cause.value !== null) {
    assert.equal(num(p['q931.cause_value']), q.cause.value, 'cause value');
    assert.equal(num(p['q931.cause_location']), q.cause.location, 'cause location');
  }
  for (const key of ['calling', 'called']) {
    const n = q[key];
    if (!n) continue;
    // Digits the dump cuts JSON keeps as far as they go; tshark leaves them out.
    if (n.cut) assert.equal(p[`q931.${key}_party_number.digits`], '', `${key} digits cut`);
    else if (!n.digits_clipped) assert.equal(p[`q931.${key}_party_number.digits`], n.digits, `${key} digits`);
  }
}

function checkX25(p, x) {
  assert.equal(num(p['x25.lcn']), x.lcn, 'LCN');
  if (x.type === 0) assert.equal(num(p['x25.type']) & 1, 0, 'a data packet');
  else assert.equal(num(p['x25.type']), x.type, 'type');
  if (x.ps !== null) assert.equal(num(p['x25.p_s']), x.ps, 'P(S)');
  if (x.pr !== null) assert.equal(num(p['x25.p_r']), x.pr, 'P(R)');
  if (x.m !== null) assert.equal(Number(bool(p['x25.m'])), x.m, 'M');
}

function checkV5Message(p, v) {
  assert.equal(num(p['v52.msg_type']), v.message_type.code, 'message type');
  // A PSTN message's layer-3 address: seven bits of byte 1 and byte 2.
  if (present(p['v52.pstn_address'])) {
    assert.equal(num(p['v52.pstn_address']), v.address >> 9, 'address');
    assert.equal(num(p['v52.pstn_low_address']), v.address & 0xff, 'low address');
  }
}

// The unit tshark read cleanly, field by field.
function checkUnit(p, u) {
  switch (u.protocol) {
  case 'q931': return checkQ931(p, u);
  case 'x25': return checkX25(p, u);
  case 'v5_message': return checkV5Message(p, u);
  case 'ppp': return assert.equal(num(p['ppp.protocol']), u.ppp_protocol, 'PPP protocol');
  case 'lapd':
    assert.equal(num(p['lapd.sapi']), u.sapi, 'SAPI');
    assert.equal(num(p['lapd.tei']), u.tei, 'TEI');
    assert.equal(num(p['lapd.cr']), u.cr, 'C/R');
    checkFrame(p, 'lapd', u);
    break;
  case 'lapb':
    assert.equal(num(p['lapb.address']), u.address, 'address');
    checkFrame(p, 'lapb', u);
    break;
  case 'v5_frame':
    // The capture hands the V5 data link its frame after the envelope
    // function address: tshark's address is the data link address.
    assert.equal(num(p['v5dl.ef']), u.link_address, 'data link address');
    assert.equal(num(p['v5dl.cr']), u.cr, 'C/R');
    checkFrame(p, 'v5dl', u);
    break;
  default: assert.fail(`no unit ${u.protocol}`);
  }
  if (u.unit) checkUnit(p, u.unit);
}

// What the JSON keeps of a unit: its parts within the bytes the element
// holds, the digits as those bytes give them, and the cut marks where the
// dump holds less than the unit declares.
function checkKept(o) {
  const data = Buffer.from(o.data, 'hex');
  const walk = (u) => {
    assert.equal(u.cut, u.offset + u.length > data.length, `${u.protocol} cut`);
    for (const e of u.elements ?? []) {
      assert.ok(e.offset < data.length, 'an element the dump holds');
      const held = e.length !== null && e.offset + 2 + e.length <= data.length;
      assert.equal(Boolean(e.cut), !e.single_octet && !held, `element ${e.id} cut`);
    }
    for (const key of ['calling', 'called']) {
      const n = u[key];
      if (!n) continue;
      assert.equal(n.cut, n.offset + n.length > data.length, `${key} cut`);
      const held = data.subarray(n.offset, Math.min(n.offset + n.length, data.length)).toString('latin1');
      assert.ok(held.endsWith(n.digits), `${key} digits as held`);
    }
    if (u.unit) walk(u.unit);
  };
  walk(o.unit);
  assert.equal(o.unit.cut, o.cut);
}

describe('units', { skip, concurrency: true }, () => {
  test('the units as tshark reads them', { concurrency: true }, async (t) => {
    await Promise.all(CASES.map((c) => t.test(c.name, async () => {
      const [objs, ps] = await Promise.all([jsonl(c), packets(c)]);
      const elements = new Map(objs.filter((o) => o.type === 'element').map((o) => [o.n, o]));
      let read = 0, cut = 0, digitsCut = 0;
      for (const p of ps) {
        const o = elements.get(Number(/ #(\d+)/.exec(p['frame.comment'])[1]));
        assert.equal(o.unit.protocol, o.protocol);
        checkKept(o);
        if (o.unit.cut) ++cut;
        const q = o.unit.protocol === 'q931' ? o.unit : o.unit.unit?.protocol === 'q931' ? o.unit.unit : null;
        if (q?.called?.cut && q.called.digits !== '' && !p['frame.protocols'].endsWith(':imf')) ++digitsCut;
        if (p['frame.protocols'].endsWith(':imf')) continue;  // as text: tshark does not read it
        try {
          checkUnit(p, o.unit);
        } catch (e) {
          e.message = `element ${o.n} (${JSON.stringify(o.text)}): ${e.message}`;
          throw e;
        }
        ++read;
      }
      assert.ok(read > 0);
      if (c.name.startsWith('mix')) {
        assert.ok(cut > 0, 'the mix holds units the dump cut');
        if (c.build === 'general') assert.ok(digitsCut > 0, 'digits cut that tshark reads the message of');
      }
      // Every element without a unit has none in JSON either.
      for (const o of elements.values()) if (o.event === null) assert.equal(o.unit === null, o.protocol === null);
    })));
  });
});
