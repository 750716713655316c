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

  // The largest whole scale at which the picture fits the space left for it;
  // a page too small shows it at 1x and scrolls rather than blurring it.
  function fit() {
    const pads = [...document.querySelectorAll('.pad')].filter((p) => p.offsetWidth > 0);
    const side = getComputedStyle(play).flexWrap !== 'wrap';
    let width = play.clientWidth - 24, height = play.clientHeight;
    if (document.fullscreenElement === play) { width = screen.width; height = screen.height; }
    for (const p of pads) {
      if (side) width -= p.offsetWidth + 12; else height = Math.min(height, play.clientHeight - p.offsetHeight - 12);
    }
    const scale = Math.max(1, Math.floor(Math.min(width / WIDTH, height / HEIGHT)));
    canvas.style.width = WIDTH * scale + 'px';
    canvas.style.height = HEIGHT * scale + 'px';
  }

  // One decoded buffer per sound, any number of sources at once, all into a
  // limiter that holds their sum below full scale, as the desktop's mix does.
  let audio = null, limiter = null;
  const decoded = new Map();
  function startAudio() {
    if (audio || !AudioContextClass) return;
    audio = new AudioContextClass();
    limiter = audio.createDynamicsCompressor();
    limiter.threshold.value = -4.4;  // 0.6 of full scale, where the game's limiter starts
    limiter.knee.value = 6;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.001;
    limiter.release.value = 0.1;
    limiter.connect(audio.destination);
  }

  let hand = 'pointer';
  let touchShown = false;
  const page = {
    context,
    soundsStarted: 0,
    firstFrameAt: 0,
    playSound(key, bytes) {
      startAudio();
      if (!audio) return;
      if (!decoded.has(key)) decoded.set(key, audio.decodeAudioData(bytes).catch(() => null));
      decoded.get(key).then((buffer) => {
        if (!buffer) return;
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(limiter);
        source.start();
        page.soundsStarted++;
      });
    },
    resumeSound() {
      startAudio();
      if (audio && audio.state === 'suspended') audio.resume();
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
    failed(line) { say(line); },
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
  window.addEventListener('touchstart', page.resumeSound, { passive: true });

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (play.requestFullscreen) play.requestFullscreen().catch(() => {});
  });
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  if (!AudioContextClass) say('This browser has no Web Audio: the game plays without sound.');
  else say('');
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  window.Module = {
    page,
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
  };
  const script = document.createElement('script');
  script.src = 'velkaro.js';
  script.onerror = () => say('The game could not be loaded: check the connection and reload the page.');
  document.body.appendChild(script);
})();
