// The web build in the other browser engines a phone may bring: Firefox ESR (puppeteer over WebDriver BiDi)
// and WebKitGTK (WebKitWebDriver, plain W3C WebDriver), each in a window of a phone's size on an Xvfb screen of
// its own, since headless Firefox draws no WebGL here. Each engine loads the page with no console error, shows
// the menu, deals on Play, turns two cards on two taps, and keeps a won level across a reload.
// Usage: node engines-test.mjs SITE_DIR OUT_DIR [firefox|webkit ...]   (exits non-zero at the first failure)
import { spawn } from "node:child_process";
import { cp, mkdir, readFile, rm, writeFile } from "node:fs/promises";
import puppeteer from "puppeteer-core";
import { serve } from "../../platform/web/serve.mjs";
import { stampSite } from "../../platform/web/stamp.mjs";
import { openWebDriverPage } from "./webdriver.mjs";
import { cards, fail, idle, object, pairs, phone, settled, showing, storedSettings, text, touch, until } from "./support.mjs";

const [siteDir, outDir, ...asked] = process.argv.slice(2);
const engines = {
  // Firefox's own console and page errors reach the test through BiDi.
  async firefox(display, screen) {
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr", headless: false,
      env: { ...process.env, DISPLAY: display, MOZ_CRASHREPORTER_DISABLE: "1" },
      extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1, "media.volume_scale": "0.0" },
    });
    const page = (await browser.pages())[0] ?? await browser.newPage();
    await page.setViewport(screen);
    const errors = [];
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    if (process.env.DEBUG) page.on("console", (m) => console.log("console:", m.type(), m.text()));
    return { page, site: siteDir, errors: async () => errors.splice(0), close: () => browser.close() };
  },
  // Plain WebDriver hears nothing of the console, so the page is served with a first script that keeps the
  // errors (console.error, uncaught exceptions and rejections, elements that failed to load) for the test to
  // read, from a copy of the site stamped again.
  async webkit(display, screen) {
    const site = `${outDir}/webkit-site`;
    await rm(site, { recursive: true, force: true });
    await cp(siteDir, site, { recursive: true });
    const index = await readFile(`${site}/index.html`, "utf8");
    await writeFile(`${site}/index.html`, index.replace("<head>", `<head>\n<script>${errorProbe}</script>`));
    await stampSite(site);  // a version of its own, which the service worker's copy checks its files against
    process.env.DISPLAY = display;  // WebKitWebDriver starts the browser with its own environment
    const page = await openWebDriverPage(process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver", {
      "webkitgtk:browserOptions": {
        binary: process.env.WEBKIT_BROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
        args: ["--automation"],
      },
    }, screen);
    return { page, site, errors: () => page.evaluate(() => window.testErrors.splice(0)), close: () => page.close() };
  },
};
const errorProbe = `window.testErrors = [];
const consoleError = console.error;
console.error = function (...args) { testErrors.push(args.map(String).join(" ")); return consoleError.apply(this, args); };
addEventListener("error", (e) => testErrors.push(e.message || "failed to load " + (e.target.src || e.target.href)), true);
addEventListener("unhandledrejection", (e) => testErrors.push("unhandled rejection: " + e.reason));`;

if (!siteDir || !outDir || asked.some((name) => !engines[name])) {
  console.error("usage: engines-test.mjs SITE_DIR OUT_DIR [firefox|webkit ...]");
  process.exit(2);
}

// An X server of the test's own (the first free display), stopped with the test.
async function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                     { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((resolve, reject) => {
    let out = "";
    xvfb.stdio[3].on("data", (d) => { out += d; if (out.includes("\n")) resolve(`:${out.trim()}`); });
    xvfb.once("exit", (code) => reject(new Error(`Xvfb stopped (${code}) before it gave a display`)));
  });
  return { display, stop: () => xvfb.kill() };
}

async function play(name, display) {
  const step = (what) => console.log(`engines-test: ${name}: ${what}`);
  const screen = { width: phone.width, height: phone.height, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  const { page, site, errors, close } = await engines[name](display, screen);
  const server = await serve(site, 0);
  const seen = [];
  try {
    const viewport = await page.evaluate(() => [innerWidth, innerHeight]);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await until(page, "the menu", (s) => object(s, "Canvas/Menu/Play"));
    let scene = await settled(page, "the menu shown");
    await page.screenshot({ path: `${outDir}/${name}-menu.png` });
    if (text(scene, "Canvas/Menu/Play/Label") !== "LEVEL 1") fail(`the menu offers ${text(scene, "Canvas/Menu/Play/Label")}`);
    step(`the menu offers level 1 (a ${viewport.join("x")} page)`);

    await touch(page, scene, "Canvas/Menu/Play");
    scene = await until(page, "level 1 dealt", (s) => cards(s).length > 0 && !object(s, "Canvas/Menu/Play") &&
      cards(s).every((c) => c.components.MemoryGameCard.canClick) && s);
    step(`Play deals level 1: ${cards(scene).length} cards`);

    const board = pairs(scene);
    await touch(page, scene, board[0][0]);
    await until(page, "the first card turned", (s) => showing(s, board[0][0]));
    await touch(page, scene, board[1][0]);
    await until(page, "the second card turned", (s) => showing(s, board[1][0]) && showing(s, board[0][0]));
    await page.screenshot({ path: `${outDir}/${name}-two-cards.png` });
    await until(page, "the mismatch turned back", (s) => !showing(s, board[0][0]) && !showing(s, board[1][0]) && idle(s));
    step("two taps turn two cards");

    for (const [a, b] of board) {
      await touch(page, scene, a);
      await until(page, `${a} turned`, (s) => showing(s, a));
      await touch(page, scene, b);
      await until(page, `${b} turned`, (s) => showing(s, b) && idle(s));
    }
    await until(page, "the victory panel", (s) => object(s, "Canvas/VictoryPanel/Content/Next"));
    scene = await settled(page, "the victory panel in place");
    await page.screenshot({ path: `${outDir}/${name}-victory.png` });
    await touch(page, scene, "Canvas/VictoryPanel/Content/Next");
    await until(page, "level 2 dealt", (s) => text(s, "Canvas/Gameplay/Level") === "LEVEL 2");
    await until(page, "level 2 in IndexedDB", (stored) => /"CurrentLevel"\s*:\s*2\b/.test(stored), storedSettings);
    seen.push(...await errors());
    await page.reload();
    scene = await until(page, "the menu after a reload", (s) => object(s, "Canvas/Menu/Play") && s);
    if (text(scene, "Canvas/Menu/Play/Label") !== "LEVEL 2") fail(`after a reload the menu offers ${text(scene, "Canvas/Menu/Play/Label")}`);
    step("level 1 won, Next deals level 2, and a reload offers it");

    seen.push(...await errors());
    if (seen.length) fail(`console errors:\n  ${seen.join("\n  ")}`);
    step("no console error");
  } catch (e) {
    await page.screenshot({ path: `${outDir}/${name}-failed.png` }).catch(() => {});
    seen.push(...await errors().catch(() => []));
    throw new Error(`${name}: ${e.message}${seen.length && !/console errors/.test(e.message) ? `\n  console errors:\n  ${seen.join("\n  ")}` : ""}`);
  } finally {
    await close();
    server.close();
  }
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const x = await startXvfb();
  try {
    for (const name of asked.length ? asked : Object.keys(engines)) await play(name, x.display);
  } finally {
    x.stop();
  }
}

main().then(() => console.log("engines-test: passed"), (e) => {
  console.error(`engines-test: FAILED: ${e.message}`);
  process.exit(1);
});
