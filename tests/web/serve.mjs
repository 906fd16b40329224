// The static server of the browser build, for ./scripts/web and the browser tests: files of
// one folder on 127.0.0.1 only, with the types a browser needs (application/wasm lets it
// compile the module while it downloads), never cached, gzip-compressed when asked, as a
// static host would serve them.
//
//   node tests/web/serve.mjs [--port N] FOLDER
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

// Serves `folder` on 127.0.0.1:`port` (0: any free port). Resolves to { url, close() }. A
// test may pass `handle(request, response)`, asked first for every request: it answers the
// addresses it knows and returns true, or returns false for the files to answer. ./scripts/web
// passes none: the game's page is served files alone.
export function serve(folder, port = 0, handle = null) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (handle && handle(request, response)) return;
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(root, "." + name);
    // Nothing outside the folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
        return;
      }
      const headers = { "content-type": types[path.extname(file)] || "application/octet-stream", "cache-control": "no-store" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        headers["content-encoding"] = "gzip";
        bytes = zlib.gzipSync(bytes, { level: 6 });
      }
      response.writeHead(200, headers).end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () =>
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        // Connections a test left waiting on an answer end with the server.
        close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
      }),
    );
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let port = 8080;
  const at = args.indexOf("--port");
  if (at >= 0) {
    port = Number(args[at + 1]);
    args.splice(at, 2);
  }
  if (args.length !== 1 || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node tests/web/serve.mjs [--port N] FOLDER");
    process.exit(2);
  }
  const { url } = await serve(args[0], port);
  console.log(`Coatwork is served at ${url}/ (Ctrl+C stops it)`);
}
