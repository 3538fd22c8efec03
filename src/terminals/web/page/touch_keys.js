'use strict';
// The on-screen keys: a row of the keys that act on the screen the game
// waits at, as the game declares them, and behind "More keys" every key a
// keyboard gives. A key is written as a browser key name ("Ctrl+" in front
// for Ctrl with it) and becomes the game's key through the same table as a
// real keyboard's (keys.js).
(function (root) {
  // Label and spoken name of the keys whose name is not their label. A name
  // begins with the label a player sees, so that saying it selects the key;
  // a symbol is named in words.
  const NAMES = {
    Escape: ['Esc', 'Esc (Escape)'], Enter: ['Enter', 'Enter'], Backspace: ['\u232b', 'Backspace'],
    ' ': ['Space', 'Space'], '-': ['-', 'Minus'], Tab: ['Tab', 'Tab'], 'Ctrl+c': ['Ctrl+C', 'Ctrl+C (Control C)'],
    ArrowLeft: ['\u2190', 'Left'], ArrowRight: ['\u2192', 'Right'], ArrowUp: ['\u2191', 'Up'],
    ArrowDown: ['\u2193', 'Down'], Home: ['Home', 'Home'], End: ['End', 'End'], Insert: ['Ins', 'Ins (Insert)'],
    Delete: ['Del', 'Del (Delete)'],
  };
  const DIGITS = [...'1234567890'];
  const NUMBER_ROW = [...DIGITS, '-', 'Backspace', 'Enter'];
  // In a keyboard's order, so that a key is where a player looks for it.
  const KEYBOARD = [
    'Escape', ...DIGITS, '-', 'Backspace', 'Tab', ...'qwertyuiop', ...'asdfghjkl', 'Enter', ...'zxcvbnm', ' ',
    'Ctrl+c', 'Home', 'End', 'Insert', 'Delete', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight',
  ];
  // The most keys a screen's row holds: a number's row, or the game's longest menu.
  const ROW_KEYS = 15;
  // "Any key" gives a blank, which no screen gives a meaning of its own.
  const ANY_KEY = { key: ' ', label: 'Any key', spoken: 'Any key' };

  function gameKey(name) {
    const ctrl = name.startsWith('Ctrl+');
    return root.ArenatownKeys.gameKeyFor({ key: ctrl ? name.slice(5) : name, code: '', ctrlKey: ctrl });
  }

  function describe(name) {
    const [label, spoken] = NAMES[name] || [name, name];
    return { key: name, label, spoken };
  }

  // The names of the keys for a wait: `kind` as page.js names it, `accepts`
  // the game's declaration ({ kind: 'keys', keys: '12\x1b' }, { kind: 'any' },
  // ...) or null where the game declared nothing.
  function rowFor(kind, accepts) {
    if (kind === 'number') return NUMBER_ROW.map(describe);
    if (kind === 'end') return [];
    if (!accepts) return KEYBOARD.map(describe);
    if (accepts.kind === 'keys') return [...accepts.keys].map((ch) => describe(ch === '\x1b' ? 'Escape' : ch));
    if (accepts.kind === 'any') return [ANY_KEY, describe('Escape')];
    return [];
  }

  // The row of keys in `element`; `press(gameKey)` is called for a tap.
  class TouchKeys {
    constructor(element, moreButton, press) {
      this.element = element;
      this.moreButton = moreButton;
      this.press = press;
      this.row = [];
      this.more = false;
      moreButton.addEventListener('click', () => this.showMore(!this.more));
      // Keep the focus where it is, so that a keyboard still works after a tap.
      moreButton.addEventListener('mousedown', (event) => event.preventDefault());
    }

    // Shows the keys for a wait; a pause keeps the row of the screen before it.
    show(kind, accepts) {
      if (kind === 'pause') return;
      this.row = rowFor(kind, accepts);
      // At the end no key is taken: the keyboard makes room for "Play again".
      this.moreButton.hidden = kind === 'end';
      if (kind === 'end' && this.more) this.showMore(false);
      else this.draw();
    }

    // How many keys the panel shows at most, as it stands.
    capacity() {
      return this.more ? KEYBOARD.length : ROW_KEYS;
    }

    showMore(more) {
      this.more = more;
      this.moreButton.setAttribute('aria-expanded', String(more));
      this.moreButton.textContent = more ? 'Fewer keys' : 'More keys';
      this.draw();
      if (this.onResize) this.onResize();
    }

    draw() {
      const keys = this.more ? KEYBOARD.map(describe) : this.row;
      this.element.replaceChildren(...keys.map((key) => this.button(key)));
    }

    button({ key, label, spoken }) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      if (label.length >= 7) button.className = 'wide';
      else if (label.length >= 4) button.className = 'word';
      if (spoken !== label) button.setAttribute('aria-label', spoken);
      button.dataset.name = key;
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => this.press(gameKey(key)));
      return button;
    }
  }

  const api = { TouchKeys, rowFor, gameKey };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.ArenatownTouchKeys = api;
})(this);
