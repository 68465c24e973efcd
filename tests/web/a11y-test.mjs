// The web build as a screen reader reads it, in Chromium: the names on the menu, the records screen and a dealt
// board, the live region after a turn and after a pair, and level 1 played through the accessibility tree alone
// (cards found by name, pressed by their default action, paired by the faces announced). Usage: node a11y-test.mjs SITE_DIR OUT_DIR
import { mkdir } from "node:fs/promises";
import puppeteer from "puppeteer-core";
import { serve } from "../../platform/web/serve.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: a11y-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const waitLimit = 30000;

function fail(message) {
  throw new Error(message);
}

async function until(what, test) {
  const start = Date.now();
  for (;;) {
    const found = await test().catch(() => null);
    if (found) return found;
    if (Date.now() - start > waitLimit) fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Every named node of the accessibility tree, as [role, name, disabled].
async function tree(page) {
  const nodes = [];
  const walk = (n) => {
    if (n.name) nodes.push({ role: n.role, name: n.name, disabled: !!n.disabled });
    for (const c of n.children || []) walk(c);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: true }));
  return nodes;
}

// Presses the button of that name as a screen reader's double tap does: its default action, not a touch.
async function press(page, name) {
  const button = await until(`a button "${name}"`, async () => {
    const found = await page.$(`aria/${name}[role="button"]`);
    return found;
  });
  await button.evaluate((e) => e.click());
}

// The live region's lines said after line `after` (each numbered by the page), joined by ". ".
const saidSince = (page, after) => page.evaluate((after) => [...document.querySelectorAll("#said p")]
  .filter((p) => Number(p.dataset.n) > after).map((p) => [Number(p.dataset.n), p.textContent]), after);
let heard = 0;
// Waits for what is said next, until `test` accepts it; returns all of it.
async function hear(page, what, test = () => true) {
  let text = "";
  await until(what, async () => {
    for (const [n, line] of await saidSince(page, heard)) {
      heard = n;
      text = text ? `${text}. ${line}` : line;
    }
    return text && test(text);
  });
  return text;
}

const cardsIn = (nodes) => nodes.filter((n) => n.role === "button" && /^Card \d+/.test(n.name));

async function main() {
  await mkdir(outDir, { recursive: true });
  const server = await serve(siteDir, 0);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.emulate({ viewport: phone, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);

    const menu = await until("the menu's names", async () => {
      const nodes = await tree(page);
      return nodes.some((n) => n.role === "button" && n.name === "LEVEL 1") && nodes;
    });
    for (const name of ["Sound on", "Mode"]) {
      if (!menu.some((n) => n.role === "button" && n.name.startsWith(name))) fail(`no "${name}" on the menu: ${JSON.stringify(menu)}`);
    }
    if (await page.evaluate(() => document.documentElement.lang) !== "en") fail("the page is not in English");
    if (await page.$eval('meta[name="viewport"]', (m) => /user-scalable=no|maximum-scale/.test(m.content))) fail("pinch-zoom is blocked");
    console.log("a11y-test: the menu is named");

    // The records screen from the menu's button: each row and each level of the stars grid read by name.
    await press(page, "Records");
    const records = await until("the records' names", async () => {
      const nodes = await tree(page);
      return nodes.some((n) => n.name === "Level 1: no stars") && nodes;
    });
    for (const name of ["Levels, Played 0 · Won 0", "Daily streak, 0 · Best 0", "Level 18: no stars", "None yet"]) {
      if (!records.some((n) => n.name === name)) fail(`no "${name}" on the records screen: ${JSON.stringify(records)}`);
    }
    if (records.some((n) => n.name === "LEVEL 1")) fail("the menu under the records screen is read");
    await page.screenshot({ path: `${outDir}/a11y-records.png` });
    await press(page, "Back");
    await until("the menu again", async () => (await tree(page)).some((n) => n.name === "LEVEL 1"));
    console.log("a11y-test: the records screen is named");

    await press(page, "LEVEL 1");
    const board = await until("a dealt board", async () => { const c = cardsIn(await tree(page)); return c.length > 0 && c.every((n) => n.name.endsWith("face down")) && c; });
    const count = board.length;
    if (board[0].name !== `Card 1 of ${count}, face down`) fail(`the first card reads "${board[0].name}"`);
    const nodes = await tree(page);
    if (!nodes.some((n) => n.name === "Pause")) fail(`no "Pause" on the board: ${JSON.stringify(nodes)}`);
    // The stand-in ad may still be loading: dimmed, the button says why.
    const more = nodes.find((n) => n.name.startsWith("+3 Moves")) ?? fail("no \"+3 Moves\" on the board");
    if (more.disabled !== (more.name === "+3 Moves, no ad available")) fail(`"${more.name}" is ${more.disabled ? "" : "not "}dimmed`);
    if (!nodes.some((n) => n.name === "LEVEL 1" && n.role !== "button")) fail("the level is not read");
    await page.screenshot({ path: `${outDir}/a11y-board.png` });
    console.log(`a11y-test: a dealt board of ${count} cards is named`);

    // Level 1 from what is said alone: a card's face is heard as it turns, and remembered.
    const faces = new Map();  // card number -> face
    const found = new Set();
    let won = false, turnChecked = false, pairChecked = false;
    const all = [...Array(count).keys()].map((i) => i + 1);
    const faceDown = async (n) => (await tree(page)).some((x) => x.name === `Card ${n} of ${count}, face down`);
    // Turns card n and returns all that is then said, up to the result when `second`.
    const turn = async (n, second) => {
      await until(`card ${n} face down`, () => faceDown(n));
      await press(page, `Card ${n} of ${count}, face down`);
      const text = await hear(page, second ? "the result of the turn" : `the face of card ${n}`,
        (t) => !second || /(^|\. )(Pair|Not a pair)/.test(t));
      const face = text.split(". ")[0];
      faces.set(n, face);
      if (!turnChecked) {
        await until(`card ${n} named by its face`, async () => (await tree(page)).some((x) => x.name === `Card ${n}, ${face}`));
        turnChecked = true;
      }
      return text;
    };
    const known = (face, except) => [...faces].find(([n, f]) => f === face && n !== except && !found.has(n))?.[0];
    for (let move = 0; move < 3 * count && !won; ++move) {
      // A pair already heard goes first; else an unheard card, then its partner if heard, else another unheard.
      let first = [...faces].find(([n, f]) => !found.has(n) && known(f, n))?.[0];
      if (!first) first = all.find((n) => !faces.has(n)) ?? fail("every card heard and no pair left");
      await turn(first, false);
      const second = known(faces.get(first), first) ?? all.find((n) => !faces.has(n) && n !== first);
      const result = (await turn(second, true)).split(". ").slice(1).join(". ");
      if (faces.get(first) === faces.get(second)) {
        if (!result.startsWith("Pair")) fail(`a pair was announced as "${result}"`);
        found.add(first), found.add(second);
        if (!pairChecked) {
          await until("a found card", async () => (await tree(page)).some((x) => x.name === `Card ${first}, found`));
          pairChecked = true;
          console.log(`a11y-test: a turn says the face, a pair says "${result}"`);
        }
      } else if (!result.startsWith("Not a pair")) {
        fail(`a mismatch was announced as "${result}"`);
      }
      if (!/moves? left/.test(result)) fail(`no moves left said after a turn: "${result}"`);
      // Unlucky turns can use the four moves up: the defeat is said, and the level is played again.
      if (found.size < count && / 0 moves left/.test(` ${result}`)) {
        await hear(page, "the defeat", (t) => t.includes("Out of moves"));
        const again = (await tree(page)).find((n) => n.role === "button" && /again/i.test(n.name)) ?? fail("no way to play again");
        await press(page, again.name);
        faces.clear(), found.clear();
        continue;
      }
      if (found.size === count) {
        await hear(page, "the victory", (t) => t.includes("Victory"));
        won = true;
      }
    }
    if (!won) fail("level 1 was not won");
    await page.screenshot({ path: `${outDir}/a11y-victory.png` });
    console.log("a11y-test: level 1 is played through the accessibility tree to its victory");
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`a11y-test: ${error.message}`);
  process.exit(1);
});
