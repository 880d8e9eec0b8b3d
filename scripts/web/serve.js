#!/usr/bin/env node
// Serves the browser build (the files at the top of one folder, nothing below it) with the
// MIME types browsers insist on for WebAssembly, compressed as a web server would send them.
// Usage: node scripts/web/serve.js [FOLDER] [PORT] [HOST]
// A port of 0 picks a free one; the line "serving http://HOST:PORT/" tells which.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const folder = path.resolve(process.argv[2] || "build-web");
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || "127.0.0.1";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

const cache = new Map(); // file -> { mtime, raw, gzip }

function load(file) {
  const st = fs.statSync(file);
  const hit = cache.get(file);
  if (hit && hit.mtime === st.mtimeMs) return hit;
  const raw = fs.readFileSync(file);
  const entry = { mtime: st.mtimeMs, raw, gzip: zlib.gzipSync(raw, { level: 6 }) };
  cache.set(file, entry);
  return entry;
}

const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
  if (name === "") name = "index.html";
  // A plain file name of the folder, nothing else: no "..", no sub-folders.
  const type = types[path.extname(name)];
  const file = path.join(folder, name);
  if (!type || name.includes("/") || name.includes("\\") || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404, { "Content-Type": "text/plain" });
    res.end("not found\n");
    return;
  }
  const entry = load(file);
  const gz = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
  const headers = { "Content-Type": type, "Cache-Control": "no-cache", "Vary": "Accept-Encoding" };
  if (gz) headers["Content-Encoding"] = "gzip";
  const body = gz ? entry.gzip : entry.raw;
  headers["Content-Length"] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === "HEAD" ? undefined : body);
});

server.listen(port, host, () => {
  const a = server.address();
  console.log(`serving http://${a.address}:${a.port}/ from ${folder}`);
});
