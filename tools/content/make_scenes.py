#!/usr/bin/env python3
"""Writes the generated scene files of the content:

  content/demos/level_core.json (+ .input.json)   a small gameplay scene with two real zones
  content/scenes/Gameplay.json                    the gameplay scene: frame, world, forty zones
  content/scenes/levels/level_05.json … 39        the zones still waiting for their steps

Levels 0–4 (content/scenes/levels/level_00.json … level_04.json) are written by hand and only
included here. Run from anywhere: python3 tools/content/make_scenes.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gameplay_frame import (Scene, box, cameras_and_car, family, game_manager, interface,  # noqa: E402
                            marker)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def write(path, data):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def level_core_demo():
    s = Scene()
    zones = ["zone%d" % i for i in range(40)]
    game_manager(s, zones)
    # A lawn in front of the house wall, with a garden gate at the far end.
    s.add("floor", [{"type": "BoxCollider", "size": [30, 0.2, 30], "walkable": True},
                    box("world_lawn", [30, 0.2, 30])], pos=[0, -0.1, 4], name="Ground")
    s.add("wallBack", [{"type": "BoxCollider", "size": [12, 3, 0.3], "obstacle": True},
                       box("world_render", [12, 3, 0.3])], pos=[0, 1.5, -2.5], tag="Wall",
          name="HouseWall")
    s.add("gate", [box("world_fence", [3, 1.2, 0.2])], pos=[0, 0.6, 15.5], name="GardenGate")
    s.add("sun", [{"type": "Light", "color": [1, 0.97, 0.9], "intensity": 1.0,
                   "ambient": [0.45, 0.47, 0.52], "shadows": True}], rot=[50, -30, 0], name="Sun")
    family(s, {"mother": ([0, 0, 0], [0, 0, 0]), "father": ([1.5, 0, 7], [0, 200, 0]),
               "son": ([-3, 0, 6], [0, 120, 0]), "daughter": ([-4, 0, 3], [0, 90, 0])})
    s.add("gateTarget", [], pos=[0, 1, 14], name="GateTarget")
    cameras_and_car(s, [0, 3, -5], [20, 0, 0], [0, 0, 0], ["@gateTarget"] * 40)

    # Level 0: reach Dad, talk, walk to the gate.
    s.add("meetDad", [{"type": "BoxCollider", "size": [6, 2, 1.5], "isTrigger": True},
                      {"type": "Checkpoint", "nextCheckpoint": "@talkMarker",
                       "EnableObjects": ["@dialog", "@nextBtn"]}] + marker(),
          pos=[0, 1, 5], name="MeetDad")
    s.add("talkMarker", [{"type": "MeshRenderer", "mesh": "none", "materials": ["marker"],
                          "castShadows": False,
                          "parts": [{"mesh": "sphere", "position": [0, 0, 0],
                                     "scale": [0.25, 0.25, 0.25], "slot": 0}]}],
          active=False, pos=[1.5, 2.3, 7], name="TalkMarker")
    s.add("finish", [{"type": "BoxCollider", "size": [4, 2, 1], "isTrigger": True},
                     {"type": "LevelFinisher", "WinDelay": 0.5}] + marker(),
          active=False, pos=[0, 1, 14], name="FinishLine")
    talk = [{"chatNum": [
        {"chat": "Good morning, love! Did you sleep well?", "img": "speaker_father",
         "Other": True, "OtherPerson": "@father", "OppAnim": "Wave"},
        {"chat": "Like a log! I'll fetch the post from the gate.", "img": "speaker_mother",
         "Me": True, "PlayerAnim": "Wave"}],
        "ChatEndEnable": ["@finish"], "ChatEndDisable": ["@talkMarker"]}]
    s.add("zone0", [{"type": "LevelEnbalesDisables",
                     "level_Statement": "Good morning! Walk over to Dad and say hello, then fetch "
                                        "the post from the garden gate.",
                     "LevelPosition": "@start0", "CamAngle": 0, "InstructionAtStart": True,
                     "talk": talk}], active=False, name="Level0")
    s.add("start0", [], parent="zone0", name="Start")
    s.add("zone1", [{"type": "LevelEnbalesDisables",
                     "level_Statement": "Breakfast time: help the family to the table.",
                     "LevelPosition": "@start1", "CamAngle": 30, "InstructionAtStart": True}],
          active=False, name="Level1")
    s.add("start1", [], parent="zone1", pos=[2, 0, 1], name="Start")
    for i in range(2, 40):
        s.raw({"prefab": "level_zone_placeholder", "id": "zone%d" % i, "name": "Level%d" % i})
    interface(s)
    write("demos/level_core.json", s.json())
    write("demos/level_core.input.json", {"events": [
        {"t": 3.0, "click": "okBtn"},
        {"t": 3.3, "axis": "Vertical", "value": 1},
        {"t": 4.4, "axis": "Vertical", "value": 0},
        {"t": 4.8, "click": "nextBtn"},
        {"t": 6.0, "click": "nextBtn"},
        {"t": 7.2, "click": "offBtn"},
        {"t": 7.5, "axis": "Vertical", "value": 1},
        {"t": 9.0, "axis": "Vertical", "value": 0},
        {"t": 14.0, "click": "winNext"}]})


if __name__ == "__main__":
    level_core_demo()
