'use strict';
// A static file server for the page's tests: serves DIR on 127.0.0.1 on a
// free port and prints "port N" once it listens. Usage: node static_server.js DIR
// start(DIR) runs it as a process of its own and resolves to { port, stop }.
const { spawn } = require('child_process');
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
};

function serve(root) {
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      name = null;
    }
    const file = name === null ? null : path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (file === null || !file.startsWith(root + path.sep)) {
      response.writeHead(400).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  server.listen(0, '127.0.0.1', () => console.log('port ' + server.address().port));
}

function start(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [__filename, dir], { stdio: ['pipe', 'pipe', 'inherit'] });
    child.on('error', reject);
    child.stdout.once('data', (data) => {
      const match = /port (\d+)/.exec(data.toString());
      if (!match) reject(new Error('server: ' + data));
      else resolve({ port: Number(match[1]), stop: () => child.kill() });
    });
  });
}

if (require.main === module) {
  serve(path.resolve(process.argv[2]));
  // Started by start(): a parent that dies without stopping the server closes
  // this pipe, and the server goes with it.
  process.stdin.on('end', () => process.exit(0));
  process.stdin.resume();
}
module.exports = { start };
