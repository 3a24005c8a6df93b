// The service worker: keeps every file of the game, so a second visit starts from here and
// the game plays with no network after the first visit. Each build has its own cache; the
// build fills in its version, and the old cache goes once the new one is complete.
'use strict';

var VERSION = '@TUMBLECOVE_VERSION@';
var CACHE = 'tumblecove-' + VERSION;
var FILES = [
  './', 'index.html', 'style.css', 'loader.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'tumblecove.js', 'tumblecove.wasm', 'tumblecove.data'
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's HTTP cache: the files must be this build's.
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) {
      return key.indexOf('tumblecove-') === 0 && key !== CACHE;
    }).map(function (key) {
      return caches.delete(key);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The game's own files come from the cache (the address's settings do not matter for
// them); anything else goes to the network as usual.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
