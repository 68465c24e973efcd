// The game's glue inside the web module: the data folder /data kept in IndexedDB (every settings write reaches
// it, a hidden or closed page flushes it), one tab at a time playing on it, and persistent storage asked for
// once there is progress to lose. The module's game (app/WebMain.cpp) reads its data there.

(function () {
  // Each tab has its own copy of the data folder, read from IndexedDB at start and written back whole: two tabs
  // playing at once would write over each other's progress. So one tab plays, holding this Web Lock; another
  // says the game is open elsewhere, with a button to play there instead, and starts by itself once the
  // playing tab closes. The playing tab asked to give way sends its last write, stops and lets go.
  const lockName = "memory-game-data-folder";
  const playHereFlag = "memory-game-play-here";  // sessionStorage: a reload to take the game back
  const handOverLimit = 3000;  // ms the playing tab has to let go before the lock is taken from it
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;

  let kept = true;         // false once IndexedDB cannot be read: settings last for this session only
  let mounted = false;     // /data is IndexedDB's copy
  let failing = false;     // the last write to IndexedDB failed: said once, tried again at the next write
  let syncing = false;     // a write to IndexedDB is under way
  let again = false;       // the folder changed while it was
  let written = false;     // a settings write happened this session: the player has something to lose
  let persistAsked = false;
  let playing = false;     // this tab holds the lock and runs the game
  let stopped = false;     // another tab plays now: nothing more is written from this one
  let letGo = null;        // resolves the held lock
  const whenWritten = [];  // run once no write is under way

  const portuguese = /^pt\b/i.test(navigator.language || "");

  function describe(error) { return (error && (error.message || error.name)) || String(error); }

  function warnNotKept(reason) {
    if (!kept) return;
    kept = false;
    err("[Web] - IndexedDB is not available (" + reason + "): progress will not be kept after this session");
  }

  // Once the first progress is in IndexedDB: asks the browser to keep the site's storage (Safari clears it
  // after days without a visit otherwise). A refusal changes nothing but the line.
  function askToPersist() {
    if (persistAsked || !written || !navigator.storage || typeof navigator.storage.persist !== "function") return;
    persistAsked = true;
    navigator.storage.persisted().then(function (already) { return already || navigator.storage.persist(); })
      .then(function (granted) {
        out("[Web] - persistent storage " + (granted ? "granted" : "not granted: the browser may clear the progress"));
      }, function () {});
  }

  // Sends the folder to IndexedDB; `done` runs once no write is under way. A tab that gave way, or whose copy
  // could not be read, sends nothing.
  function flush(done) {
    if (typeof done === "function") whenWritten.push(done);
    if (!mounted || stopped) {
      if (!syncing) whenWritten.splice(0).forEach(function (then) { then(); });
      return;
    }
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        // A full quota, a failed transaction: the game plays on, and the next write sends everything again.
        if (!failing) err("[Web] - IndexedDB write failed (" + describe(error) + "): the game plays on, and the next save tries again");
        failing = true;
      } else {
        if (failing) out("[Web] - IndexedDB write works again: the progress is kept");
        failing = false;
        askToPersist();
      }
      if (again) { again = false; flush(); return; }
      whenWritten.splice(0).forEach(function (then) { then(); });
    });
  }
  Module["flushDataFolder"] = flush;

  let panelShown = false;  // the page's status panel says the game is open elsewhere (and not why it failed)
  function panel(show, text, button, onPress) {
    const status = document.getElementById("status");
    const canvas = document.getElementById("canvas");
    if (!status || (!show && !panelShown)) return;
    panelShown = show;
    if (show) {
      document.getElementById("status-text").textContent = text;
      const retry = document.getElementById("retry");
      retry.textContent = button;
      retry.onclick = onPress;
      retry.hidden = false;
    }
    status.hidden = !show;
    if (canvas) canvas.hidden = show;
  }

  function showOpenElsewhere(onPlayHere) {
    panel(true, portuguese ? "O jogo está aberto em outro lugar (outra aba ou janela)."
                           : "The game is open elsewhere (another tab or window).",
          portuguese ? "Jogar aqui" : "Play here", onPlayHere);
  }

  // Another tab plays now: the game stops and the lock is let go, after the last write when the lock is still
  // this tab's (a tab that took it already may have written since: nothing more goes out from here). The
  // game's state here is old by then, so playing here again reloads the page.
  let ourClient = null;                 // the lock manager's name for this tab
  let clientKnown = Promise.resolve();  // settles once ourClient is known
  function stillOurs() {
    return clientKnown.then(function () { return navigator.locks.query(); }).then(function (state) {
      return state.held.some(function (lock) { return lock.name === lockName && lock.clientId === ourClient; });
    }, function () { return false; });
  }
  function giveWay(sendLast) {
    if (!playing || stopped) return;
    const finish = function () {
      if (stopped) return;
      stopped = true;
      playing = false;
      // The loop stops for good: the game's own wake-ups (a touch, a timer) must not start it again.
      try { Browser.mainLoop.pause(); Browser.mainLoop.resume = function () {}; } catch (e) {}
      showOpenElsewhere(function () {
        sessionStorage.setItem(playHereFlag, "1");
        location.reload();
      });
      if (letGo) letGo();
    };
    if (!sendLast) { finish(); return; }
    stillOurs().then(function (ours) {
      if (ours) flush(finish);
      else finish();
    });
  }
  if (channel) channel.onmessage = function (event) { if (event.data === "play-here") giveWay(true); };

  // Runs `start` once this tab holds the lock (at once where the browser has no Web Locks).
  function whenAlone(start) {
    if (!navigator.locks || typeof navigator.locks.request !== "function") { start(); return; }
    const hold = function (lock) {
      if (!lock || playing || stopped) return null;
      playing = true;
      panel(false);
      clientKnown = navigator.locks.query().then(function (state) {
        const held = state.held.find(function (l) { return l.name === lockName; });
        ourClient = held ? held.clientId : null;
      }, function () {});
      start();
      return new Promise(function (resolve) { letGo = resolve; });
    };
    const lost = function (e) { if (playing && e && e.name === "AbortError") giveWay(false); };  // taken from us
    let queued = null;
    const wait = function () {
      queued = new AbortController();
      navigator.locks.request(lockName, { signal: queued.signal }, hold).catch(lost);
    };
    const playHere = function () {
      panel(false);
      if (!queued) wait();
      if (channel) channel.postMessage("play-here");
      setTimeout(function () {
        if (playing) return;
        queued.abort();
        navigator.locks.request(lockName, { steal: true }, hold).catch(lost);
      }, handOverLimit);
    };
    if (sessionStorage.getItem(playHereFlag)) {
      sessionStorage.removeItem(playHereFlag);
      playHere();
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return hold(lock);
      showOpenElsewhere(playHere);
      wait();  // the other tab may close
      return null;
    }).catch(lost);
  }

  Module["preRun"] = (Module["preRun"] || []).concat([function () {
    FS.mkdir("/data");
    addRunDependency("data-folder");
    whenAlone(function () {
      const ready = function () { removeRunDependency("data-folder"); };
      if (typeof indexedDB === "undefined" || !indexedDB) {
        warnNotKept("no indexedDB in this browser");
        ready();
        return;
      }
      try {
        FS.mount(IDBFS, {}, "/data");
      } catch (e) {
        warnNotKept(describe(e));
        ready();
        return;
      }
      FS.syncfs(true, function (error) {
        // A copy that could not be read is never written back: it would replace the progress kept there.
        if (error) warnNotKept(describe(error));
        else mounted = true;
        ready();
      });
    });
    // Settings are written to a temporary file renamed over the old one: each rename into the folder
    // is a finished write, sent to IndexedDB at once.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (String(to).startsWith("/data/")) {
        written = true;
        flush();
      }
    };
    addEventListener("visibilitychange", function () { if (document.hidden) flush(); });
    addEventListener("pagehide", function () { flush(); });
  }]);
})();
