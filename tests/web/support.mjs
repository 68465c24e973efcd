// What the browser tests share: the phone they emulate, reading the game's scene through the page hook,
// waiting for a state, tapping an object where the page draws it, the stored settings, and the screenshots'
// black bands and brightness. A `page` is puppeteer's (Chromium, Firefox) or anything with its `evaluate` and `touchscreen.tap`.
import puppeteer from "puppeteer-core";
import { serve } from "../../platform/web/serve.mjs";

export const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
export const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36";
export const waitLimit = 30000;  // ms any one awaited state may take on a slow machine

export function fail(message) {
  throw new Error(message);
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Debian's Chromium, headless, drawing WebGL on the CPU, silent.
export function launchChromium() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
}

// The game's scene as the page hook gives it; null before the engine runs.
export async function dump(page) {
  const text = await page.evaluate(() => (typeof Module !== "undefined" && Module.calledRun
    ? Module.ccall("memory_game_dump", "string", [], []) : ""));
  return text ? JSON.parse(text) : null;
}

// Polls `read` (the scene by default) until `test` finds what it waits for; returns what it found.
export async function until(page, what, test, read = dump) {
  const start = Date.now();
  for (;;) {
    const scene = await read(page).catch(() => null);
    const found = scene && test(scene);
    if (found) return found;
    if (Date.now() - start > waitLimit) fail(`timed out waiting for ${what}`);
    await pause(100);
  }
}

// The scene once the game has gone still (nothing moving, fading or waiting): a still game's clock stops, so
// its time standing for half a second of wall clock tells.
export async function settled(page, what) {
  let last = -1, since = 0;
  return until(page, what, (s) => {
    if (s.time !== last) [last, since] = [s.time, Date.now()];
    return Date.now() - since > 500 && s;
  });
}

export const object = (scene, path) => scene.objects.find((o) => o.path === path && o.activeInHierarchy);
export const text = (scene, path) => { const c = object(scene, path)?.components; return c?.Text?.text ?? c?.RichText?.text; };
export const cards = (scene) => scene.objects.filter((o) => o.activeInHierarchy && o.components.MemoryGameCard && o.path.includes("Grid/"));
// Whether the card at `path` shows its face; whether every card face down takes a tap (nothing is turning).
export const showing = (scene, path) => scene.objects.find((o) => o.path === path)?.components.MemoryGameCard._isShowing;
export const idle = (scene) => cards(scene).filter((c) => !c.components.MemoryGameCard._isShowing)
  .every((c) => c.components.MemoryGameCard.canClick);

// The board's cards in pairs, by the face each hides, so that the first of two pairs are cards that differ.
export function pairs(scene) {
  const faces = new Map();
  for (const card of cards(scene)) {
    const face = card.components.MemoryGameCard._frontSprite;
    faces.set(face, [...(faces.get(face) || []), card.path]);
  }
  return [...faces.values()];
}

// Where an object lies in the page (CSS pixels): the canvas is fitted into the page's safe area and centred.
export async function pageRect(page, scene, path) {
  const rect = object(scene, path)?.screenRect || fail(`no ${path} on screen`);
  const [, , canvasW, canvasH] = object(scene, "Canvas").screenRect;
  const [width, height, top, right, bottom, left] = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return [r.width, r.height, ...(Module.safeArea || [0, 0, 0, 0])];
  });
  const areaW = width - left - right, areaH = height - top - bottom;
  const scale = Math.min(areaW / canvasW, areaH / canvasH);
  const offsetX = left + (areaW - canvasW * scale) / 2, offsetY = top + (areaH - canvasH * scale) / 2;
  return { x: offsetX + rect[0] * scale, y: offsetY + rect[1] * scale, width: rect[2] * scale, height: rect[3] * scale };
}

export async function centre(page, scene, path) {
  const r = await pageRect(page, scene, path);
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

export async function touch(page, scene, path) {
  const { x, y } = await centre(page, scene, path);
  await page.touchscreen.tap(x, y);
}

// The data folder's settings file as IndexedDB holds it, or null.
export const storedSettings = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open("/data");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/settings.json");
    get.onerror = () => reject(get.error);
    get.onsuccess = () => { open.result.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
  };
}));

// Runs `measure(pixels, width, height)` in a blank page of the Chromium `browser` on the screenshot `png`
// (its RGBA bytes, drawn into a 2D canvas) and returns what it gives. `measure` runs in the page: it sees
// nothing of this module.
async function measureImage(browser, png, measure) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data, source) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return (0, eval)(`(${source})`)(context.getImageData(0, 0, image.width, image.height).data, image.width, image.height);
    }, Buffer.from(png).toString("base64"), measure.toString());
  } finally {
    await page.close();
  }
}

// Rows and columns of the screenshot whose pixels are all black (a band the game does not cover), counted
// from each side.
export function blackBands(browser, png) {
  return measureImage(browser, png, (pixels, width, height) => {
    const dark = (x, y) => { const i = (y * width + x) * 4; return pixels[i] <= 8 && pixels[i + 1] <= 8 && pixels[i + 2] <= 8; };
    const row = (y) => { for (let x = 0; x < width; ++x) if (!dark(x, y)) return false; return true; };
    const column = (x) => { for (let y = 0; y < height; ++y) if (!dark(x, y)) return false; return true; };
    const count = (black, size) => { let n = 0; while (n < size && black(n)) ++n; return n; };
    return { top: count(row, height), bottom: count((y) => row(height - 1 - y), height),
             left: count(column, width), right: count((x) => column(width - 1 - x), width) };
  });
}

// The mean brightness (0 to 255) of the screenshot.
export function brightness(browser, png) {
  return measureImage(browser, png, (pixels) => {
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 4) sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
    return sum / (pixels.length / 4);
  });
}

export async function noBlackBand(browser, png, where) {
  const bands = await blackBands(browser, png);
  const found = Object.entries(bands).filter(([, n]) => n > 0).map(([side, n]) => `${n} at the ${side}`);
  if (found.length) fail(`${where}: black bands, ${found.join(", ")}`);
}

// A page of a fresh Chromium context (no storage from before) emulating `screen` (the phone by default),
// with the site of `siteDir` loaded from a server of its own; `beforeLoad(page)` runs before the page loads.
export async function phonePage(browser, siteDir, screen = phone, beforeLoad = async () => {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: screen, userAgent: phoneAgent });
  await beforeLoad(page);
  const server = await serve(siteDir, 0);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  return { page, close: async () => { await context.close(); server.close(); } };
}
