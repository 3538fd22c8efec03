'use strict';
// The one table from the browser's key names to the game's keys. A game key
// is sent to the program as one number: a character code below 128, 256 plus
// the PC scan code for a key without a character, 512 plus the letter's code
// for Alt with a letter (the program looks up that scan code), 1024 plus the
// Unicode code point of any other character (the program looks up its PC
// character). Keys the table does not map return null and keep their browser
// action: the function keys and Page Up and Down, which the game ignores, and
// Shift+Tab, which always leaves the game's screen.
(function (root) {
  const SCAN = 256;
  const ALT = 512;
  const UNICODE = 1024;

  // KeyboardEvent.key with no modifier (Shift aside) held.
  const PLAIN = {
    Enter: 13, Escape: 27, Backspace: 8, Tab: 9,
    ArrowUp: SCAN + 72, ArrowDown: SCAN + 80, ArrowLeft: SCAN + 75, ArrowRight: SCAN + 77,
    Home: SCAN + 71, End: SCAN + 79, Insert: SCAN + 82, Delete: SCAN + 83,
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
    if (event.key === 'Tab' && event.shiftKey) return null;
    if (Object.prototype.hasOwnProperty.call(PLAIN, event.key)) return PLAIN[event.key];
    // One character, which may take two UTF-16 units.
    const code = event.key.codePointAt(0);
    if (event.key.length !== String.fromCodePoint(code).length || code < 32 || code === 127) return null;
    return code < 128 ? code : UNICODE + code;
  }

  const api = { gameKeyFor, SCAN, ALT, UNICODE };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.ArenatownKeys = api;
})(this);
