// Plays the browser build in headless Chromium on a phone-sized page with touch: the splash and
// the main menu are drawn, Play leads to the Challenge card, puzzle 1 is solved with two touch
// drags and its solved dialog shows; after a reload the record is still in the page's file
// system; a second tab does not own the data; with the server gone and the network off, a reload
// still starts the game. A screenshot of each step goes to OUT_DIR.
//
//   node tests/web/browser_test.mjs SITE_DIR OUT_DIR
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import {
  CHALLENGE, PLAY, RED, SOLVED, STANDING, gameStarted, launchBrowser, nodeCentre, nodeShown, openGame, sleep,
  startServer, touchDrag,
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

    await tapNode(page, PLAY);
    await within(nodeShown(page, CHALLENGE, 5), 'the mode cards show');
    await sleep(800);
    await shot(page, '3-play');
    await tapNode(page, CHALLENGE);
    await within(nodeShown(page, RED, 8), 'puzzle 1 shows');
    await sleep(1500);
    check(drawn(await shot(page, '4-puzzle-1')), 'puzzle 1 is drawn');

    await dragNode(page, STANDING, 0, 100);
    await sleep(400);
    await shot(page, '5-moved');
    await dragNode(page, RED, 200, 0);
    const solved = await within(nodeShown(page, SOLVED, 10), 'the solved dialog shows');
    await sleep(1000);
    await shot(page, '6-solved');
    check(solved && logs.some((line) => line.includes('solved in 2 moves')), 'puzzle 1 is solved in 2 moves');
    const records = await readRecords(page);
    check(records !== null && records[0] === 2, `the record of puzzle 1 is 2 moves (${records && records[0]})`);

    await page.reload();
    await within(gameStarted(page), 'the reloaded game starts');
    const kept = await readRecords(page);
    check(kept !== null && kept[0] === 2, `after a reload the record is still 2 moves (${kept && kept[0]})`);
    await sleep(700);
    await shot(page, '7-reloaded');

    const second = await openGame(browser, url, logs);
    await within(gameStarted(second), 'a second tab starts');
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
    if (await within(gameStarted(page), 'the game starts offline')) {
      await sleep(700);
      check(drawn(await shot(page, '9-offline')), 'the game starts with the network off');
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
