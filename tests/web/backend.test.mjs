// The browser backend's own tests (tests/web/backend, GoogleTest built for the browser) run in
// a page of headless Chromium with a touch screen and a device pixel ratio of 2: they need the
// page's canvas, events, local storage and Web Audio, which only a browser has.
//
// Needs the browser build in build/web/site (./scripts/web --build-only).
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch } from "./browser.mjs";
import { serve } from "./serve.mjs";

const site = process.env.COATWORK_SITE || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/site");

test("the browser backend's tests pass in the browser", { timeout: 120_000 }, async (t) => {
  const server = await serve(site);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const context = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 2, hasTouch: true });
  const page = await context.newPage();
  const output = [];
  page.on("console", (m) => output.push(m.text()));
  page.on("pageerror", (e) => output.push(`exception: ${e.message}`));
  const filter = process.env.COATWORK_WEB_FILTER ? `?filter=${encodeURIComponent(process.env.COATWORK_WEB_FILTER)}` : "";
  await page.goto(`${server.url}/tests.html${filter}`);
  try {
    await page.waitForFunction(() => window.Module && window.Module.testsDone !== undefined, null, { timeout: 100_000 });
  } catch (e) {
    assert.fail(`${e.message}\n${output.slice(-60).join("\n")}`);
  }
  const code = await page.evaluate(() => window.Module.testsDone);
  const failed = output.filter((l) => /^\[  FAILED  \]|Failure|exception:|aborted/.test(l));
  for (const l of output.filter((l) => /^\[ +(OK|FAILED|PASSED) +\]|tests? from .* ran/.test(l))) t.diagnostic(l);
  assert.equal(code, 0, [...failed, "", ...output.slice(-40)].join("\n"));
  assert.ok(output.some((l) => /^\[  PASSED  \] \d+ test/.test(l)), "no test ran");
});
