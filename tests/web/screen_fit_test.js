'use strict';
// The screen's size rule over a table of windows, display densities and
// zooms: zooming in never makes the screen smaller on the display, 100 % on
// an ordinary display is crisp, and the screen always fits its space.
const assert = require('assert');
const path = require('path');
const { layout, WIDTH, HEIGHT } = require(path.join(__dirname, '../../src/terminals/web/page/screen_fit.js'));

const windows = [[1366, 768], [1920, 1080], [1280, 800], [1024, 600], [2560, 1440], [800, 600], [768, 1024]];
const densities = [1, 1.5, 2, 3];
const zooms = [0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5];
let failures = 0;
let checked = 0;
for (const [deviceWidth, deviceHeight] of windows) {
  for (const density of densities) {
    for (const fill of [false, true]) {
      let last = 0;
      for (const zoom of zooms) {
        const ratio = density * zoom;
        // The window's CSS size at this zoom, whole pixels as the browser gives it.
        const width = Math.floor((deviceWidth * density) / ratio);
        const height = Math.floor((deviceHeight * density) / ratio);
        const { scale } = layout(width, height, ratio, null, fill);
        const onDisplay = WIDTH * scale * ratio;
        const what = `${deviceWidth}x${deviceHeight} at ${density}x, zoom ${zoom}${fill ? ', fill' : ''}: ${onDisplay}`;
        try {
          // Within the half per cent a whole CSS pixel of rounding can take.
          assert.ok(WIDTH * scale <= width * 1.005 && HEIGHT * scale <= height * 1.005, 'fits: ' + what);
          // Less the CSS pixel the window's width is rounded to, which filling it follows.
          assert.ok(onDisplay >= last - ratio, 'never smaller: ' + what + ' after ' + last);
          if (density === 1 && zoom === 1 && !fill && Math.min(width / WIDTH, height / HEIGHT) >= 1) {
            assert.strictEqual(onDisplay % WIDTH, 0, 'crisp at 100 %: ' + what);
          }
        } catch (error) {
          ++failures;
          console.error('FAIL ' + error.message);
        }
        last = Math.max(last, onDisplay);
        ++checked;
      }
    }
  }
}
// With the on-screen keys, the panel's room and the screen share the window.
for (const [width, height] of [[844, 390], [390, 844], [1024, 600], [1366, 768], [600, 1024], [320, 568]]) {
  for (const count of [15, 51]) {
    const { scale, beside, panel } = layout(width, height, 1, count);
    const used = beside ? [WIDTH * scale + panel[0], Math.max(HEIGHT * scale, panel[1])]
      : [Math.max(WIDTH * scale, panel[0]), HEIGHT * scale + panel[1]];
    try {
      assert.ok(used[0] <= width && used[1] <= height, `${width}x${height}, ${count} keys: ${used}`);
      assert.ok(panel[0] >= 3 * 46 && panel[1] >= 3 * 46, `${width}x${height}, ${count} keys: a panel of ${panel}`);
    } catch (error) {
      ++failures;
      console.error('FAIL ' + error.message);
    }
  }
}
console.log(`screen fit: ${checked} sizes, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
