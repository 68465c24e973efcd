// The web build in a phone's browser: Debian's Chromium, headless, as a 412x915 portrait phone with touch.
// Plays the splash, the menu, level 1 to a win, a reload, a hidden page, and a start with the server gone;
// then a phone held sideways and one with a notch; screenshots go to build/web/. Usage: node browser-test.mjs SITE_DIR OUT_DIR   (exits non-zero at the first failure)
import { writeFile, mkdir, stat } from "node:fs/promises";
import { serve } from "../../platform/web/serve.mjs";
import { cards, centre, dump, fail, idle, launchChromium, noBlackBand, object, pageRect, pairs, pause, phone, phonePage,
         phoneAgent, settled, showing, storedSettings, text, touch, until, waitLimit } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: browser-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
// Held sideways, the phone shows the portrait layout in the middle, the background reaching both sides, and
// a touch lands where the layout is drawn.
async function landscape(browser) {
  const screen = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
  const { page, close } = await phonePage(browser, siteDir, screen);
  try {
    await until(page, "the menu held sideways", (s) => object(s, "Canvas/Menu/Play"));
    let scene = await settled(page, "the menu held sideways shown");
    const png = await page.screenshot({ path: `${outDir}/landscape.png` });
    await noBlackBand(browser, png, "held sideways");
    const [, , canvasW, canvasH] = object(scene, "Canvas").screenRect;
    if (canvasW <= canvasH) fail(`held sideways the layout is ${canvasW}x${canvasH}, not the wide one`);
    await touch(page, scene, "Canvas/Menu/Play");
    await until(page, "level 1 dealt sideways", (s) => cards(s).length > 0 && !object(s, "Canvas/Menu/Play"));
    console.log("browser-test: held sideways, the wide layout fills the screen, and a touch plays");
  } finally {
    await close();
  }
}

// A phone with a notch and a home bar (the browser's safe-area insets): the top bar starts below the notch,
// "+3 Moves" ends above the home bar, and a touch on the top bar reaches it.
async function safeArea(browser) {
  const insets = { top: 48, bottom: 34, left: 0, right: 0 };
  const { page, close } = await phonePage(browser, siteDir, phone, async (p) => {
    await (await p.createCDPSession()).send("Emulation.setSafeAreaInsetsOverride", { insets });
  });
  try {
    await until(page, "the menu with a notch", (s) => object(s, "Canvas/Menu/Play"));
    let scene = await settled(page, "the menu with a notch shown");
    await touch(page, scene, "Canvas/Menu/Play");
    scene = await until(page, "level 1 dealt with a notch", (s) => cards(s).length > 0 && !object(s, "Canvas/Menu/Play") &&
      cards(s).every((c) => c.components.MemoryGameCard.canClick) && s);
    const png = await page.screenshot({ path: `${outDir}/safe-area.png` });
    await noBlackBand(browser, png, "with a notch");
    for (const path of ["Canvas/Gameplay/Level", "Canvas/Gameplay/Moves", "Canvas/Gameplay/Pause"]) {
      const r = await pageRect(page, scene, path);
      if (r.y < insets.top) fail(`${path} starts at y ${r.y.toFixed(1)}, under the ${insets.top} px notch`);
    }
    const more = await pageRect(page, scene, "Canvas/Gameplay/MoreMoves");
    if (more.y + more.height > phone.height - insets.bottom)
      fail(`"+3 Moves" ends at y ${(more.y + more.height).toFixed(1)}, over the ${insets.bottom} px home bar`);
    await touch(page, scene, "Canvas/Gameplay/Pause");
    await until(page, "the pause panel", (s) => object(s, "Canvas/PausePanel/Content/Continue"));
    console.log("browser-test: with a notch and a home bar, the top bar and \"+3 Moves\" stay inside the safe area");
  } finally {
    await close();
  }
}

// The page as a browser's install dialog and a store listing read it: no manifest or installability error, an
// `id`, and screenshots that are PNGs of the sizes the manifest gives.
async function installable(page) {
  const cdp = await page.createCDPSession();
  const { errors, data } = await cdp.send("Page.getAppManifest");
  // The test's fresh browser context is an incognito one, where nothing installs whatever the page.
  const installabilityErrors = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors
    .filter((e) => e.errorId !== "in-incognito");
  if (errors.length || installabilityErrors.length)
    fail(`the manifest: ${JSON.stringify(errors)}, installability: ${JSON.stringify(installabilityErrors)}`);
  const manifest = JSON.parse(data);
  if (!manifest.id) fail("the manifest has no id");
  if (!manifest.screenshots?.length) fail("the manifest has no screenshots");
  for (const { src, sizes } of manifest.screenshots) {
    const size = await page.evaluate(async (url) => {
      const response = await fetch(url);
      const bytes = new DataView(await response.arrayBuffer());
      // A PNG's signature is 8 bytes; its IHDR chunk then gives the width and height at 16 and 20.
      return response.ok && bytes.getUint32(0) === 0x89504e47 ? `${bytes.getUint32(16)}x${bytes.getUint32(20)}` : `HTTP ${response.status}`;
    }, new URL(src, page.url()).href);
    if (size !== sizes) fail(`the screenshot ${src} is ${size}, the manifest says ${sizes}`);
  }
  await cdp.detach();
  return manifest.screenshots.length;
}

// A download that fails (the start package, which the game starts from, or the assets package, which arrives
// while the splash plays), or one that arrives damaged so the game cannot read its scene list, leaves the page
// saying so in the phone's language, with a button to try again; never a blank page.
async function failedDownload(browser) {
  const server = await serve(siteDir, 0);
  const zeros = Buffer.alloc((await stat(`${siteDir}/start.data`)).size);
  try {
    for (const [language, message, retry, file, damaged] of [
      ["en-US", "could not be loaded", "Try again", "/start.data", false],
      ["pt-BR", "não pôde ser carregado", "Tentar de novo", "/start.data", false],
      ["en-US", "could not be loaded", "Try again", "/assets.data", false],
      ["en-US", "could not be loaded", "Try again", "/start.data", true]]) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "language", { get: () => l }), language);
      await page.setRequestInterception(true);
      page.on("request", (r) => {
        if (new URL(r.url()).pathname !== file) r.continue();
        else if (damaged) r.respond({ status: 200, contentType: "application/octet-stream", body: zeros });
        else r.abort();
      });
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForSelector("#status:not([hidden])", { timeout: waitLimit });
      const shown = await page.evaluate(() => [document.getElementById("status-text").textContent,
                                               document.getElementById("retry").textContent]);
      const what = damaged ? "a damaged download" : "a failed download";
      if (!shown[0].includes(message) || shown[1] !== retry) fail(`${what} in ${language} shows ${JSON.stringify(shown)}`);
      await page.screenshot({ path: `${outDir}/${damaged ? "damaged" : "failed"}-download-${file.slice(1, -5)}-${language}.png` });
      await context.close();
    }
    console.log("browser-test: a failed or damaged download says so in both languages, with a retry button");
  } finally {
    server.close();
  }
}

// The assets package arriving after the splash's clip (a slow network): the game scene waits for it on the
// splash's faded picture, with no error, and the menu comes once it is in.
async function lateAssets(browser) {
  const server = await serve(siteDir, 0);
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    let release;
    const arrived = new Promise((resolve) => { release = resolve; });
    await page.setRequestInterception(true);
    page.on("request", (r) => {
      if (new URL(r.url()).pathname === "/assets.data") arrived.then(() => r.continue());
      else r.continue();
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await until(page, "the splash past the time it loads the game", (s) => object(s, "Canvas/Video")?.components.VideoPlayer.time > 7.5);
    await pause(500);
    const waiting = await dump(page);
    if (!object(waiting, "Canvas/Video") || object(waiting, "Canvas/Menu/Play")) fail("the game scene loaded before its files arrived");
    release();
    await until(page, "the menu once the assets arrived", (s) => object(s, "Canvas/Menu/Play"));
    if (errors.length) fail(`console errors with the assets late:\n  ${errors.join("\n  ")}`);
    await context.close();
    console.log("browser-test: assets arriving after the splash: the splash waits for them, then the menu");
  } finally {
    server.close();
  }
}

// Without IndexedDB (a private window, a browser that has none) the game still reaches its menu, and the log
// says once that progress will not be kept.
async function withoutStorage(browser) {
  const server = await serve(siteDir, 0);
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(m.text()));
    await page.evaluateOnNewDocument(() => { Object.defineProperty(window, "indexedDB", { get: () => undefined }); });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await until(page, "the menu without IndexedDB", (s) => object(s, "Canvas/Menu/Play"));
    const said = lines.filter((l) => /progress will not be kept/.test(l));
    if (said.length !== 1) fail(`without IndexedDB the log says ${said.length} times that progress is not kept`);
    await context.close();
    console.log("browser-test: without IndexedDB the game runs and says once that progress is not kept");
  } finally {
    server.close();
  }
}

async function main() {
  await mkdir(outDir, { recursive: true });
  let server = await serve(siteDir, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  const errors = [];
  let offline = false;  // once set, failed loads are what the test asked for
  try {
    const context = await browser.createBrowserContext();  // no storage from an earlier run
    const page = await context.newPage();
    await page.emulate({ viewport: phone, userAgent: phoneAgent });
    // What the page asked of the phone's vibration, the mouse events a touch brought along (a touch is
    // one tap: the game takes it from the touch events, and no mouse event should follow), and its draws.
    await page.evaluateOnNewDocument(() => {
      window.testLog = { vibrations: [], mouseUps: 0, draws: 0, largestPaints: [], contexts: [] };
      // The attributes of every WebGL 2 context asked for: the page's early one and SDL's must be alike.
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        if (type === "webgl2") window.testLog.contexts.push({ ...attributes, majorVersion: undefined, minorVersion: undefined });
        return getContext.call(this, type, attributes);
      };
      // What the page paints of its own while the game loads (the audit tools' largest paint needs one).
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.testLog.largestPaints.push(e.element?.id || e.element?.tagName);
      }).observe({ type: "largest-contentful-paint", buffered: true });
      for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
        for (const name of ["drawArrays", "drawElements"]) {
          const original = proto[name];
          proto[name] = function (...args) { ++window.testLog.draws; return original.apply(this, args); };
        }
      navigator.vibrate = (pattern) => { window.testLog.vibrations.push(pattern); return true; };
      addEventListener("mouseup", () => ++window.testLog.mouseUps, true);
      // A phone's browser holds sound back until a touch; headless Chromium does not, so each new audio
      // context starts suspended here and only the game's own resume on a touch can start it.
      const Original = window.AudioContext;
      window.AudioContext = window.webkitAudioContext = class extends Original {
        constructor(...args) { super(...args); this.suspend(); }
      };
    });
    const testLog = () => page.evaluate(() => window.testLog);
    const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state);
    page.on("console", (m) => {
      if (m.type() === "error" && !(offline && /ERR_INTERNET_DISCONNECTED|Failed to load resource/.test(m.text()))) errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(e.message));
    if (process.env.DEBUG) page.on("console", (m) => console.log("console:", m.type(), m.text()));
    const shot = async (name) => {
      const png = await page.screenshot({ path: `${outDir}/${name}.png` });
      return png;
    };
    const step = (name) => console.log(`browser-test: ${name}`);

    await page.goto(address);
    await until(page, "the splash video playing", (s) => object(s, "Canvas/Video")?.components.VideoPlayer.time > 0.5);
    await shot("splash");
    const paints = (await testLog()).largestPaints;
    if (paints.join() !== "loading") fail(`the page's largest paints are ${JSON.stringify(paints)}, not its loading icon`);
    step("the page paints its icon while the game loads, then the splash plays");
    const contexts = (await testLog()).contexts.map((c) => JSON.stringify(c));
    if (contexts.length < 2 || new Set(contexts).size !== 1)
      fail(`the page's early WebGL context and SDL's differ: ${contexts.join(" against ")}`);
    step("the game draws on the WebGL context the page made while the module downloaded");

    await until(page, "the menu", (s) => object(s, "Canvas/Menu/Play"));
    let scene = await settled(page, "the menu shown");
    await shot("menu");
    if (text(scene, "Canvas/Menu/Play/Label") !== "LEVEL 1") fail(`the menu offers ${text(scene, "Canvas/Menu/Play/Label")}`);
    step("the menu offers level 1");
    step(`installable, with an id and ${await installable(page)} screenshots of the sizes the manifest gives`);

    if (await audioState() !== "suspended") fail(`before a touch the sound is ${await audioState()}, not waiting for one`);
    await touch(page, scene, "Canvas/Menu/Play");
    scene = await until(page, "level 1 dealt", (s) => cards(s).length > 0 && !object(s, "Canvas/Menu/Play") &&
      cards(s).every((c) => c.components.MemoryGameCard.canClick) && s);
    await noBlackBand(browser, await shot("gameplay"), "level 1");
    step(`level 1 dealt: ${cards(scene).length} cards, no black band`);
    if (await audioState() !== "running") fail(`after the first touch the sound is ${await audioState()}`);
    step("the first touch starts the sound");

    // The first two touches go to cards of different faces.
    const board = pairs(scene);
    await touch(page, scene, board[0][0]);
    await until(page, "the first card turned", (s) => showing(s, board[0][0]));
    await touch(page, scene, board[1][0]);
    await until(page, "the second card turned", (s) => showing(s, board[1][0]));
    await shot("two-cards");
    await until(page, "the mismatch turned back", (s) => !showing(s, board[0][0]) && !showing(s, board[1][0]) && idle(s));
    step("two touches turn two cards, and a mismatch turns them back");
    let log = await testLog();
    if (JSON.stringify(log.vibrations) !== "[120]") fail(`a mismatch vibrated ${JSON.stringify(log.vibrations)}`);
    if (log.mouseUps !== 0) fail(`three touches brought ${log.mouseUps} mouse events along`);

    for (const [a, b] of board) {
      await touch(page, scene, a);
      await until(page, `${a} turned`, (s) => showing(s, a));
      await touch(page, scene, b);
      scene = await until(page, `${b} turned`, (s) => showing(s, b) && idle(s) && s);
    }
    await until(page, "the victory panel", (s) => object(s, "Canvas/VictoryPanel/Content/Next"));
    scene = await settled(page, "the victory panel in place");
    await shot("victory");
    log = await testLog();
    if (JSON.stringify(log.vibrations.slice(1)) !== JSON.stringify(board.map(() => 40)))
      fail(`the matches vibrated ${JSON.stringify(log.vibrations.slice(1))}`);
    step("a mismatch and each match vibrate");
    await touch(page, scene, "Canvas/VictoryPanel/Content/Next");
    await until(page, "level 2 dealt", (s) => text(s, "Canvas/Gameplay/Level") === "LEVEL 2");
    step("level 1 won, Next deals level 2");

    await page.reload();
    scene = await until(page, "the menu after a reload", (s) => object(s, "Canvas/Menu/Play") && s);
    if (text(scene, "Canvas/Menu/Play/Label") !== "LEVEL 2") fail(`after a reload the menu offers ${text(scene, "Canvas/Menu/Play/Label")}`);
    await shot("reloaded");
    step("a reload offers level 2");

    // Hidden (another tab in front) in the middle of a deal: the game sends its data folder to IndexedDB,
    // with the sound switched off just before, and draws nothing, its clock standing; shown again, it goes on.
    scene = await settled(page, "the menu after a reload shown");
    await touch(page, scene, "Canvas/Sound/On");
    scene = await until(page, "the sound switched off", (s) => object(s, "Canvas/Sound/Off") && s);
    await page.evaluate(() => {
      const sync = FS.syncfs;
      window.testLog.hiddenSyncs = 0;
      FS.syncfs = function (populate, ...rest) {
        if (document.hidden && !populate) ++window.testLog.hiddenSyncs;
        return sync.call(this, populate, ...rest);
      };
    });
    await touch(page, scene, "Canvas/Menu/Play");
    await until(page, "level 2 dealing", (s) => cards(s).length > 0);
    const other = await context.newPage();
    await other.bringToFront();
    await until(page, "the page hidden", (hidden) => hidden, () => page.evaluate(() => document.hidden));
    const hiddenAt = await dump(page), drawsAt = (await testLog()).draws;
    const settings = await until(page, "the sound switch in IndexedDB", (text) => /"Audio"\s*:\s*0\b/.test(text) && text, storedSettings);
    await pause(500);  // thirty display refreshes
    log = await testLog();
    const hiddenScene = await dump(page);
    if (log.hiddenSyncs < 1) fail("hiding the page sent nothing to IndexedDB");
    if (log.draws !== drawsAt || hiddenScene.time !== hiddenAt.time)
      fail(`hidden, the game drew ${log.draws - drawsAt} times and its clock went from ${hiddenAt.time} to ${hiddenScene.time}`);
    await page.bringToFront();
    await other.close();
    // The deal was under way: its clock moves on once shown (a still game's would stand).
    scene = await until(page, "the deal going on once shown", (s) => s.time > hiddenAt.time && s);
    step(`hidden, the game keeps its settings (${settings.trim().replace(/\s+/g, " ")}) and draws nothing`);

    // Offline: the server is gone, the service worker's copy starts the game.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((resolve) => server.close(resolve));
    server = null;
    offline = true;
    await page.setOfflineMode(true);
    await page.reload();
    scene = await until(page, "the menu with no network", (s) => object(s, "Canvas/Menu/Play") && s);
    await shot("offline");
    step("the game starts with no network");

    if (errors.length) fail(`console errors:\n  ${errors.join("\n  ")}`);
    step("no console error");
    await failedDownload(browser);
    await lateAssets(browser);
    await withoutStorage(browser);
    await landscape(browser);
    await safeArea(browser);
  } finally {
    await browser.close();
    if (server) server.close();
  }
}

main().then(() => console.log("browser-test: passed"), (e) => {
  console.error(`browser-test: FAILED: ${e.message}`);
  process.exit(1);
});
