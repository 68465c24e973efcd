// The game's glue inside the web module: the data folder /data kept in IndexedDB (every settings write reaches
// it, a hidden or closed page flushes it). The module's game (app/WebMain.cpp) reads its data there.

(function () {
  let persistent = true;   // false once IndexedDB has failed: settings last for this session only
  let syncing = false;     // a write to IndexedDB is under way
  let again = false;       // the folder changed while it was

  function warnNotKept(reason) {
    if (!persistent) return;
    persistent = false;
    err("[Web] - IndexedDB is not available (" + reason + "): progress will not be kept after this session");
  }

  function flush() {
    if (!persistent) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) warnNotKept(error.message || String(error));
      if (again) { again = false; flush(); }
    });
  }
  Module["flushDataFolder"] = flush;

  Module["preRun"] = (Module["preRun"] || []).concat([function () {
    FS.mkdir("/data");
    if (typeof indexedDB === "undefined" || !indexedDB) {
      warnNotKept("no indexedDB in this browser");
      return;
    }
    try {
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      warnNotKept(e.message || String(e));
      return;
    }
    addRunDependency("data-folder");
    FS.syncfs(true, function (error) {
      if (error) warnNotKept(error.message || String(error));
      removeRunDependency("data-folder");
    });
    // Settings are written to a temporary file renamed over the old one: each rename into the folder
    // is a finished write, sent to IndexedDB at once.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (String(to).startsWith("/data/")) flush();
    };
    addEventListener("visibilitychange", function () { if (document.hidden) flush(); });
    addEventListener("pagehide", flush);
  }]);
})();
