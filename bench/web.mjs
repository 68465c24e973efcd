// Figures of the web build, measured the same way each run: the compressed download, the first frame after
// navigation (plain, and with 4x CPU throttling on a 9 Mbit/s, 150 ms network), the wasm heap at the menu,
// and the draws of a still menu. Medians of RUNS page loads. Usage: node bench/web.mjs SITE_DIR [RUNS]
// (scripts/build-web first; the browser test's npm packages: cd tests/web && npm ci)
import { createRequire } from "node:module";
import { readdir, readFile, stat } from "node:fs/promises";
import { join, relative } from "node:path";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";
import { serve } from "../platform/web/serve.mjs";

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
async function downloadSize() {
  let gzip = 0, brotli = 0;
  const rows = [];
  for (const path of (await files(siteDir)).sort()) {
    const body = await readFile(path);
    const name = relative(siteDir, path);
    const packed = /\.(mp4|png)$/.test(name);
    const g = packed ? body.length : gzipSync(body, { level: 9 }).length;
    const b = packed ? body.length : brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }).length;
    gzip += g; brotli += b;
    rows.push(`  ${name.padEnd(32)} ${(body.length / 1024).toFixed(0).padStart(6)} KiB  gzip ${(g / 1024).toFixed(0).padStart(5)}  brotli ${(b / 1024).toFixed(0).padStart(5)}`);
  }
  return { gzip, brotli, rows };
}

// One fresh load: milliseconds from navigation to the game's first frame, the wasm heap once the menu shows,
// and the WebGL draw calls over two seconds of a still menu.
async function load(browser, address, slow) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  if (slow) {
    await page.emulateCPUThrottling(4);
    await page.emulateNetworkConditions({ download: 9e6 / 8, upload: 9e6 / 8, latency: 150 });
  }
  await page.evaluateOnNewDocument(() => {
    window.benchDraws = 0;
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
      for (const name of ["drawArrays", "drawElements"]) {
        const original = proto[name];
        proto[name] = function (...args) { ++window.benchDraws; return original.apply(this, args); };
      }
  });
  let firstFrame = null;
  const drawn = new Promise((resolve) => page.on("console", async (m) => {
    if (firstFrame === null && /First frame drawn/.test(m.text())) {
      firstFrame = await page.evaluate(() => performance.now()).catch(() => null);
      resolve();
    }
  }));
  await page.goto(address);
  await drawn;
  await page.waitForFunction(() => {
    try { return JSON.parse(Module.ccall("memory_game_dump", "string", [], [])).objects
      .some((o) => o.path === "Canvas/Menu/Play" && o.activeInHierarchy); } catch { return false; }
  }, { timeout: 60000, polling: 200 });
  await new Promise((resolve) => setTimeout(resolve, 2000));  // the menu's fade-in ends; then it is still
  const before = await page.evaluate(() => window.benchDraws);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const stillDraws = (await page.evaluate(() => window.benchDraws)) - before;
  const heap = await page.evaluate(() => Module.HEAP8.length);
  await context.close();
  return { firstFrame, heap, stillDraws };
}

const size = await downloadSize();
console.log("download, compressed:");
for (const row of size.rows) console.log(row);
console.log(`  total: gzip ${(size.gzip / 1e6).toFixed(2)} MB, brotli ${(size.brotli / 1e6).toFixed(2)} MB`);

const server = await serve(siteDir, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"] });
try {
  for (const slow of [false, true]) {
    const results = [];
    for (let i = 0; i < runs; ++i) results.push(await load(browser, address, slow));
    const label = slow ? "4x CPU, 9 Mbit/s, 150 ms" : "this machine";
    console.log(`first frame (${label}): median ${median(results.map((r) => r.firstFrame)).toFixed(0)} ms ` +
                `[${results.map((r) => r.firstFrame.toFixed(0)).join(", ")}]`);
    if (!slow) {
      console.log(`wasm heap at the menu: median ${(median(results.map((r) => r.heap)) / 1048576).toFixed(1)} MiB`);
      console.log(`draw calls in 2 s of a still menu: median ${median(results.map((r) => r.stillDraws))}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
