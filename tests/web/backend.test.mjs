// The browser backend's own tests (tests/web/backend, GoogleTest built for the browser) run in
// a page of headless Chromium with a touch screen and a device pixel ratio of 2: they need the
// page's canvas, events, local storage, Web Audio and fetch, which only a browser has. The
// HTTP backend's tests fetch from routes of this test's server (/http/..., below).
//
// Needs the browser build's test-site, beside the site (./scripts/web --build-only).
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch } from "./browser.mjs";
import { serve } from "./serve.mjs";

const site = process.env.COATWORK_TEST_SITE || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/test-site");

// /http/bytes?n=N: byte i of the body is i % 251 (as the tests check it).
const pattern = Buffer.from(Array.from({ length: 65536 + 251 }, (_, i) => i % 251));

// Sends /http/bytes?n=N[&length=1][&tag=T] in chunks of 64 KiB as the client takes them; with
// length=1 it announces its length, else it goes chunked without one. A tagged reply keeps in
// `transfers` how many bytes went out, whether its connection closed and whether it was sent
// to its end.
function sendBytes(url, response, transfers) {
  const n = Number(url.searchParams.get("n"));
  const tag = url.searchParams.get("tag");
  const headers = { "content-type": "application/octet-stream", "cache-control": "no-store" };
  if (url.searchParams.get("length") === "1") headers["content-length"] = n;
  response.writeHead(200, headers);
  const transfer = { sent: 0, closed: false, finished: false };
  if (tag) transfers.set(tag, transfer);
  response.on("close", () => Object.assign(transfer, { closed: true, finished: response.writableFinished }));
  const more = () => {
    while (transfer.sent < n && !response.destroyed) {
      const size = Math.min(65536, n - transfer.sent);
      const chunk = pattern.subarray(transfer.sent % 251, (transfer.sent % 251) + size);
      transfer.sent += size;
      if (!response.write(chunk)) {
        response.once("drain", more);
        return;
      }
    }
    if (!response.destroyed) response.end();
  };
  more();
}

// The addresses the HTTP backend's tests fetch (tests/web/backend/WebHttpTest.cpp), all under
// /http/; anything else is the site's files. Given to this test's server alone.
function httpRoutes() {
  const transfers = new Map();
  const closedEarly = new Map();
  let counter = 0;
  const ok = Buffer.concat([Buffer.from("Coatwork \u00e9\u6f06\n", "utf8"), Buffer.from(Array.from({ length: 256 }, (_, i) => i))]);
  const plain = { "content-type": "text/plain; charset=utf-8", "cache-control": "no-store" };
  const handle = (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (!url.pathname.startsWith("/http/")) return false;
    switch (url.pathname) {
      case "/http/ok":
        response.writeHead(200, { "content-type": "application/octet-stream", "content-length": ok.length }).end(ok);
        break;
      case "/http/missing":
        response.writeHead(404, plain).end("no such thing\n");
        break;
      case "/http/moved":
        response.writeHead(302, { location: "/http/ok" }).end();
        break;
      case "/http/bytes":
        sendBytes(url, response, transfers);
        break;
      case "/http/announced": // 2 MiB announced, 64 KiB sent, then nothing
        response.writeHead(200, { "content-type": "application/octet-stream", "content-length": 2 * 1024 * 1024 });
        response.write(pattern.subarray(0, 65536));
        break;
      case "/http/silent": // never answers
        break;
      case "/http/stalls": // starts an answer and never ends it
        response.writeHead(200, plain);
        response.write("the first half");
        break;
      case "/http/held": // never answers; counts the connections the client closed while it waited
        response.on("close", () => {
          if (!response.writableFinished) closedEarly.set("held", (closedEarly.get("held") || 0) + 1);
        });
        break;
      case "/http/closed":
        response.writeHead(200, plain).end(String(closedEarly.get(url.searchParams.get("path")) || 0));
        break;
      case "/http/late":
        setTimeout(() => response.destroyed || response.writeHead(200, plain).end("late\n"), 300);
        break;
      case "/http/headers":
        response.writeHead(200, plain).end(`cookie: ${request.headers.cookie || "-"}\nreferer: ${request.headers.referer || "-"}\n`);
        break;
      case "/http/counter": // may be cached for an hour, it says
        response.writeHead(200, { "content-type": "text/plain", "cache-control": "max-age=3600" }).end(String(++counter));
        break;
      default:
        response.writeHead(404, plain).end("no such route\n");
    }
    return true;
  };
  return { handle, transfers };
}

test("the browser backend's tests pass in the browser", { timeout: 120_000 }, async (t) => {
  const routes = httpRoutes();
  const server = await serve(site, 0, routes.handle);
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
  for (const l of output.filter((l) => /^\[ +(OK|FAILED|PASSED|PAGE) +\]|tests? from .* ran/.test(l))) t.diagnostic(l);
  assert.equal(code, 0, [...failed, "", ...output.slice(-40)].join("\n"));
  assert.ok(output.some((l) => /^\[  PASSED  \] \d+ test/.test(l)), "no test ran");
  // The reply of 64 MiB with no length was cut off: the page ended the transfer past the first
  // MiB, rather than leaving it open or reading it to its end. (What went out before the
  // close depends on the sockets' buffers, a few MiB here.)
  if (output.some((l) => l.includes("WebHttp.EveryFailureEndsWithItsStatusAReasonAndNoBody"))) {
    const cut = routes.transfers.get("cut");
    assert.ok(cut, "the 64 MiB reply was never asked for");
    t.diagnostic(`the 64 MiB reply was cut off after ${cut.sent} bytes`);
    assert.ok(cut.closed, `the page left the 64 MiB reply open after ${cut.sent} bytes`);
    assert.ok(!cut.finished, "the 64 MiB reply went out to its end");
  }
});
