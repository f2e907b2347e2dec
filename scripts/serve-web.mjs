#!/usr/bin/env node
// Serves the web build (build/web) on 127.0.0.1, gzip-compressed for browsers that ask, and prints
// its address. Usage: serve-web.mjs [FOLDER] [PORT]; port 0 takes any free one. Also imported by the
// browser test, which serves the same way.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const k_Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Resolves with { server, url } once listening.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      let body = await readFile(file);
      const headers = {
        'Content-Type': k_Types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        const key = file + ':' + body.length;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' ? 404 : 500).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8080);
  const { url } = await serve(folder, port);
  console.log(`Still Standing is served at ${url} (Ctrl+C stops)`);
}
