// The first visit as a phone on a slow network meets it: only the program and the first
// package (the splash, the title, the gate) come before the title, compressed; the other
// packages are streamed in behind it; a category whose package is not in yet shows its card
// wobbling — never a missing picture — and plays whole once the package is in.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  seed, frame, sleep, startServer, launchBrowser, GameTab, nodes, shownNode,
  reachTitle, reachStrip, finishPuzzle,
} = require('./game-in-chromium');

// What may be asked for before the title: the page's own files and the first package.
const beforeTheTitle = /\/(|index\.html|loader\.js|style\.css|manifest\.webmanifest|icon-\d+\.png|favicon\.ico|sw\.js|tumblecove\.(wasm|js)\?v=\w+|packs\/first\.pack\?v=\w+)(\?.*)?$/;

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
    let atTheTitle = null;
    page.on('console', (message) => {
      if (atTheTitle === null && / scene replace MainMenuScene /.test(message.text())) atTheTitle = requested.slice();
    });
    await page.goto(`${server.url}?frame=${frame.width}x${frame.height}&seed=${seed}&trace`);
    await reachTitle(tab);

    assert.deepEqual(atTheTitle.filter((url) => !beforeTheTitle.test(url)), [], 'more than the first package came before the title');
    assert.equal(encodings['tumblecove.wasm'], 'gzip');
    assert.equal(encodings['packs/first.pack'], 'gzip');

    await reachStrip(tab);
    for (let waited = 0; !held && waited < 60000; waited += 100) await sleep(100);
    assert.ok(held, 'the category\'s package was never asked for');
    const since = tab.mark();
    await tab.clickNode('categoryButtons.1');
    await sleep(1500);
    const card = shownNode(await tab.dump(), 'categoryButtons.1');
    assert.ok(card.actions > 0, 'the tapped card does not move while its pictures are on their way');
    assert.deepEqual(tab.linesMatching(/^scene replace GameplayScene /), []);

    holding = false;
    held.continue();
    await tab.line(/^scene replace GameplayScene /, since);
    await tab.settle();
    await finishPuzzle(tab, 400);
    await tab.line(/^store set "kidozCounter-Completed" 1$/, since);
    assert.deepEqual(tab.linesMatching(/missing|unreadable/), [], 'a picture or sound was missing');
    assert.deepEqual(tab.linesMatching(/^pageerror /), []);
    assert.ok(!nodes(await tab.dump()).some((node) => node.image === ''), 'a sprite without its picture');
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
