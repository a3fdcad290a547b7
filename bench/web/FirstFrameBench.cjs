// First frame of the web build in headless Chromium, side by side with its baseline: the
// least SDL2 + WebGL 2 page built the same way (bench/web/empty.html). Each page is opened
// in a fresh browser context (nothing cached, nothing stored) a few times in turn; the
// medians are compared with the budget of 1.5 times the baseline.
//   node bench/web/FirstFrameBench.cjs SITE_DIR EMPTY_PAGE_DIR [RUNS] [--phases]
// "First frame" is the time from the start of the navigation to the end of the first paint
// after the program's main has returned: the next animation frame (in which the game draws
// its first frame; the empty page drew its one frame inside main) and its rendering, which
// a task posted from that animation frame waits for.
// --phases also prints, for the game, the median time of each step of its start: the
// downloads, the wasm compiled and instantiated, the page's own set-up before main, main
// and the first frame.
'use strict';
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tests/web/StaticSite.cjs');

const options = process.argv.slice(2).filter((arg) => arg.startsWith('--'));
const [site, empty, runsArg] = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const runs = Number(runsArg || 7);
const phases = options.includes('--phases');
const kBudget = 1.5;

// Runs in the page before its own scripts: wraps the Module the page makes, noting when
// each step of the start is reached, and when the first frame after main has been painted.
function noteFirstFrame() {
  const marks = (window.startMarks = []);
  const mark = (name) => marks.push([name, performance.now()]);
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      if (module.startNoted) return;  // the program's own script assigns it again
      module.startNoted = true;
      mark('page script');
      const instantiate = module.instantiateWasm;
      if (instantiate) {
        module.instantiateWasm = (imports, done) => {
          mark('wasm asked for');
          return instantiate(imports, (instance, compiled) => { mark('wasm instantiated'); done(instance, compiled); });
        };
      }
      const monitor = module.monitorRunDependencies;
      module.monitorRunDependencies = (left) => {
        if (left === 0) mark('files ready');
        if (monitor) monitor(left);
      };
      const initialised = module.onRuntimeInitialized;
      module.onRuntimeInitialized = () => {
        mark('main called');
        if (initialised) initialised();
      };
      module.postRun = [].concat(module.postRun || [], () => {
        mark('main returned');
        requestAnimationFrame(() => {
          mark('first animation frame');
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            mark('painted');
            window.firstFrame = performance.now();
          };
          channel.port2.postMessage(0);
        });
      });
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
  const result = await page.evaluate(() => ({
    ms: window.firstFrame,
    marks: window.startMarks,
    files: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.responseEnd]),
  }));
  await context.close();
  return result;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const game = await serve(site), baseline = await serve(empty);
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const times = { game: [], empty: [] };
  const steps = new Map();
  await firstFrame(browser, `http://127.0.0.1:${baseline.address().port}/`);  // the browser's own start-up
  for (let i = 0; i < runs; ++i) {
    times.empty.push((await firstFrame(browser, `http://127.0.0.1:${baseline.address().port}/`)).ms);
    const run = await firstFrame(browser, `http://127.0.0.1:${game.address().port}/`);
    times.game.push(run.ms);
    const noted = [...run.files.map(([file, at]) => [file + ' downloaded', at]), ...run.marks];
    for (const [name, at] of noted) steps.set(name, [...(steps.get(name) || []), at]);
  }
  await browser.close();
  game.close();
  baseline.close();
  if (phases) {
    console.log('game start, median ms after navigation:');
    const ordered = [...steps.entries()].map(([name, at]) => [name, median(at)]).sort((a, b) => a[1] - b[1]);
    for (const [name, at] of ordered) console.log(`  ${at.toFixed(0).padStart(6)}  ${name}`);
  }
  const g = median(times.game), e = median(times.empty), ratio = g / e;
  console.log(`FirstFrame/empty_page  median ${e.toFixed(0)} ms  (${times.empty.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`FirstFrame/game        median ${g.toFixed(0)} ms  (${times.game.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`ratio ${ratio.toFixed(2)} (budget ${kBudget})`);
  process.exit(ratio <= kBudget ? 0 : 1);
})();
