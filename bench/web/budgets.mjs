// The browser build's budgets, measured in headless Chromium drawing WebGL in software on a
// phone-sized page: the program's size, what a first visit downloads, the time to the splash's
// first frame, the main thread's time per frame while a finger drags a block, and the wasm memory.
// Prints each figure beside its budget; exits with 1 when one is over.
//
//   node bench/web/budgets.mjs SITE_DIR
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  CHALLENGE, PLAY, RED, STANDING, gameStarted, launchBrowser, nodeCentre, nodeShown, openGame, sleep, startServer,
  touchDrag,
} from '../../tests/web/driver.mjs';

const site = resolve(process.argv[2] || '');
if (!process.argv[2]) {
  console.error('usage: budgets.mjs SITE_DIR');
  process.exit(2);
}
const MiB = 1024 * 1024;
const rows = [];
const measure = (what, value, budget, unit, digits = 2) => rows.push({ what, value, budget, unit, digits });

const wasm = readFileSync(join(site, 'tarnix.wasm'));
measure('wasm', wasm.length / MiB, 4, 'MiB');
measure('wasm, gzipped', gzipSync(wasm, { level: 9 }).length / MiB, 1.5, 'MiB');

const work = mkdtempSync(join(tmpdir(), 'tarnix-budgets-'));
const transfers = join(work, 'transfers.log');
const { server, url } = await startServer(site, '--log', transfers);
const { browser, close } = await launchBrowser();
const logs = [];
try {
  const page = await openGame(browser, url, logs);
  await gameStarted(page);
  await page.waitForFunction(() => window.tarnix.firstFrameAt !== null, { timeout: 10000, polling: 20 });
  const firstVisit = await page.evaluate(() => window.tarnix.firstFrameAt);
  // The service worker has kept the resources once they are in its cache.
  await page.waitForFunction(async () => {
    for (const name of await caches.keys())
      if (await (await caches.open(name)).match('tarnix.data')) return true;
    return false;
  }, { timeout: 20000, polling: 200 });
  const answers = readFileSync(transfers, 'utf8').trim().split('\n').map((line) => line.split(' '));
  const total = answers.reduce((sum, [, bytes]) => sum + Number(bytes), 0);
  const asked = new Map();
  for (const [path] of answers) asked.set(path, (asked.get(path) || 0) + 1);
  const twice = [...asked].filter(([path, count]) => count > 1 && /tarnix\.(js|wasm|data)/.test(path));
  measure(`first visit, compressed transfers (${answers.length} answers)`, total / MiB, 12, 'MiB');
  measure('program or resources downloaded twice', twice.length, 0, 'files', 0);
  measure('first visit, page load to the splash\'s first frame', firstVisit / 1000, 2, 's');

  await page.reload();
  await gameStarted(page);
  await page.waitForFunction(() => window.tarnix.firstFrameAt !== null, { timeout: 10000, polling: 20 });
  measure('next visit, page load to the splash\'s first frame', (await page.evaluate(() => window.tarnix.firstFrameAt)) / 1000, 2, 's');

  await nodeShown(page, PLAY, 10);
  await sleep(800);
  const play = await nodeCentre(page, PLAY);
  await page.touchscreen.tap(play.x, play.y);
  await nodeShown(page, CHALLENGE, 5);
  await sleep(800);
  const card = await nodeCentre(page, CHALLENGE);
  await page.touchscreen.tap(card.x, card.y);
  await nodeShown(page, RED, 8);
  await sleep(1500);
  const block = await nodeCentre(page, STANDING);
  await page.evaluate(() => { window.tarnix.frameTimes = []; });
  // Down and up three times without letting go: the block follows the finger all the while.
  const down = { x: 0, y: 100 };
  const up = { x: 0, y: 0 };
  await touchDrag(page, block, [down, up, down, up, down, up], { steps: 20, pause: 16 });
  const times = await page.evaluate(() => {
    const kept = window.tarnix.frameTimes;
    window.tarnix.frameTimes = null;
    return kept;
  });
  times.sort((a, b) => a - b);
  measure(`main thread per frame during a drag, median of ${times.length} frames`, times[Math.floor(times.length / 2)], 8, 'ms');
  measure('main thread per frame during a drag, 95th percentile', times[Math.floor(times.length * 0.95)], null, 'ms');
  measure('wasm memory', (await page.evaluate(() => window.tarnix.module.HEAP8.length)) / MiB, 96, 'MiB', 1);
} finally {
  await close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}

let over = 0;
for (const { what, value, budget, unit, digits } of rows) {
  const ok = budget === null || value <= budget;
  if (!ok) over += 1;
  const limit = budget === null ? '' : `  (budget ${budget} ${unit})`;
  console.log(`${ok ? '    ' : 'OVER'} ${what}: ${value.toFixed(digits)} ${unit}${limit}`);
}
process.exit(over ? 1 : 0);
