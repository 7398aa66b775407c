// Plays the web build in headless Chromium the way a phone player would: a landscape phone
// viewport with touch, real touch events through Chromium's input protocol, and the page's small
// `td` object only to find where to tap and to read the game's state back.
//
//   node browser_test.mjs [--build DIR] [--shots DIR] [--chromium PATH] [--only CASE,...]
//                         [--busy-seconds S] [--stop-on-failure]
//
// Cases: flow (stage choice -> stage 1, buy, place, skip), noscroll, fingers (second finger,
// cancelled drag), device (the device input screen), timings (first frame, busy frame, download).
// Screenshots and timings.json go to --shots (default BUILD/shots).

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

// Stage 1, seed 3, bot: the five seconds of game time from here hold the most enemies on the road
// at once (up to 15) and the most sprites of the match (td-sim, sampled every second).
const kBusySeconds = 474;
const kBusySeed = 3;
// A phone held sideways (CSS pixels), at twice the pixel density.
export const kPhone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const kPhoneAgent =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';
// What the phone's sensors read in the device input case: m/s² with gravity, rad/s (the page's
// motion events give degrees/s, to 0.1; the same on every axis, as browsers name the rotation
// axes differently), and the attitude in degrees.
const kSensors = {
  accelerometer: { x: 1, y: 2, z: 9.8 },
  gyroscope: { x: 0.5, y: 0.5, z: 0.5 },
  orientation: { alpha: 10, beta: 20, gamma: 30 },
};
const kReadyMs = 120_000;     // loading and compiling the wasm on a slow CI core
const kBusyReadyMs = 240_000; // the same plus stepping minutes of a match before the first frame
const kWholeRunMs = 900_000;  // nothing here may hang the test run

// ---------------------------------------------------------------------------------------------
// Command line

function parseArgs(argv) {
  const opts = { build: path.join(root, 'build-web'), shots: null, chromium: '/usr/bin/chromium', only: null,
                 busySeconds: kBusySeconds, keepGoing: true };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--build') opts.build = path.resolve(next());
    else if (a === '--shots') opts.shots = path.resolve(next());
    else if (a === '--chromium') opts.chromium = next();
    else if (a === '--only') opts.only = next().split(',').filter(Boolean);
    else if (a === '--busy-seconds') opts.busySeconds = Number(next());
    else if (a === '--stop-on-failure') opts.keepGoing = false;
    else throw new Error(`unknown argument ${a}`);
  }
  if (!opts.shots) opts.shots = path.join(opts.build, 'shots');
  if (!(opts.busySeconds >= 0)) throw new Error('--busy-seconds needs a number of seconds');
  return opts;
}

// ---------------------------------------------------------------------------------------------
// A static server for the build folder, on 127.0.0.1 and a free port

const kMime = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

export function startServer(dir) {
  const base = path.resolve(dir);
  const missing = [];
  const server = http.createServer((req, res) => {
    const fail = (code, text) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(text);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return fail(405, 'only GET and HEAD');
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      return fail(400, 'bad path');
    }
    let file = path.resolve(base, '.' + rel);
    if (file !== base && !file.startsWith(base + path.sep)) return fail(403, 'outside the build folder');
    fs.stat(file, (err, st) => {
      if (!err && st.isDirectory()) {
        file = path.join(file, 'index.html');
        try {
          st = fs.statSync(file);
        } catch (e) {
          err = e;
        }
      }
      if (err || !st.isFile()) {
        missing.push(rel);
        return fail(404, 'not found');
      }
      res.writeHead(200, {
        'Content-Type': kMime[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-store',
      });
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).on('error', () => res.destroy()).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ server, url: `http://127.0.0.1:${port}/`, missing });
    });
  });
}

// ---------------------------------------------------------------------------------------------
// Small helpers

class Failure extends Error {}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Failure(`timed out after ${ms / 1000} s: ${what}`)), ms);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

// A field's value as td-sim's `expect` reads it: strings come quoted.
function unquote(v) {
  return typeof v === 'string' && v.length >= 2 && v.startsWith('"') && v.endsWith('"') ? v.slice(1, -1) : v;
}

// The comparison td-sim's `expect` makes: numbers with a 1e-4 tolerance, anything else as text.
export function compare(got, op, want) {
  const g = unquote(String(got));
  const w = String(want);
  const gn = Number(g);
  const wn = Number(w);
  if (g.trim() !== '' && w.trim() !== '' && Number.isFinite(gn) && Number.isFinite(wn)) {
    const eq = Math.abs(gn - wn) <= 1e-4;
    switch (op) {
      case '==': return eq;
      case '!=': return !eq;
      case '<': return gn < wn && !eq;
      case '<=': return gn < wn || eq;
      case '>': return gn > wn && !eq;
      case '>=': return gn > wn || eq;
    }
  } else if (op === '==') return g === w;
  else if (op === '!=') return g !== w;
  throw new Error(`cannot compare "${g}" ${op} "${w}"`);
}

// ---------------------------------------------------------------------------------------------
// One page of the game, held like a phone

export class Phone {
  constructor(browser, baseUrl, name) {
    this.browser = browser;
    this.baseUrl = baseUrl;
    this.name = name;
    this.log = [];
    this.errors = []; // uncaught errors of the page's scripts
    this.page = null;
    this.cdp = null;
    this.fingers = new Map(); // id -> {x, y} of the fingers down now
  }

  // `sensors`: the page's motion events report the readings of kSensors, as a phone's would
  // (headless Chromium has no sensors of its own); see also turnTo().
  async open(params = '', { sensors = false } = {}) {
    this.page = await this.browser.newPage();
    const page = this.page;
    page.on('console', (m) => this.note(`console.${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => {
      this.note(`page error: ${e.message}`);
      this.errors.push(e.message);
    });
    page.on('requestfailed', (r) => this.note(`request failed: ${r.url()} (${r.failure()?.errorText})`));
    page.on('response', (r) => {
      if (r.status() >= 400) this.note(`HTTP ${r.status()}: ${r.url()}`);
    });
    page.setDefaultTimeout(30_000);
    await page.setUserAgent(kPhoneAgent);
    await page.setViewport(kPhone);
    this.cdp = await page.createCDPSession();
    if (sensors) {
      for (const type of ['accelerometer', 'gyroscope']) {
        await this.cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
        await this.cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: kSensors[type] } });
      }
    }
    const url = this.baseUrl + 'index.html' + params;
    this.note(`open ${url}`);
    await page.goto(url, { waitUntil: 'load', timeout: kReadyMs });
    return this;
  }

  note(line) {
    this.log.push(line);
    if (this.log.length > 400) this.log.splice(0, this.log.length - 400);
  }

  // What the page said lately, for failure messages.
  tail(n = 25) {
    return this.log.slice(-n).map((l) => `    | ${l}`).join('\n');
  }

  async close() {
    if (this.page && !this.page.isClosed()) await this.page.close().catch(() => {});
  }

  async eval(fn, ...args) {
    return withTimeout(this.page.evaluate(fn, ...args), 20_000, `the page to answer (${this.name})`);
  }

  async waitReady(ms = kReadyMs) {
    const t0 = Date.now();
    while (true) {
      const state = await this.eval(() => (window.td ? (window.td.ready ? 'ready' : 'running') : 'none'));
      if (state === 'ready') return Date.now() - t0;
      // A page whose script died before the first frame never gets there: no need to wait it out.
      if (this.errors.length) {
        this.neverReady = `expected td.ready, the page failed first: ${this.errors[0]}`;
        throw new Failure(this.neverReady);
      }
      if (Date.now() - t0 > ms) {
        this.neverReady = `expected td.ready within ${ms / 1000} s, window.td is ${state === 'none' ? 'missing' : 'there but not ready'}`;
        throw new Failure(this.neverReady);
      }
      await sleep(100);
    }
  }

  // Waits for n drawn frames of the page.
  async frames(n = 1) {
    await this.eval(
      (k) =>
        new Promise((resolve) => {
          let left = k;
          const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
          requestAnimationFrame(tick);
        }),
      n,
    );
  }

  async query(field) {
    return this.eval((f) => String(window.td.query(f)), field);
  }

  async expect(field, op, want, why = '') {
    const got = await this.query(field);
    if (!compare(got, op, want))
      throw new Failure(`expected ${field} ${op} ${want}${why ? ` (${why})` : ''}, the page said ${got}`);
    return got;
  }

  async until(field, op, want, seconds = 10, why = '') {
    const deadline = Date.now() + seconds * 1000;
    let got;
    while (true) {
      got = await this.query(field);
      if (compare(got, op, want)) return got;
      if (Date.now() > deadline)
        throw new Failure(`expected ${field} ${op} ${want} within ${seconds} s${why ? ` (${why})` : ''}, the page said ${got}`);
      await this.frames(2);
    }
  }

  async number(field) {
    const got = await this.query(field);
    const n = Number(unquote(got));
    if (!Number.isFinite(n)) throw new Failure(`expected a number from ${field}, the page said ${got}`);
    return n;
  }

  // Where a tap reaches the selected object, in CSS pixels of the page.
  async pointOf(sel) {
    const p = await this.eval((s) => window.td.pointOf(s), sel);
    if (!p || !Number.isFinite(p.x) || !Number.isFinite(p.y))
      throw new Failure(`expected td.pointOf("${sel}") to find a point, the page said ${JSON.stringify(p)}`);
    return { x: p.x, y: p.y };
  }

  // The page point of a world position, from two world objects the page can place: the stage's
  // camera is orthographic, so the map is a scale and an offset on each axis.
  async worldToPage(x, y, a = 'tag:SpawnPoint', b = 'tag:endPoint') {
    const pa = await this.pointOf(a);
    const pb = await this.pointOf(b);
    const wa = { x: await this.number(`${a}.position.x`), y: await this.number(`${a}.position.y`) };
    const wb = { x: await this.number(`${b}.position.x`), y: await this.number(`${b}.position.y`) };
    const sx = (pb.x - pa.x) / (wb.x - wa.x);
    const sy = (pb.y - pa.y) / (wb.y - wa.y);
    return { x: pa.x + (x - wa.x) * sx, y: pa.y + (y - wa.y) * sy };
  }

  // Fingers. Chromium's touch protocol is told the fingers down (touchStart, touchMove: it works
  // out which one began or moved), the finger that lifts (touchEnd) and nothing for a cancel.
  async sendTouches(type, points = [...this.fingers]) {
    const touchPoints = points.map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
    await withTimeout(this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints }), 10_000, `touch ${type}`);
  }

  async down(p, id = 0) {
    this.fingers.set(id, { x: p.x, y: p.y });
    await this.sendTouches('touchStart');
  }

  async move(p, id = 0) {
    this.fingers.set(id, { x: p.x, y: p.y });
    await this.sendTouches('touchMove');
  }

  async up(id = 0) {
    const lifted = this.fingers.get(id);
    if (!lifted) throw new Error(`finger ${id} is not down`);
    this.fingers.delete(id);
    await this.sendTouches('touchEnd', [[id, lifted]]);
  }

  async cancel() {
    this.fingers.clear();
    await this.sendTouches('touchCancel', []);
  }

  // A finger down and up on one point, held for a few frames as a real tap is.
  async tap(p) {
    await this.down(p);
    await this.frames(3);
    await this.up();
    await this.frames(3);
  }

  async tapObject(sel) {
    await this.tap(await this.pointOf(sel));
  }

  // A drag in `steps` moves, a frame each; `each` runs after every move (to watch the page).
  async drag(from, to, { steps = 10, id = 0, each = null, lift = true } = {}) {
    await this.down(from, id);
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.move({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }, id);
      await this.frames(1);
      if (each) await each(i);
    }
    if (!lift) return;
    // Held still over the target, then lifted; the cells re-tag on the frames after.
    await this.frames(3);
    await this.up(id);
    await this.frames(4);
  }

  // The phone turns to an attitude: the page gets one orientation event for it.
  async turnTo(orientation) {
    await withTimeout(this.cdp.send('DeviceOrientation.setDeviceOrientationOverride', orientation), 10_000, 'orientation');
  }

  async screenshot(file) {
    await withTimeout(this.page.screenshot({ path: file }), 30_000, `screenshot ${path.basename(file)}`);
  }
}

// ---------------------------------------------------------------------------------------------
// Shared steps

// Into stage 1 from its own page: the tutorial closed with two taps away from the board and the
// shop's buttons, then a card bought. Returns the piece's bench position.
async function stageWithPiece(phone) {
  await phone.until('scene', '==', 'stage1', 20, 'the stage loads');
  await phone.until('count name:StartTeach', '==', 1, 10, 'the tutorial shows');
  await closeTutorial(phone);
  await phone.expect('Canvas/ShopPanel.active', '==', 'true', 'the tutorial leaves the shop open');
  const money = await phone.number('GameData.Money');
  await phone.tapObject('Canvas/ShopPanel/Cards/#0/Frame');
  await phone.until('count tag:Tower', '==', 1, 5, 'a tap on the first card buys it');
  await phone.expect('GameData.Money', '<', money, 'the card costs money');
  await phone.expect('tag:Tower.TowerDefault.isDown', '==', 'true', 'a bought piece waits on the bench');
  return { x: await phone.number('tag:Tower.position.x'), y: await phone.number('tag:Tower.position.y') };
}

async function closeTutorial(phone) {
  const away = await phone.worldToPage(9.5, -4.5);
  await phone.tap(away);
  await phone.until('Canvas/StartTeach/Page2.active', '==', 'true', 5, 'the first tap turns the tutorial page');
  await phone.tap(away);
  await phone.until('count name:StartTeach', '==', 0, 5, 'the second tap closes the tutorial');
}

async function expectAt(phone, sel, cell, why) {
  const cx = await phone.number(`${cell}.position.x`);
  const cy = await phone.number(`${cell}.position.y`);
  await phone.expect(`${sel}.position.x`, '==', cx, why);
  await phone.expect(`${sel}.position.y`, '==', cy, why);
}

// ---------------------------------------------------------------------------------------------
// The cases

const cases = {};

// The issue's flow: stage choice, first stage, tutorial, shop, buy, place by touch, skip.
cases.flow = async (ctx) => {
  const phone = await ctx.phone('flow');
  const loadMs = await phone.waitReady();
  ctx.timings.firstFrameMs = await phone.eval(() => window.td.firstFrameMs);
  ctx.timings.readyAfterLoadMs = loadMs;
  await phone.expect('scene', '==', 'Chosestage', 'the page starts on the stage choice');
  await phone.frames(10);
  await phone.screenshot(ctx.shot('stage-choice.png'));

  await phone.tapObject('Canvas/StagePanel/Stage1Button');
  await phone.until('scene', '==', 'stage1', 20, 'a tap on the first stage opens it');
  await phone.until('count name:StartTeach', '==', 1, 10, 'the tutorial shows');
  await closeTutorial(phone);

  // The shop: its button closes it and opens it again.
  await phone.expect('Canvas/ShopPanel.active', '==', 'true', 'the tutorial leaves the shop open');
  await phone.tapObject('Canvas/HUD/ShopButton');
  await phone.until('Canvas/ShopPanel.active', '==', 'false', 5, 'the shop button closes the shop');
  await phone.tapObject('Canvas/HUD/ShopButton');
  await phone.until('Canvas/ShopPanel.active', '==', 'true', 5, 'the shop button opens the shop');

  const money = await phone.number('GameData.Money');
  await phone.tapObject('Canvas/ShopPanel/Cards/#0/Frame');
  await phone.until('count tag:Tower', '==', 1, 5, 'a tap on the first card buys it');
  await phone.expect('GameData.Money', '<', money, 'the card costs money');
  await phone.expect('count tag:NoDownSlot', '==', 1, 'the piece takes a bench cell');

  await phone.drag(await phone.pointOf('tag:Tower'), await phone.pointOf('Board/Cell4'));
  await phone.until('tag:Tower.TowerDefault.isDown', '==', 'false', 5, 'the dragged piece stands on the board');
  await expectAt(phone, 'tag:Tower', 'Board/Cell4', 'the piece snaps onto the cell it was dropped on');
  await phone.expect('count tag:NoSlot', '==', 1, 'one board cell is taken');

  // Picking the piece up opened its information panel; a tap elsewhere closes it (that tap does
  // nothing else), as a player does before reaching for the skip button.
  if ((await phone.query('count name:PropertyPanel(Clone)')) !== '0' &&
      unquote(await phone.query('name:PropertyPanel(Clone).active')) === 'true') {
    await phone.tap(await phone.worldToPage(9.5, -4.5));
    await phone.until('name:PropertyPanel(Clone).active', '==', 'false', 5, 'a tap away from the tower closes its panel');
  }
  await phone.expect('GameData.ispreparing', '==', 'true', 'the countdown runs until skipped');
  await phone.tapObject('name:SkipButton(Clone)');
  await phone.until('GameData.ispreparing', '==', 'false', 5, 'the skip button starts the wave');
  await phone.expect('GameData.nowwave', '==', 1);
  await phone.until('count tag:Enemy', '>=', 1, 10, 'the first wave walks out');
  await phone.expect('count tag:Tower', '==', 1);
  await phone.expect('tag:Tower.TowerDefault.isDown', '==', 'false', 'the tower still stands on the board');
  // A moment later, so the picture shows the walker on the road and the tower at work.
  await sleep(2500);
  await phone.screenshot(ctx.shot('stage.png'));
  await phone.expect('scene', '==', 'stage1');
};

// Dragging on the canvas, out of it into the bars, from the bars, and pinching, never scrolls or
// zooms the page; the picture keeps 16:9 inside the window.
cases.noscroll = async (ctx) => {
  // First make sure these drags do scroll and pinches do zoom a plain page, so that a page that
  // stays put proves something.
  const control = await ctx.browser.newPage();
  try {
    await control.setViewport(kPhone);
    await control.setContent(
      '<meta name="viewport" content="width=device-width, initial-scale=1">' +
        '<body style="margin:0"><div style="height:5000px;background:linear-gradient(#fff,#888)"></div></body>',
    );
    const cdp = await control.createCDPSession();
    const touch = (type, pts) =>
      withTimeout(cdp.send('Input.dispatchTouchEvent', { type, touchPoints: pts.map(([x, y], id) => ({ id, x, y })) }),
                  10_000, `touch ${type} on the plain page`);
    await touch('touchStart', [[400, 300]]);
    for (let i = 1; i <= 10; ++i) await touch('touchMove', [[400, 300 - i * 20]]);
    await touch('touchEnd', [[400, 100]]);
    await touch('touchStart', [[400, 200]]);
    await touch('touchStart', [[400, 200], [440, 200]]);
    for (let i = 1; i <= 10; ++i) await touch('touchMove', [[400 - i * 15, 200], [440 + i * 15, 200]]);
    await touch('touchEnd', []);
    const plain = await control.evaluate(() => ({ y: window.visualViewport.pageTop, scale: window.visualViewport.scale }));
    if (!(plain.y > 0) || !(plain.scale > 1.01))
      throw new Failure('expected touch drags to scroll and pinches to zoom a plain page (else the checks below prove ' +
                        `nothing), it scrolled to ${plain.y} at scale ${plain.scale}`);
  } finally {
    await control.close().catch(() => {});
  }

  const phone = await ctx.phone('noscroll', '?scene=stage1');
  await phone.waitReady();
  const state = () =>
    phone.eval(() => {
      const s = document.scrollingElement || document.documentElement;
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {
        scrollX: window.scrollX, scrollY: window.scrollY,
        scrollTop: s.scrollTop, scrollLeft: s.scrollLeft,
        scale: window.visualViewport ? window.visualViewport.scale : 1,
        pageTop: window.visualViewport ? window.visualViewport.pageTop : 0,
        pageLeft: window.visualViewport ? window.visualViewport.pageLeft : 0,
        canvas: { left: r.left, top: r.top, width: r.width, height: r.height },
        inner: { width: window.innerWidth, height: window.innerHeight },
      };
    });
  const before = await state();
  const c = before.canvas;
  // The game's picture: the camera's view, placed on the page through the same points a tap uses.
  // It keeps 16:9 and fills the window one way, with bars the other (on the canvas or beside it).
  const size = await phone.number('type:Camera.Camera.orthographicSize');
  const tl = await phone.worldToPage(-size * 16 / 9, size);
  const br = await phone.worldToPage(size * 16 / 9, -size);
  const pic = { left: tl.x, top: tl.y, width: br.x - tl.x, height: br.y - tl.y };
  const pageW = before.inner.width;
  const pageH = before.inner.height;
  const shape = `${pic.width.toFixed(1)} x ${pic.height.toFixed(1)} at ${pic.left.toFixed(1)}, ${pic.top.toFixed(1)} ` +
                `in a ${pageW} x ${pageH} window`;
  if (Math.abs(pic.width / pic.height - 16 / 9) > 0.02)
    throw new Failure(`expected the picture to keep 16:9, it is ${shape}`);
  const fitsWidth = Math.abs(pic.width - pageW) <= 1.5 && Math.abs(pic.left) <= 1.5;
  const fitsHeight = Math.abs(pic.height - pageH) <= 1.5 && Math.abs(pic.top) <= 1.5;
  const centred = Math.abs(pic.left - (pageW - pic.left - pic.width)) <= 1.5 &&
                  Math.abs(pic.top - (pageH - pic.top - pic.height)) <= 1.5;
  if ((!fitsWidth && !fitsHeight) || !centred)
    throw new Failure(`expected the picture to fill the window one way, centred with bars the other, it is ${shape}`);
  const sameState = (now, when) => {
    const bad = [];
    for (const k of ['scrollX', 'scrollY', 'scrollTop', 'scrollLeft', 'pageTop', 'pageLeft'])
      if (now[k] !== 0) bad.push(`${k} ${now[k]}`);
    if (Math.abs(now.scale - 1) > 1e-6) bad.push(`visualViewport.scale ${now.scale}`);
    for (const k of ['left', 'top', 'width', 'height'])
      if (Math.abs(now.canvas[k] - c[k]) > 0.5) bad.push(`canvas ${k} ${now.canvas[k]} (was ${c[k]})`);
    if (bad.length) throw new Failure(`expected the page to stay put ${when}, it moved: ${bad.join(', ')}`);
  };
  sameState(before, 'before any touch');
  const watch = (when) => async () => sameState(await state(), when);

  const mid = { x: pic.left + pic.width / 2, y: pic.top + pic.height / 2 };
  // Up and down across the canvas, as a scroll gesture would go.
  await phone.drag({ x: mid.x, y: pic.top + pic.height * 0.85 }, { x: mid.x, y: pic.top + pic.height * 0.1 },
                   { steps: 12, each: watch('during an upward drag on the picture') });
  await phone.drag({ x: mid.x + 40, y: pic.top + pic.height * 0.15 }, { x: mid.x + 40, y: pic.top + pic.height * 0.9 },
                   { steps: 12, each: watch('during a downward drag on the picture') });
  // Out across the picture's edge into the bar and to the window's edge, and the other way.
  const bar = fitsHeight
    ? { out: { x: pageW - 2, y: mid.y - 60 }, inside: { x: pic.left + pic.width - 30, y: mid.y } }
    : { out: { x: mid.x + 60, y: pageH - 2 }, inside: { x: mid.x, y: pic.top + pic.height - 30 } };
  await phone.drag(bar.inside, bar.out, { steps: 12, each: watch('during a drag from the canvas into the bars') });
  await phone.drag(bar.out, { x: mid.x - 100, y: mid.y + 50 }, { steps: 12, each: watch('during a drag from the bars onto the canvas') });
  // Two fingers spreading apart, as a pinch to zoom.
  await phone.down({ x: mid.x - 20, y: mid.y }, 0);
  await phone.down({ x: mid.x + 20, y: mid.y }, 1);
  for (let i = 1; i <= 10; ++i) {
    phone.fingers.set(0, { x: mid.x - 20 - i * 15, y: mid.y - i * 5 });
    phone.fingers.set(1, { x: mid.x + 20 + i * 15, y: mid.y + i * 5 });
    await phone.sendTouches('touchMove');
    await phone.frames(1);
    sameState(await state(), 'during a two-finger pinch');
  }
  await phone.up(1);
  await phone.up(0);
  await sleep(300);
  sameState(await state(), 'after the drags');
  await phone.expect('scene', '==', 'stage1', 'the game still runs');
};

// Only the first finger plays: a second finger tapping the pause button mid-drag neither pauses
// the game nor takes the dragged piece; a cancelled drag puts the piece back where it was.
cases.fingers = async (ctx) => {
  const phone = await ctx.phone('fingers', '?scene=stage1');
  await phone.waitReady();
  const bench = await stageWithPiece(phone);
  const money = await phone.number('GameData.Money');

  const from = await phone.pointOf('tag:Tower');
  const to = await phone.pointOf('Board/Cell4');
  const pause = await phone.pointOf('Canvas/HUD/PauseButton');
  await phone.drag(from, { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 }, { steps: 5, lift: false });
  // The second finger lands on the pause button, slides a little and lifts; the first stays down.
  await phone.down(pause, 1);
  await phone.frames(3);
  await phone.move({ x: pause.x - 10, y: pause.y + 5 }, 1);
  await phone.frames(2);
  const held = { x: await phone.number('tag:Tower.position.x'), y: await phone.number('tag:Tower.position.y') };
  await phone.up(1);
  await phone.frames(3);
  await phone.expect('TopCanvas/PausePanel.active', '==', 'false', 'a second finger on the pause button does not press it');
  await phone.expect('GameData.istemp', '==', 'false', 'the game is not paused');
  if (Math.hypot(held.x - bench.x, held.y - bench.y) < 0.5)
    throw new Failure(`expected the piece to follow the first finger off the bench, it stayed at ${held.x}, ${held.y}`);
  await phone.expect('tag:Tower.position.x', '==', held.x, 'the piece stays under the first finger as the second lifts');
  await phone.expect('tag:Tower.position.y', '==', held.y, 'the piece stays under the first finger as the second lifts');
  // The first finger goes on to the cell and lifts there.
  const half = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
  for (let i = 1; i <= 5; ++i) {
    await phone.move({ x: half.x + (to.x - half.x) * (i / 5), y: half.y + (to.y - half.y) * (i / 5) });
    await phone.frames(1);
  }
  await phone.frames(3);
  await phone.up();
  await phone.frames(4);
  await phone.expect('tag:Tower.TowerDefault.isDown', '==', 'false', 'the first finger placed the piece on the board');
  await expectAt(phone, 'tag:Tower', 'Board/Cell4', 'the piece stands where the first finger lifted');
  await phone.expect('count tag:Tower', '==', 1);
  await phone.expect('GameData.Money', '==', money, 'nothing else was bought or sold');

  // A drag from the cell toward another one, cancelled halfway (the phone took the touch away).
  const cell = await phone.pointOf('Board/Cell4');
  const other = await phone.pointOf('Board/Cell6');
  await phone.drag(cell, { x: (cell.x + other.x) / 2, y: (cell.y + other.y) / 2 }, { steps: 6, lift: false });
  const midX = await phone.number('tag:Tower.position.x');
  const cellX = await phone.number('Board/Cell4.position.x');
  if (Math.abs(midX - cellX) < 0.5)
    throw new Failure(`expected the piece to be dragged off its cell before the cancel, it is at x ${midX}`);
  await phone.cancel();
  await phone.frames(5);
  await expectAt(phone, 'tag:Tower', 'Board/Cell4', 'a cancelled drag puts the piece back on its cell');
  await phone.expect('tag:Tower.TowerDefault.isDown', '==', 'false');
  await phone.expect('count tag:NoSlot', '==', 1, 'its cell is still the taken one');
  // The next finger starts afresh: a tap on an empty cell leaves the piece alone.
  await phone.tap(other);
  await phone.frames(3);
  await expectAt(phone, 'tag:Tower', 'Board/Cell4', 'the cancelled piece does not stick to the next finger');
};

// The device input screen, opened from the stage choice and left with its back button: it shows
// the phone's sensors and every finger on the screen, each with a marker under it.
cases.device = async (ctx) => {
  const phone = await ctx.phone('device', '', { sensors: true });
  await phone.waitReady();
  await phone.expect('scene', '==', 'Chosestage');
  if (Number(unquote(await phone.query('count name:DeviceInputButton'))) < 1) {
    ctx.skip('the stage choice has no DeviceInputButton in this build yet');
    return;
  }
  await phone.tapObject('name:DeviceInputButton');
  await phone.until('scene', '==', 'DeviceInput', 10, 'the device button opens the device input screen');

  await phone.turnTo(kSensors.orientation);
  // The readings as the screen prints them: the first three numbers of each line.
  const readings = [
    ['Canvas/SensorPanel/Accelerometer', [1, 2, 9.8], 'the accelerometer in m/s² with gravity'],
    ['Canvas/SensorPanel/Gyroscope', [28.6, 28.6, 28.6], 'the gyroscope in degrees/s'],
    ['Canvas/SensorPanel/Attitude', [10, 20, 30], 'the attitude alpha, beta, gamma in degrees'],
  ];
  for (const [sel, want, what] of readings) {
    const deadline = Date.now() + 5000;
    let text;
    let got;
    do {
      await phone.frames(3);
      text = unquote(await phone.query(`${sel}.Text.text`));
      got = (text.match(/[-+]?\d+(\.\d+)?/g) || []).slice(0, 3).map(Number);
    } while (!(got.length === 3 && got.every((v, i) => Math.abs(v - want[i]) <= 0.11)) && Date.now() < deadline);
    if (!(got.length === 3 && got.every((v, i) => Math.abs(v - want[i]) <= 0.11)))
      throw new Failure(`expected ${sel} to show ${what} as ${want.join(', ')}, the page said "${text}"`);
  }

  // Two fingers held on the screen: both are counted and each has its marker under it.
  const touches = await phone.pointOf('Canvas/TouchPanel');
  const sensors = await phone.pointOf('Canvas/SensorPanel');
  const fingers = [{ x: touches.x + 40, y: touches.y + 20 }, { x: sensors.x - 30, y: sensors.y + 60 }];
  await phone.down(fingers[0], 0);
  await phone.frames(3);
  await phone.down(fingers[1], 1);
  await phone.frames(3);
  fingers[0] = { x: fingers[0].x + 25, y: fingers[0].y - 15 };
  await phone.move(fingers[0], 0);
  await phone.until('Canvas/TouchPanel/Fingers.Text.text', '==', 2, 5, 'two fingers are down');
  await phone.frames(3);
  const markers = [await phone.pointOf('Canvas/Markers/#0'), await phone.pointOf('Canvas/Markers/#1')];
  for (const f of fingers)
    if (!markers.some((m) => Math.hypot(m.x - f.x, m.y - f.y) <= 3))
      throw new Failure(`expected a finger marker under the finger at ${f.x.toFixed(1)}, ${f.y.toFixed(1)}, ` +
                        `the markers are at ${markers.map((m) => `${m.x.toFixed(1)}, ${m.y.toFixed(1)}`).join(' and ')}`);
  await phone.frames(5);
  await phone.screenshot(ctx.shot('device-input.png'));
  await phone.up(1);
  await phone.up(0);
  await phone.until('Canvas/TouchPanel/Fingers.Text.text', '==', 0, 5, 'no finger is down');
  await phone.expect('scene', '==', 'DeviceInput', 'touches on the screen itself stay there');

  await phone.tapObject('name:DeviceBackButton');
  await phone.until('scene', '==', 'Chosestage', 10, 'the back button returns to the stage choice');
};

// The figures for the note: the first frame, the frame time at stage 1's busiest moment, and the
// compressed download.
cases.timings = async (ctx) => {
  if (ctx.timings.firstFrameMs === undefined) {
    const phone = await ctx.phone('first-frame');
    const loadMs = await phone.waitReady();
    ctx.timings.firstFrameMs = await phone.eval(() => window.td.firstFrameMs);
    ctx.timings.readyAfterLoadMs = loadMs;
    await phone.close();
  }
  const S = ctx.opts.busySeconds;
  const phone = await ctx.phone('busy', `?scene=stage1&seed=${kBusySeed}&bot=1&skip=${S}`);
  const skipMs = await phone.waitReady(kBusyReadyMs);
  await phone.expect('scene', '==', 'stage1');
  await phone.expect('GameData.ispreparing', '==', 'false', `a wave is on the road ${S} s into the match`);
  const enemies = await phone.number('count tag:Enemy');
  const wave = await phone.number('GameData.nowwave');
  if (enemies < 1) throw new Failure(`expected enemies on the road ${S} s into the match, the page counts ${enemies}`);
  const from = await phone.eval(() => (window.td.stats(), performance.now()));
  await sleep(5000);
  const { stats, to } = await phone.eval(() => ({ stats: window.td.stats(), to: performance.now() }));
  if (!stats || !(stats.frames > 0))
    throw new Failure(`expected td.stats() to count frames over 5 s, the page said ${JSON.stringify(stats)}`);
  const fps = stats.frames / ((to - from) / 1000);
  ctx.timings.busy = { scene: 'stage1', seed: kBusySeed, skipSeconds: S, wave, enemies, readyAfterLoadMs: skipMs, ...stats, fps };
};

// The download a phone makes: the game's files, gzip-compressed as a web server would send them.
function downloadSizes(dir) {
  const files = {};
  let raw = 0;
  let gz = 0;
  for (const name of fs.readdirSync(dir).sort()) {
    if (!/\.(wasm|data|js|html)$/.test(name)) continue;
    const file = path.join(dir, name);
    if (!fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    files[name] = { bytes: bytes.length, gzip };
    if (!name.endsWith('.html')) {
      raw += bytes.length;
      gz += gzip;
    }
  }
  return { files, wasmDataJsBytes: raw, wasmDataJsGzip: gz };
}

// ---------------------------------------------------------------------------------------------
// The run

const mb = (n) => (n / 1e6).toFixed(2);
const ms = (n) => (Number.isFinite(n) ? n.toFixed(1) : String(n));

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  if (!fs.existsSync(path.join(opts.build, 'index.html')))
    throw new Error(`no web build in ${opts.build} (expected index.html there; scripts/web builds it)`);
  fs.mkdirSync(opts.shots, { recursive: true });
  const names = opts.only || Object.keys(cases);
  for (const n of names) if (!cases[n]) throw new Error(`unknown case ${n} (cases: ${Object.keys(cases).join(', ')})`);

  const { server, url, missing } = await startServer(opts.build);
  let browser = null;
  const watchdog = setTimeout(() => {
    console.error(`browser test: FAIL - the whole run took longer than ${kWholeRunMs / 1000} s`);
    try {
      browser?.process()?.kill('SIGKILL');
    } catch {}
    process.exit(1);
  }, kWholeRunMs);
  let failed = 0;
  let neverReady = null;
  const timings = {};
  try {
    const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--mute-audio',
                  '--no-first-run', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: opts.chromium, headless: true, args, timeout: 60_000,
                                       protocolTimeout: 60_000 });
    const version = await browser.version();
    console.log(`browser test: ${version}, ${opts.build} served at ${url}`);
    for (const name of names) {
      const phones = [];
      let skipped = null;
      const ctx = {
        opts, browser, timings,
        shot: (file) => path.join(opts.shots, file),
        skip: (why) => (skipped = why),
        phone: async (label, params = '', options = {}) => {
          // A page that never got going once will not in the next case either: say so at once.
          if (neverReady) throw new Failure(`not run: an earlier page never got ready (${neverReady})`);
          const p = new Phone(browser, url, label);
          phones.push(p);
          return p.open(params, options);
        },
      };
      const t0 = Date.now();
      try {
        await withTimeout(cases[name](ctx), 300_000, `case ${name}`);
        if (skipped) console.log(`skip - ${name}: ${skipped}`);
        else console.log(`ok   - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failed;
        console.log(`FAIL - ${name}: ${e instanceof Failure ? e.message : e.stack || e}`);
        const last = phones[phones.length - 1];
        if (last) {
          console.log(`  what the page said last:\n${last.tail()}`);
          await last.screenshot(path.join(opts.shots, `failed-${name}.png`)).catch(() => {});
        }
        if (!opts.keepGoing) break;
      } finally {
        for (const p of phones) {
          neverReady = neverReady || p.neverReady;
          await p.close();
        }
      }
    }
    if (missing.length) console.log(`note: the page asked for files the build lacks: ${[...new Set(missing)].join(', ')}`);

    const sizes = downloadSizes(opts.build);
    const report = { chromium: version, viewport: kPhone, ...timings, download: sizes };
    fs.writeFileSync(path.join(opts.shots, 'timings.json'), JSON.stringify(report, null, 2) + '\n');
    const parts = [];
    if (timings.firstFrameMs !== undefined) parts.push(`first frame ${ms(timings.firstFrameMs)} ms`);
    if (timings.busy) {
      const b = timings.busy;
      parts.push(`stage 1 busiest (seed ${b.seed}, ${b.skipSeconds} s, wave ${b.wave}, ${b.enemies} enemies): ` +
                 `frame ${ms(b.frameMs)} ms (step ${ms(b.stepMs)}, render ${ms(b.renderMs)}) over ${b.frames} frames, ${ms(b.fps)} fps`);
    }
    const each = Object.entries(sizes.files).filter(([n]) => !n.endsWith('.html'))
      .map(([n, f]) => `${n} ${mb(f.gzip)}`).join(', ');
    parts.push(`download ${mb(sizes.wasmDataJsGzip)} MB gzip of ${mb(sizes.wasmDataJsBytes)} MB (${each})`);
    console.log(`browser timings: ${parts.join('; ')}`);
    console.log(`browser test: screenshots and timings.json in ${opts.shots}`);
  } finally {
    clearTimeout(watchdog);
    if (browser) await browser.close().catch(() => browser.process()?.kill('SIGKILL'));
    server.close();
  }
  if (failed) {
    console.log(`browser test: ${failed} case(s) failed`);
    process.exitCode = 1;
  } else {
    console.log('browser test: passed');
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => {
    console.error(`browser test: ${e instanceof Failure ? e.message : e.stack || e}`);
    process.exit(1);
  });
}
