// Writes a report page from the template and a trail data file, as the
// exporter does: the template's bytes before the placeholder, the data as
// JSON with every <, > and & written as \u003c, \u003e, \u0026 (so no text
// of the dump can close the script element), then the bytes after it.
//
//   node tests/browser/make_page.mjs DATA.json OUT.html
//   node tests/browser/make_page.mjs --check-hash     (the template's CSP hash)
//   node tests/browser/make_page.mjs --write-hash     (after editing its script)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const templatePath = join(here, '..', '..', 'export', 'report', 'report.html');
export const placeholder = '/*@TRAIL_DATA@*/';

export function readTemplate() {
  return readFileSync(templatePath, 'utf8');
}

// The page's own script is its last script element; the content security
// policy lets only that exact text run.
const scriptRe = /<script>([\s\S]*?)<\/script>\s*<\/body>/;
const cspRe = /script-src 'sha256-([^']*)'/;

export function scriptHash(template) {
  const m = scriptRe.exec(template);
  if (!m) throw new Error('the template has no closing script element');
  return createHash('sha256').update(m[1], 'utf8').digest('base64');
}

export function checkTemplate(template) {
  const parts = template.split(placeholder);
  if (parts.length !== 2) throw new Error(`the template must hold the placeholder exactly once (found ${parts.length - 1})`);
  const have = cspRe.exec(template)?.[1];
  if (have !== scriptHash(template))
    throw new Error('the template script changed but its CSP hash did not: run node tests/browser/make_page.mjs --write-hash');
  return parts;
}

export function encodeData(data) {
  return JSON.stringify(data).replace(/[<>&]/g, (c) => '\\u00' + c.charCodeAt(0).toString(16).padStart(2, '0'));
}

export function makePage(data, template = readTemplate()) {
  const [before, after] = checkTemplate(template);
  return before + encodeData(data) + after;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const t = readTemplate();
  if (args[0] === '--write-hash') {
    writeFileSync(templatePath, t.replace(cspRe, `script-src 'sha256-${scriptHash(t)}'`));
  } else if (args[0] === '--check-hash') {
    checkTemplate(t);
  } else if (args.length === 2) {
    writeFileSync(args[1], makePage(JSON.parse(readFileSync(args[0], 'utf8')), t));
  } else {
    console.error('usage: make_page.mjs DATA.json OUT.html | --check-hash | --write-hash');
    process.exit(2);
  }
}
