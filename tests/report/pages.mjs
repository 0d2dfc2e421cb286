// The report pages the tests open, each with the viewer's text for the same
// arguments: what audscope-export writes for the bundled examples of both
// builds, for generated mixes of each build (also with other column
// settings, and a shorter one with Q.931 calls), for a dump whose buffer
// wrapped, for a dump whose texts hold markup (its file name, the text of its
// trap, with a line feed, its software date, and a configuration error) and
// whose first element has a counter too wide for its column, and for a raw
// dump that fills the exporter's tables (more distinct counters and names of
// messages than they hold), and for a generated trail of calls with known
// faults (a leak of messages, the buffers exhausted, a call cleared with
// cause 41, a SETUP never answered); and pages made from the data files of data/
// (texts full of markup, and a trail without elements), put into an exported
// page in place of its data.
//
// The programs come from the environment (run.sh sets it from its
// arguments): REPORT_EXPORTER, REPORT_VIEWER, REPORT_VIEWER_V5,
// REPORT_MAKE_MIX, REPORT_MAKE_TRAIL and REPORT_EXAMPLES (the examples folder).
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// The texts of the hostile dump. The trap text takes the place of the demo
// trap's "over" and must fit the element's data area.
export const hostile = {
  dump: '<b>&"q"\' <script>.dump',
  trap: '</script>\n<b>&"\'',
  date: '</script><i>&"q"\'a\'</i>',  // the reader keeps 29 characters
  config: '#entity </script><b>&"q" \'x\'\n',
};

export function programs(env = process.env) {
  const p = {
    exporter: env.REPORT_EXPORTER, viewer: env.REPORT_VIEWER, viewerV5: env.REPORT_VIEWER_V5,
    makeMix: env.REPORT_MAKE_MIX, makeTrail: env.REPORT_MAKE_TRAIL, examples: env.REPORT_EXAMPLES,
  };
  if (!Object.values(p).every(Boolean)) {
    throw new Error('set REPORT_EXPORTER, REPORT_VIEWER, REPORT_VIEWER_V5, REPORT_MAKE_MIX, REPORT_MAKE_TRAIL and REPORT_EXAMPLES ' +
                    '(tests/report/run.sh does, from its arguments)');
  }
  return p;
}

// The offset of the only place the bytes stand in buf.
function findOnce(buf, bytes, what) {
  const at = buf.indexOf(Buffer.from(bytes));
  if (at < 0 || buf.indexOf(Buffer.from(bytes), at + 1) >= 0) throw new Error(`demo.dump holds ${what} not exactly once`);
  return at;
}

// The demo dump with the hostile texts put in (the trap element's text and
// the EXEC record's date), and 123 messages allocated at the first element.
function hostileDump(original) {
  const demo = Buffer.from(original);
  const counters = demo.indexOf(Buffer.from([12, 0, 3, 0, 5, 0]));  // messages, buffers, timer cells
  if (counters < 0 || counters > 100) throw new Error('demo.dump has no first element counting 12 messages');
  demo[counters] = 123;
  const over = demo.indexOf('over\0', 0, 'latin1');
  const trap = Buffer.from(hostile.trap + '\0', 'latin1');
  if (over < 0 || demo.subarray(over + 5, over + trap.length).some((b) => b !== 0))
    throw new Error('demo.dump has no trap text "over" followed by room for the hostile one');
  trap.copy(demo, over);
  const exec = Buffer.from('\x04\x00\x0e\x00\x14\x0504 dec 2001\0', 'latin1');
  const at = demo.indexOf(exec);
  if (at < 0) throw new Error('demo.dump has no EXEC record dated "04 dec 2001"');
  const date = Buffer.from('\x14\x05' + hostile.date + '\0', 'latin1');
  const head = Buffer.from([4, 0, date.length & 0xff, date.length >> 8]);
  return Buffer.concat([demo.subarray(0, at), head, date, demo.subarray(at + exec.length)]);
}

// The demo dump with the wrap marker's time in its element at 0135, or
// (inRun) in the middle one of its three empty elements, five elements of
// 64 bytes further on.
function wrappedDump(original, inRun = false) {
  const demo = Buffer.from(original);
  const at = findOnce(demo, [135, 0, 0, 0, 0x53], 'an element at 0135') + (inRun ? 5 * 64 : 0);
  if (inRun && demo.readUInt32LE(at) !== 0) throw new Error('demo.dump has no empty element five elements after 0135');
  Buffer.from([0x3f, 0x3f, 0x3f, 0x3f]).copy(demo, at);
  return demo;
}

// A raw audit buffer of 64-byte elements in the default layout that fills
// the exporter's tables: 21400 messages whose counters differ, between pairs
// of entities named by letters, with 6760 sets of sender, receiver and
// primitive.
function fullTablesDump() {
  const count = 21400;
  const dump = Buffer.alloc(64 * count);
  for (let i = 0; i < count; i++) {
    const e = dump.subarray(64 * i, 64 * (i + 1));
    e.writeUInt32LE(i, 0);                                   // system_time
    e[4] = 0x53;                                             // direction S
    [e[5], e[6], e[7]] = [0x41 + (i % 26), 0x61 + (Math.floor(i / 26) % 26), 0x30 + (Math.floor(i / 676) % 10)];
    e.writeUInt16LE(i % 1000, 12);                           // message_alloc
    e.writeUInt16LE(Math.floor(i / 1000), 14);               // buffer_alloc
  }
  return dump;
}

function run(program, args, cwd) {
  return execFileSync(program, args, { cwd, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
}

// The generated dumps: a mix of each build, and a shorter one of the general
// build with calls.
const mixes = { 'mix-general.dump': [1500, 'general'], 'mix-v5.dump': [1500, 'v5'], 'mix-calls.dump': [300, 'general'] };
// The generated trail with faults, and the configuration that reads it.
const faults = ['--elements=6000', '--seed=3', '--fault=leak', '--fault=exhaustion:buffer@3000', '--fault=cause:41:2',
                '--fault=unanswered', '--config=faults.cfg', 'faults.dump'];

// Writes the exported pages into work; returns { name, file, viewer, args,
// build, folder } for each, the viewer's output as text (one character per byte) unless
// withViewer is false; only the cases named in only, when given.
export function writeExportedPages(p, work, { withViewer = true, only = null } = {}) {
  const demo = readFileSync(join(p.examples, 'demo.dump'));
  writeFileSync(join(work, hostile.dump), hostileDump(demo));
  writeFileSync(join(work, 'wrapped.dump'), wrappedDump(demo));
  writeFileSync(join(work, 'wrapped-in-run.dump'), wrappedDump(demo, true));
  writeFileSync(join(work, 'hostile.cfg'), hostile.config);
  writeFileSync(join(work, 'full-tables.dump'), fullTablesDump());
  const cases = [  // name, build, folder, viewer arguments
    ['demo', 'general', p.examples, ['demo.dump']],
    ['demo-v5', 'v5', p.examples, ['demo-v5.dump']],
    ['target', 'general', p.examples, ['-Ctarget.cfg', 'target.dump']],
    ['mix', 'general', work, ['mix-general.dump']],
    ['mix-v5', 'v5', work, ['mix-v5.dump']],
    // The time elsewhere in the line, other separators, other columns.
    ['mix-comma-fixed-tick', 'general', work, ['-G-', '-F', '-T10', 'mix-general.dump']],
    ['mix-v5-no-system-info', 'v5', work, ['-N', '-Q1', 'mix-v5.dump']],
    ['mix-level0-delta', 'general', work, ['-Q0', '-D', 'mix-general.dump']],
    // A shorter mix with its time in seconds, for the geometry of the chart,
    // and shorter pages of other column settings.
    ['calls', 'general', work, ['-T10', 'mix-calls.dump']],
    ['calls-comma-fixed', 'general', work, ['-G-', '-F', 'mix-calls.dump']],
    ['demo-v5-no-system-info', 'v5', p.examples, ['-N', '-Q1', 'demo-v5.dump']],
    ['wrapped', 'general', work, ['-T10', 'wrapped.dump']],
    ['wrapped-in-run', 'general', work, ['wrapped-in-run.dump']],
    ['hostile', 'general', work, ['-Chostile.cfg', hostile.dump]],
    ['full-tables', 'general', work, ['-R', '-I', 'full-tables.dump']],
    ['faults', 'general', work, ['-Cfaults.cfg', 'faults.dump']],
  ];
  const wanted = cases.filter(([name]) => !only || only.includes(name));
  for (const [dump, [count, build]] of Object.entries(mixes))
    if (wanted.some(([, , , args]) => args.includes(dump))) run(p.makeMix, [dump, String(count), build], work);
  if (wanted.some(([, , , args]) => args.includes('faults.dump'))) run(p.makeTrail, faults, work);
  return wanted.map(([name, build, folder, args]) => {
    const file = join(work, `exported-${name}.html`);
    run(p.exporter, ['--format=html', `--output=${file}`, ...(build === 'v5' ? ['--v5'] : []), ...args], folder);
    const viewer = withViewer ? run(build === 'v5' ? p.viewerV5 : p.viewer, args, folder).toString('latin1') : undefined;
    return { name, file, viewer, args, build, folder };
  });
}

const dataRe = /(<script id="trail-data" type="application\/json">)([\s\S]*?)(<\/script>)/;

// The trail data of a page, as written and as read.
export function embedded(file) {
  const html = readFileSync(file, 'utf8');
  const m = dataRe.exec(html);
  if (!m) throw new Error(`${file} has no data script`);
  return { raw: m[2], data: JSON.parse(m[2]) };
}

// The data as the exporter writes it into a page: JSON with every <, > and
// & written as \u003c, \u003e, \u0026, so that no text can end the script.
export function encodeData(data) {
  return JSON.stringify(data).replace(/[<>&]/g, (c) => '\\u00' + c.charCodeAt(0).toString(16).padStart(2, '0'));
}

// Writes the pages of the data files (data/NAME.json) into work, each an
// exported page with its data in place of the page's own.
export function writeDataPages(exportedPage, work, names = ['hostile', 'empty']) {
  const html = readFileSync(exportedPage, 'utf8');
  return names.map((name) => {
    const data = JSON.parse(readFileSync(join(here, 'data', `${name}.json`), 'utf8'));
    const file = join(work, `${name}.html`);
    writeFileSync(file, html.replace(dataRe, (_, open, __, close) => open + encodeData(data) + close));
    return { name: `${name}.json`, file };
  });
}

// The viewer's lines of the trail: those after the column header's rule, up
// to the blank line that ends the trail (or the end of the text).
export function viewerTrail(text) {
  const rule = '='.repeat(107) + '\n';
  const lines = text.slice(text.indexOf(rule) + rule.length).split('\n');
  const end = lines.indexOf('');
  return end < 0 ? lines : lines.slice(0, end);
}
