// The site as a static host sends it: gzip for what compresses when the
// browser asks for it (pictures as they are), an ETag that a request asking
// again with it is answered by 304, and a count of the bodies' bytes sent for
// each path, to measure what a visit transfers. `extra`: further files, by
// path, served from memory.
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
};
const kAsTheyAre = new Set(['.png']);

export async function serveSite(siteDir, extra = {}) {
  const site = resolve(siteDir);
  const sent = new Map();
  const gzipped = new Map();
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://host').pathname;
    let body = extra[path];
    let file = path;
    if (body === undefined) {
      file = normalize(path.endsWith('/') ? `${path}index.html` : path);
      const full = join(site, file);
      if (!full.startsWith(site) || !existsSync(full) || !statSync(full).isFile()) {
        response.writeHead(404).end();
        return;
      }
      body = readFileSync(full);
    }
    const type = kTypes[extname(file)] ?? 'application/octet-stream';
    const etag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, { etag }).end();
      return;
    }
    const headers = { 'content-type': type, etag };
    if (!kAsTheyAre.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      const key = `${file}:${body.length}`;
      if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers['content-encoding'] = 'gzip';
    }
    headers['content-length'] = body.length;
    sent.set(path, (sent.get(path) ?? 0) + body.length);
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    // The bytes sent for each path since the last reset.
    sent: () => new Map(sent),
    reset: () => sent.clear(),
    stop: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
