// The first visit as a phone on a slow network meets it: only the program and the first
// package (the splash, the title, the gate) come before the title, compressed; the other
// packages are streamed in behind it, none reported ready before its last file is in; a
// category whose package is not in yet shows its card wobbling — never a missing picture —
// comes ahead of the package then on its way, and plays whole once it is in.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  site, seed, frame, sleep, startServer, launchBrowser, GameTab, nodes, shownNode,
  reachTitle, reachStrip, bringCategoryOnScreen, finishPuzzle,
} = require('./game-in-chromium');

// What may be asked for before the title: the page's own files and the first package.
const beforeTheTitle = /\/(|index\.html|loader\.js|style\.css|manifest\.webmanifest|icon-\d+\.png|favicon\.ico|sw\.js|tumblecove\.(wasm|js)\?v=\w+|packs\/first\.pack\?v=\w+)(\?.*)?$/;

// Every package's files, as the page's file system names them: { pack: [[path, size], …] }.
function packListings() {
  const listings = {};
  for (const pack of JSON.parse(fs.readFileSync(path.join(site, 'packs.json'), 'utf8'))) {
    const bytes = fs.readFileSync(path.join(site, pack.url.replace(/\?.*$/, '')));
    const header = JSON.parse(bytes.subarray(4, 4 + bytes.readUInt32LE(0)).toString('utf8'));
    listings[pack.name] = header.map(([file, size]) => [`/assets/${file}`, size]);
  }
  return listings;
}

// In the page, every animation frame: each package the loader says is ready has every file
// in the program's file system, at its size. `window.readyPacks` is what it found: the
// packages seen ready, and the files missing when they were.
async function checkReadyPacks(page, listings) {
  await page.evaluateOnNewDocument((listings) => {
    window.readyPacks = { seen: [], missing: [] };
    const check = () => {
      const Module = window.Module;
      if (Module && Module.FS && Module.tumblecovePackReady) {
        for (const [name, files] of Object.entries(listings)) {
          if (window.readyPacks.seen.includes(name) || !Module.tumblecovePackReady(name)) continue;
          window.readyPacks.seen.push(name);
          for (const [file, size] of files) {
            const found = Module.FS.analyzePath(file);
            if (!found.exists || found.object.usedBytes !== size) window.readyPacks.missing.push(`${name}: ${file}`);
          }
        }
      }
      requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  }, listings);
}

test('the title comes with the first package only; a category not in yet waits, then plays whole', { timeout: 300000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    // The category's package is held back at the network until the test lets it go (past the
    // service worker, so that every request is seen here).
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    const requested = [];
    const encodings = {};
    let held = null;
    let holding = true;
    page.on('request', (request) => {
      requested.push(request.url());
      if (holding && /packs\/category_1\.pack/.test(request.url())) held = request;
      else request.continue();
    });
    page.on('response', (response) => {
      encodings[response.url().replace(/\?.*$/, '').replace(server.url, '')] = response.headers()['content-encoding'];
    });
    const tab = new GameTab(page);
    await checkReadyPacks(page, packListings());
    let atTheTitle = null;
    page.on('console', (message) => {
      if (atTheTitle === null && / scene replace MainMenuScene /.test(message.text())) atTheTitle = requested.slice();
    });
    await page.goto(`${server.url}?frame=${frame.width}x${frame.height}&seed=${seed}&trace`);
    await reachTitle(tab);

    assert.deepEqual(atTheTitle.filter((url) => !beforeTheTitle.test(url)), [], 'more than the first package came before the title');
    assert.equal(encodings['tumblecove.wasm'], 'gzip');
    assert.equal(encodings['packs/first.pack'], 'gzip');

    // Category 2 tapped while category 1's package is on its way: it goes ahead of the others,
    // and comes once category 1's is in.
    await reachStrip(tab);
    for (let waited = 0; !held && waited < 60000; waited += 100) await sleep(100);
    assert.ok(held, 'the category\'s package was never asked for');
    const card = await bringCategoryOnScreen(tab, 2);
    const since = tab.mark();
    await tab.clickNode(card);
    await sleep(1500);
    assert.ok(shownNode(await tab.dump(), card).actions > 0, 'the tapped card does not move while its pictures are on their way');
    assert.deepEqual(tab.linesMatching(/^scene replace GameplayScene /), []);

    holding = false;
    held.continue();
    await tab.line(/^scene replace GameplayScene /, since);
    await tab.settle();
    const order = requested.map((url) => (/packs\/(\w+)\.pack/.exec(url) || [])[1]).filter(Boolean);
    assert.equal(order[order.indexOf('category_1') + 1], 'category_2', `category 2 did not come next: ${order.join(' ')}`);
    await finishPuzzle(tab, 400);
    await tab.line(/^store set "kidozCounter-Completed" 1$/, since);
    assert.deepEqual(tab.linesMatching(/missing|unreadable/), [], 'a picture or sound was missing');
    assert.deepEqual(tab.linesMatching(/^pageerror /), []);
    assert.ok(!nodes(await tab.dump()).some((node) => node.image === ''), 'a sprite without its picture');

    const { seen, missing } = await page.evaluate(() => window.readyPacks);
    assert.deepEqual(missing, [], 'a package was ready before its last file was in');
    for (const name of ['first', 'strip', 'puzzle', 'category_1', 'category_2']) assert.ok(seen.includes(name), `${name} never ready`);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Serves the package named `pack` with one byte changed (its size kept) the first `times`
// times it is asked for; every other request goes on.
async function damageOnTheWay(page, pack, times) {
  const bytes = fs.readFileSync(path.join(site, 'packs', `${pack}.pack`));
  const damaged = Buffer.from(bytes);
  damaged[damaged.length >> 1] ^= 0xff;
  let left = times;
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (left > 0 && request.url().includes(`packs/${pack}.pack`)) {
      left -= 1;
      request.respond({ status: 200, contentType: 'application/octet-stream', body: damaged });
    } else {
      request.continue();
    }
  });
}

test('a package that comes damaged is refused: before the game with a plain message, behind the title asked for again', { timeout: 300000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const first = await browser.newPage();
    await damageOnTheWay(first, 'first', Infinity);
    await first.goto(`${server.url}?seed=${seed}`);
    await first.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 60000 });
    assert.match(await first.$eval('#problem', (element) => element.textContent), /could not be loaded \(.*first\.pack\?v=\w+ is damaged\)/);
    await first.close();

    const page = await browser.newPage();
    await damageOnTheWay(page, 'category_1', 1);
    const warnings = [];
    page.on('console', (message) => { if (/^warn/.test(message.type())) warnings.push(message.text()); });
    const tab = new GameTab(page);
    await page.goto(`${server.url}?seed=${seed}&trace`);
    await reachTitle(tab);
    await page.waitForFunction(() => Module.tumblecovePackReady('category_1'), { timeout: 120000 });
    assert.ok(warnings.some((text) => /the package category_1 could not be loaded \(.*category_1\.pack\?v=\w+ is damaged\); trying again/.test(text)),
      `no word of the damaged package: ${warnings.join(' | ')}`);
    assert.deepEqual(tab.linesMatching(/^pageerror /), []);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
