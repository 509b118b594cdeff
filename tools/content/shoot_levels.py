#!/usr/bin/env python3
"""Pictures of the authored levels for docs/screenshots: each level's first view of play (the
instruction answered) and its success panel (the autoplay bot wins the level first); for the
mini-game levels also the game in play (the bot plays for a while) and, for football, the
failure panel (a wrong pass).

    python3 tools/content/shoot_levels.py [--hollyfen build/hollyfen] [--levels 0-4 | 11,13,22]
                                          [--views]

--views adds the views of play in VIEWS (the bot plays a level for a while first).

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
# Levels that open on a cut scene: when the instruction's OK can be pressed (its panel opens
# 2.4 s after the scene ends).
OK_AFTER = {6: 15.8, 34: 21.8}
# Frames of each level's cut scenes (level_NN_scene.png, level_NN_scene2.png): openings a while
# after the start, the others while the bot plays.
SCENE_SHOTS = {6: [["--after", "6.5"]], 18: [["--play-for", "19"]], 26: [["--play-for", "20"]],
               34: [["--after", "4"], ["--after", "15"]]}

# Seconds the bot plays before the picture of the mini-game in play.
IN_PLAY = {11: 16, 13: 49.9, 15: 21, 22: 15.5, 23: 14}

# Pictures of a lost level: scripted input (the instruction, the stick up the park's path onto
# the pitch, then the son's pass on the daughter's turn).
LOST = {22: [{"t": 2.5, "click": "okBtn"}, {"t": 3.0, "axis": "Vertical", "value": 1},
             {"t": 10.0, "axis": "Vertical", "value": 0}, {"t": 10.5, "click": "l22_toSon"}]}

# Views of play: picture name -> (level, seconds the bot plays first, seconds that then run
# without it). The workshop: the bot has ordered the parts, and the paints are up.
VIEWS = {"car_driving_traffic": (39, 38.0, 0.0), "car_workshop": (28, 75.0, 2.0),
         "level_00_talk": (0, 17.5, 0.0)}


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
    ap.add_argument("--levels", default="0-4", help="A-B or a list: 5,8-10")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("--views", action="store_true")
    a = ap.parse_args()
    if a.views:
        for name, (n, seconds, after) in VIEWS.items():
            shoot(a.hollyfen, ["--level", str(n), "--play-for", str(seconds), "--after", str(after)],
                  os.path.join(a.out, name + ".png"))
    levels = []
    for part in a.levels.split(","):
        first, _, last = part.partition("-")
        levels += range(int(first), int(last or first) + 1)
    with tempfile.TemporaryDirectory() as tmp:
        for n in levels:
            clicks = FIRST_CLICKS.get(n, DEFAULT_CLICKS)
            first_click = OK_AFTER.get(n, 2.5)
            args = ["--level", str(n), "--after", str(first_click + 1.0 + 0.5 * len(clicks))]
            if clicks:
                script = os.path.join(tmp, f"start_{n}.input.json")
                events = [{"t": first_click + 0.5 * i, "click": c} for i, c in enumerate(clicks)]
                with open(script, "w") as f:
                    json.dump({"events": events}, f)
                args += ["--input", script]
            shoot(a.hollyfen, args, os.path.join(a.out, f"level_{n:02d}_start.png"))
            if n in IN_PLAY:
                shoot(a.hollyfen, ["--level", str(n), "--play-for", str(IN_PLAY[n])],
                      os.path.join(a.out, f"level_{n:02d}_play.png"))
            if n in LOST:
                script = os.path.join(tmp, f"lost_{n}.input.json")
                with open(script, "w") as f:
                    json.dump({"events": LOST[n]}, f)
                shoot(a.hollyfen, ["--level", str(n), "--input", script, "--after", "17"],
                      os.path.join(a.out, f"level_{n:02d}_failure.png"))
            for i, shot in enumerate(SCENE_SHOTS.get(n, [])):
                name = "scene" if i == 0 else f"scene{i + 1}"
                shoot(a.hollyfen, ["--level", str(n)] + shot,
                      os.path.join(a.out, f"level_{n:02d}_{name}.png"))
            # Six seconds on, the interstitial that comes with the success panel has closed.
            shoot(a.hollyfen, ["--level", str(n), "--play", "--after", "6"],
                  os.path.join(a.out, f"level_{n:02d}_success.png"))


if __name__ == "__main__":
    main()
