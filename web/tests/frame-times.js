#!/usr/bin/env node
// The game's frames on a slow phone: a benchmark, it prints and never fails on a figure.
//
//   node web/tests/frame-times.js [--rates 1,4,6] [--gpu-compositing] [--cpu] [--title-only] [--trace-to DIR]
//
// The page (build/web, or TUMBLECOVE_WEB_SITE) at a phone's size held on its side, as the
// game is played — 640×360 CSS pixels, device pixel ratio 2, touch (held upright, the page
// shows its turn-the-device picture and the game waits) — with the page's CPU slowed
// through the DevTools protocol (Emulation.setCPUThrottlingRate: the main thread, where the wasm, its JavaScript glue and
// SDL's audio callback run, is RATE times slower; WebGL draws in the GPU process), one fresh
// browser profile for each rate. For each rate it measures:
//   - time to the title: navigation to the title scene's first frame (the load throttled too),
//     on a page loaded as a player's is, and on the page with ?trace that the screens below
//     are played on (its console lines cost the load some of its time);
//   - the title, 5 s; the strip scrolling (touch swipes back and forth), 5 s; a piece held and
//     dragged round by touch, 5 s; the celebration after the last piece, 4 s;
// as the requestAnimationFrame deltas' p50/p95/p99/max (ms) and the share of frames dropped
// (each delta counts round(delta / 16.67) - 1 frames missed, over the frames the time had room
// for). Sound plays from the start (autoplay allowed), as after a child's first tap.
// --gpu-compositing composites the page with GL (SwiftShader's), as a phone does on its GPU;
// without it the page is composited in software, as the browser tests run, and Chromium reads
// every WebGL frame back on the main thread. --cpu traces each screen and adds the main
// thread's busy time (the thread time of its tasks, ms a second): a figure that the machine's
// load moves much less than frame times (tracing costs a little of each frame). --trace-to
// DIR also keeps the traces, the load's too (DIR/RATEx-SCREEN.json, for the DevTools
// performance panel). --title-only measures the time to the title alone.
// The last lines are for scripts/bench: `frames RATE SCREEN p50 p95 p99 max dropped`
// and `title RATE SECONDS splash SECONDS traced SECONDS`.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  seed, sleep, startServer, launchBrowser, watchModule, GameTab, nodes, shownNode, centre,
  reachTitle, reachStrip, openCategory, finishPuzzle,
} = require('./game-in-chromium');

const phone = { width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const frameMs = 1000 / 60;

function parseArguments(argv) {
  const options = { rates: [1, 4, 6], traceTo: null, gpuCompositing: false, cpu: false, titleOnly: false };
  const switches = { '--gpu-compositing': 'gpuCompositing', '--cpu': 'cpu', '--title-only': 'titleOnly' };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (switches[name]) {
      options[switches[name]] = true;
      i -= 1;
    } else if (name === '--rates' && value) options.rates = value.split(',').map(Number);
    else if (name === '--trace-to' && value) options.traceTo = value;
    else throw new Error(`unknown argument or missing value: ${name} (--rates A,B,… | --gpu-compositing | --cpu | --title-only | --trace-to DIR)`);
  }
  if (!options.rates.every((rate) => Number.isFinite(rate) && rate >= 1)) throw new Error('--rates wants numbers of 1 or more');
  if (options.traceTo) fs.mkdirSync(options.traceTo, { recursive: true });
  return options;
}

// Before the page's scripts: every animation frame's time from `frameTimes.start()` to
// `stop()`. The recorder asks for frames only meanwhile: a loop of its own from the start
// would have the page draw frames all through its load, which the game's page does not.
async function recordFrames(page) {
  await page.evaluateOnNewDocument(() => {
    const times = [];
    let run = 0; // the recording under way (0: none); a frame of an earlier one stops there
    const recorder = (mine) => function tick(time) {
      if (mine !== run) return;
      times.push(time);
      requestAnimationFrame(tick);
    };
    let runs = 0;
    window.frameTimes = {
      start() {
        times.length = 0;
        run = ++runs;
        requestAnimationFrame(recorder(run));
      },
      stop() { run = 0; return times.slice(); },
    };
  });
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function frameFigures(times) {
  const deltas = [];
  for (let i = 1; i < times.length; i += 1) deltas.push(times[i] - times[i - 1]);
  const sorted = deltas.slice().sort((a, b) => a - b);
  const missed = deltas.reduce((sum, delta) => sum + Math.max(0, Math.round(delta / frameMs) - 1), 0);
  const room = (times[times.length - 1] - times[0]) / frameMs;
  return {
    p50: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), p99: quantile(sorted, 0.99), max: sorted[sorted.length - 1],
    dropped: room > 0 ? missed / room : 0, frames: deltas.length,
  };
}

// The renderer's main thread's busy time in a trace, ms of thread time a second: its
// outermost tasks, each counted once.
function mainThreadBusy(trace) {
  const events = JSON.parse(Buffer.from(trace).toString("utf8")).traceEvents;
  const counts = new Map();
  const mains = new Set();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    counts.set(key, (counts.get(key) || 0) + 1);
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain') mains.add(key);
  }
  const main = [...mains].sort((a, b) => counts.get(b) - counts.get(a))[0];
  const tasks = events.filter((e) => e.ph === 'X' && `${e.pid}:${e.tid}` === main).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  let end = -Infinity;
  let busy = 0;
  for (const task of tasks) {
    if (task.ts < end) continue;
    busy += task.tdur || 0;
    end = task.ts + task.dur;
  }
  const span = tasks.length > 1 ? tasks[tasks.length - 1].ts - tasks[0].ts : 1;
  return busy / span * 1000;
}

// Runs `moves` while frames are recorded for `seconds` (and a trace taken, when asked).
async function measure(tab, name, seconds, moves, context) {
  const { page, rate, traceTo, cpu } = context;
  const tracing = Boolean(traceTo || cpu);
  if (tracing) await page.tracing.start({ path: traceTo ? path.join(traceTo, `${rate}x-${name}.json`) : undefined, screenshots: false });
  await page.evaluate(() => window.frameTimes.start());
  const until = Date.now() + seconds * 1000;
  await moves(until);
  const left = until - Date.now();
  if (left > 0) await sleep(left);
  const times = await page.evaluate(() => window.frameTimes.stop());
  const trace = tracing ? await page.tracing.stop() : null;
  return { name, ...frameFigures(times), busy: trace ? mainThreadBusy(trace) : null };
}

// Swipes the strip one way and back by touch until `until`.
async function swipeStrip(tab, until) {
  const designWidth = Number(/view design (\S+)/.exec(await tab.line(/^view design /))[1]);
  const { y } = centre(shownNode(await tab.dump(), 'categoryButtons.1'));
  let way = -1;
  while (Date.now() < until - 600) {
    const from = await tab.at({ x: designWidth / 2 - way * 150, y });
    const to = await tab.at({ x: designWidth / 2 + way * 150, y });
    const finger = await tab.page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 20; step += 1) {
      await sleep(16);
      await finger.move(from.x + ((to.x - from.x) * step) / 20, to.y);
    }
    await finger.end();
    await sleep(400);
    way = -way;
  }
}

// Holds the offered piece and drags it round in circles until `until`, then lets it go where
// it was picked up (it goes back to the box).
async function dragPieceRound(tab, until) {
  const tree = await tab.dump();
  const offered = nodes(tree).find((node) => /^pieces\.\d+$/.test(node.name || '') && node.shown && node.z === 3);
  if (!offered) throw new Error('no piece is offered in the box');
  const from = await tab.at(centre(offered));
  const finger = await tab.page.touchscreen.touchStart(from.x, from.y);
  const middle = { x: phone.width / 2, y: phone.height / 2 };
  for (let step = 0; Date.now() < until - 100; step += 1) {
    await sleep(16);
    const angle = step / 20;
    await finger.move(middle.x + Math.cos(angle) * 80, middle.y + Math.sin(angle) * 80);
  }
  await finger.move(from.x, from.y);
  await finger.end();
  await sleep(600);
}

// Before the page's scripts: when the loading screen goes and when the title is up, as the
// page itself hears of them (no trace needed), on the page's clock.
function hearTitle(page) {
  return watchModule(page, (module) => {
    const heard = { tumblecoveShown: 'shownAt', tumblecoveTitleShown: 'titleAt' };
    for (const [hook, time] of Object.entries(heard)) {
      const own = module[hook];
      module[hook] = function (...args) {
        if (window[time] === undefined) window[time] = performance.now();
        return own.apply(this, args);
      };
    }
  });
}

// Runs `use(page)` in a tab of a fresh browser profile at the phone's size, its CPU slowed
// RATE times (`prepare(page)` first, for what must come before the page's scripts).
async function inThrottledPhone(rate, gpuCompositing, prepare, use) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const browser = await launchBrowser(profile, { viewport: phone, extraArgs: ['--autoplay-policy=no-user-gesture-required'], gpuCompositing });
  try {
    const page = await browser.newPage();
    await prepare(page);
    const session = await page.target().createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    return await use(page);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The time to the title on a page loaded as a player's is (no ?trace).
function untracedTitle(rate, server, gpuCompositing) {
  return inThrottledPhone(rate, gpuCompositing, hearTitle, async (page) => {
    await page.goto(`${server.url}?seed=${seed}`);
    await page.waitForFunction(() => window.titleAt !== undefined, { timeout: 120000, polling: 50 });
    return page.evaluate(() => ({ title: window.titleAt / 1000, splash: (window.titleAt - window.shownAt) / 1000 }));
  });
}

async function measureRate(rate, server, { traceTo, gpuCompositing, cpu, titleOnly }) {
  // The splash holds for 1 s of the game's clock: what it takes beyond that is frames
  // stalled while it shows.
  const { title, splash } = await untracedTitle(rate, server, gpuCompositing);
  const instrument = async (page) => {
    await GameTab.instrument(page);
    await recordFrames(page);
  };
  return inThrottledPhone(rate, gpuCompositing, instrument, async (page) => {
    const tab = new GameTab(page);
    if (traceTo) await page.tracing.start({ path: path.join(traceTo, `${rate}x-load.json`), screenshots: false });
    await page.goto(`${server.url}?seed=${seed}&trace`);
    await reachTitle(tab);
    if (traceTo) await page.tracing.stop();
    const traced = await page.evaluate(() => window.titleAt / 1000);
    const context = { page, rate, traceTo, cpu };
    const screens = [];
    if (titleOnly) return { rate, title, splash, traced, screens };
    screens.push(await measure(tab, 'title', 5, async () => {}, context));
    await reachStrip(tab);
    screens.push(await measure(tab, 'strip', 5, (until) => swipeStrip(tab, until), context));
    await openCategory(tab, 1);
    screens.push(await measure(tab, 'drag', 5, (until) => dragPieceRound(tab, until), context));
    const since = tab.mark();
    await finishPuzzle(tab, 300);
    await tab.line(/^effect play "audio\/right_\d+\.mp3" once /, since);
    screens.push(await measure(tab, 'celebration', 4, async () => {}, context));
    const errors = tab.linesMatching(/^pageerror /);
    if (errors.length > 0) throw new Error(`the page failed at ${rate}×: ${errors.join('; ')}`);
    return { rate, title, splash, traced, screens };
  });
}

const ms = (value) => value.toFixed(1);

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const server = await startServer();
  const results = [];
  try {
    for (const rate of options.rates) {
      const result = await measureRate(rate, server, options);
      results.push(result);
      console.log(`# ${rate}× CPU throttle: title after ${result.title.toFixed(2)} s (the splash's first frame to the title: ${result.splash.toFixed(2)} s; ${result.traced.toFixed(2)} s with ?trace)`);
      for (const s of result.screens) {
        console.log(`#   ${s.name.padEnd(12)} p50/p95/p99 ${ms(s.p50)}/${ms(s.p95)}/${ms(s.p99)} ms (max ${ms(s.max)}), ${(s.dropped * 100).toFixed(1)} % dropped, ${s.frames} frames${s.busy === null ? '' : `, main thread busy ${s.busy.toFixed(0)} ms/s`}`);
      }
    }
  } finally {
    await server.stop();
  }
  for (const result of results) {
    console.log(`title ${result.rate} ${result.title.toFixed(3)} splash ${result.splash.toFixed(3)} traced ${result.traced.toFixed(3)}`);
    for (const s of result.screens) {
      console.log(`frames ${result.rate} ${s.name} ${ms(s.p50)} ${ms(s.p95)} ${ms(s.p99)} ${ms(s.max)} ${s.dropped.toFixed(4)}`);
    }
  }
}

main().catch((error) => {
  console.error(`frame-times: ${error.message}`);
  process.exitCode = 1;
});
