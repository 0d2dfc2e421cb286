// Report pages written by audscope-export, each with the viewer's text for
// the same arguments: the bundled examples of both builds, a generated mix
// of each build (also with other column settings), and a dump whose texts
// hold markup (its file name, the text of its trap, its software date, and
// a configuration error) and whose first element has a counter too wide
// for its column.
//
// The programs come from the environment (tests/browser/run.sh sets it from
// its arguments): REPORT_EXPORTER, REPORT_VIEWER, REPORT_VIEWER_V5,
// REPORT_MAKE_MIX and REPORT_EXAMPLES (the examples folder).
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// The texts of the hostile dump. The trap text takes the place of the demo
// trap's "over" and must fit the element's data area.
export const hostile = {
  dump: '<b>&"q"\' <script>.dump',
  trap: '</script><b>&"\'',
  date: '</script><i>&"q"\'a\'</i>',  // the reader keeps 29 characters
  config: '#entity </script><b>&"q" \'x\'\n',
};

export function exporterPrograms(env = process.env) {
  const p = {
    exporter: env.REPORT_EXPORTER, viewer: env.REPORT_VIEWER, viewerV5: env.REPORT_VIEWER_V5,
    makeMix: env.REPORT_MAKE_MIX, examples: env.REPORT_EXAMPLES,
  };
  return Object.values(p).every(Boolean) ? p : null;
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

function run(program, args, cwd) {
  return execFileSync(program, args, { cwd, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
}

// Writes the pages into work; returns { name, file, viewer } for each, the
// viewer's output as text (one character per byte).
export function writeExporterPages(p, work) {
  run(p.makeMix, ['mix-general.dump', '3000', 'general'], work);
  run(p.makeMix, ['mix-v5.dump', '3000', 'v5'], work);
  writeFileSync(join(work, hostile.dump), hostileDump(readFileSync(join(p.examples, 'demo.dump'))));
  writeFileSync(join(work, 'hostile.cfg'), hostile.config);
  const cases = [  // name, build, folder, viewer arguments
    ['demo', 'general', p.examples, ['demo.dump']],
    ['demo-v5', 'v5', p.examples, ['demo-v5.dump']],
    ['target', 'general', p.examples, ['-Ctarget.cfg', 'target.dump']],
    ['mix', 'general', work, ['mix-general.dump']],
    ['mix-v5', 'v5', work, ['mix-v5.dump']],
    // The time elsewhere in the line, and other separators.
    ['mix-comma-fixed-tick', 'general', work, ['-G-', '-F', '-T10', 'mix-general.dump']],
    ['mix-v5-no-system-info', 'v5', work, ['-N', '-Q1', 'mix-v5.dump']],
    ['hostile', 'general', work, ['-Chostile.cfg', hostile.dump]],
  ];
  return cases.map(([name, build, folder, args]) => {
    const file = join(work, `exported-${name}.html`);
    run(p.exporter, ['--format=html', `--output=${file}`, ...(build === 'v5' ? ['--v5'] : []), ...args], folder);
    const viewer = run(build === 'v5' ? p.viewerV5 : p.viewer, args, folder).toString('latin1');
    return { name, file, viewer };
  });
}
