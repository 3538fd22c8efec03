'use strict';
// The browser's key names against the game's keys: every key the page maps,
// and the browser shortcuts it must leave alone.
const assert = require('assert');
const path = require('path');
const { gameKeyFor, SCAN, ALT, UNICODE } = require(path.join(__dirname, '../../src/terminals/web/page/keys.js'));

function event(key, modifiers = {}) {
  return {
    key,
    code: modifiers.code || '',
    ctrlKey: !!modifiers.ctrl,
    altKey: !!modifiers.alt,
    metaKey: !!modifiers.meta,
    shiftKey: !!modifiers.shift,
    getModifierState: (name) => name === 'AltGraph' && !!modifiers.altGraph,
  };
}

const mapped = [
  ['a', {}, 97], ['Z', { shift: true }, 90], ['7', {}, 55], [' ', {}, 32], ['~', {}, 126], ['?', {}, 63],
  ['Enter', {}, 13], ['Escape', {}, 27], ['Backspace', {}, 8], ['Tab', {}, 9],
  ['ArrowUp', {}, SCAN + 72], ['ArrowDown', {}, SCAN + 80], ['ArrowLeft', {}, SCAN + 75],
  ['ArrowRight', {}, SCAN + 77], ['Home', {}, SCAN + 71], ['End', {}, SCAN + 79],
  ['Insert', {}, SCAN + 82], ['Delete', {}, SCAN + 83],
  // Any other character by its code point, the program finding its PC character.
  ['é', {}, UNICODE + 0xe9], ['Ç', { shift: true }, UNICODE + 0xc7], ['ß', {}, UNICODE + 0xdf],
  ['€', {}, UNICODE + 0x20ac], ['\u{1f600}', {}, UNICODE + 0x1f600],
  ['ArrowLeft', { ctrl: true }, SCAN + 115], ['ArrowRight', { ctrl: true }, SCAN + 116],
  ['End', { ctrl: true }, SCAN + 117], ['PageDown', { ctrl: true }, SCAN + 118],
  ['Home', { ctrl: true }, SCAN + 119], ['u', { ctrl: true }, 21], ['c', { ctrl: true }, 3],
  ['C', { ctrl: true, shift: true }, 3],
  // Alt with a letter goes by the key's position, whatever character it makes.
  ['x', { alt: true, code: 'KeyX' }, ALT + 120], ['å', { alt: true, code: 'KeyA' }, ALT + 97],
  // AltGr makes a character on many layouts; it is not Ctrl+Alt.
  ['@', { ctrl: true, alt: true, altGraph: true }, 64],
];

const unmapped = [
  ['t', { ctrl: true }], ['l', { ctrl: true }], ['v', { ctrl: true }], ['r', { ctrl: true }],
  ['ArrowUp', { ctrl: true }], ['PageUp', { ctrl: true }], ['F5', { ctrl: true }],
  ['1', { alt: true, code: 'Digit1' }], ['ArrowLeft', { alt: true, code: 'ArrowLeft' }],
  ['a', { meta: true }], ['Delete', { ctrl: true, alt: true }], ['Shift', {}], ['Control', {}],
  ['Dead', {}], ['Unidentified', {}], ['F13', {}], ['ContextMenu', {}], ['\u007f', {}],
  // The game ignores these: the browser keeps them (reload, full screen, developer tools, scrolling).
  ['F1', {}], ['F5', {}], ['F10', {}], ['F11', {}], ['F12', {}], ['PageUp', {}], ['PageDown', {}],
  // Shift+Tab always leaves the game's screen.
  ['Tab', { shift: true }],
];

let failures = 0;
function check(name, fn) {
  try {
    fn();
  } catch (error) {
    ++failures;
    console.error('FAIL ' + name + ': ' + error.message);
  }
}

for (const [key, modifiers, expected] of mapped) {
  check('maps ' + JSON.stringify([key, modifiers]), () => assert.strictEqual(gameKeyFor(event(key, modifiers)), expected));
}
for (const [key, modifiers] of unmapped) {
  check('leaves ' + JSON.stringify([key, modifiers]), () => assert.strictEqual(gameKeyFor(event(key, modifiers)), null));
}
check('every printable ASCII character is itself', () => {
  for (let code = 32; code <= 126; ++code) assert.strictEqual(gameKeyFor(event(String.fromCharCode(code))), code);
});

console.log((mapped.length + unmapped.length + 1 - failures) + ' passed, ' + failures + ' failed');
process.exit(failures === 0 ? 0 : 1);
