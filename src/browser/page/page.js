// The page around the game: whole-scale sizing, sound, the pointer, touch
// buttons, fullscreen, offline use, and a clear line when something the game
// needs is missing. The game itself (velkaro.js and velkaro.wasm) calls in
// through Module.page.
'use strict';
(function () {
  const WIDTH = 598, HEIGHT = 368;
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const play = document.getElementById('play');
  const say = (line) => { status.textContent = line; };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run WebAssembly, which Velkaro needs: please use a current browser.');
    return;
  }
  const context = canvas.getContext('2d', { alpha: false });
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;

  // The largest whole scale at which the picture fits the space left for it.
  // Where even 1x is too big (most phones, either way up) the picture fits the
  // space with nearest-neighbour scaling, sharp, as long as each of its
  // pixels still gets a whole screen pixel; a coarser screen shows it at 1x
  // and scrolls rather than blurring or dropping pixels.
  function fit() {
    const pads = [...document.querySelectorAll('.pad')].filter((p) => p.offsetWidth > 0);
    const side = getComputedStyle(play).flexWrap !== 'wrap';
    let width = play.clientWidth - 24;
    let height = innerHeight - document.querySelector('header').offsetHeight - status.offsetHeight;
    if (document.fullscreenElement === play) { width = screen.width; height = screen.height; }
    if (side) {
      for (const p of pads) width -= p.offsetWidth + 12;
    } else if (pads.length) {
      height -= Math.max(...pads.map((p) => p.offsetHeight)) + 12;
    }
    const room = Math.min(width / WIDTH, height / HEIGHT);
    let scale = Math.floor(room);
    if (scale < 1) scale = room * devicePixelRatio >= 1 ? room : 1;
    canvas.style.width = Math.floor(WIDTH * scale) + 'px';
    canvas.style.height = Math.floor(HEIGHT * scale) + 'px';
  }

  // Sound: the game's own mix and limiter (velkaro-mix.wasm) on the audio
  // thread, in a worklet. Each sound is decoded once, at the page's sample
  // rate, and handed over once; each play then starts it by number.
  const FULL_SCALE = 32768;
  const sample = (level) => Math.max(-FULL_SCALE, Math.min(FULL_SCALE - 1, Math.round(level * FULL_SCALE)));
  function interleaved(buffer) {
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(Math.min(1, buffer.numberOfChannels - 1));
    const samples = new Int16Array(buffer.length * 2);
    for (let i = 0; i < buffer.length; i++) {
      samples[2 * i] = sample(left[i]);
      samples[2 * i + 1] = sample(right[i]);
    }
    return samples;
  }
  async function openMix(context) {
    const [bytes] = await Promise.all([
      fetch('velkaro-mix.wasm').then((response) => response.arrayBuffer()),
      context.audioWorklet.addModule('sound-worklet.js'),
    ]);
    const node = new AudioWorkletNode(context, 'velkaro-mix',
      { numberOfInputs: 0, outputChannelCount: [2], processorOptions: { bytes } });
    node.connect(context.destination);
    let sounds = 0;
    return {
      node,
      keep(buffer) {
        const samples = interleaved(buffer);
        node.port.postMessage({ sound: sounds, samples }, [samples.buffer]);
        return sounds++;
      },
      start(number) { node.port.postMessage({ start: number }); },
    };
  }
  // Where worklets are missing (an old browser, or a page served over plain
  // http from another machine) sources meet in a compressor instead, set
  // where the game's limiter starts.
  function compressorOutput(context) {
    const limiter = context.createDynamicsCompressor();
    limiter.threshold.value = -4.4;  // 0.6 of full scale
    limiter.knee.value = 6;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.001;
    limiter.release.value = 0.1;
    limiter.connect(context.destination);
    return {
      keep: (buffer) => buffer,
      start(buffer) {
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(limiter);
        source.start();
      },
    };
  }

  // Like the desktop's sound device, the page's audio rests (suspended, its
  // thread idle) from 3 s after the last sound ended until the next.
  const REST_MS = 3000;
  let audio = null, output = null, restTimer = 0, soundUntil = 0;
  const decoded = new Map();
  function restLater(seconds) {
    soundUntil = Math.max(soundUntil, performance.now() + seconds * 1000);
    clearTimeout(restTimer);
    restTimer = setTimeout(() => audio.suspend(), soundUntil - performance.now() + REST_MS);
  }
  function wakeAudio(seconds) {
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    restLater(seconds);
  }
  // Making an AudioContext blocks the page for 70 to 100 ms: it is made
  // while the start screen idles, suspended until the first key or touch,
  // rather than inside the F2 that starts the game.
  function startAudio() {
    if (audio || !AudioContextClass) return;
    audio = new AudioContextClass();
    output = (audio.audioWorklet ? openMix(audio) : Promise.reject(new Error('no worklets')))
      .catch(() => compressorOutput(audio));
    restLater(0);
  }

  let hand = 'pointer';
  let touchShown = false;
  const page = {
    context,
    soundsStarted: 0,
    firstFrameAt: 0,
    openMix,
    audioState: () => (audio ? audio.state : 'none'),
    playSound(key, bytes) {
      startAudio();
      if (!audio) return;
      if (!decoded.has(key)) {
        decoded.set(key, Promise.all([output, audio.decodeAudioData(bytes)])
          .then(([out, buffer]) => ({ out, kept: out.keep(buffer), seconds: buffer.duration }))
          .catch(() => null));
      }
      decoded.get(key).then((sound) => {
        if (!sound) return;
        wakeAudio(sound.seconds);
        sound.out.start(sound.kept);
        page.soundsStarted++;
      });
    },
    // A key or touch: browsers let sound start only after one.
    resumeSound() {
      startAudio();
      if (audio) wakeAudio(0);
    },
    setHandCursor(argb, size, hotX, hotY) {
      const drawing = document.createElement('canvas');
      drawing.width = drawing.height = size;
      const pixels = new ImageData(size, size);
      for (let i = 0; i < argb.length; i++) {
        const p = argb[i];
        pixels.data.set([(p >>> 16) & 255, (p >>> 8) & 255, p & 255, p >>> 24], i * 4);
      }
      drawing.getContext('2d').putImageData(pixels, 0, 0);
      hand = 'url(' + drawing.toDataURL() + ') ' + hotX + ' ' + hotY + ', pointer';
    },
    showHand(over) { canvas.style.cursor = over ? hand : 'default'; },
    closed() {
      document.body.classList.add('closed');
      say('The game is closed: reload the page to start it again.');
    },
    failed(line) { page.failedLine = line; say(line); },
    gamepadInUse(inUse) { document.body.classList.toggle('gamepad', inUse); fit(); },
  };

  // Touch buttons on touch screens: held like keys until the finger lifts.
  function showTouch() {
    if (touchShown) return;
    touchShown = true;
    document.body.classList.add('touch');
    fit();
  }
  if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) showTouch();
  window.addEventListener('touchstart', showTouch, { passive: true });
  for (const button of document.querySelectorAll('.key')) {
    const key = Number(button.dataset.key);
    const set = (down) => (event) => {
      event.preventDefault();
      if (down) { page.resumeSound(); button.setPointerCapture(event.pointerId); }
      button.classList.toggle('held', down);
      if (window.Module && Module._velkaro_touch_key) Module._velkaro_touch_key(key, down ? 1 : 0);
    };
    button.addEventListener('pointerdown', set(true));
    button.addEventListener('pointerup', set(false));
    button.addEventListener('pointercancel', set(false));
  }
  // A long press neither selects, nor zooms, nor opens a menu.
  for (const kind of ['contextmenu', 'selectstart', 'dblclick']) {
    play.addEventListener(kind, (event) => event.preventDefault());
  }
  // A touch lets sound start only once the finger lifts (browsers count a
  // touchend as the player's act, not a touchstart).
  window.addEventListener('touchend', page.resumeSound, { passive: true });

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (play.requestFullscreen) play.requestFullscreen().catch(() => {});
  });
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // "Loading" stays until the game shows its first picture; a game that
  // cannot load or start says so instead.
  const afterLoading = AudioContextClass ? '' : 'This browser has no Web Audio: the game plays without sound.';
  const notLoaded = () => say('The game could not be loaded: check the connection and reload the page.');
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  const whenIdle = window.requestIdleCallback || ((work) => setTimeout(work, 500));
  window.Module = {
    page,
    canvas,
    postRun: [() => {
      if (!page.failedLine) say(afterLoading);
      whenIdle(startAudio, { timeout: 2000 });
    }],
    onAbort: notLoaded,
    // The game's wasm is fetched here, so that a fetch that fails says so:
    // the runtime's own loader waits silently for good when the network
    // fails. Where the server gives wasm another type, it is compiled from
    // its bytes instead of as it streams in.
    instantiateWasm(imports, receive) {
      const fromBytes = (response) => response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
      fetch('velkaro.wasm', { credentials: 'same-origin' })
        .then((response) => {
          if (!response.ok) throw new Error(`velkaro.wasm: ${response.status}`);
          if (!WebAssembly.instantiateStreaming) return fromBytes(response);
          const copy = response.clone();
          return WebAssembly.instantiateStreaming(response, imports).catch(() => fromBytes(copy));
        })
        .then((result) => receive(result.instance, result.module), notLoaded);
      return {};
    },
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
  };
  const script = document.createElement('script');
  script.src = 'velkaro.js';
  script.onerror = notLoaded;
  document.body.appendChild(script);
})();
