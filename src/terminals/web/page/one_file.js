'use strict';
// Builds the page as one HTML file that works opened straight from disk and
// fetches nothing: the scripts inline (the program's with its wasm inside),
// the font and the icon as data URLs, no manifest (nothing to install from a
// file). The asciicast maker, which the site loads when asked, is inline too,
// after the page's scripts.
// Usage: node one_file.js SITE_DIR PROGRAM_JS CAST_JS OUTPUT (the page and programs as the site has them)
const fs = require('fs');
const path = require('path');

const [siteDir, programJs, castJs, output] = process.argv.slice(2);

let html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
// Everything is inline: there are no files to fetch ahead.
html = html.replace(/^<link rel="preload"[^>]*>\n/gm, '');
html = html.replace(/^<template id="after-first-screen">.*<\/template>\n/m, '');
// A "</script" inside the code would end the element early.
const script = (file) => '<script>\n' + fs.readFileSync(file, 'utf8').replace(/<\/script/gi, '<\\/script') + '\n</script>';
html = html.replace(/<script src="([a-z_]+\.js)"><\/script>/g, (tag, name) =>
  script(name === 'arenatown.js' ? programJs : path.join(siteDir, name)));
if (!html.includes('<script>\n')) throw new Error('index.html has no scripts');
if (!html.includes('</body>')) throw new Error('index.html has no end of its body');
html = html.replace('</body>', () => script(castJs) + '\n</body>');

function inline(reference, file, type) {
  if (!html.includes(reference)) throw new Error('index.html has no ' + reference);
  const data = fs.readFileSync(path.join(siteDir, file)).toString('base64');
  html = html.replace(reference, reference.replace(file, 'data:' + type + ';base64,' + data));
}
inline('url("Px_IBM_VGA9.woff2")', 'Px_IBM_VGA9.woff2', 'font/woff2');
inline('href="arenatown.svg"', 'arenatown.svg', 'image/svg+xml');
fs.writeFileSync(output, html);
