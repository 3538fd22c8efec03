'use strict';
// The page's key table against the game's own: every browser key the page
// maps must give the game key that the game's key header names for it (the
// character codes and PC scan codes in src/console/key.h), read from that
// header rather than copied here.
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { gameKeyFor, SCAN, ALT } = require(path.join(__dirname, '../../src/terminals/web/page/keys.js'));

// `inline constexpr ... Name = value;` in the header's code and scan namespaces.
function gameKeys() {
  const header = fs.readFileSync(path.join(__dirname, '../../src/console/key.h'), 'utf8');
  const tables = {};
  for (const block of header.matchAll(/namespace (code|scan) \{([\s\S]*?)\}  \/\/ namespace/g)) {
    tables[block[1]] = {};
    for (const entry of block[2].matchAll(/inline constexpr (?:unsigned )?char (\w+) = (\d+);/g))
      tables[block[1]][entry[1]] = Number(entry[2]);
  }
  return tables;
}

const { code, scan } = gameKeys();
const extended = (name) => {
  assert.ok(name in scan, 'the game has no scan code ' + name);
  return SCAN + scan[name];
};
const character = (name) => {
  assert.ok(name in code, 'the game has no character code ' + name);
  return code[name];
};

const rows = [];
for (const [key, name] of [['Enter', 'Enter'], ['Escape', 'Escape'], ['Backspace', 'Backspace'], ['Tab', 'Tab']])
  rows.push([key, {}, () => character(name)]);
for (const [key, name] of [
  ['ArrowUp', 'Up'], ['ArrowDown', 'Down'], ['ArrowLeft', 'Left'], ['ArrowRight', 'Right'],
  ['Home', 'Home'], ['End', 'End'], ['Insert', 'Insert'], ['Delete', 'Delete'],
])
  rows.push([key, {}, () => extended(name)]);
// The function keys and Page Up and Down, which the game ignores, keep their
// browser action (reload, full screen, developer tools, scrolling).
for (const key of ['F1', 'F5', 'F9', 'F10', 'F11', 'F12', 'PageUp', 'PageDown']) rows.push([key, {}, () => null]);
for (const [key, name] of [
  ['ArrowLeft', 'CtrlLeft'], ['ArrowRight', 'CtrlRight'], ['End', 'CtrlEnd'],
  ['PageDown', 'CtrlPageDown'], ['Home', 'CtrlHome'],
])
  rows.push([key, { ctrl: true }, () => extended(name)]);
for (const [key, name] of [['u', 'CtrlU'], ['U', 'CtrlU'], ['c', 'CtrlC'], ['C', 'CtrlC']])
  rows.push([key, { ctrl: true }, () => character(name)]);
// Alt with each letter, by the key's place: the game looks the letter's scan code up.
for (let letter = 97; letter <= 122; ++letter) {
  const upper = String.fromCharCode(letter).toUpperCase();
  rows.push(['\u00e5', { alt: true, code: 'Key' + upper }, () => ALT + letter]);
}

let failures = 0;
for (const [key, modifiers, expected] of rows) {
  const name = JSON.stringify([key, modifiers]);
  try {
    const event = { key, code: modifiers.code || '', ctrlKey: !!modifiers.ctrl, altKey: !!modifiers.alt, metaKey: false };
    assert.strictEqual(gameKeyFor(event), expected());
  } catch (error) {
    ++failures;
    console.error('FAIL ' + name + ': ' + error.message);
  }
}
try {
  assert.strictEqual(scan.F10, scan.F1 + 9, 'F1 to F10 are ten codes in a row');
} catch (error) {
  ++failures;
  console.error('FAIL ' + error.message);
}
console.log(rows.length + 1 - failures + ' passed, ' + failures + ' failed');
process.exit(failures === 0 ? 0 : 1);
