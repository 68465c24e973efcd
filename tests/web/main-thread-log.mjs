// What runs on a page's main thread, counted from inside the page: animation-frame callbacks, timer and idle
// callbacks, and long tasks (50 ms and more). The lifecycle test and the web bench install it before the page's
// scripts (page.evaluateOnNewDocument(watchMainThread)) and read it with mainThreadLog(page).

// Runs in the page.
export function watchMainThread() {
  const log = window.mainThreadLog = { frames: 0, timers: 0, longTasks: [] };
  const count = (name, counter) => {
    const original = window[name];
    if (typeof original !== "function") return;
    window[name] = function (callback, ...rest) {
      const counted = typeof callback !== "function" ? callback
        : function (...args) { ++log[counter]; return callback.apply(this, args); };
      return original.call(window, counted, ...rest);
    };
  };
  count("requestAnimationFrame", "frames");
  for (const name of ["setTimeout", "setInterval", "requestIdleCallback"]) count(name, "timers");
  try {
    new PerformanceObserver((list) => { for (const entry of list.getEntries()) log.longTasks.push(entry.duration); })
      .observe({ type: "longtask", buffered: true });
  } catch { /* a browser without long-task entries */ }
}

// The counts so far: { frames, timers, longTasks: [milliseconds, ...] }.
export const mainThreadLog = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.mainThreadLog)));
