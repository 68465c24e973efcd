// New versions of the site reaching a player, served as static hosts do (Cache-Control: max-age=600): a
// visit to v1, v2 put in its place and a reload (v2 arrives at the menu of that start, the player's settings
// kept); a tab in a game while v3 arrives (it keeps its own build until the menu, then goes over); and a host
// half-way through a deploy (a file of another build), which is never kept. Each new version is a copy of the
// built site with one file changed, stamped again. Usage: node update-test.mjs SITE_DIR OUT_DIR
import { createServer } from "node:http";
import { cp, mkdir, mkdtemp, readFile, rm, appendFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, sep } from "node:path";
import puppeteer from "puppeteer-core";
import { stampSite } from "../../platform/web/stamp.mjs";
import { cards, dump, fail, object, pause, phone, until } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: update-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
// A static host of whichever folder `site.root` names now, letting browsers keep every file for ten minutes;
// `site.requests` lists the paths and queries asked for.
function host(site) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".mp4": "video/mp4",
                  ".jpg": "image/jpeg", ".png": "image/png", ".webmanifest": "application/manifest+json" };
  return new Promise((resolve) => {
    const server = createServer(async (request, response) => {
      const url = new URL(request.url, "http://x");
      site.requests.push(url.pathname + url.search);
      const file = normalize(join(site.root, url.pathname.endsWith("/") ? url.pathname + "index.html" : url.pathname));
      try {
        if (!file.startsWith(normalize(site.root + sep))) throw new Error("outside");
        const body = await readFile(file);
        response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                                  "Cache-Control": "max-age=600", "Content-Length": body.length });
        response.end(body);
      } catch {
        response.writeHead(404);
        response.end();
      }
    });
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// A copy of the site with one line added to web.js (`window.siteMark`, which the page then carries), stamped
// as a build of its own; returns its version.
async function newVersion(from, to, mark) {
  await cp(from, to, { recursive: true });
  await appendFile(join(to, "web.js"), `window.siteMark = ${JSON.stringify(mark)};\n`);
  return stampSite(to);
}

// A tap on an object: the canvas fills the page, the layout fitted into it and centred.
async function touch(page, scene, path) {
  const rect = object(scene, path)?.screenRect || fail(`no ${path} on screen`);
  const [, , canvasW, canvasH] = object(scene, "Canvas").screenRect;
  const scale = Math.min(phone.width / canvasW, phone.height / canvasH);
  const x = (phone.width - canvasW * scale) / 2 + (rect[0] + rect[2] / 2) * scale;
  const y = (phone.height - canvasH * scale) / 2 + (rect[1] + rect[3] / 2) * scale;
  await page.touchscreen.tap(x, y);
}

// The build the page shows, what its web.js carries, the test's own mark (which a reload clears), whether a
// service worker answers it, the builds named by every file it loaded, and the kept builds.
const state = (page) => page.evaluate(async () => ({
  build: siteBuild, mark: window.siteMark, stayed: window.stayed, controlled: !!navigator.serviceWorker.controller,
  loaded: [...new Set(performance.getEntriesByType("resource").map((e) => new URL(e.name).searchParams.get("v")).filter(Boolean))],
  kept: (await caches.keys()).sort(),
}));

async function expectBuild(page, build, mark, what) {
  const s = await until(page, `${what}: build ${build} shown`, (s) => s.build === build && s, state);
  if (s.mark !== mark) fail(`${what}: the page of ${build} carries ${s.mark}`);
  if (s.loaded.join() !== build) fail(`${what}: the page of ${build} loaded files of builds ${s.loaded.join(", ")}`);
  return s;
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const work = await mkdtemp(join(tmpdir(), "memory-game-update-"));
  const site = { root: join(work, "v1"), requests: [] };
  const server = await host(site);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  const step = (name) => console.log(`update-test: ${name}`);
  try {
    const v1 = await newVersion(siteDir, join(work, "v1"), "v1");
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: phone, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    let scene = await until(page, "the menu of v1", (s) => object(s, "Canvas/Menu/Play") && s);
    await until(page, "v1 kept offline", (s) => s.kept.join() === `memory-game-${v1}` && s.controlled, state);
    await pause(1000);  // the menu in place
    scene = await dump(page);
    await touch(page, scene, "Canvas/Sound/On");
    await until(page, "the sound switched off", (s) => object(s, "Canvas/Sound/Off"));
    await expectBuild(page, v1, "v1", "the first visit");
    step(`v1 (${v1}) visited and kept, the sound switched off`);

    // v2 in place; a reload starts v1 from its copy, v2 arrives past the browser's HTTP cache while it plays,
    // and the page goes over to it at the menu, with the switch still off.
    const v2 = await newVersion(join(work, "v1"), join(work, "v2"), "v2");
    site.root = join(work, "v2");
    await page.reload();
    let s = await expectBuild(page, v2, "v2", "the start after v2 was put up");
    scene = await until(page, "the menu of v2", (s) => object(s, "Canvas/Menu/Play") && s);
    if (!object(scene, "Canvas/Sound/Off")) fail("after the update the sound switch is on again");
    s = await until(page, "v1's copy dropped", (s) => s.kept.join() === `memory-game-${v2}` && s, state);
    await page.screenshot({ path: `${outDir}/update-v2.png` });
    step(`v2 (${v2}) arrives at the menu of the next start, the sound still off, v1's copy dropped`);

    // A game under way while v3 arrives (looked for as the page comes back into view): the page stays on
    // v2, still given v2's files, until the pause panel's Menu; then it goes over to v3.
    await pause(1000);  // the menu in place
    await touch(page, await dump(page), "Canvas/Menu/Play");
    scene = await until(page, "level 1 dealt", (s) => cards(s).length > 0 && cards(s).every((c) => c.components.MemoryGameCard.canClick) && s);
    const v3 = await newVersion(join(work, "v2"), join(work, "v3"), "v3");
    site.root = join(work, "v3");
    await page.evaluate(() => {
      window.stayed = true;
      window.handedOver = false;
      navigator.serviceWorker.addEventListener("controllerchange", () => { window.handedOver = true; });
    });
    const other = await context.newPage();
    await other.bringToFront();
    await page.bringToFront();
    await other.close();
    await until(page, "v3 taking over", (handed) => handed, () => page.evaluate(() => window.handedOver));
    await pause(2000);
    s = await state(page);
    scene = await dump(page);
    if (!s.stayed || s.build !== v2) fail(`during a game the page went over to ${s.build}`);
    if (!cards(scene).length || object(scene, "Canvas/Menu/Play")) fail("the game did not go on while v3 arrived");
    const served = await page.evaluate(() => fetch(`web.js?v=${siteBuild}`).then((r) => r.text()));
    if (!served.includes('siteMark = "v2"')) fail("under v3's worker the page of v2 is given another build's web.js");
    await touch(page, scene, "Canvas/Gameplay/Pause");
    const menu = (s) => s.objects.find((o) => o.activeInHierarchy && o.path.startsWith("Canvas/PausePanel/") && o.path.endsWith("/Menu"));
    await until(page, "the pause panel", menu);
    await pause(1000);  // the panel in place
    scene = await dump(page);
    await touch(page, scene, menu(scene).path);
    await expectBuild(page, v3, "v3", "back at the menu");
    step(`during a game v3 (${v3}) waits, v2 keeps its own files; back at the menu the page goes over`);

    // A host caught half-way through a deploy: v4's worker with a file still of v3. Nothing of v4 is kept, and
    // a reload still starts v3. Once the host has all of v4, the next look brings it, though the browser's
    // HTTP cache still holds the wrong file under v4's address for ten minutes.
    const v4 = await newVersion(join(work, "v3"), join(work, "v4"), "v4");
    await cp(join(work, "v4", "web.js"), join(work, "v4-web.js"));
    await cp(join(work, "v3", "web.js"), join(work, "v4", "web.js"));
    site.root = join(work, "v4");
    site.requests.length = 0;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
    await until(page, "v4's files asked for", () => site.requests.includes(`/web.js?v=${v4}`), async () => true);
    await pause(1000);
    await page.reload();
    await until(page, "the menu after the broken deploy", (s) => object(s, "Canvas/Menu/Play"));
    s = await expectBuild(page, v3, "v3", "after a broken deploy");
    if (s.kept.includes(`memory-game-${v4}`)) fail("a build with a file of another was kept");
    step("a deploy caught half-way is never kept: the player stays on the build before");
    await cp(join(work, "v4-web.js"), join(work, "v4", "web.js"));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
    await expectBuild(page, v4, "v4", "once the deploy is whole");
    step("once the deploy is whole, v4 arrives past the wrong copy the browser's HTTP cache keeps");
  } finally {
    await browser.close();
    server.close();
    await rm(work, { recursive: true, force: true });
  }
}

main().then(() => console.log("update-test: passed"), (e) => {
  console.error(`update-test: FAILED: ${e.message}`);
  process.exit(1);
});
