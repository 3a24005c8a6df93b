// Linked into tumblecove.js ahead of the game (--pre-js): the store folder kept in IndexedDB,
// the audio context made once the browser's sound output is up, and sound unlocked by the first gesture.

// The store folder lives in IndexedDB. It is loaded before the game starts, and saved after
// every flush of the store (a save asked for while one runs is done once it ends).
Module.preRun = Module.preRun || [];
Module.preRun.push(function loadStore() {
  keepStreamsWhateverTheStoreHolds();
  FS.mkdir('/store');
  try {
    FS.mount(IDBFS, {}, '/store');
  } catch (error) {
    console.warn('tumblecove: no lasting storage here (' + error + '); the store lasts until the page closes');
    return;
  }
  addRunDependency('tumblecove-store');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('tumblecove: the saved store could not be read (' + error + ')');
    }
    removeRunDependency('tumblecove-store');
  });
});

// A record of the saved folder that is neither a folder nor a file with bytes in it (a
// damaged or hand-edited IndexedDB) is left out with a warning, instead of failing half-way through
// writing it: that would leave the file open, and the game's standard streams (the ?trace
// lines, tumblecove.dump()) would then be opened on the wrong descriptors. The next save
// drops the record.
function keepStreamsWhateverTheStoreHolds() {
  var storeLocalEntry = IDBFS.storeLocalEntry;
  IDBFS.storeLocalEntry = function (path, entry, callback) {
    var usable = entry && (FS.isDir(entry.mode) || (FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents)));
    if (!usable) {
      console.warn('tumblecove: the saved record ' + path + ' is not a folder or a file with contents; it is left out');
      callback(null);
      return;
    }
    storeLocalEntry(path, entry, callback);
  };
}

Module.tumblecoveStoreSaves = 0;
Module.tumblecoveSaveStore = (function () {
  var saving = false;
  var again = false;
  function save() {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        console.warn('tumblecove: the store could not be saved (' + error + ')');
      } else {
        Module.tumblecoveStoreSaves += 1;
      }
      if (again) {
        again = false;
        save();
      }
    });
  }
  return save;
})();

// The audio context is made as soon as the browser's sound output is up (web/page/sound.js
// says why it waits for that), so that it is ready when the game plays its first sound and
// costs neither a frame of the splash nor a long task of the load; on a phone held upright,
// whose page starts the game only once it is turned (index.html), it is made then. It runs at
// the output's own rate: the browser decodes each file to that rate once, off the main thread.
Module.tumblecoveSound.warmUp().then(function makeAudioContextWhenWarm() {
  if (!(Module.tumblecoveUpright && Module.tumblecoveUpright())) Module.tumblecoveSound.openWhenWarm();
});

// Browsers start Web Audio suspended until a gesture. Every gesture that counts as one
// (a press, a touch ending, a click, a key) resumes the audio context; the music that
// should be playing then starts.
(function () {
  function resumeAudio() {
    Module.tumblecoveSound.resume();
  }
  ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
})();
