// What the page does in browsers that lack what the game uses, simulated in Chromium: without WebGL 2 it says,
// in the phone's language, that this browser cannot draw the game and why; when the splash clip cannot play
// (no H.264, or a clip that fails), the splash shows the clip's still with the fade over it and reaches the menu
// on its usual timing. Usage: node fallback-test.mjs SITE_DIR OUT_DIR
import { mkdir } from "node:fs/promises";
import { brightness, fail, launchChromium, object, phone, phonePage, until, waitLimit } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: fallback-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const screen = { ...phone, deviceScaleFactor: 1 };  // the brightness reads every pixel: one per CSS pixel

// A page in the phone's `language`, with `before(arg)` run before the page's scripts and the requests whose
// path `intercept` accepts failing.
async function withPage(browser, { language = "en-US", before = () => {}, arg, intercept }, run) {
  const { page, close } = await phonePage(browser, siteDir, screen, async (page) => {
    await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "language", { get: () => l }), language);
    await page.evaluateOnNewDocument(before, arg);
    if (intercept) {
      await page.setRequestInterception(true);
      page.on("request", (r) => (intercept(new URL(r.url()).pathname) ? r.abort() : r.continue()));
    }
  });
  try {
    await run(page);
  } finally {
    await close();
  }
}

// No WebGL 2 at all (no such interface), or one that is there but gives no context (switched off, a blocked
// driver, headless Firefox): either way the page names drawing, not the connection, with no retry button.
async function withoutWebGL(browser) {
  const rows = [
    ["en-US", true, "This browser cannot draw the game", "it has no WebGL 2"],
    ["pt-BR", true, "Este navegador não consegue desenhar o jogo", "ele não tem WebGL 2"],
    ["en-GB", false, "This browser cannot draw the game", "is switched off or does not work"],
    ["pt-PT", false, "Este navegador não consegue desenhar o jogo", "está desativado ou não funciona"],
  ];
  for (const [language, gone, cannot, why] of rows) {
    const before = (removeInterface) => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
      if (removeInterface) delete window.WebGL2RenderingContext;
    };
    await withPage(browser, { language, before, arg: gone }, async (page) => {
      await page.waitForSelector("#status:not([hidden])", { timeout: waitLimit });
      const [said, retry] = await page.evaluate(() => [document.getElementById("status-text").textContent,
                                                       document.getElementById("retry").hidden]);
      if (!said.includes(cannot) || !said.includes(why) || /connection|conexão/.test(said) || !retry)
        fail(`without WebGL 2 (${gone ? "none" : "switched off"}) in ${language} the page says ${JSON.stringify(said)}${retry ? "" : " with a retry button"}`);
      await page.screenshot({ path: `${outDir}/no-webgl-${language}.png` });
    });
  }
  console.log("fallback-test: without WebGL 2 the page says in both languages that it cannot draw the game, and why");
}

// A browser without H.264 (canPlayType says "") and a clip that fails to download: the splash shows its still
// (not black) from the start, the fade darkens it from 5 s, and the menu comes at 7 s of splash as usual.
async function splashWithoutClip(browser) {
  const cases = [
    ["no-h264", { before: () => { HTMLMediaElement.prototype.canPlayType = () => ""; } }],
    ["failed-clip", { intercept: (path) => path.endsWith(".mp4") }],
  ];
  for (const [name, setup] of cases) {
    await withPage(browser, setup, async (page) => {
      const clock = (s) => s.scene === 0 && object(s, "Canvas/Video")?.components.VideoPlayer.time;
      await until(page, `${name}: the splash at 1.5 s`, (s) => clock(s) > 1.5);
      const shown = await brightness(browser, await page.screenshot({ path: `${outDir}/splash-${name}.png` }));
      await until(page, `${name}: the splash at 5.4 s`, (s) => clock(s) > 5.4);
      const fading = await brightness(browser, await page.screenshot());
      const menu = await until(page, `${name}: the menu`, (s) => s.scene === 1 && s);
      if (shown < 40) fail(`${name}: the splash is black (brightness ${shown.toFixed(1)})`);
      if (!(fading < shown * 0.8)) fail(`${name}: no fade over the still (brightness ${shown.toFixed(1)}, then ${fading.toFixed(1)})`);
      // The game's clock starts with the splash; the first look at the game scene comes a poll after its load.
      if (menu.time < 7 || menu.time > 7.5) fail(`${name}: the menu came after ${menu.time.toFixed(2)} s of splash`);
    });
  }
  console.log("fallback-test: a splash whose clip cannot play shows its still, the fade over it, on the usual timing");
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const browser = await launchChromium();
  try {
    await withoutWebGL(browser);
    await splashWithoutClip(browser);
  } finally {
    await browser.close();
  }
}

main().then(() => console.log("fallback-test: passed"), (e) => {
  console.error(`fallback-test: FAILED: ${e.message}`);
  process.exit(1);
});
