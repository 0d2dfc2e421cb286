// The capture as Wireshark shows it with the plugin audit and the profile
// audscope, both copied into a home of their own where the README puts them:
// every element's fields and entities held against JSON Lines, the README's
// entity filter, the expert information (elements cut short or under
// congestion, the analysis' findings on their packets and on those they rest
// on), the calls tap against the analysis' calls, the profile's columns,
// time and graphs; and read without the plugin, a capture dissects exactly as
// it would without its second comments.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  CASES, DEMO, EXAMPLES, GENERATED, TRAIL, TSHARK, exported, fieldsOf, isAnalysis, jsonl, ownFolder, tshark,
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

// The export of a case in a file of this test's folder, written once: tests
// that run at the same time read the same file.
const captures = new Map();
function capture(c, extra = []) {
  const path = join(folder, `${c.name}${extra.join('')}.pcapng`);
  if (!captures.has(path)) captures.set(path, exported(c, 'pcapng', extra).then((b) => writeFileSync(path, b)));
  return captures.get(path).then(() => path);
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
          if (!isAnalysis(p)) assert.match(p['frame.comment'], RECORD);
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

  // tshark's expert information by severity and summary: how many items
  // of each.
  function expertCounts(out) {
    const counts = {};
    let severity = null;
    for (const line of out.split('\n')) {
      const head = /^(\w+) \(\d+\)$/.exec(line);
      if (head) severity = head[1];
      const row = /^ +(\d+) +\w+ +AUDIT +(.+)$/.exec(line);
      if (row) counts[`${severity} ${row[2]}`] = (counts[`${severity} ${row[2]}`] ?? 0) + Number(row[1]);
    }
    return counts;
  }
  const SECTIONS = { error: 'Errors', warning: 'Warns', note: 'Notes' };

  // A warning for each element cut short and each recorded under
  // congestion, and each finding of the analysis at its severity: on its
  // own packet, and on the packets of the elements it rests on that tshark
  // reads after it (those of a wrap marker's finding), or on all of them
  // when it reads the file twice (with a filter, so that the first reading
  // builds the fields the plugin reads).
  test('expert information: cut data, congestion and the findings', { concurrency: true }, async (t) => {
    await Promise.all([GENERATED, TRAIL].flatMap((c) => [[], ['--all']].map((extra) => t.test(`${c.name}${extra.join('')}`,
      async () => {
        const path = await capture(c, extra);
        const objs = await jsonl(c);
        const [once, twice, packets] = await Promise.all([
          tshark(path, ['-q', '-z', 'expert,note'], withPlugin),
          tshark(path, ['-2', '-R', 'frame', '-q', '-z', 'expert,note'], withPlugin),
          fieldsOf(path, ['audit.n', 'frame.comment'], withPlugin)]);
        const elements = objs.filter((o) => o.type === 'element');
        const exported = extra.length ? elements : elements.filter((o) => o.protocol);
        const warned = {
          'Warns Message data cut short in the dump': exported.filter((o) => o.cut).length,
          'Warns Recorded under congestion': exported.filter((o) => o.congestion).length,
        };
        if (c === GENERATED) assert.ok(Object.values(warned).every((n) => n > 0));
        const findings = objs.filter((o) => o.type === 'finding');
        // Where each element's packet and each finding's packet stand.
        const at = new Map();
        const findingAt = [];
        packets.forEach((p, i) => {
          if (p['audit.n'] !== '') at.set(Number(p['audit.n']), i);
          else if (p['frame.comment'].startsWith('finding: ')) findingAt.push(i);
        });
        assert.equal(findingAt.length, findings.length);
        const expected = (twice) => {
          const counts = Object.fromEntries(Object.entries(warned).filter(([, n]) => n > 0));
          findings.forEach((f, k) => {
            const key = `${SECTIONS[f.severity]} ${f.kind}: ${f.text}`;
            const shown = f.elements.filter((n) => at.has(n) && (twice || at.get(n) > findingAt[k]));
            counts[key] = (counts[key] ?? 0) + 1 + shown.length;
          });
          return counts;
        };
        assert.deepEqual(expertCounts(once), expected(false));
        assert.deepEqual(expertCounts(twice), expected(true));
        if (c === TRAIL) {
          // The faults of the trail, at their severities, on packets of their own.
          const kinds = findings.map((f) => `${f.severity} ${f.kind}`);
          for (const k of ['error pool_leak', 'error link_reset_storm', 'warning unanswered_setup', 'warning abnormal_clearing'])
            assert.ok(kinds.includes(k), k);
          const clearing = findings.find((f) => f.kind === 'abnormal_clearing');
          assert.match(clearing.text, / cause 41 /);
          assert.ok(clearing.elements.every((n) => at.has(n)));
        }
      }))));
  });

  // On the packet of an element a finding rests on (read twice), the finding
  // with its kind, severity and the packet that holds it; on that packet, its
  // elements.
  test('a finding\'s fields on its packet and on those it rests on', async () => {
    const path = await capture(TRAIL, ['--all']);
    const out = await tshark(path, ['-2', '-R', 'frame', '-T', 'fields', '-E', 'aggregator=|', '-e', 'frame.number',
      '-e', 'audit.n', '-e', 'audit.finding.kind', '-e', 'audit.finding.severity', '-e', 'audit.finding.packet',
      '-e', 'audit.finding.element'], withPlugin);
    const rows = out.split('\n').slice(0, -1).map((l) => l.split('\t'));
    const findings = (await jsonl(TRAIL)).filter((o) => o.type === 'finding');
    const own = rows.filter((r) => r[1] === '' && r[2] !== '');
    assert.deepEqual(own.map((r) => [r[2], r[3], r[5]]), findings.map((f) => [f.kind, f.severity, f.elements.join('|')]));
    const packetOf = new Map(own.map((r, i) => [findings[i], r[0]]));
    const restsOn = new Map(rows.filter((r) => r[1] !== '').map((r) => [Number(r[1]), r]));
    for (const f of findings) {
      for (const n of f.elements) {
        const r = restsOn.get(n);
        if (!r) continue;  // an empty element
        const at = r[4].split('|').indexOf(packetOf.get(f));
        assert.ok(at >= 0, `${f.kind} on element ${n}`);
        assert.deepEqual([r[2].split('|')[at], r[3].split('|')[at]], [f.kind, f.severity]);
      }
    }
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

  // The tap lists the calls the analysis followed, in the order JSON Lines
  // has them, with the columns of the summary's calls: across the wrap of
  // the call trail's buffer too, where a call's first element comes after
  // its last in the file.
  test('the calls tap: the analysis\' calls', { concurrency: true }, async (t) => {
    const cases = [DEMO, CASES.find((c) => c.name === 'target'), GENERATED, TRAIL];
    await Promise.all(cases.map((c) => t.test(c.name, async () => {
      const [out, objs] = await Promise.all([capture(c).then((path) => tshark(path, ['-q', '-z', 'audit,calls'], withPlugin)),
        jsonl(c)]);
      const calls = objs.filter((o) => o.type === 'call');
      const lines = out.split('\n');
      assert.deepEqual(lines.slice(0, 2).map((l) => l.trim().split(/ +/)), [['Q.931', 'calls', 'of', 'the', 'audit', 'trail'],
        ['nai', 'cr', 'dir', 'first', 'last', 'duration', 'state', 'cause', 'by', 'calling', 'called', 'messages']]);
      assert.equal(lines.at(-1), '');
      const number = (digits, cut) => (digits === null ? '-' : digits + (cut ? '...' : ''));
      const rows = lines.slice(2, -1).map((l) => {
        const f = l.trim().split(/ +/);
        return [...f.slice(0, 5), Number(f[5]), ...f.slice(6, 11), f.slice(11).join(' ')];
      });
      assert.deepEqual(rows, calls.map((o) => [String(o.nai), String(o.call_reference),
        o.direction === 'outgoing' ? 'out' : 'in', String(o.first), String(o.last), o.duration_seconds ?? o.duration,
        o.state, o.cause === null ? '-' : `${o.cause}/${o.location}`, o.cleared_by ?? '-', number(o.calling, o.calling_cut),
        number(o.called, o.called_cut), [...o.messages.slice(0, 8).map((m) => m.name), ...(o.message_count > 8 ? ['...'] : []),
          ...(o.open_at_trap ? ['(open', 'at', 'the', 'trap)'] : [])].join(' ')]));
      if (c !== GENERATED) assert.ok(calls.length > 0);
      if (c === TRAIL) assert.ok(calls.some((o) => o.first > o.last), 'a call across the wrap');
    })));
  });

  test('the profile: columns, the trail\'s clock, widths and graphs', async () => {
    const path = await capture(DEMO);
    const lines = (await tshark(path, ['-C', 'audscope'], withPlugin)).split('\n').slice(0, -1);
    assert.match(await tshark(path, []), /Q\.931 54 SETUP\n/);  // no comment column without the profile
    // Time as UTC time of day: the element's time in ms from time 0; the
    // comment column with the first comment only; the analysis' packets
    // after the elements that completed them (a finding counted over the
    // whole trail, as the retransmissions of a nai, after the calls).
    const columns = lines.map((l) => l.replace(/ +/g, ' ').trim().split(' '));
    assert.deepEqual(columns.slice(0, 4).map((c) => c.slice(0, 8)), [
      ['1', '00:00:00.110', 'DL', '→', 'PHD', 'LAPD', '39', 'DL->PHD'],
      ['2', '00:00:00.111', 'PHD', '→', 'DL', 'LAPD', '55', 'PHD->DL'],
      ['3', '00:00:00.120', 'NS', '→', 'DL', 'Q.931', '54', 'NS->DL'],
      ['4', '00:00:00.140', 'DL', '→', 'NS', 'Q.931', '43', 'DL->NS']]);
    assert.deepEqual(columns.slice(4).map((c) => [...c.slice(0, 4), ...c.slice(5, 7)]), [
      ['5', '00:00:00.151', '→', 'AUDIT', 'finding:', 'empty_run'],
      ['6', '00:00:00.160', '→', 'AUDIT', 'call:', 'nai'],
      ['7', '00:00:00.160', '→', 'AUDIT', 'finding:', 'retransmission']]);
    assert.ok(lines.slice(0, 4).every((l, i) => l.includes(` #${[2, 3, 4, 7][i]} `)), lines.join('\n'));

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
