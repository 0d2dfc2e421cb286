// audscope-export's command line: help and version, one line and a status
// for each failure, diagnostics on standard error only, output to a file.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { DEMO, EXAMPLES, exported, onPath, ownFolder, programs, run, runTo } from './harness.mjs';

const folder = ownFolder('command-line');
const exporter = (args, options = {}) => run(programs.exporter, args, { cwd: folder, ...options });

describe('command line', { concurrency: true }, () => {
  test('help and version', async () => {
    let r = await exporter(['--help']);
    assert.equal(r.status, 0);
    assert.ok(r.stdout.includes('--format=pcapng|jsonl'));
    r = await exporter(['--version']);
    assert.deepEqual([r.status, r.stdout.toString()], [0, 'audscope-export v5.14a (04 dec 2001)\n']);
  });

  test('failures have one line and a status', { concurrency: true }, async (t) => {
    writeFileSync(join(folder, 'bad.cfg'), "#entity X 'x' */\n");
    const cases = [  // arguments, status, the end of standard error
      [['--format=xml', 'd'], 1, "audscope-export: unknown format 'xml' (pcapng, jsonl, html, summary or buckets) (see --help)\n"],
      [['--format=jsonl'], 1, 'audscope-export: no dump file named (see --help)\n'],
      [['--format=jsonl', '-Cmissing.cfg', 'd'], 1, 'audscope-export: missing.cfg: No such file or directory\n'],
      [['--format=jsonl', 'missing.dump'], 2,
        "audscope-export: cannot open the dump 'missing.dump': No such file or directory\n"],
      [['--format=jsonl', '-Cbad.cfg', 'd'], 10, ''],
      // pcapng time stamps begin in 1970.
      [['--start-time=1969-12-31T23:59:59', 'demo.dump'], 1, "audscope-export: start time '1969-12-31T23:59:59' is "
        + 'before 1970-01-01T00:00:00, where pcapng time stamps begin (see --help)\n'],
      [['--start-time=0001-01-01T00:00:00', 'demo.dump'], 1, "audscope-export: start time '0001-01-01T00:00:00' is "
        + 'before 1970-01-01T00:00:00, where pcapng time stamps begin (see --help)\n'],
    ];
    // A dump that opens but cannot be read: the reader's message, and the
    // status of an unreadable dump (the records before the failure may have
    // gone out).
    const unreadable = [['--format=jsonl', '.'], 2, '!!! ERROR: Error reading dump file: Is a directory'];
    await Promise.all([...cases, unreadable].map(([args, status, message]) => t.test(args.join(' '), async () => {
      const r = await exporter(args);
      assert.equal(r.status, status, r.stderr.toString());
      if (args !== unreadable[0]) assert.equal(r.stdout.length, 0);
      const stderr = r.stderr.toString();
      assert.ok(message.endsWith('\n') ? stderr.endsWith(message) : stderr.includes(message), stderr);
    })));
  });

  test('options the format ignores are told', async () => {
    const r = await exporter(['--format=jsonl', '--all', '--start-time=0', 'demo.dump'], { cwd: EXAMPLES });
    assert.equal(r.status, 0);
    const stderr = r.stderr.toString();
    assert.ok(stderr.startsWith('audscope-export: --all is ignored: it applies to pcapng only, not to --format=jsonl\n'
      + 'audscope-export: --start-time is ignored: it applies to pcapng only, not to --format=jsonl\n'), stderr);
    assert.deepEqual(r.stdout, await exported(DEMO, 'jsonl'));
  });

  test('output that cannot be written', async () => {
    let r = await runTo('/dev/full', programs.exporter, ['--format=jsonl', 'demo.dump'], { cwd: EXAMPLES });
    assert.equal(r.status, 3);
    assert.ok(r.stderr.toString().endsWith('audscope-export: cannot write the output: No space left on device\n'));
    r = await exporter(['demo.dump', '--output=/nonexistent/x.pcapng'], { cwd: EXAMPLES });
    assert.equal(r.status, 3);
    assert.ok(r.stderr.includes("cannot open '/nonexistent/x.pcapng' for writing"), r.stderr.toString());
  });

  // script(1) runs the command on a pseudo-terminal, passes what it writes
  // on and ends with its status.
  const script = onPath('script');
  test('pcapng is not written to a terminal', { skip: !script && 'script (util-linux) is not installed' }, async () => {
    const quoted = `'${programs.exporter.replaceAll("'", "'\\''")}' demo.dump`;
    const r = await run(script, ['-qec', quoted, '/dev/null'], { cwd: EXAMPLES });
    assert.equal(r.status, 1, r.stdout.toString());
    assert.ok(r.stdout.includes('will not write a pcapng file to a terminal'), r.stdout.toString());
  });

  test('diagnostics go to standard error only', async () => {
    const r = await exporter(['--format=jsonl', '--verbose', '-Ctarget.cfg', 'target.dump'], { cwd: EXAMPLES });
    assert.equal(r.status, 0);
    assert.ok(r.stderr.includes("#entity VAP 'o'"));
    assert.ok(r.stderr.includes('#binary_file             ON //-R'));
    for (const line of r.stdout.toString().split('\n').slice(0, -1)) JSON.parse(line);
  });

  test('output file equals standard output', async () => {
    const out = join(folder, 'demo.jsonl');
    const r = await exporter(['--format', 'jsonl', '--output', out, 'demo.dump'], { cwd: EXAMPLES });
    assert.equal(r.status, 0);
    assert.deepEqual(readFileSync(out), await exported(DEMO, 'jsonl'));
  });
});
