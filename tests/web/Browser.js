// Debian's Chromium, headless, driven over the DevTools protocol: a phone-sized page with touch,
// real touch events at world points of the game, the game's trace and dump, and screenshots.
"use strict";
const { spawn, spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const CDP = require("chrome-remote-interface");

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    const r = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (r.status === 0 && r.stdout.trim()) return r.stdout.trim();
  }
  return null;
}

// Serves the build on a free port of 127.0.0.1; resolves to its address.
function serve(site) {
  const server = spawn(process.execPath, [path.join(__dirname, "../../scripts/web/serve.js"), site, "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = /serving (http:\/\/\S+)/.exec(out);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

class Browser {
  // A browser on the profile folder `profile` (kept between launches, as a player's is).
  static async launch(chromium, profile) {
    fs.rmSync(path.join(profile, "DevToolsActivePort"), { force: true });
    const proc = spawn(chromium, [
      "--headless=new", "--no-sandbox", "--disable-gpu-sandbox", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
      "--autoplay-policy=user-gesture-required", "--remote-debugging-port=0",
      `--user-data-dir=${profile}`, "about:blank",
    ], { stdio: ["ignore", "ignore", "pipe"] });
    let err = "";
    proc.stderr.on("data", (d) => { err += d; });
    const portFile = path.join(profile, "DevToolsActivePort");
    for (let i = 0; !fs.existsSync(portFile); ++i) {
      if (i > 300 || proc.exitCode !== null) throw new Error("chromium did not start:\n" + err);
      await sleep(100);
    }
    await sleep(100);
    const port = Number(fs.readFileSync(portFile, "utf8").split("\n")[0]);
    const b = new Browser();
    b.proc = proc;
    b.client = await CDP({ port });
    const { Page, Runtime, Emulation } = b.client;
    await Page.enable();
    await Runtime.enable();
    b.console = [];
    Runtime.consoleAPICalled((e) => b.console.push(e.args.map((a) => a.value).join(" ")));
    Runtime.exceptionThrown((e) => b.console.push("exception: " + JSON.stringify(e.exceptionDetails)));
    b.Emulation = Emulation;
    return b;
  }

  async phone(width, height, dpr) {
    this.viewport = { width, height };
    await this.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: dpr, mobile: true,
      screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 } });
    await this.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  }

  async eval(expr) {
    const r = await this.client.Runtime.evaluate({ expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expr}: ${JSON.stringify(r.exceptionDetails)}`);
    return r.result.value;
  }

  async waitFor(what, expr, seconds = 60) {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50)) {
      const v = await this.eval(expr);
      if (v) return v;
    }
    throw new Error(`timed out waiting for ${what}\npage console:\n${this.console.slice(-30).join("\n")}`);
  }

  async open(url) {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
    await this.waitFor("the game to start", "window.tombik && tombik.started", 120);
  }

  async reload() {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ ignoreCache: true });
    await loaded;
    await this.waitFor("the game to start again", "window.tombik && tombik.started", 120);
  }

  async trace() { return (await this.eval("tombik.trace")).map((l) => JSON.parse(l)); }
  async dump() { return this.eval("tombik.dump()"); }
  async clock() { return this.eval("tombik.clock()"); }

  // Waits until the trace has a scene event for `name` after `afterFrame`; returns its frame.
  async scene(name, afterFrame = -1) {
    const line = await this.waitFor(`scene "${name}"`, `tombik.trace.map(JSON.parse).find(
      (l) => l.ev === "scene" && l.name === ${JSON.stringify(name)} && l.frame > ${afterFrame})`);
    return line.frame;
  }

  // Waits until the game has drawn `n` more frames.
  async frames(n) {
    const [f0] = await this.clock();
    await this.waitFor(`${n} frames`, `tombik.clock()[0] >= ${f0 + n}`);
  }

  // The page's CSS point of a world point, through the game's own camera.
  async pointOf(world) {
    const p = await this.eval(`(() => {
      const s = tombik.worldToScreen(${world[0]}, ${world[1]});
      const r = document.getElementById("canvas").getBoundingClientRect();
      return s && { x: r.left + s[0] / (s[2] - 1) * r.width, y: r.top + (1 - s[1] / (s[3] - 1)) * r.height };
    })()`);
    if (!p) throw new Error("the scene has no camera");
    return p;
  }

  async touch(phase, world) {
    const type = { began: "touchStart", moved: "touchMove", ended: "touchEnd" }[phase];
    if (!type) throw new Error(`unknown touch phase ${phase}`);
    const p = await this.pointOf(world);
    const points = type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 0, radiusX: 4, radiusY: 4, force: 1 }];
    await this.client.Input.dispatchTouchEvent({ type, touchPoints: points });
  }

  async tap(world) {
    await this.touch("began", world);
    await this.frames(2);
    await this.touch("ended", world);
    await this.frames(2);
  }

  async screenshot(file) {
    const { data } = await this.client.Page.captureScreenshot({ format: "png" });
    const png = Buffer.from(data, "base64");
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, png);
    return png;
  }

  async close() {
    try { await this.client.Browser.close(); } catch (e) { /* already gone */ }
    await this.client.close().catch(() => {});
    for (let i = 0; i < 50 && this.proc.exitCode === null; ++i) await sleep(100);
    if (this.proc.exitCode === null) this.proc.kill("SIGKILL");
  }
}

// The colours of an 8-bit RGB(A) PNG, counted on a grid: [distinct, share of the commonest].
function colourSpread(png) {
  let pos = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), name = png.toString("ascii", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (name === "IHDR") { w = body.readUInt32BE(0); h = body.readUInt32BE(4); type = body[9]; }
    if (name === "IDAT") idat.push(body);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp, raw = zlib.inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(stride * h);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? px[y * stride + i - bpp] : 0, b = y ? px[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y ? px[(y - 1) * stride + i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + i] = (src[i] + pred) & 255;
    }
  }
  const counts = new Map();
  let n = 0;
  for (let y = 0; y < h; y += 4)
    for (let x = 0; x < w; x += 4, ++n) {
      const o = y * stride + x * bpp, k = (px[o] << 16) | (px[o + 1] << 8) | px[o + 2];
      counts.set(k, (counts.get(k) || 0) + 1);
    }
  return [counts.size, Math.max(...counts.values()) / n];
}

module.exports = { Browser, findChromium, serve, sleep, colourSpread, tmpProfile: () => fs.mkdtempSync(path.join(os.tmpdir(), "tombik-chromium-")) };
