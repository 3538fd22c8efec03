'use strict';
// How large the 80x25 screen is drawn, and where the on-screen keys go.
//
// A pixel of the 9x16 cells is drawn as n CSS pixels, n the whole number of
// device pixels that fit at a ratio of one device pixel to a CSS pixel: at
// 100 % zoom on an ordinary display every glyph is crisp. A higher ratio (a
// zoom, or a dense display, which a page cannot tell apart) makes the screen
// larger by that ratio, as far as the window allows; past that, and on a
// screen smaller than the cells' own size, it fills the space smoothly. So
// zooming in never makes it smaller.
//
// With on-screen keys (touch screens, narrow windows) the keys go below the
// screen or beside it, whichever leaves the larger screen, and take the space
// left over.
(function (root) {
  const WIDTH = 720;
  const HEIGHT = 400;
  const MARGIN = 8;
  // A key of 48 CSS pixels and the gap after it.
  const KEY = 52;
  // The most keys a screen offers (15 listed by the game) and the two tools.
  const SLOTS = 17;

  // The scale for a space of `width` x `height` CSS pixels at `ratio` device
  // pixels a CSS pixel.
  function scaleFor(width, height, ratio) {
    const fit = Math.max(Math.min(width / WIDTH, height / HEIGHT), 0.1);
    return Math.min(fit, Math.max(1, Math.floor(fit * ratio + 1e-9)));
  }

  // Where the screen and the keys go in a window of `width` x `height`:
  // { scale, beside, panel: [width, height] or null }.
  function layout(width, height, ratio, keys) {
    if (!keys) return { scale: scaleFor(width, height, ratio), beside: false, panel: null };
    const inner = [width - 2 * MARGIN, height - 2 * MARGIN];
    const columns = Math.max(1, Math.floor((inner[0] + 4) / KEY));
    const below = inner[1] - MARGIN - Math.ceil(SLOTS / columns) * KEY;
    const rows = Math.max(1, Math.floor((inner[1] + 4) / KEY));
    const beside = inner[0] - MARGIN - Math.ceil(SLOTS / rows) * KEY;
    const belowScale = scaleFor(inner[0], below, ratio);
    const besideScale = scaleFor(beside, inner[1], ratio);
    if (besideScale > belowScale) {
      return { scale: besideScale, beside: true, panel: [inner[0] - MARGIN - WIDTH * besideScale, inner[1]] };
    }
    return { scale: belowScale, beside: false, panel: [inner[0], inner[1] - MARGIN - HEIGHT * belowScale] };
  }

  // Keeps `screen` (inside `frame`) and `panel` (beside it in `main`) laid out.
  function follow(screen, frame, main, panel) {
    const touch = matchMedia('(pointer: coarse), (max-width: 760px)');
    function apply() {
      document.body.classList.toggle('touch', touch.matches);
      const html = document.documentElement;
      const { scale, beside, panel: size } =
        layout(html.clientWidth, window.innerHeight, window.devicePixelRatio || 1, touch.matches);
      screen.style.zoom = String(scale);
      frame.style.width = WIDTH * scale + 'px';
      frame.style.height = HEIGHT * scale + 'px';
      main.classList.toggle('beside', beside);
      main.style.padding = size ? MARGIN + 'px' : '0';
      panel.style.width = size ? Math.floor(size[0]) + 'px' : '';
      panel.style.maxHeight = size ? Math.floor(size[1]) + 'px' : '';
    }
    window.addEventListener('resize', apply);
    touch.addEventListener('change', apply);
    apply();
  }

  const api = { layout, scaleFor, follow };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.ArenatownScreenFit = api;
})(this);
