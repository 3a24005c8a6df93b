// The page in Debian's chromium, played as a child and a parent would, through real mouse,
// touch and key events, reading the game's trace from the console (?trace): the title, the
// parental gate (a wrong answer, then the right one), a link that opens only behind the
// passed gate and only in a new tab, Play, a category, every piece dragged home by touch
// (with a second finger down that the puzzle ignores) and heard, the finished puzzle; then
// a reload that finds the stored values; then, with the server gone, a reload that still
// starts and plays a puzzle from the service worker's cache. It prints the page's figures
// (first frame, title, peak wasm heap) for the README; nothing here asserts a time.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.TUMBLECOVE_WEB_SITE || path.join(root, 'build/web');
const seed = 7;
const frame = { width: 1280, height: 720 };
const privacyPage = 'https://tumblecove.example/privacy.html';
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

// web/serve.py on a free port of 127.0.0.1; resolves to { url, stop }.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), site, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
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

function launchBrowser(profile) {
  const args = [
    '--headless=new', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', `--window-size=${frame.width},${frame.height}`,
    // No name outside this machine resolves: a link the game opens goes nowhere.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), userDataDir: profile, args, defaultViewport: frame });
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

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

async function openGate(tab) {
  const since = tab.mark();
  await tab.clickNode('infoButton');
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

async function finishPuzzle(tab) {
  for (let piece = 0; piece < 6; piece += 1) {
    const since = tab.mark();
    const picture = await placeOfferedPiece(tab, piece === 0);
    // Each piece home says its name: the clip named after its picture.
    const clip = `audio/${path.basename(picture, '.png')}.mp3`;
    await tab.line(new RegExp(`^effect play "${clip.replace(/[.]/g, '\\.')}" once `), since, 15000);
    await sleep(2900); // the piece settles and the next one is offered
  }
}

async function playAPuzzle(tab) {
  let since = tab.mark();
  await tab.clickNode('playButton');
  await tab.line(/^scene replace SelectionScene /, since);
  await tab.settle();
  await sleep(1200); // the strip's scroll to its first category
  since = tab.mark();
  await tab.clickNode('categoryButtons.1');
  await tab.line(/^scene replace GameplayScene /, since);
  await tab.settle();
  since = tab.mark();
  await finishPuzzle(tab);
  await tab.line(/^store set "kidozCounter-Completed" 1$/, since);
  await tab.line(/^effect play "audio\/right_\d+\.mp3" once /, since);
}

async function cacheFileCount(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const name = (await caches.keys()).find((key) => key.startsWith('tumblecove-'));
    return name ? (await (await caches.open(name)).keys()).length : 0;
  });
}

test('the game plays in chromium, keeps its store, opens links behind the gate and plays offline', { timeout: 600000 }, async (t) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  const address = `${server.url}?frame=${frame.width}x${frame.height}&seed=${seed}&trace`;
  try {
    const page = await browser.newPage();
    await GameTab.instrument(page);
    const tab = new GameTab(page);
    const opened = [];
    browser.on('targetcreated', (target) => { if (target.type() === 'page') opened.push(target); });
    await page.goto(address);

    await t.test('first visit: the title, with sound waiting for a gesture', async () => {
      await reachTitle(tab);
      assert.ok(tab.linesMatching(/^scene run SplashScene$/).length === 1);
      assert.ok(tab.linesMatching(/^music play "audio\/bg_mainMenu\.mp3" loop$/).length >= 1);
      const figures = await page.evaluate(() => ({ shown: window.shownAt, title: window.titleAt }));
      console.log(`# navigation to first frame ${Math.round(figures.shown)} ms, to the title ${Math.round(figures.title)} ms`);
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    });

    await t.test('the page hidden stops the game; shown again, it goes on', async () => {
      const since = tab.mark();
      const setHidden = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await tab.line(/^loop stop$/, since);
      await setHidden(false);
      await tab.line(/^loop start$/, since);
    });

    await t.test('the gate: a wrong answer opens nothing; the right one opens the parents\' area', async () => {
      const since = await openGate(tab);
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'the first tap unlocks sound');
      await answerGate(tab, false);
      assert.equal(tab.linesMatching(/^scene replace FocusAreasScene /).length, 0, 'a wrong answer let the parent in');
      if (!nodes(await tab.dump()).some((node) => node.name === 'promptLabel' && node.shown)) await openGate(tab);
      await answerGate(tab, true);
      await tab.line(/^scene replace FocusAreasScene /, since);
      await tab.settle();
      assert.deepEqual(tab.linesMatching(/^url open /), []);
      assert.equal(opened.length, 0, 'a tab opened before the gate was passed');
    });

    await t.test('a link behind the passed gate opens in a new tab, and the game stays', async () => {
      const since = tab.mark();
      await tab.clickNode('privacyItem');
      await tab.line(new RegExp(`^url open "${privacyPage.replace(/[.]/g, '\\.')}"$`), since);
      for (let waited = 0; opened.length === 0 && waited < 10000; waited += 50) await sleep(50);
      assert.equal(opened.length, 1, 'no new tab opened');
      assert.equal(opened[0].url(), privacyPage);
      const other = await opened[0].page();
      assert.equal(await other.evaluate(() => window.opener), null, 'the new tab can reach the game');
      await other.close();
      assert.equal(page.url(), address, 'the game\'s page was replaced');
      await page.bringToFront();
      const back = tab.mark();
      await page.keyboard.press('Escape');
      await tab.line(/^scene replace MainMenuScene /, back);
      await tab.settle();
      assert.equal(await tab.storeValue('rateCounter'), 1);
    });

    await t.test('Play, a category, every piece home by touch and heard, the puzzle done', async () => {
      await playAPuzzle(tab);
      const heap = await page.evaluate(() => Module.HEAP8.length);
      console.log(`# wasm heap after a puzzle (its peak: it never shrinks) ${(heap / 1048576).toFixed(1)} MB`);
    });

    await t.test('a reload finds the stored values, and takes the game\'s files from the cache', async () => {
      await page.waitForFunction(() => Module.tumblecoveStoreSaves > 0);
      assert.equal(await cacheFileCount(page), 10, 'the service worker has not kept every file');
      const fetched = [];
      const onResponse = (response) => {
        if (/tumblecove\.(wasm|data)$/.test(response.url())) fetched.push(response.fromServiceWorker());
      };
      page.on('response', onResponse);
      tab.lines.length = 0;
      await page.reload();
      await reachTitle(tab);
      page.off('response', onResponse);
      assert.deepEqual(fetched, [true, true], 'the program or its data came from the network again');
      assert.equal(await tab.storeValue('rateCounter'), 1);
    });

    await t.test('the browser\'s back gesture is the back key', async () => {
      let since = tab.mark();
      await tab.clickNode('playButton');
      await tab.line(/^scene replace SelectionScene /, since);
      await tab.settle();
      since = tab.mark();
      await page.goBack();
      await tab.line(/^log "Key with keycode 6 pressed"$/, since);
      await tab.line(/^scene replace MainMenuScene /, since);
      await tab.settle();
      assert.equal(page.url(), address, 'going back left the game');
    });

    await t.test('a damaged store is put aside and the game starts with an empty one', async () => {
      await page.evaluate(() => {
        Module.FS.writeFile('/store/store.json', '{"rateCounter": 1, broken');
        Module.tumblecoveSaveStore();
      });
      const saves = await page.evaluate(() => Module.tumblecoveStoreSaves);
      await page.waitForFunction((before) => Module.tumblecoveStoreSaves > before, {}, saves);
      tab.lines.length = 0;
      await page.reload();
      await reachTitle(tab);
      await tab.line(/^log "store file \/store\/store\.json is damaged; kept it as \/store\/store\.json\.damaged and started empty"$/);
      assert.equal(await tab.storeValue('rateCounter'), 0);
    });

    await t.test('with the server gone, a reload still starts the game and plays a puzzle', async () => {
      assert.equal(await cacheFileCount(page), 10, 'the service worker has not kept every file');
      await server.stop();
      tab.lines.length = 0;
      await page.reload();
      await reachTitle(tab);
      await playAPuzzle(tab);
      assert.deepEqual(tab.linesMatching(/^pageerror /), []);
    });

    await t.test('the back key on the title closes the game; a tap starts it again', async () => {
      const runningClass = async () => nodes(await tab.dump()).find((node) => node.class).class;
      for (let presses = 0; (await runningClass()) !== 'MainMenuScene'; presses += 1) {
        assert.ok(presses < 3, 'the back key never reached the title');
        const before = tab.mark();
        await page.keyboard.press('Escape');
        await tab.line(/^scene replace /, before);
        await tab.settle();
      }
      const since = tab.mark();
      await page.keyboard.press('Escape');
      await tab.line(/^director end$/, since);
      await page.waitForSelector('#problem:not([hidden])');
      tab.lines.length = 0;
      await page.click('#problem');
      await reachTitle(tab);
    });
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the canvas is the viewport in device pixels, and follows a resize or a rotation', { timeout: 300000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2 });
    const tab = new GameTab(page);
    await page.goto(`${server.url}?seed=${seed}&trace`);
    await reachTitle(tab);
    const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(await canvasSize(), [1280, 720]);
    assert.ok(tab.linesMatching(/^view design 1080 640 exact-fit$/).length === 1, 'the 1280x720 rung was not chosen');

    // A phone turned, or a window made narrower: the same rung's policy on the new size.
    await page.setViewport({ width: 480, height: 360, deviceScaleFactor: 2 });
    for (let waited = 0; (await canvasSize())[0] !== 960 && waited < 10000; waited += 50) await sleep(50);
    assert.deepEqual(await canvasSize(), [960, 720]);
    await sleep(200);
    const since = tab.mark();
    await tab.clickNode('playButton');
    await tab.line(/^scene replace SelectionScene /, since);
    assert.equal(tab.linesMatching(/^view design /).length, 1, 'the scene was set up again');
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a browser without WebAssembly or WebGL gets a plain message', { timeout: 120000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const cases = [
      { missing: 'WebAssembly', strip: () => { delete window.WebAssembly; } },
      {
        missing: 'WebGL',
        strip: () => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
          };
        },
      },
    ];
    for (const { missing, strip } of cases) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(strip);
      await page.goto(server.url);
      await page.waitForSelector('#problem:not([hidden])');
      const message = await page.$eval('#problem', (element) => element.textContent);
      assert.match(message, new RegExp(`needs ${missing}`));
      assert.equal(await page.$eval('#loading', (element) => element.hidden), true);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
