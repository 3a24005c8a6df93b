// The backgrounds decoded by the browser in a worker (web/page/pictures.js): the page's
// splash and the title's background come from there, and what the worker hands over is
// exactly the file's pixels, as the game's own decoder would give them (no colour
// correction, every byte), checked against a plain decoding of the file here. A damaged
// file is said to have failed, so the game decodes it itself; a picture forgotten while it
// decodes never comes back as another's.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { seed, startServer, launchBrowser, watchModule, GameTab, reachTitle } = require('./game-in-chromium');

const root = path.join(__dirname, '..', '..');
const backgrounds = ['2x/mainMenu/bg_splash.png', '2x/common/bg_1_1.png', '2x/common/bg_5_3.png'];

// An 8-bit RGB PNG without interlacing as RGBA bytes, alpha 255: the chunks' pixel data
// inflated, each row's filter undone.
function plainRgba(file) {
  let at = 8;
  let width = 0;
  const data = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      assert.deepStrictEqual([body[8], body[9], body[12]], [8, 2, 0], 'an 8-bit RGB picture without interlacing');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const height = raw.length / (stride + 1);
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x += 1) {
      const left = x >= 3 ? row[x - 3] : 0;
      const up = previous[x];
      const upLeft = x >= 3 ? previous[x - 3] : 0;
      const guess = left + up - upLeft;
      const paeth = Math.abs(guess - left) <= Math.abs(guess - up) && Math.abs(guess - left) <= Math.abs(guess - upLeft) ? left
        : Math.abs(guess - up) <= Math.abs(guess - upLeft) ? up : upLeft;
      const predictor = [0, left, up, (left + up) >> 1, paeth][filter];
      row[x] = (row[x] + predictor) & 0xff;
    }
    for (let x = 0; x < width; x += 1) {
      row.copy(rgba, (y * width + x) * 4, x * 3, x * 3 + 3);
      rgba[(y * width + x) * 4 + 3] = 255;
    }
    previous = row;
  }
  return { width, height, rgba };
}

test('backgrounds come from the worker with exactly their files\' pixels', { timeout: 120000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.goto('about:blank');
    await page.evaluate((source) => {
      window.Module = {};
      (0, eval)(source); // eslint-disable-line no-eval
      // Decodes a file's bytes (base64) and hands back what the upload would give WebGL.
      window.decodeInWorker = async (key, base64, forgetAfterStart) => {
        const pictures = Module.tumblecovePictures;
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        if (!pictures.start(key, bytes)) return { state: 'not started' };
        if (forgetAfterStart) pictures.cancel();
        for (let waited = 0; waited < 10000 && pictures.progress() === 0; waited += 10) {
          await new Promise((done) => setTimeout(done, 10));
        }
        if (pictures.progress() !== 1) return { state: pictures.progress() === 2 ? 'failed' : 'still decoding' };
        let handed = null;
        const gl = { TEXTURE_2D: 'texture', RGBA: 'rgba', UNSIGNED_BYTE: 'bytes', texSubImage2D: (...args) => { handed = args; } };
        const size = { width: pictures.width(), height: pictures.height() };
        if (!pictures.upload(gl)) return { state: 'not uploaded' };
        let text = '';
        for (let i = 0; i < handed[8].length; i += 8192) text += String.fromCharCode.apply(null, handed[8].subarray(i, i + 8192));
        return { state: 'decoded', ...size, call: handed.slice(0, 8), pixels: btoa(text), left: pictures.progress() };
      };
    }, fs.readFileSync(path.join(root, 'web/page/pictures.js'), 'utf8'));

    for (const picture of backgrounds) {
      const file = fs.readFileSync(path.join(root, 'assets', picture));
      const expected = plainRgba(file);
      const got = await page.evaluate((key, base64) => window.decodeInWorker(key, base64, false), picture, file.toString('base64'));
      assert.strictEqual(got.state, 'decoded', picture);
      assert.deepStrictEqual(got.call, ['texture', 0, 0, 0, expected.width, expected.height, 'rgba', 'bytes'], picture);
      assert.ok(Buffer.from(got.pixels, 'base64').equals(expected.rgba), `${picture}: the worker's pixels are the file's`);
      assert.strictEqual(got.left, 2, 'an uploaded picture is forgotten');
    }

    const splash = fs.readFileSync(path.join(root, 'assets', backgrounds[0]));
    const damaged = Buffer.concat([splash.subarray(0, 60), Buffer.alloc(200, 7)]);
    assert.strictEqual((await page.evaluate((base64) => window.decodeInWorker('damaged', base64, false), damaged.toString('base64'))).state, 'failed');
    assert.strictEqual((await page.evaluate((base64) => window.decodeInWorker('forgotten', base64, true), splash.toString('base64'))).state, 'failed',
      'a picture forgotten while it decodes is not handed over');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the page draws the splash and the title\'s background from the worker', { timeout: 120000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const server = await startServer();
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await GameTab.instrument(page);
    // Counts the worker's pictures handed to WebGL, by their names.
    await page.evaluateOnNewDocument(() => { window.uploadedFromWorker = []; });
    await watchModule(page, (module) => {
      let pictures;
      Object.defineProperty(module, 'tumblecovePictures', {
        configurable: true,
        get: () => pictures,
        set: (made) => {
          pictures = made;
          let key = null;
          const { start, upload } = made;
          made.start = (name, bytes) => { key = name; return start(name, bytes); };
          made.upload = (gl) => {
            const uploaded = upload(gl);
            if (uploaded) window.uploadedFromWorker.push(key);
            return uploaded;
          };
        },
      });
    });
    const tab = new GameTab(page);
    await page.goto(`${server.url}?seed=${seed}&trace`);
    await reachTitle(tab);
    await page.waitForFunction(() => window.uploadedFromWorker.length >= 2, { timeout: 30000 });
    const uploaded = await page.evaluate(() => window.uploadedFromWorker);
    assert.strictEqual(uploaded[0], '2x/mainMenu/bg_splash.png');
    assert.ok(uploaded.slice(1).some((name) => /^2x\/mainMenu\/bg_/.test(name)), `the title's background: ${uploaded.join(', ')}`);
    assert.deepStrictEqual(tab.linesMatching(/^pageerror /), []);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
