// Serves the web build's site on 127.0.0.1 as a static host would: files streamed from disk, or compressed with
// brotli or gzip (whichever the browser takes) and each compressed copy made once; byte ranges (206, 416);
// nothing that resolves outside the site, links included; and the address printed.
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 picks a free one)
import { createReadStream } from "node:fs";
import { readFile, realpath, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";
import { promisify } from "node:util";
import { brotliCompress, constants, gzip } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml", ".mp4": "video/mp4", ".ico": "image/x-icon",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg"]);
const compressors = {
  br: (bytes) => promisify(brotliCompress)(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }),
  gzip: (bytes) => promisify(gzip)(bytes, { level: 9 }),
};

class Refusal extends Error {
  constructor(status, text) { super(text); this.status = status; }
}

// The one byte range of a `Range` header a static host answers: [start, end] inclusive, "unsatisfiable", or
// null to send the whole file (no header, another unit, several ranges, or one that does not parse).
export function byteRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(String(header || "").trim());
  if (!match || (match[1] === "" && match[2] === "")) return null;
  if (match[1] === "") {  // the last N bytes
    const last = Number(match[2]);
    return last === 0 || size === 0 ? "unsatisfiable" : [Math.max(0, size - last), size - 1];
  }
  const start = Number(match[1]);
  if (match[2] !== "" && Number(match[2]) < start) return null;
  if (start >= size) return "unsatisfiable";
  return [start, match[2] === "" ? size - 1 : Math.min(Number(match[2]), size - 1)];
}

export async function serve(siteDir, port = 0, host = "127.0.0.1") {
  const root = normalize(siteDir + sep);
  const realRoot = (await realpath(siteDir)) + sep;
  const cache = new Map();  // "file mtime size encoding" -> promise of the compressed bytes, made once

  // The file a request names, its links resolved: refused (404) outside the site as written, and (403) when it
  // resolves out of the site's real folder through a link.
  async function resolve(url) {
    let path;
    try {
      path = decodeURIComponent(new URL(url, "http://x").pathname);
    } catch {
      throw new Refusal(400, "bad request\n");
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    if (!file.startsWith(root) || path.includes("\0")) throw new Refusal(404, "not found\n");
    let real;
    try {
      real = await realpath(file);
    } catch (e) {
      throw e.code === "ENOENT" || e.code === "ENOTDIR" ? new Refusal(404, "not found\n") : e;
    }
    if (!real.startsWith(realRoot)) throw new Refusal(403, "forbidden\n");
    const info = await stat(real);
    if (!info.isFile()) throw new Refusal(404, "not found\n");
    return { file: real, info };
  }

  function compressed(file, info, encoding) {
    const key = `${file} ${info.mtimeMs} ${info.size} ${encoding}`;
    if (!cache.has(key)) {
      for (const old of cache.keys()) if (old.startsWith(`${file} `)) cache.delete(old);  // an older copy
      const made = readFile(file).then(compressors[encoding]);
      made.catch(() => cache.delete(key));
      cache.set(key, made);
    }
    return cache.get(key);
  }

  const server = createServer(async (request, response) => {
    try {
      const { file, info } = await resolve(request.url);
      const ext = extname(file);
      const headers = { "Content-Type": types[ext] || "application/octet-stream", "Cache-Control": "no-cache",
                        "Vary": "Accept-Encoding", "Accept-Ranges": "bytes" };
      const head = request.method === "HEAD";
      const range = byteRange(request.headers.range, info.size);
      if (range === "unsatisfiable") {
        response.writeHead(416, { ...headers, "Content-Range": `bytes */${info.size}`, "Content-Length": 0 });
        response.end();
        return;
      }
      if (range) {  // the bytes as they are on disk, as static hosts answer ranges
        const [start, end] = range;
        response.writeHead(206, { ...headers, "Content-Range": `bytes ${start}-${end}/${info.size}`,
                                  "Content-Length": end - start + 1 });
        if (head) response.end();
        else createReadStream(file, { start, end }).on("error", () => response.destroy()).pipe(response);
        return;
      }
      const accepted = String(request.headers["accept-encoding"] || "");
      const encoding = !compressible.has(ext) ? "" : /\bbr\b/.test(accepted) ? "br" : /\bgzip\b/.test(accepted) ? "gzip" : "";
      if (encoding) {
        const body = await compressed(file, info, encoding);
        response.writeHead(200, { ...headers, "Content-Encoding": encoding, "Content-Length": body.length });
        response.end(head ? undefined : body);
        return;
      }
      response.writeHead(200, { ...headers, "Content-Length": info.size });
      if (head) response.end();
      else createReadStream(file).on("error", () => response.destroy()).pipe(response);
    } catch (e) {
      const status = e instanceof Refusal ? e.status : 500;
      if (response.headersSent) return response.destroy();
      response.writeHead(status, { "Content-Type": "text/plain" });
      response.end(e instanceof Refusal ? e.message : "server error\n");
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
