'use strict';
// How large the 80x25 screen is drawn, and where the on-screen keys go.
//
// One rule, in device pixels, which zooming in never makes smaller: the
// space the window gives the screen holds `room` device pixels for each
// pixel of the 9x16 cells. At 100 % the screen takes the largest whole number
// of them, n; zooming in multiplies that by the zoom, as far as the room
// allows. A size that is a whole number of device pixels is drawn so, crisp,
// where it fills most of what the window allows; past that the screen is
// scaled smoothly. With "Fill the window" chosen it always fills the room.
// A page cannot tell a zoom from a dense display; both count alike.
//
// The on-screen keys are shown for a coarse pointer (a touch screen) or by
// choice, never because a zoom narrowed the window. They go below the screen
// or beside it, whichever leaves the larger screen.
(function (root) {
  const WIDTH = 720;
  const HEIGHT = 400;
  const MARGIN = 8;
  // A key of 44 CSS pixels and the gap after it.
  const KEY = 46;
  // "More keys" and "Menu", two keys wide each, and the row of the heading (and the end's words).
  const TOOLS = 4;
  const HEADING_ROWS = 1;
  // A whole number of device pixels is taken while it fills this much of the room.
  const CRISP_SHARE = 0.9;

  // A window's CSS size is whole pixels: at a zoom a room of 4 device pixels
  // can come out a pixel short. A whole number that far over still counts,
  // so that the screen does not fall back to a smaller size for it.
  const ROUNDING = 0.005;

  // Device pixels for each cell pixel, from `room` of them: the rule above.
  function devicePixels(room, ratio, fill) {
    if (fill || room <= 1) return room;
    const wanted = Math.min(room, Math.max(1, Math.floor(room + ROUNDING)) * ratio);
    return Math.max(Math.floor(wanted + ROUNDING), CRISP_SHARE * wanted);
  }

  // The CSS scale for a space of `width` x `height` CSS pixels at `ratio`
  // device pixels a CSS pixel.
  function scaleFor(width, height, ratio, fill = false) {
    const room = Math.max(Math.min(width / WIDTH, height / HEIGHT), 0.1) * ratio;
    return devicePixels(room, ratio, fill) / ratio;
  }

  // The rows of keys the panel needs at `columns` keys a row.
  function panelRows(columns, keys) {
    return HEADING_ROWS + Math.ceil(keys / columns) + Math.ceil(TOOLS / columns);
  }

  // Where the screen and the keys go in a window of `width` x `height`:
  // { scale, beside, panel: [width, height] or null }. `count`: how many
  // on-screen keys the panel makes room for, null without them.
  function layout(width, height, ratio, count, fill = false) {
    if (count === null) return { scale: scaleFor(width, height, ratio, fill), beside: false, panel: null };
    const inner = [width - 2 * MARGIN, height - 2 * MARGIN];
    // Below: as many keys a row as the width takes.
    const belowColumns = Math.max(1, Math.floor((inner[0] + 2) / KEY));
    const belowHeight = panelRows(belowColumns, count) * KEY;
    const belowScale = scaleFor(inner[0], inner[1] - MARGIN - belowHeight, ratio, fill);
    // Beside: the fewest columns whose rows fit the height.
    let besideColumns = 1;
    while (besideColumns < count && panelRows(besideColumns, count) * KEY > inner[1] + 2) ++besideColumns;
    const besideWidth = Math.max(besideColumns * KEY, 3 * KEY);
    const besideScale = scaleFor(inner[0] - MARGIN - besideWidth, inner[1], ratio, fill);
    if (besideScale > belowScale) {
      return { scale: besideScale, beside: true, panel: [inner[0] - MARGIN - WIDTH * besideScale, inner[1]] };
    }
    return { scale: belowScale, beside: false, panel: [inner[0], inner[1] - MARGIN - HEIGHT * belowScale] };
  }

  // Keeps `screen` (inside `frame`) and `panel` (beside it in `main`) laid
  // out; `choices()` gives { keys, fill } as the player chose them and
  // `count`, the keys the panel makes room for.
  function follow(screen, frame, main, panel, choices) {
    const coarse = matchMedia('(pointer: coarse)');
    const hint = document.getElementById('hint');
    function apply() {
      const chosen = choices();
      const touch = coarse.matches || chosen.keys;
      document.body.classList.toggle('touch', touch);
      // The layout viewport's size, which a pinch-zoom leaves as it is.
      const html = document.documentElement;
      const { scale, beside, panel: size } = layout(html.clientWidth, html.clientHeight,
        window.devicePixelRatio || 1, touch ? chosen.count : null, chosen.fill);
      screen.style.zoom = String(scale);
      frame.style.width = WIDTH * scale + 'px';
      frame.style.height = HEIGHT * scale + 'px';
      main.classList.toggle('beside', beside);
      main.style.padding = size ? MARGIN + 'px' : '0';
      panel.style.width = size ? Math.floor(size[0]) + 'px' : '';
      panel.style.maxHeight = size ? Math.floor(size[1]) + 'px' : '';
      // In portrait the 80 columns hold the text small: turning the phone helps.
      hint.hidden = !(coarse.matches && html.clientHeight > html.clientWidth);
    }
    window.addEventListener('resize', apply);
    coarse.addEventListener('change', apply);
    apply();
    return apply;
  }

  const api = { layout, scaleFor, follow, WIDTH, HEIGHT, KEY };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.ArenatownScreenFit = api;
})(this);
