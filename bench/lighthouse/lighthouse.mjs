// The audit tool's view of the web build: Lighthouse 12's mobile audit (a mid-range phone, 4x CPU slowdown,
// a slow 4G network, simulated) of the site served locally, in Debian's Chromium, offline. Prints the four
// category scores, the paint and blocking figures and the longest main-thread tasks, as medians of RUNS audits;
// then the page's long tasks until its menu stands, at a real 4x CPU slowdown, which the audit's trace (it
// stops once the page is quiet, in the splash) does not reach; then the accessibility audit of the screens the
// screen reader's mirror fills, as snapshots of the page on its menu and on a dealt board (medians of RUNS).
// Usage: node bench/lighthouse/lighthouse.mjs SITE_DIR [RUNS]   (scripts/build-web first; npm ci in bench/lighthouse)
import * as chromeLauncher from "chrome-launcher";
import lighthouse, { snapshot } from "lighthouse";
import puppeteer from "puppeteer-core";
import { serve } from "../../platform/web/serve.mjs";

const [siteDir, runsText = "3"] = process.argv.slice(2);
if (!siteDir || !/^[1-9]\d*$/.test(runsText)) {
  console.error("usage: lighthouse.mjs SITE_DIR [RUNS]");
  process.exit(2);
}
const categories = ["performance", "accessibility", "best-practices", "seo"];
const metrics = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
                 "cumulative-layout-shift", "max-potential-fid"];
const median = (values) => { const v = [...values].sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };

// One audit in a fresh browser (no cache, no service worker from before).
async function audit(url) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROMIUM || "/usr/bin/chromium",
    chromeFlags: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  try {
    const { lhr } = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: categories });
    if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    return lhr;
  } finally {
    await chrome.kill();
  }
}

// The long tasks (start and length, ms) of one load at a real 4x CPU slowdown over its first `seconds`, by
// then on the menu; nothing else runs in the page meanwhile.
async function longTasksToMenu(url, seconds = 14) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    await page.emulateCPUThrottling(4);
    await page.evaluateOnNewDocument(() => {
      window.benchLongTasks = [];
      new PerformanceObserver((list) => { for (const t of list.getEntries()) window.benchLongTasks.push([t.startTime, t.duration]); })
        .observe({ type: "longtask", buffered: true });
    });
    await page.goto(url);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const [tasks, menu] = await page.evaluate(() => [window.benchLongTasks,
      /"Canvas\/Menu\/Play"/.test(Module.ccall("memory_game_dump", "string", [], []))]);
    if (!menu) throw new Error(`no menu ${seconds} s after the start at 4x CPU slowdown`);
    return tasks;
  } finally {
    await browser.close();
  }
}

// The accessibility audit of the menu and of level 1's dealt board, each a snapshot of the page as it stands
// there with the mirror filled (a mobile phone's screen); returns [menu, board] reports.
async function mirroredScreens(url) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  const config = { extends: "lighthouse:default", settings: { onlyCategories: ["accessibility"], formFactor: "mobile",
    screenEmulation: { mobile: true, width: 412, height: 915, deviceScaleFactor: 2.625, disabled: false } } };
  const waitFor = async (what, test) => {
    for (const start = Date.now(); !(await page.evaluate(test)); await new Promise((r) => setTimeout(r, 100)))
      if (Date.now() - start > 60000) throw new Error(`no ${what} in a minute`);
  };
  const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
  const page = await browser.newPage();
  try {
    await page.setViewport(phone);
    await page.goto(url);
    await waitFor("menu in the mirror", () => [...document.querySelectorAll("#mirror button")].some((b) => b.ariaLabel === "LEVEL 1"));
    const menu = (await snapshot(page, { config })).lhr;
    // The audit leaves the page at a viewport of its own: the phone again, and the mirror placed over it anew.
    await page.setViewport(phone);
    await waitFor("the mirror on the phone again", () => {
      const r = [...document.querySelectorAll("#mirror button")].find((b) => b.ariaLabel === "LEVEL 1").getBoundingClientRect();
      return innerWidth === 412 && r.top > 0 && r.bottom < innerHeight;
    });
    await page.evaluate(() => [...document.querySelectorAll("#mirror button")].find((b) => b.ariaLabel === "LEVEL 1").click());
    await waitFor("dealt board in the mirror", () => [...document.querySelectorAll("#mirror button")].some((b) => / face down$/.test(b.ariaLabel)));
    const board = (await snapshot(page, { config })).lhr;
    return [menu, board];
  } finally {
    await browser.close();
  }
}

const server = await serve(siteDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const reports = [], loads = [], screens = [];
try {
  for (let i = 0; i < Number(runsText); ++i) reports.push(await audit(url));
  for (let i = 0; i < Number(runsText); ++i) loads.push(await longTasksToMenu(url));
  for (let i = 0; i < Number(runsText); ++i) screens.push(await mirroredScreens(url));
} finally {
  server.close();
}

const score = (r, c) => r.categories[c].score === null ? NaN : Math.round(r.categories[c].score * 100);
console.log(`Lighthouse ${reports[0].lighthouseVersion}, ${reports[0].configSettings.formFactor}, ` +
            `${reports[0].configSettings.throttling.cpuSlowdownMultiplier}x CPU slowdown, medians of ${reports.length}:`);
for (const c of categories)
  console.log(`  ${c.padEnd(32)} ${String(median(reports.map((r) => score(r, c)))).padStart(6)}   (${reports.map((r) => score(r, c)).join(", ")})`);
for (const m of metrics) {
  const values = reports.map((r) => r.audits[m].numericValue);
  const unit = m === "cumulative-layout-shift" ? "" : " ms";
  console.log(`  ${m.padEnd(32)} ${median(values).toFixed(unit ? 0 : 3).padStart(6)}${unit}`);
}
// The long tasks of the run whose longest task is the median one.
const longest = (r) => Math.max(0, ...(r.audits["long-tasks"].details?.items ?? []).map((t) => t.duration));
const middle = [...reports].sort((a, b) => longest(a) - longest(b))[Math.floor(reports.length / 2)];
console.log(`  long tasks (median run; longest ${longest(middle).toFixed(0)} ms, each run ${reports.map((r) => longest(r).toFixed(0)).join(", ")}):`);
for (const t of middle.audits["long-tasks"].details?.items ?? [])
  console.log(`    ${t.duration.toFixed(0).padStart(5)} ms at ${t.startTime.toFixed(0).padStart(5)} ms  ${t.url}`);
const failing = Object.values(middle.audits).filter((a) => a.score !== null && a.score < 1 &&
  !["informative", "notApplicable", "manual"].includes(a.scoreDisplayMode));
if (failing.length) console.log(`  below full marks: ${failing.map((a) => `${a.id} (${a.displayValue || a.score})`).join(", ")}`);
const longestToMenu = (tasks) => Math.max(0, ...tasks.map(([, d]) => d));
const typical = [...loads].sort((a, b) => longestToMenu(a) - longestToMenu(b))[Math.floor(loads.length / 2)];
console.log(`Long tasks until the menu at a real 4x CPU slowdown: longest ${longestToMenu(typical).toFixed(0)} ms (median; each ` +
            `load ${loads.map((t) => longestToMenu(t).toFixed(0)).join(", ")}); over 100 ms in the median load:`);
for (const [start, duration] of typical.filter(([, d]) => d > 100))
  console.log(`  ${duration.toFixed(0).padStart(5)} ms at ${start.toFixed(0).padStart(5)} ms`);
console.log(`Accessibility with the screen reader's mirror filled (snapshots), medians of ${screens.length}:`);
["menu", "dealt board"].forEach((name, i) => {
  const scores = screens.map((s) => score(s[i], "accessibility"));
  const below = Object.values(screens[0][i].audits).filter((a) => a.score !== null && a.score < 1 &&
    !["informative", "notApplicable", "manual"].includes(a.scoreDisplayMode)).map((a) => a.id);
  console.log(`  ${name.padEnd(32)} ${String(median(scores)).padStart(6)}   (${scores.join(", ")})${below.length ? `  below full marks: ${below.join(", ")}` : ""}`);
});
