/* The report page's model of a trail: reading the data the exporter writes,
   the rows by the names of their fields, the viewer's line of a row, the
   element numbers and the rows of elements, the analysis as the exporter
   computed it (the header's counts and time span, the summary pane's texts
   and the geometry of its chart of the pools), the filter and its matches,
   the columns of the reading view, how a text wraps, what is printed, how
   far apart the lifelines stand, and how an arrow's label is cut to its
   room. Nothing here touches the page: the page embeds this module, and
   node's test runner checks it.

   The data (see export/html/html_export.cpp) names its row kinds and the fields
   of each kind, and the order of the pieces of each kind's line; a row is an
   array: its kind's index, then its fields in that order. Fields that many
   rows share are indices of the data's tables: texts (counters, direction,
   fields, an allocation event's text), layouts (the separators before each
   piece of the line), names (a message's sender and receiver as indices of
   entities, its primitive as an index of prims, and these columns as the
   line shows them) and units. The exporter's tables are bounded: where one
   had no room, the row (or the entry of names) holds the entry itself in
   place of its index: a text, a list of separators, a unit's or a
   primitive's name, or the list that an entry of names is. The analysis
   (summary) is the summary record of JSON Lines, with the same names. */

export const DATA_VERSION = 4;

// A value of the data as text ('' for none).
export const str = (v) => (typeof v === 'string' ? v : v == null ? '' : String(v));
const arr = (v) => (Array.isArray(v) ? v : []);

// Reads the text of the page's data element. Throws with a message for the
// reader when there is no trail or it cannot be read.
export function readTrail(raw) {
  if (/^\s*\/\*/.test(raw)) throw new Error('This page holds no trail: it is the report template without data.');
  let d;
  try { d = JSON.parse(raw); } catch (e) { throw new Error('The trail data cannot be read: ' + e.message); }
  if (!d || typeof d !== 'object' || d.v !== DATA_VERSION) throw new Error('The trail data has an unknown version.');
  for (const k of ['kinds', 'rows', 'texts', 'layouts', 'names', 'units', 'entities', 'order', 'prims', 'notes'])
    d[k] = arr(d[k]);
  d.fields = d.fields && typeof d.fields === 'object' ? d.fields : {};
  d.line = d.line && typeof d.line === 'object' ? d.line : {};
  d.column_titles = d.column_titles && typeof d.column_titles === 'object' ? d.column_titles : {};
  d.tick = Number(d.tick) || 0;
  for (const k of ['title', 'program', 'settings', 'columns', 'wrap_line']) d[k] = str(d[k]);
  d.rows = decodeRows(d);
  d.summary = readSummary(d.summary);
  return d;
}

// The rows as objects: { kind, i, ...fields }. A shared text is resolved to
// its text, a message's names to from, to, prim (indices) and names (the
// columns as the line shows them), its unit to its name and unitId, the
// layout to the separators before each piece. A unit or a primitive given
// by its name is added to d.units or d.prims (unless it is there), so that
// unitId and prim are always indices. Rows of unknown kinds are left out.
// The positions of the fields come from the data's names for them, once per
// kind.
export function decodeRows(d) {
  const texts = d.texts.map(str);
  const layouts = d.layouts.map((l) => arr(l).map(str));
  const text = (v) => (typeof v === 'number' ? texts[v] ?? '' : str(v));
  const layoutOf = (v) => (Array.isArray(v) ? v.map(str) : layouts[v] ?? []);
  // The index in list of v, an index or a name.
  const indexer = (list) => {
    const ids = new Map(list.map((x, k) => [x, k]));
    return (v) => {
      if (typeof v !== 'string') return Number(v) || 0;
      if (!ids.has(v)) ids.set(v, list.push(v) - 1);
      return ids.get(v);
    };
  };
  d.units = d.units.map(str);
  d.prims = d.prims.map(str);
  const unitOf = indexer(d.units), primOf = indexer(d.prims);
  const at = {};
  d.kinds.forEach((kind, k) => {
    const f = {};
    arr(d.fields[kind]).forEach((name, j) => { f[name] = j + 1; });
    at[k] = { kind, f };
  });
  const out = [];
  for (const raw of d.rows) {
    if (!Array.isArray(raw) || !at[raw[0]]) continue;
    const { kind, f } = at[raw[0]];
    const i = out.length;
    if (kind === 'msg') {
      const names = raw[f.names], n = Array.isArray(names) ? names : arr(d.names[Number(names) || 0]);
      const unitId = unitOf(raw[f.unit]);
      out.push({ kind, i, layout: layoutOf(raw[f.layout]), counters: text(raw[f.counters]), pointers: str(raw[f.pointers]),
                 time: str(raw[f.time]), direction: text(raw[f.direction]), from: Number(n[0]) || 0, to: Number(n[1]) || 0,
                 prim: primOf(n[2]), names: str(n[3]), unitId, unit: d.units[unitId] ?? '', fields: text(raw[f.fields]),
                 rest: str(raw[f.rest]), more: str(raw[f.more]) });
    } else if (kind === 'event' || kind === 'trap') {
      out.push({ kind, i, layout: layoutOf(raw[f.layout]), counters: text(raw[f.counters]), pointers: str(raw[f.pointers]),
                 time: str(raw[f.time]), direction: text(raw[f.direction]), event: text(raw[f.event]), more: str(raw[f.more]) });
    } else if (kind === 'run') {
      out.push({ kind, i, count: Number(raw[f.count]) || 0, text: str(raw[f.text]), more: '' });
    } else if (kind === 'wrap') {
      out.push({ kind, i, element: Number(raw[f.element]), more: '' });
    }
  }
  return out;
}

// The entities in ascending rank of the registry's display order (ties by
// index); in index order when the ranks are not one per entity.
export function displayOrder(n, rank) {
  const by = [...Array(n).keys()];
  if (rank.length === n) by.sort((a, b) => rank[a] - rank[b] || a - b);
  return by;
}

export const isTimed = (r) => r.kind === 'msg' || r.kind === 'event' || r.kind === 'trap';

// The viewer's first line of a row: its pieces in the order the data gives
// for its kind, each after its separators.
export function exactLine(d, r) {
  if (r.kind === 'run') return r.text;
  if (r.kind === 'wrap') return d.wrap_line;
  const order = arr(d.line[r.kind]);
  let s = '';
  for (let k = 0; k < order.length; k++) s += (r.layout[k] ?? '') + str(r[order[k]]);
  return s;
}

// The element number of every row: the count of elements before it (a run
// counts its elements, a wrap marker none).
export function elementNumbers(rows) {
  const nums = new Float64Array(rows.length);
  let n = 0;
  for (let i = 0; i < rows.length; i++) {
    nums[i] = n;
    const r = rows[i];
    n += r.kind === 'run' ? r.count : r.kind === 'wrap' ? 0 : 1;
  }
  return nums;
}

// The row of element n: the row of the element, or of the run of empty
// elements that holds it; -1 when no row holds it. nums: the rows' element
// numbers.
export function elementRow(rows, nums, n) {
  let lo = 0, hi = rows.length - 1, at = -1;
  while (lo <= hi) {
    const m = (lo + hi) >> 1;
    if (nums[m] <= n) { at = m; lo = m + 1; } else hi = m - 1;
  }
  // A wrap marker's row has the number of the element after it.
  while (at >= 0 && rows[at].kind === 'wrap') at--;
  if (at < 0) return -1;
  const r = rows[at];
  return n < nums[at] + (r.kind === 'run' ? r.count : 1) ? at : -1;
}

// The rows of the elements ns, in order, each once.
export function elementRows(rows, nums, ns) {
  const out = new Set();
  for (const n of ns) {
    const i = elementRow(rows, nums, n);
    if (i >= 0) out.add(i);
  }
  return [...out].sort((a, b) => a - b);
}

/* ---------- the analysis ---------- */

const num = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const obj = (v) => (v && typeof v === 'object' && !Array.isArray(v) ? v : {});
const numList = (v) => arr(v).map(num).filter((x) => x !== null);

// The analysis the exporter wrote, each part the page reads given in its
// type (texts as text, numbers as numbers or null, lists as lists); null
// when the data holds none.
export function readSummary(v) {
  if (!v || typeof v !== 'object' || Array.isArray(v)) return null;
  const t = obj(v.trap);
  const pools = {};
  for (const [name, p] of Object.entries(obj(v.pools))) {
    const q = obj(p);
    pools[name] = { min: num(q.min), max: num(q.max), at_trap: num(q.at_trap), leak: q.leak === true, exhaustion: q.exhaustion === true };
  }
  const series = obj(v.pool_series);
  const counters = arr(series.counters).map(str);
  const values = (x) => counters.map((_, k) => num(arr(x)[k]) ?? 0);
  const span = v.span && typeof v.span === 'object' ? obj(v.span) : null;
  const c = obj(v.counts);
  return {
    dump: str(v.dump),
    trap: { element: num(t.element), code: num(t.code), text: str(t.text), time: num(t.time), record: t.record === true,
            record_code: num(t.record_code) },
    run_up: arr(v.run_up_detail).map((x) => {
      const e = obj(x);
      return { n: num(e.n) ?? 0, last: num(e.last) ?? num(e.n) ?? 0, repeats: num(e.repeats) ?? 1, category: str(e.category),
               from: str(e.from), to: str(e.to), primitive: str(e.primitive), unit: str(e.unit) };
    }),
    passed_over: Object.fromEntries(Object.entries(obj(v.passed_over)).map(([k, n]) => [k, num(n) ?? 0])),
    calls: arr(v.calls).map((x) => {
      const e = obj(x);
      return { nai: num(e.nai), call_reference: num(e.call_reference), flag: num(e.flag), direction: str(e.direction),
               first: num(e.first), last: num(e.last), state: str(e.state), cause: num(e.cause), location: num(e.location),
               cause_text: str(e.cause_text), cleared_by: str(e.cleared_by), calling: str(e.calling), called: str(e.called),
               calling_cut: e.calling_cut === true, called_cut: e.called_cut === true,
               messages: arr(e.messages).map((m) => ({ name: str(obj(m).name), n: num(obj(m).n), frame: num(obj(m).frame) })),
               message_count: num(e.message_count) ?? 0, ended: e.ended === true, open_at_trap: e.open_at_trap === true };
    }),
    call_counts: Object.fromEntries(['total', 'open', 'failed', 'not_shown', 'untracked']
      .map((k) => [k, num(obj(v.call_counts)[k]) ?? 0])),
    findings: arr(v.findings).map((x) => {
      const e = obj(x);
      return { kind: str(e.kind), severity: str(e.severity), text: str(e.text), elements: numList(e.elements),
               more_elements: num(e.more_elements) ?? 0, pool: str(e.pool) };
    }),
    finding_counts: Object.fromEntries(Object.entries(obj(v.finding_counts)).map(([k, n]) => [k, num(n) ?? 0])),
    pools,
    pool_series: {
      counters,
      buckets: arr(series.buckets).map((x) => {
        const b = obj(x);
        return { first: num(b.first) ?? 0, last: num(b.last) ?? 0, elements: Math.max(0, num(b.elements) ?? 0),
                 first_time: num(b.first_time), last_time: num(b.last_time), min: values(b.min), max: values(b.max) };
      }),
    },
    counts: Object.fromEntries(['elements', 'messages', 'events', 'traps', 'empty_runs', 'empty_elements', 'wrap_markers']
      .map((k) => [k, num(c[k]) ?? 0])),
    span: span && { first: num(span.first), last: num(span.last), wrapped: span.wrapped === true },
  };
}

const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;

// "2000 elements: 1751 messages, 230 events, 3 traps, 16 in 3 runs of empty
// elements, 1 wrap marker → 1987 rows", from the analysis' counts and the
// number of rows. Parts that are 0 are left out, but messages and events.
export function countsText(c, rowCount) {
  const parts = [plural(c.messages, 'message', 'messages'), plural(c.events, 'event', 'events')];
  if (c.traps) parts.push(plural(c.traps, 'trap', 'traps'));
  if (c.empty_runs) parts.push(`${c.empty_elements} in ${plural(c.empty_runs, 'run', 'runs')} of empty elements`);
  if (c.wrap_markers) parts.push(plural(c.wrap_markers, 'wrap marker', 'wrap markers'));
  return `${plural(c.elements, 'element', 'elements')}: ${parts.join(', ')} \u2192 ${plural(rowCount, 'row', 'rows')}`;
}

// The time of element n as its row shows it ('' for none).
export function elementTime(rows, nums, n) {
  const i = n === null ? -1 : elementRow(rows, nums, n);
  return i >= 0 && isTimed(rows[i]) ? rows[i].time : '';
}

// "0100 to 0160 ticks", the analysis' time span in the order of time with
// the times as the rows show them; where the buffer wrapped, also which
// element is the oldest ("00.200 to 50.000 s, from element 1234 on: the
// buffer wrapped"); '-' for a trail without a time.
export function spanText(span, rows, nums, tick) {
  if (!span || span.first === null || span.last === null) return '-';
  const text = `${elementTime(rows, nums, span.first)} to ${elementTime(rows, nums, span.last)} ${tick ? 's' : 'ticks'}`;
  return span.wrapped ? `${text}, from element ${span.first} on: the buffer wrapped` : text;
}

// The elements of a call's messages (at layer 3 and in their frames).
export function callElements(c) {
  return c.messages.flatMap((m) => [m.n, m.frame]).filter((n) => n !== null);
}

// A call as a row of the calls table.
export function callCells(c) {
  const number = (digits, cut) => (digits ? digits + (cut ? '\u2026' : '') : '-');
  return {
    nai: str(c.nai), cr: str(c.call_reference), dir: c.direction === 'outgoing' ? 'out' : c.direction === 'incoming' ? 'in' : '',
    state: c.state, cause: c.cause === null ? '-' : `${c.cause}/${c.location ?? '?'}`, by: c.cleared_by || '-',
    calling: number(c.calling, c.calling_cut), called: number(c.called, c.called_cut),
    messages: c.messages.map((m) => m.name || '?').join(' ') + (c.message_count > c.messages.length ? ` \u2026 (${c.message_count})` : ''),
  };
}

// A run-up entry as the pane shows it: sender and receiver, primitive (or
// the event), unit, and how often it came in a row.
export function runUpText(x) {
  const who = x.from || x.to ? `${x.from}->${x.to} ` : '';
  const unit = x.unit ? ' ' + x.unit : '';
  return `${who}${x.primitive}${unit}${x.repeats > 1 ? ` \u00d7${x.repeats} to ${x.last}` : ''}`;
}

// The trap as the pane names it.
export function trapText(t) {
  if (t.element !== null) return `Trap ${t.code ?? '?'} "${t.text}"${t.record ? ' and a TRAP record' : ''}`;
  if (t.record) return `TRAP record ${t.record_code ?? '?'}, after the newest element`;
  return 'No trap';
}

// The chart of the pool counters over time. Each counter the trail holds
// has a row: the series' buckets side by side in time order, each as wide as
// its share of the elements, drawn as a band from their least to their
// greatest value on a scale from 0 to the counter's maximum. Its marks: the
// floors a leak measured (at their elements, on the band's lower edge), and
// where a count held at its maximum (from its first element there to the
// end); the trap crosses every row (a TRAP record alone stands after the
// newest element). Gives the places in px in a chart width px wide:
// { height, x0, x1, edges (the buckets' left edges and the right end),
// rows: [{ counter, y0, y1, max, band: [[x, y]...], marks }], trap: x or
// null, xOf(n) }.
export const POOL_GEOMETRY = { left: 108, right: 10, top: 4, row: 24, gap: 7, axis: 14 };
export function poolChart(s, width, g = POOL_GEOMETRY) {
  const series = s ? s.pool_series : { counters: [], buckets: [] };
  const buckets = series.buckets;
  const x0 = g.left, x1 = Math.max(g.left + 1, width - g.right);
  const total = buckets.reduce((a, b) => a + b.elements, 0);
  const edges = [x0];
  let sum = 0;
  for (const b of buckets) {
    sum += b.elements;
    edges.push(total ? x0 + ((x1 - x0) * sum) / total : x1);
  }
  // A bucket across a wrap runs from the end of the file on to its start.
  const bucketOf = (n) => buckets.findIndex((b) => (b.first <= b.last ? n >= b.first && n <= b.last : n >= b.first || n <= b.last));
  const xOf = (n) => {
    const i = n === null ? -1 : bucketOf(n);
    if (i < 0) return null;
    const b = buckets[i];
    const f = b.first <= b.last ? (n - b.first + 0.5) / (b.last - b.first + 1) : 0.5;
    return edges[i] + (edges[i + 1] - edges[i]) * f;
  };
  const rows = [];
  series.counters.forEach((counter, k) => {
    const p = s.pools[counter];
    if (!p || p.max === null || !buckets.length) return;
    const y0 = g.top + rows.length * (g.row + g.gap), y1 = y0 + g.row;
    const scale = Math.max(1, p.max);
    const y = (v) => y1 - (Math.min(Math.max(v, 0), scale) / scale) * (y1 - y0);
    const top = [], bottom = [];
    buckets.forEach((b, i) => {
      top.push([edges[i], y(b.max[k])], [edges[i + 1], y(b.max[k])]);
      bottom.push([edges[i], y(b.min[k])], [edges[i + 1], y(b.min[k])]);
    });
    const marks = [];
    for (const f of s.findings) {
      if (f.pool !== counter) continue;
      if (f.kind === 'pool_leak') {
        const points = f.elements.map((n) => ({ n, x: xOf(n), y: y(buckets[bucketOf(n)]?.min[k] ?? 0) })).filter((m) => m.x !== null);
        if (points.length) marks.push({ kind: 'leak', n: points[0].n, points });
      } else if (f.kind === 'pool_exhaustion' && f.elements.length) {
        const x = xOf(f.elements[0]);
        if (x !== null) marks.push({ kind: 'exhaustion', n: f.elements[0], x, to: x1 });
      }
    }
    rows.push({ counter, k, y0, y1, max: p.max, band: [...top, ...bottom.reverse()], marks });
  });
  const t = s ? s.trap : null;
  const trap = !t || !rows.length ? null : t.element !== null ? xOf(t.element) : t.record ? x1 : null;
  const height = rows.length ? rows[rows.length - 1].y1 + g.axis : 0;
  const bucketAt = (x) => {
    for (let i = 0; i < buckets.length; i++) if (x >= edges[i] && x < edges[i + 1]) return i;
    return x >= x1 && buckets.length ? buckets.length - 1 : -1;
  };
  return { width, height, x0, x1, edges, rows, trap, xOf, bucketAt };
}

/* ---------- the filter ---------- */

// The lower-case text a row's filter looks through: its line, its unit's
// name, the whole names of its sender, receiver and primitive (the line may
// cut the primitive), and its continuation lines.
export function haystack(d, r) {
  if (r.kind === 'wrap') return '';
  let s = exactLine(d, r);
  if (r.kind === 'msg') s += '\n' + r.unit + '\n' + str(d.entities[r.from]) + '\n' + str(d.entities[r.to]) + '\n' + str(d.prims[r.prim]);
  if (r.more) s += '\n' + r.more;
  return s.toLowerCase();
}

// Where q (lower case) stands in text, in any case: [start, end) pairs, not
// overlapping, in order.
export function matchRanges(text, q) {
  const out = [];
  if (!q) return out;
  const t = text.toLowerCase();
  for (let at = t.indexOf(q); at >= 0; at = t.indexOf(q, at + q.length)) out.push([at, at + q.length]);
  return out;
}

/* ---------- the reading view ---------- */

// The tab stops of the reading view: closer than a terminal's, so that a
// decoder's indented lines keep to a narrow column.
export const READING_TAB = 4;

// Expands tabs to blanks, with stops every `stop` columns from the start of
// each line.
export function expandTabs(s, stop = READING_TAB) {
  if (s.indexOf('\t') < 0) return s;
  let out = '', col = 0;
  for (const ch of s) {
    if (ch === '\t') { const n = stop - (col % stop); out += ' '.repeat(n); col += n; }
    else if (ch === '\n') { out += ch; col = 0; }
    else { out += ch; col++; }
  }
  return out;
}

// Columns of a text as a terminal shows it (tab stops every 8 columns).
export function columns(s) {
  if (s.indexOf('\t') < 0) return s.length;
  let c = 0;
  for (const ch of s) c = ch === '\t' ? (c + 8) & ~7 : c + 1;
  return c;
}

// The columns of the reading view, left to right: which pieces each shows,
// and whether it belongs to the system columns that can be hidden (counters,
// pointers, and the nai, sapi, add and size fields). The last column, after
// these, holds the unit's name and the rest of the line, or an event's text,
// and wraps.
export const READING_COLUMNS = [
  { key: 'system', pieces: ['counters', 'pointers'], system: true },
  { key: 'time', pieces: ['time'] },
  { key: 'direction', pieces: ['direction'] },
  { key: 'names', pieces: ['names'] },
  { key: 'fields', pieces: ['fields'], system: true },
];

// The text of a reading column for a row (or for the column titles).
export function readingCell(r, column) {
  const parts = column.pieces.map((p) => str(r[p]));
  return parts.every((s) => !s) ? '' : parts.join(' ');
}

// The text of the last column, its tabs expanded: an event's text, or a
// message's unit and the rest of its line (runs and wrap markers show
// their line).
export function readingText(d, r) {
  if (r.kind === 'event' || r.kind === 'trap') return expandTabs(r.event);
  if (r.kind === 'msg') {
    const rest = expandTabs(r.rest);
    return r.unit ? (rest ? r.unit + ' ' + rest : r.unit) : rest;
  }
  return exactLine(d, r);
}

// The length of a reading column's text for a row, without building it.
function readingCellLength(r, column) {
  let n = 0, any = false;
  for (const p of column.pieces) {
    const s = r[p];
    if (typeof s === 'string' && s) { n += s.length; any = true; }
  }
  return any ? n + column.pieces.length - 1 : 0;
}

// The length of readingText(d, r), without building it.
export function readingTextLength(d, r) {
  const expanded = (s) => (s.indexOf('\t') < 0 ? s.length : expandTabs(s).length);
  if (r.kind === 'event' || r.kind === 'trap') return expanded(r.event);
  if (r.kind === 'msg') {
    const rest = expanded(r.rest);
    return r.unit ? r.unit.length + (rest ? 1 + rest : 0) : rest;
  }
  return exactLine(d, r).length;
}

// The width of each reading column: its widest text over the rows and its
// title, in characters.
export function readingWidths(d, rows) {
  const w = {};
  for (const c of READING_COLUMNS) w[c.key] = readingCellLength(d.column_titles, c);
  for (const r of rows) {
    if (r.kind === 'run' || r.kind === 'wrap') continue;
    for (const c of READING_COLUMNS) {
      const n = readingCellLength(r, c);
      if (n > w[c.key]) w[c.key] = n;
    }
  }
  return w;
}

// How a text wraps in a box of width characters: at its own line ends, and
// within a line after its last blank that keeps the line within the box
// (the blank may stand just past the edge), so that no word and no byte of
// hexadecimal is cut; a word longer than the box is cut at the edge. Gives
// the number of lines; pushes to breaks, when given, the offsets where the
// wrapped lines begin (not those that begin after a line end of the text).
export function wrapText(text, width, breaks = null) {
  if (width < 1) width = 1;
  let lines = 0;
  for (let start = 0; ; ) {
    const lineEnd = text.indexOf('\n', start);
    const end = lineEnd < 0 ? text.length : lineEnd;
    lines++;
    for (let s = start; end - s > width; lines++) {
      const blank = text.lastIndexOf(' ', s + width);
      s = blank > s ? blank + 1 : s + width;
      if (breaks) breaks.push(s);
    }
    if (lineEnd < 0) return lines;
    start = lineEnd + 1;
  }
}

// The text with a line end where it wraps in a box of width characters.
export function wrapped(text, width) {
  const breaks = [];
  wrapText(text, width, breaks);
  let out = '', at = 0;
  for (const b of breaks) { out += text.slice(at, b) + '\n'; at = b; }
  return out + text.slice(at);
}

/* ---------- printing ---------- */

// The rows printed for the rows of the filter (indices): the first `limit`
// of them, and how many were left out.
export function printSelection(visible, limit) {
  const n = Math.min(visible.length, limit);
  return { rows: Array.from(visible.slice(0, n)), left: visible.length - n };
}

/* ---------- lifelines ---------- */

// The spacing of n lifelines in display order: gaps[p] between the
// lifelines at positions p and p + 1, and gaps[n - 1] the room after the
// last one. A gap is min wide (the last one lastMin), wider where labels
// need it: each of needs is [lo, hi, width], a label that needs width
// between the lifelines at positions lo < hi, or beside the loop of a
// message to its sender at lo === hi (up to the next lifeline). A need is
// met by widening the gaps it spans evenly, the needs of the fewest gaps
// first, so that a label between neighbours widens only their gap.
export function lifelineGaps(n, needs, min, lastMin = min) {
  const gaps = Array.from({ length: n }, (_, p) => (p === n - 1 ? lastMin : min));
  const span = ([lo, hi]) => Math.max(1, hi - lo);
  for (const need of [...needs].sort((a, b) => span(a) - span(b))) {
    const [lo, , width] = need, end = lo + span(need);
    let have = 0;
    for (let p = lo; p < end; p++) have += gaps[p];
    if (have < width) for (let p = lo; p < end; p++) gaps[p] += (width - have) / (end - lo);
  }
  return gaps;
}

/* ---------- arrow labels ---------- */

export const ELLIPSIS = '\u2026';

// Cuts a label of the primitive's name and the unit's name to `room` pixels,
// as measure(text, part) gives the width of a text in the style of its part
// ('prim' or 'unit'); gap is the room between the two. The unit is kept
// whole when it can be, the primitive's name is cut first; a text that is cut
// ends in an ellipsis. Gives { prim, unit, cut }.
export function fitLabel(prim, unit, room, measure, gap) {
  const full = measure(prim, 'prim') + (unit ? gap + measure(unit, 'unit') : 0);
  if (full <= room) return { prim, unit, cut: false };
  const cutTo = (text, part, w) => {
    if (measure(text, part) <= w) return text;
    let lo = 0, hi = text.length;  // the longest prefix that fits with the ellipsis
    while (lo < hi) {
      const m = (lo + hi + 1) >> 1;
      if (measure(text.slice(0, m) + ELLIPSIS, part) <= w) lo = m; else hi = m - 1;
    }
    return lo > 0 ? text.slice(0, lo) + ELLIPSIS : '';
  };
  if (unit) {
    const unitW = measure(unit, 'unit');
    const primRoom = room - gap - unitW;
    const p = primRoom > 0 ? cutTo(prim, 'prim', primRoom) : '';
    if (p) return { prim: p, unit, cut: true };
    return { prim: '', unit: cutTo(unit, 'unit', room), cut: true };
  }
  return { prim: cutTo(prim, 'prim', room), unit: '', cut: true };
}
