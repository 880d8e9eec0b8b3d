#!/usr/bin/env python3
"""Monkey and fuzz runs of tombik-sim: random play, broken content and broken settings.

Every session is one tombik-sim process with a timeout. A session fails when the process dies on
a signal or a sanitizer report, runs past its timeout, exits with a code other than 0 or 2, or,
for broken content, exits 2 without one line naming the file.

    chaos.py monkey --sim BIN --seeds 1-100
    chaos.py fuzz   --sim BIN --seeds 1-100
    chaos.py soak   --sim BIN --minutes 10

A failing session prints the command that repeats it; its files are kept under --keep.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
CONTENT = os.path.join(REPO, "content")
SCREENS = [(1280, 720), (720, 1280), (1024, 768), (2400, 1080), (100, 100)]
ADS = ["ready", "slow", "never"]
KEYS = ["sonLevel", "KaldigimLevel", "Tumyildizlar", "Sesvar", "RewardEkle", "HikayeOk"] + [
    "level%dstar" % n for n in (1, 2, 5, 30, 99, 100)]
EXTREMES = [0, 1, -1, 2, 3, 10, 99, 2147483647, -2147483648, 2147483646, -2147483647]
SANITIZER_MARKS = ("runtime error:", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer")


def scenes():
    return sorted(f[:-5] for f in os.listdir(os.path.join(CONTENT, "scenes")) if f.endswith(".json"))


def scenes_using(name, seen=None):
    """The scenes that load a template or animation of this name, directly or through templates."""
    seen = seen if seen is not None else set()
    found = set()
    for folder in ("scenes", "templates"):
        for f in os.listdir(os.path.join(CONTENT, folder)):
            with open(os.path.join(CONTENT, folder, f), encoding="utf-8") as fh:
                if '"%s"' % name not in fh.read():
                    continue
            user = f[:-5]
            if folder == "scenes":
                found.add(user)
            elif user not in seen:
                seen.add(user)
                found.update(scenes_using(user, seen))
    return sorted(found)


class Outcome:
    def __init__(self, kind, sim_seconds, detail="", cmd=None):
        self.kind = kind  # ok, crash, sanitizer, hang, unclear
        self.sim_seconds = sim_seconds
        self.detail = detail
        self.cmd = cmd


def run_sim(sim, args, timeout, sim_seconds, env_extra=None):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    env.update(env_extra or {})
    cmd = [sim] + args
    try:
        p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return Outcome("hang", 0, "no exit after %ss" % timeout, cmd), ""
    err = p.stderr.decode("utf-8", "replace")
    if any(m in err for m in SANITIZER_MARKS):
        return Outcome("sanitizer", sim_seconds, last_lines(err, 12), cmd), err
    if p.returncode < 0 or p.returncode not in (0, 2):
        return Outcome("crash", sim_seconds, "exit %d\n%s" % (p.returncode, last_lines(err, 12)), cmd), err
    return Outcome("ok" if p.returncode == 0 else "exit2", sim_seconds, "", cmd), err


def last_lines(text, n):
    return "\n".join(text.strip().splitlines()[-n:])


# ------------------------------------------------------------------ monkey

class ButtonFinder:
    """World positions of the objects with colliders in each scene (buttons, balls, bad guys)."""

    def __init__(self, sim, work):
        self.sim, self.work, self.cache, self.lock = sim, work, {}, threading.Lock()

    def targets(self, scene):
        with self.lock:
            if scene in self.cache:
                return self.cache[scene]
        out = os.path.join(self.work, "dump-%s.json" % scene)
        subprocess.run([self.sim, "--scene", scene, "--frames", "30", "--dump", out],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        found = []
        try:
            with open(out) as f:
                for o in json.load(f)["objects"]:
                    if o.get("activeInHierarchy") and any("Collider" in c["type"] for c in o["components"]):
                        found.append(o["position"][:2])
        except (OSError, ValueError, KeyError):
            pass
        with self.lock:
            self.cache[scene] = found
        return found


def monkey_script(rng, frames, width, height, targets):
    lines, down = [], {}
    frame = 0
    while True:
        frame += rng.choice([0, 0, 1, 1, 2, 5, 10, 30, 60])
        if frame >= frames:
            break
        r = rng.random()
        if r < 0.08:
            lines.append({"frame": frame, "type": "back"})
            continue
        pos = {"x": round(rng.uniform(-20, width + 20), 2), "y": round(rng.uniform(-20, height + 20), 2)}
        if targets and rng.random() < 0.5:
            tx, ty = rng.choice(targets)
            pos = {"world": [round(tx + rng.uniform(-0.3, 0.3), 3), round(ty + rng.uniform(-0.3, 0.3), 3)]}
        if r < 0.30:
            lines.append(dict({"frame": frame, "type": "mouse", "action": rng.choice(["down", "up", "move"])}, **pos))
            continue
        finger = rng.choice([0, 0, 0, 1, 2, 3, 4, 9, 12])
        if finger in down and rng.random() < 0.6:
            phase = rng.choice(["moved", "moved", "stationary", "ended", "ended", "canceled", "began"])
        else:
            phase = rng.choice(["began", "began", "began", "moved", "ended", "stationary"])
        if phase == "began":
            down[finger] = True
        elif phase in ("ended", "canceled"):
            down.pop(finger, None)
        lines.append(dict({"frame": frame, "type": "touch", "phase": phase, "finger": finger}, **pos))
        # A tap: a quick release on the same spot.
        if phase == "began" and rng.random() < 0.5:
            lines.append(dict({"frame": frame + rng.choice([1, 2, 4]), "type": "touch", "phase": "ended",
                               "finger": finger}, **pos))
            down.pop(finger, None)
    lines.sort(key=lambda l: l["frame"])
    return lines


def monkey_session(seed, sim, work, finder, timeout):
    rng = random.Random("monkey-%d" % seed)
    scene = rng.choice(scenes())
    w, h = rng.choice(SCREENS)
    seconds = rng.choice([2, 4, 8, 15])
    fps = 60
    d = tempfile.mkdtemp(prefix="m%d-" % seed, dir=work)
    script = os.path.join(d, "input.jsonl")
    with open(script, "w") as f:
        for l in monkey_script(rng, seconds * fps, w, h, finder.targets(scene)):
            f.write(json.dumps(l) + "\n")
    args = ["--scene", scene, "--screen", "%dx%d" % (w, h), "--seed", str(seed), "--ads", rng.choice(ADS),
            "--seconds", str(seconds), "--input", script, "--data", os.path.join(d, "data")]
    for _ in range(rng.randint(0, 5)):
        args += ["--set", "%s=%d" % (rng.choice(KEYS), rng.choice(EXTREMES + [rng.randint(-50, 150)]))]
    if rng.random() < 0.2:
        args += ["--screenshot", os.path.join(d, "shot.png")]
    if rng.random() < 0.5:
        args += ["--trace", os.path.join(d, "trace.jsonl")]
    out, _ = run_sim(sim, args, timeout, seconds)
    if out.kind == "exit2":  # the monkey gives only valid input: an exit 2 is a fault too
        out.kind, out.detail = "crash", "exit 2 on valid input"
    return out, d


# ------------------------------------------------------------------ fuzz

def fuzz_targets():
    # The few files every scene reads weigh as much as the many level files.
    files = ["project.json", "ads.json", "links.json"] * 8
    files += ["scenes/" + f for f in sorted(os.listdir(os.path.join(CONTENT, "scenes")))]
    files += ["templates/" + f for f in sorted(os.listdir(os.path.join(CONTENT, "templates")))]
    files += ["animations/" + f for f in sorted(os.listdir(os.path.join(CONTENT, "animations")))] * 2
    return files


def random_value(rng, depth=0):
    r = rng.random()
    if r < 0.15:
        return rng.choice([1e300, -1e300, 3.5e38, -3.5e38, 1e39, 2147483648, -2147483649, 18446744073709551615,
                           0, -1, 1e-45, 1e6, -1e6, 123456789.5, HUGE])
    if r < 0.25:
        return rng.choice([True, False, None])
    if r < 0.45:
        return rng.choice(["", "x", "AnaMenu", "level1", "../../etc/passwd", "/tmp", "a/../b", "Kontroller",
                           "BadGuy1", "\u00e7\u011f\u00fc", "#zzzzzz", "#ff0000", "TombikMain/AtmaNoktasi"])
    if r < 0.6 and depth < 3:
        return [random_value(rng, depth + 1) for _ in range(rng.randint(0, 4))]
    if r < 0.7 and depth < 3:
        return {rng.choice(["type", "name", "x", "template", "children"]): random_value(rng, depth + 1)}
    return rng.uniform(-1e4, 1e4)


def walk(node, path=()):
    yield path, node
    if isinstance(node, dict):
        for k, v in node.items():
            yield from walk(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from walk(v, path + (i,))


def set_at(doc, path, value):
    if not path:
        return value
    node = doc
    for p in path[:-1]:
        node = node[p]
    node[path[-1]] = value
    return doc


PHYSICS = {"Rigidbody2D": ["mass", "linearDamping", "angularDamping", "gravityScale"],
           "BoxCollider2D": ["size", "offset", "friction", "bounciness"],
           "CircleCollider2D": ["radius", "offset", "friction"],
           "PolygonCollider2D": ["points", "offset"]}
EXTREME_NUMBERS = [1e39, -1e39, 1e30, -1e30, 1e300, -1, -1e6, 0, 1e-30, 2147483648, 4294967296]


def mutate_json(rng, doc):
    spots = list(walk(doc))
    path, node = rng.choice(spots)
    components = [n for _, n in spots if isinstance(n, dict) and isinstance(n.get("type"), str)]
    if components and rng.random() < 0.25:  # a component's numbers at the ends of their range
        c = rng.choice(components)
        fields = PHYSICS.get(c["type"]) or [k for k, v in c.items() if isinstance(v, (int, float, list))] or ["x"]
        f, v = rng.choice(fields), rng.choice(EXTREME_NUMBERS)
        c[f] = [v, rng.choice(EXTREME_NUMBERS)] if f in ("size", "offset") else [[v, 0], [1, v], [0, 1]] \
            if f == "points" else v
        return doc
    kind = rng.randrange(9)
    if kind == 0:
        return set_at(doc, path, random_value(rng))
    if kind == 1 and isinstance(node, (int, float)) and not isinstance(node, bool):
        return set_at(doc, path, node * rng.choice([-1, 0, 1e6, 1e30, -1e30, 1e300]))
    if kind == 2 and isinstance(node, list) and node:
        node.append(node[rng.randrange(len(node))])  # a duplicated entry
        return doc
    if kind == 3 and isinstance(node, dict) and node:
        k = rng.choice(list(node))
        del node[k]
        return doc
    if kind == 4:  # deep nesting, spliced in as text (see deep_text)
        if isinstance(node, dict) and isinstance(node.get("children", []), list):
            node.setdefault("children", []).append(DEEP)
            return doc
        return set_at(doc, path, DEEP)
    if kind == 5 and isinstance(node, list):  # a long list, of copies of a small item
        item = node[0] if node and len(json.dumps(node[0])) < 300 else 0
        node.extend(json.loads(json.dumps(item)) for _ in range(rng.choice([100, 5000])))
        return doc
    if kind == 6 and isinstance(node, dict) and "template" in node:
        node["components"] = [{"type": c, rng.choice(["size", "radius", "linearDamping", "offset", "mass"]):
                               random_value(rng)} for c in rng.sample(
                                   ["BoxCollider2D", "CircleCollider2D", "Rigidbody2D", "PolygonCollider2D"], 2)] * 2
        return doc
    if kind == 7 and isinstance(node, dict):
        node[rng.choice(["position", "scale", "rotation", "layer", "active", "tag"])] = random_value(rng)
        return doc
    return set_at(doc, path, random_value(rng))


DEEP = "@deep@"
HUGE = "@huge@"  # becomes 1e999, a number no double holds


def deep_text(rng):
    n = rng.choice([70, 200, 3000, 20000])
    if rng.random() < 0.5:
        return '{"name": "d", "children": [' * n + '{"name": "d"}' + "]}" * n
    return "[" * n + "]" * n


def mutate_bytes(rng, data):
    data = bytearray(data)
    kind = rng.randrange(5)
    if kind == 0 and data:
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] = rng.randrange(256)
    elif kind == 1:
        del data[rng.randrange(len(data) + 1):]
    elif kind == 2 and b'"' in data:  # broken UTF-8 inside a string
        quotes = [i for i, b in enumerate(data) if b == ord('"')]
        i = rng.choice(quotes)
        data[i + 1:i + 1] = rng.choice([b"\xff", b"\xc3", b"\xed\xa0\x80", b"\xe2\x28\xa1"])
    elif kind == 3:
        data = bytearray(b"[" * 100000 + b"]" * 100000)
    else:
        i = rng.randrange(len(data) + 1)
        data[i:i] = rng.choice([b"1e999", b"-1e999", b"{", b"]", b",", b"\x00", b"null"])
    return bytes(data)


def settings_junk(rng):
    values = {rng.choice(KEYS): rng.choice(EXTREMES + [1e300, "x", True, None, [1], 4294967296, -1e20, 2.5])
              for _ in range(rng.randint(1, 8))}
    text = json.dumps(values)
    if rng.random() < 0.3:
        text = mutate_bytes(rng, text.encode()).decode("latin-1")
    return text


def fuzz_session(seed, sim, work, finder, timeout):
    rng = random.Random("fuzz-%d" % seed)
    d = tempfile.mkdtemp(prefix="f%d-" % seed, dir=work)
    content = os.path.join(d, "content")
    shutil.copytree(CONTENT, content, ignore=shutil.ignore_patterns("demo"))
    data = os.path.join(d, "data")
    os.makedirs(data)
    # The sprite table comes from the generated art; a copy in the content folder takes its place.
    art_meta = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(sim))), "art", "sprites", "sprites.json")
    target = rng.choice(fuzz_targets() + (["sprites/sprites.json"] * 8 if os.path.exists(art_meta) else []))
    path = os.path.join(content, target)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path if os.path.exists(path) else art_meta, "rb") as f:
        raw = f.read()
    if rng.random() < 0.7:
        doc = json.loads(raw)
        for _ in range(rng.randint(1, 3)):
            doc = mutate_json(rng, doc)
        text = json.dumps(doc, ensure_ascii=False)
        while '"%s"' % DEEP in text:
            text = text.replace('"%s"' % DEEP, deep_text(rng), 1)
        text = text.replace('"%s"' % HUGE, "1e999")
        raw = text.encode("utf-8", "surrogatepass")
        if rng.random() < 0.2:
            raw = mutate_bytes(rng, raw)
    else:
        raw = mutate_bytes(rng, raw)
    with open(path, "wb") as f:
        f.write(raw)
    if rng.random() < 0.3:
        with open(os.path.join(data, "settings.json"), "w", encoding="latin-1") as f:
            f.write(settings_junk(rng))
    base = os.path.basename(target)[:-5]
    if target.startswith("scenes/"):
        scene = base
    else:
        users = scenes_using(base) if target.startswith(("templates/", "animations/")) else []
        scene = rng.choice(users or ["AnaMenu", "LevelSec", "level1", "level13", "level99", "Hikaye1"])
    w, h = rng.choice(SCREENS)
    seconds = rng.choice([1, 3])
    script = os.path.join(d, "input.jsonl")
    with open(script, "w") as f:
        for l in monkey_script(rng, seconds * 60, w, h, []):
            f.write(json.dumps(l) + "\n")
    args = ["--content", content, "--data", data, "--screen", "%dx%d" % (w, h),
            "--seed", str(seed), "--seconds", str(seconds), "--input", script, "--ads", rng.choice(ADS)]
    if target.startswith("scenes/") or rng.random() < 0.6:  # else the project's first scene
        args += ["--scene", scene]
    if rng.random() < 0.4:  # only a picture draws the sprites
        args += ["--screenshot", os.path.join(d, "shot.png")]
    if rng.random() < 0.7:  # every error line goes through the trace too
        args += ["--trace", os.path.join(d, "trace.jsonl")]
    out, err = run_sim(sim, args, timeout, seconds)
    if out.kind == "exit2":
        # A broken file: the last line says which one.
        last = err.strip().splitlines()[-1] if err.strip() else ""
        named = last.startswith("tombik-sim: ") and (".json" in last or "sprite" in last or "template" in last
                                                     or "scene" in last or "animation" in last)
        out.kind = "refused" if named else "unclear"
        out.detail = "" if named else "exit 2 without a line naming the file:\n" + last_lines(err, 5)
    out.detail += "\nmutated: " + target if out.kind not in ("ok", "refused") else ""
    return out, d


# ------------------------------------------------------------------ driver

KINDS = {"monkey": monkey_session, "fuzz": fuzz_session}


def parse_seeds(text):
    a, _, b = text.partition("-")
    return range(int(a), int(b or a) + 1)


class Tally:
    def __init__(self):
        self.sessions = self.seconds = 0
        self.counts = {"crash": 0, "sanitizer": 0, "hang": 0, "unclear": 0}
        self.refused = 0
        self.lock = threading.Lock()

    def add(self, out):
        with self.lock:
            self.sessions += 1
            self.seconds += out.sim_seconds
            if out.kind in self.counts:
                self.counts[out.kind] += 1
            self.refused += out.kind == "refused"

    def failures(self):
        return sum(self.counts.values())

    def table(self, title):
        rows = [("sessions", self.sessions), ("simulated seconds", self.seconds), ("crashes", self.counts["crash"]),
                ("sanitizer reports", self.counts["sanitizer"]), ("hangs", self.counts["hang"]),
                ("unclear errors", self.counts["unclear"]), ("files refused (exit 2)", self.refused)]
        lines = ["%s" % title, "-" * 33] + ["%-23s %9d" % r for r in rows]
        return "\n".join(lines)


def run_one(kind, seed, args, work, finder, tally):
    out, d = KINDS[kind](seed, args.sim, work, finder, args.timeout)
    tally.add(out)
    if out.kind in ("ok", "refused"):
        shutil.rmtree(d, ignore_errors=True)
        return None
    kept = d
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        kept = os.path.join(args.keep, os.path.basename(d))
        shutil.rmtree(kept, ignore_errors=True)
        shutil.move(d, kept)
    return "%s seed %d: %s\n  %s\n  repeat: %s" % (kind, seed, out.kind, out.detail.replace("\n", "\n  "),
                                                 " ".join(out.cmd or []).replace(d, kept))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("mode", choices=["monkey", "fuzz", "soak"])
    ap.add_argument("--sim", required=True)
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--keep", default="", help="folder for the files of failing sessions")
    args = ap.parse_args()
    if not os.access(args.sim, os.X_OK):
        print("chaos.py: not a program: " + args.sim, file=sys.stderr)
        return 2

    tally = Tally()
    failures = []
    with tempfile.TemporaryDirectory(prefix="tombik-chaos-") as work:
        finder = ButtonFinder(args.sim, work)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            if args.mode != "soak":
                jobs = [pool.submit(run_one, args.mode, s, args, work, finder, tally) for s in parse_seeds(args.seeds)]
                failures = [f.result() for f in jobs]
            else:
                start = time.time()
                end = start + args.minutes * 60
                seed, running, last_note = 100000, set(), start
                while time.time() < end or running:
                    while time.time() < end and len(running) < args.jobs * 2:
                        seed += 1
                        running.add(pool.submit(run_one, "monkey" if seed % 2 else "fuzz", seed // 2, args, work,
                                                finder, tally))
                    done, running = concurrent.futures.wait(running, timeout=5,
                                                            return_when=concurrent.futures.FIRST_COMPLETED)
                    for f in done:
                        if f.result():
                            failures.append(f.result())
                            print(f.result(), flush=True)
                    if time.time() - last_note >= 30:
                        last_note = time.time()
                        print("soak: %3.0f of %g min, %d sessions, %d simulated s, %d failing" % (
                            (last_note - start) / 60, args.minutes, tally.sessions, tally.seconds,
                            tally.failures()), flush=True)
    failures = [f for f in failures if f]
    if args.mode != "soak":
        for f in failures:
            print(f)
    print(tally.table("%s %s" % (args.mode, args.seeds if args.mode != "soak" else "%g min" % args.minutes)))
    return 1 if tally.failures() else 0


if __name__ == "__main__":
    sys.exit(main())
