// The site's service worker: on install it keeps every file of this build, so the game starts with no
// network; a new build (a new version below) replaces the old copy once it is fully kept.
"use strict";
const BUILD = "@BUILD@";    // scripts/build-web writes the hash of the site's files here
const FILES = ["@FILES@"];  // and the list of them, relative to this file
const CACHE = "memory-game-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(["./", ...FILES])).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("memory-game-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A range of a kept response, as the <video> element asks for its file.
async function slice(response, range) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(range);
  const body = await response.arrayBuffer();
  if (!match) return new Response(body, { status: 200, headers: response.headers });
  const size = body.byteLength;
  let start = match[1] === "" ? Math.max(0, size - Number(match[2])) : Number(match[1]);
  let end = match[1] !== "" && match[2] !== "" ? Math.min(Number(match[2]), size - 1) : size - 1;
  if (start > end || start >= size) return new Response(null, { status: 416, headers: { "Content-Range": `bytes */${size}` } });
  const headers = new Headers(response.headers);
  headers.set("Content-Range", `bytes ${start}-${end}/${size}`);
  headers.set("Content-Length", String(end - start + 1));
  return new Response(body.slice(start, end + 1), { status: 206, headers });
}

// The kept copy first; the network only for what this build does not hold.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true }) ||
                 (request.mode === "navigate" ? await cache.match("./") : undefined);
    if (!kept) return fetch(request);
    const range = request.headers.get("range");
    return range ? slice(kept, range) : kept;
  })());
});
