// The page on a phone, in Debian's chromium with touch emulated: held upright it shows the
// turn-the-device picture, and the game starts only once it is turned (upright again later,
// the game waits under the picture); on its side the game plays by touch. The end screen shows the title's Play button, which starts the game again.
// And the parents' settings card on the web: its choices outlast a reload, and with the child
// kept in the game the back gesture on the title leaves the game running.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  seed, sleep, startServer, launchBrowser, GameTab, shownNode, centre, reachTitle, openGate, answerGate,
} = require('./game-in-chromium');

const upright = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const sideways = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1, isLandscape: true };

async function touchNode(tab, name) {
  const where = await tab.at(centre(shownNode(await tab.dump(), name)));
  await tab.page.touchscreen.tap(where.x, where.y);
}

const turnShown = (page) => page.$eval('#turn', (element) => !element.hidden && getComputedStyle(element).display !== 'none');

test('an upright phone waits under the turn picture; sideways it plays; the end screen starts it again', { timeout: 300000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-phone-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    const tab = new GameTab(page);
    await page.setViewport(upright);
    await page.goto(`${server.url}?seed=${seed}&trace`);
    // Held upright from the start, the program comes in but the game starts only once turned.
    await page.waitForFunction(() => typeof Module._tumblecove_wait_for_landscape === 'function', { timeout: 60000 });
    assert.ok(await turnShown(page), 'no turn picture at 390x844');
    await sleep(2500);
    assert.deepEqual(tab.linesMatching(/^scene run /), [], 'the game started under the turn picture');
    assert.equal(await page.evaluate(() => Module.tumblecoveSound.context()), null, 'the sound\'s context was made under the turn picture');

    await page.setViewport(sideways);
    await reachTitle(tab);
    assert.ok(!(await turnShown(page)), 'the turn picture stayed at 844x390');
    assert.equal(tab.linesMatching(/^scene run SplashScene$/).length, 1);
    let since = tab.mark();
    await touchNode(tab, 'playButton');
    await tab.line(/^scene replace SelectionScene /, since);
    await tab.settle();

    since = tab.mark();
    await page.setViewport(upright);
    await tab.line(/^loop stop$/, since);
    assert.ok(await turnShown(page));
    since = tab.mark();
    await page.setViewport(sideways);
    await tab.line(/^loop start$/, since);

    // Back to the title, then the back key there ends the game.
    since = tab.mark();
    await page.keyboard.press('Escape');
    await tab.line(/^scene replace MainMenuScene /, since);
    await tab.settle();
    since = tab.mark();
    await page.keyboard.press('Escape');
    await tab.line(/^director end$/, since);
    await page.waitForSelector('#again');
    const picture = await page.$eval('#again img', (image) => ({ width: image.naturalWidth, shown: image.getBoundingClientRect().width }));
    assert.ok(picture.width > 0 && picture.shown >= 150, `the play picture is ${JSON.stringify(picture)}`);
    assert.match(await page.$eval('#problem', (element) => element.textContent), /Tap to play again/);
    tab.lines.length = 0;
    const button = await page.$('#again');
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await reachTitle(tab);
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the settings card works on the web and its choices outlast a reload', { timeout: 300000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-settings-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  const address = `${server.url}?frame=1280x720&seed=${seed}&trace`;
  try {
    const page = await browser.newPage();
    const tab = new GameTab(page);
    await page.goto(address);
    await reachTitle(tab);
    let since = await openGate(tab);
    await answerGate(tab, true);
    await tab.line(/^scene replace FocusAreasScene /, since);
    await tab.settle();
    await tab.clickNode('settingsItem');
    await sleep(300);
    since = tab.mark();
    await tab.clickNode('musicRow');
    await tab.clickNode('keepInGameRow');
    await tab.line(/^store set "settings\.keepChildInGame" 1$/, since);
    await tab.line(/^music volume 0$/, since);
    assert.equal(tab.linesMatching(/^(ga|flurry) /).filter((line) => tab.lines.indexOf(line) >= since).length, 0);
    await sleep(500); // the store's save to IndexedDB

    tab.lines.length = 0;
    await page.reload();
    await reachTitle(tab);
    assert.equal(tab.linesMatching(/^music volume 0$/).length, 1, 'the music came back on after the reload');
    assert.equal(await tab.storeValue('settings.keepChildInGame'), 1);
    // A gesture first: the page's back entry is added at the first one.
    await tab.click({ x: 540, y: 600 });
    since = tab.mark();
    await page.goBack();
    await tab.line(/^log "Key with keycode 6 pressed"$/, since);
    await page.keyboard.press('Escape');
    await sleep(1000);
    assert.equal(tab.linesMatching(/^director end$/).length, 0, 'the back gesture ended a game whose child is kept in it');
    assert.equal(page.url(), address, 'going back left the game');
    assert.ok(await page.$eval('#problem', (element) => element.hidden));
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
