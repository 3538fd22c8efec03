'use strict';
// The game's journal on the page: kept in the browser's storage as the game
// goes, so that a reload plays the game on where it stood; made into a
// replay link, an address that shows the game again when it is opened; saved
// as a file in the journal's own format, which `arenatown --replay` and
// `--resume` take, or as an asciicast; and a journal file opened to watch or
// to play on. The
// program reads and writes the journals; this side only stores the text and
// chooses what the program is started with.
(function (root) {
  const STORED = 'arenatown.journal';
  const LINK = 'replay';
  // What the next game plays: null (a new game, or the stored one), or
  // { text, watch, name } for a journal file the player opened.
  let opened = null;
  let linkWatched = false;
  // What the game being played back came from: null, 'link' or 'file'; and its text.
  let replaying = null;
  let replayed = null;

  function stored() {
    try {
      return localStorage.getItem(STORED);
    } catch (error) {
      return null;
    }
  }

  function store(text) {
    try {
      if (text === null) localStorage.removeItem(STORED);
      else localStorage.setItem(STORED, text);
    } catch (error) {
      // A private window or a full storage keeps nothing: no resume after a reload.
    }
  }

  // The game's journal so far, in both forms; the storage forgets a game
  // that has ended.
  let kept = null;
  let keptLink = null;
  function keep(text, link, ended) {
    kept = text;
    keptLink = link;
    store(ended ? null : text);
  }

  function drawnSeed() {
    const [high, low] = crypto.getRandomValues(new Uint32Array(2));
    return String(BigInt(high) * BigInt(0x100000000) + BigInt(low));
  }

  // The program's arguments for a new game; `seed`: the one the address asks
  // for, or null; `speed`: the pace a replay is watched at. A replay link is
  // shown once; after it, and without one, the stored game goes on if the
  // program finds it can.
  function programArguments(seed, speed) {
    const link = new URLSearchParams(location.search).get(LINK);
    const file = opened;
    opened = null;
    replaying = file ? (file.watch ? file.from || 'file' : null) : link !== null && !linkWatched ? 'link' : null;
    kept = null;
    keptLink = null;
    const args = seed === null || file ? ['--seed', drawnSeed(), '--any-seed', '1'] : ['--seed', seed];
    if (replaying === 'link') linkWatched = true;
    if (replaying) {
      replayed = replaying === 'file' ? file.text : link;
      return args.concat(['--replay', replayed, '--speed-percent', String(Math.round(speed * 100))]);
    }
    const text = file ? file.text : stored();
    return text === null ? args : args.concat(['--resume', text]);
  }

  // The address that replays the game being played: its seed and keys.
  function replayLink() {
    if (replaying) return replaying === 'link' ? location.href : null;
    if (keptLink === null) return null;
    // Each word escaped as a query's value, "~" and all, and the blanks as "+".
    const url = new URL(location.href);
    url.search = '?' + LINK + '=' + keptLink.split(' ').map(encodeURIComponent).join('+');
    return url.href;
  }

  // A file of `parts` (texts or bytes) offered for download as `name`.
  function download(parts, name, type) {
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(new Blob(parts, { type }));
    anchor.download = name;
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(anchor.href), 0);
  }

  // The asciicast maker's script, loaded the first time one is asked for
  // (the one-file page has it inline), so that the page's first download
  // does not carry it.
  function castMaker() {
    if (typeof createArenatownCast === 'function') return Promise.resolve(createArenatownCast);
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'arenatown-cast.js';
      script.onload = () => resolve(createArenatownCast);
      script.onerror = () => {
        script.remove();
        reject();
      };
      document.body.appendChild(script);
    });
  }

  // The asciicast of a journal's game, as its lines' bytes: made by the
  // asciicast maker, which plays the journal into the recording at the
  // journal's times and draws nothing, keeps nothing.
  function asciicastOf(text) {
    return castMaker().then((create) => new Promise((resolve, reject) => {
      const lines = [];
      const page = { castLine: (bytes) => lines.push(bytes), castMade: (made) => (made ? resolve(lines) : reject()) };
      create({ page, arguments: ['--replay', text] }).catch(reject);
    }));
  }

  // The menu's journal controls. The replay link goes to the clipboard, and
  // into a field to copy by hand where the clipboard is closed to the page
  // (an address that is not secure, a browser that refuses); it stays on
  // the button as data-link. `start()` begins the next game.
  function attach(elements, start) {
    const { link, field, save, cast, open, file, offer, offerText, watch, goOn, over } = elements;
    const label = link.textContent;
    const showField = (text) => {
      field.hidden = false;
      field.value = text;
      field.focus();
      field.select();
    };
    link.addEventListener('click', () => {
      const text = replayLink();
      if (text === null) return;
      link.dataset.link = text;
      const done = (said) => () => {
        link.textContent = said;
        setTimeout(() => { link.textContent = label; }, 2000);
      };
      if (!navigator.clipboard) {
        showField(text);
        return;
      }
      navigator.clipboard.writeText(text).then(done('Link copied'), () => showField(text));
    });
    save.addEventListener('click', () => {
      if (kept !== null) download([kept], 'arenatown.journal', 'text/plain');
    });
    // Of the game being played, or else of the replay watched.
    cast.addEventListener('click', () => {
      const text = kept !== null ? kept : replayed;
      if (text === null || cast.disabled) return;
      cast.disabled = true;
      const label = cast.textContent;
      asciicastOf(text)
        .then((lines) => download(lines, 'arenatown.cast', 'application/x-asciicast'), () => {
          // The program did not load (no network, no kept site).
          cast.textContent = 'No asciicast: try again';
          setTimeout(() => { cast.textContent = label; }, 2000);
        })
        .finally(() => { cast.disabled = false; });
    });
    open.addEventListener('click', () => file.click());
    file.addEventListener('change', () => {
      const chosen = file.files[0];
      if (!chosen) return;
      chosen.text().then((text) => {
        opened = { text, name: chosen.name };
        offerText.textContent = chosen.name + ':';
        offer.hidden = false;
        watch.focus();
      });
      file.value = '';
    });
    const begin = (watching) => {
      if (!opened) return;
      opened.watch = watching;
      offer.hidden = true;
      start();
    };
    watch.addEventListener('click', () => begin(true));
    goOn.addEventListener('click', () => begin(false));
    return {
      // What the end of a game says: a replay is over, not the game.
      started() {
        over.textContent = replaying ? 'The replay is over.' : 'The game is over.';
      },
      refused() {
        over.textContent = replaying === 'file' ? 'This file holds no journal: a new game starts.'
          : 'This replay link holds no game: a new one starts.';
      },
      replaying: () => replaying,
      // The replay watched again from its start, at the pace chosen now.
      watchAgain() {
        if (replayed !== null) opened = { text: replayed, watch: true, from: replaying };
      },
      kept: () => kept,
    };
  }

  root.ArenatownJournal = { programArguments, keep, attach, stored };
})(typeof window !== 'undefined' ? window : globalThis);
