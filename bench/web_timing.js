'use strict';
// The web page's speed in headless Chromium, served from 127.0.0.1: the time
// from the start of the page to the frame that shows the first screen, from a key press to the
// drawn screen, and the renderer's busy time while the game waits.
// Usage: node web_timing.js SITE_DIR CHROMIUM
const path = require('path');
const { Browser } = require('../tests/web/devtools');
const staticServer = require('../tests/web/static_server');

const [siteDir, chromium] = process.argv.slice(2);
const LOADS = 15;
const KEYS = 60;
const IDLE_MS = 3000;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Resolves at the program's first wait after its `after`th present.
const nextWait = (tab, after) =>
  tab.evaluate(`(async () => {
    for (;;) {
      const page = arenatown.page();
      if (page && page.stats.presents > ${after}) return { ...page.stats };
      if (page) await page.afterPresent(page.stats.presents);
      else await new Promise((resolve) => setTimeout(resolve, 5));
    }
  })()`);

// The time after the page's start at which the frame that shows the first
// screen is done: the second animation frame after the program presents it
// runs once the first has been drawn.
const firstFrame = (tab) =>
  tab.evaluate(`(async () => {
    for (;;) {
      const page = arenatown.page();
      if (page) {
        if (page.stats.presents === 0) await page.afterPresent(0);
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        return performance.now();
      }
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
  })()`);

async function press(tab, key, code, text) {
  const { presents } = await tab.evaluate('({ ...arenatown.page().stats })');
  await tab.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', key, code, text });
  await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code });
  return nextWait(tab, presents);
}

async function main() {
  const server = await staticServer.start(siteDir);
  const browser = Browser.launch(chromium);
  const url = 'http://127.0.0.1:' + server.port + '/';
  try {
    const firsts = [];
    for (let i = 0; i < LOADS; ++i) {
      const tab = await browser.newTab(url);
      firsts.push(await firstFrame(tab));
      await tab.close();
    }

    const tab = await browser.newTab(url);
    await nextWait(tab, 0);
    await tab.send('Performance.enable');
    const busyShare = async () => {
      const busy = async () =>
        (await tab.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      const before = await busy();
      await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
      return (100 * ((await busy()) - before)) / (IDLE_MS / 1000);
    };
    await press(tab, 'y', 'KeyY', 'y');
    await press(tab, ' ', 'Space', ' ');
    const townBusy = await busyShare();
    await press(tab, '1', 'Digit1', '1');
    await press(tab, '1', 'Digit1', '1');
    // Typing at the armory's prompt: each key draws one row again.
    const latencies = [];
    for (let i = 0; i < KEYS; ++i) {
      const stats = i % 2 === 0 ? await press(tab, '5', 'Digit5', '5') : await press(tab, 'Backspace', 'Backspace');
      latencies.push(stats.keyToPresentMs);
    }

    const promptBusy = await busyShare();

    console.log(`web page, headless Chromium: first screen drawn ${median(firsts).toFixed(1)} ms after the page's start ` +
      `(median of ${LOADS}), key to drawn screen ${median(latencies).toFixed(2)} ms (median of ${KEYS}), ` +
      `renderer busy ${townBusy.toFixed(2)} % of the time while the town waits for a key, ` +
      `${promptBusy.toFixed(2)} % at a number prompt (the cursor blinks)`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
