// Drives the browser build in headless Chromium through its DevTools protocol: the site's own
// server, a fresh browser profile drawing WebGL in software, a phone-sized page with touch, and
// the game's nodes found by their tag paths.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// Serves `site` on a free port; extra arguments go to the server.
export function startServer(site, ...extra) {
  const server = spawn('python3', [join(root, 'web', 'serve.py'), site, '0', ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    server.stdout.once('data', (line) => done({ server, url: line.toString().trim() }));
    server.once('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'tarnix-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new tab on `url` with the given viewport; its console lines go to `logs`.
export async function openGame(browser, url, logs, viewport = PHONE) {
  const page = await browser.newPage();
  const userAgent = (await browser.userAgent()).replace('HeadlessChrome', 'Chrome');
  await page.emulate({ viewport, userAgent: viewport.isMobile ? `${userAgent} Mobile` : userAgent });
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
  await page.goto(url);
  return page;
}

export const gameStarted = (page, seconds = 20) =>
  page.waitForFunction(() => window.tarnix && window.tarnix.started, { timeout: seconds * 1000, polling: 50 });

export const nodeCentre = (page, path) => page.evaluate((p) => window.tarnix.nodeCentre(p), path);

export const nodeShown = (page, path, seconds) =>
  page.waitForFunction((p) => window.tarnix.nodeCentre(p) !== null, { timeout: seconds * 1000, polling: 100 }, path);

export const nodeGone = (page, path, seconds) =>
  page.waitForFunction((p) => window.tarnix.nodeCentre(p) === null, { timeout: seconds * 1000, polling: 100 }, path);

// Page pixels per design point: the frame is fitted into the page.
export const pointScale = (page) => page.evaluate(() => {
  const box = document.getElementById('canvas').getBoundingClientRect();
  const { frame } = window.tarnix;
  return Math.min(box.width / frame.width, box.height / frame.height) * frame.pixelsPerPoint;
});

// A finger's drag from `at` through the given offsets in design points, `steps` moves to each,
// `pause` ms apart.
export async function touchDrag(page, at, offsets, { steps = 10, pause = 30 } = {}) {
  const scale = await pointScale(page);
  await page.touchscreen.touchStart(at.x, at.y);
  let from = { x: 0, y: 0 };
  for (const to of offsets) {
    for (let i = 1; i <= steps; ++i) {
      await sleep(pause);
      const x = from.x + ((to.x - from.x) * i) / steps;
      const y = from.y + ((to.y - from.y) * i) / steps;
      await page.touchscreen.touchMove(at.x + x * scale, at.y + y * scale);
    }
    from = to;
  }
  await sleep(pause);
  await page.touchscreen.touchEnd();
}

// Nodes by their tag paths from the running scene: the main menu's Play button, the Challenge mode
// card, the blocks of puzzle 1 (the standing block, then the red block), the pause dialog, the solved
// dialog's panel.
export const PLAY = '4097/0/1002/1003';
export const CHALLENGE = '4097/1/10/12';
export const STANDING = '19/4120/4119/2000';
export const RED = '19/4120/4119/2001';
export const PAUSE = '19/4120/4098';
export const SOLVED = '19/4120/4099/10001';
