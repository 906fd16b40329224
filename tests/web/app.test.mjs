// The site as an installable web app, in headless Chromium: the first visit keeps the game's
// files, a visit without a network starts from them and plays level 1 to its celebration, a
// new deployment installs in the background and takes over at the start after, and the
// manifest is one Chromium takes, with icons that are there at the sizes it says.
//
// Needs the browser build in build/web/site (./scripts/web --build-only).
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, lines, waitFor, watchErrors } from "./browser.mjs";
import { readPng } from "./png.mjs";
import { serve } from "./serve.mjs";

const site = process.env.COATWORK_SITE || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/site");

// What the worker keeps, typed here by hand: a file the build leaves out of its list would
// need the network.
const gameFiles = ["index.html", "coatwork.js", "coatwork.wasm", "coatwork.data", "manifest.webmanifest",
                   "icons/coatwork-192.png", "icons/coatwork-512.png", "icons/coatwork-maskable-512.png"];

// The build's name as the worker says it ("const build = ...").
const buildOf = (folder) => /const build = "([0-9a-f]{16})";/.exec(fs.readFileSync(path.join(folder, "service-worker.js"), "utf8"))[1];

// The site of `folder` with a network that can be cut: while `offline.on`, every request is
// refused before it is answered (as a phone in a tunnel), for the worker's fetches as for the
// page's. Keeps the paths asked for, and answers settings.json and /config/ (a configuration
// server whose document keeps every tuning value at its default) itself.
async function siteWithNetwork(t, folder) {
  const asked = [];
  const offline = { on: false };
  let server;
  const routes = (request, response) => {
    if (offline.on) {
      request.socket.destroy();
      return true;
    }
    const url = new URL(request.url, "http://127.0.0.1");
    asked.push(url.pathname);
    const json = { "content-type": "application/json", "cache-control": "no-store" };
    if (url.pathname === "/settings.json") {
      response.writeHead(200, json).end(JSON.stringify({ configUrl: `${server.url}/config/` }));
      return true;
    }
    if (url.pathname === "/config/") {
      response.writeHead(200, json).end('{"game_settings": {}}');
      return true;
    }
    return false;
  };
  server = await serve(folder, 0, routes);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  return { server, browser, asked, offline };
}

// Each cache of the page's origin and the addresses it holds, relative to the site.
function cachesOf(page, base) {
  return page.evaluate(async (base) => {
    const all = {};
    for (const name of await caches.keys()) {
      const keys = await (await caches.open(name)).keys();
      all[name] = keys.map((r) => r.url.replace(base + "/", "")).sort();
    }
    return all;
  }, base);
}

// The page's state; nothing while it loads again.
const state = (page) => page.evaluate(() => document.body.dataset.state).catch(() => undefined);

test("the first visit keeps the game's files; without a network it starts from them, plays level 1 and keeps the level", { timeout: 120_000 }, async (t) => {
  const { server, browser, asked, offline } = await siteWithNetwork(t, site);
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = watchErrors(page);

  // The first visit: the worker installs once the game draws and keeps every file.
  const first = lines(page);
  await page.goto(`${server.url}/index.html?seed=3&platform=android`);
  await waitFor("the first frame", async () => (await state(page)) === "playing", 60_000);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Its own configuration download done, so that neither its request nor its log line is
  // taken for the next visit's on a slow machine.
  await waitFor("the first visit's configuration", () => first.some((l) => /^kit: Saving config to /.test(l)), 60_000);
  const kept = await cachesOf(page, server.url);
  assert.deepEqual(kept[`coatwork-${buildOf(site)}`], [...gameFiles].sort());
  assert.deepEqual(kept["coatwork-answers"], ["settings.json"]);

  // The next visit takes the game from the cache and asks the network only for the site's
  // settings and the configuration server, whose answers the worker keeps.
  const before = asked.length;
  const second = lines(page);
  await page.goto(`${server.url}/index.html?seed=3&platform=android`);
  await waitFor(
    "the configuration download",
    () => second.some((l) => /^kit: Saving config to /.test(l)) && asked.slice(before).includes("/config/"),
    60_000,
  );
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the worker does not serve the second visit");
  assert.deepEqual(asked.slice(before).filter((p) => p !== "/service-worker.js").sort(), ["/config/", "/settings.json"]);
  await waitFor("the kept configuration", async () => (await cachesOf(page, server.url))["coatwork-answers"].length === 2, 5_000);

  // No network: the page, the game and its settings come from the cache, and the kit gets
  // the configuration it was given last.
  offline.on = true;
  await context.setOffline(true);
  const log = lines(page);
  await page.goto(`${server.url}/index.html?seed=3&autoplay=1&platform=android`);
  await waitFor("the first frame offline", async () => (await state(page)) === "playing", 60_000);
  await waitFor("the kit's start", () => log.some((l) => /^kit: (Saving config to|The configuration download failed|No configuration)/.test(l)), 10_000);
  assert.ok(log.some((l) => /^kit: Saving config to /.test(l)), log.filter((l) => l.startsWith("kit: ")).join("\n"));
  await waitFor("level 1 done", () => log.some((l) => /^autoplay: level 1 done \(1 of 1\)/.test(l)), 90_000);
  await waitFor("the game's end", async () => (await state(page)) === "ended", 30_000);
  assert.deepEqual((await page.evaluate(() => JSON.parse(localStorage.getItem("coatwork.prefs")))).level, { i: 2 });

  // Started again without a network, the game finds the level it reached.
  await page.goto(`${server.url}/index.html?seed=3&platform=android`);
  await waitFor("the first frame of the next start", async () => (await state(page)) === "playing", 60_000);
  assert.deepEqual((await page.evaluate(() => JSON.parse(localStorage.getItem("coatwork.prefs")))).level, { i: 2 });
  assert.deepEqual(errors, []);
});

test("a new deployment downloads in the background while a visit plays, and takes over at the next start", { timeout: 240_000 }, async (t) => {
  // A copy of the site to deploy anew: one file changed, and the worker's build with it.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "coatwork-site-"));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  fs.cpSync(site, folder, { recursive: true });
  const { server, browser } = await siteWithNetwork(t, folder);
  const context = await browser.newContext({ viewport: { width: 405, height: 720 } });
  const page = await context.newPage();
  const errors = watchErrors(page);
  const address = `${server.url}/index.html?seed=3`;
  const marked = () => page.evaluate(() => document.documentElement.outerHTML.includes("<!-- the second deployment -->"));

  await page.goto(address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const first = buildOf(folder);

  const html = path.join(folder, "index.html");
  fs.writeFileSync(html, fs.readFileSync(html, "utf8").replace("</body>", "<!-- the second deployment -->\n</body>"));
  const worker = path.join(folder, "service-worker.js");
  const next = "0123456789abcdef";
  fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(`const build = "${first}";`, `const build = "${next}";`));

  // The visit after the deployment still plays the build it started with; the new one
  // downloads meanwhile and waits.
  let loads = 0;
  page.on("load", () => ++loads);
  await page.goto(address);
  await waitFor("the first frame", async () => (await state(page)) === "playing", 60_000);
  await waitFor("the new deployment's download", () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.waiting !== null;
  }), 100_000);
  assert.equal(await marked(), false);
  assert.equal(await state(page), "playing");
  assert.equal(loads, 1, "the page was loaded again while it played");
  assert.ok(`coatwork-${first}` in (await cachesOf(page, server.url)));

  // The next start hands over before anything plays, and the old cache goes.
  const log = lines(page);
  await page.goto(address);
  await waitFor("the first frame of the new deployment", async () => (await state(page)) === "playing", 60_000);
  assert.equal(await marked(), true, log.filter((l) => l.startsWith("app: ")).join("\n"));
  await waitFor("the old cache's removal", async () => !(`coatwork-${first}` in (await cachesOf(page, server.url))), 10_000);
  const kept = await cachesOf(page, server.url);
  assert.deepEqual(Object.keys(kept).sort(), ["coatwork-" + next, "coatwork-answers"]);
  assert.deepEqual(kept["coatwork-" + next], [...gameFiles].sort());
  assert.deepEqual(errors, []);
});

// Chromium's own reading of the manifest, and what it finds missing to install the app.
test("the manifest is Chromium's to install, and its icons are there at their sizes", { timeout: 60_000 }, async (t) => {
  const { server, browser } = await siteWithNetwork(t, site);
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${server.url}/index.html?seed=3&frames=5`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const { errors, data, manifest } = await cdp.send("Page.getAppManifest");
  assert.deepEqual(errors, []);
  // What Chromium keeps of it leaves out the short name and the icons' purposes.
  const raw = JSON.parse(data);
  assert.equal(manifest.name, "Coatwork");
  assert.equal(raw.short_name, "Coatwork");
  assert.equal(manifest.display, "kFullscreen");
  assert.equal(manifest.orientation, "PORTRAIT");
  // The loading screen's sky, as the page's cover shows it while the game loads.
  assert.equal(manifest.backgroundColor, "rgba(111,184,245,1)");
  assert.equal(manifest.themeColor, "rgba(111,184,245,1)");
  assert.equal(manifest.startUrl, `${server.url}/index.html`);
  const icons = manifest.icons.map((i, n) => ({ src: i.url.replace(server.url + "/", ""), sizes: i.sizes, purpose: raw.icons[n].purpose ?? "any" }));
  for (const wanted of ["192x192", "512x512"]) assert.ok(icons.some((i) => i.sizes === wanted && i.purpose.split(" ").includes("any")), `no icon of ${wanted}`);
  assert.ok(icons.some((i) => i.purpose.split(" ").includes("maskable")), "no maskable icon");
  for (const icon of icons) {
    const reply = await page.request.get(`${server.url}/${icon.src}`);
    assert.equal(reply.status(), 200, icon.src);
    const png = readPng(await reply.body());
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  // Installable, but for the test's own browser being a private one.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), []);
});
