// The JSON Lines export read by a strict JSON parser and held, field by
// field, against the viewer's text for the same dump and options.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { CASES, DEMO, jsonl, ownFolder, viewerText } from './harness.mjs';

// The settings in force, from the viewer's settings echo.
function settings(text) {
  const echo = Object.fromEntries([...text.matchAll(/^#(\w+) +(\S+)/gm)].map((m) => [m[1], m[2]]));
  return {
    graphic: echo.graphic_characters === 'ON', fixed: echo.fixed_length_display === 'ON',
    systemInfo: echo.system_info === 'ON', tick: Number(echo.system_tick),
  };
}

const dec = (v, w) => String(v).padStart(w, ' ');
const hex = (v, w, fill = ' ') => v.toString(16).padStart(w, fill);
const zero = (v, w) => String(v).padStart(w, '0');

// The viewer's line for a JSON element, up to the decoder's text.
function columns(e, opt, build) {
  const { graphic, fixed, tick } = opt;
  const [sep, col] = graphic ? ['-', '|'] : [',', ','];
  const w = fixed ? 3 : 2;
  let s = '';
  if (opt.systemInfo) {
    s += dec(e.message_alloc, w) + sep + dec(e.buffer_alloc, w) + sep + dec(e.timer_cells, w) + col;
    s += dec(e.it_messages, w) + sep + dec(e.it_buffers, w) + col + hex(e.p_msg, 8, '0') + sep;
    s += (e.p_buffer ? hex(e.p_buffer, 8, '0') : ' '.repeat(8)) + col;
  }
  if (tick) {
    const v = (tick * e.time) % 2 ** 32;
    s += zero(Math.floor(v / 1000), 2) + '.' + zero(v % 1000, 3);
    assert.equal(e.seconds, (tick * e.time) / 1000);
  } else {
    s += zero(e.time % (fixed ? 9999 : 2 ** 32), 4);
    assert.equal(e.seconds, null);
  }
  s += sep + e.direction;
  if (e.congestion) s += graphic ? '*CONG*' : ',C,';
  else s += graphic ? '|' : ', ,';
  if (e.event !== null) {
    s += e.event;
    if (e.direction === 'T') s += `(${e.trap_code},"${e.trap_text}")`;
    return s;
  }
  s += e.from.padEnd(3) + sep + e.to.padEnd(3) + col + e.primitive.slice(0, 15).padEnd(15) + (graphic ? '|' : ',');
  const colon = graphic ? ':' : ',';
  s += hex(e.nai, 4) + colon + hex(e.sapi, build === 'v5' ? 4 : 2) + colon + hex(e.add, 4);
  s += graphic ? (e.in_buffer ? '#' : '|') : ',' + (e.in_buffer ? 'B' : 'm') + ',';
  return s + `${e.size}:` + e.text;
}

describe('JSON Lines', { concurrency: true }, () => {
  test('every field is the viewer\'s column', { concurrency: true }, async (t) => {
    await Promise.all(CASES.map((c) => t.test(c.name, async () => {
      const [objs, text] = await Promise.all([jsonl(c), viewerText(c)]);
      const opt = settings(text);
      assert.equal(objs[0].type, 'dump');
      assert.equal(objs[0].system_tick, opt.tick);
      assert.equal(objs[0].program, c.build === 'v5' ? 'audscope-v5' : 'audscope');
      const rule = '='.repeat(107) + '\n';
      let pos = text.indexOf(rule) + rule.length;
      let elements = 0;
      for (const o of objs) {
        if (o.type === 'element') {
          elements++;
          const expected = columns(o, opt, c.build);
          assert.equal(text.slice(pos, pos + expected.length), expected, `element ${o.n}`);
          const end = text.indexOf('\n', pos + expected.length);
          const tail = text.slice(pos + expected.length, end);
          if (o.event === null) {
            // The data bytes the decoder did not account for, and the mark
            // of a message the dump cut short.
            const m = /^((?: [0-9a-f]{2})*)(\.\.\.)?$/.exec(tail);
            assert.ok(m, `element ${o.n}: ${JSON.stringify(tail)}`);
            assert.ok(o.data.endsWith(m[1].replaceAll(' ', '')), `element ${o.n}`);
            assert.equal(Boolean(m[2]), o.cut, `element ${o.n}`);
            assert.equal(o.cut, o.data.length / 2 < o.size, `element ${o.n}`);
          } else {
            assert.equal(tail, '', `element ${o.n}`);
          }
          pos = end + 1;
        } else if (o.type === 'empty_run' || o.type === 'wrap_marker') {
          const expected = o.type === 'wrap_marker' ? '-'.repeat(75) + '\n'
            : `[UNDECODABLE AUDIT DATA - ${o.count} line${o.count > 1 ? 's' : ''}]\n`;
          assert.equal(text.slice(pos, pos + expected.length), expected);
          pos += expected.length;
        }
      }
      assert.ok(elements > 5, `${elements} elements`);
    })));
  });

  test('records and reader messages', async () => {
    const objs = await jsonl(DEMO);
    assert.deepEqual(objs.slice(0, 3).map((o) => o.type), ['dump', 'audit_header', 'trail']);
    assert.ok(objs.some((o) => isDeepStrictEqual(o, { type: 'trap', code: 5 })));
    const version = objs.find((o) => o.type === 'version');
    assert.equal(version.version, '514');
    assert.equal(version.version_code, 0x514);
    assert.ok(objs.some((o) => o.type === 'trace'));

    // A bad tag, a control byte, a quote and bytes that are not UTF-8 in a
    // software date: every line still parses, and the text comes back.
    const folder = ownFolder('odd');
    const date = Buffer.concat([Buffer.from('a"\\\x01\xfa', 'latin1'), Buffer.from('\u20ac</script>')]);
    const length = date.length + 2;
    writeFileSync(join(folder, 'odd.dump'), Buffer.concat([
      Buffer.from('\x07\x00\x02\x00ab', 'latin1'),
      Buffer.from([0x04, 0x00, length & 0xff, length >> 8, 0x14, 0x05]), date,
      Buffer.from([0, 0, 0, 0]),
    ]));
    const odd = await jsonl({ build: 'general', folder, args: ['odd.dump'] });
    assert.deepEqual(odd.filter((o) => o.type === 'note'),
      [{ type: 'note', kind: 'bad_tag', level: 'error', text: '!!! ERROR: Bad Tag value (7)' }]);
    assert.equal(odd.find((o) => o.type === 'version').date, 'a"\\\x01\u00fa\u20ac</script>');
  });
});
