// The browser build's figures for BENCHMARKS.md: time from navigation to the
// first frame (fresh profile each time, so nothing comes from a cache), and
// the CPU every chromium process used per second on the start screen and in
// play, with the missed animation frames in play.
//
//   node tools/web/measure.mjs SITE_FOLDER [CHROMIUM]
import { readFileSync, readdirSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [site, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const TICKS_PER_SECOND = 100;  // of /proc's utime and stime

// CPU seconds so far of every process under `root` (the browser's own tree).
function treeCpu(root) {
  const children = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND);
    } catch {}
  }
  let total = 0;
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    total += cpu.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

async function launch() {
  return puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox', '--mute-audio'] });
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

const firstFrames = [];
for (let i = 0; i < 5; i++) {
  const browser = await launch();
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 860 });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.page && Module.page.firstFrameAt > 0);
  firstFrames.push(await page.evaluate(() => Module.page.firstFrameAt));
  await browser.close();
}
console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of`,
  firstFrames.map((t) => t.toFixed(0)).join(' '));

const browser = await launch();
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 860 });
await page.goto(url);
await page.waitForFunction(() => Module.page.firstFrameAt > 0);
await sleep(2000);
const pid = browser.process().pid;
async function cpuPerSecond(seconds) {
  const before = treeCpu(pid);
  await sleep(seconds * 1000);
  return ((treeCpu(pid) - before) / seconds) * 100;
}
// The page's own work (script, style, layout) on its main thread, from
// chromium's own counters, beside every process's CPU.
async function mainThreadPerSecond(seconds) {
  const before = await page.metrics();
  const cpu = await cpuPerSecond(seconds);
  const after = await page.metrics();
  const share = (name) => (((after[name] - before[name]) / seconds) * 100).toFixed(2);
  return `${cpu.toFixed(1)} % of a core (all chromium processes); the page's tasks ${share('TaskDuration')} %, ` +
    `its script ${share('ScriptDuration')} %`;
}
console.log(`start screen: ${await mainThreadPerSecond(10)}`);

// Play: a game with the ship sailing to and fro and mines dropping, while
// the page counts animation frames later than 1.5 refreshes.
await page.evaluate(() => {
  window.frameGaps = { frames: 0, late: 0 };
  let last = 0;
  const step = (t) => {
    if (last && t - last > 25) window.frameGaps.late++;
    window.frameGaps.frames++;
    last = t;
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
});
await page.keyboard.press('F2');
await page.keyboard.down('Space');
const playing = (async () => {
  for (let i = 0; i < 10; i++) {
    const key = i % 2 ? 'ArrowLeft' : 'ArrowRight';
    await page.keyboard.down(key);
    await sleep(1000);
    await page.keyboard.up(key);
  }
})();
const play = await mainThreadPerSecond(10);
await playing;
await page.keyboard.up('Space');
const gaps = await page.evaluate(() => window.frameGaps);
console.log(`play: ${play}; ${gaps.late} of ${gaps.frames} animation frames late`);

// The start screen again after a key has woken the page's sound: it rests
// 3 s later, and the start screen costs what it cost before.
await page.reload();
await page.waitForFunction(() => Module.page.firstFrameAt > 0);
await page.keyboard.press('Shift');
await sleep(4000);
const state = await page.evaluate(() => Module.page.audioState());
console.log(`start screen, sound ${state} 4 s after a key: ${await mainThreadPerSecond(10)}`);
await browser.close();
server.close();
