// The first visit on a phone network, measured (not a test: it prints, no figure fails it).
//   node web/tests/first-visit.js [--site DIR] [--serve SCRIPT] [--runs N] [--report-to DIR]
// For the site (build/web by default) served by web/serve.py (or SCRIPT: an older build's
// server, for figures before a change), in Debian's chromium:
//  1. Lighthouse's mobile profile (Lighthouse 12, pinned in web/package.json; its simulated
//     slow 4G: 1.6 Mbit/s, 150 ms round trips, a 4× slower CPU), N runs, medians: the four
//     scores, first and largest contentful paint, total blocking time, speed index and the
//     bytes of the whole load; once with its phone upright (the game waits under the turn
//     picture) and once on its side (`lighthouse_sideways_…`: the game starts and its title
//     comes within the load);
//  2. the same network and CPU applied in the browser itself (the values Lighthouse uses for
//     that: 562.5 ms latency, 1.47 Mbit/s down, 4× CPU), a fresh profile each run, reading the
//     game's trace: navigation to the title scene and the bytes transferred before it (past
//     the service worker, whose own downloads the throttle would miss).
// A canvas is never a "contentful paint" to a browser, so Lighthouse's paints are the loading
// screen's; the second part times the game's own title.
// --report-to DIR keeps each run's whole Lighthouse report (DIR/lighthouse-N.json): its audits
// say which tasks blocked the main thread and when the page became quiet.
// The last lines (`lighthouse_performance 0.97` …) are what scripts/bench reads.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startServer, launchBrowser, site: defaultSite, findChromium, sleep } = require('./game-in-chromium');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

const site = path.resolve(option('--site', defaultSite));
const serveScript = option('--serve', undefined);
const runs = Number(option('--runs', '3'));
const reportTo = option('--report-to', undefined);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Lighthouse's phone is held upright, where the page shows its turn-the-device picture and
// the game waits; `sideways` turns it (the same phone, 823×412), so the game starts and
// shows its title inside the measured load.
async function lighthouseRun(url, run, sideways = false) {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-lighthouse-'));
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: findChromium(), chromeFlags: flags, userDataDir: profile });
  try {
    const screenEmulation = { mobile: true, width: 823, height: 412, deviceScaleFactor: 1.75, disabled: false };
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', ...(sideways ? { screenEmulation } : {}) });
    const report = result.lhr;
    if (reportTo) {
      fs.mkdirSync(reportTo, { recursive: true });
      fs.writeFileSync(path.join(reportTo, `lighthouse${sideways ? '-sideways' : ''}-${run + 1}.json`), result.report);
    }
    const audit = (id) => report.audits[id].numericValue;
    const observed = report.audits.metrics.details.items[0];
    return {
      performance: report.categories.performance.score,
      accessibility: report.categories.accessibility.score,
      'best-practices': report.categories['best-practices'].score,
      seo: report.categories.seo.score,
      fcp_ms: audit('first-contentful-paint'),
      lcp_ms: audit('largest-contentful-paint'),
      tbt_ms: audit('total-blocking-time'),
      speed_index_ms: audit('speed-index'),
      total_bytes: audit('total-byte-weight'),
      // What the simulation started from: the paints as they came in this browser, unthrottled.
      observed_fcp_ms: observed.observedFirstContentfulPaint,
      observed_lcp_ms: observed.observedLargestContentfulPaint,
    };
  } finally {
    await chrome.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The game in a fresh profile on Lighthouse's throttled network and CPU: navigation to the
// title scene (its trace line) and the bytes that came before it.
async function titleRun(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblecove-chromium-'));
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    // Past the service worker: once it has installed it takes over the page, and what it
    // downloads for the page is neither throttled nor counted here (a race: in some runs half
    // the first downloads went through it).
    await page.setBypassServiceWorker(true);
    // Lighthouse's phone, held on its side: upright, the page shows its turn-the-device
    // picture and the game waits for it to turn.
    await page.setViewport({ width: 823, height: 412, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true });
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 562.5, downloadThroughput: (1474.56 * 1024) / 8, uploadThroughput: (675 * 1024) / 8,
    });
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    let bytes = 0;
    let titleBytes = null;
    let titleAt = null;
    session.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    page.on('console', (message) => {
      if (titleAt === null && / scene replace MainMenuScene /.test(message.text())) {
        titleBytes = bytes;
        titleAt = Date.now();
      }
    });
    const start = Date.now();
    await page.goto(`${url}?trace`, { timeout: 300000 });
    for (let waited = 0; titleAt === null && waited < 300000; waited += 100) await sleep(100);
    if (titleAt === null) throw new Error('the title never came');
    return { title_ms: titleAt - start, bytes_before_title: titleBytes };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const server = await startServer(site, serveScript && path.resolve(serveScript));
  try {
    const lighthouse = [];
    const sideways = [];
    const title = [];
    for (let run = 0; run < runs; run += 1) {
      lighthouse.push(await lighthouseRun(server.url, run));
      sideways.push(await lighthouseRun(server.url, run, true));
      title.push(await titleRun(server.url));
      const each = { ...lighthouse[run], ...Object.fromEntries(Object.entries(sideways[run]).map(([key, value]) => [`sideways_${key}`, value])), ...title[run] };
      console.log(`# run ${run + 1}: ${Object.entries(each).map(([key, value]) => `${key} ${Math.round(value * 1000) / 1000}`).join(', ')}`);
    }
    const figures = {};
    for (const key of Object.keys(lighthouse[0])) figures[`lighthouse_${key}`] = median(lighthouse.map((r) => r[key]));
    for (const key of Object.keys(sideways[0])) figures[`lighthouse_sideways_${key}`] = median(sideways.map((r) => r[key]));
    for (const key of Object.keys(title[0])) figures[`throttled_${key}`] = median(title.map((r) => r[key]));
    console.log(`# ${site}, ${runs} runs, medians`);
    for (const [key, value] of Object.entries(figures)) console.log(`${key} ${Math.round(value * 1000) / 1000}`);
  } finally {
    await server.stop();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
