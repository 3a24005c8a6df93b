#!/usr/bin/env node
// The wasm heap of the game in the browser against a plain SDL program in the same browser.
// A benchmark: it prints, it never fails on a figure.
//
//   node web/tests/wasm-heap.js --frames DIR [--categories N] [--baseline DIR] [--assets DIR]
//
// The game (build/web, or TUMBLECOVE_WEB_SITE) is played by touch as a quick player would —
// the title, the gate into the parents' area, the gate into the catalogue, Play, then each of
// the first N categories (default 8: the whole game) with its three puzzles and their
// celebrations, back to the title — and its heap (Module.HEAP8.length; wasm memory never
// shrinks, so that is its peak) is read after each step. The baseline is
// bench/RawSdlBaseline.cpp built for the browser (`scripts/web bench` builds it into
// build/wasm/bench): one fresh page per recorded frame (DIR/*.frame, written by
// `tumblecove-bench --record DIR`), holding that frame's pictures through SDL's WebGL
// renderer, its heap read the same way; the heaviest frame counts.
// Beside the heap's size it reads the most either program has used of it ("in use at
// most"): static data and stack, up to where the allocator's heap begins, plus the
// allocator's peak footprint. The heap grows by a fifth at a time from 16 MB, so its size
// alone moves in steps; the peak use shows how near the next step each program is.
// The last lines are for scripts/bench: `game_heap_bytes N`, `game_used_bytes N`,
// `baseline_heap_bytes N FRAME`, `baseline_used_bytes N FRAME`.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  root, seed, frame, sleep, startServer, launchBrowser, GameTab, nodes, shownNode,
  reachTitle, openGate, answerGate, finishPuzzle, reachStrip, openCategory,
} = require('./game-in-chromium');

const MB = 1048576;
const megabytes = (bytes) => `${(bytes / MB).toFixed(1)} MB`;

function parseArguments(argv) {
  const options = {
    frames: null,
    categories: 8,
    baseline: path.join(root, 'build/wasm/bench'),
    assets: path.join(root, 'assets'),
  };
  for (let i = 0; i < argv.length; i += 1) {
    const name = argv[i];
    const value = argv[i + 1];
    if (!['--frames', '--categories', '--baseline', '--assets'].includes(name) || value === undefined) {
      throw new Error(`unknown argument or missing value: ${name}`);
    }
    options[name.slice(2)] = value;
    i += 1;
  }
  options.categories = Number(options.categories);
  if (!options.frames) throw new Error('--frames DIR is needed (tumblecove-bench --record DIR writes them)');
  if (!fs.existsSync(options.frames)) throw new Error(`no folder ${options.frames} (tumblecove-bench --record DIR writes one)`);
  if (!Number.isInteger(options.categories) || options.categories < 1 || options.categories > 8) {
    throw new Error('--categories wants a number from 1 to 8');
  }
  return options;
}

// The wasm heap's size and the most of it the program has used (both peaks), what it has
// allocated now, and the deepest its stack has gone.
async function memoryOf(page) {
  return page.evaluate(() => {
    if (!Module.benchMallinfo) Module.benchMallinfo = Module._malloc(40);
    Module._mallinfo(Module.benchMallinfo);
    const info = new Int32Array(Module.HEAP8.buffer, Module.benchMallinfo, 10);
    const [peakFootprint, allocated] = [info[5], info[7]];
    // The stack grows down from its base over memory that starts zeroed (past the two words
    // of the overflow check at its end): its deepest use is the lowest byte written.
    const base = Module._emscripten_stack_get_base();
    let deepest = Module._emscripten_stack_get_end() + 12;
    while (deepest < base && Module.HEAP8[deepest] === 0) deepest += 1;
    return { heap: Module.HEAP8.length, used: base + peakFootprint, allocated, stack: base - deepest };
  });
}

const shown = (memory) => `${megabytes(memory.heap)} (in use at most ${megabytes(memory.used)}; allocated now ${megabytes(memory.allocated)})`;

// ---- the game ----

// Waits for a shown node named `name`, up to `timeout` ms.
async function waitForNode(tab, name, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (!nodes(await tab.dump()).some((node) => node.name === name && node.shown)) {
    if (Date.now() > deadline) throw new Error(`"${name}" never showed`);
    await sleep(250);
  }
}

async function throughGate(tab, opener, scene) {
  const since = await openGate(tab, opener);
  await answerGate(tab, true);
  await tab.line(new RegExp(`^scene replace ${scene} `), since);
  await tab.settle();
}

async function closeCorner(tab) {
  const since = tab.mark();
  await tab.clickNode('closeItem');
  await tab.line(/^scene replace MainMenuScene /, since);
  await tab.settle();
}

// A category's three puzzles, each to its celebration; then its next button (after the
// third, back to the strip, where a cross-promotion popup may wait to be closed).
async function playCategory(tab, number, note) {
  await openCategory(tab, number);
  for (let level = 1; level <= 3; level += 1) {
    const since = tab.mark();
    await finishPuzzle(tab, 300); // a quick player
    await tab.line(/^effect play "audio\/right_\d+\.mp3" once /, since);
    await waitForNode(tab, 'nextItem'); // the celebration has shown all it shows
    await note(`category ${number}, puzzle ${level} and its celebration`);
    const next = tab.mark();
    await tab.clickNode('nextItem');
    await tab.line(/^scene replace /, next);
    await tab.settle();
  }
  await sleep(700);
  if (nodes(await tab.dump()).some((node) => node.name === 'popupCloseItem' && node.shown)) {
    await tab.clickNode('popupCloseItem');
    await sleep(700);
  }
  assert(shownNode(await tab.dump(), `categoryButtons.${number}`), 'the category did not end on the strip');
}

async function measureGame(browser, categories) {
  const server = await startServer();
  const steps = [];
  try {
    const page = await browser.newPage();
    const tab = new GameTab(page);
    const note = async (step) => {
      steps.push({ step, ...(await memoryOf(page)) });
      console.log(`#   ${step}: ${shown(steps[steps.length - 1])}`);
    };
    console.log('# the game, played by touch (wasm heap after each step):');
    await page.goto(`${server.url}?frame=${frame.width}x${frame.height}&seed=${seed}&trace`);
    await reachTitle(tab);
    await note('title');
    await throughGate(tab, 'infoButton', 'FocusAreasScene');
    await note('gate, parents\' area');
    await closeCorner(tab);
    await throughGate(tab, 'showcaseHolder', 'MoreAppsScene');
    await note('gate, catalogue');
    await closeCorner(tab);
    await reachStrip(tab);
    await note('strip');
    for (let category = 1; category <= categories; category += 1) {
      await playCategory(tab, category, note);
      await note(`category ${category} done, back on the strip`);
    }
    const since = tab.mark();
    await page.keyboard.press('Escape');
    await tab.line(/^scene replace MainMenuScene /, since);
    await tab.settle();
    await note('back on the title');
    const errors = tab.linesMatching(/^pageerror /);
    assert(errors.length === 0, `the page failed: ${errors.join('; ')}`);
    await page.close();
  } finally {
    await server.stop();
  }
  return steps;
}

// ---- the baseline ----

// The page that runs the baseline on one recorded frame (?frame=NAME): it fetches the frame
// and every picture and font it names into the program's file system, then starts it with
// `--gl --hold /frames/NAME.frame`.
const baselinePage = `<!doctype html>
<html><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>raw SDL baseline</title>
<style>body { margin: 0; background: #000; } canvas { display: block; }</style></head>
<body><canvas id="canvas"></canvas>
<script>
(async function () {
  const name = new URLSearchParams(location.search).get('frame');
  const fetchBytes = async (file) => {
    const response = await fetch(file.slice(1));
    if (!response.ok) throw new Error('cannot fetch ' + file);
    return new Uint8Array(await response.arrayBuffer());
  };
  const framePath = '/frames/' + name + '.frame';
  const frameBytes = await fetchBytes(framePath);
  const named = new Set();
  for (const line of new TextDecoder().decode(frameBytes).split('\\n')) {
    const fields = line.split('\\t');
    if (fields[0] === 'quad') for (const file of [fields[1], fields[2]]) if (file) named.add(file);
  }
  const files = [[framePath, frameBytes]];
  for (const file of named) files.push([file, await fetchBytes(file)]);
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--gl', '--hold', framePath],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [() => {
      for (const [file, bytes] of files) {
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
        Module.FS.writeFile(file, bytes);
      }
    }],
  };
  const program = document.createElement('script');
  program.src = 'raw-sdl-baseline.js';
  document.body.appendChild(program);
})().catch((error) => console.error('baseline page: ' + error.message));
</script></body></html>
`;

// A folder to serve: the baseline program, its page, the frames with their pictures' paths
// moved from the native asset folder to /assets/, and /assets/ itself (a link).
function baselineSite(options) {
  for (const file of ['raw-sdl-baseline.js', 'raw-sdl-baseline.wasm']) {
    if (!fs.existsSync(path.join(options.baseline, file))) {
      throw new Error(`no ${file} in ${options.baseline} (scripts/web bench builds it)`);
    }
  }
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-baseline-'));
  for (const file of ['raw-sdl-baseline.js', 'raw-sdl-baseline.wasm']) {
    fs.copyFileSync(path.join(options.baseline, file), path.join(site, file));
  }
  fs.writeFileSync(path.join(site, 'index.html'), baselinePage);
  fs.symlinkSync(path.resolve(options.assets), path.join(site, 'assets'));
  fs.mkdirSync(path.join(site, 'frames'));
  const native = `${path.resolve(options.assets)}/`;
  const names = fs.readdirSync(options.frames).filter((file) => file.endsWith('.frame')).map((file) => file.slice(0, -6));
  assert(names.length > 0, `no .frame files in ${options.frames}`);
  for (const name of names) {
    const lines = fs.readFileSync(path.join(options.frames, `${name}.frame`), 'utf8').split('\n').map((line) => {
      const fields = line.split('\t');
      if (fields[0] !== 'quad') return line;
      for (const at of [1, 2]) {
        if (!fields[at]) continue;
        assert(fields[at].startsWith(native), `${name}.frame names ${fields[at]}, outside ${native} (give --assets)`);
        fields[at] = `/assets/${fields[at].slice(native.length)}`;
      }
      return fields.join('\t');
    });
    fs.writeFileSync(path.join(site, 'frames', `${name}.frame`), lines.join('\n'));
  }
  return { site, names };
}

async function measureBaseline(browser, options) {
  const { site, names } = baselineSite(options);
  const server = await startServer(site);
  const held = [];
  try {
    console.log('# raw SDL, one fresh page a recorded frame, holding its pictures (wasm heap):');
    for (const name of names) {
      const page = await browser.newPage();
      let timer;
      const said = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(`${name}: the baseline said nothing in a minute`)), 60000);
        page.on('console', (message) => {
          const text = message.text();
          if (/^wasm_heap_bytes /.test(text)) resolve(text);
          else if (message.type() === 'error') reject(new Error(`${name}: ${text}`));
        });
        page.on('pageerror', (error) => reject(new Error(`${name}: ${error.message}`)));
      });
      await page.goto(`${server.url}index.html?frame=${name}`);
      const line = await said.finally(() => clearTimeout(timer));
      const memory = await memoryOf(page);
      const pictureBytes = Number(/picture_bytes (\d+)/.exec(line)[1]);
      held.push({ name, ...memory, pictureBytes });
      console.log(`#   ${name}: ${shown(memory)}; its pictures decoded: ${megabytes(pictureBytes)}`);
      await page.close();
    }
  } finally {
    await server.stop();
    fs.rmSync(site, { recursive: true, force: true });
  }
  return held;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const browser = await launchBrowser(profile);
  try {
    const held = await measureBaseline(browser, options);
    const steps = await measureGame(browser, options.categories);
    const most = (figure) => Math.max(...steps.map((step) => step[figure]));
    const game = { heap: most('heap'), used: most('used') };
    console.log(`# the game's stack: ${(most('stack') / 1024).toFixed(0)} KB used at most`);
    // The heaviest screen: the largest figure, of equal ones the most picture bytes.
    const heaviest = (figure) => held.reduce((a, b) => (b[figure] > a[figure] || (b[figure] === a[figure] && b.pictureBytes > a.pictureBytes) ? b : a));
    const puzzles = steps.filter((step) => /puzzle \d and its celebration/.test(step.step));
    if (puzzles.length > 1) {
      const [first, last] = [puzzles[0], puzzles[puzzles.length - 1]];
      console.log(`# from the first puzzle to the last (${puzzles.length}): heap ${megabytes(first.heap)} to ${megabytes(last.heap)}, in use at most ${megabytes(first.used)} to ${megabytes(last.used)}`);
    }
    for (const [figure, name] of [['heap', 'heap'], ['used', 'in use at most']]) {
      const base = heaviest(figure);
      console.log(`# ${name}: game ${megabytes(game[figure])}, raw SDL ${megabytes(base[figure])} (${base.name}), ratio ${(game[figure] / base[figure]).toFixed(2)}`);
    }
    console.log(`game_heap_bytes ${game.heap}`);
    console.log(`game_used_bytes ${game.used}`);
    console.log(`baseline_heap_bytes ${heaviest('heap').heap} ${heaviest('heap').name}`);
    console.log(`baseline_used_bytes ${heaviest('used').used} ${heaviest('used').name}`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`wasm-heap: ${error.message}`);
  process.exitCode = 1;
});
