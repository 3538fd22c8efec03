'use strict';
// The page in headless Chromium, served from 127.0.0.1: the game played with
// real keys, read back from the page's grid. Every step waits on the page's
// own signal that the program waits again, never on a sleep.
// Usage: node page_test.js SITE_DIR CHROMIUM ARTEFACT_DIR [CASE_NAME]
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { Browser } = require('./devtools');
const staticServer = require('./static_server');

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
        const page = arenatown.page();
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

let server;
let site;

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

const cases = {
  async colourQuestionAndTheTownInColour(browser) {
    const game = await openGame(browser);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    assert.strictEqual(await game.row(2), ' y/n');
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLACK);
    assert.strictEqual(await game.tab.evaluate('document.activeElement.id'), 'frame');
    // A key the question does not take changes nothing.
    await game.press('x');
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');

    await game.press('y');
    assert.strictEqual(await game.row(1), ' This is an adventure game.  Press escape at almost any time to exit.');
    await game.press(' ');
    assert.strictEqual(await game.row(1), TOWN);
    assert.strictEqual(await game.row(23), ' Gold: 100' + ' '.repeat(44) + 'Health: 100');
    for (const [row, column] of [[1, 2], [1, 80], [23, 2], [25, 1], [25, 80]]) {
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
      const footer = document.querySelector('footer').getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: footer.bottom - box.y, scale: 1 };
    })()`);
    const { data } = await game.tab.send('Page.captureScreenshot', { format: 'png', clip });
    fs.mkdirSync(artefactDir, { recursive: true });
    fs.writeFileSync(path.join(artefactDir, 'web-town.png'), Buffer.from(data, 'base64'));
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
    await game.press('1');
    await game.press('1', 'number');
    assert.strictEqual(await game.row(16), ' Choose a number?');
    await game.type('3\r', 'number');
    await game.type('14', 'number');
    await game.press('Enter');
    assert.strictEqual(await game.row(23), ' Gold: 30' + ' '.repeat(45) + 'Health: 100');
    await game.type('en2n');
    assert.strictEqual(await game.row(1), TOWN);
    await game.type('211');
    assert.strictEqual(await game.row(1), ' You walk in the arena and the crowd cheers deafeningly.');
    // Attack until the fight is over; the fixed seed decides how it goes.
    let rounds = 0;
    while ((await game.row(1)) !== STREET) {
      assert.ok(++rounds < 20, 'the fight ends');
      await game.press('1');
      const rows = await game.rows();
      assert.ok(!rows.some((text) => text.startsWith(' Alas, you have died.')), 'the player survives seed ' + SEED);
    }
    const status = await game.row(23);
    const [, gold, health] = /^ Gold: (\d+) +Health: (\d+)$/.exec(status);
    assert.ok(Number(gold) > 30, 'the reward is paid: ' + status);
    const lost = 100 - Number(health);
    await game.press('2');
    await game.press('1', 'number');
    await game.type(String(lost), 'number');
    await game.press('Enter');
    assert.strictEqual(await game.row(1), STREET);
    assert.strictEqual(await game.row(23), ' Gold: ' + (Number(gold) - lost) + ' '.repeat(47 - String(Number(gold) - lost).length) + 'Health: 100');
  },

  async lineEditorKeysAtANumberPrompt(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await game.press('1');
    await game.press('1', 'number');
    const prompt = ' Choose a number? ';
    const column = (n) => (n - 1) * 9;
    const before = await game.stats();
    await game.type('123', 'number');
    let after = await game.stats();
    assert.strictEqual(after.rowDraws - before.rowDraws, 3, 'one row drawn for each typed digit');
    assert.strictEqual(await game.row(16), prompt + '123');
    let cursor = await game.cursor();
    assert.deepStrictEqual([cursor.shown, cursor.insert, cursor.left, cursor.top, cursor.height],
      [true, false, column(prompt.length + 4), 15 * 16 + 14, 2], 'an underline after the typed text');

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
      assert.strictEqual(await game.row(16), steps[i + 1], JSON.stringify(steps[i]));
    }
    cursor = await game.cursor();
    assert.deepStrictEqual([cursor.insert, cursor.top, cursor.height], [true, 15 * 16 + 8, 8], 'a half block');
    assert.strictEqual(cursor.left, column(prompt.length + 9), 'Tab goes to the next multiple of 8');

    // Up and Alt with a letter beep; a function key does nothing.
    const beepsBefore = (await game.stats()).beeps;
    await game.press('ArrowUp', 'number');
    await game.press('a', 'number', ['alt']);
    await game.press('F1', 'number');
    after = await game.stats();
    assert.strictEqual(after.beeps - beepsBefore, 2);

    // A letter after the number makes the line invalid.
    await game.type('x\r', 'number');
    assert.strictEqual(await game.row(16), prompt + '1       x');
    assert.strictEqual(await game.row(18), 'Redo from start');
    assert.strictEqual(await game.row(19), prompt.trimEnd());
    await game.type('14', 'number');
    await game.press('Enter');
    assert.strictEqual(await game.row(1), TOWN);
  },

  async aKeyEndsAPauseAndStaysQueued(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await game.type('23');
    await game.press('1', 'number');
    await game.type('10', 'number');
    const pause = await game.press('Enter', 'pause');
    assert.strictEqual(pause.seconds, 2);
    assert.strictEqual(await game.row(2), ' You feel weak. But on the other hand, you have more gold now.');
    // "2" during the pause ends it; the street then takes it: the hospital.
    const after = await game.press('2', 'key');
    assert.strictEqual(await game.row(1), ' You walk in and are quickly escorted by a nurse.');
    assert.strictEqual(after.deadlineWakes, pause.deadlineWakes, 'the pause did not run to its end');
    assert.strictEqual(after.keyWakes, pause.keyWakes + 1);
  },

  async theCursorInColumnEightyAndPastIt(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await game.press('1');
    await game.press('1', 'number');
    // The typed number starts in column 19: 61 digits bring the cursor to
    // column 80, one more to the state past it, shown in column 80 too.
    for (const [digits, column] of [[61, 80], [62, 80]]) {
      await game.type('1'.repeat(digits - (digits === 62 ? 61 : 0)), 'number');
      const cursor = await game.cursor();
      assert.strictEqual(cursor.shown, true);
      assert.strictEqual(cursor.left, (column - 1) * 9, digits + ' digits');
      assert.strictEqual(Math.floor(cursor.top / 16) + 1, 16, digits + ' digits');
    }
  },

  async keysPastTheQueuesCapacityAreDropped(browser) {
    // The page holds no more keys than the game's own queue.
    const header = fs.readFileSync(path.join(__dirname, '../../src/console/key_queue.h'), 'utf8');
    const capacity = Number(/kCapacity = (\d+);/.exec(header)[1]);
    const game = await openGame(browser);
    await toTown(game);
    const { presents } = await game.stats();
    // In one go, so that the game takes none of them meanwhile: "2" first, then "x"s.
    const queued = await game.tab.evaluate(`(() => {
      const page = arenatown.page();
      for (let i = 0; i < ${capacity} + 100; ++i) page.pushKey(i === 0 ? 50 : 120);
      return [page.keys.length, page.keys[0], page.keys[${capacity} - 1]];
    })()`);
    assert.deepStrictEqual(queued, [capacity, 50, 120]);
    await game.untilWait('key', presents);
    assert.strictEqual(await game.row(1), STREET);
  },

  async aNineDigitSeedDecidesTheFight(browser) {
    // Two games with the same seed of nine digits fight alike, blow for blow.
    const fight = async () => {
      const game = await openGame(browser, site + '?seed=123456789');
      await toTown(game);
      await game.type('21');
      const screens = [];
      for (let blow = 0; blow < 2; ++blow) {
        const { presents } = await game.stats();
        await game.dispatch('1');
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
      return screens;
    };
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
    // Keys after the end go nowhere.
    await game.dispatch('1');
    assert.deepStrictEqual(await game.rows(), town);

    await game.tab.evaluate('document.getElementById("again").click()');
    await game.untilWait('key', 0);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLACK);
    assert.strictEqual(await game.tab.evaluate('document.getElementById("status").hidden'), true);
    await game.press('n');
    assert.strictEqual(await game.row(1), ' This is an adventure game.  Press escape at almost any time to exit.');
  },

  async ctrlCWhileTypingEndsTheGame(browser) {
    const game = await openGame(browser);
    await toTown(game);
    await game.press('1');
    await game.press('1', 'number');
    await game.type('5', 'number');
    await game.press('c', 'key', ['ctrl']);
    assert.strictEqual(await game.row(16), ' Choose a number? 5*Break*');
    assert.strictEqual(await game.row(17), 'Hit any key to return to system');
    await game.press('x', 'end');
    assert.strictEqual(await game.row(17), 'Hit any key to return to system');
  },

  async onlyMappedKeysLoseTheirBrowserAction(browser) {
    const game = await openGame(browser);
    const prevented = (init) => game.tab.evaluate(`(() => {
      const event = new KeyboardEvent('keydown', { ...${JSON.stringify(init)}, bubbles: true, cancelable: true });
      return !document.getElementById('frame').dispatchEvent(event);
    })()`);
    assert.strictEqual(await prevented({ key: 'x' }), true);
    assert.strictEqual(await prevented({ key: 'F5' }), true);
    assert.strictEqual(await prevented({ key: 't', ctrlKey: true }), false);
    assert.strictEqual(await prevented({ key: 'r', ctrlKey: true }), false);
    assert.strictEqual(await prevented({ key: 'F13' }), false);
  },

  async onAPhoneTheOnScreenKeysPlay(browser) {
    const game = await openGame(browser, site + '?seed=' + SEED, { width: 390, height: 844, mobile: true });
    const layout = await game.tab.evaluate(`({
      keys: document.getElementById('keys').offsetHeight,
      width: document.getElementById('frame').getBoundingClientRect().right,
      scroll: document.documentElement.scrollWidth })`);
    assert.ok(layout.keys > 0, 'the on-screen keys show');
    assert.ok(layout.width <= 390 && layout.scroll <= 390, 'the grid fits the width: ' + JSON.stringify(layout));
    const click = async (label, kind = 'key') => {
      const { presents } = await game.stats();
      await game.tab.evaluate(`Array.from(document.querySelectorAll('#keys button'))
        .find((b) => b.textContent === ${JSON.stringify(label)}).click()`);
      return game.untilWait(kind, presents);
    };
    await click('y');
    await click('Enter');
    assert.strictEqual(await game.row(1), TOWN);
    await click('1');
    await click('1', 'number');
    await click('7', 'number');
    await click('\u232b', 'number');
    await click('9', 'number');
    assert.strictEqual(await game.row(16), ' Choose a number? 9');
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

  async theOneFilePageWorksFromDisk(browser) {
    const game = await openGame(browser, 'file://' + path.resolve(oneFile));
    assert.strictEqual(await game.tab.evaluate('document.querySelector(\'[role="alert"]\')'), null);
    assert.strictEqual(await game.row(1), ' Do you want this game in color?');
    await game.tab.evaluate('document.fonts.ready.then(() => true)');
    assert.ok(await game.tab.evaluate('document.fonts.check("16px VGA9")'), 'the VGA font is loaded');
    await toTown(game);
    assert.deepStrictEqual(await game.cellColours(1, 2), GREY_ON_BLUE);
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
