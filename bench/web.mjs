// Figures of the web build, measured the same way each run: the compressed download, the first frame after
// navigation (plain, and with 4x CPU throttling on a 9 Mbit/s, 150 ms network), the wasm heap at the menu,
// the draws, animation-frame callbacks and timers of a still menu, the long tasks up to it, and the renderer
// process's memory after the splash beside a plain page playing the same clip. The download and the first
// frames stand beside those of a baseline page (bench/web-baseline: one SDL frame, built with the same
// emscripten and SDL), loaded in turn with the game's in the same run.
// Medians of RUNS page loads. Usage: node bench/web.mjs SITE_DIR [RUNS]
// (scripts/build-web first; the browser test's npm packages: cd tests/web && npm ci)
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { copyFile, mkdir, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, relative, resolve } from "node:path";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";
import { serve } from "../platform/web/serve.mjs";
import { mainThreadLog, watchMainThread } from "../tests/web/main-thread-log.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const [siteDir, runsText = "5"] = process.argv.slice(2);
if (!siteDir) {
  console.error("usage: web.mjs SITE_DIR [RUNS]");
  process.exit(2);
}
const runs = Number(runsText);
const median = (values) => { const v = [...values].sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };

async function files(dir) {
  const out = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) out.push(...await files(path)); else out.push(path);
  }
  return out;
}

// What a first visit downloads, each file compressed as the server sends it (the video as it is).
async function downloadSize(dir) {
  let gzip = 0, brotli = 0;
  const rows = [];
  for (const path of (await files(dir)).sort()) {
    const body = await readFile(path);
    const name = relative(dir, path);
    const packed = /\.(mp4|png|jpg|webp)$/.test(name);
    const g = packed ? body.length : gzipSync(body, { level: 9 }).length;
    const b = packed ? body.length : brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }).length;
    gzip += g; brotli += b;
    rows.push(`  ${name.padEnd(32)} ${(body.length / 1024).toFixed(0).padStart(6)} KiB  gzip ${(g / 1024).toFixed(0).padStart(5)}  brotli ${(b / 1024).toFixed(0).padStart(5)}`);
  }
  return { gzip, brotli, rows };
}

// One fresh load: milliseconds from navigation to the page's first frame; for the game also the wasm heap once
// the menu shows, the WebGL draw calls, animation-frame callbacks and timer callbacks over two seconds of a
// still menu, and the long tasks (50 ms and more) from navigation to then.
async function load(browser, address, slow, game = true) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  if (slow) {
    await page.emulateCPUThrottling(4);
    await page.emulateNetworkConditions({ download: 9e6 / 8, upload: 9e6 / 8, latency: 150 });
  }
  await page.evaluateOnNewDocument(() => {
    // The first frame's time is taken in the page as the game logs it, not when the line reaches this script.
    window.benchFirstFrame = null;
    for (const name of ["info", "log"]) {
      const original = console[name];
      console[name] = function (...args) {
        if (window.benchFirstFrame === null && /First frame drawn/.test(String(args[0])))
          window.benchFirstFrame = performance.now();
        return original.apply(this, args);
      };
    }
    window.benchDraws = 0;
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
      for (const name of ["drawArrays", "drawElements"]) {
        const original = proto[name];
        proto[name] = function (...args) { ++window.benchDraws; return original.apply(this, args); };
      }
  });
  await page.evaluateOnNewDocument(watchMainThread);
  let firstFrame = null;
  const drawn = new Promise((resolve) => page.on("console", async (m) => {
    if (firstFrame === null && /First frame drawn/.test(m.text())) {
      firstFrame = await page.evaluate(() => window.benchFirstFrame).catch(() => null);
      resolve();
    }
  }));
  await page.goto(address);
  await drawn;
  if (!game) {
    await context.close();
    return { firstFrame };
  }
  await page.waitForFunction(() => {
    try { return JSON.parse(Module.ccall("memory_game_dump", "string", [], [])).objects
      .some((o) => o.path === "Canvas/Menu/Play" && o.activeInHierarchy); } catch { return false; }
  }, { timeout: 60000, polling: 200 });
  await new Promise((resolve) => setTimeout(resolve, 2000));  // the menu's fade-in ends; then it is still
  const before = await page.evaluate(() => window.benchDraws), tasksBefore = await mainThreadLog(page);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const stillDraws = (await page.evaluate(() => window.benchDraws)) - before, tasks = await mainThreadLog(page);
  const heap = await page.evaluate(() => Module.HEAP8.length);
  await context.close();
  return { firstFrame, heap, stillDraws, stillFrames: (tasks.frames - tasksBefore.frames) / 2,
           stillTimers: (tasks.timers - tasksBefore.timers) / 2, longTasks: tasksBefore.longTasks };
}

// --- The renderer's memory after the splash -------------------------------------------------------------
// Each page runs in a browser of its own, so the renderers are only its own (the page's, a spare, the first
// blank tab). The page's is the one whose CPU time grows while the page's main thread is kept busy; its
// memory is the resident set of /proc/PID/smaps_rollup (private and shared pages alike, the shared ones being
// where a renderer holds video frames it shares with the GPU process). The plain page is a bare <video>
// covering the same phone screen, served from a folder of its own beside the site, with the site's clip.

const clip = "assets/video/splash.mp4";
const plainPage = `<!doctype html>
<html><head><meta name="viewport" content="width=device-width, initial-scale=1"></head>
<body style="margin:0; background:#000; overflow:hidden">
<video src="${clip}" muted autoplay playsinline style="display:block; width:100vw; height:100vh; object-fit:cover"></video>
</body></html>
`;

// Chromium's processes under `browser` of one --type, with their CPU ticks so far.
async function chromiumProcesses(browser, type) {
  const all = [];
  for (const pid of await readdir("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const command = (await readFile(`/proc/${pid}/cmdline`, "utf8")).replaceAll("\0", " ");
      const fields = (await readFile(`/proc/${pid}/stat`, "utf8")).split(") ")[1].split(" ");
      all.push({ pid, parent: fields[1], ticks: Number(fields[11]) + Number(fields[12]),
                 type: (command.match(/--type=(\S+)/) || [, "browser"])[1] });
    } catch { /* gone meanwhile */ }
  }
  const ours = new Set([String(browser.process().pid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (ours.has(p.parent) && !ours.has(p.pid)) { ours.add(p.pid); grew = true; }
  }
  return all.filter((p) => ours.has(p.pid) && p.type === type);
}

// Resident, shared and private MB of one process.
async function residentMemory(pid) {
  const kB = {};
  for (const m of (await readFile(`/proc/${pid}/smaps_rollup`, "utf8")).matchAll(/^(\w+):\s+(\d+) kB/gm)) kB[m[1]] = Number(m[2]);
  return { rss: kB.Rss / 1024, shared: (kB.Shared_Clean + kB.Shared_Dirty) / 1024,
           private: (kB.Private_Clean + kB.Private_Dirty) / 1024 };
}

// One load of `address` in a fresh browser: the memory of its renderer 3 s after `over` holds in the page.
async function rendererAfter(address, over) {
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true, args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    await page.goto(address);
    await page.waitForFunction(over, { timeout: 60000, polling: 200 });
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const before = await chromiumProcesses(browser, "renderer");
    await page.evaluate(() => { const end = performance.now() + 300; while (performance.now() < end); });
    const after = await chromiumProcesses(browser, "renderer");
    const grown = (p) => p.ticks - (before.find((b) => b.pid === p.pid)?.ticks ?? p.ticks);
    const renderer = after.reduce((best, p) => (grown(p) > grown(best) ? p : best));
    return await residentMemory(renderer.pid);
  } finally {
    await browser.close();
  }
}

async function rendererMemory(address) {
  const plainDir = await mkdtemp(join(tmpdir(), "memory-game-plain-"));
  await writeFile(join(plainDir, "index.html"), plainPage);
  // A copy of the clip, not a link to it: the server refuses paths whose links lead outside the folder it serves.
  await mkdir(join(plainDir, dirname(clip)), { recursive: true });
  await copyFile(resolve(siteDir, clip), join(plainDir, clip));
  const plainServer = await serve(plainDir, 0);
  try {
    const pages = [
      ["game", address, () => { try { return JSON.parse(Module.ccall("memory_game_dump", "string", [], [])).objects
        .some((o) => o.path === "Canvas/Menu/Play" && o.activeInHierarchy); } catch { return false; } }],
      ["plain <video>", `http://127.0.0.1:${plainServer.address().port}/`, () => document.querySelector("video").ended],
    ];
    const medians = {};
    for (const [name, url, over] of pages) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await rendererAfter(url, over));
      medians[name] = median(results.map((r) => r.rss));
      console.log(`renderer after the splash, ${name}: median ${medians[name].toFixed(0)} MB resident ` +
                  `(shared ${median(results.map((r) => r.shared)).toFixed(0)}, private ${median(results.map((r) => r.private)).toFixed(0)}) ` +
                  `[${results.map((r) => r.rss.toFixed(0)).join(", ")}]`);
    }
    console.log(`renderer after the splash: the game ${(medians.game - medians["plain <video>"]).toFixed(0)} MB above the plain page`);
  } finally {
    plainServer.close();
    await rm(plainDir, { recursive: true, force: true });
  }
}

const baselineDir = await mkdtemp(join(tmpdir(), "memory-game-baseline-"));
execFileSync(new URL("web-baseline/build.sh", import.meta.url).pathname, [baselineDir], { stdio: ["ignore", "ignore", "inherit"] });
const size = await downloadSize(siteDir);
const baselineSize = await downloadSize(baselineDir);
console.log("download, compressed:");
for (const row of size.rows) console.log(row);
console.log(`  total: gzip ${(size.gzip / 1e6).toFixed(2)} MB, brotli ${(size.brotli / 1e6).toFixed(2)} MB; ` +
            `baseline page brotli ${(baselineSize.brotli / 1e6).toFixed(2)} MB`);

const server = await serve(siteDir, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const baselineServer = await serve(baselineDir, 0);
const baselineAddress = `http://127.0.0.1:${baselineServer.address().port}/`;
// The server compresses each file at its first request: every file is asked for once before the loads, so
// that the first load of each page is timed as the others are.
for (const [dir, at] of [[siteDir, address], [baselineDir, baselineAddress]])
  for (const path of await files(dir))
    await (await fetch(at + relative(dir, path), { headers: { "Accept-Encoding": "br" } })).arrayBuffer();
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"] });
try {
  for (const slow of [false, true]) {
    const results = [], baseline = [];
    for (let i = 0; i < runs; ++i) {
      baseline.push(await load(browser, baselineAddress, slow, false));
      results.push(await load(browser, address, slow));
    }
    const label = slow ? "4x CPU, 9 Mbit/s, 150 ms" : "this machine";
    const ours = median(results.map((r) => r.firstFrame)), theirs = median(baseline.map((r) => r.firstFrame));
    console.log(`first frame (${label}): median ${ours.toFixed(0)} ms ` +
                `[${results.map((r) => r.firstFrame.toFixed(0)).join(", ")}], baseline page ${theirs.toFixed(0)} ms ` +
                `[${baseline.map((r) => r.firstFrame.toFixed(0)).join(", ")}]: ${(ours / theirs).toFixed(2)}x`);
    const longest = results.map((r) => Math.max(0, ...r.longTasks));
    console.log(`long tasks up to the still menu (${label}): median ${median(results.map((r) => r.longTasks.length))}, ` +
                `longest median ${median(longest).toFixed(0)} ms [${longest.map((l) => l.toFixed(0)).join(", ")}]`);
    if (!slow) {
      console.log(`wasm heap at the menu: median ${(median(results.map((r) => r.heap)) / 1048576).toFixed(1)} MiB`);
      console.log(`draw calls in 2 s of a still menu: median ${median(results.map((r) => r.stillDraws))}`);
      console.log(`a still menu, a second: median ${median(results.map((r) => r.stillFrames))} animation-frame ` +
                  `callbacks, ${median(results.map((r) => r.stillTimers))} timer callbacks`);
    }
  }
} finally {
  await browser.close();
  baselineServer.close();
  await rm(baselineDir, { recursive: true, force: true });
}
try {
  await rendererMemory(address);
} finally {
  server.close();
}
