// Measures the browser build in Debian's headless Chromium (SwiftShader's software WebGL 2),
// for docs/BROWSER.md: the gameplay frame's own time (from the frame's start to the end of its
// drawing calls, the autoplay playing seed 3 in a 540 x 960 canvas, as the native frame-time
// benchmark does offscreen), the browser's frame interval, and the time from navigation to the
// first frame. Measured, never asserted.
//
//   node tests/web/measure.mjs [build/web/site]
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launch } from "./browser.mjs";
import { serve } from "./serve.mjs";

const site = process.argv[2] || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/site");
const warmUp = 30, frames = 600, loads = 3;

const stats = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return { p50: s[Math.floor(s.length / 2)], p99: s[Math.min(s.length - 1, Math.floor((s.length * 99) / 100))], max: s[s.length - 1] };
};
const f = (v) => v.toFixed(2).padStart(7);

const server = await serve(site);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();

  const firstFrames = [];
  for (let i = 0; i < loads; ++i) {
    await page.goto(`${server.url}/index.html?seed=3`);
    await page.waitForFunction(() => window.coatworkTimings && window.coatworkTimings.firstFrame, null, { timeout: 60_000 });
    firstFrames.push(await page.evaluate(() => window.coatworkTimings.firstFrame));
    await page.evaluate(() => localStorage.clear());
  }

  await page.goto(`${server.url}/index.html?seed=3&autoplay=1000`);
  await page.waitForFunction((n) => window.Module && (window.Module.coatworkFrameTimes || []).length >= n, warmUp + frames, {
    timeout: 120_000,
    polling: 250,
  });
  const result = await page.evaluate(([skip, n]) => ({ work: window.Module.coatworkFrameTimes.slice(skip, skip + n), canvas: [canvas.width, canvas.height] }), [warmUp, frames]);
  // The interval between animation frames, over one more second.
  const intervals = await page.evaluate(
    () =>
      new Promise((done) => {
        const t = [];
        const tick = (now) => {
          t.push(now);
          if (t.length < 61) requestAnimationFrame(tick);
          else done(t.slice(1).map((v, i) => v - t[i]));
        };
        requestAnimationFrame(tick);
      }),
  );
  const work = stats(result.work), interval = stats(intervals);
  console.log(`canvas ${result.canvas.join("x")}, ${frames} gameplay frames after ${warmUp}, Chromium ${browser.version()}`);
  console.log(`gameplay frame (ms)      p50 ${f(work.p50)}  p99 ${f(work.p99)}  max ${f(work.max)}`);
  console.log(`animation frame interval p50 ${f(interval.p50)}  p99 ${f(interval.p99)}  max ${f(interval.max)}`);
  console.log(`navigation to first frame (ms, ${loads} loads from 127.0.0.1): ${firstFrames.map((v) => v.toFixed(0)).join(", ")}`);
} finally {
  await browser.close();
  await server.close();
}
