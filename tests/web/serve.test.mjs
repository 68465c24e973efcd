// The site's server answers as a static host does: byte ranges (206, 416), compressed copies, files streamed,
// and nothing outside the site, through links or dots. Run with `node --test` (ctest runs it when node is there).
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { byteRange, serve } from "../../platform/web/serve.mjs";

const body = "0123456789abcdefghij";  // 20 bytes
let dir, server;

before(async () => {
  dir = mkdtempSync(join(tmpdir(), "serve-test-"));
  const site = join(dir, "site");
  mkdirSync(join(site, "sub"), { recursive: true });
  writeFileSync(join(site, "clip.mp4"), body);
  writeFileSync(join(site, "index.html"), "<p>page</p>".repeat(100));
  writeFileSync(join(dir, "secret.txt"), "outside");
  mkdirSync(join(dir, "outside"));
  writeFileSync(join(dir, "outside", "x.js"), "outside");
  symlinkSync(join(dir, "secret.txt"), join(site, "sub", "link-secret"));
  symlinkSync(join(dir, "outside"), join(site, "out"));
  symlinkSync(join(site, "clip.mp4"), join(site, "sub", "same-clip.mp4"));
  symlinkSync(join(site, "gone"), join(site, "dangling.mp4"));
  server = await serve(site, 0);
});
after(() => {
  server.closeAllConnections();
  server.close();
  rmSync(dir, { recursive: true, force: true });
});

function get(path, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port: server.address().port, path, method, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

test("a Range header is read as a static host reads it", () => {
  const cases = [
    ["bytes=0-3", [0, 3]], ["bytes=4-", [4, 19]], ["bytes=-3", [17, 19]], ["bytes=5-999", [5, 19]],
    ["bytes=-999", [0, 19]], ["bytes=19-19", [19, 19]],
    ["bytes=20-", "unsatisfiable"], ["bytes=20-25", "unsatisfiable"], ["bytes=-0", "unsatisfiable"],
    [undefined, null], ["bytes=3-1", null], ["items=0-1", null], ["bytes=0-1,4-5", null], ["bytes=-", null],
    ["bytes=x-1", null],
  ];
  for (const [header, expected] of cases) assert.deepEqual(byteRange(header, 20), expected, String(header));
  assert.equal(byteRange("bytes=0-", 0), "unsatisfiable", "an empty file has no byte to send");
});

test("ranges are answered with 206 and the bytes, an unsatisfiable one with 416", async () => {
  const part = await get("/clip.mp4", { Range: "bytes=2-5", "Accept-Encoding": "br" });
  assert.equal(part.status, 206);
  assert.equal(part.body.toString(), "2345");
  assert.equal(part.headers["content-range"], "bytes 2-5/20");
  assert.equal(part.headers["content-length"], "4");
  assert.equal(part.headers["accept-ranges"], "bytes");
  assert.equal(part.headers["content-encoding"], undefined, "a range is of the bytes on disk");

  const page = await get("/index.html", { Range: "bytes=-4", "Accept-Encoding": "gzip" });
  assert.equal(page.status, 206);
  assert.equal(page.body.toString(), "</p>");

  const beyond = await get("/clip.mp4", { Range: "bytes=20-" });
  assert.equal(beyond.status, 416);
  assert.equal(beyond.headers["content-range"], "bytes */20");

  const whole = await get("/clip.mp4", { Range: "bytes=0-1,4-5" });
  assert.equal(whole.status, 200);
  assert.equal(whole.body.toString(), body);
  assert.equal(whole.headers["accept-ranges"], "bytes");

  const head = await get("/clip.mp4", { Range: "bytes=0-9" }, "HEAD");
  assert.equal(head.status, 206);
  assert.equal(head.headers["content-length"], "10");
  assert.equal(head.body.length, 0);
});

test("compressed copies are what the browser takes, and plain files are streamed whole", async () => {
  const html = "<p>page</p>".repeat(100);
  const br = await get("/", { "Accept-Encoding": "gzip, br" });
  assert.equal(br.headers["content-encoding"], "br");
  assert.equal(brotliDecompressSync(br.body).toString(), html);
  const gz = await get("/index.html", { "Accept-Encoding": "gzip" });
  assert.equal(gz.headers["content-encoding"], "gzip");
  assert.equal(gunzipSync(gz.body).toString(), html);
  const again = await get("/index.html", { "Accept-Encoding": "gzip" });
  assert.deepEqual(again.body, gz.body);
  const plain = await get("/clip.mp4", { "Accept-Encoding": "br" });
  assert.equal(plain.status, 200);
  assert.equal(plain.headers["content-encoding"], undefined, "a clip is not compressed");
  assert.equal(plain.headers["content-length"], "20");
  assert.equal(plain.body.toString(), body);
});

test("nothing outside the site is served, through a link or dots", async () => {
  const cases = [
    ["/sub/link-secret", 403], ["/out/x.js", 403], ["/../secret.txt", 404], ["/%2e%2e/secret.txt", 404],
    ["/dangling.mp4", 404], ["/missing.mp4", 404], ["/sub", 404], ["/%00", 404], ["/%E0%A4%A", 400],
  ];
  for (const [path, status] of cases) {
    const answer = await get(path);
    assert.equal(answer.status, status, path);
    assert.ok(!answer.body.toString().includes("outside"), path);
  }
  const inside = await get("/sub/same-clip.mp4");
  assert.equal(inside.status, 200, "a link that stays inside is followed");
  assert.equal(inside.body.toString(), body);
});
