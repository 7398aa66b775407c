// The page around the game: reads the page's parameters, starts the game in the canvas, feeds it
// real touch, mouse, key, motion and visibility events, unlocks the sound on the first tap, and
// offers window.td for checking the game from outside (tests, the developer console).
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');

  // ?scene=stage1&seed=3&bot=1&skip=300, each checked; anything else is ignored with one line.
  function gameArguments() {
    const args = [];
    const ignored = [];
    new URLSearchParams(location.search).forEach((value, key) => {
      if (key === 'scene' && /^[A-Za-z0-9_]+$/.test(value)) args.push('--scene', value);
      else if (key === 'seed' && /^[0-9]{1,15}$/.test(value)) args.push('--seed', value);
      else if (key === 'bot' && (value === '1' || value === '0')) { if (value === '1') args.push('--bot'); }
      else if (key === 'skip' && /^[0-9]+(\.[0-9]+)?$/.test(value) && Number(value) <= 3600) args.push('--skip', value);
      else ignored.push(key + '=' + value);
    });
    if (ignored.length) console.log('td: ignoring page parameters ' + ignored.join(', ') +
                                    ' (known: scene=NAME, seed=N, bot=0|1, skip=SECONDS)');
    return args;
  }

  let running = false;
  const call = (name, ret, types, args) => Module.ccall(name, ret, types, args);

  window.td = {
    ready: false,
    firstFrameMs: null,
    // A field as the scenario scripts' expect reads it: "GameData.wave", "count tag:Tower",
    // "name:X.active", "scene"; "error: ..." when it leads nowhere.
    query(field) {
      return running ? call('td_query', 'string', ['string'], [String(field)]) : 'error: the game has not started';
    },
    // The page point (CSS pixels) where a tap reaches the selected object, or null.
    pointOf(selector) {
      if (!running) return null;
      const at = call('td_point_of', 'string', ['string'], [String(selector)]);
      if (!at) return null;
      const [x, y] = at.split(',').map(Number);
      const r = canvas.getBoundingClientRect();
      return {x: r.left + x, y: r.top + y};
    },
    hash() { return running ? call('td_hash', 'string', [], []) : ''; },
    // {frames, frameMs, stepMs, renderMs}: averages since the previous call.
    stats() { return running ? JSON.parse(call('td_stats', 'string', [], [])) : null; },
    _firstFrame() {
      this.ready = true;
      this.firstFrameMs = performance.now();
      loading.style.display = 'none';
    },
    // The game could not start (a bad scene name, a damaged data file): say why on the page.
    _failed() {
      running = false;
      failed = true;
      loading.textContent = '出错了: ' + lastError;
    },
  };
  let lastError = '';
  let failed = false;

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      lastError = text;
    },
    setStatus: (text) => {
      if (!window.td.ready && !failed) loading.textContent = text ? '加载中… ' + text : '';
    },
    onRuntimeInitialized: () => { running = true; },
    onAbort: (what) => {
      running = false;
      loading.style.display = 'flex';
      loading.textContent = '出错了: ' + what;
    },
  };

  // --- input: every finger goes to the game (the first one is its touch), as do the mouse and
  // the back key. Nothing on the page scrolls, zooms or opens a menu while playing.
  const PHASE = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
  const MOUSE = -1;
  function send(phase, id, clientX, clientY) {
    if (!running) return;
    const r = canvas.getBoundingClientRect();
    Module._td_pointer(phase, id, clientX - r.left, clientY - r.top);
  }
  function onTouch(e) {
    if (e.cancelable) e.preventDefault();
    firstTap();
    const phase = PHASE[e.type];
    for (const t of e.changedTouches) send(phase, t.identifier, t.clientX, t.clientY);
  }
  for (const type of Object.keys(PHASE)) canvas.addEventListener(type, onTouch, {passive: false});

  let mouseDown = false;
  canvas.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    firstTap();
    mouseDown = true;
    send(0, MOUSE, e.clientX, e.clientY);
  });
  window.addEventListener('mousemove', (e) => { if (mouseDown) send(1, MOUSE, e.clientX, e.clientY); });
  window.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !mouseDown) return;
    mouseDown = false;
    send(2, MOUSE, e.clientX, e.clientY);
  });
  // No page gestures anywhere (the bars around the canvas too); the wheel never scrolls.
  document.addEventListener('touchmove', (e) => { if (e.cancelable) e.preventDefault(); }, {passive: false});
  document.addEventListener('gesturestart', (e) => e.preventDefault(), {passive: false});
  document.addEventListener('wheel', (e) => e.preventDefault(), {passive: false});
  document.addEventListener('dblclick', (e) => e.preventDefault());

  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !e.repeat && running) {
      e.preventDefault();
      Module._td_back();
    }
  });

  // --- sound: browsers keep audio closed until the player touches the page.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  let tapped = false;
  function firstTap() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
    if (tapped) return;
    tapped = true;
    askForMotion();
  }

  // --- the page hidden (phone locked, another app or tab): a running stage pauses, the sound stops.
  document.addEventListener('visibilitychange', () => {
    if (running) Module._td_page_hidden(document.hidden ? 1 : 0);
    const ctx = audioContext();
    if (ctx) {
      if (document.hidden) ctx.suspend();
      else if (tapped) ctx.resume();
    }
  });

  // --- the motion sensors, for the developer input screen. iOS asks the player first, which it
  // allows only from a tap.
  function listenToMotion() {
    window.addEventListener('devicemotion', (e) => {
      if (!running) return;
      const a = e.accelerationIncludingGravity;
      if (a && a.x !== null) Module._td_motion(0, a.x, a.y, a.z);
      const r = e.rotationRate;  // beta turns about x, gamma about y, alpha about z
      if (r && r.alpha !== null) Module._td_motion(1, r.beta, r.gamma, r.alpha);
    });
    window.addEventListener('deviceorientation', (e) => {
      if (running && e.alpha !== null) Module._td_motion(2, e.alpha, e.beta, e.gamma);
    });
  }
  const motionNeedsPermission = typeof DeviceMotionEvent !== 'undefined' &&
                                typeof DeviceMotionEvent.requestPermission === 'function';
  function askForMotion() {
    if (!motionNeedsPermission) return;
    DeviceMotionEvent.requestPermission().then((answer) => {
      if (answer === 'granted') listenToMotion();
    }).catch(() => {});
  }
  if (!motionNeedsPermission) listenToMotion();
})();
