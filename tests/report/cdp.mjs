// A small DevTools-protocol client: starts headless Chromium with the
// protocol on a pipe (fds 3 and 4, NUL-terminated JSON messages) and drives
// one page. Used by the browser tests, the screenshot script and the
// benchmark; it needs nothing but Node and the system's Chromium.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export function chromiumPath() {
  return process.env.CHROMIUM || '/usr/bin/chromium';
}

// Without the background-networking flags Chromium tries to reach its
// services, and this machine's closed network refuses those connections.
const flags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-dev-shm-usage', '--remote-debugging-pipe',
];

export class Browser {
  static async launch() {
    const exe = chromiumPath();
    if (!existsSync(exe)) throw new Error(`no Chromium at ${exe} (set CHROMIUM)`);
    const profile = mkdtempSync(join(tmpdir(), 'report-chromium-'));
    const proc = spawn(exe, [...flags, `--user-data-dir=${profile}`, 'about:blank'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const b = new Browser(proc, profile);
    await b.send('Target.setDiscoverTargets', { discover: false });
    return b;
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.stderr = '';
    this.exited = false;
    proc.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buf = '';
    proc.stdio[4].on('data', (chunk) => {
      buf += chunk.toString('utf8');
      let end;
      while ((end = buf.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buf.slice(0, end));
        buf = buf.slice(end + 1);
        this.dispatch(msg);
      }
    });
    proc.on('exit', () => {
      this.exited = true;
      for (const { reject } of this.pending.values())
        reject(new Error(`Chromium exited\n${this.stderr}`));
      this.pending.clear();
    });
  }

  dispatch(msg) {
    if (msg.id !== undefined) {
      const p = this.pending.get(msg.id);
      if (!p) return;
      this.pending.delete(msg.id);
      clearTimeout(p.timer);
      if (msg.error) p.reject(new Error(`${p.method}: ${msg.error.message}`));
      else p.resolve(msg.result);
    } else {
      for (const l of this.listeners) l(msg);
    }
  }

  send(method, params = {}, sessionId = undefined, timeoutMs = 60000) {
    if (this.exited) return Promise.reject(new Error(`Chromium exited\n${this.stderr}`));
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer in ${timeoutMs} ms`));
      }, timeoutMs);
      this.pending.set(id, { resolve, reject, timer, method });
      this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  async newPage({ width = 1280, height = 800 } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    // A page in the background gets no animation frames: the one page of a
    // test is in front, and has the focus.
    await page.send('Page.bringToFront');
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.setViewport(width, height);
    return page;
  }

  async close() {
    if (!this.exited) {
      const gone = new Promise((r) => this.proc.once('exit', r));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.proc.kill('SIGKILL'), 5000);
      await gone;
      clearTimeout(timer);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    // Everything the page reported as an error: console.error calls,
    // uncaught exceptions, and the browser's own log (failed loads, blocked
    // resources, security violations).
    this.errors = [];
    // How long eval waits for an answer: far longer than any step of the
    // tests takes on a busy machine, so that only a page that hangs fails.
    this.evalTimeoutMs = 120000;
    browser.listeners.add((msg) => {
      if (msg.sessionId !== sessionId) return;
      const p = msg.params;
      if (msg.method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert'))
        this.errors.push(`console.${p.type}: ${p.args.map((a) => a.value ?? a.description).join(' ')}`);
      else if (msg.method === 'Runtime.exceptionThrown')
        this.errors.push(`exception: ${p.exceptionDetails.exception?.description ?? p.exceptionDetails.text}`);
      else if (msg.method === 'Log.entryAdded' && p.entry.level === 'error')
        this.errors.push(`log: ${p.entry.text} ${p.entry.url ?? ''}`);
      else if (msg.method === 'Page.loadEventFired' && this.onLoad) this.onLoad();
    });
  }

  send(method, params = {}, timeoutMs) {
    return this.browser.send(method, params, this.sessionId, timeoutMs);
  }

  setViewport(width, height) {
    return this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  }

  // Opens a file (or URL) and waits for the load event.
  async open(pathOrUrl) {
    const url = /^[a-z]+:/.test(pathOrUrl) ? pathOrUrl : pathToFileURL(pathOrUrl).href;
    const loaded = new Promise((r) => { this.onLoad = r; });
    const res = await this.send('Page.navigate', { url });
    if (res.errorText) throw new Error(`navigating to ${url}: ${res.errorText}`);
    await loaded;
    this.onLoad = null;
  }

  // Evaluates an expression (or a function and its JSON arguments) in the
  // page, awaiting a returned promise, and gives back its JSON value.
  async eval(fnOrExpr, ...args) {
    const expression = typeof fnOrExpr === 'function'
      ? `(${fnOrExpr})(...${JSON.stringify(args)})` : fnOrExpr;
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true },
                              this.evalTimeoutMs);
    if (r.exceptionDetails) {
      throw new Error(`in page: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  // Waits, frame by frame, until a page function of the arguments returns
  // true; false when it has not after timeoutMs. The default is long so that
  // a machine busy with other work does not fail a test: a page that works
  // answers within a frame or two.
  async waitFor(fn, arg = null, timeoutMs = 90000) {
    return this.eval(`new Promise((done) => {
      const test = (${fn}), arg = ${JSON.stringify(arg)}, t0 = performance.now();
      const tick = () => {
        if (test(arg)) done(true);
        else if (performance.now() - t0 > ${timeoutMs}) done(false);
        else requestAnimationFrame(tick);
      };
      tick();
    })`);
  }

  // Waits for the report page's mark that it has drawn its rows (or its
  // message that it has no trail to draw).
  waitDrawn(timeoutMs) {
    return this.waitFor(() => performance.getEntriesByName('trail-drawn').length > 0 ||
                              !document.getElementById('load-error').hidden, null, timeoutMs);
  }

  // Waits for the next two animation frames of the page: what a change
  // scheduled is then drawn.
  frames() {
    return this.eval(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }

  // A real mouse click at a point of the viewport.
  async clickAt(x, y) {
    const base = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...base });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...base });
  }

  // Clicks the centre of the first element matching the selector (or of the
  // box a page function returns); fails when it lies outside the viewport.
  async click(selector) {
    const box = await this.eval((sel) => {
      const el = document.querySelector(sel);
      if (!el) return null;
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: innerWidth, h: innerHeight };
    }, selector);
    if (!box) throw new Error(`nothing matches ${selector}`);
    if (box.x < 0 || box.y < 0 || box.x >= box.w || box.y >= box.h) throw new Error(`${selector} is off screen`);
    await this.clickAt(box.x, box.y);
  }

  async typeText(text) {
    await this.send('Input.insertText', { text });
  }

  async key(key, code = key, keyCode = 0) {
    const base = { key, code, windowsVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...base });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async pdf() {
    const { data } = await this.send('Page.printToPDF', { preferCSSPageSize: true, printBackground: true }, 300000);
    return Buffer.from(data, 'base64');
  }

  async close() {
    await this.browser.send('Target.closeTarget', { targetId: this.targetId });
  }
}
