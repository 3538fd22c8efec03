'use strict';
// Builds the page as one HTML file that works opened straight from disk: the
// scripts inline (the program's with its wasm inside), the font as a data URL.
// Usage: node one_file.js SITE_DIR PROGRAM_JS FONT OUTPUT (the page as the site has it)
const fs = require('fs');
const path = require('path');

const [siteDir, programJs, font, output] = process.argv.slice(2);

let html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
// Everything is inline: there are no files to fetch ahead.
html = html.replace(/^<link rel="preload"[^>]*>\n/gm, '');
html = html.replace(/<script src="([a-z_]+\.js)"><\/script>/g, (tag, name) => {
  const file = name === 'arenatown.js' ? programJs : path.join(siteDir, name);
  // A "</script" inside the code would end the element early.
  const code = fs.readFileSync(file, 'utf8').replace(/<\/script/gi, '<\\/script');
  return '<script>\n' + code + '\n</script>';
});
if (!html.includes('<script>\n')) throw new Error('index.html has no scripts');
const fontUrl = 'url("Px_IBM_VGA9.ttf")';
if (!html.includes(fontUrl)) throw new Error('index.html has no ' + fontUrl);
html = html.replace(fontUrl, 'url("data:font/ttf;base64,' + fs.readFileSync(font).toString('base64') + '")');
fs.writeFileSync(output, html);
