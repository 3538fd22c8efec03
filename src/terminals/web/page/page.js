'use strict';
// The page around the game: the 80x25 grid as rows of text, the cursor, the
// keys, the waits the program makes, the log a screen reader speaks, and a
// fresh game after the end. The program calls the methods of its GamePage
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
  const touchKeys = new ArenatownTouchKeys.TouchKeys(document.getElementById('keys'), document.getElementById('more'),
    (key) => { if (current && !current.ended && key !== null) current.pushKey(key); });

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
          if (byKey) ++this.stats.keyWakes;
          else ++this.stats.deadlineWakes;
          resolve(byKey ? 1 : 0);
        };
        if (timeoutMs >= 0) this.timer = setTimeout(() => this.wake(false), timeoutMs);
      });
    }

    // `time`: when the key was pressed, on the performance.now() clock.
    pushKey(key, time = performance.now()) {
      if (this.ended || this.keys.length >= QUEUE_CAPACITY) return;
      this.keys.push(key);
      this.keyTime = time;
      if (this.wake) this.wake(true);
    }

    // The journal's whole text, each time the program adds a key to it.
    keepJournal(text, ended) {
      ArenatownJournal.keep(text, ended);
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
      again.focus();
    }

    // Resolves at the first present after the `count`th.
    afterPresent(count) {
      if (this.stats.presents > count) return Promise.resolve();
      return new Promise((resolve) => this.presentListeners.push(resolve));
    }
  }

  let current = null;
  const journal = ArenatownJournal.attach(document.getElementById('link'), document.getElementById('over'));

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
    return ArenatownJournal.programArguments(seed);
  }

  function startGame() {
    const seed = new URLSearchParams(location.search).get('seed');
    const problem = seed === null ? null : seedProblem(seed);
    if (problem) {
      // No game rather than a random one the player did not ask for.
      const alert = document.createElement('p');
      alert.setAttribute('role', 'alert');
      alert.textContent = problem;
      document.querySelector('main').prepend(alert);
      return;
    }
    status.hidden = true;
    blankScreen();
    log.replaceChildren();
    typing = '';
    delete frame.dataset.waiting;
    current = new GamePage();
    createArenatown({ page: current, arguments: programArguments() });
    journal.started();
    frame.focus();
  }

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
  again.addEventListener('click', startGame);

  // Full screen, with Escape kept for the game where the browser can lock it.
  const full = document.getElementById('full');
  if (!document.fullscreenEnabled) full.hidden = true;
  full.addEventListener('click', () => {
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

  ArenatownScreenFit.follow(screen, frame, document.querySelector('main'), document.getElementById('panel'));

  // For the page's tests and for anyone curious in the console.
  window.arenatown = {
    startGame,
    page: () => current,
    rowText: (row) => rows[row - 1].element.textContent,
    rowAttributes: (row) => Array.from(rows[row - 1].attributes),
  };

  startGame();
})();
