'use strict';
// Facts the page's script holds in its own copy, against the one definition
// in the game's headers: the names and numbering of the wait kinds and the
// key queue's capacity.
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const source = (file) => fs.readFileSync(path.join(__dirname, '../..', file), 'utf8');
const page = source('src/terminals/web/page/page.js');

function match(text, pattern, what) {
  const found = text.match(pattern);
  assert.ok(found, 'no ' + what);
  return found[1];
}

const strings = (list) => [...list.matchAll(/['"]([a-z]+)['"]/g)].map((m) => m[1]);

const gameKinds = strings(
  match(source('src/console/terminal.h'), /kWaitKindNames\[\] = \{([^}]*)\}/, 'wait kind names in terminal.h'));
const pageKinds = strings(match(page, /WAIT_KINDS = \[([^\]]*)\]/, 'WAIT_KINDS in page.js'));
assert.deepStrictEqual(pageKinds, gameKinds, 'the page numbers the wait kinds as the game does');

const gameCapacity = Number(
  match(source('src/console/key_queue.h'), /kCapacity = (\d+);/, 'kCapacity in key_queue.h'));
const pageCapacity = Number(match(page, /QUEUE_CAPACITY = (\d+);/, 'QUEUE_CAPACITY in page.js'));
assert.strictEqual(pageCapacity, gameCapacity, "the page's key queue holds as many keys as the game's");

console.log('shared facts: wait kinds and queue capacity agree');
