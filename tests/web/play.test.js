// The browser build played by touch in headless Chromium on a phone-sized screen: the main
// menu, the play button, the level's start button and the recorded win of level 1, the win
// menu; then the progress (and later the sound switch) survives a reload and a browser restart,
// and the page's pause, turning and back button reach the game.
// Usage: node tests/web/play.test.js SITE OUT [WIDTHxHEIGHT]   (exits 77 without chromium)
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");

const [site, out, size = "844x390"] = process.argv.slice(2);
const chromium = require("./Browser").findChromium();
if (!chromium) {
  console.log("SKIP: chromium is not installed (scripts/web/setup.sh installs it)");
  process.exit(77);
}
if (!fs.existsSync(path.join(site || "", "index.html"))) {
  console.error(`no browser build in ${site} (make web builds it)`);
  process.exit(1);
}
const { Browser, serve, sleep, colourSpread, tmpProfile } = require("./Browser");
const [width, height] = size.split("x").map(Number);
const shot = (name) => path.join(out, `web-${name}-${size}.png`);

// The level's three-star win where it has one (so a full rating is stored), else its win.
function recording(level) {
  const dir = path.join(__dirname, "..", "levels");
  const three = path.join(dir, `${level}.3star.jsonl`);
  const file = fs.existsSync(three) ? three : path.join(dir, `${level}.win.jsonl`);
  return fs.readFileSync(file, "utf8").split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));
}

function assertDrawn(png, what) {
  const [colours, commonest] = colourSpread(png);
  assert(colours > 40 && commonest < 0.8, `${what} does not look drawn: ${colours} colours, ${commonest} of one`);
}

const objectAt = (dump, p) => dump.objects.find((o) => o.path === p);

async function playToWin(b) {
  await b.scene("AnaMenu");
  const menu = await b.dump();
  assertDrawn(await b.screenshot(shot("menu")), "the main menu");
  const play = objectAt(menu, "play");
  assert(play, "the main menu has a play button");
  await b.tap(play.position);
  const levelAt = await b.scene("level1");

  // The recorded win, each line at its time after the level started (the page's frames come
  // as fast as the browser draws, so the recording's 60 frames a second become seconds).
  const [, t0] = await b.clock();
  let thrown = 0;
  for (const line of recording("level1")) {
    assert.strictEqual(line.type, "touch");
    await b.waitFor(`the time of frame ${line.frame}`, `tombik.clock()[1] >= ${t0 + line.frame / 60}`);
    await b.touch(line.phase, line.world);
    await b.frames(1);
    if (line.phase === "ended" && line.frame > 10 && ++thrown === 1) {
      await b.frames(12);
      assertDrawn(await b.screenshot(shot("throw")), "the level mid-throw");
    }
  }
  await b.waitFor("the win menu", `(() => {
    const m = tombik.dump().objects.find((o) => o.path === "Kontroller/NextMenu");
    return m && m.activeInHierarchy; })()`, 60);
  await b.frames(30);
  assertDrawn(await b.screenshot(shot("win")), "the win menu");
  return levelAt;
}

function assertTrace(trace, levelAt) {
  const scenes = trace.filter((l) => l.ev === "scene").map((l) => l.name);
  assert.deepStrictEqual(scenes.slice(0, 2), ["AnaMenu", "level1"]);
  const after = trace.filter((l) => l.frame >= levelAt);
  const win = after.findIndex((l) => l.ev === "sound" && l.clip === "kazandi");
  assert(win >= 0, "the win sound plays");
  const stored = after.findIndex((l) => l.ev === "store" && l.key === "sonLevel" && l.value === 2);
  assert(stored > win, "the next level is stored after the win");
  const errors = trace.filter((l) => l.ev === "error");
  assert.deepStrictEqual(errors, [], "the game logged no error");
}

async function assertKept(b, stars, soundSwitch) {
  await b.scene("AnaMenu");
  const { settings } = await b.dump();
  assert.strictEqual(settings.sonLevel, 2, "the progress was kept");
  if (soundSwitch !== undefined) assert.strictEqual(settings.Sesvar, soundSwitch, "the sound switch was kept");
  await b.tap(objectAt(await b.dump(), "levels").position);
  await b.scene("LevelSec");
  await b.frames(10);
  const select = await b.dump();
  // Slot j shows its earned star (yildiz_(j+3)) for each star won, else its empty one (yildiz_j).
  for (let j = 1; j <= 3; ++j) {
    const earned = objectAt(select, `level_1/yildiz_${j + 3}`);
    assert(earned, `level 1 has star slot ${j}`);
    assert.strictEqual(earned.activeInHierarchy, j <= stars, `level 1 star ${j} ${j <= stars ? "shows" : "is empty"}`);
  }
}

// The page's own controls: hidden, the game holds its clock and goes on when shown again; turned,
// it follows the screen; the browser's back button is the game's back key (level select to home).
async function assertPageControls(b) {
  const show = (state) => b.eval(`Object.defineProperty(document, "visibilityState",
    { value: "${state}", configurable: true }); document.dispatchEvent(new Event("visibilitychange"))`);
  await show("hidden");
  const [, held] = await b.clock();
  await sleep(500);
  assert.strictEqual((await b.clock())[1], held, "a hidden page holds the game clock");
  await show("visible");
  await b.waitFor("the clock to go on", `tombik.clock()[1] > ${held}`);
  // Turned, the canvas follows at the screen's pixel density and the game draws at its new size.
  const { width, height } = b.viewport;
  for (const [w, h] of [[height, width], [width, height]]) {
    await b.phone(w, h, 3);
    await b.waitFor(`the game at the ${w}x${h} screen`, `(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect(), s = tombik.worldToScreen(0, 0);
      return c.width === Math.round(r.width * 3) && c.height === Math.round(r.height * 3) && s &&
        s[2] === c.width && s[3] === c.height; })()`, 10);
    if (w < h) {
      const hint = await b.eval(`getComputedStyle(document.getElementById("turn")).display + "|" +
        document.getElementById("turnTitle").textContent`);
      assert.strictEqual(hint, "block|Turn your device", "held upright, the page hints in the turn card's words");
    }
  }
  const [frame] = await b.clock();
  const { currentIndex, entries } = await b.client.Page.getNavigationHistory();
  await b.client.Page.navigateToHistoryEntry({ entryId: entries[currentIndex - 1].id });
  await b.scene("AnaMenu", frame);
}

// Turns the sound off by its switch in the main menu; resolves once that reached the store.
async function soundOff(b) {
  const [frame] = await b.clock();
  await b.tap(objectAt(await b.dump(), "ses").position);
  await b.waitFor("the sound switch to be saved", `!tombik.storing() && tombik.trace.map(JSON.parse).some(
    (l) => l.ev === "save" && l.frame > ${frame})`);
  assert.strictEqual((await b.dump()).settings.Sesvar, 2, "the sound is off");
}

(async () => {
  const server = await serve(site);
  const profile = tmpProfile();
  let b;
  try {
    b = await Browser.launch(chromium, profile);
    await b.phone(width, height, 3);
    await b.open(server.url);
    const levelAt = await playToWin(b);
    const trace = await b.trace();
    assertTrace(trace, levelAt);
    const stars = (await b.dump()).settings.level1star;
    assert(stars >= 1 && stars <= 3, `level 1 was stored with its stars (${stars})`);
    const storedAt = trace.find((l) => l.ev === "store" && l.key === "sonLevel").frame;
    await b.waitFor("the save to reach the browser's store", `!tombik.storing() &&
      tombik.trace.map(JSON.parse).some((l) => l.ev === "save" && l.frame >= ${storedAt})`);

    await b.reload();
    await assertKept(b, stars);
    await assertPageControls(b);
    await soundOff(b);
    await b.close();

    b = await Browser.launch(chromium, profile);
    await b.phone(width, height, 3);
    await b.open(server.url);
    await assertKept(b, stars, 2);
    console.log(`web play: level 1 won by touch at ${size} with ${stars} star(s); kept over a reload and a restart`);
  } finally {
    if (b) await b.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
