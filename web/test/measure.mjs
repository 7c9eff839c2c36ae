// Sizes and start-up of the web version in build-web/site, against its goals:
// the start screen interactive after at most 10 MB transferred, the whole app
// at most 45 MB, the WebAssembly module at most 5 MB compressed. Start-up is
// the time from navigation to the first drawn frame, the median of 5 loads in
// headless chromium, each in a fresh profile. Prints a table; measures, never fails.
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
// What one learner can fetch: every file but the other languages' pictures,
// at the density of the learner's screen (a phone's 1x, a tablet's 2x).
const langs = fs.readdirSync(path.join(site, 'res/images'), { withFileTypes: true }).filter((d) => d.isDirectory()).map((d) => d.name);
const forLearner = (code, dense) => files.filter((f) => {
  const r = rel(f);
  if (langs.some((l) => l !== code && r.startsWith(`res/images/${l}/`))) return false;
  const twin = r.replace(/(\.[a-z]+)$/, '@2x$1');
  if (dense) return r.includes('@2x') || !fs.existsSync(path.join(site, twin));
  return !r.includes('@2x');
}).reduce((n, f) => n + size(f), 0);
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

async function load() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenary-measure-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.LUMENARY_CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.lumenaryFirstFrame > 0, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => window.lumenaryFirstFrame);
    // Interactive: the start screen is up and none of its pictures is still on its way.
    await page.waitForFunction(() => {
      const s = JSON.parse(UTF8ToString(Module._lumenary_web_describe()));
      return s.scene === 'startscreen' && !s.changing;
    }, { timeout: 60000 });
    const interactive = bytes;
    await new Promise((r) => setTimeout(r, 1500));
    return { firstFrame, bytes: interactive };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const runs = [];
for (let i = 0; i < 5; i++) runs.push(await load());
server.close();
const times = runs.map((r) => r.firstFrame).sort((a, b) => a - b);
const start = Math.max(...runs.map((r) => r.bytes));
const startRaw = ['index.html', 'shell.js', 'lumenary.js', 'lumenary.wasm', 'base.json', 'base.bin']
  .reduce((n, f) => n + size(path.join(site, f)), 0);

const row = (what, value, goal) => console.log(`${what.padEnd(44)} ${value.padStart(12)}   ${goal || ''}`);
row('WebAssembly module, gzip', `${(gz(wasm) / MB).toFixed(2)} MB`, `goal <= 5 MB (raw ${(size(wasm) / MB).toFixed(2)} MB)`);
row('start screen interactive, transferred (gzip)', `${(start / MB).toFixed(2)} MB`, `goal <= 10 MB (start files uncompressed: ${(startRaw / MB).toFixed(2)} MB)`);
for (const code of ['en', 'ru', 'ja'])
  for (const dense of [false, true])
    row(`whole app, one learner (${code}, ${dense ? 'tablet 2x' : 'phone 1x'})`, `${(forLearner(code, dense) / MB).toFixed(1)} MB`, 'goal <= 45 MB');
row('the whole site, every language', `${(total / MB).toFixed(1)} MB`, `${files.length} files`);
row('start-up to first frame, median of 5', `${times[2].toFixed(0)} ms`, `(${times.map((t) => t.toFixed(0)).join(', ')})`);
