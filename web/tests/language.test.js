// The language on the web: ?lang= chooses it, else the browser's languages; the page then
// downloads that language's packages only (its first files with the first package, the rest
// ahead of the other packages) and the game speaks and shows them.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  site, seed, frame, startServer, launchBrowser, GameTab, reachTitle, reachStrip, openCategory,
} = require('./game-in-chromium');

const index = JSON.parse(fs.readFileSync(path.join(site, 'packs.json'), 'utf8'));
const languagePacks = index.filter((pack) => pack.language);
const packOf = (url) => (/packs\/(\w+)\.pack/.exec(url) || [])[1];

// One visit in a fresh browser: the packages asked for (in order) and the tab.
async function visit(server, query, browserLanguages, play) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.setBypassServiceWorker(true);
    if (browserLanguages) {
      await page.evaluateOnNewDocument((languages) => {
        Object.defineProperty(navigator, 'languages', { get: () => languages });
        Object.defineProperty(navigator, 'language', { get: () => languages[0] });
      }, browserLanguages);
    }
    const packs = [];
    let packsAtTheTitle = null;
    page.on('request', (request) => {
      const name = packOf(request.url());
      if (name) packs.push(name);
    });
    const tab = new GameTab(page);
    page.on('console', (message) => {
      if (packsAtTheTitle === null && / scene replace MainMenuScene /.test(message.text())) packsAtTheTitle = packs.slice();
    });
    await page.goto(`${server.url}?frame=${frame.width}x${frame.height}&seed=${seed}&trace${query}`);
    await reachTitle(tab);
    if (play) await play(tab);
    return { packs, packsAtTheTitle, tab };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function assertOnlyItsOwn(packs, code) {
  const others = packs.filter((name) => { const pack = index.find((entry) => entry.name === name); return pack && pack.language && pack.language !== code; });
  assert.deepEqual(others, [], `packages of other languages than ${code} were downloaded`);
}

test('?lang= chooses the language, and only its packages come', { timeout: 300000 }, async () => {
  assert.equal(new Set(languagePacks.map((pack) => pack.language)).size, 9, 'every language but English has packages');
  const server = await startServer();
  try {
    let categoryName = null;
    const { packs, packsAtTheTitle, tab } = await visit(server, '&lang=es', null, async (tab) => {
      await reachStrip(tab);
      const since = tab.mark();
      await openCategory(tab, 1);
      categoryName = await tab.line(/^effect play "[^"]*1_1_0\.mp3" once /, since);
    });
    await tab.line(/^log "Language: es"$/);
    assert.match(categoryName, /"lang\/es\/audio\/1_1_0\.mp3"/, 'the category\'s name is said in Spanish');
    assertOnlyItsOwn(packs, 'es');
    if (index.some((pack) => pack.name === 'lang_es_first')) {
      assert.ok(packsAtTheTitle.includes('lang_es_first'), 'the language\'s first files come with the first package');
    }
    const streamed = packs.filter((name) => name !== 'first' && name !== 'lang_es_first');
    assert.equal(streamed[0], 'lang_es', 'the language comes ahead of the other packages');
  } finally {
    await server.stop();
  }
});

test('without ?lang= the browser\'s languages choose it', { timeout: 300000 }, async () => {
  const server = await startServer();
  try {
    const { packs, tab } = await visit(server, '', ['ja-JP', 'fr-CA', 'en']);
    await tab.line(/^log "Language: fr"$/);
    assertOnlyItsOwn(packs, 'fr');
    const english = await visit(server, '', ['en-US', 'de']);
    assert.deepEqual(english.tab.linesMatching(/^log "Language/), [], 'English says nothing');
    assertOnlyItsOwn(english.packs, 'en');
  } finally {
    await server.stop();
  }
});
