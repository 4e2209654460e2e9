// Starts the game in the page: the service worker that keeps the site for offline play, the tab
// that owns the game's data, the back button and back gesture, the keys the browser keeps, pasted
// text, and the page's visibility.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const backButton = document.getElementById('back');
  const loading = document.getElementById('loading');
  const alertBox = document.getElementById('alert');
  // What a test or a curious player can look at: whether the game runs and who owns the data.
  const page = { started: false, ownsData: true, module: null };
  // The point on the page at the centre of the visible node a tag path finds, or null: the frame
  // (`page.frame`: its size in pixels and its pixels per design point) is fitted into the canvas,
  // which fills the page.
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

  // The program, its code and its resources are asked for at once, side by side (the page's head
  // has already asked for them), and the program compiles while the resources arrive. The service
  // worker keeps the site in the cache named for this build; on a first visit it is not in control
  // yet, so the page keeps what it downloaded in that cache itself, and nothing is fetched twice.
  // The worker and the cache wait for the game's first frame, which they would only slow down.
  const CACHE = '@CACHE_NAME@';
  const online = location.protocol.startsWith('http');
  const worker = 'serviceWorker' in navigator && online;
  const keeps = online && 'caches' in window && !(worker && navigator.serviceWorker.controller);
  const copies = [];
  const download = (name) => fetch(name).then((response) => {
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    if (keeps) copies.push([name, response.clone()]);
    return response;
  });
  const keepForOffline = () => {
    if (worker) navigator.serviceWorker.register('sw.js').catch((error) => console.log('Page: no service worker: ' + error));
    for (const [name, copy] of copies.splice(0)) {
      caches.open(CACHE).then((cache) => cache.put(name, copy))
        .catch((error) => console.log(`Page: ${name} is not kept for offline play: ${error}`));
    }
  };
  const program = download('tarnix.wasm').then((response) => WebAssembly.compileStreaming(response).catch((error) => {
    console.log(`Page: the program does not compile as it arrives (${error}); compiling it whole`);
    return fetch('tarnix.wasm').then((again) => again.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  }));
  const code = download('tarnix.js').then((response) => response.text());
  const resources = download('tarnix.data').then((response) => response.arrayBuffer());
  const failed = (error) => {
    console.log(`Page: the game cannot start: ${error}`);
    loading.textContent = '\u26a0';
  };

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

  // The keyboard. The game hears its keys through SDL, which keeps the browser from acting on every
  // key with Ctrl and on F1 to F12; those stay the browser's (reload, full screen, zoom, paste...)
  // but for the game's own undo and redo (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z). While the page's alert is
  // open, it has the keys: Tab and the arrows move between its buttons, Return and Space press the
  // one in focus, Escape and Backspace press the last, the choice that changes nothing.
  const gameWithControl = (event) => !event.metaKey && !event.altKey && ['z', 'y'].includes(event.key.toLowerCase());
  const browserKeeps = (event) => /^F([1-9]|1[0-2])$/.test(event.key) || event.metaKey || (event.ctrlKey && !gameWithControl(event));
  const alertKey = (event) => {
    const buttons = [...alertBox.querySelectorAll('button')];
    const at = buttons.indexOf(document.activeElement);
    const step = { Tab: event.shiftKey ? -1 : 1, ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
    if (step !== undefined && buttons.length) {
      event.preventDefault();
      buttons[(Math.max(at, 0) + step + buttons.length) % buttons.length].focus();
    } else if ((event.key === 'Escape' || event.key === 'Backspace') && !event.repeat && buttons.length) {
      event.preventDefault();
      buttons[buttons.length - 1].click();
    }
  };
  window.addEventListener('keydown', (event) => {
    if (alertBox.classList.contains('shown')) {
      event.stopImmediatePropagation();
      alertKey(event);
    } else if (browserKeeps(event)) {
      event.stopImmediatePropagation();
    }
  }, { capture: true });
  // Ctrl+V stays the browser's paste; what it pastes goes to the game.
  document.addEventListener('paste', (event) => {
    if (!page.started || alertBox.classList.contains('shown')) return;
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    event.preventDefault();
    page.module.ccall('tarnix_web_paste', null, ['string'], [text]);
  });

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
        if (page.firstFrameAt === null) {
          page.firstFrameAt = now;
          setTimeout(keepForOffline, 0);
        }
        if (page.frameTimes) page.frameTimes.push(now - frameStart);
      },
      canvas,
      tarnixOwnsData: ownsData,
      print: (text) => console.log(text),
      printErr: (text) => console.log(text),
      tarnixFrame: (width, height, pixelsPerPoint) => {
        page.frame = { width, height, pixelsPerPoint };
      },
      tarnixStarted: () => {
        page.started = true;
        loading.remove();
        backButton.classList.add('shown');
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
        row.lastChild.focus();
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
    // The compiled program and the downloaded resources are handed to the code as it starts.
    Module.instantiateWasm = (imports, receive) => {
      program.then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled)))
        .catch(failed);
      return {};
    };
    page.module = Module;
    window.Module = Module;
    Promise.all([code, resources]).then(([text, data]) => {
      Module.getPreloadedPackage = () => data;
      const script = document.createElement('script');
      script.textContent = text;
      document.body.appendChild(script);
    }, failed);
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
