'use strict';
// The page around the game: the 80x25 grid as rows of text, the cursor, the
// keys, the waits the program makes, the log a screen reader speaks, the
// menu, a replay's controls, one tab at a time playing the stored game, and
// a fresh game after the end. The program calls the methods of its GamePage
// through Module.page.
(function () {
  const ROWS = 25;
  const COLUMNS = 80;
  const CELL_WIDTH = 9;
  const CELL_HEIGHT = 16;
  // The program's wait kinds, in its own numbering.
  const WAIT_KINDS = ['key', 'number', 'pause', 'end'];
  const QUEUE_CAPACITY = 4096;

  const frame = document.getElementById('frame');
  const screen = document.getElementById('screen');
  const rowsElement = document.getElementById('rows');
  const cursor = document.getElementById('cursor');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const log = document.getElementById('log');
  const byId = (id) => document.getElementById(id);
  const touchKeys = new ArenatownTouchKeys.TouchKeys(byId('keys'), byId('more'),
    (key) => { if (current && !current.ended && key !== null) current.pushKey(key); });

  // The player's choices, kept for the next visit: on-screen keys without a
  // touch screen, the screen filling the window, the beep muted.
  const CHOICES = 'arenatown.choices';
  const choices = { keys: false, fill: false, mute: false };
  try {
    Object.assign(choices, JSON.parse(localStorage.getItem(CHOICES) || '{}'));
  } catch (error) {
    // None kept, or none to be kept: the defaults.
  }
  function choose(name, value) {
    choices[name] = value;
    try {
      localStorage.setItem(CHOICES, JSON.stringify(choices));
    } catch (error) {
      // Chosen for this visit only.
    }
  }

  const rows = [];
  for (let row = 0; row < ROWS; ++row) {
    const element = document.createElement('div');
    element.className = 'row';
    rowsElement.appendChild(element);
    rows.push({ element, attributes: new Uint8Array(COLUMNS) });
  }

  function classesFor(attribute) {
    const blink = (attribute & 0x80) !== 0 ? ' k' : '';
    return 'f' + (attribute & 0x0f) + ' b' + ((attribute >> 4) & 0x07) + blink;
  }

  // One span for each run of cells with the same colours.
  function fillRow(row, text, attributes) {
    const spans = [];
    let start = 0;
    for (let column = 1; column <= COLUMNS; ++column) {
      if (column < COLUMNS && attributes[column] === attributes[start]) continue;
      const span = document.createElement('span');
      span.className = classesFor(attributes[start]);
      span.textContent = text.slice(start, column);
      spans.push(span);
      start = column;
    }
    rows[row - 1].element.replaceChildren(...spans);
    rows[row - 1].attributes.set(attributes);
  }

  function blankScreen() {
    const blanks = new Uint8Array(COLUMNS).fill(0x07);
    for (let row = 1; row <= ROWS; ++row) fillRow(row, ' '.repeat(COLUMNS), blanks);
    cursor.className = '';
  }

  // The log region: each line of new text one entry, a typed character as
  // itself (a blank as "space") and Backspace as the deletion of the last
  // character typed. The echo of the line being typed is kept to know it.
  const LOG_ENTRIES = 200;
  let typing = '';
  function addLogEntry(text) {
    if (text.trim() === '' && text !== ' ') return;
    const entry = document.createElement('p');
    entry.textContent = text === ' ' ? 'space' : text;
    log.appendChild(entry);
    while (log.childElementCount > LOG_ENTRIES) log.firstElementChild.remove();
  }
  function speak(text) {
    for (const [part] of text.matchAll(/\n|(?:\x08 \x08)+|[^\n\x08]+/g)) {
      if (part === '\n') {
        typing = '';
      } else if (part.startsWith('\x08')) {
        const count = part.length / 3;
        const deleted = typing.slice(-count);
        typing = typing.slice(0, typing.length - count);
        addLogEntry(deleted + ' deleted');
      } else {
        typing += part;
        addLogEntry(part.trim() === '' ? part : part.trim());
      }
    }
  }

  let audio = null;
  function beep() {
    if (choices.mute) return;
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (error) {
      // No sound on this page: the beep is only a hint.
    }
  }

  // What one running program sees of the page. Each new game gets its own,
  // so a finished program can no longer take keys or draw.
  class GamePage {
    constructor() {
      this.keys = [];
      this.wake = null;
      this.timer = null;
      this.ended = false;
      // A replay stopped by its viewer: its waits do not run out meanwhile.
      this.paused = false;
      this.timedOut = false;
      this.stats = { presents: 0, rowDraws: 0, keyWakes: 0, deadlineWakes: 0, beeps: 0, wait: '', seconds: 0 };
      // For the benchmark: when the first screen was ready after the page's
      // start, and how long the last key took until the screen was drawn.
      this.stats.firstPresentMs = null;
      this.stats.keyToPresentMs = null;
      this.keyTime = null;
      this.presentListeners = [];
    }

    // `text`: the row's 80 characters as UTF-16 units.
    drawRow(row, text, attributes) {
      if (this.ended) return;
      fillRow(row, String.fromCharCode(...text), attributes);
      ++this.stats.rowDraws;
    }

    present(row, column, visible, insertMode, wait, seconds) {
      if (this.ended) return;
      if (visible) {
        const top = (row - 1) * CELL_HEIGHT + (insertMode ? CELL_HEIGHT / 2 : CELL_HEIGHT - 2);
        cursor.style.left = (column - 1) * CELL_WIDTH + 'px';
        cursor.style.top = top + 'px';
        cursor.style.height = (insertMode ? CELL_HEIGHT / 2 : 2) + 'px';
        const foreground = rows[row - 1].attributes[column - 1] & 0x0f;
        cursor.className = 'shown f' + foreground + (insertMode ? ' insert' : ' overwrite');
        // The editing position for a screen reader: the cursor's name, which
        // is also the screen's description, heard on review, never live.
        cursor.setAttribute('aria-label', `Cursor at row ${row}, column ${column}${insertMode ? ', inserting' : ''}`);
      } else {
        cursor.className = '';
        cursor.removeAttribute('aria-label');
      }
      ++this.stats.presents;
      const now = performance.now();
      if (this.stats.firstPresentMs === null) this.stats.firstPresentMs = now;
      if (this.keyTime !== null) this.stats.keyToPresentMs = now - this.keyTime;
      this.keyTime = null;
      this.stats.wait = WAIT_KINDS[wait];
      this.stats.seconds = seconds;
      frame.dataset.waiting = this.stats.wait;
      frame.dataset.presents = String(this.stats.presents);
      touchKeys.show(this.stats.wait, this.accepts);
      if (this.stats.firstPresentMs === now) afterFirstScreen();
      if (this.stats.wait === 'end') this.end();
      const listeners = this.presentListeners;
      this.presentListeners = [];
      for (const listener of listeners) listener();
    }

    // The text that is new at this wait, as the plain line mode writes it.
    announce(units) {
      if (!this.ended) speak(String.fromCharCode(...units));
    }

    // Whether `key` acts on the screen the program waits at; a key that does
    // not keeps its browser action (Tab at a menu leaves the screen).
    takes(key) {
      return !this.module || this.module._arenatown_takes_key(key) !== 0;
    }

    takeKey() {
      return this.keys.length > 0 ? this.keys.shift() : -1;
    }

    // Resolves when a key is queued (1) or after timeoutMs (0); a negative
    // timeout waits for a key only. No timer runs while waiting for a key.
    waitForInput(timeoutMs) {
      if (this.keys.length > 0) return Promise.resolve(1);
      return new Promise((resolve) => {
        this.wake = (byKey) => {
          if (this.timer !== null) clearTimeout(this.timer);
          this.timer = null;
          this.wake = null;
          this.timedOut = false;
          if (byKey) ++this.stats.keyWakes;
          else ++this.stats.deadlineWakes;
          resolve(byKey ? 1 : 0);
        };
        if (timeoutMs >= 0) {
          this.timer = setTimeout(() => {
            this.timer = null;
            if (this.paused) this.timedOut = true;
            else this.wake(false);
          }, timeoutMs);
        }
      });
    }

    pause(paused) {
      this.paused = paused;
      if (!paused && this.timedOut && this.wake) this.wake(false);
    }

    // `time`: when the key was pressed, on the performance.now() clock.
    pushKey(key, time = performance.now()) {
      if (this.ended || this.keys.length >= QUEUE_CAPACITY) return;
      this.keys.push(key);
      this.keyTime = time;
      if (this.wake) this.wake(true);
    }

    // The journal's whole text and its link's, each time the program adds a key.
    keepJournal(text, link, ended) {
      if (!this.abandoned) ArenatownJournal.keep(text, link, ended);
    }

    refuseLink() {
      journal.refused();
      status.hidden = false;
    }

    beep() {
      ++this.stats.beeps;
      beep();
    }

    end() {
      this.ended = true;
      this.keys = [];
      status.hidden = false;
      showViewer();
      again.focus();
    }

    // Left for another game, this one's program waits on for nothing.
    abandon() {
      this.abandoned = true;
      this.ended = true;
      this.keys = [];
    }

    // Resolves at the first present after the `count`th.
    afterPresent(count) {
      if (this.stats.presents > count) return Promise.resolve();
      return new Promise((resolve) => this.presentListeners.push(resolve));
    }
  }

  let current = null;
  const journal = ArenatownJournal.attach({
    link: byId('link'), field: byId('link-field'), save: byId('save'), cast: byId('cast'), open: byId('open'),
    file: byId('open-file'),
    offer: byId('opened'), offerText: byId('opened-text'), watch: byId('watch'), goOn: byId('go-on'), over: byId('over'),
  }, () => { menu.close(); newGame(); });

  // ?seed= as the command line's --seed takes it: a whole number from 0 to
  // 2^64 - 1, or a sentence that says what is wrong with it.
  const LARGEST_SEED = BigInt('18446744073709551615');
  function seedProblem(seed) {
    const range = ' from 0 to ' + LARGEST_SEED;
    const quoted = "'" + seed + "'";
    if (/^[0-9]+$/.test(seed) && BigInt(seed) > LARGEST_SEED)
      return 'The seed ' + quoted + ' is too large: it must be a whole number' + range + '.';
    if (/^-[0-9]/.test(seed)) return 'The seed ' + quoted + ' is negative: it must be a whole number' + range + '.';
    if (!/^[0-9]+$/.test(seed)) return 'The seed ' + quoted + ' is not a whole number' + range + '.';
    return null;
  }

  function programArguments() {
    const seed = new URLSearchParams(location.search).get('seed');
    // Valid or null: startGame has checked it.
    return ArenatownJournal.programArguments(seed, Number(byId('speed').value));
  }

  // The stored game is played in one tab at a time: a second tab says it is
  // open elsewhere and offers to take it over, and the first then stops and
  // says so, so that no tab's moves are lost to another's without a word.
  const tabs = typeof BroadcastChannel === 'function' ? new BroadcastChannel('arenatown') : null;
  const elsewhere = byId('elsewhere');
  let releaseGame = null;
  function holdGame(wait) {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('arenatown.game', { ifAvailable: !wait }, (lock) => {
        resolve(lock !== null);
        if (lock === null) return undefined;
        return new Promise((release) => { releaseGame = release; });
      }).catch(() => resolve(true));
    });
  }
  function letGameGo() {
    if (releaseGame) releaseGame();
    releaseGame = null;
  }
  function showElsewhere(text, button) {
    elsewhere.hidden = false;
    byId('elsewhere-text').textContent = text;
    byId('take').textContent = button;
    byId('take').focus();
  }
  if (tabs) {
    tabs.onmessage = (event) => {
      if (event.data !== 'take' || !releaseGame) return;
      if (current) current.abandon();
      letGameGo();
      showElsewhere('This game went on in another tab.', 'Play it here');
    };
  }
  byId('take').addEventListener('click', () => {
    elsewhere.hidden = true;
    if (tabs) tabs.postMessage('take');
    startGame(true);
  });

  // The wasm file the page asks for ahead, fetched even when no game starts,
  // so that the browser does not warn of a download left unused.
  function takePreload() {
    const preload = document.querySelector('link[rel="preload"][as="fetch"]');
    if (preload) fetch(preload.href).catch(() => {});
  }

  // Those waiting for the next game to start (the tests).
  const gameListeners = [];

  async function startGame(waitForTheGame = false) {
    const seed = new URLSearchParams(location.search).get('seed');
    const problem = seed === null ? null : seedProblem(seed);
    if (problem) {
      // No game rather than a random one the player did not ask for.
      const alert = document.createElement('p');
      alert.setAttribute('role', 'alert');
      alert.textContent = problem;
      document.querySelector('main').prepend(alert);
      takePreload();
      return;
    }
    if (current) current.abandon();
    current = null;
    const args = programArguments();
    // A replay is only watched: the stored game is not touched. A tab that
    // holds the game keeps it for the next.
    if (!journal.replaying() && !releaseGame && !(await holdGame(waitForTheGame))) {
      showElsewhere('This game is open in another tab.', 'Play it here');
      takePreload();
      return;
    }
    elsewhere.hidden = true;
    status.hidden = true;
    blankScreen();
    log.replaceChildren();
    typing = '';
    delete frame.dataset.waiting;
    current = new GamePage();
    for (const listener of gameListeners.splice(0)) listener(current);
    createArenatown({ page: current, arguments: args });
    journal.started();
    showViewer();
    frame.focus();
  }

  // "New game" asks first while a game is going on: it is left for good.
  const confirmBox = byId('confirm');
  function newGame() {
    confirmBox.hidden = true;
    if (current && !current.ended && !journal.replaying()) current.abandon();
    ArenatownJournal.keep(null, null, true);
    startGame();
  }
  byId('new').addEventListener('click', () => {
    if (current && !current.ended && !journal.replaying()) {
      confirmBox.hidden = false;
      byId('confirm-no').focus();
      return;
    }
    menu.close();
    newGame();
  });
  byId('confirm-yes').addEventListener('click', () => { menu.close(); newGame(); });
  byId('confirm-no').addEventListener('click', () => { confirmBox.hidden = true; menu.close(); });

  // A replay's controls: pause, a step to the next screen, the pace, and the
  // replay from its start.
  const viewer = byId('viewer');
  const pauseButton = byId('pause');
  function showViewer() {
    viewer.hidden = !journal.replaying();
    pauseButton.setAttribute('aria-pressed', 'false');
    pauseButton.disabled = !current || current.ended;
    byId('step').disabled = pauseButton.disabled;
  }
  pauseButton.addEventListener('click', () => {
    if (!current || current.ended) return;
    const paused = !current.paused;
    current.pause(paused);
    pauseButton.setAttribute('aria-pressed', String(paused));
  });
  // A key skips to the replay's next screen.
  byId('step').addEventListener('click', () => { if (current && !current.ended) current.pushKey(32); });
  const replayAgain = () => {
    journal.watchAgain();
    startGame();
  };
  byId('restart').addEventListener('click', replayAgain);
  // A new pace goes on from the next screen; after the end a restart takes it.
  byId('speed').addEventListener('change', () => {
    if (!current || current.ended || !current.module) return;
    current.module._arenatown_set_speed(Math.round(Number(byId('speed').value) * 100));
  });

  // The menu, over the page; the focus goes back to the screen after it.
  const menu = byId('menu');
  byId('open-menu').addEventListener('click', () => {
    confirmBox.hidden = true;
    byId('link-field').hidden = true;
    menu.showModal();
  });
  byId('close-menu').addEventListener('click', () => menu.close());
  menu.addEventListener('close', () => frame.focus());
  const toggle = (id, name, then = () => {}) => {
    const button = byId(id);
    const show = () => button.setAttribute('aria-pressed', String(choices[name]));
    button.addEventListener('click', () => {
      choose(name, !choices[name]);
      show();
      then();
    });
    show();
  };
  toggle('mute', 'mute');
  toggle('fill', 'fill', () => layOut());
  toggle('touch', 'keys', () => layOut());

  // The font is asked for once the first screen is drawn, so that the
  // screen does not wait for it; until it is there the stand-in is spaced to
  // the cells' width, so that the swap moves nothing.
  const measure = document.createElement('span');
  measure.setAttribute('aria-hidden', 'true');
  measure.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;letter-spacing:0';
  measure.textContent = 'M'.repeat(COLUMNS);
  screen.appendChild(measure);
  function spaceToTheCells() {
    const width = measure.getBoundingClientRect().width / (parseFloat(screen.style.zoom) || 1);
    screen.style.letterSpacing = width > 0 ? (COLUMNS * CELL_WIDTH - width) / COLUMNS + 'px' : '';
  }
  // And the manifest and the service worker, which install the site and keep
  // it for a visit with no network, once the first screen no longer waits
  // for the network: the browser fetches the manifest and an icon it names
  // as soon as it sees the manifest's link, and on a slow network their
  // bytes would share the first screen's download with the program.
  function afterFirstScreen() {
    document.body.classList.add('fonted');
    if (document.fonts) document.fonts.load('16px VGA9').then(spaceToTheCells, () => {});
    const later = byId('after-first-screen');
    if (later) document.head.append(later.content);
    const served = /^https?:$/.test(location.protocol) && document.querySelector('link[rel="manifest"]');
    if (served && navigator.serviceWorker) navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }
  spaceToTheCells();

  function selectionIsEmpty() {
    const selection = window.getSelection();
    return !selection || selection.isCollapsed;
  }

  // The page's own controls keep their keys; everywhere else keys go to the game.
  function isPageControl(element) {
    return element instanceof Element && element !== frame && element.closest('button, a, input, select, textarea');
  }

  document.addEventListener('keydown', (event) => {
    if (!current || current.ended || isPageControl(event.target)) return;
    let key = ArenatownKeys.gameKeyFor(event);
    // Ctrl+C over selected text is the browser's copy.
    if (key === 3 && !selectionIsEmpty()) key = null;
    if (key === null || !current.takes(key)) return;
    event.preventDefault();
    current.pushKey(key, event.timeStamp);
  });
  frame.addEventListener('click', () => {
    if (selectionIsEmpty()) frame.focus();
  });
  again.addEventListener('click', () => startGame());

  // Full screen, with Escape kept for the game where the browser can lock it.
  const full = document.getElementById('full');
  if (!document.fullscreenEnabled) full.hidden = true;
  full.addEventListener('click', () => {
    menu.close();
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().then(lockEscape, () => {});
    frame.focus();
  });
  function lockEscape() {
    if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(() => {});
  }
  document.addEventListener('fullscreenchange', () => {
    full.setAttribute('aria-pressed', String(document.fullscreenElement !== null));
  });

  const layOut = ArenatownScreenFit.follow(screen, frame, document.querySelector('main'), byId('panel'),
    () => ({ keys: choices.keys, fill: choices.fill, count: touchKeys.capacity() }));
  touchKeys.onResize = () => layOut();

  // For the page's tests and for anyone curious in the console.
  window.arenatown = {
    startGame,
    page: () => current,
    // The game being played, or the next to start.
    game: () => (current ? Promise.resolve(current) : new Promise((resolve) => gameListeners.push(resolve))),
    rowText: (row) => rows[row - 1].element.textContent,
    rowAttributes: (row) => Array.from(rows[row - 1].attributes),
  };

  startGame();
})();
