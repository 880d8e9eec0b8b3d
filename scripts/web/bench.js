#!/usr/bin/env node
// Runs build-web/bench.html in headless Chromium and prints its figures (physics steps per
// second), to set beside the native benchmarks (make bench). Usage: node scripts/web/bench.js [SITE]
"use strict";
const fs = require("fs");
const path = require("path");
const { Browser, findChromium, serve, tmpProfile } = require("../../tests/web/Browser");

(async () => {
  const chromium = findChromium();
  if (!chromium) throw new Error("chromium is not installed (scripts/web/setup.sh installs it)");
  const server = await serve(path.resolve(process.argv[2] || "build-web"));
  const profile = tmpProfile();
  const b = await Browser.launch(chromium, profile);
  try {
    await b.client.Page.navigate({ url: server.url + "bench.html" });
    await b.waitFor("the benchmarks", "window.benchResults && benchResults.done", 600);
    console.log((await b.eval("benchResults.lines")).join("\n"));
  } finally {
    await b.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
