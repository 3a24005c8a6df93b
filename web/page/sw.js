// The service worker: lets the game start with no network after the first full visit.
//  - The page's own files (the address itself, the loader, the style, the manifest, the
//    icons: every file asked for without a `?v=`) come from the network first, so a new
//    build is in use on the first reload after it is served; each answer is kept, and with
//    no network (or none within a few seconds) the kept one is served.
//  - The build's versioned files (`?v=` plus a hash of their bytes: the program and the
//    packages of the game's files) never change under their address: they come from the
//    cache when kept there (the page keeps each one it downloads), else from the network.
'use strict';

// Each build's version makes its worker new to the browser, which then installs it and
// fetches the page's files afresh.
var VERSION = '@TUMBLECOVE_VERSION@';
var SHELL_CACHE = 'tumblecove-shell';
var SHELL = @TUMBLECOVE_SHELL@;
// How long the network may take for a page file before the kept one is served.
var NETWORK_PATIENCE_MS = 4000;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(SHELL_CACHE).then(function (cache) {
    // Past the browser's HTTP cache: the files must be this build's.
    return cache.addAll(SHELL.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

// Caches of earlier builds' worker (one per build, named after its version) go. A page this
// worker does not control yet (the first visit) is not taken over: its downloads are under
// way, and would otherwise be fetched again through the worker half-way; the page keeps what
// it downloads for offline play itself. Pages an older build's worker controls pass to this
// one at once (skipWaiting).
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) {
      return /^tumblecove-[0-9a-f]{16}$/.test(key);
    }).map(function (key) {
      return caches.delete(key);
    }));
  }));
});

// The address without its settings (?seed, ?frame, ?trace): what a page file is kept under.
function keptAddress(request) {
  var url = new URL(request.url);
  url.search = '';
  url.hash = '';
  return url.href;
}

function fromNetworkFirst(request) {
  var key = keptAddress(request);
  var network = fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(SHELL_CACHE).then(function (cache) { return cache.put(key, copy); }).catch(function () {});
    }
    return response;
  });
  var patience = new Promise(function (resolve) { setTimeout(resolve, NETWORK_PATIENCE_MS); });
  var kept = function () { return caches.match(key, { cacheName: SHELL_CACHE }); };
  return Promise.race([network, patience.then(kept)]).then(function (first) {
    return first || network;
  }).catch(function () {
    return kept().then(function (hit) {
      return hit || network;
    });
  });
}

function fromCacheFirst(request) {
  return caches.match(request).then(function (hit) {
    return hit || fetch(request);
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(url.searchParams.has('v') ? fromCacheFirst(request) : fromNetworkFirst(request));
});
