#!/usr/bin/env python3
"""Pictures of the authored levels for docs/screenshots: each level's first view of play (the
instruction answered) and its success panel (the autoplay bot wins the level first).

    python3 tools/content/shoot_levels.py [--hollyfen build/hollyfen] [--levels 0-4]

Needs a display or Xvfb (it runs itself under xvfb-run when DISPLAY is unset).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# What a player presses before play starts: the instruction's OK. Level 0 opens on its
# tutorial, which is its first view.
FIRST_CLICKS = {0: []}
DEFAULT_CLICKS = ["okBtn"]


def shoot(hollyfen, args, out):
    cmd = [hollyfen, "--content", os.path.join(ROOT, "content"), "screenshot", "--out", out] + args
    if not os.environ.get("DISPLAY"):
        cmd = ["xvfb-run", "-a"] + cmd
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout + done.stderr)
        raise SystemExit(f"screenshot failed: {' '.join(args)}")
    print("wrote", os.path.relpath(out, ROOT))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--hollyfen", default=os.path.join(ROOT, "build", "hollyfen"))
    ap.add_argument("--levels", default="0-4")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    a = ap.parse_args()
    first, last = (int(v) for v in a.levels.split("-"))
    with tempfile.TemporaryDirectory() as tmp:
        for n in range(first, last + 1):
            clicks = FIRST_CLICKS.get(n, DEFAULT_CLICKS)
            args = ["--level", str(n), "--after", str(3.5 + 0.5 * len(clicks))]
            if clicks:
                script = os.path.join(tmp, f"start_{n}.input.json")
                events = [{"t": 2.5 + 0.5 * i, "click": c} for i, c in enumerate(clicks)]
                with open(script, "w") as f:
                    json.dump({"events": events}, f)
                args += ["--input", script]
            shoot(a.hollyfen, args, os.path.join(a.out, f"level_{n:02d}_start.png"))
            # Six seconds on, the interstitial that comes with the success panel has closed.
            shoot(a.hollyfen, ["--level", str(n), "--play", "--after", "6"],
                  os.path.join(a.out, f"level_{n:02d}_success.png"))


if __name__ == "__main__":
    main()
