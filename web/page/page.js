// Starts the game in the page: the service worker that keeps the site for offline play, the tab
// that owns the game's data, the back button and back gesture, and the page's visibility.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const backButton = document.getElementById('back');
  const loading = document.getElementById('loading');
  const alertBox = document.getElementById('alert');
  // What a test or a curious player can look at: whether the game runs and who owns the data.
  const page = { started: false, ownsData: true, module: null };
  // The point on the page at the centre of the visible node a tag path finds, or null: the frame
  // is letterboxed into the canvas, which fills the page.
  page.nodeCentre = (tagPath) => {
    if (!page.started) return null;
    const packed = page.module.ccall('tarnix_web_node_centre', 'number', ['string'], [tagPath]);
    if (packed < 0) return null;
    const x = packed % 65536 + 0.5;
    const y = Math.floor(packed / 65536) + 0.5;
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / page.frame.width, box.height / page.frame.height);
    return {
      x: box.left + (box.width - page.frame.width * scale) / 2 + x * scale,
      y: box.top + (box.height - page.frame.height * scale) / 2 + y * scale,
    };
  };
  window.tarnix = page;

  // The service worker keeps the program and its resources as they are downloaded, so the page
  // asks for them once it is in control (at most a few seconds of waiting for it).
  const serviceWorkerInControl = () => new Promise((resolve) => {
    if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return resolve();
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.log('Page: no service worker: ' + error);
      resolve();
    });
    if (navigator.serviceWorker.controller) return resolve();
    navigator.serviceWorker.addEventListener('controllerchange', () => resolve(), { once: true });
    setTimeout(resolve, 4000);
  });

  let guarded = false;
  // The history's back gesture is the game's back key: one entry of our own is kept on top of
  // the page's, pushed only after the player has touched the game, so leaving the site stays one
  // more back away once the game has nothing left to go back to.
  const guardHistory = () => {
    if (guarded || !page.started) return;
    guarded = true;
    history.pushState({ tarnixBack: true }, '');
  };
  window.addEventListener('popstate', () => {
    if (!guarded) return;
    guarded = false;
    back();
    guardHistory();
  });
  const back = () => {
    if (page.started) page.module._tarnix_web_back();
  };
  backButton.addEventListener('click', (event) => {
    event.preventDefault();
    back();
    canvas.focus();
  });
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, guardHistory, { passive: true });

  document.addEventListener('visibilitychange', () => {
    if (page.started) page.module._tarnix_web_visibility(document.hidden ? 0 : 1);
  });

  // When the first frame was drawn, in ms from the page's start; while `frameTimes` is an array,
  // the main-thread time in ms of each frame that drew something is added to it.
  page.firstFrameAt = null;
  page.frameTimes = null;
  let frameStart = 0;
  let framesDrawn = 0;

  const start = (ownsData) => {
    page.ownsData = ownsData;
    const Module = {
      preMainLoop: () => {
        frameStart = performance.now();
      },
      postMainLoop: () => {
        const now = performance.now();
        const drawn = Module._tarnix_web_frames_drawn();
        if (drawn === framesDrawn) return;
        framesDrawn = drawn;
        if (page.firstFrameAt === null) page.firstFrameAt = now;
        if (page.frameTimes) page.frameTimes.push(now - frameStart);
      },
      canvas,
      tarnixOwnsData: ownsData,
      print: (text) => console.log(text),
      printErr: (text) => console.log(text),
      tarnixStarted: (width, height) => {
        page.frame = { width, height };
        page.started = true;
        loading.remove();
        backButton.classList.add('shown');
        // SDL fits the canvas's pixels to the page on a resize; the first one is ours.
        window.dispatchEvent(new Event('resize'));
        canvas.focus();
      },
      // The host's alerts: the game's texts in the page's own dialog, answered by a button.
      tarnixShowAlert: (title, message, buttons) => {
        alertBox.querySelector('h2').textContent = title;
        alertBox.querySelector('p').textContent = message;
        const row = alertBox.querySelector('.buttons');
        row.replaceChildren(...buttons.map((text, index) => {
          const button = document.createElement('button');
          button.type = 'button';
          button.textContent = text;
          button.addEventListener('click', () => Module._tarnix_web_alert_answered(index));
          return button;
        }));
        alertBox.classList.add('shown');
        row.firstChild.focus();
      },
      tarnixHideAlert: () => {
        alertBox.classList.remove('shown');
        canvas.focus();
      },
      tarnixEnded: () => {
        page.started = false;
        backButton.classList.remove('shown');
        // The player chose to leave: close an installed game's window, or go back past our own
        // history entry; where neither is possible the game starts again.
        window.close();
        setTimeout(() => {
          if (history.length > (guarded ? 2 : 1)) history.go(guarded ? -2 : -1);
          setTimeout(() => location.reload(), 500);
        }, 100);
      },
    };
    page.module = Module;
    window.Module = Module;
    serviceWorkerInControl().then(() => {
      const script = document.createElement('script');
      script.src = 'tarnix.js';
      document.body.appendChild(script);
    });
  };

  // One tab owns the game's data: the first to hold the lock, for as long as it is open.
  if (navigator.locks) {
    navigator.locks.request('tarnix-data', { ifAvailable: true }, (lock) => {
      start(lock !== null);
      return lock ? new Promise(() => {}) : undefined;
    });
  } else {
    console.log('Page: this browser has no Web Locks; this tab takes the game data');
    start(true);
  }
})();
