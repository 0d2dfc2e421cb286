// The capture as Wireshark shows it with the plugin audit and the profile
// audscope, both copied into a home of their own where the README puts them:
// every element's fields and entities held against JSON Lines, the README's
// entity filter, the expert warnings, the calls tap, the profile's columns,
// time and graphs; and read without the plugin, a capture dissects exactly as
// it would without its second comments.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  CASES, DEMO, EXAMPLES, GENERATED, TSHARK, exported, fieldsOf, jsonl, ownFolder, pcapngFile, tshark,
} from './harness.mjs';

const skip = !TSHARK && 'tshark is not installed';
const folder = ownFolder('wireshark');
const source = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const home = ownFolder('wireshark-home');
const profiles = join(home, '.config', 'wireshark', 'profiles');
const plugins = join(home, '.local', 'lib', 'wireshark', 'plugins');
mkdirSync(profiles, { recursive: true });
mkdirSync(plugins, { recursive: true });
cpSync(join(source, 'export', 'pcapng', 'wireshark', 'audscope'), join(profiles, 'audscope'), { recursive: true });
cpSync(join(source, 'export', 'pcapng', 'wireshark', 'audit.lua'), join(plugins, 'audit.lua'));
const withPlugin = { home, plugin: true };

// The export of a case in a file of this test's folder.
async function capture(c, extra = []) {
  const path = join(folder, `${c.name}${extra.join('')}.pcapng`);
  writeFileSync(path, await exported(c, 'pcapng', extra));
  return path;
}

// An entity's name as the capture writes it: a byte outside printable ASCII
// (of a quoted code) as \xNN. JSON Lines gives such a byte as the character
// of the same number.
const escaped = (name) => name.replace(/[^\x20-\x7e]/g, (c) => `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);

const COUNTERS = ['message_alloc', 'buffer_alloc', 'timer_cells', 'it_messages', 'it_buffers'];
const MESSAGE_COLUMNS = ['nai', 'sapi', 'add', 'size'];
const FIELDS = ['audit.n', 'audit.from', 'audit.to', 'audit.prim', ...[...MESSAGE_COLUMNS, ...COUNTERS].map((k) => `audit.${k}`),
  'audit.congestion', 'audit.cut', 'frame.comment', 'frame.protocols', 'exported_pdu.col_proto_str',
  '_ws.col.Source', '_ws.col.Destination', '_ws.col.Protocol', '_ws.col.Info'];

// The elements of a case by number.
async function elementsOf(c) {
  return new Map((await jsonl(c)).filter((o) => o.type === 'element').map((o) => [o.n, o]));
}

// What a packet of a record or a run says in its comment.
const RECORD = /^(trap|version|trace|empty #\d+|wrap #\d+)( \(part \d+ of \d+\))?$/;

describe('wireshark', { skip, concurrency: true }, () => {
  test('every element\'s fields and entities, as JSON Lines has them', { concurrency: true }, async (t) => {
    const raw = { name: 'demo-raw', build: 'general', folder: EXAMPLES, args: ['-R', 'demo.dump'] };
    await Promise.all([...CASES, GENERATED, raw].map((c) => t.test(c.name, async () => {
      const [path, elements] = await Promise.all([capture(c, ['--all']), elementsOf(c)]);
      const ps = await fieldsOf(path, FIELDS, withPlugin);
      const seen = new Set();
      for (const p of ps) {
        const what = `${c.name}: ${p['frame.comment']}`;
        const text = p['frame.protocols'].endsWith(':imf');
        if (text) {
          // The Protocol column the capture gives a packet of text.
          assert.equal(p['_ws.col.Protocol'], p['exported_pdu.col_proto_str'], what);
        }
        if (p['audit.n'] === '') {
          assert.match(p['frame.comment'], RECORD);
          continue;
        }
        const o = elements.get(Number(p['audit.n']));
        assert.ok(o, what);
        seen.add(o.n);
        const message = o.event === null;
        const names = message ? [o.from, o.to, o.primitive].map(escaped) : ['', '', ''];
        assert.deepEqual([p['audit.from'], p['audit.to'], p['audit.prim']], names, what);
        // Every packet of a message between its entities, a LAPD response of
        // the user side too.
        assert.deepEqual([p['_ws.col.Source'], p['_ws.col.Destination']], names.slice(0, 2), what);
        for (const k of MESSAGE_COLUMNS) assert.equal(p[`audit.${k}`], message ? String(o[k]) : '', `${what}: ${k}`);
        for (const k of COUNTERS) assert.equal(p[`audit.${k}`], String(o[k]), `${what}: ${k}`);
        assert.equal(p['audit.congestion'], o.congestion ? '1' : '0', what);
        assert.equal(p['audit.cut'], message ? (o.cut ? '1' : '0') : '', what);
        // A packet of text shows what the viewer names the element.
        if (text) assert.equal(p['_ws.col.Info'], message ? escaped(o.primitive) : o.event, what);
      }
      assert.equal(seen.size, elements.size);
    })));
  });

  // The filter of the README, for the entity it names and for others.
  test('the README\'s entity filter reaches every packet of an entity', async () => {
    const readme = readFileSync(join(source, 'README.md'), 'utf8');
    const m = /-Y '(audit\.from == "(\w+)" \|\| audit\.to == "\2")'/.exec(readme);
    assert.ok(m, 'the README gives the entity filter');
    const [path, elements] = await Promise.all([capture(GENERATED, ['--all']), elementsOf(GENERATED)]);
    for (const entity of [m[2], 'PHD', 'NS']) {
      const filter = m[1].replaceAll(`"${m[2]}"`, `"${entity}"`);
      const out = await tshark(path, ['-Y', filter, '-T', 'fields', '-e', 'audit.n'], withPlugin);
      const expected = [...elements.values()].filter((o) => o.from === entity || o.to === entity).map((o) => o.n);
      assert.ok(expected.length > 0, entity);
      assert.deepEqual(out.split('\n').slice(0, -1).map(Number), expected, entity);
    }
  });

  test('a warning for each element cut short or recorded under congestion', { concurrency: true }, async (t) => {
    const elements = [...(await elementsOf(GENERATED)).values()];
    await Promise.all([[], ['--all']].map((extra) => t.test(extra.join('') || 'units', async () => {
      const out = await tshark(await capture(GENERATED, extra), ['-q', '-z', 'expert,warn'], withPlugin);
      const counts = Object.fromEntries([...out.matchAll(/^ +(\d+) +\w+ +AUDIT +(.+)$/gm)].map((r) => [r[2], Number(r[1])]));
      const exported = extra.length ? elements : elements.filter((o) => o.protocol);
      const cut = exported.filter((o) => o.cut).length;
      const congested = exported.filter((o) => o.congestion).length;
      assert.ok(cut > 0 && congested > 0);
      assert.deepEqual(counts, { 'Message data cut short in the dump': cut, 'Recorded under congestion': congested });
    })));
  });

  // A pcapng file without the second comment of each packet: the blocks as
  // they are, but for the enhanced packets' comment options after the first.
  function firstCommentsOnly(file) {
    const blocks = [];
    for (let at = 0; at < file.length;) {
      const type = file.readUInt32LE(at);
      const length = file.readUInt32LE(at + 4);
      let block = file.subarray(at, at + length);
      if (type === 6) {
        const optionsAt = 28 + Math.ceil(block.readUInt32LE(20) / 4) * 4;
        const kept = [block.subarray(8, optionsAt)];
        let comments = 0;
        for (let o = optionsAt; o < length - 4;) {
          const code = block.readUInt16LE(o);
          const size = 4 + Math.ceil(block.readUInt16LE(o + 2) / 4) * 4;
          if (code !== 1 || comments++ === 0) kept.push(block.subarray(o, o + size));
          o += size;
        }
        const body = Buffer.concat(kept);
        block = Buffer.alloc(body.length + 12);
        block.writeUInt32LE(6, 0);
        block.writeUInt32LE(block.length, 4);
        body.copy(block, 8);
        block.writeUInt32LE(block.length, block.length - 4);
      }
      blocks.push(block);
      at += length;
    }
    return Buffer.concat(blocks);
  }

  // tshark's summary and details of every packet, without the trees of its
  // comments.
  const withoutComments = (text) => text.replace(/^Packet comments\n(?: .*\n)*/gm, '');

  test('without the plugin, a capture dissects as one without its second comments', { concurrency: true },
    async (t) => {
      await Promise.all([...CASES.filter((c) => ['demo', 'mix', 'mix-v5'].includes(c.name)), GENERATED]
        .map((c) => t.test(c.name, async () => {
          const path = await capture(c, ['--all']);
          const before = join(folder, `${c.name}-before.pcapng`);
          writeFileSync(before, firstCommentsOnly(readFileSync(path)));
          const [now, then] = await Promise.all([tshark(path, ['-P', '-V']), tshark(before, ['-P', '-V'])]);
          assert.ok(withoutComments(now) !== now);
          assert.equal(withoutComments(now), withoutComments(then));
          const [a, b] = await Promise.all([fieldsOf(path, ['frame.comment']), fieldsOf(before, ['frame.comment'])]);
          assert.deepEqual(a, b);
        })));
    });

  // A trail written as the exporter writes it: a call that a LAPD frame
  // carries again, the call reference reused at once by the other side and
  // then by this side while the other's call goes on, the global call
  // reference and the dummy one, a call on another nai.
  test('the calls tap: each call once, a reused call reference a new call', async () => {
    const tag = (code, value) => {
      const b = Buffer.alloc(4 + Math.ceil(value.length / 4) * 4);
      b.writeUInt16BE(code, 0);
      b.writeUInt16BE(b.length - 4, 2);
      value.copy(b, 4);
      return b;
    };
    const address = (code) => Buffer.from([198, 18, 0, code]);
    const NS = 83, DL = 108, PHD = 68;
    const names = { [NS]: 'NS', [DL]: 'DL', [PHD]: 'PHD' };
    let n = 0;
    const packet = (ms, from, to, primitive, dissector, bytes, nai = 0) => {
      const sent = from === NS || to === PHD;
      const data = Buffer.concat([tag(12, Buffer.from(dissector)), tag(20, address(from)), tag(21, address(to)),
        tag(35, Buffer.from([0, 0, 0, sent ? 0 : 1])), Buffer.alloc(4), Buffer.from(bytes)]);
      const columns = `from_code=${from} to_code=${to} nai=${nai} sapi=0 add=0 size=${bytes.length} message_alloc=9 `
        + 'buffer_alloc=3 timer_cells=5 it_messages=0 it_buffers=0 congestion=0 cut=0';
      return { linkType: 252, ms, data, inbound: !sent, comments: [`${names[from]}->${names[to]} ${primitive} #${n++}`, columns] };
    };
    const setup = (cr, calling, called) => [0x08, 0x01, cr, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3,
      ...(calling ? [0x6c, 2 + calling.length, 0x21, 0x80, ...Buffer.from(calling)] : []),
      0x70, 1 + called.length, 0x81, ...Buffer.from(called)];
    const down = (ms, bytes, nai) => packet(ms, NS, DL, 'DL_DA_RQ', 'q931', bytes, nai);
    const up = (ms, bytes, nai) => packet(ms, DL, NS, 'DL_DA_IN', 'q931', bytes, nai);
    const path = join(folder, 'calls.pcapng');
    writeFileSync(path, pcapngFile([
      down(1000, setup(0x01, '100', '200')),
      packet(1001, DL, PHD, 'PH_DA_RQ', 'lapd', [0x00, 0x01, 0x00, 0x00, ...setup(0x01, '100', '200')]),
      up(1010, [0x08, 0x01, 0x81, 0x02]),                          // CALL PROCEEDING
      up(1020, [0x08, 0x01, 0x81, 0x45, 0x08, 0x02, 0x80, 0x90]),  // DISCONNECT, cause 16
      down(1025, [0x08, 0x01, 0x01, 0x4d]),                        // RELEASE
      up(1030, [0x08, 0x01, 0x81, 0x5a]),                          // RELEASE COMPLETE
      up(1040, setup(0x01, '', '300')),
      down(1045, [0x08, 0x01, 0x81, 0x07]),                        // CONNECT
      down(1050, setup(0x01, '100', '400')),
      down(1055, [0x08, 0x01, 0x00, 0x46, 0x79, 0x01, 0x87]),      // RESTART, global call reference
      down(1056, [0x08, 0x00, 0x7b]),                              // INFORMATION, dummy call reference
      up(1060, setup(0x01, '', '500'), 1),
    ]));
    assert.equal(await tshark(path, ['-q', '-z', 'audit,calls'], withPlugin), [
      'Q.931 calls of the audit trail',
      '  nai  call ref  origin   first   duration  calling           called            state     cause',
      '    0  0x1       local        1      0.030  100               200               released  16',
      '    0  0x1       remote       7      0.005                    300               active',
      '    0  0x1       local        9      0.000  100               400               setup',
      '    1  0x1       remote      12      0.000                    500               setup',
      ''].join('\n'));
  });

  test('the profile: columns, the trail\'s clock, widths and graphs', async () => {
    const path = await capture(DEMO);
    const lines = (await tshark(path, ['-C', 'audscope'], withPlugin)).split('\n').slice(0, -1);
    assert.match(await tshark(path, []), /Q\.931 54 SETUP\n/);  // no comment column without the profile
    // Time as UTC time of day: the element's time in ms from time 0; the
    // comment column with the first comment only.
    assert.deepEqual(lines.map((l) => l.replace(/ +/g, ' ').trim().split(' ').slice(0, 8)), [
      ['1', '00:00:00.110', 'DL', '→', 'PHD', 'LAPD', '39', 'DL->PHD'],
      ['2', '00:00:00.111', 'PHD', '→', 'DL', 'LAPD', '55', 'PHD->DL'],
      ['3', '00:00:00.120', 'NS', '→', 'DL', 'Q.931', '54', 'NS->DL'],
      ['4', '00:00:00.140', 'DL', '→', 'NS', 'Q.931', '43', 'DL->NS']]);
    assert.ok(lines.every((l, i) => l.includes(` #${[2, 3, 4, 7][i]} `)), lines.join('\n'));

    // Every column of the preferences has its width in "recent" (a custom
    // column by its field), and no other.
    const profile = join(source, 'export', 'pcapng', 'wireshark', 'audscope');
    const prefs = readFileSync(join(profile, 'preferences'), 'utf8');
    const formats = [.../"[^"]*", "(%[^"]*)"/g[Symbol.matchAll](/gui\.column\.format:\n((?:\t.*\n)+)/.exec(prefs)[1])]
      .map((f) => f[1].replace(/^(%Cus:[^:]+):.*$/, '"$1"'));
    const recent = readFileSync(join(profile, 'recent'), 'utf8');
    assert.match(recent, /^gui\.time_format: UTC$/m);
    const widths = [...(/column\.width:\n((?:\t.*\n?)+)/.exec(recent)[1]).matchAll(/\t(.+), (\d+),?/g)];
    assert.deepEqual(widths.map((w) => w[1]), formats);
    assert.ok(widths.every((w) => Number(w[2]) >= 40));

    // Each I/O graph's highest value is the counter's highest value.
    const graphs = readFileSync(join(profile, 'io_graphs'), 'utf8').split('\n').filter((l) => l.startsWith('"'))
      .map((l) => l.slice(1, -1).split('","'));
    assert.deepEqual(graphs.map((g) => g[6]), COUNTERS.map((k) => `audit.${k}`));
    assert.ok(graphs.every((g) => g[2] === 'audit' && g[5] === 'MAX(Y Field)'));
    const out = await tshark(await capture(GENERATED, ['--all']),
      ['-q', '-z', `io,stat,0,${graphs.map((g) => `MAX(${g[6]})${g[6]}`).join(',')}`], withPlugin);
    const row = /^\| +[\d.]+ <> +[\d.]+ \|((?: +\d+ \|)+)/m.exec(out);
    assert.ok(row, out);
    const elements = [...(await elementsOf(GENERATED)).values()];
    assert.deepEqual(row[1].split('|').slice(0, -1).map(Number), COUNTERS.map((k) => Math.max(...elements.map((o) => o[k]))));
  });
});
