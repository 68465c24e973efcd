// The web build as a screen reader reads it, in Chromium: the names on the menu, the records screen and a dealt
// board, the page's language following the game's, the live region after a turn and after a pair, and a whole free game, a whole
// two-player game and level 1 played through the accessibility tree alone (cards and buttons found by name,
// pressed by their default action, paired by the faces announced, the turns and the end heard).
// Usage: node a11y-test.mjs SITE_DIR OUT_DIR
import { mkdir } from "node:fs/promises";
import { fail, launchChromium, phonePage, until } from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: a11y-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}

// Every named node of the accessibility tree, as {role, name, disabled}.
async function tree(page) {
  const nodes = [];
  const walk = (n) => {
    if (n.name) nodes.push({ role: n.role, name: n.name, disabled: !!n.disabled });
    for (const c of n.children || []) walk(c);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: true }));
  return nodes;
}

const inTree = (page, what, test) => until(page, what, test, tree);
const button = (nodes, name) => nodes.find((n) => n.role === "button" && n.name === name);
const cardsIn = (nodes) => nodes.filter((n) => n.role === "button" && /^Card \d+/.test(n.name));

// Presses the button of that name as a screen reader's double tap does: its default action, not a touch.
async function press(page, name) {
  const found = await until(page, `a button "${name}"`, (b) => b, (p) => p.$(`aria/${name}[role="button"]`));
  await found.evaluate((e) => e.click());
}

// What the live region says, line by line as the page numbers them; `hear` waits for what is said next, until
// `test` accepts all of it, and returns it joined by ". ".
function listener(page) {
  let heard = 0;
  const saidSince = (p) => p.evaluate((after) => [...document.querySelectorAll("#said p")]
    .filter((line) => Number(line.dataset.n) > after).map((line) => [Number(line.dataset.n), line.textContent]), heard);
  return async (what, test = () => true) => {
    let text = "";
    await until(page, what, (lines) => {
      for (const [n, line] of lines) {
        heard = n;
        text = text ? `${text}. ${line}` : line;
      }
      return text && test(text);
    }, saidSince);
    return text;
  };
}

// What a heard face pairs by: a sum by its total ("3 plus 4" with "7"), a letter with its other case.
function pairKey(face) {
  const sum = /^(\d+) plus (\d+)$/.exec(face);
  return sum ? String(Number(sum[1]) + Number(sum[2])) : face.toLowerCase();
}

// Plays the board on screen from what is said alone: a card's face is heard as it turns and remembered, a
// pair already heard goes first, else an unheard card, then its partner if heard, else another unheard one.
// `judge(result, paired)` checks what each comparison says after its second face ("Pair. ...") and returns
// true when the board was dealt again (a lost level), which starts the memory afresh. Returns the number of
// moves made on the last board.
async function playByEar(page, hear, judge) {
  const count = cardsIn(await tree(page)).length;
  const all = [...Array(count).keys()].map((i) => i + 1);
  const faces = new Map();  // card number -> face
  const found = new Set();
  let moves = 0, named = false;
  const faceDown = (n) => `Card ${n} of ${count}, face down`;
  const turn = async (n, second) => {
    await inTree(page, `card ${n} face down`, (nodes) => button(nodes, faceDown(n)));
    await press(page, faceDown(n));
    const text = await hear(second ? "the result of the turn" : `the face of card ${n}`,
      (t) => !second || /(^|\. )(Pair|Not a pair)/.test(t));
    const face = text.split(". ")[0];
    faces.set(n, face);
    if (!named) {
      await inTree(page, `card ${n} named by its face`, (nodes) => button(nodes, `Card ${n}, ${face}`));
      named = true;
    }
    return text;
  };
  const partner = (n) => [...faces].find(([m, f]) => m !== n && !found.has(m) && pairKey(f) === pairKey(faces.get(n)))?.[0];
  while (found.size < count) {
    if (moves > 3 * count) fail(`no end after ${moves} moves`);
    let first = [...faces.keys()].find((n) => !found.has(n) && partner(n));
    if (!first) first = all.find((n) => !faces.has(n)) ?? fail("every card heard and no pair left");
    await turn(first, false);
    const second = partner(first) ?? all.find((n) => !faces.has(n) && n !== first);
    const result = (await turn(second, true)).split(". ").slice(1).join(". ");
    ++moves;
    const paired = pairKey(faces.get(first)) === pairKey(faces.get(second));
    if (!result.startsWith(paired ? "Pair" : "Not a pair")) fail(`${paired ? "a pair" : "a mismatch"} was announced as "${result}"`);
    if (paired) found.add(first), found.add(second);
    if (await judge(result, paired, found.size === count)) faces.clear(), found.clear(), moves = 0;
  }
  return moves;
}

async function menuAndLanguage(page) {
  const menu = await inTree(page, "the menu's names", (nodes) => button(nodes, "LEVEL 1") && nodes);
  for (const name of ["Sound on", "Mode"]) {
    if (!menu.some((n) => n.role === "button" && n.name.startsWith(name))) fail(`no "${name}" on the menu: ${JSON.stringify(menu)}`);
  }
  if (await page.evaluate(() => document.documentElement.lang) !== "en") fail("the page is not in English");
  if (await page.$eval('meta[name="viewport"]', (m) => /user-scalable=no|maximum-scale/.test(m.content))) fail("pinch-zoom is blocked");
  // The language button, named by its label, switches the game and the page together, and back.
  const language = menu.find((n) => n.role === "button" && /English|Language/.test(n.name)) ?? fail(`no language button: ${JSON.stringify(menu)}`);
  await press(page, language.name);
  const portuguese = await inTree(page, "the menu in Portuguese", (nodes) => button(nodes, "Som ligado") && nodes);
  if (await page.evaluate(() => document.documentElement.lang) !== "pt") fail("the page's language stayed English");
  const back = portuguese.find((n) => n.role === "button" && /Português|Idioma/.test(n.name)) ?? fail(`no language button: ${JSON.stringify(portuguese)}`);
  await press(page, back.name);
  await inTree(page, "the menu in English again", (nodes) => button(nodes, "Sound on"));
  if (await page.evaluate(() => document.documentElement.lang) !== "en") fail("the page did not come back to English");
  console.log("a11y-test: the menu is named, and the page's language follows the game's");
}

// The records screen from the menu's button: each row and each level of the stars grid read by name.
async function recordsScreen(page) {
  await press(page, "Records");
  const records = await inTree(page, "the records' names", (nodes) => nodes.some((n) => n.name === "Level 1: no stars") && nodes);
  for (const name of ["Levels, Played 0 · Won 0", "Daily streak, 0 · Best 0", "Level 18: no stars", "None yet"]) {
    if (!records.some((n) => n.name === name)) fail(`no "${name}" on the records screen: ${JSON.stringify(records)}`);
  }
  if (records.some((n) => n.name === "LEVEL 1")) fail("the menu under the records screen is read");
  await page.screenshot({ path: `${outDir}/a11y-records.png` });
  await press(page, "Back");
  await inTree(page, "the menu again", (nodes) => button(nodes, "LEVEL 1"));
  console.log("a11y-test: the records screen is named");
}

// From the menu, the way to play `mode` on its smallest board: Mode pressed until it names it, Play, the
// setup's count lowered to 6 cards (read there), Start.
async function startMode(page, mode) {
  for (let i = 0; i < 4 && !button(await tree(page), `Mode: ${mode}`); ++i) {
    const now = (await tree(page)).find((n) => n.role === "button" && n.name.startsWith("Mode: ")) ?? fail("no Mode button");
    await press(page, now.name);
    await inTree(page, "the next mode", (nodes) => !button(nodes, now.name));
  }
  await press(page, "PLAY");
  await inTree(page, "the setup", (nodes) => button(nodes, "More cards") && button(nodes, "Start"));
  for (let i = 0; i < 20; ++i) {
    const nodes = await tree(page);
    if (nodes.some((n) => n.name === "6 Cards" && n.role !== "button")) break;
    const shown = nodes.find((n) => /^\d+ Cards$/.test(n.name)) ?? fail(`the card count is not read: ${JSON.stringify(nodes)}`);
    await press(page, "Fewer cards");
    await inTree(page, "fewer cards", (n) => !n.some((x) => x.name === shown.name));
  }
  await press(page, "Start");
  await inTree(page, "a dealt board of 6", (nodes) => { const c = cardsIn(nodes); return c.length === 6 && c.every((n) => n.name.endsWith("face down")); });
}

// The end panel of a mode: its result is said and read, and its Menu button goes back to the menu.
async function endOfMode(page, said) {
  const nodes = await tree(page);
  const shown = said.split(". ")[0];
  if (!nodes.some((n) => n.role !== "button" && n.name.includes(shown))) fail(`the end panel does not read "${shown}": ${JSON.stringify(nodes)}`);
  if (!button(nodes, "Play Again")) fail(`no "Play Again" at the end: ${JSON.stringify(nodes)}`);
  await press(page, "Menu");
  await inTree(page, "the menu", (n) => n.some((x) => x.role === "button" && x.name.startsWith("Mode: ")));
}

async function freePlay(page, hear) {
  await startMode(page, "Free play");
  const nodes = await tree(page);
  if (!nodes.some((n) => n.name === "Moves 0" && n.role !== "button")) fail(`the moves are not read: ${JSON.stringify(nodes)}`);
  const moves = await playByEar(page, hear, (result, paired, over) => {
    if (/turn/.test(result)) fail(`free play said whose turn it is: "${result}"`);
    return false;
  });
  const said = await hear("the end of the free game", (t) => t.includes("New best!"));
  if (!said.includes(`Moves ${moves}`)) fail(`the end says "${said}" after ${moves} moves`);
  await page.screenshot({ path: `${outDir}/a11y-free-end.png` });
  await endOfMode(page, said);
  console.log(`a11y-test: a free game is played through the accessibility tree in ${moves} moves: "${said}"`);
}

async function twoPlayers(page, hear) {
  await startMode(page, "Two players");
  const turnRead = (nodes, player) => nodes.some((n) => n.role !== "button" && n.name === `Player ${player}: turn`);
  if (!turnRead(await tree(page), 1)) fail(`the first turn is not read: ${JSON.stringify(await tree(page))}`);
  const first = await hear("who plays first");
  if (first !== "Player 1: turn") fail(`the deal says "${first}", not who plays first`);
  let player = 1, misses = 0;
  const pairs = [0, 0];
  await playByEar(page, hear, async (result, paired, over) => {
    if (paired) ++pairs[player - 1]; else player = 3 - player, ++misses;
    if (over) return false;
    // A found pair plays again, a miss hands the turn over: said after the result, and read on screen.
    if (!result.endsWith(`Player ${player}: turn`)) fail(`after "${paired ? "Pair" : "Not a pair"}" it says "${result}", not player ${player}'s turn`);
    await inTree(page, `player ${player}'s turn on screen`, (nodes) => turnRead(nodes, player));
    return false;
  });
  const said = await hear("the end of the two-player game", (t) => /wins!|Draw!/.test(t));
  const unit = (n) => `${n} ${n === 1 ? "pair" : "pairs"}`;
  const ending = pairs[0] === pairs[1] ? "Draw!" : `Player ${pairs[0] > pairs[1] ? 1 : 2} wins!`;
  if (!said.endsWith(`Player 1: ${unit(pairs[0])}. Player 2: ${unit(pairs[1])}. ${ending}`)) fail(`the end says "${said}" after ${pairs.join(" and ")} pairs`);
  await page.screenshot({ path: `${outDir}/a11y-two-players-end.png` });
  await endOfMode(page, said);
  console.log(`a11y-test: a two-player game is played through the accessibility tree (the turn handed over at ${misses} ${misses === 1 ? "miss" : "misses"}): "${said}"`);
}

async function levelOne(page, hear) {
  await startModeLevels(page);
  const board = cardsIn(await tree(page));
  const count = board.length;
  if (board[0].name !== `Card 1 of ${count}, face down`) fail(`the first card reads "${board[0].name}"`);
  const nodes = await tree(page);
  if (!button(nodes, "Pause")) fail(`no "Pause" on the board: ${JSON.stringify(nodes)}`);
  // The stand-in ad may still be loading: dimmed, the button says why.
  const more = nodes.find((n) => n.name.startsWith("+3 Moves")) ?? fail("no \"+3 Moves\" on the board");
  if (more.disabled !== (more.name === "+3 Moves, no ad available")) fail(`"${more.name}" is ${more.disabled ? "" : "not "}dimmed`);
  if (!nodes.some((n) => n.name === "LEVEL 1" && n.role !== "button")) fail("the level is not read");
  await page.screenshot({ path: `${outDir}/a11y-board.png` });
  console.log(`a11y-test: a dealt board of ${count} cards is named`);

  let pairChecked = false;
  await playByEar(page, hear, async (result, paired, over) => {
    if (!/moves? left/.test(result)) fail(`no moves left said after a turn: "${result}"`);
    if (paired && !pairChecked) {
      await inTree(page, "a found card", (n) => n.some((x) => / found$/.test(x.name)));
      pairChecked = true;
      console.log(`a11y-test: a turn says the face, a pair says "${result}"`);
    }
    // Unlucky turns can use the four moves up: the defeat is said, and the level is played again.
    if (!over && / 0 moves left/.test(` ${result}`)) {
      await hear("the defeat", (t) => t.includes("Out of moves"));
      const again = (await tree(page)).find((n) => n.role === "button" && /again/i.test(n.name)) ?? fail("no way to play again");
      await press(page, again.name);
      await inTree(page, "a new deal", (n) => cardsIn(n).length === count && cardsIn(n).every((c) => c.name.endsWith("face down")));
      return true;
    }
    return false;
  });
  await hear("the victory", (t) => t.includes("Victory"));
  await page.screenshot({ path: `${outDir}/a11y-victory.png` });
  console.log("a11y-test: level 1 is played through the accessibility tree to its victory");
}

// Back on the levels: Mode pressed until it says so, then the level's own button.
async function startModeLevels(page) {
  for (let i = 0; i < 4 && !button(await tree(page), "LEVEL 1"); ++i) {
    const now = (await tree(page)).find((n) => n.role === "button" && n.name.startsWith("Mode: ")) ?? fail("no Mode button");
    await press(page, now.name);
    await inTree(page, "the next mode", (nodes) => !button(nodes, now.name));
  }
  await press(page, "LEVEL 1");
  await inTree(page, "a dealt board", (nodes) => { const c = cardsIn(nodes); return c.length > 0 && c.every((n) => n.name.endsWith("face down")); });
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const browser = await launchChromium();
  try {
    const { page, close } = await phonePage(browser, siteDir);
    const hear = listener(page);
    await menuAndLanguage(page);
    await recordsScreen(page);
    await freePlay(page, hear);
    await twoPlayers(page, hear);
    await levelOne(page, hear);
    await close();
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`a11y-test: ${error.message}`);
  process.exit(1);
});
