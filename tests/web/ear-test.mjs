// The set played by ear in the browser, in Chromium: it is offered (its sounds ship as Ogg under their WAV
// names), every card turned says its instrument in the live region, a game is won by those names alone, and
// no sound fails to load. Usage: node ear-test.mjs SITE_DIR OUT_DIR   (exits non-zero at the first failure)
import { mkdir } from "node:fs/promises";
import { cards, fail, launchChromium, object, pause, phonePage, settled, text, touch, until, waitLimit } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: ear-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const instruments = ["drum", "guitar", "piano", "trumpet", "flute", "xylophone", "bell", "whistle", "maracas", "cymbal"];

// The live region's lines as [number, text]; the page numbers each line it says.
const liveLines = (page) => page.evaluate(() => [...document.querySelectorAll("#said p")].map((p) => [Number(p.dataset.n), p.textContent]));

async function tapAndSettle(page, path) {
  await touch(page, await settled(page, `the screen before ${path}`), path);
  await settled(page, `the screen after ${path}`);
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const browser = await launchChromium();
  const problems = [];
  try {
    const { page, close } = await phonePage(browser, siteDir);
    page.on("console", (m) => { if (/sound/i.test(m.text()) && /cannot|refused/i.test(m.text())) problems.push(m.text()); });
    await until(page, "the menu", (s) => object(s, "Canvas/Menu/Play"));
    await tapAndSettle(page, "Canvas/Menu/Mode");
    await tapAndSettle(page, "Canvas/Menu/Play");
    const setup = await settled(page, "the setup");
    const sets = object(setup, "Canvas/Modes").components.ModesController.sets;
    if (!sets.includes("cardsets/sounds.json")) fail(`the sounds set is not offered: ${JSON.stringify(sets)}`);
    for (let i = 0; i < sets.length && text(await settled(page, "the set"), "Canvas/Modes/Setup/Set/Label") !== "Sounds"; ++i)
      await tapAndSettle(page, "Canvas/Modes/Setup/Set");
    await page.screenshot({ path: `${outDir}/ear-setup.png` });
    await tapAndSettle(page, "Canvas/Modes/Setup/Start");
    console.log("ear-test: the sounds set is offered and dealt");

    // Free play by ear: each card is known by the instrument said as it turns; a pair heard is turned together.
    const heardAt = new Map();  // card path -> instrument
    const turn = async (path) => {
      const last = Math.max(0, ...(await liveLines(page)).map(([n]) => n));
      await touch(page, await settled(page, "a still board"), path);
      const start = Date.now();
      for (;;) {
        const line = (await liveLines(page)).find(([n]) => n > last);
        if (line) return line[1].split(". ")[0];
        if (Date.now() - start > waitLimit) fail(`nothing said as ${path} turned`);
        await pause(100);
      }
    };
    for (let step = 0; step < 60; ++step) {
      const scene = await settled(page, "the board");
      const game = object(scene, "Canvas/Modes/Game").components.ModeBoard.game;
      if (game.over) break;
      const left = cards(scene).filter((c) => c.components.Button?.interactable !== false && !c.components.MemoryGameCard._isShowing
        && c.components.MemoryGameCard.canClick).map((c) => c.path);
      const known = new Map();
      for (const path of left) if (heardAt.has(path)) known.set(heardAt.get(path), [...(known.get(heardAt.get(path)) || []), path]);
      const pair = [...known.values()].find((p) => p.length >= 2);
      const first = pair ? pair[0] : left.find((p) => !heardAt.has(p)) ?? left[0];
      const a = await turn(first);
      if (!instruments.includes(a)) fail(`card ${first} said "${a}", no instrument`);
      heardAt.set(first, a);
      const partner = pair ? pair[1] : left.find((p) => p !== first && heardAt.get(p) === a) ?? left.find((p) => p !== first && !heardAt.has(p)) ?? left.find((p) => p !== first);
      const b = await turn(partner);
      if (!instruments.includes(b)) fail(`card ${partner} said "${b}", no instrument`);
      heardAt.set(partner, b);
      if (step === 0) await page.screenshot({ path: `${outDir}/ear-two-up.png` });
    }
    const end = await until(page, "the end panel", (s) => object(s, "Canvas/Modes/End") && s);
    await page.screenshot({ path: `${outDir}/ear-end.png` });
    if (!object(end, "Canvas/Modes/End")) fail("the game did not end");
    if (problems.length) fail(`sounds that did not load: ${problems.join("; ")}`);
    console.log(`ear-test: a game of the sounds set won by the instruments heard (${heardAt.size} cards)`);
    await close();
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`ear-test: ${e.message}`);
  process.exit(1);
});
