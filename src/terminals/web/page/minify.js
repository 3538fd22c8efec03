'use strict';
// Writes the page's scripts, in the order given, as one script without
// comments and blanks, with the parser and printer that emscripten itself
// minifies with, so that the page stays within its download budget.
// Usage: node minify.js EMSCRIPTEN_ROOT OUT IN...
const fs = require('fs');
const path = require('path');
const acorn = require('acorn');

const [emscripten, output, ...inputs] = process.argv.slice(2);
const terser = require(path.join(emscripten, 'third_party', 'terser'));
const code = inputs.map((input) => fs.readFileSync(input, 'utf8')).join('\n');
const tree = acorn.parse(code, { ecmaVersion: 'latest' });
fs.writeFileSync(output, terser.AST_Node.from_mozilla_ast(tree).print_to_string({ beautify: false }) + '\n');
