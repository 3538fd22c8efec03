'use strict';
// The one table from the browser's key names to the game's keys. A game key
// is sent to the program as one number: a character code below 256, 256 plus
// the PC scan code for a key without a character, 512 plus the letter's code
// for Alt with a letter (the program looks up that scan code). Keys the table
// does not map return null and keep their browser action.
(function (root) {
  const SCAN = 256;
  const ALT = 512;

  // KeyboardEvent.key with no modifier (Shift aside) held.
  const PLAIN = {
    Enter: 13, Escape: 27, Backspace: 8, Tab: 9,
    ArrowUp: SCAN + 72, ArrowDown: SCAN + 80, ArrowLeft: SCAN + 75, ArrowRight: SCAN + 77,
    Home: SCAN + 71, End: SCAN + 79, PageUp: SCAN + 73, PageDown: SCAN + 81,
    Insert: SCAN + 82, Delete: SCAN + 83,
    F1: SCAN + 59, F2: SCAN + 60, F3: SCAN + 61, F4: SCAN + 62, F5: SCAN + 63,
    F6: SCAN + 64, F7: SCAN + 65, F8: SCAN + 66, F9: SCAN + 67, F10: SCAN + 68,
    F11: SCAN + 133, F12: SCAN + 134,
  };

  // KeyboardEvent.key with Ctrl held: the combinations the line editor knows.
  const WITH_CTRL = {
    ArrowLeft: SCAN + 115, ArrowRight: SCAN + 116, End: SCAN + 117,
    PageDown: SCAN + 118, Home: SCAN + 119, u: 21, U: 21, c: 3, C: 3,
  };

  // The game key for a keydown event (key, code, ctrlKey, altKey, metaKey,
  // AltGraph), or null.
  function gameKeyFor(event) {
    const altGraph = typeof event.getModifierState === 'function' && event.getModifierState('AltGraph');
    const ctrl = event.ctrlKey && !altGraph;
    const alt = event.altKey && !altGraph;
    if (event.metaKey) return null;
    if (ctrl && alt) return null;
    if (ctrl) return Object.prototype.hasOwnProperty.call(WITH_CTRL, event.key) ? WITH_CTRL[event.key] : null;
    if (alt) {
      // By position, since Alt changes the character on some layouts.
      const letter = /^Key([A-Z])$/.exec(event.code || '');
      return letter ? ALT + letter[1].toLowerCase().charCodeAt(0) : null;
    }
    if (Object.prototype.hasOwnProperty.call(PLAIN, event.key)) return PLAIN[event.key];
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code <= 126) return code;
    }
    return null;
  }

  const api = { gameKeyFor, SCAN, ALT };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.ArenatownKeys = api;
})(this);
