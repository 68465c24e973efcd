// A page in a browser driven over W3C WebDriver (WebKitGTK's WebKitWebDriver here), with the few calls the
// browser tests make of a puppeteer page: goto, reload, evaluate, touchscreen.tap, screenshot, and close.
import { spawn } from "node:child_process";
import { writeFile } from "node:fs/promises";
import { createServer } from "node:net";

const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.once("error", reject);
  probe.listen(0, "127.0.0.1", () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
});

// Starts `driver` (a WebDriver server) and opens a session asking for `capabilities`; the browser's window
// is `width` x `height` CSS pixels where the driver can set it.
export async function openWebDriverPage(driver, capabilities, { width, height }) {
  const port = await freePort();
  const server = spawn(driver, [`--port=${port}`, "--host=127.0.0.1"], { stdio: ["ignore", "ignore", "pipe"] });
  let serverLog = "";
  server.stderr.on("data", (d) => { serverLog += d; });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, { method, headers: { "Content-Type": "application/json" },
                                                body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  };
  let session;
  for (const start = Date.now(); !session;) {
    try {
      session = (await call("POST", "/session", { capabilities: { alwaysMatch: capabilities } })).sessionId;
    } catch (e) {
      if (!/fetch failed/.test(e.message) && !/ECONNREFUSED/.test(e.cause?.code ?? "")) {
        server.kill();
        throw new Error(`${e.message}\n${serverLog}`);
      }
      if (Date.now() - start > 10000) { server.kill(); throw new Error(`${driver} did not answer:\n${serverLog}`); }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const at = (path) => `/session/${session}${path}`;
  // The window is sized so that the page's viewport comes out as asked, whatever the browser's frame takes.
  await call("POST", at("/window/rect"), { width, height });
  const inner = await call("POST", at("/execute/sync"), { script: "return [innerWidth, innerHeight]", args: [] });
  await call("POST", at("/window/rect"), { width: 2 * width - inner[0], height: 2 * height - inner[1] });

  return {
    goto: (url) => call("POST", at("/url"), { url }),
    reload: () => call("POST", at("/refresh"), {}),
    // Runs `fn(...args)` in the page and gives back what it returns (a promise's value once it settles).
    evaluate: (fn, ...args) => call("POST", at("/execute/async"), {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
                 .then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`,
      args,
    }).then((r) => { if (r && "error" in r) throw new Error(r.error); return r?.value; }),
    touchscreen: {
      tap: (x, y) => call("POST", at("/actions"), { actions: [{
        type: "pointer", id: "finger", parameters: { pointerType: "touch" },
        actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
                  { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }],
      }] }).then(() => call("DELETE", at("/actions"))),
    },
    screenshot: async ({ path }) => {
      const png = Buffer.from(await call("GET", at("/screenshot")), "base64");
      if (path) await writeFile(path, png);
      return png;
    },
    close: async () => {
      await call("DELETE", at("")).catch(() => {});
      server.kill();
    },
  };
}
