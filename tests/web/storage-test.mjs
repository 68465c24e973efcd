// The web build's storage in Chromium: two tabs of the game take turns on one data folder (one plays, the other
// says the game is open elsewhere and plays there on a tap), persistent storage is asked for once there is
// something to lose, and a failed IndexedDB write keeps the game playing and is tried again at the next save.
// Usage: node storage-test.mjs SITE_DIR OUT_DIR   (exits non-zero at the first failure)
import { mkdir } from "node:fs/promises";
import { serve } from "../../platform/web/serve.mjs";
import {
  phone, phoneAgent, fail, pause, launchChromium, until, settled, object, touch, storedSettings, phonePage,
} from "./support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: storage-test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
const step = (name) => console.log(`storage-test: ${name}`);

// The start-up panel as the page shows it: its text and button, or null while hidden.
const statusPanel = (page) => page.evaluate(() => {
  const status = document.getElementById("status");
  return status.hidden ? null : { text: document.getElementById("status-text").textContent,
                                  button: document.getElementById("retry").textContent };
});
const gameRuns = (page) => page.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun);
const menu = (page, what) => until(page, what, (s) => object(s, "Canvas/Menu/Play"));
const audioStored = (page, value, what) =>
  until(page, what, (t) => new RegExp(`"Audio"\\s*:\\s*${value}\\b`).test(t), storedSettings);

// Switches the sound from `from` ("On" or "Off") to the other, on the menu once it is still.
async function switchSound(page, from) {
  const scene = await settled(page, `the menu still before switching the sound ${from === "On" ? "off" : "on"}`);
  await touch(page, scene, `Canvas/Sound/${from}`);
  await until(page, "the sound switched", (s) => object(s, `Canvas/Sound/${from === "On" ? "Off" : "On"}`));
}

async function openTab(context, address, lines, beforeLoad = async () => {}) {
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: phoneAgent });
  await beforeLoad(page);
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`page error: ${e.message}`));
  await page.goto(address);
  return page;
}

// Two tabs on one site: the second waits with its panel while the first plays; "Play here" hands the game
// over after the first tab's last write, the first tab then waits with the panel, and taking it back reloads
// the first tab with what the second stored. Closing the playing tab lets the waiting one start by itself.
async function twoTabs(browser) {
  const server = await serve(siteDir, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  const lines = [];
  try {
    const first = await openTab(context, address, lines);
    await menu(first, "the menu in the first tab");
    const second = await openTab(context, address, lines);
    const shown = await until(second, "the second tab's panel", (p) => p, statusPanel);
    if (!/open elsewhere/.test(shown.text) || shown.button !== "Play here")
      fail(`the second tab shows ${JSON.stringify(shown)}`);
    await pause(1000);
    if (await gameRuns(second)) fail("the second tab runs the game beside the first");
    await second.screenshot({ path: `${outDir}/open-elsewhere.png` });
    step("a second tab says the game is open elsewhere and does not run it");

    await first.bringToFront();
    await switchSound(first, "On");
    await audioStored(first, 0, "the first tab's sound switch in IndexedDB");
    await second.bringToFront();
    await second.click("#retry");
    await until(first, "the first tab's panel", (p) => /open elsewhere/.test(p.text), statusPanel);
    await menu(second, "the menu in the second tab");
    await until(second, "the second tab reading the sound off", (s) => object(s, "Canvas/Sound/Off"));
    step("\"Play here\" moves the game to the second tab with what the first stored, and the first waits");

    await switchSound(second, "Off");
    await audioStored(second, 1, "the second tab's sound switch in IndexedDB");
    await first.bringToFront();
    await first.click("#retry");
    await until(second, "the second tab's panel", (p) => /open elsewhere/.test(p.text), statusPanel);
    await menu(first, "the menu in the first tab again");
    await until(first, "the first tab reading the sound on", (s) => object(s, "Canvas/Sound/On"));
    step("taking it back reloads the first tab with what the second stored");

    await first.close();
    await second.bringToFront();
    await menu(second, "the second tab starting once the first is closed");
    step("closing the playing tab lets the waiting one play");
    const bad = lines.filter((l) => /^\[error\]|page error/.test(l));
    if (bad.length) fail(`errors in the tabs:\n  ${bad.join("\n  ")}`);
  } finally {
    await context.close();
    server.close();
  }
}

// A playing tab that does not answer (it hears nothing on the channel here) has the game taken from it after
// a few seconds: it stops and waits with the panel, writing nothing more.
async function unansweringTab(browser) {
  const server = await serve(siteDir, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  const lines = [];
  try {
    const deaf = await openTab(context, address, lines, (p) => p.evaluateOnNewDocument(() => {
      window.BroadcastChannel = class { postMessage() {} close() {} };
    }));
    await menu(deaf, "the menu in the tab that hears nothing");
    await switchSound(deaf, "On");
    await audioStored(deaf, 0, "its sound switch in IndexedDB");
    const second = await openTab(context, address, lines);
    await until(second, "the second tab's panel", (p) => p, statusPanel);
    await second.click("#retry");
    await menu(second, "the menu in the second tab once the lock is taken");
    await until(second, "the second tab reading the sound off", (s) => object(s, "Canvas/Sound/Off"));
    await until(deaf, "the deaf tab's panel", (p) => /open elsewhere/.test(p.text), statusPanel);
    step("a tab that does not answer has the game taken from it, and stops");
  } finally {
    await context.close();
    server.close();
  }
}

// Persistent storage is asked for only once something is stored, and a refusal changes nothing else.
async function persistence(browser) {
  const lines = [];
  const { page, close } = await phonePage(browser, siteDir, phone, async (p) => {
    p.on("console", (m) => lines.push(m.text()));
    await p.evaluateOnNewDocument(() => {
      window.persistAsks = 0;
      navigator.storage.persisted = async () => false;
      navigator.storage.persist = async () => { ++window.persistAsks; return false; };  // the browser refuses
    });
  });
  try {
    await menu(page, "the menu");
    await settled(page, "the menu still");
    const asks = () => page.evaluate(() => window.persistAsks);
    if (await asks() !== 0) fail("persistent storage was asked for before anything was stored");
    await switchSound(page, "On");
    await audioStored(page, 0, "the sound switch in IndexedDB");
    await until(page, "persistent storage asked for", async (n) => n === 1, asks);
    await switchSound(page, "Off");
    await audioStored(page, 1, "the sound switched on again in IndexedDB");
    if (await asks() !== 1) fail(`persistent storage was asked for ${await asks()} times`);
    step("persistent storage is asked for once, after the first stored setting; a refusal changes nothing");
  } finally {
    await close();
  }
}

// IndexedDB refuses writes (a full quota): one line, the game plays on, and the next save after the quota
// frees sends what was not kept.
async function failedWrites(browser) {
  const lines = [];
  const { page, close } = await phonePage(browser, siteDir, phone, async (p) => {
    p.on("console", (m) => lines.push(m.text()));
    await p.evaluateOnNewDocument(() => {
      window.failWrites = false;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.failWrites) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
  });
  try {
    await menu(page, "the menu");
    await page.evaluate(() => { window.failWrites = true; });
    await switchSound(page, "On");
    await until(page, "the failed write said", () => lines.some((l) => /IndexedDB write failed/.test(l)), async () => true);
    await switchSound(page, "Off");
    await switchSound(page, "On");
    await pause(500);
    const said = lines.filter((l) => /IndexedDB write failed/.test(l));
    if (said.length !== 1) fail(`three failed writes wrote ${said.length} lines`);
    if (!/QuotaExceededError|quota/i.test(said[0])) fail(`the line does not name the cause: ${said[0]}`);
    if (/"Audio"\s*:\s*0\b/.test(await storedSettings(page) || "")) fail("a refused write reached IndexedDB");
    await page.evaluate(() => { window.failWrites = false; });
    await switchSound(page, "Off");
    await audioStored(page, 1, "the next save after the quota freed");
    await switchSound(page, "On");
    await audioStored(page, 0, "a save after that");
    if (!lines.some((l) => /IndexedDB write works again/.test(l))) fail("the recovery is not said");
    step("failed IndexedDB writes: one line, the game plays on, and the next save is kept");
  } finally {
    await close();
  }
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const browser = await launchChromium();
  try {
    await twoTabs(browser);
    await unansweringTab(browser);
    await persistence(browser);
    await failedWrites(browser);
  } finally {
    await browser.close();
  }
}

main().then(() => console.log("storage-test: passed"), (e) => {
  console.error(`storage-test: FAILED: ${e.message}`);
  process.exit(1);
});
