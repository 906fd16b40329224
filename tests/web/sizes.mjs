// The browser build's download: each file the page loads, as built and compressed the way a
// static host serves it (gzip at level 9, Brotli at quality 11). Measured, never asserted.
//
//   node tests/web/sizes.mjs build/web/site
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const site = process.argv[2] || "build/web/site";
const files = ["index.html", "coatwork.js", "coatwork.wasm", "coatwork.data"];
const kib = (n) => `${(n / 1024).toFixed(0).padStart(6)} KiB`;
let total = [0, 0, 0];
console.log(`${"file".padEnd(16)}${"built".padStart(11)}${"gzip -9".padStart(12)}${"brotli".padStart(12)}`);
for (const name of files) {
  const file = path.join(site, name);
  if (!fs.existsSync(file)) {
    console.log(`${name.padEnd(16)} missing`);
    continue;
  }
  const bytes = fs.readFileSync(file);
  const sizes = [
    bytes.length,
    zlib.gzipSync(bytes, { level: 9 }).length,
    zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  ];
  total = total.map((t, i) => t + sizes[i]);
  console.log(`${name.padEnd(16)}${sizes.map((s) => kib(s).padStart(12)).join("")}`);
}
console.log(`${"the page".padEnd(16)}${total.map((s) => kib(s).padStart(12)).join("")}`);
