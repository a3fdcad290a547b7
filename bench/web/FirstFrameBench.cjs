// First frame of the web build in headless Chromium, side by side with its baseline: the
// least SDL2 + WebGL 2 page built the same way (bench/web/empty.html). Each page is opened
// in a fresh browser context (nothing cached, nothing stored) a few times in turn; the
// medians are compared with the budget of 1.5 times the baseline.
//   node bench/web/FirstFrameBench.cjs SITE_DIR EMPTY_PAGE_DIR [RUNS]
// "First frame" is the time from the start of the navigation to the end of the animation
// frame after the one in which the program's main has returned (the game's first frame is
// drawn in that one).
'use strict';
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tests/web/StaticSite.cjs');

const [site, empty, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const kBudget = 1.5;

// Runs in the page before its own scripts: wraps the Module the page makes so that the
// time of the first frame after main is noted.
function noteFirstFrame() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.postRun = [].concat(module.postRun || [], () =>
        requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrame = performance.now(); })));
    },
  });
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(noteFirstFrame);
  await page.goto(url);
  await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 60000, polling: 20 });
  const ms = await page.evaluate(() => window.firstFrame);
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const game = await serve(site), baseline = await serve(empty);
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const times = { game: [], empty: [] };
  await firstFrame(browser, `http://127.0.0.1:${baseline.address().port}/`);  // the browser's own start-up
  for (let i = 0; i < runs; ++i) {
    times.empty.push(await firstFrame(browser, `http://127.0.0.1:${baseline.address().port}/`));
    times.game.push(await firstFrame(browser, `http://127.0.0.1:${game.address().port}/`));
  }
  await browser.close();
  game.close();
  baseline.close();
  const g = median(times.game), e = median(times.empty), ratio = g / e;
  console.log(`FirstFrame/empty_page  median ${e.toFixed(0)} ms  (${times.empty.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`FirstFrame/game        median ${g.toFixed(0)} ms  (${times.game.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`ratio ${ratio.toFixed(2)} (budget ${kBudget})`);
  process.exit(ratio <= kBudget ? 0 : 1);
})();
