// The page around the game: checks the browser can run it, downloads the program and its
// data with a real progress bar, passes the address's settings on, keeps the page still
// (no scrolling, zooming, selecting or menus), and registers the service worker that keeps
// the game playable offline. The build fills in the file sizes below.
(function () {
  'use strict';

  var SIZES = @TUMBLECOVE_SIZES@;

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var problem = document.getElementById('problem');

  function showProblem(text) {
    problem.textContent = text;
    problem.hidden = false;
    loading.hidden = true;
    canvas.style.visibility = 'hidden';
  }

  // ---- can this browser run it at all? ----
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'WebAssembly';
    }
    var probe = document.createElement('canvas');
    var context = null;
    try {
      context = probe.getContext('webgl2') || probe.getContext('webgl');
    } catch (error) {
      context = null;
    }
    return context ? null : 'WebGL';
  }

  var missing = missingFeature();
  if (missing) {
    showProblem('Tumble Cove cannot run in this browser: it needs ' + missing +
      ', which is missing or switched off. Please try an up-to-date browser.');
    return;
  }

  // ---- the address's settings: ?seed=N, ?frame=WxH, ?trace ----
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('frame')) args.push('--frame', params.get('frame'));
  if (params.has('trace')) args.push('--trace', '-');

  // A fixed frame is that many device pixels, shown whole: scaled down to fit and centred.
  var fixedFrame = /^(\d+)x(\d+)$/.exec(params.get('frame') || '');
  function fitFixedFrame() {
    var ratio = window.devicePixelRatio || 1;
    var width = fixedFrame[1] / ratio;
    var height = fixedFrame[2] / ratio;
    var scale = Math.min(1, window.innerWidth / width, window.innerHeight / height);
    canvas.style.width = width * scale + 'px';
    canvas.style.height = height * scale + 'px';
  }
  if (fixedFrame) {
    canvas.classList.add('fixed');
    fitFixedFrame();
    window.addEventListener('resize', fitFixedFrame);
  }

  // ---- a still page ----
  function refuse(event) {
    event.preventDefault();
  }
  document.addEventListener('contextmenu', refuse);
  document.addEventListener('selectstart', refuse);
  document.addEventListener('touchmove', refuse, { passive: false });
  document.addEventListener('dblclick', refuse, { passive: false });
  ['gesturestart', 'gesturechange', 'gestureend'].forEach(function (type) {
    document.addEventListener(type, refuse, { passive: false });
  });

  // Pages the game opens go to a new tab that has no way back to this one, so the game's
  // page is never replaced.
  var openWindow = window.open.bind(window);
  window.open = function (url) {
    openWindow(url, '_blank', 'noopener,noreferrer');
    return null;
  };

  // The back gesture (a phone's back button, the browser's back): the game's back key. One
  // history entry of the game's own is added at the first gesture (browsers skip entries
  // added without one); going back from it is caught, and it is put back.
  var backEntry = false;
  function addBackEntry() {
    if (!backEntry) {
      backEntry = true;
      history.pushState({ tumblecove: 'back' }, '');
    }
  }
  window.addEventListener('pointerup', addBackEntry, { capture: true, passive: true });
  window.addEventListener('keydown', addBackEntry, { capture: true, passive: true });
  window.addEventListener('popstate', function () {
    if (!backEntry) return;
    history.pushState({ tumblecove: 'back' }, '');
    if (Module._tumblecove_back) Module._tumblecove_back();
  });

  // ---- the program ----
  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    tumblecoveShown: function () {
      loading.hidden = true;
    },
    tumblecoveProblem: showProblem,
    tumblecoveEnded: function () {
      showProblem('Tumble Cove has closed. Tap to play again.');
      problem.addEventListener('click', function () { location.reload(); });
    },
    onAbort: function () {
      showProblem('Tumble Cove stopped because of an error. Please reload the page.');
    }
  };

  // Testers with ?trace can ask for the running scene and stored values on the console.
  window.tumblecove = {
    dump: function () { Module._tumblecove_dump(); },
    store: function (key) { Module.ccall('tumblecove_store_value', null, ['string'], [String(key)]); }
  };

  // ---- downloading, with progress over both files ----
  var total = SIZES['tumblecove.wasm'] + SIZES['tumblecove.data'];
  var received = { 'tumblecove.wasm': 0, 'tumblecove.data': 0 };
  function showProgress() {
    var done = received['tumblecove.wasm'] + received['tumblecove.data'];
    var share = total > 0 ? Math.min(1, done / total) : 0;
    progress.style.width = (share * 100).toFixed(1) + '%';
    statusLine.textContent = 'Loading… ' + Math.round(share * 100) + '%';
  }

  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ' answered ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          received[name] = buffer.byteLength;
          showProgress();
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var chunks = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return joined(chunks, received[name]);
          chunks.push(step.value);
          received[name] += step.value.length;
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }

  function joined(chunks, length) {
    var bytes = new Uint8Array(length);
    var at = 0;
    chunks.forEach(function (chunk) {
      bytes.set(chunk, at);
      at += chunk.length;
    });
    return bytes.buffer;
  }

  showProgress();
  Promise.all([download('tumblecove.wasm'), download('tumblecove.data')]).then(function (files) {
    Module.wasmBinary = files[0];
    Module.getPreloadedPackage = function () { return files[1]; };
    statusLine.textContent = 'Starting…';
    var script = document.createElement('script');
    script.src = 'tumblecove.js';
    script.onerror = function () {
      showProblem('Tumble Cove could not be loaded. Please check the connection and reload the page.');
    };
    document.body.appendChild(script);
  }).catch(function (error) {
    showProblem('Tumble Cove could not be loaded (' + error.message + '). Please check the connection and reload the page.');
  });

  // ---- offline play ----
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('tumblecove: no offline play here (' + error + ')');
    });
  }
})();
