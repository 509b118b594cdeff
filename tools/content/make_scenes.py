#!/usr/bin/env python3
"""Writes the generated scene files of the content:

  content/demos/level_core.json (+ .input.json)   a small gameplay scene with two real zones
  content/scenes/Gameplay.json                    the gameplay scene: frame, world, forty zones
  content/scenes/levels/level_05.json … 39        the zones still waiting for their steps

Levels 0–4 (content/scenes/levels/level_00.json … level_04.json) are written by hand and only
included here. Run from anywhere: python3 tools/content/make_scenes.py [--check]
--check writes nothing and fails, naming each file, when a file differs from what it would write.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generated import finish, write_json  # noqa: E402
from gameplay_frame import (Scene, box, cameras_and_car, family, game_manager, interface,  # noqa: E402
                            step)
import frame_car  # noqa: E402
from frame_chat import chat_box  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def write(path, data):
    """Writes one generated file of the content folder (or, with --check, compares it)."""
    write_json(os.path.join(CONTENT, path), data, "tools/content/make_scenes.py")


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
    step(s, "meetDad", {"type": "Checkpoint", "nextCheckpoint": "@talkMarker",
                        "EnableObjects": ["@dialog", "@dialog/next"]},
         [0, 1, 5], "zone0", size=[6, 2, 1.5], ring=1.4, name="MeetDad")
    s.add("talkMarker", [{"type": "MeshRenderer", "mesh": "none", "materials": ["marker"],
                          "castShadows": False,
                          "parts": [{"mesh": "sphere", "position": [0, 0, 0],
                                     "scale": [0.25, 0.25, 0.25], "slot": 0}]}],
          active=False, pos=[1.5, 2.3, 7], parent="zone0", name="TalkMarker")
    step(s, "finish", {"type": "LevelFinisher", "WinDelay": 0.5}, [0, 1, 14], "zone0",
         size=[4, 2, 1], ring=1.4, active=False, name="FinishLine")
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
        {"t": 4.8, "click": "dialog/next"},
        {"t": 6.0, "click": "dialog/next"},
        {"t": 7.2, "click": "dialog/close"},
        {"t": 7.5, "axis": "Vertical", "value": 1},
        {"t": 9.0, "axis": "Vertical", "value": 0},
        {"t": 14.0, "click": "winNext"}]})


# Spots on walkable ground, from the world prefabs (house at the origin, street to -Z, the town
# beyond the road loop to +Z): (start, heading of the follow camera, finish).
ROUTES = {
    "house": ([0.9, 0.2, 1.6], 270, [-5.5, 0.2, 1.2]),
    "kitchen": ([4.7, 0.2, 6.75], 0, [-4.5, 0.2, 7.2]),
    "garden": ([3.8, 0.05, 13.3], 0, [0, 0.05, 20]),
    "street": ([0, 0.05, -6], 180, [0, 0.12, -15]),
    "town": ([0, 0.12, 180], 0, [0, 0.07, 222]),
}

# Levels still waiting for their steps: title, instruction, where they are played.
PLACEHOLDERS = {
    0: ("Good morning", "Wake up and say good morning to the family.", "house"),
    1: ("Breakfast", "Cook breakfast and bring the plates to the table.", "kitchen"),
    2: ("Tidy up", "Put the toys back in the toy box.", "house"),
    3: ("Laundry day", "Fill the washing machine and hang out the clothes.", "kitchen"),
    4: ("Into the garden", "Go out into the garden and water the flowers.", "garden"),
    5: ("Groceries away", "Put the shopping away in the fridge.", "kitchen"),
    6: ("Lazy Sunday", "Relax on the sofa with the family.", "house"),
    7: ("Kitchen clean", "Clean the kitchen until it sparkles.", "kitchen"),
    8: ("Bedtime story", "Read the children a bedtime story.", "house"),
    9: ("Shopping list", "Walk to town and fill the trolley.", "town"),
    10: ("New clothes", "Try on something new at the clothes shop.", "town"),
    11: ("Homework", "Help your son with his homework.", "house"),
    12: ("Daughter's turn", "Let your daughter show you her room.", "house"),
    13: ("Cash machine", "Fetch some money from the cash machine.", "town"),
    14: ("Dog walk", "Take the dog for a walk.", "street"),
    15: ("At the doctor", "Take your son to the doctor.", "town"),
    16: ("Cooking lesson", "Teach the children to cook.", "kitchen"),
    17: ("Family trip", "Drive the whole family out of town.", "street"),
    18: ("Movie night", "Get everyone on the sofa for a film.", "house"),
    19: ("Garden party", "Serve the guests in the garden.", "garden"),
    20: ("Catch the kids", "The children ran off: catch them both!", "town"),
    21: ("Hide and seek", "Find the children's hiding places.", "garden"),
    22: ("Football", "Play football with the children in the park.", "town"),
    23: ("Dance party", "Dance with the family.", "house"),
    24: ("The neighbour", "Have a chat with the neighbour.", "street"),
    25: ("Big cleaning day", "Clean the whole house together.", "house"),
    26: ("Pizza night", "Take the family out for pizza.", "town"),
    27: ("Dad's school run", "Drive the children to school.", "street"),
    28: ("Car workshop", "Take the car to the workshop.", "street"),
    29: ("Grandma's house", "Drive the family to Grandma's.", "street"),
    30: ("Picnic", "Have a picnic in the park.", "town"),
    31: ("To the park", "Drive the family to the park.", "street"),
    32: ("Driving lesson", "Your son takes the wheel for the first time.", "street"),
    33: ("Birthday plans", "Get the house ready for the party.", "house"),
    34: ("Birthday party", "Cut the cake with the family.", "house"),
    35: ("Rainy day", "Find something fun to do indoors.", "house"),
    36: ("Shopping by car", "Drive to the shops with your son.", "street"),
    37: ("Garden work", "Tidy the garden beds.", "garden"),
    38: ("Evening walk", "Go for an evening walk through town.", "town"),
    39: ("Holiday road trip", "Set off on the family holiday.", "street"),
}

# Levels written by hand (content/scenes/levels/level_NN.json) or by their own tools
# (story_levels.py, levels_minigames.py, late_levels.py, levels_cut.py); the others are
# generated here.
AUTHORED = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26,
            30, 33, 34, 35, 37, 38}
# The car levels and the dog walk and daughter's turn: tools/content/car_levels.py.
AUTHORED |= {12, 14, 17, 27, 28, 29, 31, 32, 36, 39}


def placeholder_level(n):
    title, instruction, where = PLACEHOLDERS[n]
    start, angle, finish = ROUTES[where]
    z = "zone%d" % n
    s = Scene()
    s.add(z, [{"type": "LevelEnbalesDisables",
               "level_Statement": title + ": " + instruction,
               "LevelPosition": "@start%d" % n, "CamAngle": angle, "InstructionAtStart": True}],
          active=False, name="Level%d" % n)
    s.add("start%d" % n, [], parent=z, pos=start, rot=[0, angle, 0], name="Start")
    step(s, "finish%d" % n, {"type": "LevelFinisher", "WinDelay": 0.5},
         [finish[0], finish[1] + 1, finish[2]], z, size=[2.5, 2, 2.5], ring=1.4, name="FinishLine")
    s.add("success%d" % n, [], parent=z, pos=[finish[0], finish[1] + 1.1, finish[2]],
          name="SuccessView")
    return s.json()


def gameplay():
    s = Scene()
    zones = ["zone%d" % i for i in range(40)]
    game_manager(s, zones)
    s.raw({"prefab": "world_house", "id": "house"})
    s.raw({"prefab": "world_street", "id": "street"})
    s.raw({"prefab": "world_town", "id": "town"})
    s.add("sun", [{"type": "Light", "color": [1, 0.97, 0.9], "intensity": 1.0,
                   "ambient": [0.5, 0.52, 0.58], "shadows": True}], rot=[52, -35, 0], name="Sun")
    # Level 0 starts where the scene puts the mother: in the hall, ready for the day, facing
    # the foot of the stairs, where the first ring is (level 0's CamAngle looks the same way).
    family(s, {"mother": ([0.9, 0.2, 2.6], [0, 265, 0]),
               # In the kitchen's south-west corner, clear of the island (he used to stand
               # inside it) and of the steps at the island, the machine and the door.
               "father": ([2.6, 0.2, 5.6], [0, 45, 0]),
               "son": ([-4.2, 0.2, 3.3], [0, 90, 0]),
               "daughter": ([-5, 0.2, 8.3], [0, 0, 0])})
    # The follow camera looks from 3 m above the feet (the cast's setting): pitched down at
    # least 35 degrees, with the house's tall rooms and its "Wall"-tagged ceilings, it shows the
    # whole person in the room. The success camera circles each level's "successN" view point.
    cameras_and_car(s, [0.9, 3.2, -2], [12.3, 0.08, -6.5], [0, 180, 0],
                    ["@success%d" % i for i in range(40)], fov=62,
                    follow={"yMinLimit": 35, "keepInSight": True},
                    car_player=frame_car.car_player())
    for i in range(40):
        s.raw({"include": "levels/level_%02d.json" % i})
    interface(s, drivable=True)
    chat_box(s)
    frame_car.add(s)
    write("scenes/Gameplay.json", s.json())
    for i in range(40):
        if i not in AUTHORED:
            write("scenes/levels/level_%02d.json" % i, placeholder_level(i))


if __name__ == "__main__":
    level_core_demo()
    gameplay()
    finish()
