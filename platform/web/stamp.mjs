// Gives a built site its version: a hash of its files, written into the page's links and the service worker.
// Usage: node stamp.mjs SITE_DIR   (stamps a site made from platform/web/site, or stamps a stamped one again)
import { createHash } from "node:crypto";
import { readdir, readFile, writeFile } from "node:fs/promises";
import { join, relative, sep } from "node:path";

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
// The page names each file it loads with `?v=` and the version; the version is left out of its own hash.
const versionInLinks = /\?v=[0-9a-z@]*/gi;

async function filesOf(dir, root = dir) {
  const found = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...await filesOf(path, root));
    else found.push(relative(root, path).split(sep).join("/"));
  }
  return found;
}

// Writes the version into index.html and sw.js of `siteDir` and returns it. The version changes with any file
// of the site; the service worker also holds each file's own hash, which it checks as it keeps the file.
export async function stampSite(siteDir) {
  // The store screenshots are for the browser's install dialog: the game never shows them, nor keeps them.
  const files = (await filesOf(siteDir)).filter((f) => f !== "sw.js" && !f.startsWith("screenshots/")).sort();
  const contents = new Map();
  for (const f of files) contents.set(f, await readFile(join(siteDir, f)));
  const page = contents.get("index.html").toString();
  const unversioned = (f) => (f === "index.html" ? page.replace(versionInLinks, "?v=") : contents.get(f));
  const build = sha256(files.map((f) => `${f} ${sha256(unversioned(f))}\n`).join("")).slice(0, 12);
  contents.set("index.html", Buffer.from(page.replace(versionInLinks, `?v=${build}`)));
  await writeFile(join(siteDir, "index.html"), contents.get("index.html"));
  const hashes = Object.fromEntries(files.map((f) => [f, sha256(contents.get(f))]));
  const worker = (await readFile(join(siteDir, "sw.js"), "utf8"))
    .replace(/^const BUILD = .*;$/m, `const BUILD = ${JSON.stringify(build)};`)
    .replace(/^const FILES = .*;$/m, `const FILES = ${JSON.stringify(hashes)};`);
  await writeFile(join(siteDir, "sw.js"), worker);
  return build;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (process.argv.length !== 3) {
    console.error("usage: stamp.mjs SITE_DIR");
    process.exit(2);
  }
  console.log(await stampSite(process.argv[2]));
}
