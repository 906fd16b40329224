// The whole game in headless Chromium, from the page served on 127.0.0.1: it loads, the kit
// downloads its configuration through the page's fetch, the autoplay plays level 1 to its
// celebration with touches sent through the page as touch events, the celebration shows the
// level's paint on the house and the ribbon, the stored level outlives a reload, and nothing
// was reported as an error on the way. Then the page as different devices, the kit's store and
// the site's settings across reloads, and the first wall painted by the browser's own mouse,
// keys and fingers, and by a gamepad read through the page's Gamepad API.
//
// Needs the browser build in build/web/site (./scripts/web --build-only).
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, lines, waitFor, watchErrors } from "./browser.mjs";
import { hsv, readPng } from "./png.mjs";
import { serve } from "./serve.mjs";

const site = process.env.COATWORK_SITE || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/site");

// Level 1 is painted sky blue, rgb(18, 187, 255): hue 197 degrees. Light and shade change its
// brightness, never its hue.
const paintHue = 197;
// The level-complete ribbon is a strong red, rgb(244, 88, 88) at its brightest.
const ribbon = { r: 244, g: 88, b: 88 };
// Level 2 is painted rose, rgb(248, 95, 209): hue 315 degrees.
const levelTwoHue = 315;

// Share of the pixels in rows [top, bottom) (fractions of the height) that `match`.
function share(image, top, bottom, match) {
  let n = 0, all = 0;
  for (let y = Math.floor(top * image.height); y < Math.floor(bottom * image.height); ++y) {
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      if (match(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) ++n;
      ++all;
    }
  }
  return n / all;
}

// The widest run of rows, as a share of the width, in which `match` holds across a row.
function widestRow(image, top, bottom, match) {
  let best = 0;
  for (let y = Math.floor(top * image.height); y < Math.floor(bottom * image.height); ++y) {
    let n = 0;
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 4;
      if (match(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) ++n;
    }
    best = Math.max(best, n / image.width);
  }
  return best;
}

const isPaint = (r, g, b) => {
  const c = hsv(r, g, b);
  return Math.abs(c.h - paintHue) <= 10 && c.s >= 0.8 && c.v >= 0.35;
};
const isLevelTwoPaint = (r, g, b) => {
  const c = hsv(r, g, b);
  return Math.abs(c.h - levelTwoHue) <= 12 && c.s >= 0.45 && c.v >= 0.4;
};
const isRibbon = (r, g, b) => Math.abs(r - ribbon.r) <= 24 && Math.abs(g - ribbon.g) <= 24 && Math.abs(b - ribbon.b) <= 24;

// The configuration server, at /config/ of the page's own server: the kit asks for
// <base><app key>?version=...&device_id=...&idfa=...&_=... (its app key is empty). The
// document keeps every tuning value at its default, so level 1 plays as without it.
function configServer() {
  const asked = [];
  const handle = (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (!url.pathname.startsWith("/config/")) return false;
    asked.push(url);
    response.writeHead(200, { "content-type": "application/json", "cache-control": "no-store" }).end('{"game_settings": {}}');
    return true;
  };
  return { handle, asked };
}

// The site served on 127.0.0.1 (with the test's own routes, if any) and a browser, both
// closed when the test ends.
async function open(t, routes) {
  const server = await serve(site, 0, routes);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  return { server, browser };
}

test("level 1 plays to its celebration by touch, its level outlives a reload, and no error is logged", { timeout: 240_000 }, async (t) => {
  const config = configServer();
  const { server, browser } = await open(t, config.handle);
  // A phone-sized page with a touch screen.
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = watchErrors(page);
  const log = lines(page);

  await page.goto(`${server.url}/index.html?seed=3&autoplay=1&platform=android&config-url=${encodeURIComponent(`${server.url}/config/`)}`);
  await waitFor("the first frame", async () => (await page.evaluate(() => document.body.dataset.state)) !== "loading", 60_000);
  // The kit asked for its configuration once, through fetch, and kept the document it got.
  await waitFor("the configuration download", () => log.some((l) => /^kit: (Saving config to|The configuration download failed|No configuration came)/.test(l)), 10_000);
  assert.equal(config.asked.length, 1);
  assert.equal(config.asked[0].pathname, "/config/");
  assert.equal(config.asked[0].searchParams.get("version"), "0.1.0");
  assert.match(config.asked[0].searchParams.get("device_id"), /^[0-9a-f-]{36}$/);
  assert.ok(log.some((l) => /^kit: Saving config to /.test(l)), log.filter((l) => l.startsWith("kit: ")).join("\n"));
  assert.equal(await page.evaluate(() => document.body.dataset.state), "playing");
  // On a phone the canvas takes the whole viewport.
  assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight, canvas.width, canvas.height]), [405, 720, 405, 720]);

  // The autoplay quits once the celebration has played for a while; its last frame stays.
  await waitFor("level 1 done", () => log.some((l) => /^autoplay: level 1 done \(1 of 1\)/.test(l)), 90_000);
  await waitFor("the game's end", async () => (await page.evaluate(() => document.body.dataset.state)) === "ended", 30_000);
  const shot = readPng(await page.locator("#canvas").screenshot());
  t.diagnostic(`celebration: ${shot.width}x${shot.height}`);
  // The house, in the middle of the screen, wears the level's paint...
  // (The house stands between the ribbon and the double-reward button, small on a phone's
  // screen; an unpainted or wrongly painted house has none of the paint at all.)
  const painted = share(shot, 0.3, 0.75, isPaint);
  assert.ok(painted > 0.05, `only ${(painted * 100).toFixed(1)}% of the house's band has level 1's paint`);
  // ...and the ribbon stretches across the top third.
  const ribbonRow = widestRow(shot, 0.1, 0.35, isRibbon);
  assert.ok(ribbonRow > 0.6, `the widest red row spans ${(ribbonRow * 100).toFixed(0)}% of the width`);

  // The next level was stored, in the browser's local storage...
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("coatwork.prefs")));
  assert.deepEqual(stored.level, { i: 2 });
  // ...and the page opened again plays level 2 from it: its painter and the cells it paints
  // wear level 2's paint, below the logo's band. A configuration server on the network named
  // in the page's address is passed over: anyone could have sent that link.
  const elsewhere = "https://config.example.org/config/";
  await page.goto(`${server.url}/index.html?seed=3&autoplay=1&platform=android&config-url=${encodeURIComponent(elsewhere)}`);
  await waitFor("the first frame after the reload", async () => (await page.evaluate(() => document.body.dataset.state)) === "playing", 60_000);
  assert.ok(log.some((l) => l.startsWith("config-url: only an address on this machine") && l.includes(elsewhere)));
  await waitFor("the kit's start", () => log.some((l) => l.startsWith("kit: No configuration address is set")), 10_000);
  assert.equal(config.asked.length, 1);
  let rose = 0;
  await waitFor("level 2's paint", async () => {
    rose = share(readPng(await page.locator("#canvas").screenshot()), 0.35, 0.8, isLevelTwoPaint);
    return rose > 0.01;
  }, 20_000);
  t.diagnostic(`level 2's paint covers ${(rose * 100).toFixed(1)}% of the wall's band`);

  assert.deepEqual(errors, []);
});

// Without a platform in its address, the page plays as the device it is opened on: a phone's
// browser as that phone (its touches and texts), anything else as the desktop.
test("a phone's browser plays as that phone, any other as the desktop", { timeout: 120_000 }, async (t) => {
  const { server, browser } = await open(t);
  const cases = [
    { what: "an Android phone", agent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36", touchPoints: 5, platform: "android" },
    { what: "an iPhone", agent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1", touchPoints: 5, platform: "ios" },
    { what: "an iPad, which calls itself a Mac", agent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15", touchPoints: 5, platform: "ios" },
    { what: "a Mac", agent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15", touchPoints: 0, platform: "desktop" },
    { what: "a Linux desktop", agent: "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Safari/537.36", touchPoints: 0, platform: "desktop" },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: { width: 405, height: 720 }, userAgent: c.agent });
    await context.addInitScript((n) => Object.defineProperty(navigator, "maxTouchPoints", { get: () => n }), c.touchPoints);
    const page = await context.newPage();
    const log = lines(page);
    await page.goto(`${server.url}/index.html?seed=3&frames=5`);
    await waitFor(`${c.what}: the game's start`, () => log.some((l) => l.startsWith("app: playing as on ")), 60_000);
    assert.ok(log.includes(`app: playing as on ${c.platform}`), `${c.what}: ${log.find((l) => l.startsWith("app: playing as on "))}`);
    await context.close();
  }
});

// The data folder lives in the browser's IndexedDB: the kit's device identifier made at the
// first start is the one it sends after a reload, and it is not made again.
test("the kit's store outlives a reload", { timeout: 120_000 }, async (t) => {
  const config = configServer();
  const { server, browser } = await open(t, config.handle);
  const context = await browser.newContext({ viewport: { width: 405, height: 720 } });
  const page = await context.newPage();
  const errors = watchErrors(page);
  const address = `${server.url}/index.html?seed=3&config-url=${encodeURIComponent(`${server.url}/config/`)}`;
  const starts = [];
  for (let start = 0; start < 2; ++start) {
    const log = lines(page);
    await page.goto(address);
    await waitFor(`start ${start + 1}: the configuration download`, () => log.some((l) => /^kit: Saving config to /.test(l)), 60_000);
    starts.push(log);
  }
  assert.equal(config.asked.length, 2);
  const [first, second] = config.asked.map((url) => url.searchParams.get("device_id"));
  assert.match(first, /^[0-9a-f-]{36}$/);
  assert.equal(second, first, "the reloaded page sends the device identifier of the first start");
  assert.ok(starts[0].some((l) => l.startsWith("kit: Saving Pluvo storage config to /coatwork/")), starts[0].filter((l) => l.startsWith("kit: ")).join("\n"));
  assert.ok(!starts[1].some((l) => l.startsWith("kit: Saving Pluvo storage config")), "the store was made again after the reload");
  assert.deepEqual(errors, []);
});

// A deployment names its configuration server in the site's own settings.json, beside the page:
// the kit asks that server. The host's copy is the one in force: once it names none, the copy
// the data folder kept from the last load is not used.
test("the site's settings.json names the configuration server, and the host's copy is the one in force", { timeout: 120_000 }, async (t) => {
  const config = configServer();
  let settings = "{}";
  const routes = (request, response) => {
    if (new URL(request.url, "http://127.0.0.1").pathname !== "/settings.json") return config.handle(request, response);
    response.writeHead(200, { "content-type": "application/json", "cache-control": "no-store" }).end(settings);
    return true;
  };
  const { server, browser } = await open(t, routes);
  const context = await browser.newContext({ viewport: { width: 405, height: 720 } });
  const page = await context.newPage();
  const errors = watchErrors(page);

  settings = JSON.stringify({ configUrl: `${server.url}/config/` });
  const first = lines(page);
  await page.goto(`${server.url}/index.html?seed=3`);
  await waitFor("the configuration download", () => first.some((l) => /^kit: Saving config to /.test(l)), 60_000);
  assert.equal(config.asked.length, 1);
  assert.equal(config.asked[0].pathname, "/config/");

  settings = "{}";
  const second = lines(page);
  await page.goto(`${server.url}/index.html?seed=3`);
  await waitFor("the kit's start after the reload", () => second.some((l) => l.startsWith("kit: No configuration address is set")), 60_000);
  assert.equal(config.asked.length, 1, "the settings of the last load were used again");
  assert.deepEqual(errors, []);
});

// The browser's own pointer, fingers and keys, through its input pipeline rather than events
// the page makes: level 1 starts with a press, and four moves paint the ring around the first
// wall's window, each move more of it, until the house turns to its next wall. The painter
// starts in the bottom right corner; the window fills the middle four cells. (Straight into
// the level's scene: a press on the loading scene's bar starts nothing.)
async function paintFirstWall(t, { context: options, address, init, start, moves }) {
  const { server, browser } = await open(t);
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, ...options });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(`${server.url}/index.html?seed=3&scene=GameplayScene${address}`);
  await waitFor("the first frame", async () => (await page.evaluate(() => document.body.dataset.state)) === "playing", 60_000);
  const painted = async () => share(readPng(await page.locator("#canvas").screenshot()), 0.3, 0.7, isPaint);
  const settle = () => new Promise((r) => setTimeout(r, 1200));
  await settle();
  await start(page);
  await settle();
  const shares = [await painted()];
  for (const [what, move] of moves.slice(0, -1)) {
    await move(page);
    await settle();
    shares.push(await painted());
    const [was, now] = shares.slice(-2);
    assert.ok(now > was + 0.03, `${what} painted nothing: ${(was * 100).toFixed(1)}% then ${(now * 100).toFixed(1)}%`);
  }
  // The last side of the ring finishes the wall: the next one turns in, its paint only under
  // the painter.
  await moves.at(-1)[1](page);
  await waitFor("the next wall", async () => (await painted()) < shares[1], 20_000);
  t.diagnostic(`paint share after each move: ${shares.map((s) => (s * 100).toFixed(1) + "%").join(", ")}`);
  assert.deepEqual(errors, []);
}

// From the middle of the canvas, 120 CSS pixels, in eight steps.
const from = { x: 200, y: 400 };
async function mouseDrag(page, dx, dy) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 8 });
  await page.mouse.up();
}
async function fingerDrag(page, dx, dy) {
  const cdp = await page.context().newCDPSession(page);
  const at = (f) => [{ x: from.x + dx * f, y: from.y + dy * f, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let i = 1; i <= 8; ++i) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i / 8) });
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

test("a desktop browser's mouse and arrow keys paint level 1's first wall", { timeout: 120_000 }, async (t) => {
  await paintFirstWall(t, {
    context: {},
    address: "",
    start: (page) => page.mouse.click(from.x, from.y),  // CLICK TO PLAY
    moves: [
      ["a drag to the left", (page) => mouseDrag(page, -120, 0)],
      ["a drag up", (page) => mouseDrag(page, 0, -120)],
      ["the right arrow key", (page) => page.keyboard.press("ArrowRight")],
      ["the down arrow key", (page) => page.keyboard.press("ArrowDown")],
    ],
  });
});

test("a phone browser's finger paints level 1's first wall", { timeout: 120_000 }, async (t) => {
  await paintFirstWall(t, {
    context: { isMobile: true, hasTouch: true },
    address: "&platform=android",
    start: (page) => page.touchscreen.tap(from.x, from.y),  // TAP TO PLAY
    moves: [
      ["a swipe to the left", (page) => fingerDrag(page, -120, 0)],
      ["a swipe up", (page) => fingerDrag(page, 0, -120)],
      ["a swipe to the right", (page) => fingerDrag(page, 120, 0)],
      ["a swipe down", (page) => fingerDrag(page, 0, 120)],
    ],
  });
});

// A gamepad as the page's Gamepad API gives it: one pad with the standard mapping, whose
// buttons and axes the test moves (a stand-in for navigator.getGamepads, installed before the
// page's own scripts run).
const fakePad = () => {
  const pad = {
    id: "Coatwork test pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.coatworkTestPad = pad;
  navigator.getGamepads = () => [pad];
};
const hold = (ms) => new Promise((r) => setTimeout(r, ms));
async function padButton(page, index) {
  await page.evaluate((i) => { const b = window.coatworkTestPad.buttons[i]; b.pressed = true; b.value = 1; }, index);
  await hold(150);
  await page.evaluate((i) => { const b = window.coatworkTestPad.buttons[i]; b.pressed = false; b.value = 0; }, index);
  await hold(150);
}
async function padStick(page, x, y) {
  await page.evaluate(([ax, ay]) => { window.coatworkTestPad.axes[0] = ax; window.coatworkTestPad.axes[1] = ay; }, [x, y]);
  await hold(150);
  await page.evaluate(() => { window.coatworkTestPad.axes[0] = 0; window.coatworkTestPad.axes[1] = 0; });
  await hold(150);
}

test("a gamepad paints level 1's first wall: A starts it, the d-pad and the stick slide", { timeout: 120_000 }, async (t) => {
  await paintFirstWall(t, {
    context: {},
    address: "",
    init: fakePad,
    start: (page) => padButton(page, 0),  // A
    moves: [
      ["the d-pad's left", (page) => padButton(page, 14)],
      ["the stick pushed up (the browser's y is down)", (page) => padStick(page, 0, -1)],
      ["the stick pushed right", (page) => padStick(page, 1, 0)],
      ["the d-pad's down", (page) => padButton(page, 13)],
    ],
  });
});

// A page waiting for the player draws only what moves: the animation frames keep coming at the
// display's rate, but on the waiting menu only the prompt's gentle pulse is drawn, twenty
// pictures a second; a click draws at once (the menu fades out at the display's rate).
test("a waiting page draws only what moves, and an input draws at once", { timeout: 120_000 }, async (t) => {
  const { server, browser } = await open(t);
  const page = await (await browser.newContext({ viewport: { width: 405, height: 720 } })).newPage();
  const errors = watchErrors(page);
  await page.goto(`${server.url}/index.html?seed=3`);
  await waitFor("the first frame", async () => (await page.evaluate(() => document.body.dataset.state)) === "playing", 60_000);
  const counts = () => page.evaluate(() => ({ drawn: Module.coatworkFramesDrawn || 0, run: (Module.coatworkFrameTimes || []).length }));
  const over = async (ms) => {
    const a = await counts();
    await new Promise((r) => setTimeout(r, ms));
    const b = await counts();
    return { drawn: b.drawn - a.drawn, run: b.run - a.run };
  };
  await new Promise((r) => setTimeout(r, 4000));  // the menu's first frames and the loading's fade
  const waiting = await over(1000);
  await page.mouse.click(200, 400);
  const afterClick = await over(300);
  t.diagnostic(`waiting 1 s: ${waiting.drawn} drawn of ${waiting.run} run; 0.3 s after a click: ${afterClick.drawn} of ${afterClick.run}`);
  assert.ok(waiting.run >= 30, `the animation frames stopped: ${waiting.run} in a second`);
  // The pulse's 20 pictures a second, whatever the rate the page runs at.
  assert.ok(waiting.drawn >= 10 && waiting.drawn <= Math.min(28, waiting.run * 0.55),
    `the waiting menu drew ${waiting.drawn} of ${waiting.run} frames in a second, not the pulse's 20`);
  assert.ok(afterClick.drawn >= afterClick.run * 0.8, `after the click only ${afterClick.drawn} of ${afterClick.run} frames were drawn`);
  assert.deepEqual(errors, []);
});
