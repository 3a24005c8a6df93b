// The headless driver built to wasm (run by node) gives the same trace, byte for byte, as
// the native one: every end-to-end script, at frames of three rungs of the ladder.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
const native = process.env.TUMBLECOVE_NATIVE || path.join(root, 'build/default/desktop/tumblecove');
const wasm = process.env.TUMBLECOVE_WASM_DRIVER || path.join(root, 'build/wasm/desktop/tumblecove.js');

const scripts = [
  ...fs.readdirSync(path.join(root, 'tests/e2e')).filter((f) => f.endsWith('.script')).map((f) => path.join(root, 'tests/e2e', f)),
  ...fs.readdirSync(__dirname).filter((f) => f.endsWith('.script')).map((f) => path.join(__dirname, f)),
];
const frames = ['1280x720', '800x480', '2048x1200'];

function trace(program, args) {
  return execFileSync(program, args, { cwd: root, encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe'] });
}

function firstDifference(a, b) {
  const left = a.split('\n');
  const right = b.split('\n');
  for (let i = 0; i < Math.max(left.length, right.length); i += 1) {
    if (left[i] !== right[i]) return `line ${i + 1}:\n  native: ${left[i]}\n  wasm:   ${right[i]}`;
  }
  return 'none';
}

for (const script of scripts) {
  for (const frame of frames) {
    test(`${path.relative(root, script)} at ${frame}`, () => {
      const args = ['--headless', '--seed', '7', '--frame', frame, '--assets', path.join(root, 'assets'), '--script', script];
      const expected = trace(native, args);
      const actual = trace(process.execPath, ['--no-experimental-fetch', wasm, ...args]);
      assert.ok(expected.split('\n').length > 10, 'the native trace is too short to compare');
      assert.ok(actual === expected, `the traces differ at ${firstDifference(expected, actual)}`);
    });
  }
}
