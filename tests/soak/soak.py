#!/usr/bin/env python3
"""Seeded random-input soak of the real executable.

Each run writes an input script from the seed (presses, holds, releases, taps, keys,
mouse buttons, motion, scroll, cursor and every named axis, with values from ordinary
to the ends of float range), runs the game headless on one scene with it, and fails on:
  - a sanitizer report, a crash or any non-zero exit,
  - a hang (no exit within --timeout seconds),
  - a player whose final position or rotation is not finite (the executable's
    --print-player line), or a game scene that has no player.

A failing run's script is kept in --workdir with the exact command to replay it.

    tests/soak/soak.py --exe build/asan/app/dungeon-shooter --scene 7 --seed 1 --runs 3

DS_SOAK_VALUES=ordinary in the environment leaves out the extreme values.
Python 3 standard library only.
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys
import time

# The named inputs: platform/input/SCRIPT.md and the input table in platform/input/Input.cpp.
AXES = ["Horizontal", "Vertical", "Joystick X", "Joystick Y", "Mouse X", "Mouse Y",
        "Mouse ScrollWheel", "SwapCamera"]
BUTTONS = ["Sprint", "Jump", "NextWeapon", "PreviousWeapon", "Reload", "Fire1", "Pause",
           "Submit", "Cancel", "MenuUp", "MenuDown", "MenuLeft", "MenuRight"]
KEYS = (["Space", "Escape", "Enter", "Tab", "Backspace", "Left", "Right", "Up", "Down",
         "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"]
        + [chr(c) for c in range(ord("A"), ord("Z") + 1)]
        + ["Num%d" % i for i in range(10)] + ["F%d" % i for i in range(1, 13)])
MOUSE_BUTTONS = ["left", "right", "middle", "0", "1", "2"]

# At the edge of what a script may give (values are bounded to +-1e6), far outside
# anything a device gives; scaled by a sensitivity they still reach float range.
EXTREME = ["1e6", "-1e6", "999999.9", "-999999.9", "1e5", "-3e5", "1e-45", "-1e-45", "-0"]
# Outside what a script may hold: the whole script must be refused with a message.
OVERFLOW = ["3e38", "-3.4028234e38", "1e30", "-1e9", "1000001", "8e38", "-8e38", "1e400", "inf", "nan"]

# Frames (at the headless 1/60 s) before a pause cannot hold back the player's arrival.
PLAYER_ARRIVES = 90

SANITIZER = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer|"
                       r"AddressSanitizer|LeakSanitizer")
PLAYER = re.compile(r"^player (none|position (\S+) (\S+) (\S+) rotation (\S+) (\S+) (\S+) (\S+))$", re.M)


def quote(name):
    return '"%s"' % name if " " in name else name


class Generator:
    def __init__(self, rng, extreme, overflow):
        self.rng = rng
        self.extreme = EXTREME + (OVERFLOW if overflow else []) if extreme else []
        self.overflowed = False  # a value the script may not hold was written

    def pick_extreme(self):
        v = self.rng.choice(self.extreme)
        self.overflowed = self.overflowed or v in OVERFLOW
        return v

    def value(self):
        r = self.rng.random()
        if self.extreme and r < 0.3:
            return self.pick_extreme()
        if r < 0.25:
            return self.rng.choice(["0", "1", "-1", "0.5", "-0.5"])
        if r < 0.35:
            return "%.6g" % self.rng.uniform(-50.0, 50.0)
        return "%.4f" % self.rng.uniform(-1.0, 1.0)

    def pixels(self):
        r = self.rng.random()
        if self.extreme and r < 0.3:
            return self.pick_extreme()
        if r < 0.3:
            return "%d" % self.rng.randint(-5000, 5000)
        return "%d" % self.rng.randint(-40, 40)

    def action(self):
        rng = self.rng
        kind = rng.choices(
            ["axis", "press", "release", "tap", "key", "keydown", "keyup", "mousedown",
             "mouseup", "click", "move", "scroll", "cursor"],
            weights=[6, 3, 3, 2, 2, 2, 2, 1, 1, 1, 4, 1, 1])[0]
        if kind == "axis":
            return "axis %s %s" % (quote(rng.choice(AXES)), self.value())
        if kind in ("press", "release", "tap"):
            # Now and then an axis name, or one the table does not know.
            name = rng.choice(BUTTONS + AXES[:2] + ["NoSuchButton"])
            return "%s %s" % (kind, quote(name))
        if kind in ("key", "keydown", "keyup"):
            return "%s %s" % (kind, rng.choice(KEYS))
        if kind in ("mousedown", "mouseup", "click"):
            return "%s %s" % (kind, rng.choice(MOUSE_BUTTONS))
        if kind == "move":
            return "move %s %s" % (self.pixels(), self.pixels())
        if kind == "scroll":
            return "scroll %s" % (self.value() if rng.random() < 0.5 else str(rng.randint(-3, 3)))
        return "cursor %s %s" % (self.pixels(), self.pixels())

    def script(self, frames):
        rng = self.rng
        lines = ["# soak script: %d frames" % frames]
        # Walk somewhere and keep turning a little, so the player really moves.
        lines.append("frame 1 axis Vertical %.2f" % rng.uniform(0.3, 1.0))
        for _ in range(max(1, frames // 3)):
            action = self.action()
            # The level brings in the player after a second of game time: no pause before.
            first = PLAYER_ARRIVES if re.search(r"\b(Pause|Escape)\b", action) else 0
            if rng.random() < 0.8:
                when = "frame %d" % rng.randint(first, frames + 5)
            else:
                when = "at %.3f" % rng.uniform(first / 60.0, frames / 60.0)
            lines.append("%s %s" % (when, action))
        # A held button let go, and a burst of the same frame.
        f = rng.randint(1, frames)
        lines += ["frame %d press Fire1" % f, "frame %d keydown W" % f, "frame %d tap Jump" % f,
                  "frame %d release Fire1" % min(frames, f + 30), "frame %d keyup W" % min(frames, f + 30)]
        return "\n".join(lines) + "\n"


REJECTED = re.compile(r"input.script.*(line \d+|error|invalid|out of range|finite)", re.I)


def check(result, demo, must_refuse):
    """Why the run failed ("" when the script was refused as it must be), or None."""
    out, err = result.stdout, result.stderr
    if SANITIZER.search(err):
        return "sanitizer report"
    if REJECTED.search(err) and "input script: " not in err:
        return "" if must_refuse else "the script was rejected"
    if must_refuse:
        return "a script with out-of-range numbers was not refused"
    if result.returncode != 0:
        return "exit code %d" % result.returncode
    m = PLAYER.search(out)
    if not m:
        return "no --print-player line"
    if m.group(1) == "none":
        return None if demo else "no player in a game scene"
    numbers = [float(g) for g in m.groups()[1:]]
    if not all(math.isfinite(v) for v in numbers):
        return "player transform is not finite: " + m.group(0)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", required=True, help="the dungeon-shooter executable")
    ap.add_argument("--scene", type=int, required=True, help="build index for --scene")
    ap.add_argument("--demo", action="store_true", help="the demo build list")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--frames", type=int, default=1000, help="frames per run")
    ap.add_argument("--timeout", type=float, default=300.0, help="seconds before a run counts as hung")
    ap.add_argument("--workdir", default=".")
    ap.add_argument("--values", choices=["extreme", "ordinary"],
                    default=os.environ.get("DS_SOAK_VALUES", "extreme"))
    args = ap.parse_args()

    os.makedirs(args.workdir, exist_ok=True)
    env = dict(os.environ)
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    env["UBSAN_OPTIONS"] += ":halt_on_error=1"
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    failures = 0
    frames_run = 0
    start = time.monotonic()
    for run in range(args.runs):
        run_seed = args.seed * 1000 + run
        rng = random.Random(run_seed)
        # One run in four also writes numbers beyond float range.
        overflow = args.values == "extreme" and run % 4 == 3
        generator = Generator(rng, args.values == "extreme", overflow)
        text = generator.script(args.frames)
        name = "soak-%s%d-seed%d.script" % ("demo" if args.demo else "scene", args.scene, run_seed)
        path = os.path.abspath(os.path.join(args.workdir, name))
        with open(path, "w") as f:
            f.write(text)
        cmd = [args.exe, "--headless", "--scene", str(args.scene), "--frames", str(args.frames),
               "--seed", str(run_seed), "--input-script", path, "--print-player"]
        if args.demo:
            cmd.insert(1, "--demo")
        t0 = time.monotonic()
        try:
            result = subprocess.run(cmd, env=env, capture_output=True, text=True, errors="replace",
                                    timeout=args.timeout, stdin=subprocess.DEVNULL)
            why = check(result, args.demo, generator.overflowed)
        except subprocess.TimeoutExpired as e:
            result = None
            why = "hung: no exit within %.0f s" % args.timeout
            err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
        took = time.monotonic() - t0
        if why != "":
            frames_run += args.frames
        if why == "":
            os.remove(path)
            print("ok   run %d (seed %d, %.1f s): the script with out-of-range numbers was refused" %
                  (run, run_seed, took))
        elif why:
            failures += 1
            err = result.stderr if result else err
            print("FAIL run %d (seed %d, %.1f s): %s" % (run, run_seed, took, why))
            print("  replay: " + " ".join(quote(c) for c in cmd))
            print("  stdout: " + (result.stdout.strip() if result else ""))
            print("  stderr (last lines):\n    " + "\n    ".join(err.strip().splitlines()[-40:]))
        else:
            os.remove(path)
            player = PLAYER.search(result.stdout).group(0)
            print("ok   run %d (seed %d, %.1f s): %s" % (run, run_seed, took, player))
    total = time.monotonic() - start
    print("soak %s scene %d, %s values: %d runs, %d frames, %.1f s" %
          ("demo" if args.demo else "game", args.scene, args.values, args.runs, frames_run, total))
    print("%d passed, %d failed" % (args.runs - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
