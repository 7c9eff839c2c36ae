// The web version in a real browser: Debian's chromium, headless, as a phone
// in landscape with a touch screen. Every step is a touch on the canvas (or
// the browser's own back); the app's stage is read through the module's
// describe hook. Screenshots of the steps go to build-web/screenshots/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.LUMENARY_WEB_SITE || path.join(root, 'build-web/site');
const shots = process.env.LUMENARY_WEB_SHOTS || path.join(root, 'build-web/screenshots');
const chromium = process.env.LUMENARY_CHROMIUM || '/usr/bin/chromium';
const strings = (code) => JSON.parse(fs.readFileSync(path.join(root, 'strings', code + '.json'), 'utf8'));
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.jpg': 'image/jpeg' };

// A static server on a free port of this machine; closing it is "offline".
// Setting `server.deployment` to a name serves a new deployment of the same
// files: a service worker of another version and a page that carries the name.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, rel);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    const name = server.deployment;
    if (name && (rel === 'sw.js' || rel === 'index.html')) {
      let body = fs.readFileSync(file, 'utf8');
      if (rel === 'sw.js') body = body.replace(/const VERSION = '[^']*'/, `const VERSION = '${name}'`);
      else body = body.replace('<head>', `<head>\n<meta name="deployment" content="${name}">`);
      res.end(body);
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
  server.keepAliveTimeout = 1000;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(lang) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenary-chromium-'));
  // Headless chromium gives the page the languages of --accept-lang; --lang
  // sets its own. WebGL runs on its software renderer. Sound waits for a
  // touch, as on a phone.
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    `--lang=${lang}`, `--accept-lang=${lang}`, `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
    env: { ...process.env, LANGUAGE: lang, LANG: lang === 'en' ? 'C.UTF-8' : `${lang}_${lang.toUpperCase()}.UTF-8` },
    protocolTimeout: 120000 });
  browser.profile = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

async function open(browser, url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e && e.message ? e.message : e)));
  await page.setViewport(phone);
  await page.goto(url, { waitUntil: 'load' });
  await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.lumenaryFirstFrame > 0, { timeout: 60000 });
}

const stage = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._lumenary_web_describe())));

// Waits until the scene is `name` and no scene change is under way.
async function settledOn(page, name, timeout = 20000) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await stage(page);
    if (s.scene === name && !s.changing) {
      await new Promise((r) => setTimeout(r, 400)); // entrance animations
      return stage(page);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`scene ${s && s.scene} instead of ${name}`);
}

// The visible node that `match` picks, and a touch at its centre, in CSS pixels.
async function tapOn(page, match, what) {
  const s = await stage(page);
  const m = s.metrics;
  const hits = s.nodes.filter(match).filter((n) => {
    const cx = (m.offsetX + (n.bounds[0] + n.bounds[2] / 2) * m.scale) / phone.deviceScaleFactor;
    const cy = (m.offsetY + (n.bounds[1] + n.bounds[3] / 2) * m.scale) / phone.deviceScaleFactor;
    return cx >= 0 && cy >= 0 && cx <= phone.width && cy <= phone.height;
  });
  assert.ok(hits.length > 0, `nothing to tap for ${what} on ${s.scene}`);
  const n = hits[hits.length - 1]; // the topmost
  const x = (m.offsetX + (n.bounds[0] + n.bounds[2] / 2) * m.scale) / phone.deviceScaleFactor;
  const y = (m.offsetY + (n.bounds[1] + n.bounds[3] / 2) * m.scale) / phone.deviceScaleFactor;
  await page.touchscreen.tap(x, y);
}
const text = (t) => (n) => n.kind === 'text' && n.text.trim() === t.trim();
const picture = (file) => (n) => n.kind === 'image' && n.file === file;

async function shot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + '.png') });
}

// The status icon beside the Aperture entry of the Camera Basics list.
function apertureIcon(s) {
  const entry = s.nodes.find(text('Aperture'));
  assert.ok(entry, 'the Aperture entry is on the list');
  const cy = entry.bounds[1] + entry.bounds[3] / 2;
  const icons = s.nodes.filter((n) => n.kind === 'image' && /images\/(dn|play)\.png$/.test(n.file));
  const near = icons.find((n) => Math.abs(n.bounds[1] + n.bounds[3] / 2 - cy) < 40);
  assert.ok(near, 'a status icon beside the Aperture entry');
  return near.file;
}

describe('the web version on a phone', () => {
  let server, url, browser, page;
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'index.html')), `no site in ${site}: run bash scripts/web.sh --build-only`);
    server = await serve(site);
    url = `http://127.0.0.1:${server.address().port}/`;
    browser = await launch('en');
  });
  after(async () => {
    if (browser) await close(browser);
    if (server) server.close();
  });

  test('taps go from the start screen through the Aperture chapter, and the done icon stays after a reload', { timeout: 240000 }, async () => {
    page = await open(browser, url);
    await settledOn(page, 'startscreen');
    await shot(page, '01-start');
    const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    assert.notEqual(await sound(), 'running', 'no sound before the first touch');
    await tapOn(page, text('Start'), 'Start');
    // The first touch makes the sound's context and lets it run.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
      { timeout: 5000 }).catch(async () => assert.fail(`sound after the first touch: ${await sound()}`));
    await settledOn(page, 'menu');
    await shot(page, '02-menu');
    await tapOn(page, text('Camera Basics'), 'Camera Basics');
    let s = await settledOn(page, 'basics1');
    assert.equal(apertureIcon(s), 'images/play.png');
    await shot(page, '03-camera-basics');
    await tapOn(page, text('Aperture'), 'Aperture');
    await settledOn(page, 'aperture1');
    await shot(page, '04-aperture');
    // The next button through every slide and scene of the chapter.
    const seen = [];
    for (let i = 0; i < 40; i++) {
      s = await stage(page);
      if (s.scene === 'basics1' && !s.changing) break;
      // The chapter's end scene goes on to the list through its home picture.
      const next = s.scene === 'aperture4' ? 'images/home.png' : 'images/next.png';
      if (s.changing || !s.nodes.some(picture(next))) {
        await new Promise((r) => setTimeout(r, 150));
        continue;
      }
      if (!seen.includes(s.scene)) {
        seen.push(s.scene);
        await shot(page, `05-${s.scene}`);
      }
      await tapOn(page, picture(next), 'next');
      await new Promise((r) => setTimeout(r, 700));
    }
    assert.deepEqual(seen, ['aperture1', 'aperture2', 'aperture3', 'aperture4']);
    s = await settledOn(page, 'basics1');
    assert.equal(apertureIcon(s), 'images/dn.png');
    await shot(page, '06-done');
    // A still screen draws nothing, though the browser calls back every frame.
    await new Promise((r) => setTimeout(r, 1000));
    const frames = await page.evaluate(() => Module._lumenary_web_frames());
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(await page.evaluate(() => Module._lumenary_web_frames()), frames, 'no frames drawn on a still screen');

    await page.reload({ waitUntil: 'load' });
    await started(page);
    s = await stage(page);
    if (s.scene !== 'basics1') {
      await settledOn(page, 'startscreen');
      await tapOn(page, text('Start'), 'Start');
      await settledOn(page, 'menu');
      await tapOn(page, text('Camera Basics'), 'Camera Basics');
    }
    s = await settledOn(page, 'basics1');
    assert.equal(apertureIcon(s), 'images/dn.png');
    await shot(page, '07-done-after-reload');
    assert.deepEqual(page.errors, []);
  });

  test("the browser's back is the device's back key, and the page stays", { timeout: 60000 }, async () => {
    // On a chapter list the app-wide rule leads to the menu, and there to the start screen.
    await settledOn(page, 'basics1');
    await page.touchscreen.tap(5, 5); // a touch: the page's own history entry exists from the first one
    await page.goBack();
    await settledOn(page, 'menu');
    await shot(page, '08-back-to-menu');
    await page.goBack();
    await settledOn(page, 'startscreen');
    assert.match(page.url(), /^http:\/\/127\.0\.0\.1:\d+\/$/);
    // The live camera's own rule: back returns to where it was opened from.
    await tapOn(page, picture('images/camn.png'), 'the camera');
    await settledOn(page, 'camera');
    await new Promise((r) => setTimeout(r, 500)); // its first photo
    await shot(page, '09-camera');
    await page.goBack();
    await settledOn(page, 'startscreen');
  });

  test('a new deployment replaces the offline copy', { timeout: 90000 }, async () => {
    const cacheNames = () => page.evaluate(() => caches.keys());
    await page.evaluate(() => navigator.serviceWorker.ready);
    const old = await cacheNames();
    assert.equal(old.length, 1);
    server.deployment = 'next';
    // The open page finds the new version; it takes over and the old copy goes.
    await page.reload({ waitUntil: 'load' });
    await started(page);
    await page.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0] === 'lumenary-next'), { timeout: 30000 })
      .catch(async () => assert.fail(`caches: ${(await cacheNames()).join(', ')}`));
    // The next start runs the new version.
    await page.reload({ waitUntil: 'load' });
    await started(page);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=deployment]')?.content), 'next');
    await settledOn(page, 'startscreen');
  });

  test('offline after the first load, the app still starts', { timeout: 90000 }, async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await closed;
    await page.reload({ waitUntil: 'load' });
    await started(page);
    const s = await stage(page);
    assert.ok(s.nodes.some((n) => n.kind === 'text'), 'texts on the screen');
    await shot(page, '10-offline');
    server = null;
  });
});

describe("the browser's language gives the start screen in it", () => {
  for (const lang of ['ru', 'ja']) {
    test(lang, { timeout: 120000 }, async () => {
      const server = await serve(site);
      const browser = await launch(lang);
      try {
        const page = await open(browser, `http://127.0.0.1:${server.address().port}/`);
        const s = await settledOn(page, 'startscreen');
        const start = strings(lang).startscreen[0];
        assert.ok(s.nodes.some(text(start)), `"${start}" on the start screen`);
        await shot(page, `11-start-${lang}`);
      } finally {
        await close(browser);
        server.close();
      }
    });
  }
});
