// The game in a real browser: Debian's chromium, headless, driven by
// puppeteer-core with real key and touch events over http://127.0.0.1.
//
//   node tools/web/browser_test.mjs SITE_FOLDER HEADLESS_RUNNER [CHROMIUM]
//
// HEADLESS_RUNNER is the headless runner (any build): the page's start
// screen must equal one of its start-screen frames, pixel for pixel.
// Screenshots of the page at desktop and phone size are left in SITE_FOLDER.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createHash } from 'node:crypto';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [site, runner, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
if (!site || !runner) {
  console.error('usage: node browser_test.mjs SITE_FOLDER HEADLESS_RUNNER [CHROMIUM]');
  process.exit(2);
}
const SHIP = 0, SUBMARINE = 1, MINE = 2, EXPLOSION = 4, BANNER = 5;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let failures = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// Waits until `probe` (run in the page) gives something true, or gives up.
async function until(page, probe, ms, arg) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value || Date.now() > end) return value;
    await sleep(50);
  }
}
const view = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._velkaro_view())));
const ofKind = (v, kind) => (v.objects || []).filter((o) => o.kind === kind);

// The SHA-256 of the canvas's RGB bytes, row by row: what the runner's record hashes.
async function canvasHash(page) {
  const rgba = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return createHash('sha256').update(rgb).digest('hex');
}

// The start screen's frames (the mine row animates): the runner's records a
// little apart over two of its cycles.
function startScreenHashes() {
  const hashes = new Set();
  for (let ms = 0; ms <= 800; ms += 50) {
    const record = execFileSync(runner, ['--until', String(ms), '--record', '-'], { encoding: 'utf8' });
    hashes.add(/frame_sha256=(\w+)/.exec(record)[1]);
  }
  return hashes;
}

async function loaded(page) {
  return until(page, () => window.Module && Module.page && Module.page.firstFrameAt > 0, 10000);
}

async function desktop(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 860 });
  page.on('pageerror', (e) => check('no error in the page', false, e.message));
  await page.goto(url);
  check('the game shows its first frame', await loaded(page));
  check('the picture is at the largest whole scale (2x here)',
    (await page.$eval('#screen', (c) => c.getBoundingClientRect().width)) === 1196);
  const expected = startScreenHashes();
  let same = false;
  for (let i = 0; i < 10 && !same; i++) same = expected.has(await canvasHash(page)), await sleep(37);
  check('the start screen equals the headless runner\'s, pixel for pixel', same);
  // Making the audio takes 70 ms or more: done while the start screen idles,
  // it never holds up the F2 that starts a game.
  check('the page\'s audio is made before the first key', await until(page, () =>
    Module.page.audioState() !== 'none', 3000));
  check('the keys are explained, the touch buttons hidden',
    await page.$eval('#pad-act', (p) => p.offsetWidth === 0));

  // The link strip along the bottom: the hand over it, its address in a new tab.
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 598 };
  });
  const strip = { x: box.left + 300 * box.scale, y: box.top + 358 * box.scale };
  await page.mouse.move(strip.x, strip.y);
  check('the hand shows over the link strip',
    (await page.$eval('#screen', (c) => c.style.cursor)).startsWith('url('));
  const opened = browser.waitForTarget((t) => t.url().includes('morvane.example'), { timeout: 3000 });
  await page.mouse.down();
  await page.mouse.up();
  const tab = await opened.catch(() => null);
  check('a press on the strip opens its address in a new tab', tab !== null);
  if (tab) await (await tab.page())?.close();
  await page.mouse.move(box.left + 300 * box.scale, box.top + 200 * box.scale);
  check('the hand goes away off the strip',
    !(await page.$eval('#screen', (c) => c.style.cursor)).startsWith('url('));

  await page.keyboard.press('F2');
  check('F2 starts a game', await until(page, () =>
    JSON.parse(Module.UTF8ToString(Module._velkaro_view())).playing, 2000));
  const scroll = await page.evaluate(() => window.scrollY);
  await page.keyboard.down('ArrowRight');
  const atEdge = await until(page, () => {
    const v = JSON.parse(Module.UTF8ToString(Module._velkaro_view()));
    const ship = v.objects.find((o) => o.kind === 0);
    return ship && ship.x + 64 >= 590;
  }, 6000);
  await page.keyboard.up('ArrowRight');
  check('holding Right brings the ship to the right edge', atEdge);
  // A bullet may sink the ship first, and a mine meeting a submarine at once
  // goes with it: a few tries, each in a running game.
  let fell = '';
  for (let attempt = 0; attempt < 5 && !fell; attempt++) {
    if (!(await view(page)).playing) await page.keyboard.press('F2');
    const known = new Set(ofKind(await view(page), MINE).map((m) => m.id));
    await page.keyboard.press('Space');
    await sleep(150);
    const first = ofKind(await view(page), MINE).find((m) => !known.has(m.id));
    await sleep(300);
    const later = first && ofKind(await view(page), MINE).find((m) => m.id === first.id);
    if (later && later.y > first.y) fell = `y ${first.y} -> ${later.y}`;
  }
  check('Space drops a mine that falls', fell !== '', fell);
  check('Space and the arrows leave the page where it was',
    (await page.evaluate(() => window.scrollY)) === scroll);
  await page.screenshot({ path: join(site, 'screenshot-desktop.png') });

  // Mines along the whole sea until one meets a submarine.
  await page.keyboard.down('Space');
  let sounded = false;
  for (let sweep = 0; sweep < 6 && !sounded; sweep++) {
    const key = sweep % 2 ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.down(key);
    sounded = await until(page, () => Module.page.soundsStarted > 0, 2500);
    await page.keyboard.up(key);
  }
  await page.keyboard.up('Space');
  check('an explosion starts a sound', sounded);
  check('the sound plays', await page.evaluate(() => Module.page.audioState()) === 'running');
  await stall(browser, page);
  await fullscreen(page);
  check('3 s after the last sound the page\'s audio rests', await until(page, () =>
    Module.page.audioState() === 'suspended', 12000));
  return page;
}

// A stall (a page too busy to draw, a tab behind another): afterwards the
// game makes up only its last few ticks, as the desktop does, instead of
// racing through the lost time; a hidden tab's game stands still. A
// submarine's travel shows how much time the game saw go by.
async function stall(browser, page) {
  const busy = async () => {
    await page.evaluate(() => { const end = performance.now() + 2000; while (performance.now() < end); });
    return true;
  };
  const behind = async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await until(page, () => document.hidden, 1000);
    await sleep(200);
    const before = JSON.stringify(await view(page));
    await sleep(1500);
    const still = JSON.stringify(await view(page)) === before;
    await page.bringToFront();
    await other.close();
    check('a tab behind another is hidden and its game stands still', hidden && still);
    return hidden;
  };
  for (const [how, stallFor2s] of [['a busy page', busy], ['a hidden tab', behind]]) {
    let shown = '';
    for (let attempt = 0; attempt < 4 && !shown; attempt++) {
      if (!(await view(page)).playing) await page.keyboard.press('F2');
      await sleep(300);
      const at = async (id) => ofKind(await view(page), SUBMARINE).find((o) => o.id === id)?.x;
      const sub = ofKind(await view(page), SUBMARINE)[0];
      if (!sub) continue;
      await sleep(1000);
      const second = await at(sub.id);
      await stallFor2s();
      await sleep(50);
      const afterStall = await at(sub.id);
      if (second === undefined || afterStall === undefined || second === sub.x) continue;
      const inASecond = Math.abs(second - sub.x), overTheStall = Math.abs(afterStall - second);
      shown = `${inASecond} px in 1 s, ${overTheStall} px over 2 s`;
      check(`after ${how} the game makes up only a few ticks`, overTheStall < inASecond / 2, shown);
    }
    if (!shown) check(`after ${how} the game makes up only a few ticks`, false, 'no submarine seen moving');
  }
}

// The fullscreen button: the picture alone on the screen, at a whole scale.
async function fullscreen(page) {
  await page.click('#fullscreen');
  const full = await until(page, () => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const fits = r.width % 598 === 0 && r.height % 368 === 0 && r.width <= screen.width && r.height <= screen.height;
    return document.fullscreenElement?.id === 'play' && fits && r.width;
  }, 2000);
  check('the fullscreen button shows the picture alone at a whole scale', !!full, `${full} px wide`);
  await page.evaluate(() => document.exitFullscreen());
  check('leaving fullscreen brings the page back', await until(page, () => !document.fullscreenElement &&
    document.getElementById('screen').getBoundingClientRect().width === 1196, 2000));
}

// The game's own mix in the page's worklet: one loud sound comes out at the
// game's limiter curve, sixteen at once louder still but never at full scale.
async function soundMix(page) {
  const [one, sixteen] = await page.evaluate(async () => {
    const rate = 48000;
    const render = async (copies) => {
      const context = new OfflineAudioContext(2, rate / 2, rate);
      const mix = await Module.page.openMix(context);
      const answers = (kind, count) => new Promise((done) => {
        let seen = 0;
        mix.node.port.addEventListener('message', (e) => { if (kind in e.data && ++seen === count) done(); });
        mix.node.port.start();
      });
      const square = new AudioBuffer({ numberOfChannels: 1, length: rate / 4, sampleRate: rate });
      square.getChannelData(0).forEach((_, i, d) => { d[i] = Math.floor(i / 40) % 2 ? 0.9 : -0.9; });
      const kept = answers('kept', 1);
      const number = mix.keep(square);
      await kept;
      const started = answers('started', copies);
      for (let i = 0; i < copies; i++) mix.start(number);
      await started;
      const out = await context.startRendering();
      let peak = 0;
      for (let c = 0; c < 2; c++) for (const v of out.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
      return peak;
    };
    return [await render(1), await render(16)];
  });
  const over = (0.9 - 0.6) / 0.37;  // the limiter's curve: 0.6, then 0.37 more at most
  const curve = 0.6 + (0.37 * over) / (1 + over);
  check('one loud sound comes out at the game\'s limiter curve', Math.abs(one - curve) < 0.01,
    `${one.toFixed(3)}, the curve ${curve.toFixed(3)}`);
  check('sixteen at once come out louder, below full scale', sixteen > one && sixteen < 0.97,
    sixteen.toFixed(3));
}

// What a player sees where the browser lacks what the game needs, or the
// game's files do not arrive.
async function missing(browser, url) {
  const cases = [
    ['without WebAssembly', () => { delete window.WebAssembly; }, '', /cannot run WebAssembly/, false],
    ['without Web Audio', () => { delete window.AudioContext; delete window.webkitAudioContext; }, '',
      /no Web Audio/, true],
    ['when velkaro.wasm does not arrive', () => {}, '/velkaro.wasm', /could not be loaded/, false],
    ['when velkaro.js does not arrive', () => {}, '/velkaro.js', /could not be loaded/, false],
  ];
  for (const [when, remove, lost, line, plays] of cases) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(remove);
    if (lost) {
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith(lost) ? r.abort() : r.continue()));
    }
    await page.goto(url);
    const status = (pattern) => {
      const said = document.getElementById('status').textContent;
      return new RegExp(pattern).test(said) && said;
    };
    if (plays) await loaded(page);
    const said = await until(page, status, 3000, line.source);
    const started = await page.evaluate(() => !!(window.Module && Module.page && Module.page.firstFrameAt));
    check(`${when} the page says so in one line`, line.test(said || '') && started === plays, said);
    await page.close();
  }
}

// Without audio worklets (an old browser, or plain http from another
// machine) sounds still play, through the browser's compressor.
async function withoutWorklets(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete BaseAudioContext.prototype.audioWorklet; });
  await page.goto(url);
  await loaded(page);
  const started = await page.evaluate(async () => {
    const rate = 8000, samples = 800;
    const wav = new DataView(new ArrayBuffer(44 + samples * 2));
    const text = (at, t) => [...t].forEach((c, i) => wav.setUint8(at + i, c.charCodeAt(0)));
    text(0, 'RIFF'); wav.setUint32(4, 36 + samples * 2, true); text(8, 'WAVEfmt ');
    wav.setUint32(16, 16, true); wav.setUint16(20, 1, true); wav.setUint16(22, 1, true);
    wav.setUint32(24, rate, true); wav.setUint32(28, rate * 2, true); wav.setUint16(32, 2, true);
    wav.setUint16(34, 16, true); text(36, 'data'); wav.setUint32(40, samples * 2, true);
    for (let i = 0; i < samples; i++) wav.setInt16(44 + i * 2, i % 16 < 8 ? 8000 : -8000, true);
    Module.page.resumeSound();
    Module.page.playSound(1, wav.buffer);
    const end = performance.now() + 3000;
    while (Module.page.soundsStarted === 0 && performance.now() < end) await new Promise((r) => setTimeout(r, 50));
    return Module.page.soundsStarted;
  });
  check('without audio worklets a sound still plays', started === 1);
  await page.close();
}

// A new build on the server replaces the one the service worker kept.
async function update(browser, site) {
  const copy = mkdtempSync(join(tmpdir(), 'velkaro-site-'));
  cpSync(site, copy, { recursive: true });
  const server = await serve(copy, 0);
  const page = await browser.newPage();
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await loaded(page);
    await until(page, async () => (await navigator.serviceWorker.ready).active !== null, 5000);
    const worker = join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/velkaro-[0-9a-f]+/, 'velkaro-0a1b2c3d4e5f6789'));
    writeFileSync(join(copy, 'page.css'), readFileSync(join(copy, 'page.css'), 'utf8') + '\n/* the new build */\n');
    await page.reload();
    await loaded(page);
    const caches = await until(page, async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'velkaro-0a1b2c3d4e5f6789' && names;
    }, 5000);
    check('a new build\'s worker replaces the old cache', !!caches, JSON.stringify(caches));
    await page.reload();
    check('and the page then comes from the new build', await until(page, async () =>
      (await fetch('page.css').then((r) => r.text())).includes('the new build'), 2000));
  } finally {
    await page.close();
    server.close();
    rmSync(copy, { recursive: true, force: true });
  }
}

async function touch(browser, url) {
  const page = await browser.newPage();
  const phone = { width: 412, height: 860, isMobile: true, hasTouch: true };
  await page.setViewport({ ...phone, deviceScaleFactor: 1 });
  await page.goto(url);
  check('the game starts on a phone', await loaded(page));
  // Held upright the page is narrower than the picture: a dense screen
  // (three screen pixels to a page pixel) fits it to the width, sharp, a
  // coarse one shows it at 1x and scrolls.
  const shown = () => page.$eval('#screen', (c) => ({
    width: c.getBoundingClientRect().width, scrolls: document.documentElement.scrollWidth > innerWidth }));
  const coarse = await shown();
  check('upright on a coarse screen the picture is 1x and scrolls', coarse.width === 598 && coarse.scrolls,
    JSON.stringify(coarse));
  await page.setViewport({ ...phone, deviceScaleFactor: 3 });
  await page.reload();
  await loaded(page);
  const dense = await until(page, () => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return r.width < 598 && r.right <= innerWidth && document.documentElement.scrollWidth <= innerWidth && r.width;
  }, 2000);
  check('upright on a dense screen the picture fits the width', dense >= 598 / 3, `${dense} px wide`);
  // On its side the picture, the buttons and the lines all fit without
  // scrolling either way.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width, deviceScaleFactor: 3 });
  await page.reload();
  await loaded(page);
  const side = await until(page, () => document.documentElement.scrollHeight <= innerHeight &&
    document.documentElement.scrollWidth <= innerWidth && document.getElementById('screen').offsetWidth, 2000);
  check('on its side the whole page fits the screen', side > 0, `the picture ${side} px wide`);
  await page.setViewport({ ...phone, deviceScaleFactor: 3 });
  await page.reload();
  await loaded(page);
  check('the touch buttons show', await page.$eval('#pad-act', (p) => p.offsetWidth > 0));
  const centre = async (selector) => page.$eval(selector, (b) => {
    const r = b.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, size: r.width };
  });
  const start = await centre('[data-key="113"]');
  check('the buttons are thumb-sized', start.size >= 48, `${start.size}px`);
  await page.touchscreen.tap(start.x, start.y);
  check('Start begins a game', await until(page, () =>
    JSON.parse(Module.UTF8ToString(Module._velkaro_view())).playing, 2000));
  const shipX = async () => ofKind(await view(page), SHIP)[0]?.x;
  const before = await shipX();
  const right = await centre('[data-key="39"]');
  await page.touchscreen.touchStart(right.x, right.y);
  await sleep(600);
  const during = await shipX();
  await page.touchscreen.touchEnd();
  check('holding the right button moves the ship', during > before, `x ${before} -> ${during}`);
  const mines = ofKind(await view(page), MINE).length;
  const drop = await centre('[data-key="32"]');
  await page.touchscreen.tap(drop.x, drop.y);
  check('a tap on drop drops a mine', await until(page, (n) =>
    JSON.parse(Module.UTF8ToString(Module._velkaro_view())).objects.filter((o) => o.kind === 2).length > n,
  1000, mines));
  // A long press on the picture and on a button: no selection, no menu.
  await page.evaluate(() => {
    window.menusShown = 0;
    addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.menusShown++; });
  });
  const screen = await centre('#screen');
  for (const at of [screen, drop]) {
    await page.touchscreen.touchStart(at.x, at.y);
    await sleep(900);
    await page.touchscreen.touchEnd();
  }
  check('a long press selects nothing and opens no menu', await page.evaluate(() =>
    String(getSelection()) === '' && window.menusShown === 0));
  await page.screenshot({ path: join(site, 'screenshot-phone.png') });

  // A gamepad with the standard layout, as the Gamepad API would report one.
  await page.evaluate(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard',
      timestamp: 1, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
    navigator.getGamepads = () => [window.testPad];
    const connected = new Event('gamepadconnected');
    connected.gamepad = window.testPad;
    window.dispatchEvent(connected);
  });
  const press = (index, down) => page.evaluate((i, d) => {
    testPad.buttons[i] = { pressed: d, touched: d, value: d ? 1 : 0 };
    testPad.timestamp++;
  }, index, down);
  check('the touch buttons step aside for a gamepad', await until(page, () =>
    document.getElementById('pad-act').offsetWidth === 0, 1000));
  // A bullet may have sunk the ship meanwhile: Start begins the next game.
  let sailed = '';
  for (let attempt = 0; attempt < 3 && !sailed; attempt++) {
    if (!(await view(page)).playing) {
      await press(9, true);
      await sleep(100);
      await press(9, false);
      await sleep(100);
    }
    const padFrom = await shipX();
    await press(14, true);  // d-pad left
    await sleep(500);
    const padTo = await shipX();
    await press(14, false);
    if (padTo < padFrom) sailed = `x ${padFrom} -> ${padTo}`;
  }
  check('the d-pad sails the ship', sailed !== '', sailed);
  await press(8, true);  // Back
  check('Back on the gamepad ends the game as Esc does', await until(page, () =>
    JSON.parse(Module.UTF8ToString(Module._velkaro_view())).closed, 1000));
  await page.close();
}

async function offlineAndClose(page, server) {
  await until(page, async () => (await navigator.serviceWorker.ready).active !== null, 5000);
  await new Promise((done) => {
    server.closeAllConnections();
    server.close(done);
  });
  await page.reload();
  check('with the server stopped, a reload still plays from the cache', await loaded(page));
  await page.keyboard.press('F2');
  check('and a game starts', await until(page, () =>
    JSON.parse(Module.UTF8ToString(Module._velkaro_view())).playing, 2000));
  await page.keyboard.press('Escape');
  check('Esc ends the game', await until(page, () =>
    JSON.parse(Module.UTF8ToString(Module._velkaro_view())).closed, 2000));
  const line = await page.$eval('#status', (s) => s.textContent);
  check('the page says the game is closed and how to start it again', /closed.*reload/i.test(line), line);
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
});
try {
  const page = await desktop(browser, url);
  await soundMix(page);
  await touch(browser, url);
  await missing(browser, url);
  await withoutWorklets(browser, url);
  await update(browser, site);
  await offlineAndClose(page, server);
} catch (error) {
  check('the browser test ran to its end', false, error.stack);
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} browser checks failed` : 'every browser check passed');
process.exit(failures ? 1 : 0);
