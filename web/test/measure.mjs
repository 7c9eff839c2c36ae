// Sizes and speed of the web version in build-web/site, against its goals:
// the start screen interactive after at most 10 MB transferred, the whole app
// at most 45 MB, the WebAssembly module at most 5 MB compressed, and the live
// camera's photo on the screen within 100 ms of a touch. Start-up is the time
// from navigation to the first drawn frame, the median of 5 loads in headless
// chromium, each in a fresh profile, for a phone (844 by 390 at a pixel ratio
// of 3) and a tablet (1024 by 768 at 2: 2048 by 1536 pixels). Prints a table;
// measures, never fails. `--skip-camera` leaves the camera out.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.LUMENARY_WEB_SITE || path.resolve(here, '../../build-web/site');
const MB = 1e6;
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const files = [];
(function walk(dir) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) walk(p);
    else files.push(p);
  }
})(site);
const rel = (f) => path.relative(site, f);
const size = (f) => fs.statSync(f).size;
const total = files.reduce((n, f) => n + size(f), 0);
const langs = new Set(['de', 'es', 'fi', 'fr', 'id', 'it', 'ja', 'ko', 'ms', 'no', 'pt', 'ru', 'zh']);

// Everything one learner's device can fetch: every file but the pictures, and
// of each picture the one variant the app picks for the learner's language and
// screen (its own language's before the plain one, twice the density first on a
// dense screen), as the engine's picture lookup does.
const pictureRe = /^res\/((?:[^/]+\/)*?)((?:[a-z]{2}\/)?)([^/]+?)(@2x)?(\.png|\.jpg)$/;
const present = new Set(files.map(rel));
function forLearner(code, dense) {
  let bytes = 0;
  const names = new Set();
  for (const f of files) {
    const m = rel(f).match(pictureRe);
    if (!m || (m[2] && !langs.has(m[2].slice(0, 2)))) {
      bytes += size(f);
      continue;
    }
    names.add(`${m[1]}|${m[3]}|${m[5]}`);
  }
  for (const name of names) {
    const [folder, stem, ext] = name.split('|');
    const order = [];
    if (code !== 'en') {
      if (dense) order.push(`${folder}${code}/${stem}@2x${ext}`);
      order.push(`${folder}${code}/${stem}${ext}`);
    }
    if (dense) order.push(`${folder}${stem}@2x${ext}`);
    order.push(`${folder}${stem}${ext}`);
    const pick = order.find((p) => present.has(`res/${p}`));
    if (pick) bytes += size(path.join(site, 'res', pick));
  }
  return bytes;
}
const wasm = path.join(site, 'lumenary.wasm');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };
// Served as a production server would: compressible files gzipped.
const server = http.createServer((req, res) => {
  const p = path.join(site, decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html');
  if (!p.startsWith(site) || !fs.existsSync(p) || fs.statSync(p).isDirectory()) return res.writeHead(404).end();
  const headers = { 'Content-Type': types[path.extname(p)] || 'application/octet-stream' };
  if (/\.(html|js|wasm|json|bin|webmanifest)$/.test(p) && /gzip/.test(req.headers['accept-encoding'] || '')) {
    res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip' });
    res.end(zlib.gzipSync(fs.readFileSync(p), { level: 6 }));
    return;
  }
  res.writeHead(200, headers);
  fs.createReadStream(p).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const devices = {
  phone: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  tablet: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
};

async function withBrowser(fn) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenary-measure-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.LUMENARY_CHROMIUM || '/usr/bin/chromium', headless: true, args,
    protocolTimeout: 120000 });
  try {
    return await fn(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const stage = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._lumenary_web_describe())));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function settledOn(page, scene) {
  await page.waitForFunction((name) => {
    const s = JSON.parse(UTF8ToString(Module._lumenary_web_describe()));
    return s.scene === name && !s.changing;
  }, { timeout: 60000 }, scene);
}

// One load in a fresh profile: the first frame, the bytes until the start
// screen is interactive (up, and none of its pictures still on its way), and
// the pixels per content unit that choose the pictures' density.
async function load(device) {
  return withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.setViewport(device);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.lumenaryFirstFrame > 0, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.lumenaryFirstFrame);
    await settledOn(page, 'startscreen');
    const interactive = bytes;
    const scale = (await stage(page)).metrics.scale;
    await sleep(1500);
    return { firstFrame, bytes: interactive, scale };
  });
}

// The live camera on a phone: from a touch on one of its sliders to the frame
// that shows the photo taken with the new setting. A drag shows the quick
// photo, a lift the full one. Times are from the touch event's arrival in the
// page to the end of the frame that drew its photo (the browser shows that
// frame at its next refresh).
async function camera() {
  const device = devices.phone;
  return withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.setViewport(device);
    await page.goto(url, { waitUntil: 'load' });
    await settledOn(page, 'startscreen');
    await sleep(1000); // the buttons' entrance
    await page.evaluate(() => {
      for (const type of ['touchstart', 'touchmove', 'touchend'])
        document.addEventListener(type, () => { window.lastTouchAt = performance.now(); }, true);
    });
    const toCss = (m, x, y) => [(m.offsetX + x * m.scale) / device.deviceScaleFactor, (m.offsetY + y * m.scale) / device.deviceScaleFactor];
    let s = await stage(page);
    // Tapped again while the start screen's entrance still moves its buttons.
    for (let i = 0; i < 10 && s.scene !== 'camera'; i++) {
      const button = s.nodes.find((n) => n.kind === 'image' && n.file === 'images/camn.png');
      if (button) await page.touchscreen.tap(...toCss(s.metrics, button.bounds[0] + button.bounds[2] / 2, button.bounds[1] + button.bounds[3] / 2));
      await sleep(1000);
      s = await stage(page);
      if (process.env.LUMENARY_MEASURE_DEBUG) console.error('camera tap', i, s.scene, s.changing, !!button);
    }
    await settledOn(page, 'camera');
    await sleep(800);
    s = await stage(page);
    // The rows' sliders: 300 units wide from x 640, the first track centre at
    // y 247 (a row's top plus its label and half the slider), 62 units apart.
    const rows = { aperture: 1, iso: 2, 'focal length': 3, focus: 4 };
    const shown = async () => {
      const t = await page.evaluate(async () => {
        const since = window.lastTouchAt;
        const end = performance.now() + 3000;
        while (!(Module.lumenaryDrawnAt > since) && performance.now() < end) await new Promise((r) => setTimeout(r, 1));
        return Module.lumenaryDrawnAt > since ? Module.lumenaryDrawnAt - since : NaN;
      });
      await sleep(120);
      return t;
    };
    const out = {};
    for (const [name, row] of Object.entries(rows)) {
      const y = 247 + 62 * row;
      const drag = [], lift = [];
      for (let i = 0; i < 5; i++) {
        const touch = await page.touchscreen.touchStart(...toCss(s.metrics, 660 + 30 * i, y));
        await shown();
        for (let k = 1; k <= 4; k++) {
          await touch.move(...toCss(s.metrics, 660 + 30 * i + 12 * k, y));
          drag.push(await shown());
        }
        await touch.end();
        lift.push(await shown());
      }
      out[name] = { drag, lift };
    }
    return out;
  });
}

const row = (what, value, goal) => console.log(`${what.padEnd(48)} ${value.padStart(12)}   ${goal || ''}`);
const median = (xs) => { const v = xs.filter((x) => !Number.isNaN(x)).sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };
const max = (xs) => Math.max(...xs.filter((x) => !Number.isNaN(x)));

row('WebAssembly module, gzip', `${(gz(wasm) / MB).toFixed(2)} MB`, `goal <= 5 MB (raw ${(size(wasm) / MB).toFixed(2)} MB)`);
// What the start costs from a server that compresses nothing.
const startRaw = ['index.html', 'shell.js', 'lumenary.js', 'lumenary.wasm', 'base.json', 'base.bin']
  .reduce((n, f) => n + size(path.join(site, f)), 0);
row('start files, uncompressed', `${(startRaw / MB).toFixed(2)} MB`, '(a server that compresses nothing)');
for (const [name, device] of Object.entries(devices)) {
  const runs = [];
  for (let i = 0; i < 5; i++) runs.push(await load(device));
  const times = runs.map((r) => r.firstFrame).sort((a, b) => a - b);
  const dense = runs[0].scale >= 2;
  row(`${name}: pixels per content unit, pictures`, `${runs[0].scale.toFixed(2)}, ${dense ? '2x' : '1x'}`);
  row(`${name}: start screen interactive, transferred`, `${(Math.max(...runs.map((r) => r.bytes)) / MB).toFixed(2)} MB`, 'goal <= 10 MB');
  row(`${name}: start-up to first frame, median of 5`, `${times[2].toFixed(0)} ms`, `(${times.map((t) => t.toFixed(0)).join(', ')})`);
  for (const code of ['en', 'ru', 'ja'])
    row(`${name}: whole app, one learner (${code})`, `${(forLearner(code, dense) / MB).toFixed(1)} MB`, 'goal <= 45 MB');
}
row('the whole site, every language and density', `${(total / MB).toFixed(1)} MB`, `${files.length} files`);
if (!process.argv.includes('--skip-camera')) {
  const times = await camera();
  for (const [name, t] of Object.entries(times)) {
    row(`camera, touch to photo: ${name}, drag`, `${median(t.drag).toFixed(0)} ms`, `max ${max(t.drag).toFixed(0)} ms of ${t.drag.length}; goal <= 100 ms`);
    row(`camera, touch to photo: ${name}, lift`, `${median(t.lift).toFixed(0)} ms`, `max ${max(t.lift).toFixed(0)} ms of ${t.lift.length}; goal <= 100 ms`);
  }
}
server.close();
