'use strict';
// A static file server for the page's tests: serves DIR on 127.0.0.1 on a
// free port (or PORT) and prints "port N" once it listens, gzipped to a
// browser that takes it, as a web server serves a site.
// Usage: node static_server.js DIR [PORT]
// start(DIR) runs it as a process of its own and resolves to { port, stop }.
const { spawn } = require('child_process');
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
// Already compressed.
const stored = new Set(['.woff2', '.png']);

function serve(root, port) {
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
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
      if (!stored.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        headers['Content-Encoding'] = 'gzip';
        data = zlib.gzipSync(data, { level: 9 });
      }
      response.writeHead(200, headers);
      response.end(data);
    });
  });
  server.listen(port, '127.0.0.1', () => console.log('port ' + server.address().port));
}

function start(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [__filename, dir, String(port)], { stdio: ['pipe', 'pipe', 'inherit'] });
    child.on('error', reject);
    child.stdout.once('data', (data) => {
      const match = /port (\d+)/.exec(data.toString());
      if (!match) reject(new Error('server: ' + data));
      else resolve({ port: Number(match[1]), stop: () => child.kill(), exited: new Promise((done) => child.on('exit', done)) });
    });
  });
}

if (require.main === module) {
  serve(path.resolve(process.argv[2]), Number(process.argv[3] || 0));
  // Started by start(): a parent that dies without stopping the server closes
  // this pipe, and the server goes with it.
  process.stdin.on('end', () => process.exit(0));
  process.stdin.resume();
}
module.exports = { start };
