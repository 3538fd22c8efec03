'use strict';
// Builds the page as one HTML file that works opened straight from disk: the
// scripts inline (the program's with its wasm inside), the font as a data URL.
// Usage: node one_file.js PAGE_DIR PROGRAM_JS FONT OUTPUT
const fs = require('fs');
const path = require('path');

const [pageDir, programJs, font, output] = process.argv.slice(2);
const scripts = {
  'keys.js': path.join(pageDir, 'keys.js'),
  'arenatown.js': programJs,
  'page.js': path.join(pageDir, 'page.js'),
};

let html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
// Everything is inline: there are no files to fetch ahead.
html = html.replace(/^<link rel="preload"[^>]*>\n/gm, '');
for (const [name, file] of Object.entries(scripts)) {
  const tag = '<script src="' + name + '"></script>';
  if (!html.includes(tag)) throw new Error('index.html has no ' + tag);
  // A "</script" inside the code would end the element early.
  const code = fs.readFileSync(file, 'utf8').replace(/<\/script/gi, '<\\/script');
  html = html.replace(tag, () => '<script>\n' + code + '\n</script>');
}
const fontUrl = 'url("Px_IBM_VGA9.ttf")';
if (!html.includes(fontUrl)) throw new Error('index.html has no ' + fontUrl);
html = html.replace(fontUrl, 'url("data:font/ttf;base64,' + fs.readFileSync(font).toString('base64') + '")');
fs.writeFileSync(output, html);
