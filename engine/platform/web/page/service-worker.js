// The game's files kept on the device, so that Coatwork starts without a network and from the
// home screen like an app. The build writes in which files make the game and a hash of them
// (engine/platform/web/page/stamp-worker.cmake): a new deployment is a new worker.
//
// - The game's files (the page, coatwork.js, .wasm, .data, the manifest and the icons) come
//   from the cache of this build, "coatwork-<hash>", filled when the worker installs.
// - A new deployment installs in the background while the old one plays on, and waits. The
//   page hands over to it at its next start, before the game begins (index.html), never in
//   the middle of a level; the new worker then deletes the old caches.
// - Anything else the game asks for (the site's settings.json, the configuration server) goes
//   to the network first; the last answer is kept, and given only when the network fails.
"use strict";

const build = "@COATWORK_BUILD@";
const files = [@COATWORK_FILES@];
const cacheName = "coatwork-" + build;
// What the network gave for the other addresses, for when it gives nothing.
const answersName = "coatwork-answers";
// An answer larger than this is not kept (the game takes no larger download either).
const keptBytesMax = 1024 * 1024;

const scope = new URL(self.registration.scope);
const fileAt = (name) => new URL(name, scope).href;
const fileAddresses = new Set(files.map(fileAt));
const page = fileAt("index.html");

self.addEventListener("install", (event) => {
  // Asked anew of the host ("no-cache" revalidates whatever the browser's HTTP cache holds),
  // so that the cache holds this deployment's files and no older copy.
  const settings = fileAt("settings.json");
  event.waitUntil(
    Promise.all([
      caches.open(cacheName).then((cache) => cache.addAll(files.map((name) => new Request(fileAt(name), { cache: "no-cache" })))),
      // The deployment's settings as they are now, for a start without a network before any
      // other visit had the worker. A site without them installs all the same.
      fetch(settings, { cache: "no-cache" }).then((response) => keep(settings, response)).catch(() => {}),
    ]),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys().then((names) =>
      Promise.all(names.filter((name) => name.startsWith("coatwork-") && name !== cacheName && name !== answersName).map((name) => caches.delete(name))),
    ),
  );
});

// The page asks a waiting worker to take over at its start, while nothing plays yet.
self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "coatwork-take-over") self.skipWaiting();
});

// The key an answer is kept under: its address without the query, which the game's requests
// fill with what changes every time (the configuration server's "&_=").
const answerKey = (url) => {
  const key = new URL(url);
  key.search = "";
  key.hash = "";
  return key.href;
};

// A copy of a good answer for the offline case, unless it is larger than an answer the game
// takes. Reads its own branch of the body; the page's branch goes on meanwhile.
async function keep(url, response) {
  if (response.status !== 200 || (response.type !== "basic" && response.type !== "cors")) return;
  const announced = response.headers.get("content-length");
  if (announced !== null && Number(announced) > keptBytesMax) return;
  const reader = response.body ? response.body.getReader() : null;
  const chunks = [];
  let size = 0;
  while (reader) {
    const chunk = await reader.read();
    if (chunk.done) break;
    size += chunk.value.length;
    if (size > keptBytesMax) {
      reader.cancel();
      return;
    }
    chunks.push(chunk.value);
  }
  const cache = await caches.open(answersName);
  await cache.put(answerKey(url), new Response(new Blob(chunks), { status: 200, headers: response.headers }));
}

async function networkFirst(event) {
  const request = event.request;
  try {
    const response = await fetch(request);
    event.waitUntil(keep(request.url, response.clone()).catch(() => {}));
    return response;
  } catch (offline) {
    const kept = await caches.match(answerKey(request.url), { cacheName: answersName });
    if (kept) return kept;
    throw offline;
  }
}

async function fromCache(request, address) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(address, { ignoreSearch: true });
  // A cache the browser emptied to free room: the network, as without the worker.
  return kept || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || request.headers.has("range")) return;
  const url = new URL(request.url);
  if (url.protocol !== "http:" && url.protocol !== "https:") return;
  const bare = url.origin + url.pathname;
  // The page, at its own name or at the folder's (index.html?seed=3, ./), whatever its query.
  if (request.mode === "navigate" && (bare === page || bare === scope.href)) {
    event.respondWith(fromCache(request, page));
  } else if (fileAddresses.has(bare)) {
    event.respondWith(fromCache(request, bare));
  } else if (url.origin === scope.origin && !url.pathname.startsWith(scope.pathname)) {
    // Another site's pages on this host are none of the game's business.
  } else {
    event.respondWith(networkFirst(event));
  }
});
