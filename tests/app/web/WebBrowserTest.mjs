// web_browser: the game's page in headless Chromium, as a phone shows it (touch, a device pixel ratio of 3),
// served from 127.0.0.1 by this script. It checks:
//  - the page loads and plays with no page error, console error or failed request;
//  - the menu is drawn: on the screenshot's pixels, the PLAY button stands out from the backdrop beside it;
//  - a tap on PLAY starts level 1;
//  - a touch drag (the DevTools protocol's touch events) puts the stick under the finger, drawn white on
//    the screenshot, and moves the player up the arena; the stick fades when the finger lifts;
//  - with the page's bot (?bot) the level is won with knock-outs, and a reload then shows "Level 2" in the
//    menu: the save survived in IndexedDB;
//  - no two buttons of any screen seen overlap, at 390x844 (ratio 3) and 412x915 (ratio 2.625).
// The game's own view comes from the page's Module.edgefall.report(): the runner's state report, whose
// interface rectangles are in drawing pixels with y up.
// Usage: node WebBrowserTest.mjs PAGE_DIR MODULES_DIR   (EDGEFALL_CHROMIUM: the browser's executable)
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, modulesDir] = process.argv.slice(2);
const puppeteer = createRequire(path.join(modulesDir, 'package.json'))('puppeteer-core');

const kPhones = [
  {width: 390, height: 844, deviceScaleFactor: 3},
  {width: 412, height: 915, deviceScaleFactor: 2.625},
];
// Bounds against a hang only, generous for SwiftShader on a loaded machine of two cores (there the whole
// test took 194 s beside the unit tests): the bot's level takes about 1,200 frames.
const kLoadMs = 120000;
const kLevelMs = 400000;

function fail(message) {
  throw new Error(message);
}

// ---- The page's server: the built page folder, on a free port of 127.0.0.1.

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream',
};

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    fs.readFile(file, (error, body) => {
      if (error || !file.startsWith(root)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
      response.end(body);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Pixels: a screenshot's PNG (8 bits, RGB or RGBA, as Chromium writes it) decoded here.

function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) fail('the screenshot is not an 8-bit PNG without interlace');
      channels = {2: 3, 6: 4}[body[9]] || fail(`a screenshot of PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return {width, height, at: (x, y) => [0, 1, 2].map(c => pixels[y * stride + x * channels + c])};
}

// The screenshot's pixels inside a rectangle of the report (drawing pixels, y up).
function pixelsIn(picture, report, rect) {
  const scale = picture.height / report.interface.screen[1];
  const left = Math.round(rect[0] * scale), right = Math.round((rect[0] + rect[2]) * scale);
  const top = Math.round(picture.height - (rect[1] + rect[3]) * scale);
  const bottom = Math.round(picture.height - rect[1] * scale);
  const found = [];
  for (let y = Math.max(0, top); y < Math.min(picture.height, bottom); y++)
    for (let x = Math.max(0, left); x < Math.min(picture.width, right); x++) found.push(picture.at(x, y));
  return found;
}

const mean = pixels => [0, 1, 2].map(c => pixels.reduce((sum, p) => sum + p[c], 0) / pixels.length);
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const whiteShare = pixels => pixels.filter(p => p.every(c => c >= 235)).length / pixels.length;

// ---- The report.

function element(report, name) {
  return report.interface.elements.find(e => e.path === name);
}

// The centre of an element in CSS pixels of the page, where a finger touches it.
function cssCentre(report, rect, phone) {
  const ratio = report.interface.screen[0] / phone.width;
  return {x: (rect[0] + rect[2] / 2) / ratio, y: (report.interface.screen[1] - rect[1] - rect[3] / 2) / ratio};
}

// Every pair of buttons (or stick areas) whose rectangles share pixels; a button's own parts do not count.
function overlappingButtons(report) {
  const buttons = report.interface.elements.filter(e => e.interactive);
  const overlaps = [];
  for (const [i, a] of buttons.entries()) {
    for (const b of buttons.slice(i + 1)) {
      if (b.path.startsWith(a.path + '/') || a.path.startsWith(b.path + '/')) continue;
      const [ax, ay, aw, ah] = a.rect, [bx, by, bw, bh] = b.rect;
      if (ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah) overlaps.push(`${a.path} and ${b.path}`);
    }
  }
  return overlaps;
}

// ---- The browser.

class PageUnderTest {
  constructor(page, address) {
    this.page = page;
    this.address = address;
    this.problems = [];
    this.reportsChecked = 0;
    page.on('pageerror', error => this.problems.push(`page error: ${error.message}`));
    page.on('console', message => {
      if (message.type() === 'error') this.problems.push(`console error: ${message.text()}`);
    });
    page.on('requestfailed', request => this.problems.push(`request failed: ${request.url()}`));
  }

  async open(query, phone) {
    this.phone = phone;
    await this.page.setViewport({...phone, isMobile: true, hasTouch: true});
    await this.page.goto(this.address + query);
    await this.page.waitForFunction(() => window.Module && Module.framesDrawn > 0, {timeout: kLoadMs});
    this.expectNoProblems(`loading ${query || 'the page'}`);
  }

  report() {
    return this.page.evaluate(() => Module.edgefall.report());
  }

  // Waits for the page's report to satisfy `test` (a function of the report, run in the page).
  async waitForReport(test, timeout, what) {
    try {
      await this.page.waitForFunction(`(${test})(Module.edgefall.report())`, {timeout, polling: 100});
    } catch (error) {
      fail(`${what} did not happen within ${timeout / 1000} s (${error.message})`);
    }
    return this.checkedReport();
  }

  async waitFrames(count) {
    const start = await this.page.evaluate(() => Module.framesDrawn);
    await this.page.waitForFunction(goal => Module.framesDrawn >= goal, {timeout: kLoadMs, polling: 50},
                                    start + count);
  }

  // The report, after checking that no two of the screen's buttons overlap.
  async checkedReport() {
    const report = await this.report();
    const overlaps = overlappingButtons(report);
    if (overlaps.length)
      fail(`at ${this.phone.width}x${this.phone.height}, scene ${report.scene}: ${overlaps.join('; ')} overlap`);
    this.reportsChecked++;
    return report;
  }

  async screenshot() {
    return decodePng(Buffer.from(await this.page.screenshot({type: 'png'})));
  }

  expectNoProblems(when) {
    if (this.problems.length) fail(`while ${when}: ${this.problems.join('\n')}`);
  }
}

async function expectMenuDrawn(under, level) {
  await under.waitFrames(5);
  const report = await under.waitForReport(r => r.scene === '0' && r.interface.elements.length > 0, kLoadMs,
                                           'the menu');
  const title = element(report, 'Canvas/Home/LevelTitle');
  if (!title || title.text !== `Level ${level}`)
    fail(`the menu shows ${JSON.stringify(title && title.text)}, not "Level ${level}"`);
  if (await under.page.$eval('#loading', cover => !cover.hidden)) fail('the loading screen still covers the menu');
  const play = element(report, 'Canvas/Home/Play') || fail('no PLAY button in the menu');
  const picture = await under.screenshot();
  const button = mean(pixelsIn(picture, report, play.rect));
  const [x, y, , h] = play.rect;
  const beside = mean(pixelsIn(picture, report, [Math.max(0, x - h / 2), y, h / 4, h]));
  if (distance(button, beside) < 60)
    fail(`the PLAY button's pixels (mean ${button.map(Math.round)}) do not stand out from the backdrop ` +
         `beside it (${beside.map(Math.round)}): the menu is not drawn`);
  return report;
}

// Taps PLAY; level 1 starts.
async function startLevel(under, menu) {
  const play = cssCentre(menu, element(menu, 'Canvas/Home/Play').rect, under.phone);
  await under.page.touchscreen.tap(play.x, play.y);
  return under.waitForReport(r => r.scene === '1' && r.player && r.player.gameState === 'start', kLoadMs,
                             'level 1 after a tap on PLAY');
}

// A finger lands on the lower half of the screen and slides up: the stick's base is under where it landed,
// its knob follows the finger, and the player walks up the arena (away from the camera, +z).
async function dragTheStick(under) {
  await under.waitFrames(10);
  const before = await under.checkedReport();
  const start = {x: under.phone.width / 2, y: under.phone.height * 0.75};
  const cdp = await under.page.createCDPSession();
  const touch = (type, point) =>
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints: point ? [{...point, id: 1}] : []});
  const plain = await under.screenshot();
  await touch('touchStart', start);
  for (let step = 1; step <= 10; step++) {
    await touch('touchMove', {x: start.x, y: start.y - 8 * step});
    await under.waitFrames(1);
  }
  await under.waitFrames(40);
  const during = await under.checkedReport();
  const held = await under.screenshot();
  const base = element(during, 'Canvas/InPlay/Joystick/Base') || fail('no stick under the finger');
  const knob = element(during, 'Canvas/InPlay/Joystick/Base/Knob') || fail('the stick has no knob');
  const landed = cssCentre(during, base.rect, under.phone);
  if (Math.hypot(landed.x - start.x, landed.y - start.y) > 4)
    fail(`the stick is at ${landed.x},${landed.y} (CSS pixels), not under the finger at ${start.x},${start.y}`);
  const knobAt = cssCentre(during, knob.rect, under.phone);
  if (knobAt.y > landed.y - 10) fail(`the knob (${knobAt.y}) did not follow the finger up from ${landed.y}`);
  const knobWhite = whiteShare(pixelsIn(held, during, knob.rect));
  const knobBefore = whiteShare(pixelsIn(plain, during, knob.rect));
  if (knobWhite < 0.3 || knobBefore > 0.1)
    fail(`the knob is not drawn under the finger: ${Math.round(100 * knobWhite)}% white pixels there with ` +
         `the finger down, ${Math.round(100 * knobBefore)}% before`);
  const [x0, , z0] = before.player.position, [x1, , z1] = during.player.position;
  if (z1 - z0 < 1) fail(`the player did not walk up the arena: from ${[x0, z0]} to ${[x1, z1]} (metres)`);
  await touch('touchEnd');
  await under.waitFrames(60);
  const lifted = whiteShare(pixelsIn(await under.screenshot(), during, knob.rect));
  if (lifted > 0.1) fail(`the stick stays drawn after the finger lifts (${Math.round(100 * lifted)}% white pixels)`);
  return {from: [x0, z0], to: [x1, z1]};
}

// The page's bot plays level 1 from the start: a knock-out is seen during the level, and the run ends
// with a win. Returns the level's line of the run's output.
async function botWinsLevel(under) {
  const lines = [];
  under.page.on('console', message => lines.push(message.text()));
  await under.open('?bot', under.phone);
  await under.waitForReport(r => r.waves && r.waves.ZoneDeadPlayer > 0, kLevelMs, 'a knock-out');
  // The level's screens as the bot goes through them (the result window among them), until the run ends.
  const deadline = Date.now() + kLevelMs;
  while (!(await under.page.evaluate(() => Module.edgefall.ended))) {
    if (Date.now() > deadline) fail(`the bot's level did not end within ${kLevelMs / 1000} s`);
    await under.checkedReport();
    await new Promise(resolve => setTimeout(resolve, 500));
  }
  const level = lines.map(line => line.startsWith('{"level":') && JSON.parse(line)).find(Boolean);
  if (!level || level.result !== 'win') fail(`the bot did not win level 1: ${JSON.stringify(level)}`);
  if (!(level.knockouts > 0)) fail('a won level without a knock-out');
  // The page's copy into IndexedDB runs after the save, as the browser gets to it: the reload waits for
  // it rather than for a time.
  await under.page.evaluate(`window.storedPrefs = ${storedPrefs}`);
  try {
    await under.page.waitForFunction(async () => {
      try {
        return JSON.parse(await window.storedPrefs()).ints.LevelNumber > 0;
      } catch (error) {
        return false;
      }
    }, {timeout: kLoadMs, polling: 200});
  } catch (error) {
    fail(`the won level never reached the page's IndexedDB: its prefs.json is ${await under.page.evaluate(storedPrefs)}`);
  }
  return level;
}

// prefs.json as the page's IndexedDB holds it (Emscripten's IDBFS: one database per mounted folder, a
// record per file), or null.
function storedPrefs() {
  return new Promise(resolve => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = files.getAllKeys();
      keys.onsuccess = () => {
        const key = keys.result.find(name => String(name).endsWith('/prefs.json'));
        if (key === undefined) return resolve(null);
        const file = files.get(key);
        file.onsuccess = () => resolve(new TextDecoder().decode(file.result.contents));
        file.onerror = () => resolve(null);
      };
      keys.onerror = () => resolve(null);
    };
  });
}

async function main() {
  const server = await serve(path.resolve(pageDir));
  const address = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'edgefall-chromium-'));
  // Chromium refuses to run as root with its sandbox; SwiftShader draws WebGL without a GPU.
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.EDGEFALL_CHROMIUM, headless: true, args,
                                          protocolTimeout: kLevelMs});
  try {
    const under = new PageUnderTest(await browser.newPage(), address);
    const [phone, otherPhone] = kPhones;
    const loadStart = Date.now();
    await under.open('', phone);
    const firstFrameMs = Date.now() - loadStart;
    const menu = await expectMenuDrawn(under, 1);
    await startLevel(under, menu);
    const walk = await dragTheStick(under);
    const level = await botWinsLevel(under);
    await under.open('', phone);
    await startLevel(under, await expectMenuDrawn(under, 2));
    await under.open('', otherPhone);
    await startLevel(under, await expectMenuDrawn(under, 2));
    under.expectNoProblems('playing');
    console.log(`web_browser: menu drawn ${firstFrameMs} ms after the load began; the stick walked the player ` +
                `from ${walk.from.map(v => v.toFixed(1))} to ${walk.to.map(v => v.toFixed(1))}; the bot won ` +
                `level 1 with ${level.knockouts} knock-outs; "Level 2" after a reload; ` +
                `no overlapping buttons in ${under.reportsChecked} reports of the interface`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch(error => {
  console.error(`web_browser: ${error.message}`);
  process.exit(1);
});
