// The browser build's download: each file the page loads, as built and compressed the way a
// static host serves it (gzip at level 9, Brotli at quality 11), then the web app's own files
// (the service worker, the manifest and the icons), which the worker keeps beside the game's
// on the first visit. Measured, never asserted.
//
//   node tests/web/sizes.mjs build/web/site
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const site = process.argv[2] || "build/web/site";
const files = ["index.html", "coatwork.js", "coatwork.wasm", "coatwork.data"];
const app = ["service-worker.js", "manifest.webmanifest", "icons/coatwork-192.png", "icons/coatwork-512.png", "icons/coatwork-maskable-512.png"];
const kib = (n) => `${(n / 1024).toFixed(0).padStart(6)} KiB`;
console.log(`${"file".padEnd(31)}${"built".padStart(11)}${"gzip -9".padStart(12)}${"brotli".padStart(12)}`);
let total = [0, 0, 0];
const row = (name, sizes) => console.log(`${name.padEnd(31)}${sizes.map((s) => kib(s).padStart(12)).join("")}`);
for (const [i, name] of [...files, ...app].entries()) {
  const file = path.join(site, name);
  if (!fs.existsSync(file)) {
    console.log(`${name.padEnd(31)} missing`);
    continue;
  }
  const bytes = fs.readFileSync(file);
  const sizes = [
    bytes.length,
    zlib.gzipSync(bytes, { level: 9 }).length,
    zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  ];
  total = total.map((t, k) => t + sizes[k]);
  row(name, sizes);
  if (i === files.length - 1) row("the page", total);
}
row("the page with the app's files", total);
