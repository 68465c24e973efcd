// The daily game in Debian's Chromium as a touch phone on 2027-01-05 (the page's clock set to that day): the
// Daily button deals the same board as the desktop game of that date, a cleared board shows its result, and
// Share hands "Memory Match daily 2027-01-05: cleared in 10 moves ★★★" to the phone's share sheet
// (navigator.share) or, where there is none, to the clipboard, with a line saying which.
// Usage: node daily-test.mjs SITE_DIR OUT_DIR   (exits non-zero at the first failure)
import { mkdir } from "node:fs/promises";
import { cards, dump, fail, launchChromium, object, pause, phonePage, settled, text, touch, until } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: daily-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const step = (name) => console.log(`daily-test: ${name}`);
// The deal of 2027-01-05 as memory-game-headless --date 2027-01-05 deals it: each card's pair, in card order.
const desktopPairs = [5, 3, 7, 1, 7, 2, 8, 2, 9, 3, 6, 4, 0, 9, 0, 1, 6, 5, 8, 4];
// and each card's picture (the things and their words: a word's card has the framed face).
const desktopFronts = ["face_text", "face_text", "face_text", "face_text", "grapes", "face_text", "face_text", "cat",
  "face_text", "rocket", "face_text", "face_text", "face_text", "rabbit", "apple", "butterfly", "bird", "bicycle",
  "snail", "cup"];
const shared = "Memory Match daily 2027-01-05: cleared in 10 moves \u2605\u2605\u2605";
const board = (scene) => object(scene, "Canvas/Modes/Game")?.components.ModeBoard.game;

// The page's clock moved to noon of 2027-01-05 at its start (it still runs), and with `sheet` a share sheet
// that keeps what it was given.
function onTheDay(sheet) {
  return async (page) => {
    await page.evaluateOnNewDocument((withSheet) => {
      const offset = new Date(2027, 0, 5, 12).getTime() - Date.now(), now = Date.now;
      Date.now = () => now() + offset;
      if (withSheet) navigator.share = async (data) => { window.sharedText = data.text; };
      else delete Navigator.prototype.share;
    }, sheet);
  };
}

async function playTheDay(page, name) {
  await until(page, "the menu", (s) => object(s, "Canvas/Menu/Daily"));
  await pause(1500);  // the menu's fade-in ends
  await touch(page, await dump(page), "Canvas/Menu/Daily");
  const dealt = await settled(page, "the day's deal");
  const game = board(dealt) || fail("Daily dealt nothing");
  if (JSON.stringify(game.pairs) !== JSON.stringify(desktopPairs))
    fail(`the page dealt ${JSON.stringify(game.pairs)} for 2027-01-05, the desktop ${JSON.stringify(desktopPairs)}`);
  const fronts = cards(dealt).map((c) => c.components.MemoryGameCard._frontSprite.replace(/^.*\/|\.png$/g, ""));
  if (JSON.stringify(fronts) !== JSON.stringify(desktopFronts))
    fail(`the page dealt the pictures ${fronts} for 2027-01-05, the desktop ${desktopFronts}`);
  if (text(dealt, "Canvas/Modes/Game/Turn") !== "Daily 2027-01-05") fail(`the title reads ${text(dealt, "Canvas/Modes/Game/Turn")}`);
  await page.screenshot({ path: `${outDir}/${name}-deal.png` });
  const paths = cards(dealt).map((c) => c.path), byPair = new Map();
  game.pairs.forEach((pair, card) => byPair.set(pair, [...(byPair.get(pair) || []), paths[card]]));
  for (const [a, b] of byPair.values()) {
    const scene = await settled(page, "a card to tap");
    await touch(page, scene, a);
    await touch(page, scene, b);
  }
  const end = await until(page, "the day's result", (s) => object(s, "Canvas/Modes/End/Content/Share") && s);
  await pause(500);
  return end;
}

async function share(browser, sheet) {
  const name = sheet ? "sheet" : "clipboard";
  const { page, close } = await phonePage(browser, siteDir, undefined, onTheDay(sheet));
  const console = [];
  page.on("console", (m) => console.push(m.text()));
  try {
    await page.bringToFront();  // the clipboard takes writes from the focused page only
    if (!sheet) {
      const origin = new URL(page.url() === "about:blank" ? "http://127.0.0.1/" : page.url()).origin;
      await page.browserContext().overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    }
    await touch(page, await playTheDay(page, name), "Canvas/Modes/End/Content/Share");
    const line = sheet ? "Shared" : "Copied to the clipboard";
    const after = await until(page, `"${line}" on the panel`, (s) => text(s, "Canvas/Modes/End/Content/Result")?.includes(line) && s);
    const got = await page.evaluate((withSheet) => (withSheet ? window.sharedText : navigator.clipboard.readText()), sheet);
    if (got !== shared)
      fail(`${name}: shared ${JSON.stringify(got)}, not ${JSON.stringify(shared)} (${console.filter((t) => /Share|Clipboard/.test(t))})`);
    await page.screenshot({ path: `${outDir}/${name}-shared.png` });
    step(`${name}: the desktop's deal of the day, cleared, "${got}" shared, "${line}" on the panel`);
    if (!text(after, "Canvas/Modes/End/Content/Result").includes("Daily 2027-01-05")) fail("the panel names no day");
  } finally {
    await close();
  }
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const browser = await launchChromium();
  try {
    await share(browser, true);
    await share(browser, false);
  } finally {
    await browser.close();
  }
}

main().catch((e) => fail(e.stack || String(e)));
