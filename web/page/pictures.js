// Linked into tumblecove.js ahead of the game (--pre-js): large opaque pictures (the
// backgrounds) decoded by the browser in a worker, off the main thread, and handed to the
// game's WebGL context as plain RGBA pixels (web/src/BrowserPictureDecoder hands each file
// over, then asks after it a step at a time). Decoding a background on the main thread, and
// converting it for its texture, held a slow phone's main thread for a tenth of a second or
// more; meanwhile no frame was drawn.
//
// The pixels are those the game's own decoder gives: no colour correction, and, the picture
// being opaque, drawing it on the worker's canvas and reading it back changes no byte (a
// canvas keeps its alpha premultiplied, which would round the colours of see-through pixels:
// those pictures stay with the game's decoder).
Module.tumblecovePictures = (function () {
  'use strict';
  var DECODING = 0;
  var DECODED = 1;
  var FAILED = 2;

  function decodeInWorker() {
    self.onmessage = function (message) {
      var job = message.data;
      createImageBitmap(new Blob([job.bytes], { type: 'image/png' }), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
        .then(function (bitmap) {
          var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          // Read back at once: a canvas in memory, not on the GPU, which the game's own drawing
          // would then wait for.
          var context = canvas.getContext('2d', { willReadFrequently: true });
          context.drawImage(bitmap, 0, 0);
          var pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
          self.postMessage({ id: job.id, width: bitmap.width, height: bitmap.height, pixels: pixels }, [pixels.buffer]);
          bitmap.close();
        })
        .catch(function (error) {
          self.postMessage({ id: job.id, error: String(error) });
        });
    };
  }

  var worker; // null once it cannot be
  var job = null; // { key, id, state, width, height, pixels }: the one picture being decoded or waiting for its upload
  var jobs = 0;

  function theWorker() {
    if (worker === undefined) {
      worker = null;
      if (typeof Worker === 'function' && typeof OffscreenCanvas === 'function' && typeof createImageBitmap === 'function') {
        try {
          var source = URL.createObjectURL(new Blob(['(' + decodeInWorker.toString() + ')();'], { type: 'text/javascript' }));
          worker = new Worker(source);
          worker.onmessage = decoded;
          worker.onerror = function (event) {
            event.preventDefault();
            console.warn('tumblecove: pictures are decoded on the main thread here (' + (event.message || 'no worker') + ')');
            worker = null;
            if (job) job.state = FAILED;
          };
        } catch (error) {
          worker = null;
        }
      }
    }
    return worker;
  }

  function decoded(message) {
    var answer = message.data;
    if (!job || answer.id !== job.id) return; // a picture forgotten meanwhile
    if (answer.error || !answer.pixels || answer.pixels.length !== answer.width * answer.height * 4) {
      job.state = FAILED;
      return;
    }
    job.width = answer.width;
    job.height = answer.height;
    job.pixels = answer.pixels;
    job.state = DECODED;
  }

  // Made now: a worker takes a while to start, and the first picture, the splash, is wanted
  // as soon as the game has its drawing context.
  theWorker();

  return {
    // Starts decoding a PNG file's bytes (copied) as the picture `key`; true at once when it
    // is under way already, false when this browser cannot.
    start: function (key, bytes) {
      if (job && job.key === key && job.state !== FAILED) return true;
      job = null;
      var decoder = theWorker();
      if (!decoder) return false;
      job = { key: key, id: ++jobs, state: DECODING, width: 0, height: 0, pixels: null };
      var copy = bytes.slice();
      decoder.postMessage({ id: job.id, bytes: copy }, [copy.buffer]);
      return true;
    },
    progress: function () {
      return job ? job.state : FAILED;
    },
    width: function () {
      return job ? job.width : 0;
    },
    height: function () {
      return job ? job.height : 0;
    },
    // Fills the 2D texture bound on the game's context (RGBA, the picture's size) with the
    // decoded picture, and forgets it.
    upload: function (gl) {
      var picture = job;
      job = null;
      if (!picture || picture.state !== DECODED) return false;
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, picture.width, picture.height, gl.RGBA, gl.UNSIGNED_BYTE, picture.pixels);
      return true;
    },
    cancel: function () {
      job = null;
    }
  };
})();
