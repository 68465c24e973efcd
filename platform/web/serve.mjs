// Serves the web build's site on 127.0.0.1 as a static host would: files compressed with brotli or gzip
// (whichever the browser takes), each compressed once, and the address printed.
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 picks a free one)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml", ".mp4": "video/mp4", ".ico": "image/x-icon",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg"]);

export function serve(siteDir, port = 0, host = "127.0.0.1") {
  const root = normalize(siteDir + sep);
  const cache = new Map();  // "path encoding" -> compressed bytes
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (!file.startsWith(root)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      const info = await stat(file);
      if (!info.isFile()) throw Object.assign(new Error("not a file"), { code: "ENOENT" });
      const ext = extname(file);
      const headers = { "Content-Type": types[ext] || "application/octet-stream", "Cache-Control": "no-cache",
                        "Vary": "Accept-Encoding" };
      let body = await readFile(file);
      const accepted = String(request.headers["accept-encoding"] || "");
      const encoding = !compressible.has(ext) ? "" : /\bbr\b/.test(accepted) ? "br" : /\bgzip\b/.test(accepted) ? "gzip" : "";
      if (encoding) {
        const key = `${file} ${info.mtimeMs} ${encoding}`;
        if (!cache.has(key))
          cache.set(key, encoding === "br"
            ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } })
            : gzipSync(body, { level: 9 }));
        body = cache.get(key);
        headers["Content-Encoding"] = encoding;
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (e) {
      response.writeHead(e.code === "ENOENT" || e.code === "ENOTDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      response.end(e.code === "ENOENT" ? "not found\n" : "server error\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [siteDir, port = "8080"] = process.argv.slice(2);
  if (!siteDir || !/^\d{1,5}$/.test(port) || Number(port) > 65535) {
    console.error("usage: serve.mjs SITE_DIR [PORT]   (PORT 0 to 65535)");
    process.exit(2);
  }
  try {
    const server = await serve(siteDir, Number(port));
    console.log(`Serving ${siteDir} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  } catch (e) {
    console.error(e.code === "EADDRINUSE" ? `serve: port ${port} is taken; choose another with --port` : `serve: ${e.message}`);
    process.exit(1);
  }
}
