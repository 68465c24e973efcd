// The site's service worker: on install it keeps every file of this build, so the game starts with no
// network; a new build (a new version below) is kept beside the old one and takes over once all of it is in.
"use strict";
// Written by platform/web/stamp.mjs: the build's version and each of its files with the file's SHA-256.
const BUILD = "@BUILD@";
const FILES = {};
const PREFIX = "memory-game-";
const CACHE = PREFIX + BUILD;

const hex = (digest) => Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");

// Each file must be the very file of this build: one from a host caught half-way through a deploy is never
// kept. Its address names the build, so the browser's HTTP cache holds it only from a page of this build that
// loaded it (no second download on a first visit); a copy that is not right there, as a host's max-age can
// keep one, is fetched again from the server itself, past every cache.
async function fetchFile(file, hash) {
  for (const cache of ["default", "reload"]) {
    const request = new Request(`${file}?v=${BUILD}`, { cache });
    const response = await fetch(request);
    if (response.ok && hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) === hash)
      return [request, response];
  }
  throw new Error(`${file}: the server has no file of build ${BUILD}`);
}

// The files are stored only once every one has arrived right, all together; if any is missing, nothing is,
// the version before stays, and the browser tries again at its next update check.
async function keepBuild() {
  const arrived = await Promise.all(Object.entries(FILES).map(([file, hash]) => fetchFile(file, hash)));
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(arrived.map(([request, response]) => cache.put(request, response)));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepBuild().then(() => self.skipWaiting()));
});

// The copies of older builds go once no page of theirs can be open: with no page at all, or when the one
// page left is of this build. A page still showing an older build keeps getting its own files.
async function dropOlderBuilds(except) {
  const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  if (pages.some((page) => page.id !== except)) return;
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
}

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOlderBuilds().then(() => self.clients.claim()));
});

// A page says which build it shows; it is told this worker's, and goes over to it at its next break when they
// differ (web.js).
self.addEventListener("message", (event) => {
  if (!event.data || event.data.type !== "started" || !event.source) return;
  event.source.postMessage({ type: "build", build: BUILD });
  if (event.data.build === BUILD) event.waitUntil(dropOlderBuilds(event.source.id));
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

// The kept copy first; the network only for what no kept build holds. A page names its build in the links of
// the files it loads (`?v=`), and gets them from that build's copy, never from another's.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  event.respondWith((async () => {
    const build = url.searchParams.get("v");
    const from = { cacheName: build ? PREFIX + build : CACHE, ignoreSearch: true };
    const kept = await caches.match(request, from) ||
                 (request.mode === "navigate" ? await caches.match("index.html", from) : undefined);
    if (!kept) return fetch(request);
    const range = request.headers.get("range");
    return range ? slice(kept, range) : kept;
  })());
});
