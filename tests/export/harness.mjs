// What the export checks share: the programs (from the environment that
// run.sh sets), child processes run concurrently but never more than the
// machine's cores plus one at a time, the table of dumps, and the exports
// and viewer texts of those dumps, each made once per test file.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, openSync, closeSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { delimiter, join } from 'node:path';
import assert from 'node:assert/strict';

function required(name) {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set: run the checks through tests/export/run.sh`);
  return v;
}

export const programs = {
  exporter: required('AUDSCOPE_EXPORT'),
  viewer: required('AUDSCOPE'),
  viewerV5: required('AUDSCOPE_V5'),
  makeMix: required('MAKE_MIX'),
};
export const EXAMPLES = required('EXPORT_EXAMPLES');
// Holds the generated mixes: the protocol mixes of both builds
// (mix-general.dump, mix-v5.dump), the realistic mix of a busy target
// (mix-audit.dump) and a call trail with faults (trail.dump, read with
// trail.cfg).
export const WORK = required('EXPORT_WORK');

// A folder of this test file's own inside WORK.
export function ownFolder(prefix) {
  return mkdtempSync(join(WORK, `${prefix}-`));
}

// The path of a program on PATH, or null.
export function onPath(name) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    try {
      accessSync(join(dir, name), constants.X_OK);
      return join(dir, name);
    } catch { /* not here */ }
  }
  return null;
}
export const TSHARK = onPath('tshark');

const limit = availableParallelism() + 1;
let active = 0;
const waiting = [];
async function slot() {
  if (active < limit) active++;
  else await new Promise((resolve) => waiting.push(resolve));
}
function release() {
  const next = waiting.shift();
  if (next) next();  // the slot passes on
  else active--;
}

// Runs a program to its end: { status, signal, stdout, stderr } (Buffers).
// options.stdout: a file descriptor to write standard output to instead.
export async function run(program, args, { cwd = WORK, stdout, env } = {}) {
  await slot();
  try {
    return await new Promise((resolve, reject) => {
      const child = spawn(program, args, { cwd, env, stdio: ['ignore', stdout ?? 'pipe', 'pipe'] });
      const out = [], err = [];
      child.stdout?.on('data', (b) => out.push(b));
      child.stderr.on('data', (b) => err.push(b));
      child.on('error', reject);
      child.on('close', (status, signal) =>
        resolve({ status, signal, stdout: Buffer.concat(out), stderr: Buffer.concat(err) }));
    });
  } finally {
    release();
  }
}

// Runs a program with its standard output going to the file at path.
export async function runTo(path, program, args, options = {}) {
  const fd = openSync(path, 'w');
  try {
    return await run(program, args, { ...options, stdout: fd });
  } finally {
    closeSync(fd);
  }
}

// name, build, folder, viewer arguments
export const CASES = [
  ['demo', 'general', EXAMPLES, ['demo.dump']],
  ['demo-v5', 'v5', EXAMPLES, ['demo-v5.dump']],
  ['target', 'general', EXAMPLES, ['-Ctarget.cfg', 'target.dump']],
  ['mix', 'general', WORK, ['mix-general.dump']],
  ['mix-v5', 'v5', WORK, ['mix-v5.dump']],
  ['mix-comma-fixed-tick', 'general', WORK, ['-G-', '-F', '-T10', 'mix-general.dump']],
  ['mix-v5-no-system-info', 'v5', WORK, ['-N', '-Q1', 'mix-v5.dump']],
].map(([name, build, folder, args]) => ({ name, build, folder, args }));
export const DEMO = CASES[0];
// The realistic mix: messages cut short and recorded under congestion, LAPD
// responses of the user side.
export const GENERATED = { name: 'generated', build: 'general', folder: WORK, args: ['mix-audit.dump'] };
// The call trail: a leak, a storm of link set-ups, a SETUP never answered,
// a call cleared with cause 41, and the buffer wrapped.
export const TRAIL = { name: 'trail', build: 'general', folder: WORK, args: ['-Ctrail.cfg', 'trail.dump'] };

// A packet of the trail analysis: a call or a finding, holding its JSON
// Lines record.
export const isAnalysis = (p) => /^(call|finding): /.test(p['frame.comment']);

function failure(what, r) {
  return `${what} exited ${r.status ?? r.signal}: ${r.stderr.toString()}`;
}

const made = new Map();
function once(key, make) {
  if (!made.has(key)) made.set(key, make());
  return made.get(key);
}

// The export of a case in a format (a Buffer), extra options before the
// viewer's arguments.
export function exported(c, format, extra = []) {
  const args = [`--format=${format}`, ...extra, ...(c.build === 'v5' ? ['--v5'] : []), ...c.args];
  return once(JSON.stringify(['export', c.folder, args]), async () => {
    const r = await run(programs.exporter, args, { cwd: c.folder });
    assert.equal(r.status, 0, failure(`audscope-export ${args.join(' ')}`, r));
    return r.stdout;
  });
}

const utf8 = new TextDecoder('utf-8', { fatal: true });

// The JSON Lines export of a case: every line valid UTF-8 and one object
// (JSON.parse is strict: no NaN, Infinity, comments or trailing commas).
export function jsonl(c) {
  return once(JSON.stringify(['jsonl', c.folder, c.build, c.args]), async () => {
    const raw = utf8.decode(await exported(c, 'jsonl'));
    assert.ok(raw.endsWith('\n'), 'the last line ends');
    return raw.slice(0, -1).split('\n').map((line) => {
      const o = JSON.parse(line);
      assert.equal(typeof o, 'object', line);
      assert.ok(o !== null && !Array.isArray(o), line);
      return o;
    });
  });
}

// The viewer's output for a case, one character per byte.
export function viewerText(c) {
  return once(JSON.stringify(['viewer', c.folder, c.build, c.args]), async () => {
    const r = await run(c.build === 'v5' ? programs.viewerV5 : programs.viewer, c.args, { cwd: c.folder });
    assert.equal(r.status, 0, failure('the viewer', r));
    return r.stdout.toString('latin1');
  });
}

// tshark runs with a home of its own, so no personal configuration (a
// profile, name resolution settings, a plugin) changes what it reads; a test
// that installs a profile or the plugin gives its own home.
const tsharkHome = join(WORK, 'tshark-home');
mkdirSync(tsharkHome, { recursive: true });
export function tsharkEnv(home = tsharkHome) {
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config') };
  delete env.WIRESHARK_CONFIG_DIR;
  return env;
}

// tshark's standard output for a file. Without plugin, the audit plugin is
// off even where a package installed it for the whole machine.
export async function tshark(path, args, { home, plugin = false } = {}) {
  const off = plugin ? [] : ['--disable-protocol', 'audit'];
  const r = await run(TSHARK, [...off, '-r', path, ...args], { env: tsharkEnv(home) });
  assert.equal(r.status, 0, failure(`tshark ${args.join(' ')}`, r));
  return r.stdout.toString();
}

// One object per packet of the fields asked for, network addresses by name:
// the first occurrence of each field, but the highest of the expert
// severities (_ws.expert.severity).
export async function fieldsOf(path, fields, options = {}) {
  const out = await tshark(path, ['-N', 'n', '-T', 'fields', '-E', 'separator=/t', '-E', 'aggregator=\x1f',
    ...fields.flatMap((f) => ['-e', f])], options);
  return out.split('\n').slice(0, -1).map((line) => {
    const values = line.split('\t');
    assert.equal(values.length, fields.length, line);
    const p = Object.fromEntries(fields.map((f, i) => [f, values[i].split('\x1f')[0]]));
    if ('_ws.expert.severity' in p)
      p['_ws.expert.severity'] = Math.max(0, ...values[fields.indexOf('_ws.expert.severity')].split('\x1f').map(Number));
    return p;
  });
}

// A pcapng file built by the tests (a line capture, a reference capture):
// blocks of little-endian numbers, as the format has them.
function block(type, body) {
  const b = Buffer.alloc(12 + body.length);
  b.writeUInt32LE(type, 0);
  b.writeUInt32LE(b.length, 4);
  body.copy(b, 8);
  b.writeUInt32LE(b.length, b.length - 4);
  return b;
}
function option(code, value) {
  const o = Buffer.alloc(4 + Math.ceil(value.length / 4) * 4);
  o.writeUInt16LE(code, 0);
  o.writeUInt16LE(value.length, 2);
  value.copy(o, 4);
  return o;
}
const optionsEnd = Buffer.alloc(4);

// packets: { linkType, ms (since 1970), data (Buffer), length (the original
// length, when more than the data), comment or comments, inbound (true, false
// or absent) }; one interface per link type, in order of first use, time
// stamps in ms.
export function pcapngFile(packets) {
  const header = Buffer.alloc(16);
  header.writeUInt32LE(0x1a2b3c4d, 0);
  header.writeUInt16LE(1, 4);
  header.writeBigInt64LE(-1n, 8);
  const blocks = [block(0x0a0d0d0a, Buffer.concat([header, optionsEnd]))];
  const interfaces = new Map();
  for (const p of packets) {
    if (!interfaces.has(p.linkType)) {
      const idb = Buffer.alloc(8);
      idb.writeUInt16LE(p.linkType, 0);
      blocks.push(block(1, Buffer.concat([idb, option(9, Buffer.from([3])), optionsEnd])));
      interfaces.set(p.linkType, interfaces.size);
    }
    const epb = Buffer.alloc(20);
    epb.writeUInt32LE(interfaces.get(p.linkType), 0);
    epb.writeUInt32LE(Math.floor(p.ms / 2 ** 32), 4);
    epb.writeUInt32LE(p.ms % 2 ** 32, 8);
    epb.writeUInt32LE(p.data.length, 12);
    epb.writeUInt32LE(p.length ?? p.data.length, 16);
    const data = Buffer.alloc(Math.ceil(p.data.length / 4) * 4);
    p.data.copy(data);
    const comments = (p.comments ?? (p.comment ? [p.comment] : [])).map((c) => option(1, Buffer.from(c)));
    const flags = p.inbound === undefined ? [] : [option(2, Buffer.from([p.inbound ? 1 : 2, 0, 0, 0]))];
    blocks.push(block(6, Buffer.concat([epb, data, ...comments, ...flags, optionsEnd])));
  }
  return Buffer.concat(blocks);
}
