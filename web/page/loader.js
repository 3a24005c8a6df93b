// The page around the game: checks the browser can run it, downloads the program and the
// first package of its files (what the splash, the title and the gate need) with a real
// progress bar, passes the address's settings on, keeps the page still (no scrolling,
// zooming, selecting or menus), streams the other packages in behind the title, keeps every
// file it downloaded for offline play, and runs the game in one tab at a time. The build
// fills in its version, the program's files and the packages below.
(function () {
  'use strict';

  var BUILD = '@TUMBLECOVE_VERSION@';
  var PROGRAM = @TUMBLECOVE_PROGRAM@;
  var PACKS = @TUMBLECOVE_PACKS@;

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
  // Only the constructors are looked for: making a drawing context just to see that one can
  // be made holds the main thread for tens of ms (far longer on a slow phone). A browser that
  // has WebGL but has it switched off is found by the game's own start, which cannot make its
  // context and says so through tumblecoveNoWebGL. They are looked for by name, not read: the
  // browser makes an interface's constructor the first time it is read, which for WebGL 2's
  // (the game draws with WebGL 1) took 11-28 ms at 6x before the loading screen was up.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'WebAssembly';
    }
    return 'WebGLRenderingContext' in window || 'WebGL2RenderingContext' in window ? null : 'WebGL';
  }

  function cannotRun(feature) {
    showProblem('Tumble Cove cannot run in this browser: it needs ' + feature +
      ', which is missing or switched off. Please try an up-to-date browser.');
  }

  var missing = missingFeature();
  if (missing) {
    cannotRun(missing);
    return;
  }

  // ---- the address's settings: ?seed=N, ?frame=WxH, ?trace, ?lang=CODE ----
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('frame')) args.push('--frame', params.get('frame'));
  if (params.has('trace')) args.push('--trace', '-');
  if (params.get('lang')) args.push('--language', params.get('lang'));

  // ---- the language whose files come first ----
  // The game chooses (the address, the settings card's choice, the browser's languages) and
  // says so (tumblecoveLanguagePack); the page remembers it, so that on the next visit that
  // language's first files come with the first package.
  var LANGUAGE_KEY = 'tumblecove-language';
  // A language the game speaks: English (whose files are everybody's) or one with packages.
  function languageOf(tag) {
    var code = String(tag || '').toLowerCase().split(/[-_]/)[0];
    return code === 'en' || PACKS.some(function (pack) { return pack.language === code; }) ? code : null;
  }
  function rememberedLanguage() {
    try {
      return localStorage.getItem(LANGUAGE_KEY);
    } catch (error) {
      return null;
    }
  }
  var startLanguage = languageOf(params.get('lang')) || languageOf(rememberedLanguage()) ||
    (navigator.languages || [navigator.language]).map(languageOf).filter(Boolean)[0] || null;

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
    preRun: [],
    tumblecoveShown: function () {
      loading.hidden = true;
    },
    // The title is up: the other packages come in behind it.
    tumblecoveTitleShown: function () {
      packs.stream();
    },
    tumblecovePackReady: function (name) {
      return packs.ready(name);
    },
    tumblecoveHurryPack: function (name) {
      packs.hurry(name);
    },
    tumblecoveLanguagePack: function (name) {
      packs.useLanguage(name);
    },
    tumblecoveProblem: showProblem,
    // The game could not make its drawing context: WebGL is there but switched off (or the
    // device's graphics refuse it).
    tumblecoveNoWebGL: function () {
      cannotRun('WebGL');
    },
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
    build: BUILD,
    dump: function () { Module._tumblecove_dump(); },
    store: function (key) { Module.ccall('tumblecove_store_value', null, ['string'], [String(key)]); }
  };

  // ---- files kept for offline play ----
  // Every file of this build the page downloads is checked against its size and hash and kept
  // in a cache of this build's own; the next visit takes it from there, and the service
  // worker serves the page itself from its cache when there is no network.
  var FILES_CACHE = 'tumblecove-files-' + BUILD;
  var filesCache = (window.caches && window.isSecureContext ? caches.open(FILES_CACHE) : Promise.reject(new Error('no cache storage')))
    .catch(function (error) {
      console.warn('tumblecove: files are not kept for offline play here (' + error + ')');
      return null;
    });

  function hexOf(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (byte) {
      return (byte < 16 ? '0' : '') + byte.toString(16);
    }).join('');
  }

  // The SHA-256 of a file's bytes, in hex. The browser hashes on the thread that asks, so a
  // worker does it: on a slow phone the 3 MB before the game starts held the main thread for
  // about 50 ms, and each package streamed in behind the title held a frame. The bytes go to
  // the worker and come back (moved, not copied): resolves to the digest and the bytes. Until
  // the worker has said it is up (and in a browser without workers), files are hashed here, so
  // that no file's bytes go to a worker that never runs.
  function hashInWorker() {
    self.onmessage = function (message) {
      var job = message.data;
      var answer = function (reply) {
        reply.id = job.id;
        reply.bytes = job.bytes;
        self.postMessage(reply, [job.bytes]);
      };
      if (!(self.crypto && crypto.subtle)) {
        answer({ error: 'no digest here' });
        return;
      }
      crypto.subtle.digest('SHA-256', job.bytes).then(function (digest) {
        answer({ digest: digest });
      }, function (error) {
        answer({ error: String(error) });
      });
    };
    self.postMessage('up');
  }

  // Made as the downloads start (not before the loading screen is up).
  function makeHasher() {
    var worker = null;
    var up = false;
    var waiting = {};
    var jobs = 0;
    function onMainThread(bytes) {
      return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
        return { digest: hexOf(digest), bytes: bytes };
      });
    }
    function answered(message) {
      var reply = message.data;
      if (reply === 'up') {
        up = true;
        return;
      }
      var job = waiting[reply.id];
      if (!job) return; // given up on when the worker failed
      delete waiting[reply.id];
      job.resolve(reply.error ? onMainThread(reply.bytes) : { digest: hexOf(reply.digest), bytes: reply.bytes });
    }
    try {
      worker = new Worker(URL.createObjectURL(new Blob(['(' + hashInWorker.toString() + ')();'], { type: 'text/javascript' })));
      worker.onmessage = answered;
      worker.onerror = function (event) {
        event.preventDefault();
        worker = null;
        Object.keys(waiting).forEach(function (id) {
          waiting[id].reject(new Error('the page could not check its files'));
          delete waiting[id];
        });
      };
    } catch (error) {
      worker = null; // no workers here
    }
    return function (bytes) {
      if (!worker || !up) return onMainThread(bytes);
      return new Promise(function (resolve, reject) {
        var id = ++jobs;
        waiting[id] = { resolve: resolve, reject: reject };
        worker.postMessage({ id: id, bytes: bytes }, [bytes]);
      });
    };
  }
  var hashing = null;

  // Resolves to the file's bytes once their size and hash are the build's.
  function checked(file, bytes) {
    if (bytes.byteLength !== file.size) {
      return Promise.reject(new Error(file.url + ' has ' + bytes.byteLength + ' bytes, not ' + file.size));
    }
    if (!(window.crypto && crypto.subtle)) return Promise.resolve(bytes);
    return hashing(bytes).then(function (hashed) {
      if (hashed.digest !== file.sha256) throw new Error(file.url + ' is damaged');
      return hashed.bytes;
    });
  }

  // Reads a response's body. With `onBytes` (the first downloads, under the progress bar) it
  // is read chunk by chunk, each chunk's length told as it arrives, and joined; without, the
  // browser reads it whole, with nothing of it done in JavaScript.
  function bodyOf(response, onBytes) {
    if (!onBytes || !response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (buffer) {
        if (onBytes) onBytes(buffer.byteLength);
        return buffer;
      });
    }
    var reader = response.body.getReader();
    var chunks = [];
    var length = 0;
    function pump() {
      return reader.read().then(function (step) {
        if (step.done) return joined(chunks, length);
        chunks.push(step.value);
        length += step.value.length;
        onBytes(step.value.length);
        return pump();
      });
    }
    return pump();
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

  // One of the build's files (`{ url, size, sha256, type }`): from the cache when it is kept
  // there whole, else from the network, checked, then kept. `onBytes` (optional) is told the
  // bytes as they come.
  function fetchKept(file, onBytes) {
    return filesCache.then(function (cache) {
      var kept = cache ? cache.match(file.url) : Promise.resolve(undefined);
      return kept.then(function (hit) {
        if (!hit) return null;
        return bodyOf(hit, onBytes).then(function (bytes) {
          return checked(file, bytes);
        }).catch(function () {
          cache.delete(file.url);
          return null;
        });
      }).then(function (bytes) {
        if (bytes) return bytes;
        // The cache is given a copy of the response as it streams in, not the bytes read
        // here: copying megabytes into a new response would hold the main thread. It is kept
        // only once its bytes are checked (and checked again whenever it is taken from there).
        var copy = null;
        return fetch(file.url).then(function (response) {
          if (!response.ok) throw new Error(file.url.split('?')[0] + ' answered ' + response.status);
          copy = cache ? response.clone() : null;
          return bodyOf(response, onBytes);
        }).then(function (fetched) {
          return checked(file, fetched);
        }).then(function (fresh) {
          if (copy) {
            cache.put(file.url, copy).catch(function (error) {
              console.warn('tumblecove: ' + file.url + ' is not kept for offline play (' + error + ')');
            });
          }
          return fresh;
        }, function (error) {
          if (copy && copy.body) copy.body.cancel().catch(function () {});
          throw error;
        });
      });
    });
  }

  // ---- packages of the game's files ----
  // A package is a little-endian 32-bit length N, N bytes of JSON listing [path, size] pairs,
  // and the files' bytes in that order; its files go to /assets/ in the program's file system.
  function unpack(buffer, name) {
    var view = new DataView(buffer);
    var headerLength = buffer.byteLength >= 4 ? view.getUint32(0, true) : Infinity;
    if (4 + headerLength > buffer.byteLength) throw new Error('the package ' + name + ' is damaged');
    var listing = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, headerLength)));
    var at = 4 + headerLength;
    return listing.map(function (entry) {
      var file = { path: '/assets/' + entry[0], bytes: new Uint8Array(buffer, at, entry[1]) };
      at += entry[1];
      if (at > buffer.byteLength) throw new Error('the package ' + name + ' is damaged');
      return file;
    });
  }

  // A file goes into its folder's node, made once per folder: the file system's calls by
  // path look up every folder on the way, twice a file, which cost about 60 times the rest
  // and, on a slow phone, a tenth of the main thread while packages streamed behind the
  // title. The first file made this way is read back by path; should that not give its size
  // (a file system of other workings), every file goes by path.
  var folderNodes = {};
  var byNode = true;
  var byNodeChecked = false;
  function folderNode(folder) {
    if (!folderNodes[folder]) {
      Module.FS.mkdirTree(folder);
      folderNodes[folder] = Module.FS.lookupPath(folder).node;
    }
    return folderNodes[folder];
  }
  function madeInNode(folder, name, bytes) {
    if (!folder.contents || folder.contents[name] || !folder.node_ops.mknod) return false;
    var node = folder.node_ops.mknod(folder, name, 0x81b6 /* a file, rw-rw-rw- */, 0);
    node.contents = bytes;
    node.usedBytes = bytes.length;
    return true;
  }
  function installFile(file) {
    var cut = file.path.lastIndexOf('/');
    var folder = folderNode(file.path.slice(0, cut));
    if (byNode && madeInNode(folder, file.path.slice(cut + 1), file.bytes)) {
      if (byNodeChecked) return;
      byNodeChecked = true;
      byNode = Module.FS.stat(file.path).size === file.bytes.length;
      if (byNode) return;
      Module.FS.unlink(file.path);
    }
    Module.FS.writeFile(file.path, file.bytes, { canOwn: true });
  }

  // A few ms of files at a time, so that no task of it is long: `next` runs the next slice
  // (afterAFrame behind the game, so that no frame waits for them; soon before it starts).
  // Resolves once the last file is in.
  var SLICE_MS = 3;
  function installInSlices(files, next) {
    return new Promise(function (resolve, reject) {
      var at = 0;
      function slice() {
        var until = performance.now() + SLICE_MS;
        try {
          do {
            installFile(files[at]);
            at += 1;
          } while (at < files.length && performance.now() < until);
        } catch (error) {
          reject(error);
          return;
        }
        if (at < files.length) next(slice);
        else resolve();
      }
      if (files.length === 0) resolve();
      else next(slice);
    });
  }

  // Runs `run` as soon as the page has handled what waits (unlike a timeout's, not held back
  // 4 ms once timeouts nest).
  function soon(run) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function () {
      channel.port1.close();
      run();
    };
    channel.port2.postMessage(null);
  }

  // Runs `run` once the next animation frame's own work is done; a hidden page, which draws
  // no frames, gets it after 100 ms.
  function afterAFrame(run) {
    var ran = false;
    function once() {
      if (!ran) {
        ran = true;
        clearTimeout(fallback);
        run();
      }
    }
    requestAnimationFrame(function () { setTimeout(once, 0); });
    var fallback = setTimeout(once, 100);
  }

  var packs = (function () {
    var byName = {};
    PACKS.forEach(function (pack) {
      pack.type = 'application/octet-stream';
      byName[pack.name] = pack;
    });
    // Every package without a language, and those of this one (null: English, none).
    var language = startLanguage;
    function languagePack(code) {
      return code && byName['lang_' + code] ? 'lang_' + code : null;
    }
    function firstOf(code) {
      return code && byName['lang_' + code + '_first'] ? byName['lang_' + code + '_first'] : null;
    }
    var queue = PACKS.slice(1).filter(function (pack) {
      return !pack.language || (pack.language === language && pack !== firstOf(language));
    }).map(function (pack) { return pack.name; });
    var installed = {};
    var running = false;
    var started = false;
    var retryDelay = 1000;
    var retryTimer = null;

    function ready(name) {
      var pack = byName[name];
      if (!pack) return true; // nothing of that name to wait for
      // A screen's package is ready once the language's files it may show are in too.
      var spoken = pack.language ? null : languagePack(language);
      return installed[name] === true && pack.needs.every(ready) && (!spoken || ready(spoken));
    }

    // The game's language from now on ('lang_es'; '' for English).
    function useLanguage(name) {
      var code = byName[name] ? byName[name].language : null;
      try {
        localStorage.setItem(LANGUAGE_KEY, code || 'en');
      } catch (error) {
        // a page without storage starts with the browser's language next time
      }
      language = code;
      if (code) hurry(name);
    }

    function hurry(name) {
      var pack = byName[name];
      if (!pack) return;
      var wanted = pack.needs.concat([name]).filter(function (needed) { return !installed[needed]; });
      queue = wanted.concat(queue.filter(function (queued) { return wanted.indexOf(queued) < 0; }));
      stream();
    }

    function finished() {
      Module.tumblecoveAllPacksIn = true;
      // Only this build's files are needed from now on.
      if (window.caches) {
        caches.keys().then(function (keys) {
          keys.forEach(function (key) {
            if (key.indexOf('tumblecove-files-') === 0 && key !== FILES_CACHE) caches.delete(key);
          });
        }).catch(function () {});
      }
    }

    function next() {
      if (running) return;
      if (queue.length === 0) {
        finished();
        return;
      }
      var name = queue[0];
      running = true;
      fetchKept(byName[name]).then(function (bytes) {
        return installInSlices(unpack(bytes, name), afterAFrame);
      }).then(function () {
        installed[name] = true;
        // By name: a hurried package may have gone ahead of it in the queue meanwhile.
        queue = queue.filter(function (queued) { return queued !== name; });
        retryDelay = 1000;
        running = false;
        next();
      }).catch(function (error) {
        running = false;
        console.warn('tumblecove: the package ' + name + ' could not be loaded (' + error.message + '); trying again');
        retryTimer = setTimeout(retry, retryDelay);
        retryDelay = Math.min(retryDelay * 2, 30000);
      });
    }

    function retry() {
      clearTimeout(retryTimer);
      retryTimer = null;
      next();
    }
    window.addEventListener('online', retry);

    function stream() {
      started = true;
      next();
    }

    return {
      first: PACKS[0],
      languageFirst: firstOf(language),
      ready: ready,
      hurry: hurry,
      useLanguage: useLanguage,
      stream: function () { if (!started) stream(); },
      // Resolves once the first package (and the language's first files) are in.
      installFirst: function (bytes, languageBytes) {
        var first = firstOf(language);
        var files = unpack(bytes, PACKS[0].name).concat(first && languageBytes ? unpack(languageBytes, first.name) : []);
        return installInSlices(files, soon).then(function () {
          installed[PACKS[0].name] = true;
          if (first && languageBytes) installed[first.name] = true;
        });
      }
    };
  })();

  // ---- one tab at a time ----
  // Two tabs on one store would each save over the other's changes. The game runs where the
  // store's lock is held; another tab says so and starts by itself once that one is closed.
  function storeLock() {
    if (!(navigator.locks && navigator.locks.request)) return Promise.resolve();
    return new Promise(function (granted) {
      function hold() {
        granted();
        return new Promise(function () {}); // held as long as the page lives
      }
      navigator.locks.request('tumblecove-store', { ifAvailable: true }, function (lock) {
        if (lock) return hold();
        document.documentElement.classList.add('elsewhere');
        statusLine.textContent = 'Tumble Cove is open in another tab or window. Close it to play here.';
        return navigator.locks.request('tumblecove-store', function () {
          document.documentElement.classList.remove('elsewhere');
          return hold();
        });
      });
    });
  }

  // ---- downloading the program and the first package, with progress over them ----
  // The language's own first files (its lettered title and gate) come with the first package.
  var firstDownloads = [PROGRAM.wasm, PROGRAM.js, packs.first].concat(packs.languageFirst ? [packs.languageFirst] : []);
  var total = firstDownloads.reduce(function (sum, file) { return sum + file.size; }, 0);
  var received = 0;
  function showProgress(bytes) {
    received += bytes;
    var share = total > 0 ? Math.min(1, received / total) : 0;
    progress.style.width = (share * 100).toFixed(1) + '%';
    if (!document.documentElement.classList.contains('elsewhere')) {
      statusLine.textContent = 'Loading… ' + Math.round(share * 100) + '%';
    }
  }

  // The downloads start once the loading screen is on screen, so a parent sees it at once
  // however busy the network and the processor then get: once the browser reports its first
  // paint as shown (a frame's callbacks run before that frame is even drawn, and a paint may
  // reach the screen frames later). A browser without paint timing starts them two frames
  // on; a page opened in a background tab, which paints nothing, after 100 ms; and should no
  // report come, they start after a second anyway.
  function afterFirstPaint(run) {
    var started = false;
    function once() {
      if (!started) {
        started = true;
        run();
      }
    }
    var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (document.visibilityState === 'hidden') {
      setTimeout(once, 100);
    } else if (types && types.indexOf('paint') >= 0) {
      new PerformanceObserver(function (list, observer) {
        observer.disconnect();
        setTimeout(once, 0);
      }).observe({ type: 'paint', buffered: true });
      setTimeout(once, 1000);
    } else {
      requestAnimationFrame(function () { requestAnimationFrame(once); });
      setTimeout(once, 100);
    }
  }

  showProgress(0);
  afterFirstPaint(startDownloads);

  function startDownloads() {
    hashing = makeHasher();
    Promise.all(firstDownloads.map(function (file) {
      return fetchKept(file, showProgress);
    }).concat([storeLock()])).then(function (files) {
      Module.wasmBinary = files[0];
      // In slices too, so that the load has no long task of it; the game starts once it is in.
      Module.preRun.push(function installFirstPack() {
        Module.addRunDependency('tumblecove-first-pack');
        packs.installFirst(files[2], packs.languageFirst ? files[3] : null).then(function () {
          Module.removeRunDependency('tumblecove-first-pack');
        }, function (error) {
          showProblem('Tumble Cove could not be loaded (' + error.message + '). Please reload the page.');
        });
      });
      statusLine.textContent = 'Starting…';
      // The program's script runs from the bytes just checked (or kept), not from a second
      // download; it loads nothing by its own address.
      var script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([files[1]], { type: 'text/javascript' }));
      script.onerror = function () {
        showProblem('Tumble Cove could not be loaded. Please check the connection and reload the page.');
      };
      document.body.appendChild(script);
    }).catch(function (error) {
      showProblem('Tumble Cove could not be loaded (' + error.message + '). Please check the connection and reload the page.');
    });
  }

  // ---- offline play ----
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('tumblecove: no offline play here (' + error + ')');
    });
  }
})();
