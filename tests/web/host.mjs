// A static host as the page meets it on the web: each file with its type and a modification date, and sent
// compressed where the build left a compressed copy beside it (NAME.br, NAME.gz) and the browser accepts
// that coding, as nginx's gzip_static and brotli_static or a static hosting service do.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
                       '.json': 'application/manifest+json', '.png': 'image/png' };

// The codings a request accepts, by name (q=0 refuses one).
function accepted(acceptEncoding) {
  const names = new Set();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const refused = parameters.some((p) => /^\s*q=0(\.0*)?\s*$/.test(p));
    if (name && !refused) names.add(name);
  }
  return names;
}

// The body to send for `file` and its headers: the best compressed copy the request accepts, else the file.
export function encodedFile(file, acceptEncoding) {
  const codings = accepted(acceptEncoding);
  const headers = { vary: 'Accept-Encoding' };
  for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (codings.has(coding) && fs.existsSync(file + suffix))
      return { body: fs.readFileSync(file + suffix), headers: { ...headers, 'content-encoding': coding } };
  }
  return { body: fs.readFileSync(file), headers };
}

// Serves `site` at a free port of 127.0.0.1; `extraHeaders` go with every file. Resolves to the server.
// `copies` puts the site in folders of the server instead of at its root, each copy with a function that
// may change a file's text (a copy of another build); while `offline` is set no request is answered.
export async function serveSite(site, extraHeaders = {}, copies = { '/': null }) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    const pathname = new URL(request.url, 'http://localhost').pathname;
    if (server.offline) {
      request.socket.destroy();
      return;
    }
    const folder = Object.keys(copies).filter((f) => pathname.startsWith(f)).sort((a, b) => b.length - a.length)[0];
    let name = folder === undefined ? '' : '/' + pathname.slice(folder.length);
    if (name === '/') name = '/index.html';
    const file = path.join(root, path.normalize(name));
    if (!folder || !file.startsWith(root) || !types[path.extname(file)] || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'content-type': 'text/plain' });
      response.end('not found');
      return;
    }
    let { body, headers } = encodedFile(file, request.headers['accept-encoding']);
    const changed = copies[folder] && copies[folder](name, fs.readFileSync(file, 'utf8'));
    if (changed) {
      body = Buffer.from(changed);
      headers = {};
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)], 'content-length': body.length,
                              'last-modified': fs.statSync(file).mtime.toUTCString(), ...headers, ...extraHeaders });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}
