// Plays the browser build in headless Chromium through its DevTools protocol, on a phone-sized
// page with touch: the splash and the main menu are drawn, Play leads to the Challenge card,
// puzzle 1 is solved with two touch drags and its solved dialog shows; after a reload the record
// is still in the page's file system; a second tab does not own the data; with the server gone
// and the network off, a reload still starts the game. A screenshot of each step goes to OUT.
//
//   node tests/web/browser_test.mjs SITE_DIR OUT_DIR
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { colourCount, decodePng } from './png.mjs';

const [site, out] = process.argv.slice(2).map((path) => resolve(path));
if (!site || !out) {
  console.error('usage: browser_test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
mkdirSync(out, { recursive: true });

// Nodes by their tag paths from the running scene: the main menu's Play button, the Challenge mode
// card, the blocks of puzzle 1 (the standing block, then the red block), the solved dialog's panel.
const PLAY = '4097/0/1002/1003';
const CHALLENGE = '4097/1/10/12';
const STANDING = '19/4120/4119/2000';
const RED = '19/4120/4119/2001';
const SOLVED = '19/4120/4099/10001';
// The first pack's Challenge records: one little-endian move count per puzzle.
const RECORDS = '/data/challenge00.mvs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
  return ok;
};

function startServer() {
  const server = spawn('python3', [join(root, 'web', 'serve.py'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    server.stdout.once('data', (line) => done({ server, url: line.toString().trim() }));
    server.once('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

async function shot(page, name) {
  const bytes = await page.screenshot({ path: join(out, `${name}.png`) });
  return decodePng(Buffer.from(bytes));
}

// A drawn screen, not an empty canvas: the middle of the page holds many colours.
function drawn(picture) {
  const box = { left: picture.width * 0.2, right: picture.width * 0.8, top: picture.height * 0.3, bottom: picture.height * 0.7 };
  return colourCount(picture, box) >= 40;
}

async function waitFor(page, test, what, seconds = 20, ...args) {
  try {
    await page.waitForFunction(test, { timeout: seconds * 1000, polling: 100 }, ...args);
    return true;
  } catch {
    return check(false, `${what} within ${seconds} s`);
  }
}

const centre = (page, path) => page.evaluate((p) => window.tarnix.nodeCentre(p), path);

async function tapNode(page, path) {
  const at = await centre(page, path);
  if (!check(at !== null, `node ${path} is on the screen`)) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// A touch drag from a node's centre by (dx, dy) design points, as a finger moves: a few steps over
// a third of a second.
async function dragNode(page, path, dx, dy) {
  const at = await centre(page, path);
  if (!check(at !== null, `block ${path} is on the screen`)) return;
  const scale = await page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return Math.min(box.width / window.tarnix.frame.width, box.height / window.tarnix.frame.height) * 2;
  });
  await page.touchscreen.touchStart(at.x, at.y);
  const steps = 10;
  for (let i = 1; i <= steps; ++i) {
    await sleep(30);
    await page.touchscreen.touchMove(at.x + (dx * scale * i) / steps, at.y + (dy * scale * i) / steps);
  }
  await sleep(30);
  await page.touchscreen.touchEnd();
}

const readRecords = (page) => page.evaluate((path) => {
  try {
    return Array.from(new Int32Array(window.tarnix.module.FS.readFile(path).slice().buffer));
  } catch {
    return null;
  }
}, RECORDS);

async function openGame(browser, url, logs) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    userAgent: (await browser.userAgent()).replace('HeadlessChrome', 'Chrome') + ' Mobile',
  });
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
  await page.goto(url);
  return page;
}

const profile = mkdtempSync(join(tmpdir(), 'tarnix-browser-'));
const { server, url } = await startServer();
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
});
const logs = [];
try {
  const page = await openGame(browser, url, logs);
  if (await waitFor(page, () => window.tarnix && window.tarnix.started, 'the game starts')) {
    await sleep(700);
    check(drawn(await shot(page, '1-splash')), 'the splash is drawn');
    await waitFor(page, (p) => window.tarnix.nodeCentre(p) !== null, 'the main menu shows', 10, PLAY);
    await sleep(1200);
    check(drawn(await shot(page, '2-main-menu')), 'the main menu is drawn');

    await tapNode(page, PLAY);
    await page.waitForFunction((p) => window.tarnix.nodeCentre(p) !== null, { timeout: 5000 }, CHALLENGE).catch(() => {});
    await sleep(800);
    await shot(page, '3-play');
    await tapNode(page, CHALLENGE);
    await page.waitForFunction((p) => window.tarnix.nodeCentre(p) !== null, { timeout: 8000 }, RED).catch(() => {});
    await sleep(1500);
    check(drawn(await shot(page, '4-puzzle-1')), 'puzzle 1 is drawn');

    await dragNode(page, STANDING, 0, 100);
    await sleep(400);
    await shot(page, '5-moved');
    await dragNode(page, RED, 200, 0);
    const solved = await waitFor(page, (p) => window.tarnix.nodeCentre(p) !== null, 'the solved dialog shows', 10, SOLVED);
    await sleep(1000);
    await shot(page, '6-solved');
    check(solved && logs.some((line) => line.includes('solved in 2 moves')), 'puzzle 1 is solved in 2 moves');
    const records = await readRecords(page);
    check(records !== null && records[0] === 2, `the record of puzzle 1 is 2 moves (${records && records[0]})`);

    await page.reload();
    await waitFor(page, () => window.tarnix && window.tarnix.started, 'the reloaded game starts');
    const kept = await readRecords(page);
    check(kept !== null && kept[0] === 2, `after a reload the record is still 2 moves (${kept && kept[0]})`);
    await sleep(700);
    await shot(page, '7-reloaded');

    const second = await openGame(browser, url, logs);
    await waitFor(second, () => window.tarnix && window.tarnix.started, 'a second tab starts');
    const other = await second.evaluate(() => ({
      owns: window.tarnix.ownsData,
      alert: document.getElementById('alert').classList.contains('shown'),
      text: document.querySelector('#alert p').textContent,
    }));
    check(!other.owns && other.alert && other.text.includes('another tab'), 'a second tab says the game is open in another tab');
    await sleep(500);
    await shot(second, '8-second-tab');
    await second.close();

    server.kill();
    await page.setOfflineMode(true);
    await page.reload();
    if (await waitFor(page, () => window.tarnix && window.tarnix.started, 'the game starts offline')) {
      await sleep(700);
      check(drawn(await shot(page, '9-offline')), 'the game starts with the network off');
    }
  }
} catch (error) {
  check(false, `the browser test ran through: ${error.stack || error}`);
} finally {
  writeFileSync(join(out, 'console.log'), logs.join('\n') + '\n');
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `${failures} checks failed; screenshots and the console in ${out}` : `all checks passed; screenshots in ${out}`);
process.exit(failures ? 1 : 0);
