// Takes a screenshot of a report page in headless Chromium, with the first
// folded decoder text opened and its row selected, so the picture shows the
// chart, the table and a Q.931 text; with a filter, typed into the filter
// box first. Optionally prints the page to PDF too. The pictures of the
// README are docs/report.png (the demo report; the browser tests compare it
// with a fresh one) and docs/report-setup.png (a generated mix of calls,
// filtered on SETUP), both made by the examples' report_screenshot target.
//
//   node tests/report/screenshot.mjs PAGE.html OUT.png [--size 1280x720] [--filter TEXT] [--pdf OUT.pdf]
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Browser } from './cdp.mjs';

export const screenshotSize = { width: 1280, height: 720 };

// The picture of a page as PNG bytes, the page's errors, and the page (still
// open, for the caller to close).
export async function shoot(browser, file, { width, height } = screenshotSize, filter = '') {
  const p = await browser.newPage({ width, height });
  await p.open(file);
  if (!(await p.waitDrawn())) throw new Error(`${file} was not drawn`);
  if (filter) {
    await p.click('#filter');
    await p.typeText(filter);
    if (!(await p.waitFor(() => performance.getEntriesByName('trail-filter').length > 0)))
      throw new Error(`${file}: the filter was not applied`);
  }
  if (await p.eval(() => !!document.querySelector('#body .fold'))) await p.click('#body .fold');
  await p.frames();
  return { png: await p.screenshot(), errors: p.errors, page: p };
}

// Compares two PNG pictures in a page: their sizes, and the share of pixels
// whose colour channels all lie within `tolerance` of the other picture's.
export async function comparePictures(page, a, b, tolerance) {
  return page.eval(async (a64, b64, tol) => {
    const pixels = async (b64png) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return { w: c.width, h: c.height, data: ctx.getImageData(0, 0, c.width, c.height).data };
    };
    const [x, y] = [await pixels(a64), await pixels(b64)];
    if (x.w !== y.w || x.h !== y.h) return { size: [[x.w, x.h], [y.w, y.h]], close: 0 };
    let close = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.abs(x.data[i] - y.data[i]) <= tol && Math.abs(x.data[i + 1] - y.data[i + 1]) <= tol &&
          Math.abs(x.data[i + 2] - y.data[i + 2]) <= tol) close++;
    }
    return { size: [[x.w, x.h], [y.w, y.h]], close: close / (x.w * x.h) };
  }, a.toString('base64'), b.toString('base64'), tolerance);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name) => { const i = args.indexOf(name); return i >= 0 ? args.splice(i, 2)[1] : undefined; };
  const size = opt('--size');
  const [width, height] = size ? size.split('x').map(Number) : [screenshotSize.width, screenshotSize.height];
  const pdf = opt('--pdf');
  const filter = opt('--filter') ?? '';
  const [file, out] = args;
  if (!file || !out) {
    console.error('usage: screenshot.mjs PAGE.html OUT.png [--size WxH] [--filter TEXT] [--pdf OUT.pdf]');
    process.exit(2);
  }
  const browser = await Browser.launch();
  try {
    const { png, errors, page } = await shoot(browser, file, { width, height }, filter);
    writeFileSync(out, png);
    if (pdf) writeFileSync(pdf, await page.pdf());
    if (errors.length) {
      console.error(errors.join('\n'));
      process.exitCode = 1;
    }
  } finally {
    await browser.close();
  }
}
