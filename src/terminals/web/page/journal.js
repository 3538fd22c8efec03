'use strict';
// The game's journal on the page: kept in the browser's storage as the game
// goes, so that a reload plays the game on where it stood, and made into a
// replay link, an address that shows the game again when it is opened. The
// program reads and writes the journals; this side only stores the text and
// chooses what the program is started with.
(function (root) {
  const STORED = 'arenatown.journal';
  const LINK = 'replay';
  let linkWatched = false;
  let replaying = false;

  function stored() {
    try {
      return localStorage.getItem(STORED);
    } catch (error) {
      return null;
    }
  }

  // The game's journal so far, for the replay link; the storage forgets a
  // game that has ended. A private window or a full storage keeps nothing:
  // the game goes on without a resume after a reload.
  let kept = null;
  function keep(text, ended) {
    kept = text;
    try {
      if (ended) localStorage.removeItem(STORED);
      else localStorage.setItem(STORED, text);
    } catch (error) {
      // Nothing to resume, then.
    }
  }

  function drawnSeed() {
    const [high, low] = crypto.getRandomValues(new Uint32Array(2));
    return String(BigInt(high) * BigInt(0x100000000) + BigInt(low));
  }

  // The program's arguments for a new game; `seed`: the one the address asks
  // for, or null. A replay link is shown once; after it, and without one,
  // the stored game goes on if the program finds it can.
  function programArguments(seed) {
    const link = new URLSearchParams(location.search).get(LINK);
    replaying = link !== null && !linkWatched;
    kept = null;
    const args = seed === null ? ['--seed', drawnSeed(), '--any-seed', '1'] : ['--seed', seed];
    if (replaying) {
      linkWatched = true;
      return args.concat(['--replay', link]);
    }
    const text = stored();
    return text === null ? args : args.concat(['--resume', text]);
  }

  // The address that replays the game being played: its seed and keys.
  function replayLink() {
    if (replaying) return location.href;
    if (kept === null) return null;
    const url = new URL(location.href);
    url.search = '';
    url.searchParams.set(LINK, kept);
    return url.href;
  }

  // The "Copy replay link" button: the link goes to the clipboard and stays
  // on the button (data-link) where the clipboard is closed to the page.
  function attach(button, over) {
    const label = button.textContent;
    button.addEventListener('click', () => {
      const link = replayLink();
      if (link === null) return;
      button.dataset.link = link;
      const done = (text) => () => {
        button.textContent = text;
        setTimeout(() => { button.textContent = label; }, 2000);
      };
      if (navigator.clipboard) navigator.clipboard.writeText(link).then(done('Link copied'), done('Not copied'));
    });
    return {
      // What the end of a game says: a replay is over, not the game.
      started() {
        over.textContent = replaying ? 'The replay is over.' : 'The game is over.';
      },
      refused() {
        over.textContent = 'This replay link holds no game: a new one starts.';
      },
    };
  }

  root.ArenatownJournal = { programArguments, keep, attach };
})(typeof window !== 'undefined' ? window : globalThis);
