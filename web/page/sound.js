// Linked into tumblecove.js ahead of the game (--pre-js): the game's sound through the
// browser's Web Audio (web/src/WebAudioOutput hands each file over once). The browser decodes
// the files off the main thread and resamples them to the output's own rate as it does so;
// every voice is mixed on its audio thread. The main thread only starts and stops voices.
//
// Levels as SDL's mixer sets them: the music's level, the effects' level over each effect's
// own gain, and a pan that keeps the side the sound leans to at full level and lowers the
// other. What stays decoded is bounded as there: effects up to 3 MB (the least recently used
// go first), the last two music tracks, never one that plays.
Module.tumblecoveSound = (function () {
  'use strict';
  var EFFECT_BUDGET_BYTES = 3 << 20;
  var MUSIC_TRACKS_KEPT = 2;
  var VOICES = 32;

  var context = null;
  var musicLevel = null;
  var effectsLevel = null;
  var output = null;
  var levels = { music: 1, effects: 1 };
  // name -> { music, decoding: Promise<AudioBuffer|null>, buffer, bytes, failed, used }
  var sounds = new Map();
  var useCount = 0;
  var music = null; // { name, loop, source }
  var voices = new Set(); // effects waiting for their decoding or playing
  var started = { music: 0, effects: 0 };

  // The first audio context a page makes waits on the browser to bring its sound output up
  // (about 0.15-0.3 s here, the main thread blocked though idle); once that is up, another
  // takes a few ms. Listing the media devices brings the output up too, without holding the
  // main thread, so the context is made once that has answered (or after a while, if the
  // browser never answers or has no such list).
  var WARM_UP_PATIENCE_MS = 3000;
  var warming = null;
  function warmUp() {
    if (!warming) {
      var devices = navigator.mediaDevices;
      var listed = devices && devices.enumerateDevices ? devices.enumerateDevices().catch(function () {}) : Promise.resolve();
      var patience = new Promise(function (resolve) { setTimeout(resolve, WARM_UP_PATIENCE_MS); });
      warming = Promise.race([listed, patience]);
    }
    return warming;
  }

  function openWhenWarm() {
    return warmUp().then(open);
  }

  function open() {
    if (context) return context;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    try {
      context = new Context();
    } catch (error) {
      console.warn('tumblecove: no sound here (' + error + ')');
      return null;
    }
    output = context.createAnalyser();
    output.fftSize = 2048;
    output.connect(context.destination);
    musicLevel = context.createGain();
    musicLevel.gain.value = levels.music;
    musicLevel.connect(output);
    effectsLevel = context.createGain();
    effectsLevel.gain.value = levels.effects;
    effectsLevel.connect(output);
    return context;
  }

  function playing(name) {
    if (music && music.name === name) return true;
    for (var voice of voices) {
      if (voice.name === name) return true;
    }
    return false;
  }

  // Lets go of the least recently used sounds of a kind while there are too many of them.
  function trim(ofMusic) {
    var kept = Array.from(sounds.entries()).filter(function (entry) {
      return entry[1].music === ofMusic && !entry[1].failed;
    }).sort(function (a, b) { return a[1].used - b[1].used; });
    var bytes = kept.reduce(function (sum, entry) { return sum + entry[1].bytes; }, 0);
    var count = kept.length;
    // The one just used stays, however big.
    for (var i = 0; i < kept.length - 1; i += 1) {
      var tooMuch = ofMusic ? count > MUSIC_TRACKS_KEPT : bytes > EFFECT_BUDGET_BYTES;
      if (!tooMuch) break;
      if (playing(kept[i][0])) continue;
      sounds.delete(kept[i][0]);
      bytes -= kept[i][1].bytes;
      count -= 1;
    }
  }

  function use(name) {
    var sound = sounds.get(name);
    if (sound) sound.used = ++useCount;
    return sound;
  }

  // The file's bytes, once: decoded in the background.
  function take(name, isMusic, bytes) {
    var sound = { music: isMusic, buffer: null, bytes: 0, failed: false, used: ++useCount };
    sounds.set(name, sound);
    // Before the context is there the file waits for it; what is asked to play meanwhile
    // starts once it is decoded.
    var decoder = context ? Promise.resolve(context) : openWhenWarm();
    sound.decoding = decoder.then(function (made) {
      if (!made) throw new Error('no sound here');
      return made.decodeAudioData(bytes.buffer);
    }).then(function (buffer) {
      sound.buffer = buffer;
      sound.bytes = buffer.length * buffer.numberOfChannels * 4;
      trim(isMusic);
      return buffer;
    }, function (error) {
      sound.failed = true;
      // A page with no sound at all has said so once (open).
      if (context) console.error('tumblecove: cannot play ' + (isMusic ? 'music ' : 'sound ') + name + ': ' + (error && error.message ? error.message : error));
      return null;
    });
  }

  // Full level on the side the sound leans to, less on the other; centred goes straight on.
  function panned(source, pan) {
    if (pan === 0) return source;
    var left = context.createGain();
    var right = context.createGain();
    var merger = context.createChannelMerger(2);
    left.gain.value = Math.min(1, 1 - pan);
    right.gain.value = Math.min(1, 1 + pan);
    if (source.buffer.numberOfChannels > 1) {
      var split = context.createChannelSplitter(2);
      source.connect(split);
      split.connect(left, 0);
      split.connect(right, 1);
    } else {
      source.connect(left);
      source.connect(right);
    }
    left.connect(merger, 0, 0);
    right.connect(merger, 0, 1);
    return merger;
  }

  function start(buffer, loop, kind) {
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    started[kind] += 1;
    return source;
  }

  // Runs `run` with the sound's samples once decoded, or `failed` when they cannot be.
  function whenDecoded(sound, run, failed) {
    if (sound.buffer) {
      run(sound.buffer);
      return;
    }
    sound.decoding.then(function (buffer) {
      if (buffer) run(buffer);
      else if (failed) failed();
    });
  }

  function playMusic(name, loop) {
    stopMusic();
    var sound = use(name);
    if (!sound || sound.failed) return;
    var track = { name: name, loop: loop, source: null };
    music = track;
    whenDecoded(sound, function (buffer) {
      if (music !== track) return;
      track.source = start(buffer, loop, 'music');
      track.source.connect(musicLevel);
      track.source.onended = function () {
        if (music === track) music = null;
      };
      track.source.start();
    });
    trim(true);
  }

  function stopMusic() {
    var track = music;
    music = null;
    if (track && track.source) track.source.stop();
  }

  function playEffect(name, loop, pan, gain) {
    var sound = use(name);
    if (!sound || sound.failed || voices.size >= VOICES) return false;
    var voice = { name: name, source: null, stopped: false };
    voices.add(voice);
    whenDecoded(sound, function (buffer) {
      if (voice.stopped) return;
      voice.source = start(buffer, loop, 'effects');
      var level = context.createGain();
      level.gain.value = gain;
      panned(voice.source, pan).connect(level);
      level.connect(effectsLevel);
      voice.source.onended = function () { voices.delete(voice); };
      voice.source.start();
    }, function () { voices.delete(voice); });
    trim(false);
    return true;
  }

  function stopEffects() {
    voices.forEach(function (voice) {
      voice.stopped = true;
      if (voice.source) voice.source.stop();
    });
    voices.clear();
  }

  // A level below 0 leaves that one as it is.
  function setLevels(musicTo, effectsTo) {
    if (musicTo >= 0) levels.music = musicTo;
    if (effectsTo >= 0) levels.effects = effectsTo;
    if (musicLevel) musicLevel.gain.value = levels.music;
    if (effectsLevel) effectsLevel.gain.value = levels.effects;
  }

  // The loudest sample leaving for the speakers in the last 2048 (for the tests: sound is
  // heard, not only asked for).
  function loudness() {
    if (!output) return 0;
    var samples = new Float32Array(output.fftSize);
    output.getFloatTimeDomainData(samples);
    return samples.reduce(function (most, sample) { return Math.max(most, Math.abs(sample)); }, 0);
  }

  return {
    warmUp: warmUp,
    openWhenWarm: openWhenWarm,
    context: function () { return context; },
    resume: function () {
      if (context && context.state === 'suspended') context.resume();
    },
    has: function (name) { return sounds.has(name); },
    take: take,
    playMusic: playMusic,
    stopMusic: stopMusic,
    playEffect: playEffect,
    stopEffects: stopEffects,
    setLevels: setLevels,
    loudness: loudness,
    // How many music tracks and effects have begun to play (decoded, their voices started).
    started: function () { return { music: started.music, effects: started.effects }; },
    decodedBytes: function () {
      var bytes = 0;
      sounds.forEach(function (sound) { bytes += sound.bytes; });
      return bytes;
    },
  };
})();
