// Debian's Chromium, headless, drawing WebGL 2 with its software renderer (SwiftShader): the
// browser the tests play the game in. Sound may start without a press, so the page's Web Audio
// path runs too. Nothing is downloaded: playwright-core only drives the browser that is there.
import { chromium } from "playwright-core";
import fs from "node:fs";

export const chromiumPath = process.env.COATWORK_CHROMIUM || "/usr/bin/chromium";

export async function launch() {
  if (!fs.existsSync(chromiumPath)) throw new Error(`${chromiumPath} is missing: run ./scripts/bootstrap --web`);
  return chromium.launch({
    executablePath: chromiumPath,
    args: [
      "--use-gl=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      "--autoplay-policy=no-user-gesture-required",
      "--no-first-run",
    ],
  });
}

// Collects what a page reports as wrong: console errors, uncaught exceptions, failed loads.
export function watchErrors(page) {
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(`exception: ${e.message}`));
  page.on("requestfailed", (r) => errors.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => {
    if (r.status() >= 400) errors.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return errors;
}

// Resolves with the first console line that matches `pattern`, or rejects after `ms`.
export function consoleLine(page, pattern, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      page.off("console", listen);
      reject(new Error(`no console line matching ${pattern} within ${ms / 1000} s`));
    }, ms);
    const listen = (m) => {
      if (!pattern.test(m.text())) return;
      clearTimeout(timer);
      page.off("console", listen);
      resolve(m.text());
    };
    page.on("console", listen);
  });
}

// Every console line of the page, as it comes.
export function lines(page) {
  const all = [];
  page.on("console", (m) => all.push(m.text()));
  return all;
}

// Waits until `predicate` (which may be async) holds, asking every 100 ms; fails after `ms`.
export async function waitFor(what, predicate, ms) {
  const end = Date.now() + ms;
  while (!(await predicate())) {
    if (Date.now() > end) throw new Error(`${what}: not within ${ms / 1000} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
