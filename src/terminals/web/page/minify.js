'use strict';
// Writes a page script without its comments and blanks, with the parser and
// printer that emscripten itself minifies with, so that the page stays within
// its download budget. Usage: node minify.js EMSCRIPTEN_ROOT IN OUT
const fs = require('fs');
const path = require('path');
const acorn = require('acorn');

const [emscripten, input, output] = process.argv.slice(2);
const terser = require(path.join(emscripten, 'third_party', 'terser'));
const tree = acorn.parse(fs.readFileSync(input, 'utf8'), { ecmaVersion: 'latest' });
fs.writeFileSync(output, terser.AST_Node.from_mozilla_ast(tree).print_to_string({ beautify: false }) + '\n');
