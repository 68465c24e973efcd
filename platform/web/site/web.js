// The page's side of the game before and around the module: where it draws, where its log goes, the
// message in both languages when start-up fails, and the service worker that keeps the site offline and
// brings new versions.
"use strict";
// The build this page is of, which its links name (`?v=`, written by platform/web/stamp.mjs); every file the
// page loads names it too, so the service worker answers with this build's files alone.
var siteBuild = (function () {
  const named = document.querySelector("[href*='?v='], [src*='?v=']");
  return named ? new URL(named.href || named.src).searchParams.get("v") || "" : "";
})();
var Module = {
  locateFile: function (path, prefix) { return (prefix || "") + path + (siteBuild ? "?v=" + siteBuild : ""); },
  canvas: document.getElementById("canvas"),
  print: function (text) { console.log(text); },
  printErr: function (text) {
    // The game's log goes to standard error; only its error lines are errors for the page.
    if (/^\[error\]/.test(text)) console.error(text); else console.info(text);
  },
  onAbort: function (what) { showFailure(); },
  monitorRunDependencies: function () {},
};

// The game's WebGL 2 context is made while the module downloads and compiles: making one takes the browser
// tens of milliseconds (a busy phone's GPU process a tenth of a second and more), which the first frame would
// otherwise wait for. It is made once the module's script has run, which starts the module's compiling in the
// background. SDL asks this canvas for a WebGL 2 context later and is given this one, so these are the
// attributes SDL asks for (tests/web/browser-test.mjs checks that they stay the same).
(function () {
  // The canvas is made 1 by 1 pixels first, the size SDL gives it to see whether the page's style sizes it:
  // that setting costs nothing then, and only SDL's setting of the full size makes a new drawing buffer.
  const makeContext = function () {
    try {
      Object.assign(Module.canvas, { width: 1, height: 1 });
      Module.canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false });
    } catch (e) { /* the module's start says why */ }
  };
  // (In a task of its own after the script's: the module's bytes that have arrived go to the compiler first.)
  const moduleScript = document.querySelector("script[src^='memory-game.js']");
  if (moduleScript) moduleScript.addEventListener("load", function () { setTimeout(makeContext, 0); });
  else setTimeout(makeContext, 0);
})();

// The screen's safe-area insets in CSS pixels (top, right, bottom, left), which the game reads each frame.
function readSafeArea() {
  const probe = document.getElementById("safe-area");
  if (!probe) return;
  const style = getComputedStyle(probe);
  Module.safeArea = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
}
addEventListener("resize", readSafeArea);
addEventListener("orientationchange", readSafeArea);
readSafeArea();

// Why start-up failed, in the phone's language: a browser that cannot draw with WebGL 2 is told so (no retry
// would help); anything else is a download that failed or arrived damaged.
const failures = {
  noWebGL: ["This browser cannot draw the game: it has no WebGL 2, which the game draws with. Open the game in an up-to-date browser.",
            "Este navegador não consegue desenhar o jogo: ele não tem WebGL 2, que o jogo usa para desenhar. Abra o jogo em um navegador atualizado."],
  webGLOff: ["This browser cannot draw the game: WebGL 2, which the game draws with, is switched off or does not work with this device's graphics. Turn on hardware acceleration in the browser's settings or open the game in another browser.",
             "Este navegador não consegue desenhar o jogo: o WebGL 2, que o jogo usa para desenhar, está desativado ou não funciona com a parte gráfica deste aparelho. Ative a aceleração de hardware nas configurações do navegador ou abra o jogo em outro navegador."],
  download: ["The game could not be loaded. Check the connection and try again.",
             "O jogo não pôde ser carregado. Verifique a conexão e tente de novo."],
};

function failureCause() {
  if (typeof WebGL2RenderingContext === "undefined") return "noWebGL";
  const canvas = document.getElementById("canvas");
  // The game's canvas holds its context once made; a failure before that is probed on a canvas of its own.
  const drawn = canvas.getContext("webgl2") || document.createElement("canvas").getContext("webgl2");
  return drawn ? "download" : "webGLOff";
}

function showFailure() {
  const portuguese = /^pt\b/i.test(navigator.language || "");
  const cause = failureCause();
  document.getElementById("status-text").textContent = failures[cause][portuguese ? 1 : 0];
  const retry = document.getElementById("retry");
  retry.textContent = portuguese ? "Tentar de novo" : "Try again";
  retry.hidden = cause !== "download";
  document.getElementById("status").hidden = false;
  document.getElementById("canvas").hidden = true;
}

// A script that fails to download never runs, and a failed download of the game's data throws before the
// game starts: either way the page says so instead of staying blank.
addEventListener("error", function (event) {
  const target = event.target;
  if (target && (target.tagName === "SCRIPT" || target.tagName === "LINK")) showFailure();
  else if (target === window && !Module.calledRun) showFailure();
}, true);

// A new version reaches an open page once its service worker has kept all of its files (sw.js): the worker
// says which build it holds, and a page of another build goes over to it at the next start menu, never
// during a game. A page left open looks for a new version when it comes back into view, and every hour.
function watchUpdates(registration) {
  const worker = navigator.serviceWorker;
  const tell = function () { if (worker.controller) worker.controller.postMessage({ type: "started", build: siteBuild }); };
  worker.addEventListener("message", function (event) {
    if (event.data && event.data.type === "build" && event.data.build !== siteBuild) switchAtStartMenu();
  });
  worker.addEventListener("controllerchange", tell);
  worker.startMessages();
  tell();
  const look = function () { registration.update().catch(function () {}); };
  addEventListener("visibilitychange", function () { if (!document.hidden) look(); });
  setInterval(look, 3600 * 1000);
}

// Whether the game shows its start menu (PageHooks.cpp), the one place a reload loses nothing.
function onStartMenu() {
  return !!(Module.calledRun && Module._memory_game_on_start_menu && Module._memory_game_on_start_menu());
}

let switchWatch = 0;
function switchAtStartMenu() {
  if (switchWatch) return;
  const now = function () {
    if (!onStartMenu()) return;
    clearInterval(switchWatch);
    // No touch starts a game meanwhile, and what the player just changed reaches IndexedDB before the reload.
    document.getElementById("canvas").style.pointerEvents = "none";
    // (through the data folder's own flush: a tab that gave the game to another one writes nothing)
    if (!Module.flushDataFolder) location.reload();
    else Module.flushDataFolder(function () { location.reload(); });
  };
  switchWatch = setInterval(now, 500);
  now();
}

// The worker's first install downloads every file of the build: it is registered once the game has drawn its
// first picture (the loop's second turn; the first loads the scene) and the page is idle, so that download
// shares the network and the phone's cores with none of the game's own before its first frame.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  let turns = 0;
  const register = function () {
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then(watchUpdates)
      .catch(function (e) { console.info("No offline copy: " + e); });
  };
  const afterTurn = Module.postMainLoop;
  Module.postMainLoop = function () {
    if (afterTurn) afterTurn();
    if (++turns !== 2) return;
    if (typeof requestIdleCallback === "function") requestIdleCallback(register, { timeout: 1000 });
    else setTimeout(register, 0);
  };
}
