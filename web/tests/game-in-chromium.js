// The game's page in Debian's chromium, driven through puppeteer-core as a player would:
// the browser and the local server, a tab that reads the game's trace from the console
// (?trace) and taps at the nodes its scene dumps name, and the moves through the game (the
// title, the parental gate, a puzzle's pieces dragged home by touch). The browser test and
// the wasm-heap benchmark both play the game through these.
'use strict';

const assert = require('node:assert');
const { spawn, execFileSync } = require('node:child_process');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.TUMBLECOVE_WEB_SITE || path.join(root, 'build/web');
const seed = 7;
const frame = { width: 1280, height: 720 };
// Generous bounds for waiting on the game (a slow CI machine draws with a software GL).
const patience = 60000;

function findChromium() {
  if (process.env.TUMBLECOVE_CHROMIUM) return process.env.TUMBLECOVE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (error) {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set TUMBLECOVE_CHROMIUM)');
}

// web/serve.py (or another server script taking the same arguments) serving `folder` on a
// free port of 127.0.0.1; resolves to { url, stop }.
function startServer(folder = site, script = path.join(root, 'web/serve.py')) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [script, folder, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    let exited = false;
    const exit = new Promise((done) => server.once('exit', () => { exited = true; done(); }));
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (text) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (!match) return reject(new Error(`the server said: ${text}`));
      resolve({
        url: match[0],
        stop: () => {
          if (!exited) server.kill();
          return exit;
        },
      });
    });
  });
}

// `viewport`: the page's size (puppeteer's viewport: width, height, deviceScaleFactor,
// isMobile, hasTouch); `extraArgs`: more chromium switches; `gpuCompositing`: the page is
// composited with GL too (SwiftShader's), as on a phone, instead of in software, which reads
// every WebGL frame back into the renderer.
function launchBrowser(profile, { viewport = frame, extraArgs = [], gpuCompositing = false } = {}) {
  const args = [
    '--headless=new', ...(gpuCompositing ? ['--ignore-gpu-blocklist'] : ['--disable-gpu']),
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', `--window-size=${viewport.width},${viewport.height}`,
    // No name outside this machine resolves: a link the game opens goes nowhere.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  ];
  args.push(...extraArgs);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), userDataDir: profile, args, defaultViewport: viewport });
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Before the page's own scripts: `watch` (a function, run in the page) is given the page's
// Module object as soon as the loader makes it, before the program's script fills it in.
async function watchModule(page, watch) {
  await page.evaluateOnNewDocument((watchSource) => {
    const watchIt = (0, eval)(`(${watchSource})`); // eslint-disable-line no-eval
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        watchIt(value);
      },
    });
  }, watch.toString());
}

// One tab of the game: its trace, its scene dumps, and input at design points.
class GameTab {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'log' && /^\d+\.\d{3} \S/.test(text)) this.lines.push(text);
    });
    page.on('pageerror', (error) => this.lines.push(`pageerror ${error.message}`));
  }

  // Test-only probes, before the page's own scripts: when the loading screen goes, and when
  // the title scene starts (the first frame of its fade in), on the page's own clock.
  static async instrument(page) {
    await page.evaluateOnNewDocument(() => {
      const log = console.log.bind(console);
      console.log = (...parts) => {
        if (window.titleAt === undefined && / scene replace MainMenuScene /.test(String(parts[0]))) window.titleAt = performance.now();
        log(...parts);
      };
      new MutationObserver(() => {
        const loading = document.getElementById('loading');
        if (loading && loading.hidden && window.shownAt === undefined) window.shownAt = performance.now();
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
    });
  }

  mark() {
    return this.lines.length;
  }

  // The first trace line from `since` on that matches (text without its time), waiting for it.
  async line(pattern, since = 0, timeout = patience) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = this.lines.slice(since).find((text) => pattern.test(text.replace(/^\S+ /, '')));
      if (found) return found;
      if (Date.now() > deadline) throw new Error(`no trace line matching ${pattern}; the last lines:\n${this.lines.slice(-15).map((text) => text.slice(0, 160)).join('\n')}`);
      await sleep(25);
    }
  }

  linesMatching(pattern) {
    return this.lines.filter((text) => pattern.test(text.replace(/^\S+ /, '')));
  }

  async dump() {
    const since = this.mark();
    await this.page.evaluate(() => window.tumblecove.dump());
    return JSON.parse((await this.line(/^dump /, since)).replace(/^\S+ dump /, ''));
  }

  // Waits until no scene transition runs (input is off during one).
  async settle() {
    const deadline = Date.now() + patience;
    while ((await this.dump()).kind === 'Transition') {
      if (Date.now() > deadline) throw new Error('a scene transition never ended');
      await sleep(100);
    }
  }

  async storeValue(key) {
    const since = this.mark();
    await this.page.evaluate((name) => window.tumblecove.store(name), key);
    const found = await this.line(new RegExp(`^store value "${key}" `), since);
    return Number(found.split(' ').pop());
  }

  // The design-to-page mapping, from the trace's `view design W H POLICY` and the canvas box.
  async mapping() {
    const [, width, height, policy] = /view design (\S+) (\S+) (\S+)/.exec(await this.line(/^view design /));
    const box = await this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const rect = canvas.getBoundingClientRect();
      return { left: rect.left, top: rect.top, width: rect.width, pixels: { width: canvas.width, height: canvas.height } };
    });
    const design = { width: Number(width), height: Number(height) };
    const pixels = box.pixels;
    let sx = pixels.width / design.width;
    let sy = pixels.height / design.height;
    if (policy === 'no-border') sx = sy = Math.max(sx, sy);
    const css = box.width / pixels.width;
    return (point) => ({
      x: box.left + (pixels.width / 2 + (point.x - design.width / 2) * sx) * css,
      y: box.top + (pixels.height / 2 - (point.y - design.height / 2) * sy) * css,
    });
  }

  async at(point) {
    return (await this.mapping())(point);
  }

  async click(point) {
    const where = await this.at(point);
    await this.page.mouse.click(where.x, where.y);
  }

  async clickNode(name) {
    await this.click(centre(shownNode(await this.dump(), name)));
  }
}

function nodes(tree, out = []) {
  out.push(tree);
  for (const child of tree.children || []) nodes(child, out);
  return out;
}

function shownNode(tree, name) {
  const found = nodes(tree).find((node) => node.name === name && node.shown);
  assert.ok(found, `no shown node "${name}" on screen`);
  return found;
}

function centre(node) {
  const [x, y, width, height] = node.box;
  return { x: x + width / 2, y: y + height / 2 };
}

const digitWords = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];

async function reachTitle(tab) {
  await tab.line(/^scene replace MainMenuScene /, 0);
  await tab.settle();
}

// Opens the parental gate through one of the title's grown-up buttons.
async function openGate(tab, opener = 'infoButton') {
  const since = tab.mark();
  await tab.clickNode(opener);
  // Its question shown (a busy machine may take a while), then its opening settles.
  const deadline = Date.now() + patience;
  while (!nodes(await tab.dump()).some((node) => node.name === 'promptLabel' && node.shown)) {
    if (Date.now() > deadline) throw new Error('the gate never showed its question');
    await sleep(100);
  }
  await sleep(400);
  return since;
}

async function answerGate(tab, right) {
  const prompt = shownNode(await tab.dump(), 'promptLabel').text.toLowerCase();
  const asked = prompt.split(/[ ,]+/).filter(Boolean).map((word) => digitWords.indexOf(word) + 1);
  assert.ok(asked.length === 3 && asked.every((digit) => digit > 0), `the gate asks "${prompt}"`);
  const digits = right ? asked : asked.map((digit) => (digit % 9) + 1);
  for (const digit of digits) {
    await tab.clickNode(`digitButtons.${digit}`);
    await sleep(150);
  }
  await sleep(600);
}

// Drags the offered piece home by touch, with a second finger put down and lifted elsewhere
// on the way (the puzzle follows the first finger only); resolves to the piece's picture.
async function placeOfferedPiece(tab, withSecondFinger) {
  const tree = await tab.dump();
  const offered = nodes(tree).find((node) => /^pieces\.\d+$/.test(node.name || '') && node.shown && node.z === 3);
  assert.ok(offered, 'no piece is offered in the box');
  const outline = shownNode(tree, `outlines.${offered.name.split('.')[1]}`);
  const from = await tab.at(centre(offered));
  const to = await tab.at(centre(outline));
  const finger = await tab.page.touchscreen.touchStart(from.x, from.y);
  let second = null;
  const steps = 12;
  for (let step = 1; step <= steps; step += 1) {
    await sleep(20);
    await finger.move(from.x + ((to.x - from.x) * step) / steps, from.y + ((to.y - from.y) * step) / steps);
    if (withSecondFinger && step === 3) second = await tab.page.touchscreen.touchStart(from.x, from.y + 40);
    if (second && step === 8) {
      await second.end();
      second = null;
    }
  }
  await sleep(30);
  await finger.end();
  return offered.image;
}

// Every piece home by touch, each heard. `pause`: how long to wait after each name is heard
// (by default until the piece has settled and its name has been said; the next piece is
// offered at once, so a quick player need not wait).
async function finishPuzzle(tab, pause = 2900) {
  for (let piece = 0; piece < 6; piece += 1) {
    const since = tab.mark();
    const picture = await placeOfferedPiece(tab, piece === 0);
    // Each piece home says its name: the clip named after its picture.
    const clip = `audio/${path.basename(picture, '.png')}.mp3`;
    await tab.line(new RegExp(`^effect play "${clip.replace(/[.]/g, '\\.')}" once `), since, 15000);
    await sleep(pause);
  }
}

async function reachStrip(tab) {
  const since = tab.mark();
  await tab.clickNode('playButton');
  await tab.line(/^scene replace SelectionScene /, since);
  await tab.settle();
  await sleep(1200); // the strip's scroll to its first category
}

// From the strip: category `number`'s first puzzle, the strip swiped by touch until its
// button is well inside the screen.
async function openCategory(tab, number) {
  const button = await bringCategoryOnScreen(tab, number);
  const since = tab.mark();
  await tab.clickNode(button);
  await tab.line(/^scene replace GameplayScene /, since);
  await tab.settle();
}

// The strip swiped by touch until category `number`'s button is well inside the screen; its
// node's name.
async function bringCategoryOnScreen(tab, number) {
  const button = `categoryButtons.${number}`;
  const designWidth = Number(/view design (\S+)/.exec(await tab.line(/^view design /))[1]);
  for (let swipe = 0; ; swipe += 1) {
    const { x, y } = centre(shownNode(await tab.dump(), button));
    if (x > 100 && x < designWidth - 100) break;
    assert.ok(swipe < 12, `the strip never brought ${button} on screen`);
    const from = await tab.at({ x: designWidth / 2, y });
    const to = await tab.at({ x: designWidth / 2 + (x > designWidth / 2 ? -300 : 300), y });
    const finger = await tab.page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 20; step += 1) {
      await sleep(16);
      await finger.move(from.x + ((to.x - from.x) * step) / 20, to.y);
    }
    await finger.end();
    await sleep(1500); // the strip comes to rest
  }
  return button;
}

async function playAPuzzle(tab) {
  await reachStrip(tab);
  await openCategory(tab, 1);
  const since = tab.mark();
  await finishPuzzle(tab);
  await tab.line(/^store set "kidozCounter-Completed" 1$/, since);
  await tab.line(/^effect play "audio\/right_\d+\.mp3" once /, since);
}

module.exports = {
  root, site, seed, frame, patience, sleep,
  findChromium, startServer, launchBrowser, watchModule, GameTab,
  nodes, shownNode, centre,
  reachTitle, openGate, answerGate, placeOfferedPiece, finishPuzzle, reachStrip, bringCategoryOnScreen, openCategory, playAPuzzle,
};
