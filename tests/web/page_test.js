'use strict';
// The page in headless Chromium, served from 127.0.0.1: the game played with
// real keys, read back from the page's grid. Every step waits on the page's
// own signal that the program waits again, never on a sleep.
// Usage: node page_test.js SITE_DIR CHROMIUM ARTEFACT_DIR [CASE_NAME]
const assert = require('assert');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Browser } = require('./devtools');
const png = require('./png');
const staticServer = require('./static_server');
// A terminal emulator of its own that reads the page's asciicasts.
const { Terminal: XtermTerminal } = require('@xterm/headless');

const [siteDir, chromium, artefactDir, only] = process.argv.slice(2);
const oneFile = path.join(siteDir, '..', 'arenatown.html');
const STEP_TIMEOUT_MS = 30000;
const SEED = 7;

// Key name to [code, windowsVirtualKeyCode, text] for Input.dispatchKeyEvent.
const NAMED = {
  Enter: ['Enter', 13, '\r'], Escape: ['Escape', 27, ''], Backspace: ['Backspace', 8, ''], Tab: ['Tab', 9, ''],
  ArrowLeft: ['ArrowLeft', 37, ''], ArrowUp: ['ArrowUp', 38, ''], ArrowRight: ['ArrowRight', 39, ''],
  ArrowDown: ['ArrowDown', 40, ''], Home: ['Home', 36, ''], End: ['End', 35, ''], Insert: ['Insert', 45, ''],
  Delete: ['Delete', 46, ''], F1: ['F1', 112, ''],
};
const MODIFIERS = { alt: 1, ctrl: 2, meta: 4, shift: 8 };

function keyEvent(key, modifiers = []) {
  const bits = modifiers.reduce((sum, name) => sum | MODIFIERS[name], 0);
  if (NAMED[key]) {
    const [code, vk, text] = NAMED[key];
    return { key, code, windowsVirtualKeyCode: vk, text: modifiers.length ? '' : text, modifiers: bits };
  }
  const upper = key.toUpperCase();
  const code = /[a-z]/i.test(key) ? 'Key' + upper : /[0-9]/.test(key) ? 'Digit' + key : key === ' ' ? 'Space' : '';
  return { key, code, windowsVirtualKeyCode: upper.charCodeAt(0), text: modifiers.length ? '' : key, modifiers: bits };
}

function withTimeout(promise, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error('timed out: ' + what)), STEP_TIMEOUT_MS);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// One game in one tab.
class Game {
  constructor(tab) {
    this.tab = tab;
  }

  stats() {
    return this.tab.evaluate('({ ...arenatown.page().stats })');
  }

  // Waits until the program, after its `after`th present, waits for `kind`.
  untilWait(kind, after) {
    const expression = `(async () => {
      for (;;) {
        const page = await arenatown.game();
        if (page.stats.presents > ${after} && page.stats.wait === '${kind}') return { ...page.stats };
        await page.afterPresent(page.stats.presents);
      }
    })()`;
    return withTimeout(this.tab.evaluate(expression), 'the program to wait for ' + kind).catch(async (error) => {
      const state = await this.tab.evaluate('JSON.stringify(arenatown.page().stats)');
      throw new Error(error.message + ' after present ' + after + ', the page: ' + state + ' ' + this.tab.errors);
    });
  }

  async dispatch(key, modifiers = []) {
    const event = keyEvent(key, modifiers);
    await this.tab.send('Input.dispatchKeyEvent', { type: event.text ? 'keyDown' : 'rawKeyDown', ...event });
    await this.tab.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event, text: undefined });
  }

  // Presses a key and waits until the program waits for `kind` again.
  async press(key, kind = 'key', modifiers = []) {
    const { presents } = await this.stats();
    await this.dispatch(key, modifiers);
    return this.untilWait(kind, presents);
  }

  // Each character one key press; "\r" is Enter.
  async type(keys, kind = 'key') {
    let stats;
    for (const ch of keys) stats = await this.press(ch === '\r' ? 'Enter' : ch, kind);
    return stats;
  }

  // The key of the choice labelled `label` on the screen as it stands.
  async keyOf(label) {
    return keyIn(await this.rows(), label);
  }

  // Presses the key of the choice labelled `label`, then waits for `kind`.
  // Returns the key.
  async choose(label, kind = 'key') {
    const key = await this.keyOf(label);
    await this.type(key, kind);
    return key;
  }

  row(row) {
    return this.tab.evaluate(`arenatown.rowText(${row})`).then((text) => text.trimEnd());
  }

  async rows() {
    return this.tab.evaluate('Array.from({ length: 25 }, (_, i) => arenatown.rowText(i + 1))');
  }

  // The computed text and background colour of one cell on the page.
  cellColours(row, column) {
    return this.tab.evaluate(`(() => {
      let first = 1;
      for (const span of document.querySelectorAll('#rows .row')[${row - 1}].children) {
        const length = span.textContent.length;
        if (${column} < first + length) {
          const style = getComputedStyle(span);
          return [style.color, style.backgroundColor];
        }
        first += length;
      }
      return null;
    })()`);
  }

  // The page as Chromium's accessibility tree has it: the log region's
  // entries, which nodes are live regions, and all the nodes.
  async accessible() {
    await this.tab.send('Accessibility.enable');
    const { nodes } = await this.tab.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const children = (node) => (node.childIds || []).map((id) => byId.get(id)).filter((child) => child);
    const text = (node) => (node.role?.value === 'StaticText' ? node.name.value : children(node).map(text).join(''));
    const isLive = (node) => (node.properties || []).some((p) => p.name === 'live' && p.value.value !== 'off');
    const log = nodes.find((node) => node.role?.value === 'log');
    return { log, live: nodes.filter(isLive).map((node) => node.role.value), entries: children(log).map(text), nodes };
  }

  cursor() {
    return this.tab.evaluate(`(() => {
      const cursor = document.getElementById('cursor');
      return { shown: cursor.classList.contains('shown'), insert: cursor.classList.contains('insert'),
               left: parseFloat(cursor.style.left), top: parseFloat(cursor.style.top),
               height: parseFloat(cursor.style.height) };
    })()`);
  }
}

const GREY_ON_BLUE = ['rgb(170, 170, 170)', 'rgb(0, 0, 170)'];
const GREY_ON_BLACK = ['rgb(170, 170, 170)', 'rgb(0, 0, 0)'];
const TOWN = " You're in a town.  To the East is an armory.  You can also go North.";
const STREET = ' You are in a street.  To the East is a blood bank.  To the West is a hospital.';
const ARENA = ' You walk in the arena and the crowd cheers deafeningly.';

let server;
let site;

// axe-core, from the tests' own npm packages (make deps-web installs them),
// run in the page: the violations of every rule, the experimental check
// that a control's name holds the text it shows among them.
const AXE = path.join(__dirname, 'node_modules', 'axe-core', 'axe.min.js');
async function axeViolations(tab, what) {
  if (!(await tab.evaluate('typeof axe !== "undefined"'))) await tab.evaluate(fs.readFileSync(AXE, 'utf8'));
  const violations = await tab.evaluate(`axe.run(document, { rules: { 'label-content-name-mismatch': { enabled: true } } })
    .then((result) => result.violations.map((v) => v.id + ' (' + v.impact + '): ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
  assert.deepStrictEqual(violations, [], 'axe at ' + what);
}

// The page's layout as a player meets it: nothing to scroll to, and every
// control shown inside the window and large enough to touch.
async function fitsTheWindow(tab, what) {
  const layout = await tab.evaluate(`(() => {
    const html = document.documentElement;
    const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
    const controls = Array.from(document.querySelectorAll('main button, main select, main input')).filter(shown)
      .map((element) => { const box = element.getBoundingClientRect();
        return { name: element.textContent || element.id, left: box.left, top: box.top, right: box.right,
                 bottom: box.bottom, width: box.width, height: box.height }; });
    // What reaches lowest and furthest right, to name in a failure.
    const boxes = Array.from(document.querySelectorAll('body *:not(#log *)')).filter(shown)
      .map((element) => [element.id || element.tagName, element.getBoundingClientRect()]);
    const lowest = boxes.reduce((a, b) => (b[1].bottom > a[1].bottom ? b : a));
    const widest = boxes.reduce((a, b) => (b[1].right > a[1].right ? b : a));
    return { scrollWidth: html.scrollWidth, scrollHeight: html.scrollHeight, width: innerWidth, height: innerHeight, controls,
             lowest: [lowest[0], lowest[1].bottom], widest: [widest[0], widest[1].right] };
  })()`);
  if (layout.scrollWidth > layout.width || layout.scrollHeight > layout.height) {
    const { data } = await tab.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true });
    fs.mkdirSync(artefactDir, { recursive: true });
    fs.writeFileSync(path.join(artefactDir, 'web-scrolls.png'), Buffer.from(data, 'base64'));
  }
  assert.ok(layout.scrollWidth <= layout.width && layout.scrollHeight <= layout.height,
    what + ': nothing to scroll to: ' + JSON.stringify([layout.scrollWidth, layout.scrollHeight, layout.width,
      layout.height, layout.lowest, layout.widest]));
  for (const control of layout.controls) {
    const inside = control.left >= 0 && control.top >= 0 && control.right <= layout.width + 0.5 && control.bottom <= layout.height + 0.5;
    assert.ok(inside, what + ': in the window: ' + JSON.stringify(control));
    assert.ok(control.width >= 44 && control.height >= 44, what + ': 44x44 at least: ' + JSON.stringify(control));
  }
  return layout;
}

// The file the page's control `id` offers, saved in `folder` as `name`: its path.
async function download(browser, tab, id, folder, name) {
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const done = new Promise((resolve) => {
    const listener = (message) => {
      if (message.method !== 'Browser.downloadProgress' || message.params.state !== 'completed') return;
      browser.listeners.splice(browser.listeners.indexOf(listener), 1);
      resolve();
    };
    browser.listeners.push(listener);
  });
  await tab.evaluate(`document.getElementById('${id}').click()`);
  await withTimeout(done, 'the download of ' + name);
  return path.join(folder, name);
}

async function openGame(browser, url = site + '?seed=' + SEED, viewport) {
  const tab = await browser.newTab(url, viewport);
  const game = new Game(tab);
  await game.untilWait('key', 0);
  return game;
}

// From the colour question to the town, in colour.
async function toTown(game) {
  await game.press('y');
  await game.press(' ');
  assert.strictEqual(await game.row(1), TOWN);
}

// A choice's key as the screen shows it before its label ("2) north",
// "n ) None", "1( Yes"), from the lowest row that lists it:
// a menu printed again below stands lowest. The tests name a choice by its
// label and an item by the catalogue's name, never by its number, so that a
// choice or an item added moves no test. Labels are matched in either case,
// as the shield menu writes an item's name in small letters.
const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
function choiceIn(rows, label) {
  const choice = new RegExp('(?:^|\\s)([0-9a-z]+) *[)(] ' + escapeRegExp(label) + '(?![a-z])', 'i');
  for (let row = rows.length - 1; row >= 0; --row) {
    const found = choice.exec(rows[row]);
    if (found) return { key: found[1], row };
  }
  throw new Error('no choice ' + JSON.stringify(label) + ' on the screen: '
    + JSON.stringify(rows.map((text) => text.trimEnd()).filter((text) => text !== '')));
}
const keyIn = (rows, label) => choiceIn(rows, label).key;

// Every key of the choices line that lists `label`, in the order shown.
function keysOfLine(rows, label) {
  return [...rows[choiceIn(rows, label).row].matchAll(/(?:^|\s)([0-9a-z]+) *[)(] /gi)].map((found) => found[1]);
}

// The price the armory's list gives the item `name`.
function priceIn(rows, name) {
  for (const text of rows) {
    const found = new RegExp('[)] ' + escapeRegExp(name) + '\\.+ *(\\d+) Gold', 'i').exec(text);
    if (found) return Number(found[1]);
  }
  throw new Error('no price of ' + name + ' on the screen');
}

// The status line: its row, where the game declares it, and its text.
const STATUS_ROW = Number(/kStatusRow = (\d+);/.exec(
  fs.readFileSync(path.join(__dirname, '../../src/game/status_line.h'), 'utf8'))[1]);
const statusLine = (gold, health) => (' Gold: ' + gold).padEnd(54) + 'Health: ' + health;
async function status(game) {
  const text = await game.row(STATUS_ROW);
  const found = /^ Gold: (\d+) +Health: (\d+)$/.exec(text);
  assert.ok(found, 'the status line: ' + JSON.stringify(text));
  return { gold: Number(found[1]), health: Number(found[2]) };
}

// From the town to the arena, at the fight's first menu.
async function toTheFight(game) {
  await game.choose('north');
  await game.choose('Arena');
  await game.choose('Fight');
  assert.strictEqual(await game.row(1), ARENA);
}

// From the town to the armory's list, its prompt waiting for a number.
async function toTheList(game) {
  await game.choose('armory');
  await game.choose('buy weapons or armor', 'number');
}

// The armory as its screen shows it: the row of its prompt, read from the
// screen rather than written here.
async function armoryPromptRow(game) {
  const rows = await game.rows();
  const row = rows.findIndex((text) => text.startsWith(' Choose a number?'));
  assert.ok(row >= 0, 'the armory prompt is shown');
  return row + 1;
}

// At the armory's list: buys the item `name`, typing its number and Enter.
// Returns the number typed.
async function buyItem(game, name) {
  const number = await game.keyOf(name);
  await game.type(number + '\r', 'number');
  return number;
}

// At the armory's list: leaves for the town by Exit Store's number. Returns it.
async function leaveTheArmory(game) {
  const exit = await game.keyOf('Exit Store');
  await game.type(exit, 'number');
  await game.press('Enter');
  return exit;
}

// From the town, buying the Long Sword with the first gold: the keys as
// journals name them, read off the screens. Returns those keys.
async function buyLongSword(game) {
  const before = await status(game);
  const store = await game.choose('armory');
  const buy = await game.choose('buy weapons or armor', 'number');
  assert.strictEqual(await game.row(await armoryPromptRow(game)), ' Choose a number?');
  const price = priceIn(await game.rows(), 'Long Sword');
  const number = await buyItem(game, 'Long Sword');
  const exit = await leaveTheArmory(game);
  assert.strictEqual(await game.row(STATUS_ROW), statusLine(before.gold - price, before.health));
  return ['y', 'Space', store, buy, ...number, 'Enter', ...exit, 'Enter'];
}

// In the town, the Long Sword bought: equips it with no armour and no
// shield, the keys read off the equip menus, which number only what is owned.
async function equipLongSword(game) {
  await game.press('e');
  await game.choose('None');
  await game.choose('Long Sword');
  await game.choose('none');
  assert.strictEqual(await game.row(1), TOWN);
}

// The keys from the town to the store front and back again, read off the
// screens of a game played for them in a tab of its own, closed after with
// nothing stored.
async function storeAndBackKeys(browser) {
  const scout = await openGame(browser);
  await toTown(scout);
  const keys = [await scout.choose('armory'), await scout.keyOf('exit store')];
  await scout.tab.evaluate('localStorage.clear()');
  await scout.tab.close();
  return keys;
}

// The replay that `startIt` starts in `tab`, watched: each present's time, the
// top row it shows and the wait, until the end.
async function pacedScreens(tab, startIt) {
  const opens = startIt.startsWith('location.href');
  const watch = `(async () => {
    const seen = [];
    // The game the start replaces, if any.
    const before = ${opens} ? null : arenatown.page();
    let page = await arenatown.game();
    while (page === before) { await new Promise((r) => setTimeout(r, 5)); page = arenatown.page(); }
    // A page just opened may have shown its first screen already.
    if (page.stats.presents > 0) seen.push([page.stats.firstPresentMs, arenatown.rowText(1).trimEnd(), page.stats.wait]);
    let count = page.stats.presents;
    for (;;) {
      await page.afterPresent(count);
      count = page.stats.presents;
      seen.push([performance.now(), arenatown.rowText(1).trimEnd(), page.stats.wait]);
      if (page.stats.wait === 'end') return seen;
    }
  })()`;
  if (opens) {
    const loaded = tab.event('Page.loadEventFired');
    await tab.evaluate(startIt);
    await loaded;
    return withTimeout(tab.evaluate(watch), 'the paced replay');
  }
  const watching = withTimeout(tab.evaluate(watch), 'the paced replay');
  await tab.evaluate(startIt);
  return watching;
}

const cases = {
  async colourQuestionAndTheTownInColour(browser) {
    const game = await openGame(browser);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    assert.strictEqual(await game.row(2), ' y/n');
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLACK);
    assert.strictEqual(await game.tab.evaluate('document.activeElement.id'), 'frame');
    // A key the question does not take changes nothing and does not reach the game.
    await game.dispatch('x');
    assert.strictEqual((await game.stats()).presents, 1);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');

    await game.press('y');
    assert.strictEqual(await game.row(1), ' This is an adventure game.  Press escape at almost any time to exit.');
    await game.press(' ');
    assert.strictEqual(await game.row(1), TOWN);
    assert.strictEqual(await game.row(STATUS_ROW), statusLine(100, 100));
    for (const [row, column] of [[1, 2], [1, 80], [STATUS_ROW, 2], [25, 1], [25, 80]]) {
      assert.deepStrictEqual(await game.cellColours(row, column), GREY_ON_BLUE, `cell ${row},${column}`);
    }
    assert.strictEqual((await game.cursor()).shown, false);
    // Waiting for a key, the page runs no timer.
    assert.strictEqual(await game.tab.evaluate('arenatown.page().timer'), null);
    await game.tab.evaluate('document.fonts.ready.then(() => true)');
    assert.ok(await game.tab.evaluate('document.fonts.check("16px VGA9")'), 'the VGA font is loaded');
    // The grid and what stands around it, as the player sees them.
    const clip = await game.tab.evaluate(`(() => {
      const box = document.querySelector('main').getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height, scale: 1 };
    })()`);
    const { data } = await game.tab.send('Page.captureScreenshot', { format: 'png', clip });
    fs.mkdirSync(artefactDir, { recursive: true });
    fs.writeFileSync(path.join(artefactDir, 'web-town.png'), Buffer.from(data, 'base64'));
  },

  // Every key the fight menu does not list prints its two lines again below,
  // on the page as in the terminal: the page passes such a key on.
  async fightMenuPrintsItselfAgainForAnyOtherKey(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheFight(game);
    const before = await game.rows();
    const menuAt = choiceIn(before, 'Attack').row;
    const choices = before[menuAt].trimEnd();
    assert.ok(menuAt > 0, 'the fight menu is shown');
    for (const key of ['x', 'i', 'e']) {
      const { presents } = await game.stats();
      await game.press(key);
      assert.ok((await game.stats()).presents > presents, key + ' reached the game');
    }
    const after = await game.rows();
    for (let again = 1; again <= 3; ++again) {
      assert.strictEqual(after[menuAt - 1 + 2 * again].trimEnd(), ' What do you want to do?', 'question ' + again);
      assert.strictEqual(after[menuAt + 2 * again].trimEnd(), choices, 'choices ' + again);
    }
  },

  async withoutColourTheTownIsGreyOnBlack(browser) {
    const game = await openGame(browser);
    await game.press('n');
    await game.press(' ');
    assert.strictEqual(await game.row(1), TOWN);
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLACK);
    assert.deepStrictEqual(await game.cellColours(25, 1), GREY_ON_BLACK);
  },

  async buyEquipFightAndHeal(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await buyLongSword(game);
    const bought = await status(game);
    await equipLongSword(game);
    await toTheFight(game);
    // Attack until the fight is over; the fixed seed decides how it goes.
    let rounds = 0;
    while ((await game.row(1)) !== STREET) {
      assert.ok(++rounds < 20, 'the fight ends');
      await game.choose('Attack');
      const rows = await game.rows();
      assert.ok(!rows.some((text) => text.startsWith(' Alas, you have died.')), 'the player survives seed ' + SEED);
    }
    const { gold, health } = await status(game);
    assert.ok(gold > bought.gold, 'the reward is paid: ' + await game.row(STATUS_ROW));
    const lost = bought.health - health;
    await game.choose('Hospital');
    await game.choose('Get Healed', 'number');
    await game.type(String(lost), 'number');
    await game.press('Enter');
    assert.strictEqual(await game.row(1), STREET);
    assert.strictEqual(await game.row(STATUS_ROW), statusLine(gold - lost, bought.health));
  },

  async lineEditorKeysAtANumberPrompt(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheList(game);
    const prompt = ' Choose a number? ';
    const column = (n) => (n - 1) * 9;
    const before = await game.stats();
    await game.type('123', 'number');
    let after = await game.stats();
    assert.strictEqual(after.rowDraws - before.rowDraws, 3, 'one row drawn for each typed digit');
    const promptRow = await armoryPromptRow(game);
    assert.strictEqual(await game.row(promptRow), prompt + '123');
    // A row is 16 pixels high; the underline is the cell's last two.
    const rowTop = (promptRow - 1) * 16;
    let cursor = await game.cursor();
    assert.deepStrictEqual([cursor.shown, cursor.insert, cursor.left, cursor.top, cursor.height],
      [true, false, column(prompt.length + 4), rowTop + 14, 2], 'an underline after the typed text');

    const steps = [
      [['ArrowLeft'], ['ArrowLeft'], ['Insert'], ['9']], prompt + '1923',
      [['Home'], ['Delete']], prompt + '923',
      [['End'], ['Backspace']], prompt + '92',
      [['Home'], ['End', ['ctrl']]], prompt.trimEnd(),
      [['4'], ['5'], ['6'], ['Escape']], prompt.trimEnd(),
      [['7'], ['u', ['ctrl']]], prompt.trimEnd(),
      [['1'], ['Tab']], prompt + '1',
    ];
    for (let i = 0; i < steps.length; i += 2) {
      for (const [key, modifiers] of steps[i]) await game.press(key, 'number', modifiers);
      assert.strictEqual(await game.row(await armoryPromptRow(game)), steps[i + 1], JSON.stringify(steps[i]));
    }
    cursor = await game.cursor();
    assert.deepStrictEqual([cursor.insert, cursor.top, cursor.height], [true, rowTop + 8, 8], 'a half block');
    assert.strictEqual(cursor.left, column(prompt.length + 9), 'Tab goes to the next multiple of 8');

    // Up and Alt with a letter beep.
    const beepsBefore = (await game.stats()).beeps;
    await game.press('ArrowUp', 'number');
    await game.press('a', 'number', ['alt']);
    after = await game.stats();
    assert.strictEqual(after.beeps - beepsBefore, 2);

    // A letter after the number makes the line invalid.
    await game.type('x\r', 'number');
    assert.strictEqual(await game.row(await armoryPromptRow(game)), prompt + '1       x');
    assert.strictEqual(await game.row(promptRow + 2), 'Redo from start');
    assert.strictEqual(await game.row(promptRow + 3), prompt.trimEnd());
    await leaveTheArmory(game);
    assert.strictEqual(await game.row(1), TOWN);
  },

  async aKeyEndsAPauseAndStaysQueued(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await game.choose('north');
    // The street's key of the hospital, from the street as it shows it.
    const hospital = await game.keyOf('Hospital');
    await game.choose('Blood Bank');
    await game.choose('Donate Blood', 'number');
    await game.type('10', 'number');
    const pause = await game.press('Enter', 'pause');
    assert.strictEqual(pause.seconds, 2);
    assert.strictEqual(await game.row(2), ' You feel weak. But on the other hand, you have more gold now.');
    // The hospital's key during the pause ends it; the street then takes it.
    const after = await game.press(hospital, 'key');
    assert.strictEqual(await game.row(1), ' You walk in and are quickly escorted by a nurse.');
    assert.strictEqual(after.deadlineWakes, pause.deadlineWakes, 'the pause did not run to its end');
    assert.strictEqual(after.keyWakes, pause.keyWakes + 1);
  },

  async theCursorInColumnEightyAndPastIt(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheList(game);
    // The typed number starts in column 19: 61 digits bring the cursor to
    // column 80, one more to the state past it, shown in column 80 too.
    for (const [digits, column] of [[61, 80], [62, 80]]) {
      await game.type('1'.repeat(digits - (digits === 62 ? 61 : 0)), 'number');
      const cursor = await game.cursor();
      assert.strictEqual(cursor.shown, true);
      assert.strictEqual(cursor.left, (column - 1) * 9, digits + ' digits');
      assert.strictEqual(Math.floor(cursor.top / 16) + 1, await armoryPromptRow(game), digits + ' digits');
    }
  },

  async keysPastTheQueuesCapacityAreDropped(browser) {
    // The page holds no more keys than the game's own queue.
    const header = fs.readFileSync(path.join(__dirname, '../../src/console/key_queue.h'), 'utf8');
    const capacity = Number(/kCapacity = (\d+);/.exec(header)[1]);
    const game = await openGame(browser);
    await toTown(game);
    const north = (await game.keyOf('north')).charCodeAt(0);
    const { presents } = await game.stats();
    // In one go, so that the game takes none of them meanwhile: the key
    // north first, then "x"s, which the street does not take.
    const queued = await game.tab.evaluate(`(() => {
      const page = arenatown.page();
      for (let i = 0; i < ${capacity} + 100; ++i) page.pushKey(i === 0 ? ${north} : 120);
      return [page.keys.length, page.keys[0], page.keys[${capacity} - 1]];
    })()`);
    assert.deepStrictEqual(queued, [capacity, north, 120]);
    await game.untilWait('key', presents);
    assert.strictEqual(await game.row(1), STREET);
  },

  async aNineDigitSeedDecidesTheFight(browser) {
    // Two games with the same seed of nine digits fight alike, blow for blow.
    const fight = async () => {
      const game = await openGame(browser, site + '?seed=123456789');
      await toTown(game);
      await game.choose('north');
      await game.choose('Arena');
      const screens = [];
      // Into the fight, then the first blow.
      for (const label of ['Fight', 'Attack']) {
        const key = await game.keyOf(label);
        const { presents } = await game.stats();
        await game.dispatch(key);
        const wait = await game.tab.evaluate(`(async () => {
          for (;;) {
            const page = arenatown.page();
            if (page.stats.presents > ${presents} && ['key', 'end'].includes(page.stats.wait)) return page.stats.wait;
            await page.afterPresent(page.stats.presents);
          }
        })()`);
        screens.push(await game.rows());
        if (wait === 'end') break;
      }
      await game.tab.evaluate('localStorage.clear()');
      await game.tab.close();
      return screens;
    };
    // The first game, never ended, is not to be resumed by the second.
    assert.deepStrictEqual(await fight(), await fight());
  },

  async escapeEndsTheGameAndPlayAgainStartsAFreshOne(browser) {
    const game = await openGame(browser);
    await toTown(game);
    const town = await game.rows();
    assert.strictEqual(await game.tab.evaluate('document.getElementById("status").hidden'), true);
    await game.press('Escape', 'end');
    assert.deepStrictEqual(await game.rows(), town, 'the last screen stays');
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLUE);
    assert.strictEqual(await game.tab.evaluate('document.getElementById("status").hidden'), false);
    assert.strictEqual(await game.tab.evaluate('document.getElementById("over").textContent'), 'The game is over.');
    // Nothing to resume: the storage forgets a game that ended.
    assert.strictEqual(await game.tab.evaluate("localStorage.getItem('arenatown.journal')"), null);
    // Keys after the end go nowhere, one the town took among them.
    await game.dispatch(keyIn(town, 'armory'));
    assert.deepStrictEqual(await game.rows(), town);

    await game.tab.evaluate('document.getElementById("again").click()');
    await game.untilWait('key', 0);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLACK);
    assert.strictEqual(await game.tab.evaluate('document.getElementById("status").hidden'), true);
    await game.press('n');
    assert.strictEqual(await game.row(1), ' This is an adventure game.  Press escape at almost any time to exit.');
  },

  async ctrlCOverSelectedTextCopiesAndLeavesTheGame(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheList(game);
    await game.type('5', 'number');
    await game.tab.evaluate(`(() => {
      const range = document.createRange();
      range.selectNodeContents(document.querySelector('#rows .row'));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
    })()`);
    const copied = game.tab.evaluate(`new Promise((resolve) => document.addEventListener('copy', () => resolve(getSelection().toString()), { once: true }))`);
    const { presents } = await game.stats();
    await game.dispatch('c', ['ctrl']);
    const top = await game.row(1);
    assert.strictEqual((await withTimeout(copied, 'the copy')).trimEnd(), top, 'the selection copied');
    assert.strictEqual((await game.stats()).presents, presents, 'the game took no key');
    assert.strictEqual(await game.row(await armoryPromptRow(game)), ' Choose a number? 5');
    // With nothing selected Ctrl+C is the game's again.
    await game.tab.evaluate('getSelection().removeAllRanges()');
    await game.press('c', 'key', ['ctrl']);
    assert.strictEqual(await game.row(await armoryPromptRow(game)), ' Choose a number? 5*Break*');
  },

  async ctrlCWhileTypingEndsTheGame(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheList(game);
    await game.type('5', 'number');
    const row = await armoryPromptRow(game);
    await game.press('c', 'key', ['ctrl']);
    assert.strictEqual(await game.row(row), ' Choose a number? 5*Break*');
    assert.strictEqual(await game.row(row + 1), 'Hit any key to return to system');
    await game.press('x', 'end');
    assert.strictEqual(await game.row(row + 1), 'Hit any key to return to system');
  },

  async keysTheScreenDoesNotTakeKeepTheirBrowserAction(browser) {
    const game = await openGame(browser);
    await toTown(game);
    const prevented = (init) => game.tab.evaluate(`(() => {
      const event = new KeyboardEvent('keydown', { ...${JSON.stringify(init)}, bubbles: true, cancelable: true });
      return !document.getElementById('frame').dispatchEvent(event);
    })()`);
    // The town takes its choices' keys, i, e and Escape; nothing else there is the game's.
    const atTheTown = [
      [{ key: 'x' }, false], [{ key: 'Tab' }, false], [{ key: 'F5' }, false], [{ key: 'F11' }, false],
      [{ key: 'F12' }, false], [{ key: 'PageDown' }, false], [{ key: 'ArrowLeft' }, false],
      [{ key: 't', ctrlKey: true }, false], [{ key: 'r', ctrlKey: true }, false], [{ key: 'c', ctrlKey: true }, false],
    ];
    for (const [init, expected] of atTheTown) {
      assert.strictEqual(await prevented(init), expected, 'at the town: ' + JSON.stringify(init));
    }
    assert.strictEqual(await game.row(1), TOWN);
    await toTheList(game);
    // The line editor takes every key it knows, Tab included; Shift+Tab and F5 stay the browser's.
    const atAPrompt = [
      [{ key: 'ArrowLeft' }, true], [{ key: 'Tab' }, true], [{ key: 'x' }, true], [{ key: 'F5' }, false],
      [{ key: 'Tab', shiftKey: true }, false], [{ key: 't', ctrlKey: true }, false],
    ];
    for (const [init, expected] of atAPrompt) {
      assert.strictEqual(await prevented(init), expected, 'at a prompt: ' + JSON.stringify(init));
    }

    // A real F5 from the keyboard reaches the browser with its action intact and the game never sees it.
    await game.tab.evaluate(`window.addEventListener('keydown', (event) => {
      if (event.key === 'F5') { window.f5Prevented = event.defaultPrevented; event.preventDefault(); }
    })`);
    const before = await game.stats();
    await game.tab.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'F5', code: 'F5', windowsVirtualKeyCode: 116 });
    await game.tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'F5', code: 'F5', windowsVirtualKeyCode: 116 });
    assert.strictEqual(await game.tab.evaluate('window.f5Prevented'), false, 'F5 keeps its browser action');
    assert.strictEqual((await game.stats()).presents, before.presents, 'F5 does not reach the game');
  },

  async anAccentedLetterIsTypedAndDrawnAsItsPcCharacter(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheList(game);
    const before = (await game.accessible()).entries.length;
    await game.type('1\u00e92', 'number');
    assert.strictEqual(await game.row(await armoryPromptRow(game)), ' Choose a number? 1\u00e92');
    // The log region says the letter itself, as the cell shows it.
    assert.deepStrictEqual((await game.accessible()).entries.slice(before), ['1', '\u00e9', '2']);
    // A character the PC does not have is not typed.
    await game.dispatch('\u20ac');
    const row = await armoryPromptRow(game);
    await game.press('Enter', 'number');
    assert.strictEqual(await game.row(row + 2), 'Redo from start');
  },

  async keysReachTheGameWhereverTheFocusIsButOnThePageControls(browser) {
    const game = await openGame(browser);
    await toTown(game);
    // A click beside the screen, then a key.
    const beside = await game.tab.evaluate(`(() => {
      const box = document.getElementById('frame').getBoundingClientRect();
      return { x: Math.max(box.left - 20, 2), y: box.top + box.height / 2 };
    })()`);
    assert.ok(beside.x < (await game.tab.evaluate("document.getElementById('frame').getBoundingClientRect().left")));
    for (const type of ['mousePressed', 'mouseReleased']) {
      await game.tab.send('Input.dispatchMouseEvent', { type, x: beside.x, y: beside.y, button: 'left', clickCount: 1 });
    }
    assert.notStrictEqual(await game.tab.evaluate('document.activeElement.id'), 'frame');
    await game.choose('armory');
    assert.strictEqual(await game.row(1), ' You see a man behind the counter.  He is busy polishing weapons.');

    // Tab at a menu leaves the screen for the page's controls, which keep their keys.
    await game.tab.evaluate("document.getElementById('frame').focus()");
    await game.dispatch('Tab');
    const focused = await game.tab.evaluate('document.activeElement.tagName + " " + document.activeElement.textContent');
    assert.match(focused, /^(BUTTON|A) /, 'the focus left the screen: ' + focused);
    // A key the store front takes, pressed there.
    const { presents } = await game.stats();
    await game.dispatch(await game.keyOf('exit store'));
    assert.strictEqual((await game.stats()).presents, presents, 'a key on a page control stays there');
    // Shift+Tab leaves a number prompt, where Tab is the line editor's.
    await game.tab.evaluate("document.getElementById('frame').focus()");
    await game.choose('buy weapons or armor', 'number');
    await game.press('Tab', 'number');
    assert.strictEqual(await game.tab.evaluate('document.activeElement.id'), 'frame');
    await game.dispatch('Tab', ['shift']);
    assert.notStrictEqual(await game.tab.evaluate('document.activeElement.id'), 'frame');
  },

  async zoomingInNeverMakesTheScreenSmallerAndLeavesNoSeams(browser) {
    const zoomTo = (tab, [width, height], zoom) => tab.send('Emulation.setDeviceMetricsOverride', {
      width: Math.round(width / zoom), height: Math.round(height / zoom), deviceScaleFactor: zoom, mobile: false,
    });
    const frame = (tab) => tab.evaluate(`new Promise((resolve) => requestAnimationFrame(() => {
      const box = document.getElementById('frame').getBoundingClientRect();
      resolve({ x: box.x, y: box.y, cssWidth: box.width, cssHeight: box.height, width: box.width * devicePixelRatio,
                right: box.right, bottom: box.bottom, innerWidth, innerHeight, touch: document.body.classList.contains('touch') });
    }))`);
    for (const window of [[1366, 768], [1920, 1080]]) {
      const game = await openGame(browser, site + '?seed=' + SEED, { width: window[0], height: window[1], mobile: false });
      await toTown(game);
      const widths = [];
      const zooms = [1, 1.25, 1.5, 2, 2.5, 3];
      for (const zoom of zooms) {
        await zoomTo(game.tab, window, zoom);
        const box = await frame(game.tab);
        assert.ok(box.right <= box.innerWidth + 1 && box.bottom <= box.innerHeight + 1, window + ': fits at ' + zoom);
        assert.strictEqual(box.touch, false, window + ': no touch panel for a mouse at ' + zoom);
        widths.push(box.width);
      }
      // At 100 % a whole number of pixels for each pixel of the 9x16 cells.
      assert.strictEqual(widths[0] % 720, 0, window + ': crisp at 100 %: ' + widths[0]);
      // Less a CSS pixel of the window's width, which the browser rounds.
      for (let i = 1; i < widths.length; ++i) {
        assert.ok(widths[i] >= widths[i - 1] - zooms[i], window + ': never smaller: ' + widths);
      }
      assert.ok(widths[widths.length - 1] > widths[0], window + ': larger zoomed in: ' + widths);

      // At 150 % the rows' edges fall between device pixels: the town's blue
      // background shows no dark line between them.
      await zoomTo(game.tab, window, 1.5);
      const box = await frame(game.tab);
      const { data } = await game.tab.send('Page.captureScreenshot', {
        format: 'png', clip: { x: box.x, y: box.y, width: box.cssWidth, height: box.cssHeight, scale: 1 } });
      const shot = png.decode(Buffer.from(data, 'base64'));
      const darkLines = [];
      for (let y = 1; y < shot.height - 1; ++y) {
        let dark = 0;
        for (let x = 0; x < shot.width; ++x) {
          // Darker than the blue (0, 0, 170), a seam blended in or not, and not the grey text.
          const [red, green, blue] = shot.pixel(x, y);
          if (red < 0x40 && green < 0x40 && blue < 0x90) ++dark;
        }
        if (dark > shot.width / 2) darkLines.push(y);
      }
      assert.deepStrictEqual(darkLines, [], window + ': dark lines across the screen at 150 %');

      // The on-screen keys by choice: the panel holds its keys at every zoom.
      await zoomTo(game.tab, window, 1);
      await game.tab.evaluate("document.getElementById('touch').click()");
      for (const zoom of [1, 2, 3]) {
        await zoomTo(game.tab, window, zoom);
        await frame(game.tab);
        await fitsTheWindow(game.tab, window + ' with the keys at ' + zoom);
      }
      assert.ok(await game.tab.evaluate("JSON.parse(localStorage.getItem('arenatown.choices')).keys"), 'the choice kept');
      await game.tab.evaluate("document.getElementById('touch').click()");
      // The next window's game starts afresh.
      await game.tab.evaluate("localStorage.removeItem('arenatown.journal')");
      await game.tab.close();
    }
  },

  async aWholeGameByTouchAloneInPortraitAndLandscape(browser) {
    for (const viewport of [{ width: 390, height: 844, mobile: true }, { width: 844, height: 390, mobile: true }]) {
      const name = viewport.width + 'x' + viewport.height;
      const game = await openGame(browser, site + '?seed=' + SEED, viewport);
      const layout = await game.tab.evaluate(`(() => {
        const rect = (element) => { const box = element.getBoundingClientRect();
          return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height }; };
        return { frame: rect(document.getElementById('frame')), panel: rect(document.getElementById('panel')),
                 buttons: Array.from(document.querySelectorAll('#panel button')).filter((b) => b.offsetParent).map(rect) };
      })()`);
      const inside = (box) => box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height;
      assert.ok(inside(layout.frame) && inside(layout.panel), name + ': screen and keys in the window ' + JSON.stringify(layout));
      const apart = layout.frame.bottom <= layout.panel.top || layout.frame.right <= layout.panel.left;
      assert.ok(apart, name + ': the keys do not cover the screen');
      assert.ok(layout.buttons.length >= 2, name + ': keys shown');
      for (const button of layout.buttons) assert.ok(button.width >= 44 && button.height >= 44, name + ': key ' + JSON.stringify(button));
      // As large as the window allows, with the keys beside it when that makes it larger.
      const portrait = viewport.height > viewport.width;
      if (portrait) {
        assert.ok(layout.frame.width >= viewport.width - 20, name + ': full width');
      } else {
        assert.ok(layout.frame.right <= layout.panel.left, name + ': the keys beside the screen');
        assert.ok(layout.frame.height >= 0.9 * viewport.height, name + ': nearly full height ' + layout.frame.height);
      }
      const { data } = await game.tab.send('Page.captureScreenshot', { format: 'png' });
      fs.mkdirSync(artefactDir, { recursive: true });
      fs.writeFileSync(path.join(artefactDir, 'web-phone-' + name + '.png'), Buffer.from(data, 'base64'));
      // In portrait the page offers turning the phone, for larger text.
      assert.strictEqual(await game.tab.evaluate("!document.getElementById('hint').hidden"), portrait, name + ': the hint');

      const offered = () => game.tab.evaluate("Array.from(document.querySelectorAll('#keys button')).map((b) => b.textContent)");
      // Taps the key labelled `label`, which must be in the row offered.
      const tap = async (label, kind = null) => {
        const { presents } = await game.stats();
        const labels = await offered();
        assert.ok(labels.includes(label), name + ': ' + JSON.stringify(label) + ' offered in ' + JSON.stringify(labels));
        await game.tab.evaluate(`Array.from(document.querySelectorAll('#keys button'))
          .find((b) => b.textContent === ${JSON.stringify(label)}).click()`);
        const stats = kind ? await game.untilWait(kind, presents)
          : await withTimeout(game.tab.evaluate(`arenatown.page().afterPresent(${presents})`), 'a screen after ' + label);
        await fitsTheWindow(game.tab, name + ' after ' + label);
        return stats;
      };
      const tapAll = async (labels, kind) => { for (const label of labels) await tap(label, kind); };
      // Taps the key of the choice the screen labels `label`.
      const tapChoice = async (label, kind = null) => tap(await game.keyOf(label), kind);
      assert.deepStrictEqual(await offered(), ['y', 'n'], name + ': the colour question');
      await tap('y');
      assert.deepStrictEqual(await offered(), ['Any key', 'Esc']);
      await tap('Any key');
      assert.strictEqual(await game.row(1), TOWN);
      const start = await status(game);
      await tapChoice('armory');
      await tapChoice('buy weapons or armor', 'number');
      // Every control has a spoken name, the symbols theirs in words.
      await game.tab.send('Accessibility.enable');
      const { nodes } = await game.tab.send('Accessibility.getFullAXTree');
      const names = nodes.filter((node) => node.role?.value === 'button' && !node.ignored).map((node) => node.name?.value);
      assert.ok(names.every((spoken) => spoken && spoken.trim() !== ''), name + ': ' + JSON.stringify(names));
      for (const spoken of ['1', '0', 'Minus', 'Backspace', 'Enter', 'More keys']) {
        assert.ok(names.includes(spoken), name + ': a key named ' + spoken + ' in ' + JSON.stringify(names));
      }
      // A wooden shield and leather armour from the first gold, each number tapped digit by digit.
      const list = await game.rows();
      const cost = priceIn(list, 'Wooden Shield') + priceIn(list, 'Leather Armor');
      for (const item of ['Wooden Shield', 'Leather Armor', 'Exit Store']) {
        await tapAll([...keyIn(list, item)], 'number');
        await tap('Enter', item === 'Exit Store' ? null : 'number');
      }
      assert.strictEqual(await game.row(STATUS_ROW), statusLine(start.gold - cost, start.health));
      await tap('e');
      assert.strictEqual(await game.row(1), ' What armor do you want to wear?');
      await tapChoice('Leather Armor');
      await tapChoice('Dagger');
      assert.strictEqual(await game.row(1), ' Choose your shield');
      await tapChoice('Wooden Shield');
      await tap('i');
      const inventory = await game.rows();
      assert.ok(inventory.some((row) => row.startsWith(' You are wearing Leather armor.')), name + ': ' + inventory.join('|'));
      assert.ok(inventory.some((row) => row.startsWith(' You have a wooden shield equipped.')), name);
      await tap('Any key');
      assert.strictEqual(await game.row(1), TOWN);
      // To the arena and a fight, to its end, each pause cut short by a blank from "More keys".
      await tapChoice('north');
      await tapChoice('Arena');
      await tapChoice('Fight', 'key');
      const fightKeys = keysOfLine(await game.rows(), 'Attack');
      assert.deepStrictEqual((await offered()).slice(0, fightKeys.length), fightKeys, name + ': the fight menu');
      const more = () => game.tab.evaluate("document.getElementById('more').click()");
      await more();
      let rounds = 0;
      for (;;) {
        const top = await game.row(1);
        if (top === STREET || (await game.rows()).some((row) => row.startsWith(' Alas, you have died.'))) break;
        assert.ok(++rounds < 60, name + ': the fight ends');
        if ((await game.stats()).wait === 'pause') await tap('Space');
        else await tapChoice('Attack');
      }
      if ((await game.stats()).wait !== 'end') await more();
      if ((await game.row(1)) === STREET) await tap('Esc', 'end');
      else if ((await game.stats()).wait !== 'end') await tap('Any key', 'end');
      assert.strictEqual(await game.tab.evaluate('document.getElementById("status").hidden'), false, name + ': the end');
      await fitsTheWindow(game.tab, name + " at the end");
      assert.strictEqual(await game.tab.evaluate("document.activeElement.id"), "again", name + ": Play again in reach");
      await game.tab.close();
    }
  },

  async theTouchPanelHoldsItsKeysAndItsEscEndsTheGame(browser) {
    for (const viewport of [{ width: 1024, height: 600, mobile: true }, { width: 600, height: 1024, mobile: true },
      { width: 667, height: 375, mobile: true }]) {
      const name = viewport.width + 'x' + viewport.height;
      const game = await openGame(browser, site + '?seed=' + SEED, viewport);
      await toTown(game);
      await fitsTheWindow(game.tab, name + ', the town');
      await game.tab.evaluate("document.getElementById('more').click()");
      await fitsTheWindow(game.tab, name + ', every key');
      await game.tab.evaluate("document.getElementById('more').click()");
      // The town takes Escape: its key, labelled as a player reads it, ends the game.
      const { presents } = await game.stats();
      await game.tab.evaluate(`Array.from(document.querySelectorAll('#keys button')).find((b) => b.textContent === 'Esc').click()`);
      await game.untilWait('end', presents);
      await fitsTheWindow(game.tab, name + ', the end');
      await game.tab.close();
    }
  },

  async aPinchZoomsAPhoneInPortraitAndLeavesTheLayoutAsItWas(browser) {
    const viewport = { width: 390, height: 844, mobile: true };
    const game = await openGame(browser, site + '?seed=' + SEED, viewport);
    const tab = game.tab;
    // The layout viewport's boxes, which a pinch must leave as they are.
    const layout = () => tab.evaluate(`(() => {
      const box = (element) => { const b = element.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; };
      const html = document.documentElement;
      return { screen: box(document.getElementById('screen')), frame: box(document.getElementById('frame')),
               panel: box(document.getElementById('panel')), keys: Array.from(document.querySelectorAll('#keys button'), box),
               width: html.clientWidth, height: html.clientHeight, scrollWidth: html.scrollWidth };
    })()`);
    // The visual viewport once it has come to rest after a gesture.
    const view = () => withTimeout(tab.evaluate(`new Promise((resolve) => {
      let last = '';
      let same = 0;
      const look = () => {
        const v = window.visualViewport;
        const now = { scale: v.scale, left: v.offsetLeft, top: v.offsetTop, width: v.width, height: v.height,
                      scrollX, scrollY };
        same = JSON.stringify(now) === last ? same + 1 : 0;
        last = JSON.stringify(now);
        if (same === 10) resolve(now);
        else requestAnimationFrame(look);
      };
      look();
    })`), 'the view to come to rest');
    const before = await layout();
    assert.ok(before.scrollWidth <= before.width, 'no overflow to the side: ' + JSON.stringify(before));
    const key = await tab.evaluate(`(() => {
      const b = Array.from(document.querySelectorAll('#keys button')).find((b) => b.textContent === 'y').getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    })()`);
    // Spread over the key. (A touch pinch of Input.synthesizePinchGesture
    // zooms nothing in headless Chromium, and two fingers of
    // Input.dispatchTouchEvent zoom without keeping the point between them:
    // the trackpad's pinch zooms about it.)
    await tab.send('Input.synthesizePinchGesture', { x: key.x, y: key.y, scaleFactor: 2, gestureSourceType: 'mouse' });
    const zoomed = await view();
    assert.ok(zoomed.scale > 1.5, 'zoomed in: ' + JSON.stringify(zoomed));
    assert.deepStrictEqual(await layout(), before, 'the layout as it was');
    // A tap where the key shows, in the zoomed view's own coordinates.
    const [x, y] = [key.x - zoomed.left, key.y - zoomed.top];
    assert.ok(x >= 0 && y >= 0 && x <= zoomed.width && y <= zoomed.height, 'the key in sight: ' + JSON.stringify([x, y, zoomed]));
    const { presents } = await game.stats();
    await tab.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await tab.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await game.untilWait('key', presents);
    assert.notStrictEqual(await game.row(1), ' Do you want this game in color?', 'the tap reached the game');
    await tab.send('Input.synthesizePinchGesture', { x: key.x, y: key.y, scaleFactor: 0.5, gestureSourceType: 'mouse' });
    const back = await view();
    assert.ok(Math.abs(back.scale - 1) < 0.01, 'zoomed out: ' + JSON.stringify(back));
    assert.deepStrictEqual([back.left, back.top, back.scrollX, back.scrollY], [0, 0, 0, 0], 'nothing scrolled');
    await fitsTheWindow(tab, 'after the pinch');
  },

  async theLogRegionSpeaksEachNewLineOnce(browser) {
    const game = await openGame(browser);
    const accessible = () => game.accessible();
    const newSince = async (before) => (await accessible()).entries.slice(before);
    const count = async () => (await accessible()).entries.length;
    const first = await accessible();
    assert.strictEqual(first.log.name.value, 'Game messages');
    assert.deepStrictEqual(first.live, ['log'], 'the log is the only live region: the grid is not');
    assert.deepStrictEqual(first.entries, ['Do you want this game in color?', 'y/n']);
    await game.press('y');
    await game.press(' ');
    await game.choose('north');
    await game.choose('Blood Bank');
    await game.choose('Donate Blood', 'number');
    let before = await count();
    assert.deepStrictEqual(await newSince(before - 1), ['How much blood do you want to donate?']);

    // A typed amount: each key once, Backspace as the deletion of what it took.
    await game.type('25', 'number');
    await game.press('Backspace', 'number');
    assert.deepStrictEqual(await newSince(before), ['2', '5', '5 deleted']);
    // A typed blank is said as a word.
    before = await count();
    await game.type(' ', 'number');
    assert.deepStrictEqual(await newSince(before), ['space']);
    await game.press('Backspace', 'number');
    // A refusal: said once, then the prompt again.
    before = await count();
    await game.type('00\r', 'number');
    assert.deepStrictEqual(await newSince(before), ['0', '0', 'You would die.', 'How much blood do you want to donate?']);
    before = await count();
    await game.type('10', 'number');
    await game.press('Enter', 'pause');
    await game.untilWait('key', (await game.stats()).presents);
    // The street's lines as its screen shows them, above the status line.
    assert.strictEqual(await game.row(1), STREET);
    const street = (await game.rows()).slice(0, 22).map((text) => text.trim()).filter((text) => text !== '');
    assert.deepStrictEqual(await newSince(before), [
      '1', '0', 'You feel weak. But on the other hand, you have more gold now.',
      ...street, statusLine(110, 90).trim(),
    ]);

    // A fight exchange: the blows, the adversary's line and the menu, each once,
    // and the status line only because the health changed.
    await game.choose('Arena');
    await game.choose('Fight');
    const attack = await game.keyOf('Attack');
    before = await count();
    await game.press(attack, 'pause');
    for (let stats = await game.stats(); stats.wait !== 'key'; stats = await game.stats()) {
      await game.tab.evaluate(`arenatown.page().afterPresent(${stats.presents})`);
    }
    const exchange = await newSince(before);
    assert.match(exchange[0], /^You swing your weapon at your enemy and inflict +\d+ +damage\.$/);
    assert.match(exchange[1], /^You are attacked by your adversary for +\d+ +damage\.$/);
    const rows = await game.rows();
    const menu = rows[choiceIn(rows, 'Attack').row].trim();
    assert.deepStrictEqual(exchange.slice(-3, -1), ['What do you want to do?', menu]);
    assert.strictEqual(exchange[exchange.length - 1], (await game.row(STATUS_ROW)).trim());
    assert.strictEqual(new Set(exchange).size, exchange.length, 'each line once: ' + JSON.stringify(exchange));
  },

  async theEditingPositionIsExposedToAScreenReader(browser) {
    const game = await openGame(browser);
    // The cursor's node and the screen's description, and the live regions.
    const position = async () => {
      const { nodes, live } = await game.accessible();
      const visible = nodes.filter((node) => !node.ignored);
      const cursor = visible.find((node) => node.role?.value === 'image');
      const screen = visible.find((node) => node.role?.value === 'region');
      return { cursor: cursor?.name?.value ?? null, described: screen.description?.value ?? '', live };
    };
    await toTown(game);
    assert.deepStrictEqual(await position(), { cursor: null, described: '', live: ['log'] }, 'a menu has no cursor');
    await toTheList(game);
    const prompt = ' Choose a number? ';
    const row = await armoryPromptRow(game);
    const steps = [
      [['1'], ['2']], `row ${row}, column ${prompt.length + 3}`,
      [['ArrowLeft']], `row ${row}, column ${prompt.length + 2}`,
      [['Insert']], `row ${row}, column ${prompt.length + 2}, inserting`,
      [['Home']], `row ${row}, column ${prompt.length + 1}, inserting`,
    ];
    for (let i = 0; i < steps.length; i += 2) {
      for (const [key] of steps[i]) await game.press(key, 'number');
      const name = 'Cursor at ' + steps[i + 1];
      assert.deepStrictEqual(await position(), { cursor: name, described: name, live: ['log'] }, JSON.stringify(steps[i]));
    }
    // The grid's text is still the row as drawn, for review and copying.
    assert.strictEqual(await game.row(await armoryPromptRow(game)), prompt + '12');
  },

  async aReplayLinkShowsTheGameAgain(browser) {
    const game = await openGame(browser);
    await toTown(game);
    const swordKeys = await buyLongSword(game);
    const played = await game.rows();
    await game.tab.evaluate("document.getElementById('open-menu').click()");
    const button = await game.tab.evaluate(`(() => {
      const box = document.getElementById('link').getBoundingClientRect();
      return { name: document.getElementById('link').textContent, width: box.width, height: box.height };
    })()`);
    assert.strictEqual(button.name, 'Copy replay link');
    assert.ok(button.width >= 44 && button.height >= 44, 'a touch target: ' + JSON.stringify(button));
    // Where the page has no clipboard the link is shown in a field, selected, to copy by hand.
    await game.tab.evaluate("Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true })");
    await game.tab.evaluate("document.getElementById('link').click()");
    const link = await game.tab.evaluate("document.getElementById('link').dataset.link");
    const field = await game.tab.evaluate(`(() => { const field = document.getElementById('link-field');
      return [field.hidden, field.value, document.activeElement === field, field.selectionEnd - field.selectionStart]; })()`);
    assert.deepStrictEqual(field, [false, link, true, link.length]);
    // The seed and each key by its journal name, with its time in tenths of a second after the one before.
    const times = swordKeys.map((key) => escapeRegExp(encodeURIComponent(key)) + '~\\d+');
    assert.match(link, new RegExp('^' + site.replace(/[.]/g, '\\.') + '\\?replay=' + SEED + '\\+' + times.join('\\+') + '$'));
    // The stored game is played in one tab at a time.
    await game.tab.close();

    const replay = await browser.newTab(link);
    const shown = new Game(replay);
    // Watched at the pace the keys were typed at, quickly here.
    await shown.untilWait('end', 0);
    assert.deepStrictEqual(await shown.rows(), played);
    assert.strictEqual(await replay.evaluate('document.getElementById("over").textContent'), 'The replay is over.');
    // Watching it kept the player's own game: after it, that game goes on.
    await replay.evaluate('document.getElementById("again").click()');
    await shown.untilWait('key', 0);
    assert.deepStrictEqual(await shown.rows(), played);
    await replay.close();

    // A link that holds no game starts a new one and says so.
    for (const bad of ['7+NoSuchKey', 'seven+y', '']) {
      const tab = await browser.newTab(site + '?replay=' + bad);
      const fresh = new Game(tab);
      await fresh.untilWait('key', 0);
      assert.strictEqual(await fresh.row(1), ' Do you want this game in color?', bad);
      assert.match(await tab.evaluate('document.getElementById("over").textContent'), /holds no game/, bad);
      await tab.evaluate('localStorage.clear()');
      await tab.close();
    }
  },

  async aReloadResumesTheGameWhereItStood(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await buyLongSword(game);
    const before = await game.rows();
    const bought = await game.row(STATUS_ROW);
    const reload = async () => {
      const loaded = game.tab.event('Page.loadEventFired');
      await game.tab.send('Page.reload');
      await loaded;
    };
    await reload();
    await game.untilWait('key', 0);
    assert.deepStrictEqual(await game.rows(), before);
    assert.strictEqual(await game.row(STATUS_ROW), bought);
    // The game goes on, and its journal with it: a second reload finds the keys taken since.
    await equipLongSword(game);
    const town = await game.rows();
    await reload();
    await game.untilWait('key', 0);
    assert.deepStrictEqual(await game.rows(), town);
    // A game that has ended is not resumed: a new one starts.
    await game.press('Escape', 'end');
    await reload();
    await game.untilWait('key', 0);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    // Nor one whose stored keys end it, though the storage missed its end.
    await game.tab.evaluate("localStorage.setItem('arenatown.journal', '7 y Space Esc')");
    await reload();
    await game.untilWait('key', 0);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    // Nor is a stored game of another seed than the address asks for.
    await game.press('n');
    await game.tab.close();
    const other = await openGame(browser, site + '?seed=8');
    assert.strictEqual(await other.row(1), ' Do you want this game in color?');
  },

  async theSiteFromDiskSaysItMustBeServed(browser) {
    const alert = 'document.querySelector(\'[role="alert"]\')?.textContent ?? ""';
    const fromDisk = await browser.newTab('file://' + path.resolve(siteDir, 'index.html'));
    assert.match(await fromDisk.evaluate(alert), /must be served by a web server.*python3 -m http\.server/);
    const served = await openGame(browser);
    assert.strictEqual(await served.tab.evaluate(alert), '');
    const icon = await served.tab.evaluate(`fetch(document.querySelector('link[rel="icon"]').href).then((r) => r.ok)`);
    assert.ok(icon, 'the favicon is served');
  },

  async aBadSeedIsNamedAndStartsNoGame(browser) {
    const alert = 'document.querySelector(\'[role="alert"]\')?.textContent ?? ""';
    const range = ' from 0 to 18446744073709551615.';
    const bad = {
      '12x': "The seed '12x' is not a whole number" + range,
      '-1': "The seed '-1' is negative: it must be a whole number" + range,
      '18446744073709551616': "The seed '18446744073709551616' is too large: it must be a whole number" + range,
    };
    for (const [seed, message] of Object.entries(bad)) {
      const tab = await browser.newTab(site + '?seed=' + encodeURIComponent(seed));
      assert.strictEqual(await tab.evaluate(alert), message);
      assert.strictEqual(await tab.evaluate('arenatown.page()'), null, 'no game for seed ' + seed);
    }
    // The largest seed plays.
    const game = await openGame(browser, site + '?seed=18446744073709551615');
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
  },

  async aRefusedPageLeavesNoWarningInTheConsole(browser) {
    // Chromium warns of a preloaded file left unused a few seconds after the
    // load event. A preload of our own, left unused, is warned of by the
    // same check: its warning says the check has run, and nothing else may
    // have been said by then.
    const UNUSED = 'arenatown-256.png?left-unused';
    const sentinel = `addEventListener('DOMContentLoaded', () => {
      const link = document.createElement('link');
      Object.assign(link, { rel: 'preload', as: 'image', href: '${UNUSED}' });
      document.head.append(link);
    })`;
    const open = async (url) => {
      const tab = await browser.newTab('about:blank');
      const said = [];
      let checked;
      const check = new Promise((resolve) => (checked = resolve));
      browser.listeners.push((message) => {
        if (message.sessionId !== tab.sessionId) return;
        const { method, params } = message;
        if (method === 'Log.entryAdded') {
          if (params.entry.text.includes(UNUSED)) checked();
          else if (/^(warning|error)$/.test(params.entry.level)) said.push(params.entry.level + ': ' + params.entry.text);
        } else if (method === 'Runtime.consoleAPICalled' && /^(warning|error|assert)$/.test(params.type)) {
          said.push('console.' + params.type + ': ' + params.args.map((a) => a.value ?? a.description).join(' '));
        } else if (method === 'Runtime.exceptionThrown') {
          said.push('thrown: ' + (params.exceptionDetails.exception?.description || params.exceptionDetails.text));
        }
      });
      await tab.send('Log.enable');
      await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: sentinel });
      const loaded = tab.event('Page.loadEventFired');
      await tab.send('Page.navigate', { url });
      await loaded;
      return { tab, said, check };
    };
    const playing = await open(site + '?seed=' + SEED);
    await new Game(playing.tab).untilWait('key', 0);
    const pages = {
      'the game played': playing,
      'a bad seed': await open(site + '?seed=12x'),
      'the game open in another tab': await open(site + '?seed=' + SEED),
    };
    assert.match(await pages['a bad seed'].tab.evaluate('document.querySelector(\'[role="alert"]\').textContent'),
      /^The seed '12x' is not a whole number/);
    // The tab finds the game held once the browser answers its lock request.
    await withTimeout(pages['the game open in another tab'].tab.evaluate(`new Promise((resolve) => {
      const look = () => (document.getElementById('elsewhere').hidden ? requestAnimationFrame(look) : resolve(true));
      look();
    })`), 'the notice of the other tab');
    for (const [what, page] of Object.entries(pages)) {
      await withTimeout(page.check, "the browser's check of " + what + "'s preloads");
      assert.deepStrictEqual(page.said, [], what);
    }
  },

  async axeFindsNoViolationOnAnyKindOfScreen(browser) {
    for (const viewport of [{ width: 1024, height: 768, mobile: false }, { width: 844, height: 390, mobile: true }]) {
      const name = viewport.width + 'x' + viewport.height;
      const game = await openGame(browser, site + '?seed=' + SEED, viewport);
      await axeViolations(game.tab, name + ', the colour question');
      await toTown(game);
      await axeViolations(game.tab, name + ', the town');
      await toTheList(game);
      await game.tab.evaluate("document.getElementById('more').click()");
      await axeViolations(game.tab, name + ', an amount, with every key');
      await game.tab.evaluate("document.getElementById('open-menu').click()");
      await axeViolations(game.tab, name + ', the menu');
      await game.tab.evaluate("document.getElementById('new').click()");
      await axeViolations(game.tab, name + ', the menu asking before a new game');
      await game.tab.evaluate("document.getElementById('confirm-no').click()");
      await game.press('c', 'key', ['ctrl']);
      await game.press('x', 'end');
      await axeViolations(game.tab, name + ', the end');
      // A key's spoken name begins with what it shows, unless that is a symbol.
      const names = await game.tab.evaluate(`(() => {
        document.getElementById('again').click();
        return arenatown.game().then(() => {
          document.getElementById('more').click();
          return Array.from(document.querySelectorAll('#keys button'))
            .map((b) => [b.textContent, b.getAttribute('aria-label') || b.textContent]);
        });
      })()`);
      for (const [shown, spoken] of names) {
        if (/^[A-Za-z0-9]/.test(shown)) assert.ok(spoken.startsWith(shown), name + ': ' + shown + ' is named ' + spoken);
      }
      await game.tab.evaluate("localStorage.removeItem('arenatown.journal')");
      await game.tab.close();
    }
  },

  async theCursorShowsInForcedColoursAndNothingBlinksWhenMotionIsReduced(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await toTheList(game);
    // The cursor's colour against the cell it stands on, and whether anything blinks.
    const look = () => game.tab.evaluate(`(() => {
      const cursor = document.getElementById('cursor');
      const box = cursor.getBoundingClientRect();
      cursor.style.visibility = 'hidden';
      const under = document.elementFromPoint(box.x + 1, box.y + 1);
      cursor.style.visibility = '';
      const blink = document.createElement('span');
      blink.className = 'f7 b1 k';
      document.getElementById('rows').firstElementChild.appendChild(blink);
      const result = { cursor: getComputedStyle(cursor).backgroundColor, cell: getComputedStyle(under).backgroundColor,
                       cursorBlinks: getComputedStyle(cursor).animationName, textBlinks: getComputedStyle(blink).animationName };
      blink.remove();
      return result;
    })()`);
    const plain = await look();
    assert.notStrictEqual(plain.cursor, plain.cell, 'the cursor shows: ' + JSON.stringify(plain));
    assert.notStrictEqual(plain.cursorBlinks, 'none');
    assert.notStrictEqual(plain.textBlinks, 'none');
    await game.tab.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    const forced = await look();
    assert.notStrictEqual(forced.cursor, forced.cell, 'the cursor shows in forced colours: ' + JSON.stringify(forced));
    await game.tab.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
    const still = await look();
    assert.deepStrictEqual([still.cursorBlinks, still.textBlinks], ['none', 'none'], 'nothing blinks');
  },

  async aJournalFromThePageReplaysInTheTerminalAndBack(browser) {
    const native = process.env.ARENATOWN_NATIVE;
    assert.ok(native && fs.existsSync(native), 'the native game at ARENATOWN_NATIVE: ' + native);
    const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'arenatown-journals-'));
    // The last screen the native game shows for a journal, from its JSON
    // lines. A journal of a game that goes on ends with the keys run out, which
    // the game says (and its exit status tells).
    const nativeScreen = (file) => {
      const run = spawnSync(native, ['--replay', file, '--json'], { encoding: 'utf8' });
      assert.match(run.stderr, /^$|--resume plays on from here/, 'the native replay: ' + run.stderr);
      const lines = run.stdout.trim().split('\n');
      return JSON.parse(lines[lines.length - 1]).rows.map((row) => row.trimEnd());
    };
    const pageScreen = async (game) => (await game.rows()).map((row) => row.trimEnd());
    try {
      // From the page to the terminal: the journal downloaded as a file.
      const game = await openGame(browser);
      await toTown(game);
      await buyLongSword(game);
      const saved = await download(browser, game.tab, 'save', folder, 'arenatown.journal');
      assert.match(fs.readFileSync(saved, 'utf8'), /^arenatown journal 1\nwritten whole\nseed 7\n\d+ y\n/);
      assert.deepStrictEqual(nativeScreen(saved), await pageScreen(game), 'the terminal shows the page\'s screen');
      await game.tab.evaluate("localStorage.removeItem('arenatown.journal')");
      await game.tab.close();

      // From the terminal to the page: a game played on pipes, watched and played on.
      const recorded = path.join(folder, 'native.journal');
      // The town's key of the armory, from the native game's own lines.
      const town = execFileSync(native, ['--seed', '11', '--plain'], { input: 'y ', encoding: 'utf8' }).split('\n');
      execFileSync(native, ['--seed', '11', '--plain', '--record', recorded], { input: 'y ' + keyIn(town, 'armory') });
      const expected = nativeScreen(recorded);
      const page = await openGame(browser, site);
      const open = async (file) => {
        const { result } = await page.tab.send('Runtime.evaluate', { expression: "document.getElementById('open-file')" });
        await page.tab.send('DOM.setFileInputFiles', { files: [file], objectId: result.objectId });
        await withTimeout(page.tab.evaluate(`new Promise((resolve) => {
          const offer = document.getElementById('opened');
          const check = () => (offer.hidden ? requestAnimationFrame(check) : resolve(true));
          check();
        })`), 'the offer of the opened file');
      };
      await open(recorded);
      await page.tab.evaluate("document.getElementById('watch').click()");
      const watched = new Game(page.tab);
      await watched.untilWait('end', 0);
      assert.deepStrictEqual(await pageScreen(watched), expected, 'the page shows the terminal\'s screen');
      assert.strictEqual(await page.tab.evaluate('document.getElementById("over").textContent'), 'The replay is over.');
      await open(recorded);
      await page.tab.evaluate("document.getElementById('go-on').click()");
      await watched.untilWait('key', 0);
      assert.deepStrictEqual(await pageScreen(watched), expected, 'played on from the journal\'s screen');
      await watched.choose('exit store');
      assert.strictEqual(await watched.row(1), TOWN);
      await page.tab.evaluate("localStorage.removeItem('arenatown.journal')");
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },

  async anAsciicastFromThePageShowsTheNativeReplaysScreensAtTheJournalsTimes(browser) {
    const native = process.env.ARENATOWN_NATIVE;
    assert.ok(native && fs.existsSync(native), 'the native game at ARENATOWN_NATIVE: ' + native);
    const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'arenatown-casts-'));
    // The journal and the asciicast of the game so far, as the Menu offers them.
    const both = async (tab, name) => {
      const journal = await download(browser, tab, 'save', folder, 'arenatown.journal');
      const cast = await download(browser, tab, 'cast', folder, 'arenatown.cast');
      fs.renameSync(journal, path.join(folder, name + '.journal'));
      fs.renameSync(cast, path.join(folder, name + '.cast'));
      return [path.join(folder, name + '.journal'), path.join(folder, name + '.cast')];
    };
    // The cast read by a terminal emulator of its own: the header, and each
    // screen that differs from the one before with the time it came at.
    const played = async (file) => {
      const [head, ...events] = fs.readFileSync(file, 'utf8').trimEnd().split('\n').map((line) => JSON.parse(line));
      assert.deepStrictEqual([head.version, head.width, head.height, head.env.TERM], [2, 80, 25, 'xterm-256color']);
      const terminal = new XtermTerminal({ cols: 80, rows: 25, allowProposedApi: true });
      const screens = [];
      for (const [time, kind, bytes] of events) {
        assert.strictEqual(kind, 'o');
        await new Promise((resolve) => terminal.write(bytes, resolve));
        const rows = [];
        for (let row = 0; row < 25; ++row) rows.push(terminal.buffer.active.getLine(row).translateToString(true).trimEnd());
        const last = screens[screens.length - 1];
        if (!last || JSON.stringify(last.rows) !== JSON.stringify(rows)) screens.push({ time, rows });
      }
      terminal.dispose();
      return screens;
    };
    // The native game's screens of the same journal, from its JSON lines.
    const nativeScreens = (file) => {
      const run = spawnSync(native, ['--replay', file, '--json'], { encoding: 'utf8' });
      const screens = [];
      for (const line of run.stdout.trim().split('\n')) {
        const rows = JSON.parse(line).rows.map((row) => row.trimEnd());
        if (JSON.stringify(screens[screens.length - 1]) !== JSON.stringify(rows)) screens.push(rows);
      }
      return screens;
    };
    const keyTimes = (file) => fs.readFileSync(file, 'utf8').split('\n').filter((line) => /^\d+ /.test(line))
      .map((line) => Number(line.split(' ')[0]) / 1000);
    const check = async ([journal, cast], what) => {
      const screens = await played(cast);
      assert.deepStrictEqual(screens.map((screen) => screen.rows), nativeScreens(journal), what + ': the native replay\'s screens');
      // Each screen at the time of the key it followed, the first at 0.
      const times = [0, ...keyTimes(journal)];
      const stamps = screens.map((screen) => screen.time);
      for (const stamp of stamps) assert.ok(times.includes(stamp), what + ': ' + stamp + ' s is no key\'s time: ' + times);
      assert.deepStrictEqual(stamps, [...stamps].sort((a, b) => a - b), what + ': the stamps in order');
      assert.strictEqual(stamps[stamps.length - 1], times[times.length - 1], what + ': the last screen at the last key');
      return screens;
    };
    try {
      // A game with no key yet: its first screen.
      const game = await openGame(browser);
      const first = await check(await both(game.tab, 'first'), 'no key yet');
      assert.strictEqual(first.length, 1);
      assert.deepStrictEqual(first[0].rows, (await game.rows()).map((row) => row.trimEnd()));
      await toTown(game);
      await buyLongSword(game);
      const bought = await both(game.tab, 'bought');
      const screens = await check(bought, 'a sword bought');
      assert.deepStrictEqual(screens[screens.length - 1].rows, (await game.rows()).map((row) => row.trimEnd()));
      // Without the program's file the button says so, and the game goes on.
      await game.tab.send('Network.enable');
      await game.tab.send('Network.setBypassServiceWorker', { bypass: true });
      await game.tab.send('Network.setCacheDisabled', { cacheDisabled: true });
      await game.tab.send('Network.setBlockedURLs', { urls: ['*arenatown-cast.wasm'] });
      await game.tab.evaluate("document.getElementById('cast').click()");
      await withTimeout(game.tab.evaluate(`new Promise((resolve) => {
        const cast = document.getElementById('cast');
        const check = () => (cast.textContent.startsWith('No asciicast') ? resolve(true) : requestAnimationFrame(check));
        check();
      })`), 'the failed asciicast said');
      await game.tab.send('Network.setBlockedURLs', { urls: [] });
      // The game plays on as it was, its journal kept: the cast took nothing of it.
      await game.choose('armory');
      const stored = await game.tab.evaluate("localStorage.getItem('arenatown.journal')");
      const before = fs.readFileSync(bought[0], 'utf8');
      assert.ok(stored.startsWith(before) && /^\d+ \S+\n$/.test(stored.slice(before.length)), 'one key more: ' + stored);
      await game.tab.evaluate("localStorage.removeItem('arenatown.journal')");
      await game.tab.close();

      // The one-file page, from disk, makes it too.
      const alone = await openGame(browser, 'file://' + path.resolve(oneFile));
      await toTown(alone);
      await check(await both(alone.tab, 'one-file'), 'the one-file page');
      await alone.tab.evaluate("localStorage.removeItem('arenatown.journal')");
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },

  async aReplayIsWatchedAtItsPaceWithPauseAndStep(browser) {
    // The times are the journal's: each screen is due when its key is.
    const times = [600, 1300, 2000, 2400];
    const keys = ['y', 'Space', ...(await storeAndBackKeys(browser))];
    const text = 'arenatown journal 1\nwritten whole\nseed 7\n' + keys.map((key, i) => times[i] + ' ' + key + '\n').join('');
    const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'arenatown-pace-'));
    const file = path.join(folder, 'paced.journal');
    fs.writeFileSync(file, text);
    try {
      const game = await openGame(browser, site);
      const { result } = await game.tab.send('Runtime.evaluate', { expression: "document.getElementById('open-file')" });
      await game.tab.send('DOM.setFileInputFiles', { files: [file], objectId: result.objectId });
      await game.tab.evaluate(`new Promise((resolve) => {
        const check = () => (document.getElementById('opened').hidden ? requestAnimationFrame(check) : resolve(true));
        check();
      })`);
      // Each screen due when its key is, from a journal file and from a link alike.
      const checkPace = (shown, what) => {
        const first = shown[0][0];
        const changes = shown.slice(1).filter((entry, i) => entry[1] !== shown[i][1] || entry[2] === 'end');
        assert.ok(changes.length >= times.length - 1, what + ': ' + JSON.stringify(shown));
        for (let i = 0; i < times.length - 1; ++i) {
          const late = changes[i][0] - first - times[i];
          assert.ok(Math.abs(late) <= 350, `${what}: screen ${i + 1} at ${changes[i][0] - first} ms, due at ${times[i]}: ` + JSON.stringify(shown));
        }
      };
      checkPace(await pacedScreens(game.tab, "document.getElementById('watch').click()"), 'the file');
      const tenths = times.map((at, i) => Math.round((at - (i ? times[i - 1] : 0)) / 100));
      const link = site + '?replay=' + SEED + '+' + keys.map((key, i) => key + '~' + tenths[i]).join('+');
      const linked = await browser.newTab('about:blank');
      checkPace(await pacedScreens(linked, `location.href = ${JSON.stringify(link)}`), 'the link');
      await linked.close();
      // Paused, a replay stays on its screen; a step shows the next at once.
      await game.tab.evaluate("document.getElementById('restart').click()");
      const replay = new Game(game.tab);
      await replay.untilWait('key', 0);
      await game.tab.evaluate("document.getElementById('pause').click()");
      const paused = await game.tab.evaluate(`(async () => {
        const page = arenatown.page();
        const presents = page.stats.presents;
        document.getElementById('step').click();
        await page.afterPresent(presents);
        return [page.stats.presents - presents, arenatown.rowText(1).trimEnd()];
      })()`);
      assert.deepStrictEqual(paused, [1, ' This is an adventure game.  Press escape at almost any time to exit.']);
      const held = await game.stats();
      assert.strictEqual(await game.tab.evaluate('arenatown.page().timedOut || arenatown.page().timer !== null'), true);
      await game.tab.evaluate("document.getElementById('pause').click()");
      await replay.untilWait('end', held.presents);
      // A faster pace chosen while watching goes on from the next screen, the replay not started again.
      const faster = await pacedScreens(game.tab, `(() => {
        document.getElementById('restart').click();
        arenatown.game().then((page) => page.afterPresent(0)).then(() => {
          const speed = document.getElementById('speed');
          speed.value = '4';
          speed.dispatchEvent(new Event('change'));
        });
      })()`);
      const screens = faster.filter((entry, i) => i === 0 || entry[1] !== faster[i - 1][1]);
      assert.strictEqual(screens[0][1], ' Do you want this game in color?', 'from the start once: ' + JSON.stringify(faster));
      // The first key at its time; the other three at a quarter of theirs.
      const took = faster[faster.length - 1][0] - faster[0][0];
      const due = times[0] + (times[times.length - 1] - times[0]) / 4;
      assert.ok(Math.abs(took - due) <= 350, `the replay took ${took} ms, due ${due}: ` + JSON.stringify(faster));
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },

  async theFirstScreenShowsWithinTwoSecondsOnASlowNetwork(browser) {
    // 400 kbit/s each way and 400 ms round trips, from the first request on.
    const tab = await browser.newTab('about:blank');
    await tab.send('Network.enable');
    await tab.send('Network.setCacheDisabled', { cacheDisabled: true });
    await tab.send('Network.emulateNetworkConditions', {
      offline: false, latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8 });
    const loaded = tab.event('Page.loadEventFired');
    await tab.send('Page.navigate', { url: site + '?seed=' + SEED });
    await loaded;
    const game = new Game(tab);
    const first = await game.untilWait('key', 0);
    // On the clock that starts with the navigation.
    assert.ok(first.firstPresentMs < 2000, 'the first screen after ' + first.firstPresentMs + ' ms');
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    // The font comes after it and moves no cell: a row's text is as wide before as after.
    const rowWidth = 'document.querySelector("#rows .row").firstElementChild.getBoundingClientRect().width';
    const before = await tab.evaluate(rowWidth);
    await withTimeout(tab.evaluate('document.fonts.load("16px VGA9").then(() => document.fonts.check("16px VGA9"))'), 'the font');
    const after = await tab.evaluate(`new Promise((resolve) => requestAnimationFrame(() => resolve(${rowWidth})))`);
    assert.ok(Math.abs(before - 720) < 0.5 && Math.abs(after - 720) < 0.5, 'the row 720 px wide: ' + [before, after]);
  },

  async playsOfflineAfterAFirstVisitAndTakesAnUpdateOnTheNextVisit(browser) {
    // The site on a server of its own, to stop and start again on its port.
    const copy = fs.mkdtempSync(path.join(require('os').tmpdir(), 'arenatown-site-'));
    fs.cpSync(siteDir, copy, { recursive: true });
    let own = await staticServer.start(copy);
    const port = own.port;
    try {
      const game = await openGame(browser, 'http://127.0.0.1:' + port + '/?seed=' + SEED);
      assert.ok(await game.tab.evaluate('navigator.serviceWorker.ready.then((r) => r.active !== null)'), 'a worker');
      const manifest = await game.tab.evaluate(`fetch(document.querySelector('link[rel="manifest"]').href).then((r) => r.json())`);
      assert.strictEqual(manifest.start_url, './');
      assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'), 'an icon to install with');
      own.stop();
      await own.exited;
      const reload = async () => {
        const loaded = game.tab.event('Page.loadEventFired');
        await game.tab.send('Page.reload', { ignoreCache: false });
        await loaded;
      };
      // With no server at all, the page plays.
      await reload();
      await game.untilWait('key', 0);
      await toTown(game);
      await game.tab.evaluate("document.fonts.ready.then(() => true)");
      assert.ok(await game.tab.evaluate('document.fonts.check("16px VGA9")'), 'the font, offline');
      // And an asciicast is made: its program's second instance is the worker's too.
      const cast = await download(browser, game.tab, 'cast', copy, 'arenatown.cast');
      assert.match(fs.readFileSync(cast, 'utf8'), /^\{"version":2,.*\n(\[\d+\.\d{3},"o",.*\]\n)+$/);

      // A new build on the server: the next visit fetches it, the one after plays it.
      const worker = fs.readFileSync(path.join(copy, 'service_worker.js'), 'utf8');
      const version = /const VERSION = "([0-9a-f]+)"/.exec(worker)[1];
      fs.writeFileSync(path.join(copy, 'service_worker.js'), worker.replace(version, 'next' + version));
      const page = fs.readFileSync(path.join(copy, 'index.html'), 'utf8');
      fs.writeFileSync(path.join(copy, 'index.html'), page.replace('<title>arenatown</title>', '<title>arenatown, updated</title>'));
      own = await staticServer.start(copy, port);
      await reload();
      assert.strictEqual(await game.tab.evaluate('document.title'), 'arenatown', 'this visit still plays the kept page');
      // Kept once the new worker is active: it drops the old files then.
      await withTimeout(game.tab.evaluate(`(async () => {
        for (;;) {
          const names = await caches.keys();
          if (names.length === 1 && names[0] === 'arenatown-next${version}') return true;
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
      })()`), 'the update to be kept');
      own.stop();
      await own.exited;
      await reload();
      assert.strictEqual(await game.tab.evaluate('document.title'), 'arenatown, updated', 'the next visit plays the update');
      assert.deepStrictEqual(await game.tab.evaluate('caches.keys()'), ['arenatown-next' + version], 'the old files dropped');
    } finally {
      own.stop();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  },

  async theBrowserOffersToInstallThePage(browser) {
    const tab = await browser.newTab('about:blank');
    // Chromium offers the install with this event once it judges the page installable.
    await tab.send('Page.addScriptToEvaluateOnNewDocument', { source:
      "window.installOffered = new Promise((resolve) => addEventListener('beforeinstallprompt', () => resolve(true)));" });
    const loaded = tab.event('Page.loadEventFired');
    await tab.send('Page.navigate', { url: site + '?seed=' + SEED });
    await loaded;
    await withTimeout(tab.evaluate(`navigator.serviceWorker.controller !== null || new Promise((resolve) =>
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true)))`), 'the service worker to take the page');
    assert.deepStrictEqual((await tab.send('Page.getInstallabilityErrors')).installabilityErrors, [], 'installable');
    assert.strictEqual(await withTimeout(tab.evaluate('installOffered'), 'the offer to install'), true);
    const { errors } = await tab.send('Page.getAppManifest');
    assert.deepStrictEqual(errors, [], 'the manifest as the browser reads it');
  },

  async aSecondTabOffersToTakeTheGameOverAndNoMoveIsLost(browser) {
    const first = await openGame(browser);
    await toTown(first);
    // The notice a tab shows when another has the game, once it shows.
    const notice = (tab) => withTimeout(tab.evaluate(`new Promise((resolve) => {
      const check = () => {
        const box = document.getElementById('elsewhere');
        if (box.hidden) requestAnimationFrame(check);
        else resolve(document.getElementById('elsewhere-text').textContent);
      };
      check();
    })`), 'the notice of the other tab');
    const tab = await browser.newTab(site + '?seed=' + SEED);
    assert.strictEqual(await notice(tab), 'This game is open in another tab.');
    assert.strictEqual(await tab.evaluate('arenatown.page()'), null, 'no second game over the first');
    await tab.evaluate("document.getElementById('take').click()");
    const second = new Game(tab);
    await second.untilWait('key', 0);
    assert.strictEqual(await second.row(1), TOWN, 'the game goes on in the second tab');
    // The first tab stops and says so; its keys go nowhere.
    assert.strictEqual(await notice(first.tab), 'This game went on in another tab.');
    const toStore = await first.keyOf('armory');
    const { presents } = await first.stats();
    await first.dispatch(toStore);
    assert.strictEqual((await first.stats()).presents, presents);
    await second.press(toStore);
    const armory = await second.rows();
    // Taken back, the first tab plays on from the second's move.
    await first.tab.evaluate("document.getElementById('take').click()");
    await first.untilWait('key', 0);
    assert.deepStrictEqual(await first.rows(), armory);
    assert.strictEqual(await notice(tab), 'This game went on in another tab.');
  },

  async newGameAsksFirstAndTheBeepCanBeMuted(browser) {
    const game = await openGame(browser);
    await toTown(game);
    const click = (id) => game.tab.evaluate(`document.getElementById('${id}').click()`);
    const shown = (id) => game.tab.evaluate(`!document.getElementById('${id}').hidden`);
    await click('open-menu');
    await click('new');
    assert.strictEqual(await shown('confirm'), true, 'asked first during a game');
    await click('confirm-no');
    assert.strictEqual(await game.tab.evaluate("document.getElementById('menu').open"), false);
    assert.strictEqual(await game.row(1), TOWN, 'the game goes on');
    await click('open-menu');
    await click('new');
    await click('confirm-yes');
    await game.untilWait('key', 0);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    assert.strictEqual(await game.tab.evaluate("localStorage.getItem('arenatown.journal')"), 'arenatown journal 1\nwritten whole\nseed 7\n');
    // The beep's tones, counted where the page makes them.
    await game.tab.evaluate(`(() => {
      window.tones = 0;
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        createOscillator() { ++window.tones; return super.createOscillator(); }
      };
    })()`);
    await toTown(game);
    await toTheList(game);
    await game.press('ArrowUp', 'number');
    assert.strictEqual(await game.tab.evaluate('window.tones'), 1, 'a beep');
    await click('mute');
    assert.strictEqual(await game.tab.evaluate("document.getElementById('mute').getAttribute('aria-pressed')"), 'true');
    await game.press('ArrowUp', 'number');
    assert.strictEqual(await game.tab.evaluate('window.tones'), 1, 'muted');
    assert.strictEqual(await game.tab.evaluate("JSON.parse(localStorage.getItem('arenatown.choices')).mute"), true);
  },

  async theOneFilePageWorksFromDisk(browser) {
    const tab = await browser.newTab('about:blank');
    const requests = [];
    browser.listeners.push((message) => {
      if (message.sessionId === tab.sessionId && message.method === 'Network.requestWillBeSent') {
        requests.push(message.params.request.url.slice(0, 60));
      }
    });
    await tab.send('Network.enable');
    const loaded = tab.event('Page.loadEventFired');
    await tab.send('Page.navigate', { url: 'file://' + path.resolve(oneFile) });
    await loaded;
    const game = new Game(tab);
    await game.untilWait('key', 0);
    assert.strictEqual(await game.tab.evaluate('document.querySelector(\'[role="alert"]\')'), null);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    await game.tab.evaluate('document.fonts.ready.then(() => true)');
    assert.ok(await game.tab.evaluate('document.fonts.check("16px VGA9")'), 'the VGA font is loaded');
    await toTown(game);
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLUE);
    // Nothing but the file itself was fetched (data: addresses are not requests of the network).
    assert.deepStrictEqual(requests.filter((url) => !url.startsWith('data:')), ['file://' + path.resolve(oneFile)].map((url) => url.slice(0, 60)));
  },
};

async function main() {
  server = await staticServer.start(siteDir);
  site = 'http://127.0.0.1:' + server.port + '/';
  // A case named on the command line that is not here would pass by running nothing.
  if (only && !Object.prototype.hasOwnProperty.call(cases, only)) {
    console.log('FAIL no case ' + only);
    process.exit(1);
  }
  const browser = Browser.launch(chromium);
  let failures = 0;
  try {
    for (const [name, run] of Object.entries(cases)) {
      if (only && name !== only) continue;
      const started = Date.now();
      try {
        await run(browser);
        console.log('ok   ' + name + ' (' + (Date.now() - started) + ' ms)');
      } catch (error) {
        ++failures;
        console.log('FAIL ' + name + ': ' + (error.stack || error));
      }
    }
  } finally {
    await browser.close();
    server.stop();
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  if (server) server.stop();
  process.exit(1);
});
