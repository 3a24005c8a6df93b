// The page as testers and families leave it: address settings the game cannot use, the game
// opened in two tabs, damaged records in the saved IndexedDB, a new build served while an
// old one's service worker is installed, and the back gesture pressed again and again.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  site, seed, frame, sleep, startServer, launchBrowser, GameTab, nodes,
  reachTitle, reachStrip, openGate, answerGate,
} = require('./game-in-chromium');

async function withBrowser(run, folder = site) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer(folder);
  const browser = await launchBrowser(profile);
  try {
    await run(browser, server);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const traced = (server) => `${server.url}?frame=${frame.width}x${frame.height}&seed=${seed}&trace`;

// Into the parents' area through the title's gate, and back to the title: one more visit
// counted in the store's rateCounter, saved.
async function visitParentsArea(tab) {
  const saves = await tab.page.evaluate(() => Module.tumblecoveStoreSaves);
  const since = await openGate(tab);
  await answerGate(tab, true);
  await tab.line(/^scene replace FocusAreasScene /, since);
  await tab.settle();
  const back = tab.mark();
  await tab.page.keyboard.press('Escape');
  await tab.line(/^scene replace MainMenuScene /, back);
  await tab.settle();
  await tab.page.waitForFunction((before) => Module.tumblecoveStoreSaves > before, {}, saves);
}

test('an address setting the game cannot use gets a plain message naming it', { timeout: 120000 }, async () => {
  await withBrowser(async (browser, server) => {
    const cases = [
      { query: '?frame=0x0', named: '?frame' },
      { query: '?frame=wide', named: '?frame' },
      { query: '?frame=1280x720x2', named: '?frame' },
      { query: '?seed=banana', named: '?seed' },
      { query: '?seed=-1', named: '?seed' },
    ];
    for (const { query, named } of cases) {
      const page = await browser.newPage();
      await page.goto(server.url + query);
      await page.waitForSelector('#problem:not([hidden])');
      const message = await page.$eval('#problem', (element) => element.textContent);
      assert.ok(message.includes('setting the game cannot use') && message.includes(named), `${query}: "${message}"`);
      await page.close();
    }
  });
});

test('a second tab waits for the first to close, then starts with what the first saved', { timeout: 300000 }, async () => {
  await withBrowser(async (browser, server) => {
    const first = new GameTab(await browser.newPage());
    await first.page.goto(traced(server));
    await reachTitle(first);

    const second = new GameTab(await browser.newPage());
    await second.page.goto(traced(server));
    await sleep(3000);
    assert.match(await second.page.$eval('#status', (element) => element.textContent), /open in another tab/);
    assert.deepEqual(second.linesMatching(/^scene run /), [], 'the second tab started beside the first');

    await first.page.bringToFront();
    await visitParentsArea(first);
    assert.equal(await first.storeValue('rateCounter'), 1);
    await first.page.close();

    await second.page.bringToFront();
    await reachTitle(second);
    assert.equal(await second.storeValue('rateCounter'), 1, 'the first tab\'s visit was lost');
    await visitParentsArea(second);
    assert.equal(await second.storeValue('rateCounter'), 2);
  });
});

test('a saved record that is not a folder or a file with bytes leaves the trace and the console dumps working', { timeout: 300000 }, async () => {
  await withBrowser(async (browser, server) => {
    const page = await browser.newPage();
    const tab = new GameTab(page);
    await page.goto(traced(server));
    await reachTitle(tab);
    await page.evaluate(() => Module.tumblecoveSaveStore());
    await page.waitForFunction(() => Module.tumblecoveStoreSaves > 0);
    const records = [
      { what: 'a file without contents', record: { mode: 33206 } },
      { what: 'a file whose contents are text', record: { mode: 33206, contents: '{"rateCounter": 3}' } },
      { what: 'no mode at all', record: { contents: null } },
    ];
    for (const { what, record } of records) {
      await page.evaluate((damaged) => new Promise((done, failed) => {
        const opening = indexedDB.open('/store');
        opening.onerror = () => failed(opening.error);
        opening.onsuccess = () => {
          const writing = opening.result.transaction('FILE_DATA', 'readwrite');
          writing.objectStore('FILE_DATA').put({ timestamp: new Date(), ...damaged }, '/store/store.json');
          writing.oncomplete = () => { opening.result.close(); done(); };
          writing.onerror = () => failed(writing.error);
        };
      }), record);
      tab.lines.length = 0;
      await page.reload();
      await reachTitle(tab);
      assert.ok(nodes(await tab.dump()).some((node) => node.class === 'MainMenuScene'), `${what}: no dump`);
      assert.equal(await tab.storeValue('rateCounter'), 0, what);
    }
  });
});

test('a new build served over an installed one is in use on the first reload', { timeout: 300000 }, async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-site-'));
  fs.cpSync(site, copy, { recursive: true });
  try {
    await withBrowser(async (browser, server) => {
      const page = await browser.newPage();
      const tab = new GameTab(page);
      await page.goto(traced(server));
      await reachTitle(tab);
      // The worker is installed (it takes over from the next load: a first visit is left to
      // its own downloads).
      await page.waitForFunction(() => Module.tumblecoveAllPacksIn === true, { timeout: 120000 });
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      const before = await page.evaluate(() => window.tumblecove.build);

      // The next build: its loader and worker carry a new version (their compressed copies go).
      const next = 'feedc0defeedc0de';
      for (const file of ['loader.js', 'sw.js']) {
        const where = path.join(copy, file);
        fs.writeFileSync(where, fs.readFileSync(where, 'utf8').split(before).join(next));
        for (const suffix of ['.gz', '.br']) fs.rmSync(where + suffix, { force: true });
      }
      tab.lines.length = 0;
      await page.reload();
      await reachTitle(tab);
      assert.equal(await page.evaluate(() => window.tumblecove.build), next, 'the old build ran again');
    }, copy);
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

test('back gestures one after another never leave the game\'s page', { timeout: 300000 }, async () => {
  await withBrowser(async (browser, server) => {
    const page = await browser.newPage();
    const tab = new GameTab(page);
    const address = traced(server);
    await page.goto(address);
    await reachTitle(tab);
    await reachStrip(tab);
    const since = tab.mark();
    for (let gesture = 0; gesture < 5; gesture += 1) {
      await page.evaluate(() => history.back());
      await sleep(60);
    }
    await tab.line(/^log "Key with keycode 6 pressed"$/, since);
    await sleep(2000);
    assert.equal(page.url(), address, 'the back gestures left the game');
    // Where they led: the title, or (one more back key there) the game closed with its message.
    const closed = await page.$eval('#problem', (element) => !element.hidden);
    if (!closed) {
      await tab.settle();
      assert.ok(nodes(await tab.dump()).some((node) => node.class === 'MainMenuScene'), 'neither on the title nor closed');
    }
    await page.evaluate(() => history.back());
    await sleep(500);
    assert.equal(page.url(), address, 'one more back gesture left the game');
    assert.deepEqual(tab.linesMatching(/^pageerror /), []);
  });
});
