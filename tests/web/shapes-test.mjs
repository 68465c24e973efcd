// The web build on every shape of phone, in Debian's Chromium: buttons a thumb can hit on a 360x640 phone,
// the wide arrangement on a phone held sideways and a landscape tablet, and a phone turned mid-level.
// Screenshots go to OUT_DIR. Usage: node shapes-test.mjs SITE_DIR OUT_DIR   (exits non-zero at the first failure)
import { mkdir } from "node:fs/promises";
import puppeteer from "puppeteer-core";
import { serve } from "../../platform/web/serve.mjs";
import { cards, dump, fail, object, settled, until } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: shapes-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36";
const touchScreen = (width, height, scale) => ({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true, isLandscape: width > height });
const smallPhone = touchScreen(360, 640, 3);
const phone = touchScreen(412, 915, 2.625);
const sideways = touchScreen(915, 412, 2.625);
const tablet = touchScreen(1280, 800, 2);
const minButton = 48;  // CSS px

// An object's rectangle in CSS pixels: the canvas is fitted into the page and centred (no safe-area insets here).
async function pageRect(page, scene, path) {
  const rect = object(scene, path)?.screenRect || fail(`no ${path} on screen`);
  const [, , canvasW, canvasH] = object(scene, "Canvas").screenRect;
  const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
  const scale = Math.min(width / canvasW, height / canvasH);
  const x0 = (width - canvasW * scale) / 2, y0 = (height - canvasH * scale) / 2;
  return { x: x0 + rect[0] * scale, y: y0 + rect[1] * scale, width: rect[2] * scale, height: rect[3] * scale };
}

async function touch(page, scene, path) {
  const r = await pageRect(page, scene, path);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const inside = (a, b) => a.x >= b.x - 0.5 && a.y >= b.y - 0.5 && a.x + a.width <= b.x + b.width + 0.5 && a.y + a.height <= b.y + b.height + 0.5;

// Every button on screen but the cards is at least `minButton` CSS px each way.
async function buttonsBigEnough(page, scene, where) {
  const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
  const screen = { x: 0, y: 0, width, height };
  let checked = 0;
  for (const o of scene.objects) {
    if (!o.activeInHierarchy || !o.components.Button || o.path.includes("Grid/")) continue;
    const r = await pageRect(page, scene, o.path);
    if (!overlap(r, screen)) continue;  // a panel waiting below the screen
    if (Math.min(r.width, r.height) < minButton - 0.01)
      fail(`${where}: ${o.path} is ${r.width.toFixed(1)}x${r.height.toFixed(1)} CSS px, under ${minButton}`);
    ++checked;
  }
  if (!checked) fail(`${where}: no button on screen`);
  return checked;
}

async function phonePage(browser, screen) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: screen, userAgent: phoneAgent });
  const server = await serve(siteDir, 0);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  return { page, close: async () => { await context.close(); server.close(); } };
}

async function startLevel(page, where) {
  await until(page, `the menu ${where}`, (s) => object(s, "Canvas/Menu/Play"));
  let scene = await settled(page, `the menu ${where} shown`);
  await touch(page, scene, "Canvas/Menu/Play");
  await until(page, `level 1 dealt ${where}`, (s) => cards(s).length > 0 && !object(s, "Canvas/Menu/Play"));
  return settled(page, `level 1 ${where} still`);
}

// A 360x640 phone: the menu's, the rating dialog's, the gameplay's, the pause panel's and the restart
// question's buttons.
async function smallPhoneButtons(browser) {
  const { page, close } = await phonePage(browser, smallPhone);
  try {
    await until(page, "the menu on a small phone", (s) => object(s, "Canvas/Menu/Play"));
    let scene = await settled(page, "the menu on a small phone shown");
    await buttonsBigEnough(page, scene, "the menu on a small phone");
    await page.screenshot({ path: `${outDir}/small-phone-menu.png` });
    await touch(page, scene, "Canvas/Menu/Rate");
    scene = await until(page, "the rating dialog on a small phone", (s) => object(s, "StandIns/review/Panel/not-now") && s);
    await buttonsBigEnough(page, scene, "the rating dialog on a small phone");
    await touch(page, scene, "StandIns/review/Panel/not-now");
    scene = await until(page, "the menu again", (s) => !object(s, "StandIns/review/Panel/not-now") && s);
    await touch(page, scene, "Canvas/Menu/Play");
    await until(page, "level 1 on a small phone", (s) => cards(s).length > 0 && !object(s, "Canvas/Menu/Play"));
    scene = await settled(page, "level 1 on a small phone still");
    await buttonsBigEnough(page, scene, "the game on a small phone");
    await touch(page, scene, "Canvas/Gameplay/Pause");
    await until(page, "the pause panel on a small phone", (s) => object(s, "Canvas/PausePanel/Content/Continue"));
    scene = await settled(page, "the pause panel on a small phone still");
    await buttonsBigEnough(page, scene, "the pause panel on a small phone");
    await page.screenshot({ path: `${outDir}/small-phone-pause.png` });
    await touch(page, scene, "Canvas/PausePanel/Content/Restart");
    scene = await until(page, "the restart question", (s) => object(s, "Canvas/PausePanel/Content/RestartQuestion/Yes") && s);
    await buttonsBigEnough(page, scene, "the restart question on a small phone");
    console.log(`shapes-test: on a 360x640 phone every button is at least ${minButton} CSS px`);
  } finally {
    await close();
  }
}

// Held sideways or on a landscape tablet: the board at the full height in the middle, the level, the moves,
// Pause, the sound switch and "+3 Moves" beside it, on the screen, with buttons a thumb can hit.
async function wideArrangement(browser, screen, name) {
  const { page, close } = await phonePage(browser, screen);
  try {
    const scene = await startLevel(page, name);
    await page.screenshot({ path: `${outDir}/${name}.png` });
    const whole = { x: 0, y: 0, width: screen.width, height: screen.height };
    const board = await pageRect(page, scene, "Canvas/Gameplay/Board");
    if (board.height < screen.height * 0.9) fail(`${name}: the board is ${board.height.toFixed(0)} px high of ${screen.height}`);
    if (Math.abs(board.x + board.width / 2 - screen.width / 2) > 1) fail(`${name}: the board is not in the middle`);
    for (const path of ["Canvas/Gameplay/Level", "Canvas/Gameplay/Moves", "Canvas/Gameplay/Pause", "Canvas/Sound/On",
                        "Canvas/Gameplay/MoreMoves"]) {
      const r = await pageRect(page, scene, path);
      if (!inside(r, whole)) fail(`${name}: ${path} is not all on the screen`);
      if (overlap(r, board)) fail(`${name}: ${path} lies over the board`);
    }
    for (const card of cards(scene))
      if (!inside(await pageRect(page, scene, card.path), board)) fail(`${name}: ${card.path} sticks out of the board`);
    await buttonsBigEnough(page, scene, name);
    console.log(`shapes-test: ${name} (${screen.width}x${screen.height}), the board takes the full height with the controls beside it`);
  } finally {
    await close();
  }
}

// A phone turned in the middle of a level: the cards fit the new board, and a touch still turns a card.
async function turnedMidLevel(browser) {
  const { page, close } = await phonePage(browser, phone);
  try {
    await startLevel(page, "upright");
    await page.setViewport(sideways);
    const scene = await until(page, "the wide layout after turning",
      (s) => object(s, "Canvas").screenRect[2] > object(s, "Canvas").screenRect[3] && s);
    const still = await settled(page, "the turned game still");
    const board = await pageRect(page, still, "Canvas/Gameplay/Board");
    for (const card of cards(still))
      if (!inside(await pageRect(page, still, card.path), board)) fail(`turned: ${card.path} sticks out of the board`);
    await page.screenshot({ path: `${outDir}/turned.png` });
    const first = cards(scene)[0].path;
    await touch(page, still, first);
    await until(page, "a card turned after turning the phone",
      (s) => s.objects.find((o) => o.path === first)?.components.MemoryGameCard._isShowing);
    console.log("shapes-test: a phone turned mid-level fits the cards to the wide board, and a touch turns a card");
  } finally {
    await close();
  }
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  try {
    await smallPhoneButtons(browser);
    await wideArrangement(browser, sideways, "sideways");
    await wideArrangement(browser, tablet, "tablet");
    await turnedMidLevel(browser);
  } finally {
    await browser.close();
  }
}

main().then(() => console.log("shapes-test: passed"), (e) => {
  console.error(`shapes-test: FAILED: ${e.message}`);
  process.exit(1);
});
