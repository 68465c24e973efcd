// The page leaving and coming back, in Debian's Chromium as a touch phone: a still menu's frame loop sleeps (at
// most one animation frame a second, no timers) and a touch wakes it; a game hidden behind another tab pauses
// at once and counts none of the time away, and is still paused when shown; a page left (pagehide) pauses too.
// Usage: node lifecycle-test.mjs SITE_DIR OUT_DIR   (exits non-zero at the first failure)
import { mkdir } from "node:fs/promises";
import { serve } from "../../platform/web/serve.mjs";
import { mainThreadLog, watchMainThread } from "./main-thread-log.mjs";
import { dump, fail, launchChromium, object, pause, phone, phoneAgent, touch, until, waitLimit } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: lifecycle-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const step = (name) => console.log(`lifecycle-test: ${name}`);
const flow = (scene) => scene.objects.find((o) => o.path === "Canvas/Game").components.MemoryGameController;

// The menu standing still: the loop sleeps, so over three seconds the page runs at most one animation frame a
// second and no timer; a touch wakes it and deals.
async function sleepingMenu(page) {
  await until(page, "the menu", (s) => object(s, "Canvas/Menu/Play"));
  await pause(2000);  // the menu's fade-in ends
  const before = await mainThreadLog(page);
  await pause(3000);
  const after = await mainThreadLog(page);
  const frames = after.frames - before.frames, timers = after.timers - before.timers;
  if (frames > 3 || timers > 0) fail(`a still menu ran ${frames} animation frames and ${timers} timers in 3 s`);
  step(`a still menu sleeps: ${frames} animation frames and ${timers} timers in 3 s`);
  await touch(page, await dump(page), "Canvas/Menu/Play");
  await until(page, "level 1 dealt", (s) => !object(s, "Canvas/Menu/Play") &&
    s.objects.some((o) => o.activeInHierarchy && o.components.MemoryGameCard?.canClick));
  step("a touch wakes it: level 1 dealt");
}

// Hidden behind another tab for three seconds: the game is paused from the moment it is hidden, its clock
// standing, and shown again it shows the pause panel with the same time.
async function hiddenGame(browser, page) {
  await pause(1500);
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { timeout: waitLimit });
  const away = await dump(page);
  if (!flow(away)._isPaused) fail("hidden, the game is not paused");
  await pause(3000);
  await page.bringToFront();
  await other.close();
  const back = await until(page, "the pause panel once shown", (s) => object(s, "Canvas/PausePanel/Content/Continue") && s);
  if (!flow(back)._isPaused) fail("shown again, the game is not paused");
  if (Math.abs(flow(back).time - flow(away).time) > 0.25)
    fail(`hidden for 3 s, the game's clock went from ${flow(away).time} to ${flow(back).time}`);
  step(`hidden behind another tab: paused at ${flow(away).time.toFixed(2)} s, shown again still paused at ` +
       `${flow(back).time.toFixed(2)} s`);
}

// Continue, then the page left (pagehide, as when the player opens another site or the browser puts the page
// in its back-forward cache) and shown from that cache (pageshow): paused again, and still so.
async function pageLeft(page) {
  await until(page, "the pause panel in place", (s) => object(s, "Canvas/PausePanel/Content/Continue") &&
    !object(s, "Canvas/PausePanel").components.MoverPanel?.movendoPanel && s);
  await pause(500);
  await page.screenshot({ path: `${outDir}/back.png` });
  await touch(page, await dump(page), "Canvas/PausePanel/Content/Continue");
  await until(page, "the game going on", (s) => !flow(s)._isPaused);
  await page.evaluate(() => dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true })));
  if (!flow(await dump(page))._isPaused) fail("left (pagehide), the game is not paused");
  await page.evaluate(() => dispatchEvent(new PageTransitionEvent("pageshow", { persisted: true })));
  await pause(500);
  if (!flow(await dump(page))._isPaused) fail("shown from the back-forward cache, the game is not paused");
  step("a page left (pagehide) pauses its game, and shown again (pageshow) it stays paused");
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const server = await serve(siteDir, 0);
  const browser = await launchChromium();
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: phone, userAgent: phoneAgent });
    await page.evaluateOnNewDocument(watchMainThread);
    const errors = [];
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await sleepingMenu(page);
    await hiddenGame(context, page);
    await pageLeft(page);
    if (errors.length) fail(`console errors:\n  ${errors.join("\n  ")}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => console.log("lifecycle-test: passed"), (e) => {
  console.error(`lifecycle-test: FAILED: ${e.message}`);
  process.exit(1);
});
