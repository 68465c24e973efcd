// The page's side of the game before and around the module: where it draws, where its log goes, the
// message in both languages when start-up fails, and the service worker that keeps the site offline.
"use strict";
var Module = {
  canvas: document.getElementById("canvas"),
  print: function (text) { console.log(text); },
  printErr: function (text) {
    // The game's log goes to standard error; only its error lines are errors for the page.
    if (/^\[error\]/.test(text)) console.error(text); else console.info(text);
  },
  onAbort: function (what) { showFailure(); },
  monitorRunDependencies: function () {},
};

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

function showFailure() {
  const portuguese = /^pt\b/i.test(navigator.language || "");
  document.getElementById("status-text").textContent = portuguese
    ? "O jogo não pôde ser carregado. Verifique a conexão e tente de novo."
    : "The game could not be loaded. Check the connection and try again.";
  const retry = document.getElementById("retry");
  retry.textContent = portuguese ? "Tentar de novo" : "Try again";
  retry.hidden = false;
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

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.info("No offline copy: " + e); });
  });
}
