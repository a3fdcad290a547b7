// The web build played in headless Chromium as a player would: the start screen draws, a
// tap starts the level, a drag steers the bride, the autopilot wins two levels with the
// native build's event lines, a reload goes on at the saved level, and a hidden page
// pauses the level until it is shown again.
//   node tests/web/BrowserTest.cjs SITE_DIR NATIVE_EXECUTABLE
// Prints one line per check and "N passed, N failed" at the end; exits 1 on a failure.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('./StaticSite.cjs');

const [site, native] = process.argv.slice(2);
const kTimeout = 120000;

// --- reading the page --------------------------------------------------------------------
// Collects the console's lines; `waitFor` resolves when a line matching `pattern` arrives.
function watchConsole(page) {
  const lines = [];
  let waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    for (const waiter of waiters.filter((w) => w.pattern.test(text))) waiter.resolve();
    waiters = waiters.filter((w) => !w.pattern.test(text));
  });
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  return {
    lines,
    waitFor(pattern, timeout = kTimeout) {
      if (lines.some((line) => pattern.test(line))) return Promise.resolve();
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error('no console line ' + pattern + ' in:\n' + lines.join('\n'))), timeout);
        waiters.push({ pattern, resolve: () => { clearTimeout(timer); resolve(); } });
      });
    },
  };
}

const eventLines = (lines) => lines.filter((line) => /^level \d+ \w+ score/.test(line));

// Decodes a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them) into pixels.
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); channels = body[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return { width, height, channels, at: (x, y) => pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3) };
}

// The bride's dress is the one large grey-white shape low in the picture (the road is rose,
// the sky pale pink): the mean column of its pixels.
function brideColumn(image) {
  let sum = 0, count = 0;
  for (let y = Math.floor(image.height * 0.36); y < image.height * 0.5; y += 2) {
    for (let x = 0; x < image.width; x += 2) {
      const [r, g, b] = image.at(x, y);
      if (r > 150 && Math.abs(r - g) < 14 && Math.abs(g - b) < 14 && r < 245) { sum += x; ++count; }
    }
  }
  return count > 50 ? sum / count : NaN;
}

// Where the bride runs across the road, 0 at its left edge and 1 at its right, on the row of
// her feet. The camera follows her, so steering shows as the road moving under her. An edge
// out of the picture counts as the picture's edge, which understates the move.
function placeOnRoad(image) {
  const y = Math.floor(image.height * 0.53), road = [];
  for (let x = 0; x < image.width; ++x) {
    const [r, g] = image.at(x, y);
    if (r - g > 25) road.push(x);
  }
  return (brideColumn(image) - road[0]) / (road[road.length - 1] - road[0]);
}

function distinctColours(image) {
  const seen = new Set();
  for (let y = 0; y < image.height; y += 7) for (let x = 0; x < image.width; x += 7) seen.add(image.at(x, y).join());
  return seen.size;
}

// --- the checks --------------------------------------------------------------------------
async function main() {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'longveil-browser-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, userDataDir: profile, args });
  const open = async (query) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const console = watchConsole(page);
    await page.goto(origin + query);
    return { page, console };
  };
  const shot = async (page) => decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const results = [];
  const check = async (name, body) => {
    try {
      await body();
      results.push(true);
      console.log('ok   ' + name);
    } catch (error) {
      results.push(false);
      console.log('FAIL ' + name + '\n' + String(error.stack || error).split('\n').slice(0, 12).join('\n'));
    }
  };

  let played;
  await check('the start screen draws at the device pixel ratio', async () => {
    played = await open('');
    await played.console.waitFor(/^level 1 init/);
    await new Promise((r) => setTimeout(r, 1500));
    const size = await played.page.$eval('#canvas', (c) => [c.width, c.height]);
    assert.deepEqual(size, [720, 1280]);
    const image = await shot(played.page);
    assert.ok(distinctColours(image) > 40, 'the frame is more than a plain fill');
    assert.ok(Math.abs(brideColumn(image) / image.width - 0.5) < 0.05, 'the bride stands in the middle');
  });

  await check('a tap starts the level', async () => {
    await played.page.touchscreen.tap(180, 500);
    await played.console.waitFor(/^level 1 start/, 10000);
  });

  await check('a drag steers the bride the way of the drag', async () => {
    const { page } = played;
    const drag = async (from, by) => {
      await page.touchscreen.touchStart(from, 500);
      for (let i = 1; i <= 10; ++i) {
        await page.touchscreen.touchMove(from + (by * i) / 10, 500);
        await new Promise((r) => setTimeout(r, 30));
      }
      // A frame where something passes in front of her tells nothing: take the next one.
      let place = NaN;
      for (let tries = 0; tries < 8 && Number.isNaN(place); ++tries) place = placeOnRoad(await shot(page));
      await page.touchscreen.touchEnd();
      return place;
    };
    await new Promise((r) => setTimeout(r, 1000));  // the camera settles behind her
    const before = placeOnRoad(await shot(page));
    // Short drags, so that she stays on the road between its edges.
    const right = await drag(120, 100);
    const left = await drag(240, -150);
    assert.ok(right > before + 0.1, `to the right: ${before} -> ${right}`);
    assert.ok(left < right - 0.15, `to the left: ${right} -> ${left}`);
  });

  await check('hiding the page pauses the level and showing it resumes it', async () => {
    const { page, console: log } = played;
    const other = await browser.newPage();
    await other.bringToFront();  // the game's tab goes to the background
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    await log.waitFor(/^level 1 pause/, 10000);
    const whileHidden = eventLines(log.lines).length;
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(eventLines(log.lines).length, whileHidden, 'nothing happens in a hidden page');
    await page.bringToFront();
    await log.waitFor(/^level 1 resume/, 10000);
    await other.close();
  });

  await check('a reload goes on at the level saved', async () => {
    const { page } = played;
    await page.close();
    played = await open('?autopilot&levels=1');
    await played.console.waitFor(/^level 1 complete/);
    await new Promise((r) => setTimeout(r, 1000));  // the store is written to the browser's storage
    await played.page.close();
    played = await open('');
    await played.console.waitFor(/^level \d+ init/);
    assert.match(eventLines(played.console.lines)[0], /^level 2 init/);
    await played.page.close();
  });

  await check('the autopilot wins two levels with the native event lines', async () => {
    // A fresh store on each side: a page of an origin of its own (another port), a new file.
    const fresh = async (query) => {
      const other = await serve(site);
      const page = await browser.newPage();
      await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      const log = watchConsole(page);
      await page.goto(`http://127.0.0.1:${other.address().port}/${query}`);
      await log.waitFor(/^level 2 complete/);
      await page.close();
      other.close();
      return eventLines(log.lines);
    };
    const prefs = path.join(profile, 'native-prefs.db');
    const out = execFileSync(native, ['--headless', '--levels', '2', '--prefs', prefs], { encoding: 'utf8' });
    const expected = eventLines(out.split('\n')).filter((line) => !/^level 3/.test(line));
    // At the fixed step of a headless run both builds play the very same game.
    const headless = (await fresh('?headless&levels=2')).filter((line) => !/^level 3/.test(line));
    assert.deepEqual(headless, expected);
    // Played in real time the scores vary with the frame times; the events do not.
    const live = (await fresh('?autopilot&levels=2')).filter((line) => !/^level 3/.test(line));
    const events = (lines) => lines.map((line) => line.replace(/ score .*/, ''));
    assert.deepEqual(events(live), events(expected));
  });

  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

main().catch((error) => {
  console.log('FAIL ' + (error.stack || error));
  console.log('0 passed, 1 failed');
  process.exit(1);
});
