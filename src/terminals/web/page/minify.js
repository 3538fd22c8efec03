'use strict';
// Writes the page's scripts, in the order given, as one script without
// comments and blanks, with the parser and printer that emscripten itself
// minifies with; or the page itself with its style sheet's blanks and
// comments taken out. So the page stays within its download budget.
// Usage: node minify.js EMSCRIPTEN_ROOT OUT IN...  |  node minify.js --page IN OUT
const fs = require('fs');
const path = require('path');

function minifyPage(input, output) {
  const html = fs.readFileSync(input, 'utf8').replace(/<style>[\s\S]*?<\/style>/, (css) =>
    css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ').replace(/ ?([{};:,>]) ?/g, '$1'));
  fs.writeFileSync(output, html);
}

function minifyScripts(emscripten, output, inputs) {
  const acorn = require('acorn');
  const terser = require(path.join(emscripten, 'third_party', 'terser'));
  const code = inputs.map((input) => fs.readFileSync(input, 'utf8')).join('\n');
  const tree = acorn.parse(code, { ecmaVersion: 'latest' });
  fs.writeFileSync(output, terser.AST_Node.from_mozilla_ast(tree).print_to_string({ beautify: false }) + '\n');
}

const args = process.argv.slice(2);
if (args[0] === '--page') minifyPage(args[1], args[2]);
else minifyScripts(args[0], args[1], args.slice(2));
