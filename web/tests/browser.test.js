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
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  site, seed, frame, patience, sleep, startServer, launchBrowser, GameTab, nodes, shownNode,
  reachTitle, openGate, answerGate, playAPuzzle,
} = require('./game-in-chromium');

const privacyPage = 'https://tumblecove.example/privacy.html';

// The packages an English visit downloads and keeps: every one but the other languages'.
const packCount = JSON.parse(fs.readFileSync(path.join(site, 'packs.json'), 'utf8')).filter((pack) => !pack.language).length;

// How many of this build's files the page keeps (the program's two and every package), once
// the last package is in.
async function keptFileCount(page) {
  await page.waitForFunction(() => Module.tumblecoveAllPacksIn === true, { timeout: 120000 });
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const name = (await caches.keys()).find((key) => key.startsWith('tumblecove-files-'));
    return name ? (await (await caches.open(name)).keys()).length : 0;
  });
}

// Every request for one of the build's versioned files (the program, the packages).
function versionedRequests(page) {
  const seen = [];
  page.on('request', (request) => { if (/[?&]v=/.test(request.url())) seen.push(request.url()); });
  return seen;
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
      await titleMusicStarted(page);
      await reachTitle(tab);
      assert.ok(tab.linesMatching(/^scene run SplashScene$/).length === 1);
      assert.ok(tab.linesMatching(/^music play "audio\/bg_mainMenu\.mp3" loop$/).length >= 1);
      const figures = await page.evaluate(() => ({ shown: window.shownAt, title: window.titleAt }));
      console.log(`# navigation to first frame ${Math.round(figures.shown)} ms, to the title ${Math.round(figures.title)} ms`);
      assert.equal(await page.evaluate(() => Module.tumblecoveSound.context().state), 'suspended');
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
      assert.equal(await page.evaluate(() => Module.tumblecoveSound.context().state), 'running', 'the first tap unlocks sound');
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
      const before = await page.evaluate(() => Module.tumblecoveSound.started().effects);
      const since = tab.mark();
      await playAPuzzle(tab);
      // Every effect the game played reached the speakers: its voice started in the browser's
      // mixer, and what leaves it is not silence.
      const asked = tab.lines.slice(since).filter((line) => /^\S+ effect play /.test(line)).length;
      assert.ok(asked >= 7, `only ${asked} effects asked for`);
      const heard = async () => page.evaluate(() => ({ ...Module.tumblecoveSound.started(), loudness: Module.tumblecoveSound.loudness() }));
      let sound = await heard();
      for (let waited = 0; (sound.effects < before + asked || sound.loudness <= 0.01) && waited < 10000; waited += 100) {
        await sleep(100);
        sound = await heard();
      }
      assert.ok(sound.effects >= before + asked, `${asked} effects asked for, ${sound.effects - before} started`);
      assert.ok(sound.loudness > 0.01, `silence leaves the mixer (loudest sample ${sound.loudness})`);
      const heap = await page.evaluate(() => Module.HEAP8.length);
      console.log(`# wasm heap after a puzzle (its peak: it never shrinks) ${(heap / 1048576).toFixed(1)} MB`);
    });

    await t.test('a reload finds the stored values, and takes the game\'s files from what the page kept', async () => {
      await page.waitForFunction(() => Module.tumblecoveStoreSaves > 0);
      assert.equal(await keptFileCount(page), 2 + packCount, 'the page has not kept every file');
      const fetched = versionedRequests(page);
      tab.lines.length = 0;
      await page.reload();
      await reachTitle(tab);
      assert.deepEqual(fetched, [], 'the program or a package came from the network again');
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
      assert.equal(await keptFileCount(page), 2 + packCount, 'the page has not kept every file');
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

// Waits for the title's music to begin (its voice started in the page's mixer) without acting
// as a gesture on the page: puppeteer's own evaluate counts as one, and a voice started after
// a gesture unlocks the audio context by itself.
async function titleMusicStarted(page) {
  const session = await page.target().createCDPSession();
  try {
    for (let waited = 0; waited < patience; waited += 100) {
      const { result } = await session.send('Runtime.evaluate', {
        expression: 'Boolean(window.Module && Module.tumblecoveSound && Module.tumblecoveSound.started().music > 0)',
        userGesture: false, returnByValue: true,
      });
      if (result.value) return;
      await sleep(100);
    }
    throw new Error('the title\'s music never began');
  } finally {
    await session.detach();
  }
}

// What the page says to a browser that cannot run the game.
const cannotRun = (missing) => `Tumble Cove cannot run in this browser: it needs ${missing}, which is missing or switched off. Please try an up-to-date browser.`;

// The page's message, or null once the game's first frame is on screen instead.
async function messageOrGame(page) {
  await page.waitForFunction(() => !document.getElementById('problem').hidden || document.getElementById('loading').hidden, { timeout: 60000 });
  return page.$eval('#problem', (element) => (element.hidden ? null : element.textContent));
}

test('a browser without WebAssembly or WebGL gets a plain message', { timeout: 120000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const cases = [
      { missing: 'WebAssembly', strip: () => { delete window.WebAssembly; } },
      { missing: 'WebGL', strip: () => { delete window.WebGLRenderingContext; delete window.WebGL2RenderingContext; } },
    ];
    for (const { missing, strip } of cases) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(strip);
      await page.goto(server.url);
      assert.equal(await messageOrGame(page), cannotRun(missing));
      assert.equal(await page.$eval('#loading', (element) => element.hidden), true);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// WebGL there but switched off: the loader sees its constructors, so only the game's start,
// which cannot make its drawing context, finds it (Module.tumblecoveNoWebGL).
test('a browser with WebGL switched off gets the same message', { timeout: 120000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile, { extraArgs: ['--disable-webgl'] });
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    assert.equal(await messageOrGame(page), cannotRun('WebGL'));
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
