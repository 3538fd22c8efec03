'use strict';
// Writes the page's scripts, in the order given, as one script without
// comments and blanks and with short local names, with the parser and
// printer that emscripten itself minifies with; or the page itself with its style sheet's blanks and
// comments taken out. So the page stays within its download budget.
// Or, with --names, the program's own script with its local names made short
// in place (emscripten without its closure step leaves them long; its names
// seen from outside are quoted properties, which stay as they are).
// Usage: node minify.js EMSCRIPTEN_ROOT OUT IN...  |  node minify.js --page IN OUT
//        node minify.js --names EMSCRIPTEN_ROOT FILE
const fs = require('fs');
const path = require('path');

function minifyPage(input, output) {
  const html = fs.readFileSync(input, 'utf8').replace(/<style>[\s\S]*?<\/style>/, (css) =>
    css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ').replace(/ ?([{};:,>]) ?/g, '$1'));
  fs.writeFileSync(output, html);
}

// The script `code` printed without comments and blanks, its local names
// made short; the top level's names, which the page's scripts share, stay.
function minified(emscripten, code) {
  const acorn = require('acorn');
  const terser = require(path.join(emscripten, 'third_party', 'terser'));
  const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(code, { ecmaVersion: 'latest' }));
  tree.figure_out_scope({});
  tree.compute_char_frequency({});
  tree.mangle_names({ toplevel: false });
  return tree.print_to_string({ beautify: false }) + '\n';
}

function minifyScripts(emscripten, output, inputs) {
  fs.writeFileSync(output, minified(emscripten, inputs.map((input) => fs.readFileSync(input, 'utf8')).join('\n')));
}

function shortenNames(emscripten, file) {
  fs.writeFileSync(file, minified(emscripten, fs.readFileSync(file, 'utf8')));
}

const args = process.argv.slice(2);
if (args[0] === '--page') minifyPage(args[1], args[2]);
else if (args[0] === '--names') shortenNames(args[1], args[2]);
else minifyScripts(args[0], args[1], args.slice(2));
