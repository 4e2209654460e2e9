// Plays the browser build in headless Chromium on a phone-sized page with touch: the splash and
// the main menu are drawn; Escape asks whether to leave and Escape in that alert says No, while
// the browser keeps its own keys; Play leads to the Challenge card; P pauses puzzle 1 and Escape
// goes on; the puzzle is solved with two touch drags and its solved dialog shows; the phone turned
// sideways lays the game out in landscape; after a reload the record is still in the page's file
// system, and a desktop-sized page shows the landscape main menu; a second tab does not own the
// data; with the server gone and the network off, a reload still starts the game. A screenshot of
// each step goes to OUT_DIR.
//
//   node tests/web/browser_test.mjs SITE_DIR OUT_DIR
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import {
  CHALLENGE, PAUSE, PHONE, PLAY, RED, SOLVED, STANDING, gameStarted, launchBrowser, nodeCentre, nodeGone,
  nodeShown, openGame, sleep, startServer, touchDrag,
} from './driver.mjs';
import { colourCount, decodePng } from './png.mjs';

const [site, out] = process.argv.slice(2).map((path) => resolve(path));
if (!site || !out) {
  console.error('usage: browser_test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
// The first pack's Challenge records: one little-endian move count per puzzle.
const RECORDS = '/data/challenge00.mvs';

let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
  return ok;
};
const within = (promise, what) => promise.then(() => true, () => check(false, what));

async function shot(page, name) {
  return decodePng(Buffer.from(await page.screenshot({ path: join(out, `${name}.png`) })));
}

// A drawn screen, not an empty canvas: the middle of the page holds many colours.
function drawn(picture) {
  const box = { left: picture.width * 0.2, right: picture.width * 0.8, top: picture.height * 0.3, bottom: picture.height * 0.7 };
  return colourCount(picture, box) >= 40;
}

async function tapNode(page, path) {
  const at = await nodeCentre(page, path);
  if (check(at !== null, `node ${path} is on the screen`)) await page.touchscreen.tap(at.x, at.y);
}

async function dragNode(page, path, dx, dy) {
  const at = await nodeCentre(page, path);
  if (check(at !== null, `block ${path} is on the screen`)) await touchDrag(page, at, [{ x: dx, y: dy }]);
}

const alertShown = (page, shown) =>
  page.waitForFunction((s) => document.getElementById('alert').classList.contains('shown') === s,
    { timeout: 3000, polling: 50 }, shown);

// Which of these keys, pressed on the canvas, the page keeps from the browser.
const keptFromTheBrowser = (page, keys) => page.evaluate((list) => list.map((init) => {
  const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
  document.getElementById('canvas').dispatchEvent(event);
  return event.defaultPrevented;
}), keys);

// The page at another size (the phone's touch screen kept, which would otherwise reload the page):
// the frame follows the canvas, in the shape of the page.
async function resize(page, viewport, name) {
  await page.setViewport(viewport);
  const landscape = viewport.width > viewport.height;
  await within(page.waitForFunction((l) => (window.tarnix.frame.width > window.tarnix.frame.height) === l,
    { timeout: 3000, polling: 50 }, landscape), `the frame follows a ${viewport.width}x${viewport.height} page`);
  await sleep(800);
  check(drawn(await shot(page, name)), `the ${viewport.width}x${viewport.height} page is drawn`);
}

const readRecords = (page) => page.evaluate((path) => {
  try {
    return Array.from(new Int32Array(window.tarnix.module.FS.readFile(path).slice().buffer));
  } catch {
    return null;
  }
}, RECORDS);

const { server, url } = await startServer(site);
const { browser, close } = await launchBrowser();
const logs = [];
try {
  const page = await openGame(browser, url, logs);
  if (await within(gameStarted(page), 'the game starts')) {
    await sleep(700);
    check(drawn(await shot(page, '1-splash')), 'the splash is drawn');
    await within(nodeShown(page, PLAY, 10), 'the main menu shows');
    await sleep(1200);
    check(drawn(await shot(page, '2-main-menu')), 'the main menu is drawn');

    await page.keyboard.press('Escape');
    if (await within(alertShown(page, true), 'Escape on the main menu asks whether to leave')) {
      await shot(page, '3-escape-asks');
      await page.keyboard.press('Escape');
      await within(alertShown(page, false), 'Escape in the alert answers No');
      await sleep(300);
      check(await page.evaluate(() => window.tarnix.started), 'the game goes on after No');
    }
    const taken = await keptFromTheBrowser(page, [
      { key: 'F5', code: 'F5' }, { key: 'F11', code: 'F11' }, { key: 'r', code: 'KeyR', ctrlKey: true },
      { key: 'v', code: 'KeyV', ctrlKey: true }, { key: 'z', code: 'KeyZ', ctrlKey: true },
    ]);
    check(taken.join() === 'false,false,false,false,true',
      `F5, F11, Ctrl+R and Ctrl+V stay the browser's, Ctrl+Z is the game's (${taken.join()})`);

    await tapNode(page, PLAY);
    await within(nodeShown(page, CHALLENGE, 5), 'the mode cards show');
    await sleep(800);
    await shot(page, '4-play');
    await tapNode(page, CHALLENGE);
    await within(nodeShown(page, RED, 8), 'puzzle 1 shows');
    await sleep(1500);
    check(drawn(await shot(page, '5-puzzle-1')), 'puzzle 1 is drawn');

    await page.keyboard.press('p');
    if (await within(nodeShown(page, PAUSE, 3), 'P pauses the game')) {
      await sleep(600);
      await shot(page, '6-paused');
      await page.keyboard.press('Escape');
      await within(nodeGone(page, PAUSE, 3), 'Escape closes the pause dialog');
      await sleep(600);
    }

    await dragNode(page, STANDING, 0, 100);
    await sleep(400);
    await shot(page, '7-moved');
    await dragNode(page, RED, 200, 0);
    const solved = await within(nodeShown(page, SOLVED, 10), 'the solved dialog shows');
    await sleep(1000);
    await shot(page, '8-solved');
    check(solved && logs.some((line) => line.includes('solved in 2 moves')), 'puzzle 1 is solved in 2 moves');
    const records = await readRecords(page);
    check(records !== null && records[0] === 2, `the record of puzzle 1 is 2 moves (${records && records[0]})`);
    await resize(page, { ...PHONE, width: PHONE.height, height: PHONE.width }, '9-turned-sideways');
    await resize(page, PHONE, '10-turned-back');

    await page.reload();
    await within(gameStarted(page), 'the reloaded game starts');
    const kept = await readRecords(page);
    check(kept !== null && kept[0] === 2, `after a reload the record is still 2 moves (${kept && kept[0]})`);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `the page can be installed (${installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'})`);
    await cdp.detach();
    await within(nodeShown(page, PLAY, 10), 'the reloaded main menu shows');
    await sleep(1200);
    await shot(page, '11-reloaded');
    await resize(page, { ...PHONE, width: 1280, height: 800 }, '12-desktop-sized');
    await resize(page, PHONE, '13-phone-again');

    const second = await openGame(browser, url, logs);
    await within(gameStarted(second), 'a second tab starts');
    const other = await second.evaluate(() => ({
      owns: window.tarnix.ownsData,
      alert: document.getElementById('alert').classList.contains('shown'),
      text: document.querySelector('#alert p').textContent,
    }));
    check(!other.owns && other.alert && other.text.includes('another tab'), 'a second tab says the game is open in another tab');
    await sleep(500);
    await shot(second, '14-second-tab');
    await second.close();

    server.kill();
    await page.setOfflineMode(true);
    await page.reload();
    if (await within(gameStarted(page), 'the game starts offline')) {
      await sleep(700);
      check(drawn(await shot(page, '15-offline')), 'the game starts with the network off');
    }
  }
} catch (error) {
  check(false, `the browser test ran through: ${error.stack || error}`);
} finally {
  writeFileSync(join(out, 'console.log'), logs.join('\n') + '\n');
  await close();
  server.kill();
}
console.log(failures ? `${failures} checks failed; screenshots and the console in ${out}` : `all checks passed; screenshots in ${out}`);
process.exit(failures ? 1 : 0);
