// The pcapng export read by tshark: one packet per element whose data carry
// a protocol unit, its fields held against our own decoding of the element
// (the JSON Lines export), its sender and receiver as Source and
// Destination, its time and direction, no expert warning or error; LAPD
// frames read as link type LINUX_LAPD reads them; the flow graph; --all
// text packets; the calls and findings of the trail analysis as their JSON
// Lines records; a line capture merged beside a trail. tshark reads them
// without the plugin audit (wireshark.test.mjs reads them with it).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  CASES, DEMO, GENERATED, TRAIL, TSHARK, exported, fieldsOf, isAnalysis, jsonl, onPath, ownFolder, pcapngFile, programs,
  run, runTo, tshark, viewerText,
} from './harness.mjs';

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

// The severities of tshark's expert information, as _ws.expert.severity
// gives them.
const WARN = 0x600000;

const LAPD_FIELDS = ['lapd.direction', 'lapd.sapi', 'lapd.cr', 'lapd.ea1', 'lapd.tei', 'lapd.ea2',
  'lapd.control.ftype', 'lapd.control.n_s', 'lapd.control.n_r', 'lapd.control.p', 'lapd.control.f',
  'lapd.control.s_ftype', 'lapd.control.u_modifier_cmd', 'lapd.control.u_modifier_resp',
  'q931.message_type', 'q931.call_ref', 'x25.type', '_ws.col.Protocol', '_ws.col.Info'];
const FIELDS = [...new Set(['frame.comment', 'frame.interface_id', 'frame.protocols', 'frame.cap_len', 'frame.len',
  'frame.p2p_dir', 'frame.time_epoch', '_ws.col.Source', '_ws.col.Destination',
  'q931.disc', 'q931.call_ref_flag', 'q931.called_party_number.digits', 'q931.cause_value',
  'lapb.control.ftype', 'ppp.protocol', 'x25.lcn', 'v52.msg_type', 'v5dl.ef', 'exported_pdu.exported_pdu',
  '_ws.expert.severity', ...LAPD_FIELDS])];

const packets = (path, fields = FIELDS) => fieldsOf(path, fields);
// The packets of elements, records and runs: all but those of the analysis.
const trailPackets = async (path, fields = FIELDS) => (await packets(path, fields)).filter((p) => !isAnalysis(p));

function num(v) {
  if (v === '' || v === undefined) return 0;
  const n = Number(v);
  assert.ok(Number.isInteger(n), `a number: ${v}`);
  return n;
}

const elementNumber = (p) => Number(/ #(\d+)/.exec(p['frame.comment'])[1]);

// An element's time in ms from the trail's start, as the export stamps it:
// the system tick times the recorded time, or the recorded time itself.
function elementMs(o, tick) {
  return tick ? tick * o.time : o.time;
}

const X25_TYPES = { data: 0x00, rr: 0x01, rnr: 0x05, rej: 0x09, call_rq: 0x0b, call_co: 0x0f, clear_rq: 0x13, clear_co: 0x17 };
const V5_TYPES = { ESTABLISH: 0x00, ESTABLISH_ACK: 0x01, SIGNAL: 0x02, SIGNAL_ACK: 0x03, DISCONNECT: 0x08, DISCONNECT_COMPLETE: 0x09 };
const V5_DATA_LINKS = { PSTN: 8176, CTRL: 8177, BCC: 8178, PROT: 8179, LINK: 8180 };
const PPP_PROTOCOLS = { LCP: 0xc021, IPCP: 0x8021, PAP: 0xc023, LQR: 0xc025, MP: 0x003d };
// What a unit that goes into the capture as text is called.
const UNIT_NAME = { q931: 'Q.931', lapd: 'LAPD', lapb: 'LAPB', ppp: 'PPP', x25: 'X.25', v5_frame: 'V5DL', v5_message: 'V52' };

// The bytes of a text packet, one character per byte.
const packetText = (p) => Buffer.from(p['exported_pdu.exported_pdu'], 'hex').toString('latin1');

// A packet's fields against the element it came from.
function checkPacket(p, o) {
  const text = o.text;
  const unit = o.protocol;
  const data = Buffer.from(o.data, 'hex');
  if (p['frame.protocols'].endsWith(':imf')) {
    // A unit its dissector would not read cleanly: the viewer's text for it
    // and every byte, as text.
    assert.equal(p['_ws.col.Protocol'], `${UNIT_NAME[unit]}/IMF`);
    assert.ok(p['frame.comment'].endsWith(` (${UNIT_NAME[unit]} as text)`), p['frame.comment']);
    assert.equal(packetText(p), text + data.toString('hex').replace(/../g, ' $&') + (o.cut ? '...' : ''));
    return;
  }
  // Captured length: what the dump holds; original length: the message.
  assert.equal(num(p['frame.len']) - num(p['frame.cap_len']), o.size - data.length);
  let m;
  if (unit === 'q931' && text.includes('Q.931:')) {
    m = /PD=(\d+) CR=\d+\(0x([0-9a-f]+),(Orig|Dest)\) [^(]+\(([0-9a-f]{2})\)/.exec(text);
    assert.ok(m, text);
    assert.equal(num(p['q931.disc']), Number(m[1]));
    assert.equal(parseInt(p['q931.call_ref'], 16), parseInt(m[2], 16));
    assert.equal(['1', 'True'].includes(p['q931.call_ref_flag']), m[3] === 'Dest');
    assert.equal(num(p['q931.message_type']), parseInt(m[4], 16));
    // Digits the dump cuts tshark leaves out.
    const called = /CalledNb\(70\):\t[^"\n]*"(\d*)"/.exec(text);
    if (!o.cut) assert.equal(p['q931.called_party_number.digits'], called ? called[1] : '');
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
    else assert.ok(p['_ws.col.Info'].includes(`func=${/^\w+/.exec(text)[0].toUpperCase()}`), p['_ws.col.Info']);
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
    assert.ok(p['_ws.col.Info'].includes(`func=${m[3].toUpperCase()}`), p['_ws.col.Info']);
    if (data.length > 8) assert.equal(num(p['v52.msg_type']), data[8]);
  }
}

// The network side of a LAPD link, as the configuration's equipment gives
// it (the V5 build echoes it; otherwise the configuration file says it).
function networkSide(c, viewer) {
  let m = /^#EQUIPMENT +(\S+)/m.exec(viewer);
  const config = c.args.find((a) => a.startsWith('-C'));
  if (!m && config) m = /^#EQUIPMENT +(\S+)/m.exec(readFileSync(join(c.folder, config.slice(2)), 'latin1'));
  return Boolean(m) && ['NT1', 'NT2', 'PABX', 'AN', 'RDT', 'LE', 'LT', 'ET', 'IDT', 'NT1_PLUS', 'V5_GW'].includes(m[1]);
}

// The frames of the LAPD packets as link type LINUX_LAPD carries them: a
// pseudo-header of the packet type (0 received, 4 sent), the hardware type
// of LAPD, the network side flag and the protocol.
function linuxLapdCapture(frames, network) {
  return pcapngFile(frames.map(({ o, sent, comment }) => {
    const head = Buffer.alloc(16);
    head.writeUInt16BE(sent ? 4 : 0, 0);
    head.writeUInt16BE(8445, 2);
    head.writeUInt16BE(1, 4);
    head[6] = network ? 1 : 0;
    head.writeUInt16BE(0x30, 14);
    return { linkType: 177, ms: 0, data: Buffer.concat([head, Buffer.from(o.data, 'hex')]), length: 16 + o.size, comment };
  }));
}

// The lifelines of tshark's text flow graph, left to right: their names
// stand in the first two lines, staggered.
function lifelines(flow) {
  const names = [];
  for (const line of flow.split('\n').slice(0, 2))
    for (const m of line.matchAll(/[^\s|]+/g)) if (m[0] !== 'Time') names.push([m.index, m[0]]);
  return names.sort((a, b) => a[0] - b[0]).map(([, name]) => name);
}

describe('pcapng', { skip, concurrency: true }, () => {
  test('every packet as we decode it, between the entities', { concurrency: true }, async (t) => {
    await Promise.all(CASES.map((c) => t.test(c.name, async () => {
      const [path, objs, viewer] = await Promise.all([pcapng(c, c.name), jsonl(c), viewerText(c)]);
      const tick = objs[0].system_tick;
      const elements = objs.filter((o) => o.type === 'element');
      const carried = new Map(elements.filter((o) => o.protocol).map((o) => [o.n, o]));
      const [ps, flow] = await Promise.all([trailPackets(path),
        tshark(path, ['-N', 'n', '-q', '-z', 'flow,any,network'])]);
      assert.equal(ps.length, carried.size);
      assert.ok(ps.length > 0);

      const units = new Set();
      const kinds = new Set();
      const seen = [];
      const lapd = [];
      for (const p of ps) {
        const n = elementNumber(p);
        const o = carried.get(n);
        units.add(o.protocol);
        assert.ok(p['frame.comment'].startsWith(`${o.from}->${o.to} ${o.primitive} #${n}`), p['frame.comment']);
        assert.equal(o.wrap_marker, p['frame.comment'].includes(' wrap marker'), p['frame.comment']);
        // The time of the element; a wrap marker's, that of the element before it.
        const timed = o.wrap_marker ? elements[elements.indexOf(o) - 1] : o;
        assert.equal(Math.round(Number(p['frame.time_epoch']) * 1000), timed ? elementMs(timed, tick) : 0, `element ${n}`);
        assert.ok(p['_ws.expert.severity'] < WARN, `element ${n}: an expert warning or error`);
        try {
          checkPacket(p, o);
        } catch (e) {
          e.message = `element ${n} (${o.protocol}, ${JSON.stringify(o.text)}): ${e.message}`;
          throw e;
        }
        kinds.add(p['frame.protocols'].endsWith(':imf') ? 'text' : 'decoded');
        if (p['frame.interface_id'] === '0') {
          // Only a LAPD response from the user side keeps the link type
          // whose pseudo-header makes it read so; it has no addresses.
          assert.deepEqual([o.protocol, p['lapd.direction'], p['lapd.cr']], ['lapd', '0', '1'], `element ${n}`);
        } else {
          assert.deepEqual([p['_ws.col.Source'], p['_ws.col.Destination']], [o.from, o.to], `element ${n}`);
          for (const name of [o.from, o.to]) if (!seen.includes(name)) seen.push(name);
        }
        if (o.protocol === 'lapd' && p['lapd.sapi'] !== '') lapd.push({ o, p, sent: p['frame.p2p_dir'] === '0' });
      }
      // The flow graph draws a lifeline per entity, in order of first appearance.
      assert.deepEqual(lifelines(flow), seen);
      if (c.name.startsWith('mix')) {
        assert.deepEqual([...units].sort(), c.build === 'general'
          ? ['lapb', 'lapd', 'ppp', 'q931', 'x25'] : ['lapd', 'ppp', 'v5_frame', 'v5_message']);
        // The odd units of the mix go as text, the others to their dissectors.
        assert.deepEqual([...kinds].sort(), ['decoded', 'text']);
      }

      // Every LAPD frame decodes field for field as link type LINUX_LAPD
      // decodes it, but for the [Direction] line that a command from the
      // user side goes without.
      if (lapd.length === 0) return;
      const reference = join(folder, `${c.name}-linux-lapd.pcapng`);
      writeFileSync(reference, linuxLapdCapture(lapd.map(({ o, sent, p }) => ({ o, sent, comment: p['frame.comment'] })),
        networkSide(c, viewer)));
      const expected = await packets(reference, ['frame.comment', ...LAPD_FIELDS]);
      assert.equal(expected.length, lapd.length);
      expected.forEach((want, i) => {
        const { p } = lapd[i];
        const got = Object.fromEntries(['frame.comment', ...LAPD_FIELDS].map((f) => [f, p[f]]));
        if (got['lapd.direction'] === '') {
          assert.deepEqual([want['lapd.direction'], want['lapd.cr']], ['0', '0'], want['frame.comment']);
          got['lapd.direction'] = want['lapd.direction'];
        }
        assert.deepEqual(got, want);
      });
    })));
  });

  test('directions and time stamps', async () => {
    const path = await pcapng(DEMO, 'demo-start', ['--start-time=2026-12-15T09:30:00']);
    const ps = await trailPackets(path, ['frame.comment', 'frame.time_epoch', 'frame.p2p_dir', 'exported_pdu.p2p_dir']);
    // SABME from DL down to the line, UA up from it; DL_DA_RQ down, DL_DA_IN up.
    assert.deepEqual(ps.map((p) => [p['frame.comment'].split(' #')[0], p['frame.p2p_dir'], p['exported_pdu.p2p_dir']]),
      [['DL->PHD PH_DA_RQ', '0', '0'], ['PHD->DL PH_DA_IN', '1', '1'], ['NS->DL DL_DA_RQ', '0', '0'], ['DL->NS DL_DA_IN', '1', '1']]);
    assert.deepEqual(ps.map((p) => p['frame.time_epoch']),
      ['1797327000.110000000', '1797327000.111000000', '1797327000.120000000', '1797327000.140000000']);
  });

  test('--all: every other element and record as a row with a protocol and an info text', { concurrency: true },
    async (t) => {
      await Promise.all([DEMO, CASES.find((c) => c.name === 'mix-v5')].map((c) => t.test(c.name, async () => {
        const [path, objs, viewer] = await Promise.all([pcapng(c, `${c.name}-all`, ['--all']), jsonl(c), viewerText(c)]);
        const shown = objs.filter((o) => ['element', 'empty_run', 'wrap_marker', 'trap', 'version', 'trace'].includes(o.type));
        const ps = await trailPackets(path, ['frame.comment', 'frame.protocols', 'exported_pdu.exported_pdu',
          '_ws.col.Protocol', '_ws.col.Info', '_ws.col.Source', '_ws.col.Destination', '_ws.expert.severity']);
        assert.equal(ps.length, shown.length);
        const elements = new Map(objs.filter((o) => o.type === 'element').map((o) => [o.n, o]));
        const texts = [];
        for (const p of ps) {
          assert.ok(p['_ws.col.Protocol'] !== '' && p['_ws.col.Info'] !== '', p['frame.comment']);
          assert.ok(p['_ws.expert.severity'] < WARN, `${p['frame.comment']}: an expert warning or error`);
          if (!p['frame.protocols'].endsWith(':imf')) continue;
          // A packet of text holds what the viewer shows, with the protocol AUDIT.
          let text = packetText(p);
          const message = /^(\S+)->(\S+) .* #(\d+)/.exec(p['frame.comment']);
          if (message && !/ as text\)$/.test(p['frame.comment'])) {
            // A message: its primitive, then the viewer's line.
            const o = elements.get(Number(message[3]));
            assert.deepEqual([p['_ws.col.Source'], p['_ws.col.Destination']], [o.from, o.to]);
            assert.ok(text.startsWith(`${o.primitive}\n`), JSON.stringify(text));
            text = text.slice(o.primitive.length + 1);
          }
          texts.push(text);
          assert.ok(viewer.includes(text), JSON.stringify(text));
          if (!/ as text\)$/.test(p['frame.comment'])) assert.equal(p['_ws.col.Protocol'], 'AUDIT/IMF');
        }
        assert.ok(texts.some((x) => /^\[UNDECODABLE AUDIT DATA - \d+ lines?\]$/.test(x)));
        if (c === DEMO) {
          // The trace record, byte by byte as the viewer shows it.
          assert.ok(texts.includes('62  b\n6f  o\n6f  o\n74  t\n a  \xfa'), JSON.stringify(texts));
          assert.ok(texts.includes('\tTrap code : 5'));
        }
      })));
    });

  // The calls and findings of the analysis go as packets of their own, each
  // the record JSON Lines writes (without its line end), after the same
  // element and stamped with its time; the JSON dissector reads them
  // cleanly, and their comment says what they hold.
  test('the analysis\' calls and findings, as JSON Lines has them', { concurrency: true }, async (t) => {
    const cases = [DEMO, CASES.find((c) => c.name === 'target'), CASES.find((c) => c.name === 'mix'), GENERATED, TRAIL];
    await Promise.all(cases.flatMap((c) => [[], ['--all']].map((extra) => t.test(`${c.name}${extra.join('')}`, async () => {
      const path = await pcapng(c, `${c.name}-analysis${extra.join('')}`, extra);
      const [ps, objs, lines] = await Promise.all([packets(path, ['frame.comment', 'frame.time_epoch', 'frame.protocols',
        'exported_pdu.exported_pdu', '_ws.col.Protocol', '_ws.expert.severity']), jsonl(c),
      exported(c, 'jsonl').then((b) => b.toString().split('\n'))]);
      // The element numbers and the analysis' records, in order.
      const expected = objs.flatMap((o, i) => {
        if (o.type === 'call' || o.type === 'finding') return [`${o.type} ${lines[i]}`];
        return o.type === 'element' && extra.length ? [`#${o.n}`] : [];
      });
      assert.ok(expected.some((x) => !x.startsWith('#')), 'the trail has calls or findings');
      let time = null;
      const got = [];
      for (const p of ps) {
        if (!isAnalysis(p)) {
          if (!/^(trap|version|trace|empty #\d+|wrap #\d+)/.test(p['frame.comment'])) {
            if (extra.length) got.push(`#${elementNumber(p)}`);
            time = p['frame.time_epoch'];
          }
          continue;
        }
        const text = Buffer.from(p['exported_pdu.exported_pdu'], 'hex').toString();
        const o = JSON.parse(text);
        got.push(`${o.type} ${text}`);
        assert.deepEqual([p['frame.protocols'].split(':').slice(-1)[0], p['_ws.col.Protocol']], ['json', 'AUDIT/JSON']);
        assert.ok(p['_ws.expert.severity'] < WARN, p['frame.comment']);
        if (extra.length && time !== null) assert.equal(p['frame.time_epoch'], time, p['frame.comment']);
        const comment = o.type === 'finding' ? `finding: ${o.kind} ${o.severity}: ${o.text}`
          : `call: nai ${o.nai} cr ${o.call_reference} (${o.direction}) ${o.state}${o.cause === null ? '' : `, cause ${o.cause}`}`
            + `${o.open_at_trap ? ', open at the trap' : ''}`;
        assert.equal(p['frame.comment'], comment, text);
      }
      assert.deepEqual(got, expected);
    }))));
  });

  // A trace record of 65535 bytes, shown by the viewer in 7 times as many:
  // more than tshark takes in one packet (it would refuse the whole file),
  // so it goes in parts that together hold the viewer's text.
  test('a long trace record in parts', async () => {
    const dir = ownFolder('long-trace');
    const trace = Buffer.alloc(65535);
    for (let i = 0; i < trace.length; i++) trace[i] = (i * 7) & 255;
    writeFileSync(join(dir, 'trace.dump'), Buffer.concat([Buffer.from([5, 0, 0xff, 0xff]), trace, Buffer.alloc(4)]));
    const c = { name: 'long-trace', build: 'general', folder: dir, args: ['trace.dump'] };
    const [path, viewer] = await Promise.all([pcapng(c, 'long-trace', ['--all']), viewerText(c)]);
    const ps = await packets(path, ['frame.comment', 'frame.cap_len', 'exported_pdu.exported_pdu', '_ws.expert.severity']);
    assert.ok(ps.length > 1);
    assert.deepEqual(ps.map((p) => p['frame.comment']), ps.map((_, k) => `trace (part ${k + 1} of ${ps.length})`));
    for (const p of ps) assert.ok(Number(p['frame.cap_len']) <= 262144 && p['_ws.expert.severity'] < WARN);
    const header = '//Reading Audscope records\n';
    const shown = viewer.slice(viewer.indexOf(header) + header.length).replace(/^\n+|\n+$/g, '');
    assert.equal(ps.map(packetText).join('\n'), shown);
  });

  // A capture of the line (two LAPD frames the test writes, 5 ms after the
  // trail's SABME and UA) merged with the trail exported with the time of its
  // start: the packets interleave by time.
  test('mergecap puts the trail beside a line capture', { skip: !onPath('mergecap') && 'mergecap is not installed' },
    async () => {
      const start = Date.UTC(2026, 11, 15, 9, 30, 0);
      const trail = await pcapng(DEMO, 'demo-merge', ['--start-time=2026-12-15T09:30:00']);
      const line = join(folder, 'line.pcapng');
      writeFileSync(line, pcapngFile([
        { linkType: 203, ms: start + 115, data: Buffer.from([0x00, 0x01, 0x7f]), comment: 'line SABME' },
        { linkType: 203, ms: start + 116, data: Buffer.from([0x00, 0x01, 0x73]), comment: 'line UA' },
      ]));
      const merged = join(folder, 'merged.pcapng');
      const r = await run(onPath('mergecap'), ['-w', merged, line, trail]);
      assert.equal(r.status, 0, r.stderr.toString());
      const ps = await trailPackets(merged, ['frame.comment', 'frame.time_epoch']);
      assert.deepEqual(ps.map((p) => p['frame.comment'].split(' #')[0]),
        ['DL->PHD PH_DA_RQ', 'PHD->DL PH_DA_IN', 'line SABME', 'line UA', 'NS->DL DL_DA_RQ', 'DL->NS DL_DA_IN']);
    });
});
