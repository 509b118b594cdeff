#!/usr/bin/env python3
"""Writes the level files of levels 5, 8, 9, 10, 16, 19 and 20
(content/scenes/levels/level_NN.json): the family's days at home, in the supermarket, at the
clothes shop and in the park. Each file holds one level zone and everything of that level, with
ids prefixed l<N>_; docs/levels.md tells how each level plays.

Run from anywhere: python3 tools/content/story_levels.py [--check] (then make_scenes.py, which
includes the files into the gameplay scene).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generated import finish, write_json  # noqa: E402
from gameplay_frame import INK, PAPER, Scene, WHITE, fill, image, rect, step, text  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "scenes", "levels")


# --- small builders --------------------------------------------------------------------------

def mesh(parts, mats):
    """A drawn-only object: parts are (shape, position, scale) on material slots by index."""
    return {"type": "MeshRenderer", "mesh": "none", "materials": mats,
            "parts": [{"mesh": shape, "position": list(p), "scale": list(sc), "slot": slot}
                      for shape, p, sc, slot in parts]}


def thing(s, id, parts, mats, pos, parent, rot=None, active=True, name=None, extra=None):
    return s.add(id, [mesh(parts, mats)] + (extra or []), parent=parent, active=active, pos=pos,
                 rot=rot, name=name or id)


def spot(s, id, pos, yaw, parent, name=None):
    """An empty marker: where someone stands and which way they face."""
    return s.add(id, [], parent=parent, pos=pos, rot=[0, yaw, 0], name=name or id)


def trigger(pos, floor):
    """A step's volume centre 1 m above the floor it stands on."""
    return [pos[0], floor + 1.0, pos[1]]


def line(chat, who, anim="Talk", win=False, **extra):
    """One dialogue line; who is "mother" (the player) or another member's id."""
    d = {"chat": chat, "img": "speaker_" + who}
    if who == "mother":
        d.update({"Me": True, "PlayerAnim": anim})
    else:
        d.update({"Other": True, "OtherPerson": "@" + who, "OppAnim": anim})
    if win:
        d["AllowWin"] = True
    d.update(extra)
    return d


def talk(lines, end_enable=(), end_disable=()):
    t = {"chatNum": lines}
    if end_enable:
        t["ChatEndEnable"] = list(end_enable)
    if end_disable:
        t["ChatEndDisable"] = list(end_disable)
    return t


def perform(statement="", enable=(), disable=(), late_enable=(), late_disable=(), dialogue=False,
            anim=None, wait=0.3, late=0.6, stand=None, pos=False, cam=None, keep_off=False,
            keep_angle=False, sound=None):
    # A task runs again each time she walks back in, and its ring stays on the floor: a step
    # that is done switches itself off in late_disable (once its main lists have switched), or
    # the talk it leads to does.
    c = {"type": "PerformTask", "statement": statement, "EnableObjects": list(enable),
         "DisableObject": list(disable), "LateEnableObjects": list(late_enable),
         "LateDisableObject": list(late_disable), "Dialogue": dialogue, "waitTime": wait,
         "LateWaitTime": late, "WalkModels": []}
    if anim:
        c["TaskAnim"] = anim
    if stand:
        c["PlayerPosition"] = "@" + stand
        c["pos"] = pos
    if cam:
        c["CamPos"] = "@" + cam
    if keep_off:
        c["KeepControlsOff"] = True
    if keep_angle:
        c["KeepAngle"] = True
    if sound:
        c["Sound"] = sound
    return c


def checkpoint(next_id, enable=(), disable=()):
    return {"type": "Checkpoint", "nextCheckpoint": "@" + next_id, "EnableObjects": list(enable),
            "DisableObjects": list(disable)}


def pick_drop(statement, next_id, picked, drop, sprite="pick_cup", anim="PickUp", stand=None,
              enable=(), disable=(), sound=None, glide=0.6):
    c = {"type": "PickDropitem", "statement": statement, "Next": "@" + next_id,
         "ButtonSprite": sprite, "PickedItem": "@" + picked, "DropItem": "@" + drop,
         "DelayOnOff": glide, "ExtraDelay": 0.3, "EnableObjects": list(enable),
         "DisableObjects": list(disable)}
    if anim:
        c["anim"] = anim
    if stand:
        c["PlayerRotation"] = "@" + stand
    if sound:
        c["Sound"] = sound
    return c


def updated_pick(statement, next_id, picked, drop, two_hands, drop_tray=False, enable=(),
                 disable=(), stand=None, sound="tray_rattle", sprite="pick_tray"):
    c = {"type": "UpdatedPick", "statement": statement, "Next": "@" + next_id,
         "ButtonSprite": sprite, "Pickeditem": "@" + picked, "DropItem": "@" + drop,
         "TwoHands": two_hands, "DelayOnOff": 0.4, "ExtraDelay": 0.3, "Sound": sound,
         "EnableObjects": list(enable), "DisableObjects": list(disable)}
    if drop_tray:
        c["DropTray"] = True
    if stand:
        c["Rotation"] = "@" + stand
    return c


def zone(s, n, statement, start, yaw, talks, enables=(), disables=()):
    z = "zone%d" % n
    c = {"type": "LevelEnbalesDisables", "level_Statement": statement,
         "LevelPosition": "@start%d" % n, "CamAngle": yaw, "InstructionAtStart": True,
         "talk": talks}
    if enables:
        c["Level_Enables"] = list(enables)
    if disables:
        c["Level_Disables"] = list(disables)
    s.add(z, [c], active=False, name="Level%d" % n)
    s.add("start%d" % n, [], parent=z, pos=start, rot=[0, yaw, 0], name="Start")
    return z


def success_view(s, n, pos):
    s.add("success%d" % n, [], parent="zone%d" % n, pos=pos, name="SuccessView")


def shop_door(s, id, parent, hinge, width, trigger_pos, trigger_size):
    """A shop door leaf that swings open while someone stands in front of it (ShoppingDoor):
    hinged at `hinge` on the doorway's south jamb, the leaf along +Z, opening outwards (west)."""
    leaf = id + "Leaf"
    s.add(leaf, [{"type": "AnimationController", "controller": "shop_door"}], parent=parent,
          pos=hinge, name="DoorLeaf")
    thing(s, leaf + "Glass", [("box", (0, 1.2, width / 2), (0.06, 2.3, width - 0.05), 0),
                              ("box", (0, 1.05, width - 0.15), (0.1, 0.08, 0.08), 1)],
          ["world_glass", "world_steel"], [0, 0, 0], leaf, name="Glass")
    s.add(id, [{"type": "BoxCollider", "size": list(trigger_size), "isTrigger": True},
               {"type": "ShoppingDoor", "Door": "@" + leaf}], parent=parent, pos=trigger_pos,
          name="ShopDoor")


def box_item(s, id, mat, size, pos, parent, active=True, name=None, extra=None):
    return thing(s, id, [("box", (0, 0, 0), size, 0)], [mat], pos, parent, active=active,
                 name=name, extra=extra)


def write(n, s):
    write_json(os.path.join(LEVELS, "level_%02d.json" % n), s.json(), "tools/content/story_levels.py")


# --- level 5: groceries away ----------------------------------------------------------------

def level_5():
    n, z = 5, "zone5"
    s = Scene()
    G = 0.2
    # Short enough for the instruction sheet: at its full length it ran into the title.
    zone(s, n, "Groceries away! Bring the bag to the kitchen, put the food in the fridge and "
         "the dining room, hang up the bag, fetch the eggs from the car, then make your son a "
         "snack.",
         [0.9, G, 6.4], 180,
         [talk([line("Mum, I'm starving! Is there anything to eat?", "son"),
                line("Fresh apples from the market, sliced just for you.", "mother", "Wave"),
                line("Yum! And the milk is cold already?", "son", "Wave"),
                line("Straight into the fridge. Now, snack time!", "mother", "Wave", win=True)],
               end_disable=["@l5_snack"])],
         enables=["@l5_fridgeStay"])
    # The shopping bag on the hall floor, then in her hand, then on the island.
    bag = [("box", (0, 0, 0), (0.4, 0.42, 0.22), 0), ("box", (0, 0.24, 0), (0.26, 0.06, 0.03), 1),
           ("sphere", (-0.08, 0.22, 0.02), (0.14, 0.14, 0.14), 2),
           ("box", (0.09, 0.24, 0), (0.1, 0.14, 0.1), 3)]
    bag_mats = ["world_clothes", "world_wood_dark", "world_accent_daughter", "world_shop_white"]
    step(s, "l5_bag", updated_pick("Carry the shopping bag to the kitchen", "l5_hall", "l5_bagFloor",
                                   "l5_bagHeld", False, sprite="pick_cup"),
         trigger([0.9, 2.9], G), z, size=[1.4, 2, 1.4], ring=1.2, name="PickUpTheBag")
    thing(s, "l5_bagFloor", bag, bag_mats, [1.3, G + 0.21, 2.2], z, name="ShoppingBag")
    thing(s, "l5_bagHeld", bag, bag_mats, [0.32, 0.62, 0.15], "mother", active=False,
          name="BagInHand")
    step(s, "l5_hall", checkpoint("l5_island"), trigger([0.9, 8.6], G), z, size=[2.4, 2, 1.6],
         ring=1.4, active=False, name="ThroughTheHall")
    step(s, "l5_island", updated_pick("Put the bag on the kitchen island", "l5_milk", "l5_bagHeld",
                                      "l5_bagOnIsland", False, drop_tray=True,
                                      enable=["@l5_milkOut", "@l5_cheeseOut", "@l5_juiceOut",
                                              "@l5_bananasOut", "@l5_cerealOut"], sprite="pick_cup"),
         trigger([4.7, 6.7], G), z, size=[1.4, 2, 1.4], ring=1.2, active=False,
         name="BagOnTheIsland")
    thing(s, "l5_bagOnIsland", bag, bag_mats, [5.2, 1.36, 7.9], z, active=False, name="BagOnIsland")
    milk = [("box", (0, 0, 0), (0.12, 0.26, 0.12), 0), ("box", (0, 0.15, 0), (0.08, 0.05, 0.08), 1)]
    cheese = [("cylinder", (0, 0, 0), (0.26, 0.09, 0.26), 0)]
    thing(s, "l5_milkOut", milk, ["world_shop_white", "world_accent_son"], [4.3, 1.28, 7.7], z,
          active=False, name="Milk")
    thing(s, "l5_cheeseOut", cheese, ["l1_eggs"], [4.65, 1.2, 7.6], z, active=False, name="Cheese")
    # The fridge: standing in front of it opens its door and shows what is inside.
    s.add("l5_fridgeDoor", [{"type": "AnimationController", "controller": "shop_door"}], parent=z,
          pos=[7.08, G, 10.5], name="FridgeDoor")
    thing(s, "l5_fridgeDoorLeaf", [("box", (0, 1.0, 0.4), (0.05, 1.85, 0.8), 0),
                                   ("box", (-0.05, 1.2, 0.7), (0.05, 0.4, 0.04), 1)],
          ["world_white_goods", "world_steel"], [0, 0, 0], "l5_fridgeDoor", name="Leaf")
    s.add("l5_fridgeShelves", [], parent=z, active=False, name="FridgeShelves")
    for i, (y, mat) in enumerate([(0.55, "world_accent_daughter"), (1.05, "l1_eggs"),
                                  (1.55, "world_accent_son")]):
        box_item(s, "l5_shelf%d" % i, "world_shop_white", (0.05, 0.03, 0.7), [7.06, G + y, 10.9],
                 "l5_fridgeShelves", name="Shelf")
        box_item(s, "l5_food%d" % i, mat, (0.08, 0.18, 0.22), [7.02, G + y + 0.11, 10.75 + 0.1 * i],
                 "l5_fridgeShelves", name="Food")
    s.add("l5_fridgeDoorItems", [], parent="l5_fridgeDoor", active=False, name="DoorShelf")
    for i in range(3):
        thing(s, "l5_bottle%d" % i, [("cylinder", (0, 0, 0), (0.07, 0.12, 0.07), 0)],
              ["world_glass"], [-0.08, 1.15, 0.2 + 0.2 * i], "l5_fridgeDoorItems", name="Bottle")
    s.add("l5_fridgeStay", [{"type": "BoxCollider", "size": [1.4, 2, 1.6], "isTrigger": True},
                            {"type": "AnimationOnStay", "Obj": "@l5_fridgeDoor", "Playertag": "Player",
                             "AnimName": "OpenDoor", "fridgeItems": "@l5_fridgeShelves",
                             "doorItems": "@l5_fridgeDoorItems", "fridge": True}],
          parent=z, pos=[6.4, G + 1, 10.9], name="FridgeOpens")
    spot(s, "l5_fridgeSpot", [6.5, G, 10.9], 90, z, name="FridgeSpot")
    step(s, "l5_milk", pick_drop("Put the milk in the fridge", "l5_cheese", "l5_milkOut",
                                 "l5_milkIn", stand="l5_fridgeSpot"),
         trigger([6.4, 10.9], G), z, size=[1.2, 2, 1.4], ring=1.0, active=False,
         name="MilkInTheFridge")
    thing(s, "l5_milkIn", milk, ["world_shop_white", "world_accent_son"], [6.98, G + 1.28, 11.15],
          "l5_fridgeShelves", active=False, name="MilkInFridge")
    step(s, "l5_cheese", pick_drop("Put the cheese in the fridge", "l5_juice", "l5_cheeseOut",
                                   "l5_cheeseIn", stand="l5_fridgeSpot"),
         trigger([6.4, 10.9], G), z, size=[1.2, 2, 1.4], ring=1.0, active=False,
         name="CheeseInTheFridge")
    thing(s, "l5_cheeseIn", cheese, ["l1_eggs"], [6.98, G + 0.66, 11.1], "l5_fridgeShelves",
          active=False, name="CheeseInFridge")
    # The juice goes into the door's shelf, so it swings with the door.
    juice = [("box", (0, 0, 0), (0.1, 0.24, 0.1), 0), ("cylinder", (0, 0.14, 0), (0.04, 0.03, 0.04), 1)]
    thing(s, "l5_juiceOut", juice, ["world_accent_daughter", "world_shop_white"], [5.05, 1.27, 7.55],
          z, active=False, name="Juice")
    step(s, "l5_juice", pick_drop("Put the orange juice in the fridge door", "l5_bananas", "l5_juiceOut",
                                  "l5_juiceIn", stand="l5_fridgeSpot"),
         trigger([6.4, 10.9], G), z, size=[1.2, 2, 1.4], ring=1.0, active=False,
         name="JuiceInTheFridge")
    thing(s, "l5_juiceIn", juice, ["world_accent_daughter", "world_shop_white"], [-0.08, 0.75, 0.5],
          "l5_fridgeDoorItems", active=False, name="JuiceInDoor")
    # The rest of the shopping goes to the dining room: the bananas into the fruit bowl on the
    # table, the cereal onto the sideboard; then the empty bag goes back to its hook in the hall.
    bananas = [("capsule", (-0.05, 0, 0), (0.06, 0.1, 0.06), 0), ("capsule", (0.03, 0, 0.02), (0.06, 0.1, 0.06), 0)]
    thing(s, "l5_bananasOut", bananas, ["world_accent_daughter"], [4.1, 1.2, 8.15], z,
          active=False, name="Bananas")
    thing(s, "l5_fruitBowl", [("cylinder", (0, 0, 0), (0.34, 0.06, 0.34), 0)], ["world_porcelain"],
          [-5.0, 1.01, 9.2], z, name="FruitBowl")
    thing(s, "l5_bananasIn", bananas, ["world_accent_daughter"], [-5.0, 1.1, 9.2], z,
          active=False, name="BananasInTheBowl")
    step(s, "l5_bananas", pick_drop("Put the bananas in the fruit bowl in the dining room", "l5_cereal",
                                    "l5_bananasOut", "l5_bananasIn", stand="l5_tableSpot"),
         trigger([-3.5, 9.2], G), z, size=[1.2, 2, 1.2], ring=1.0, active=False,
         name="BananasInTheBowl")
    spot(s, "l5_tableSpot", [-3.5, G, 9.2], 270, z, name="TableSpot")
    cereal = [("box", (0, 0, 0), (0.2, 0.3, 0.07), 0)]
    thing(s, "l5_cerealOut", cereal, ["world_accent_son"], [5.3, 1.3, 7.6], z, active=False,
          name="Cereal")
    thing(s, "l5_cerealIn", cereal, ["world_accent_son"], [-7.55, 1.15, 7.8], z, active=False,
          name="CerealOnTheSideboard")
    step(s, "l5_cereal", pick_drop("Put the cereal on the sideboard", "l5_hang", "l5_cerealOut",
                                   "l5_cerealIn", stand="l5_sideboardSpot"),
         trigger([-6.8, 7.6], G), z, size=[1.2, 2, 1.2], ring=1.0, active=False,
         name="CerealOnTheSideboard")
    spot(s, "l5_sideboardSpot", [-6.8, G, 7.6], 270, z, name="SideboardSpot")
    step(s, "l5_hang", pick_drop("Hang the empty bag on its hook in the hall", "l5_car",
                                 "l5_bagOnIsland", "l5_bagOnHook", stand="l5_hookSpot"),
         trigger([1.2, 4.6], G), z, size=[1.2, 2, 1.4], ring=1.0, active=False, name="HangUpTheBag")
    spot(s, "l5_hookSpot", [1.2, G, 4.6], 90, z, name="HookSpot")
    thing(s, "l5_bagOnHook", bag, bag_mats, [1.72, 1.25, 4.6], z, rot=[0, 90, 0], active=False,
          name="BagOnTheHook")
    # The eggs were left in the car on the driveway: out of the front door, and into the fridge.
    eggs = [("box", (0, 0, 0), (0.3, 0.1, 0.12), 0)]
    thing(s, "l5_eggsInCar", eggs, ["l1_eggs"], [11.7, 1.05, -7.4], z, name="EggBox")
    thing(s, "l5_eggsHeld", eggs, ["l1_eggs"], [0.32, 0.85, 0.2], "mother", active=False,
          name="EggsInHand")
    thing(s, "l5_eggsInFridge", eggs, ["l1_eggs"], [6.98, G + 0.62, 10.75], "l5_fridgeShelves",
          active=False, name="EggsInFridge")
    step(s, "l5_car", updated_pick("The eggs are still in the car: fetch them", "l5_eggs",
                                   "l5_eggsInCar", "l5_eggsHeld", False, sprite="pick_cup",
                                   sound="cup_clink", stand="l5_carSpot"),
         [10.7, 1.08, -7.4], z, size=[1.2, 2, 1.6], ring=1.0, active=False, name="EggsInTheCar")
    spot(s, "l5_carSpot", [10.7, 0.08, -7.4], 90, z, name="CarSpot")
    step(s, "l5_eggs", updated_pick("Put the eggs in the fridge", "l5_wash", "l5_eggsHeld",
                                    "l5_eggsInFridge", False, drop_tray=True, sprite="pick_cup",
                                    sound="cup_clink", stand="l5_fridgeSpot"),
         trigger([6.4, 10.9], G), z, size=[1.2, 2, 1.4], ring=1.0, active=False,
         name="EggsInTheFridge")
    # The apples are washed at the sink before they are sliced; the son smells a snack coming.
    step(s, "l5_wash", perform("Wash the apples at the sink", enable=["@l5_sonComes"],
                               late_enable=["@l5_snack"], late_disable=["@l5_wash"], anim="Water", stand="l5_sinkSpot",
                               sound="scrub", wait=0.4, late=2.2),
         trigger([6.7, 9.0], G), z, size=[1.2, 2, 1.2], ring=1.0, active=False, name="WashTheApples")
    spot(s, "l5_sinkSpot", [6.7, G, 9.0], 90, z, name="SinkSpot")
    s.add("l5_sonComes", [{"type": "PositionInitiate", "Player": "@son"}], parent=z, active=False,
          pos=[3.2, G, 9.6], rot=[0, 120, 0], name="SonComesIn")
    # The snack: a kitchen task at the island's north side opens the talk with the son.
    # The wash's own text goes with it, so the snack says where to go next.
    step(s, "l5_snack", {"type": "KitchenTask", "statement": "Slice the apples at the island for your son",
                         "EnableObjects": ["@l5_apples"],
                         "DisableObject": [], "LateEnableObjects": [], "LateDisableObject": [],
                         "Dialogue": True, "TaskAnim": "Stir", "waitTime": 0.8,
                         "LateWaitTime": 1.5, "WalkModels": []},
         trigger([4.7, 9.1], G), z, size=[1.4, 2, 1.2], ring=1.0, active=False,
         name="MakeASnack")
    thing(s, "l5_apples", [("cylinder", (0, 0, 0), (0.3, 0.02, 0.3), 0),
                           ("sphere", (-0.06, 0.04, 0), (0.09, 0.06, 0.09), 1),
                           ("sphere", (0.06, 0.04, 0.03), (0.09, 0.06, 0.09), 1)],
          ["l1_plate", "world_accent_daughter"], [4.7, 1.17, 8.2], z, active=False, name="Apples")
    success_view(s, n, [4.7, 1.3, 8.6])
    write(n, s)


# --- level 8: bedtime story ------------------------------------------------------------------

STORY = ("Once upon a time, a little fox lived at the edge of a quiet wood. Every night she "
         "counted the stars, one by one, until her eyes grew heavy. \"Goodnight, moon,\" she "
         "whispered, and curled up warm in her leafy bed. The end.")


def level_8():
    n, z = 8, "zone8"
    s = Scene()
    G, U = 0.2, 5.2
    # She starts at the hall's front end looking west through the arch: the children and the
    # first ring are in the picture. Further back in the hall the staircase's side wall hides
    # the arch, and the way in was easy to walk past.
    zone(s, n, "Bedtime story! Send the children up to bed, fetch a storybook from the living "
         "room shelf and read them to sleep.",
         [-0.2, G, 1.7], 270,
         [talk([line("Just five more minutes, Mum, please!", "son"),
                line("Bedtime, my loves. Teeth, pyjamas, and into bed.", "mother", "Wave"),
                line("Will you read us a story?", "daughter", "Wave"),
                line("I'll bring the fox book. Off you go, upstairs!", "mother", "Talk")],
               end_enable=["@l8_sonGoes", "@l8_daughterGoes", "@l8_book"],
               end_disable=["@l8_bedtime"]),
          talk([line("Mmm... that was the best story ever.", "daughter", "Talk"),
                line("Sweet dreams, little fox. I love you.", "mother", "Wave"),
                line("Mum? Can I have my night light? And Tom left Mr. Bear in your room.",
                     "daughter", "Talk")],
               end_enable=["@l8_nightLight"]),
          talk([line("Mum, did the fox find her way home?", "son"),
                line("She did, safe and sound. Just like you.", "mother", "Talk"),
                line("Goodnight, Mum.", "son", "Wave"),
                line("Goodnight, sweetheart. Sleep tight!", "mother", "Wave", win=True)])],
         enables=["@l8_sonAtTv", "@l8_daughterAtTv"])
    # The children are watching television; the talk sends them up to their beds.
    for who, p, bed in (("son", [-4.75, G, 3.75], [5.6, U, 4.8]),
                        ("daughter", [-4.75, G, 2.85], [5.6, U, 10.6])):
        cap = who.capitalize()
        s.add("l8_%sAtTv" % who, [{"type": "TakePosition", "Obj": "@" + who}], parent=z, pos=p,
              rot=[0, 270, 0], name=cap + "AtTheTv")
        s.add("l8_%sGoes" % who, [{"type": "TakePosition", "Obj": "@" + who, "meshOn": True,
                                   "Destination": "@l8_%sBed" % who}],
              parent=z, active=False, pos=p, rot=[0, 270, 0], name=cap + "GoesToBed")
        spot(s, "l8_%sBed" % who, bed, 90, z, name=cap + "sBedside")
        s.add("l8_%sStop" % who, [{"type": "BoxCollider", "size": [1.4, 2, 1.4], "isTrigger": True},
                                  {"type": "NavStop", "name": cap}],
              parent=z, pos=[bed[0], U + 1, bed[2]], name=cap + "ArrivesAtBed")
    step(s, "l8_bedtime", perform("Tell the children it's bedtime", dialogue=True,
                                  stand="l8_tvSpot"),
         trigger([-5.5, 1.8], G), z, size=[1.2, 2, 1.2], ring=1.0, name="SayBedtime")
    spot(s, "l8_tvSpot", [-5.5, G, 1.8], 40, z, name="TvSpot")
    # The storybook on the shelf, then in her hands.
    book = [("box", (0, 0, 0), (0.26, 0.34, 0.05), 0), ("box", (0, 0, 0.03), (0.2, 0.12, 0.01), 1)]
    step(s, "l8_book", pick_drop("Take the fox storybook from the shelf", "l8_stairs",
                                 "l8_bookOnShelf", "l8_bookHeld", stand="l8_shelfSpot"),
         trigger([-2.95, 5.3], G), z, size=[1.2, 2, 1.2], ring=1.0, active=False,
         name="FetchTheBook")
    spot(s, "l8_shelfSpot", [-2.95, G, 5.4], 0, z, name="ShelfSpot")
    thing(s, "l8_bookOnShelf", book, ["world_accent_daughter", "l1_eggs"], [-2.95, 1.55, 5.97], z,
          name="Storybook")
    thing(s, "l8_bookHeld", book, ["world_accent_daughter", "l1_eggs"], [0.2, 1.05, 0.35], "mother",
          active=False, rot=[-30, 0, 0], name="BookInHand")
    step(s, "l8_stairs", checkpoint("l8_landing"), trigger([-1.2, 1.7], G), z, size=[1.8, 2, 1.6],
         ring=1.2, active=False, name="UpTheStairs")
    # Where the stairs end: walked straight up she arrives at the landing's back wall, west of
    # the daughter's door, and a ring further east was passed by unseen.
    step(s, "l8_landing", checkpoint("l8_read"), trigger([-0.2, 10.0], U), z, size=[3.0, 2, 2.0],
         ring=1.2, active=False, name="OnTheLanding")
    # The daughter's room: the story, typed out on the book's page.
    step(s, "l8_read", perform("Read the bedtime story", enable=["@l8_page"],
                               late_enable=["@l8_storyDone"], late_disable=["@l8_read"],
                               late=len(STORY) * 0.06 + 2.5,
                               stand="l8_readSpot", cam="l8_readView", keep_off=True),
         trigger([4.7, 10.0], U), z, size=[1.2, 2, 1.2], ring=1.0, active=False,
         name="ReadTheStory")
    spot(s, "l8_readSpot", [4.7, U, 10.0], 90, z, name="ReadingSpot")
    # The follow camera keeps the heading she came in with, which can leave the daughter out
    # of the picture: while the story is read a post in the room's south-west corner shows
    # both of them, low in the frame, under the story page.
    s.add("l8_readView", [], parent=z, pos=[2.6, U + 2.4, 7.6], rot=[5, 37, 0], name="ReadingView")
    s.add("l8_page", [rect([0.5, 0.5], [0.5, 0.5], [0, 80], [1300, 620]),
                      image([0.99, 0.96, 0.86, 0.97], "fe_panel")], parent="hud", active=False,
          name="StoryPage")
    s.add("l8_pageTitle", [rect([0, 1], [1, 1], [0, -70], [-100, 90]),
                           text("The Little Fox", 54, color=INK)], parent="l8_page", name="Title")
    s.add("l8_pageText", [rect([0, 0], [1, 1], [0, 10], [-160, -260]),
                          text("", 42, "upper_left", INK),
                          {"type": "AudioSource"},
                          {"type": "T_Text", "Statement": STORY, "MyText": "@l8_pageText",
                           "clip": "typewriter_key"}], parent="l8_page", name="Story")
    s.add("l8_storyDone", [rect([0.5, 0], [0.5, 0], [0, 80], [360, 100]),
                           image([0.2, 0.45, 0.8], "fe_button"),
                           {"type": "Button", "onClick": [
                               {"call": "@l8_page.SetActive", "arg": 0},
                               {"call": "@l8_read.SetActive", "arg": 0},
                               {"call": "@l8_bookHeld.SetActive", "arg": 0},
                               {"call": "@l8_bookOnBed.SetActive", "arg": 1},
                               {"call": "@gm.Chatting"}]}],
          parent="l8_page", active=False, name="Goodnight")
    # Once read, the book stays with the daughter: her hands are free for the teddy.
    thing(s, "l8_bookOnBed", book, ["world_accent_daughter", "l1_eggs"], [7.25, U + 0.58, 10.3], z,
          active=False, rot=[-90, 0, 0], name="BookOnHerBed")
    s.add("l8_storyDoneLabel", [fill(), text("Goodnight", 42, color=WHITE)], parent="l8_storyDone",
          name="Label")
    # The daughter's night light, then the son's teddy from the parents' bed to his pillow.
    thing(s, "l8_lampTable", [("box", (0, 0, 0), (0.4, 0.5, 0.4), 0)], ["world_wood_light"],
          [4.7, U + 0.25, 11.7], z, name="BedsideTable")
    thing(s, "l8_lampOff", [("cylinder", (0, 0, 0), (0.18, 0.2, 0.18), 0)], ["world_shop_white"],
          [4.7, U + 0.6, 11.7], z, name="NightLight")
    thing(s, "l8_lampOn", [("cylinder", (0, 0, 0), (0.19, 0.21, 0.19), 0)], ["l3_lamp"],
          [4.7, U + 0.6, 11.7], z, active=False, name="NightLightOn")
    step(s, "l8_nightLight", perform("Switch on your daughter's night light", enable=["@l8_lampOn"],
                                     disable=["@l8_lampOff"], late_enable=["@l8_teddy"],
                                     late_disable=["@l8_nightLight"],
                                     anim="PickUp", stand="l8_lampSpot", wait=0.5, late=1.0),
         trigger([4.7, 11.0], U), z, size=[1.2, 2, 1.0], ring=1.0, active=False, name="NightLight")
    spot(s, "l8_lampSpot", [4.7, U, 11.0], 0, z, name="LampSpot")
    bear = [("sphere", (0, 0, 0), (0.22, 0.24, 0.18), 0), ("sphere", (0, 0.19, 0), (0.15, 0.15, 0.14), 0),
            ("sphere", (-0.07, 0.27, 0), (0.06, 0.06, 0.04), 0), ("sphere", (0.07, 0.27, 0), (0.06, 0.06, 0.04), 0)]
    thing(s, "l8_bearOnBed", bear, ["world_wood_light"], [-5.9, U + 0.75, 6.0], z, rot=[0, 90, 0],
          name="MrBear")
    thing(s, "l8_bearHeld", bear, ["world_wood_light"], [0.3, 0.95, 0.3], "mother", active=False,
          name="BearInHand")
    step(s, "l8_teddy", updated_pick("Fetch Mr. Bear from your bedroom", "l8_bearDown", "l8_bearOnBed",
                                     "l8_bearHeld", False, sprite="pick_cup", stand="l8_bearSpot"),
         trigger([-4.4, 6.0], U), z, size=[1.2, 2, 1.2], ring=1.0, active=False, name="FetchTheTeddy")
    spot(s, "l8_bearSpot", [-4.4, U, 6.0], 270, z, name="BearSpot")
    thing(s, "l8_bearOnPillow", bear, ["world_wood_light"], [7.25, round(U + 0.77, 2), 5.4], z, rot=[0, 270, 0],
          active=False, name="MrBearOnThePillow")
    step(s, "l8_bearDown", updated_pick("Put Mr. Bear on your son's pillow", "l8_sonRoom", "l8_bearHeld",
                                        "l8_bearOnPillow", False, drop_tray=True, sprite="pick_cup",
                                        stand="l8_sonSpot"),
         trigger([4.6, 4.3], U), z, size=[1.2, 2, 1.2], ring=1.0, active=False, name="TeddyOnThePillow")
    # The son's room: the last goodnight wins the level.
    step(s, "l8_sonRoom", perform("Say goodnight to your son", dialogue=True, stand="l8_sonSpot"),
         trigger([4.6, 4.3], U), z, size=[1.2, 2, 1.2], ring=1.0, active=False,
         name="GoodnightSon")
    spot(s, "l8_sonSpot", [4.6, U, 4.3], 90, z, name="SonSpot")
    success_view(s, n, [4.5, U + 1.1, 4.5])
    write(n, s)


# --- level 9: shopping list ------------------------------------------------------------------

def level_9():
    n, z = 9, "zone9"
    s = Scene()
    T = 0.15
    zone(s, n, "Shopping list! Walk to town along the pavement, meet your son at the supermarket "
         "and fill the trolley: cereal, bread and bananas.",
         [0, 0.05, -8], 180,
         [talk([line("Mum! Over here! I came straight from school.", "son", "Wave"),
                line("Look at you in your school shirt! Ready to shop?", "mother", "Wave"),
                line("Can we get the crunchy cereal? Pleeease?", "son"),
                line("It's on the list. Grab a trolley, let's go in.", "mother", "Talk")],
               end_enable=["@l9_cereal", "@l9_trolley"], end_disable=["@l9_meet"])],
         enables=["@l9_sonWaits"])
    pave = 0.12
    # The first pavement ring stands past the drive, in sight from the gate once she turns left:
    # with the corner fifty metres away and out of view, she cut across into the drive.
    route = [("l9_gate", [0, 0.05, -13.4], "OutOfTheGate"), ("l9_walk0", [22, pave, -15], "AlongTheStreet"),
             ("l9_walk1", [50, pave, -15], "TheCorner"),
             ("l9_walk2", [50, pave, 40], "AlongTheRoad"), ("l9_walk3", [50, pave, 110], "PastTheFields"),
             ("l9_walk4", [50, pave, 167.5], "IntoTown")]
    for i, (id, p, name) in enumerate(route):
        nxt = route[i + 1][0] if i + 1 < len(route) else "l9_meet"
        step(s, id, checkpoint(nxt), [p[0], p[1] + 1, p[2]], z, size=[3, 2, 3], ring=2.2,
             active=(i == 0), name=name)
    # The son waits on the far side of the ring from the road she comes up by, facing her: she
    # steps on it looking at him, and he is out of her way to the door and back to the finish.
    s.add("l9_sonWaits", [{"type": "PositionInitiate", "Player": "@son"}], parent=z, active=False,
          pos=[60.6, 0.13, 203.0], rot=[0, 180, 0], name="SonWaits")
    step(s, "l9_meet", perform("Meet your son at the supermarket", dialogue=True,
                               stand="l9_meetSpot"),
         [60.6, 1.13, 201.6], z, size=[1.6, 2, 1.4], ring=1.2, active=False, name="MeetYourSon")
    spot(s, "l9_meetSpot", [60.6, 0.13, 201.6], 0, z, name="MeetSpot")
    shop_door(s, "l9_door", z, [64.15, T, 200.8], 2.4, [64.15, T + 1.2, 202.0], [4.0, 2.4, 2.6])
    # The trolley in the open middle of the shop; the shopping glides into it from the shelves,
    # where each item stands on top at the edge of the aisle she picks it from.
    trolley = [("box", (0, 0.65, 0), (0.6, 0.45, 0.95), 0), ("box", (0, 0.3, 0), (0.5, 0.04, 0.85), 0),
               ("box", (0, 1.05, -0.5), (0.6, 0.04, 0.04), 1)] + \
              [("cylinder", (x, 0.08, zz), (0.12, 0.04, 0.12), 1)
               for x in (-0.25, 0.25) for zz in (-0.4, 0.4)]
    thing(s, "l9_trolley", trolley, ["world_steel", "world_black_glass"], [71.5, T, 200.5], z,
          active=False, name="Trolley")
    # Each pick says where to stand: a ring in an aisle is hidden behind the shelf in front of
    # it. The bananas are picked from the aisle just behind the bread's shelf, not from the
    # narrow one along the back wall, where the follow camera is pushed down onto her head.
    items = [("l9_cereal", "Cereal", [76, 193.0], [76, 1.65, 192.0], 180,
              [("box", (0, 0, 0), (0.3, 0.4, 0.1), 0)], ["world_accent_daughter"], [71.4, 0.95, 200.2],
              "l9_bread", "Put the cereal in the trolley: it's in the aisle on your right as you go in"),
             ("l9_bread", "Bread", [76, 206.5], [76, 1.53, 207.5], 0,
              [("box", (0, 0, 0), (0.34, 0.16, 0.18), 0)], ["world_wood_light"], [71.6, 0.92, 200.7],
              "l9_bananas", "Put the bread in the trolley"),
             ("l9_bananas", "Bananas", [76, 211.1], [76, 1.63, 212.0], 0,
              [("capsule", (0, 0, 0), (0.08, 0.18, 0.08), 0), ("capsule", (0.08, 0, 0), (0.08, 0.18, 0.08), 0)],
              ["l1_eggs"], [71.4, 0.95, 200.8], "l9_checkout",
              "Put the bananas in the trolley: they're in the aisle behind the bread")]
    for id, what, stand, shelf_pos, yaw, parts, mats, in_trolley, nxt, statement in items:
        step(s, id, pick_drop(statement, nxt, id + "Shelf", id + "InTrolley", stand=id + "Spot"),
             [stand[0], T + 1, stand[1]], z, size=[1.4, 2, 1.4], ring=1.1, active=False,
             name="Pick" + what)
        spot(s, id + "Spot", [stand[0], T, stand[1]], yaw, z, name=what + "Spot")
        thing(s, id + "Shelf", parts, mats, shelf_pos, z, name=what)
        thing(s, id + "InTrolley", parts, mats, in_trolley, z, active=False, rot=[0, 30, 0],
              name=what + "InTrolley")
    # She pays on the counter's shelf side, where she comes out of the bananas' aisle and sees
    # the ring at once; on the door side the counter hid it and the way round ran along the wall.
    step(s, "l9_checkout", perform("Pay at the checkout", anim="Talk", enable=["@l9_receipt"],
                                   late_enable=["@l9_finish"], late_disable=["@l9_checkout"],
                                   stand="l9_payAt", sound="cup_clink",
                                   wait=0.5, late=2.0),
         [67.25, T + 1, 207.8], z, size=[1.2, 2, 1.2], ring=1.0, active=False, name="PayUp")
    spot(s, "l9_payAt", [67.25, T, 207.8], 180, z, name="CheckoutSpot")
    box_item(s, "l9_receipt", "world_shop_white", (0.12, 0.01, 0.2), [67.3, 1.07, 206.8], z,
             active=False, name="Receipt")
    step(s, "l9_finish", {"type": "LevelFinisher", "WinDelay": 0.5,
                          "statement": "All paid! Walk out of the shop"}, [60.0, 1.13, 198.5], z,
         size=[2.5, 2, 2.5], ring=1.6, active=False, name="FinishLine")
    success_view(s, n, [60.0, 1.2, 198.5])
    write(n, s)


# --- level 10: new clothes ---------------------------------------------------------------------

def level_10():
    n, z = 10, "zone10"
    s = Scene()
    T = 0.15
    zone(s, n, "New clothes! Take your daughter to the clothes shop across the park, fetch a "
         "shirt from the rack, try things on at the mirror, buy something with your coins and "
         "collect your bag at the counter.",
         # Facing the bench ring: walking straight on from the start steps onto it.
         [27, 0.06, 260], 44,
         [talk([line("Mum, can we go to the clothes shop? Pleeease?", "daughter", "Wave"),
                line("Why not! I saved up some coins for something new.", "mother", "Wave"),
                line("Race you there!", "daughter", "Wave")],
               end_enable=["@l10_daughterGoes", "@l10_crossing"], end_disable=["@l10_bench"]),
          talk([line("Mum, look! The blue shirt with the dots! They have it on the far rack too.",
                     "daughter", "Wave"),
                line("Ooh, pretty. I'll take one to the changing room.", "mother", "Talk")],
               end_enable=["@l10_fetch"], end_disable=["@l10_rack"]),
          talk([line("Ta-da! What do you think?", "mother", "Wave"),
                line("You look amazing, Mum! Like a film star!", "daughter", "Wave"),
                line("Thank you, sweetie. Let me get my bag at the counter.", "mother", "Talk"),
                line("I'll wait for you outside!", "daughter", "Wave")],
               end_enable=["@l10_counter", "@l10_daughterLeaves"], end_disable=["@l10_mirror"]),
          talk([line("All done! Ice cream on the way home?", "mother", "Talk"),
                line("Yes, yes, yes!", "daughter", "Wave", win=True)])],
         enables=["@l10_daughterComes"])
    # The daughter waits on the bench, then runs ahead into the shop.
    s.add("l10_daughterComes", [{"type": "TakePosition", "Obj": "@daughter"}], parent=z,
          active=False, pos=[31.5, 0.06, 263.5], rot=[0, 200, 0], name="DaughterOnTheBench")
    s.add("l10_daughterGoes", [{"type": "TakePosition", "Obj": "@daughter", "meshOn": True,
                                "Destination": "@l10_daughterAtRack", "NavMeshSpeed": 2.5}],
          parent=z, active=False, pos=[31.5, 0.06, 263.5], rot=[0, 200, 0], name="DaughterRunsAhead")
    spot(s, "l10_daughterAtRack", [71.0, T, 258.6], 90, z, name="DaughterByTheRack")
    step(s, "l10_bench", perform("Take your daughter to the clothes shop", dialogue=True,
                                 stand="l10_benchSpot"),
         [30.2, 1.06, 263.3], z, size=[1.4, 2, 1.4], ring=1.1, name="AtTheBench")
    spot(s, "l10_benchSpot", [30.2, 0.06, 263.3], 30, z, name="BenchSpot")
    # The forecourt up to the door (its gap spans z 261..263): coming up the pavement she
    # cannot reach the door without crossing it.
    step(s, "l10_crossing", checkpoint("l10_rack"), [61.6, 1.13, 262], z, size=[4.6, 2, 3.4],
         ring=1.8, active=False, name="AtTheShop")
    shop_door(s, "l10_door", z, [64.15, T, 261.0], 2.0, [64.15, T + 1.2, 262.0], [4.0, 2.4, 2.2])
    step(s, "l10_rack", perform("Look at the new collection", dialogue=True, anim="PickUp",
                                stand="l10_rackSpot", cam="l10_rackCam"),
         [73, T + 1, 258.3], z, size=[1.4, 2, 1.4], ring=1.1, active=False, name="TheRack")
    spot(s, "l10_rackSpot", [73, T, 258.3], 180, z, name="RackSpot")
    # From high beyond the rack: she faces it, her daughter stands beside her, both above it.
    s.add("l10_rackCam", [], parent=z, pos=[72.5, 3.2, 253.2], rot=[15, 354.6, 0], name="RackView")
    # The shirt on the far rack goes over her arm and into the changing room.
    shirt = [("box", (0, 0, 0), (0.42, 0.5, 0.06), 0)]
    thing(s, "l10_shirtOnRack", shirt, ["mother_shirt_blue"], [73.0, T + 1.1, 267.35], z,
          name="BlueShirt")
    thing(s, "l10_shirtOnArm", shirt, ["mother_shirt_blue"], [0.32, 0.9, 0.18], "mother",
          active=False, name="ShirtOnHerArm")
    step(s, "l10_fetch", pick_drop("Fetch the blue shirt from the far rack", "l10_changing",
                                   "l10_shirtOnRack", "l10_shirtOnArm", stand="l10_farRackSpot"),
         [73, T + 1, 266.5], z, size=[1.4, 2, 1.4], ring=1.1, active=False, name="TheFarRack")
    spot(s, "l10_farRackSpot", [73, T, 266.5], 0, z, name="FarRackSpot")
    step(s, "l10_changing", perform("Try it on in the changing room", enable=["@l10_mirror"],
                                    disable=["@l10_shirtOnArm"], late_disable=["@l10_changing"],
                                    stand="l10_cabinSpot",
                                    anim="PickUp", wait=0.6, late=1.2),
         [80.3, T + 1, 255.7], z, size=[1.4, 2, 1.2], ring=1.0, active=False,
         name="TheChangingRoom")
    spot(s, "l10_cabinSpot", [80.3, T, 255.7], 180, z, name="CabinSpot")
    # The mirror: the camera comes round to face her and the shop screen opens.
    step(s, "l10_mirror", perform("Try something on at the mirror",
                                  enable=["@shopCanvas", "@coinsPanel", "@fittingStand"],
                                  disable=["@joystick", "@lookPad", "@runBtn"],
                                  # The shop's own title says what to do there.
                                  late_disable=["@levelInfoLine"],
                                  stand="l10_mirrorSpot", pos=True, cam="l10_mirrorCam",
                                  keep_off=True, keep_angle=True, wait=0.2, late=0.4),
         [78.7, T + 1, 260], z, size=[1.4, 2, 1.6], ring=1.1, active=False, name="TheMirror")
    spot(s, "l10_mirrorSpot", [78.5, T, 260], 90, z, name="MirrorSpot")
    # The view from the mirror: she looks at herself, and the player sees her new clothes.
    s.add("l10_mirrorCam", [], parent=z, pos=[81.5, 2.0, 260], rot=[8, 270, 0], name="MirrorView")
    # After the shop screen: the bag with her shopping at the counter, then her daughter outside.
    bag = [("box", (0, 0, 0), (0.4, 0.42, 0.14), 0), ("box", (0, 0.24, 0), (0.26, 0.06, 0.03), 1)]
    thing(s, "l10_bagOnCounter", bag, ["world_clothes_purple", "world_wood_dark"],
          [78.5, T + 1.21, 266.4], z, name="ShopBag")
    thing(s, "l10_bagInHand", bag, ["world_clothes_purple", "world_wood_dark"], [0.32, 0.62, 0.15],
          "mother", active=False, name="ShopBagInHand")
    step(s, "l10_counter", perform("Collect your bag at the counter", anim="PickUp",
                                   stand="l10_counterSpot", sound="typewriter_key",
                                   enable=["@l10_bagInHand", "@l10_leave"],
                                   disable=["@l10_bagOnCounter"], late_disable=["@l10_counter"]),
         [78.5, T + 1, 265.2], z, size=[1.4, 2, 1.2], ring=1.0, active=False, name="TheCounter")
    spot(s, "l10_counterSpot", [78.5, T, 265.2], 0, z, name="CounterSpot")
    s.add("l10_daughterLeaves", [{"type": "TakePosition", "Obj": "@daughter", "meshOn": True,
                                  "Destination": "@l10_daughterOutside", "NavMeshSpeed": 2.0}],
          parent=z, active=False, pos=[71.0, T, 258.6], rot=[0, 90, 0], name="DaughterGoesOut")
    # Straight out of the shop door (its gap spans z 261..263), where she comes out.
    spot(s, "l10_daughterOutside", [60.2, 0.13, 260.0], 20, z, name="DaughterOutside")
    step(s, "l10_leave", perform("Meet your daughter outside the shop", dialogue=True,
                                 stand="l10_outsideSpot", cam="l10_leaveCam"),
         [60.8, 1.13, 261.6], z, size=[1.6, 2, 1.6], ring=1.1, active=False, name="OutsideTheShop")
    spot(s, "l10_outsideSpot", [60.8, 0.13, 261.6], 200, z, name="OutsideSpot")
    # From the kerb: the two face each other side by side, the shop door behind them.
    s.add("l10_leaveCam", [], parent=z, pos=[57.0, 2.3, 261.8], rot=[5, 106, 0], name="OutsideView")
    success_view(s, n, [60.8, 1.2, 261.6])
    write(n, s)


# --- level 16: cooking lesson ------------------------------------------------------------------

def level_16():
    n, z = 16, "zone16"
    s = Scene()
    G = 0.2
    zone(s, n, "Cooking lesson! Bake a cake with the children: fetch the mixing bowl, mix the "
         "batter together, bake it in the oven and bring it to the table.",
         [4.0, G, 6.2], 90,
         [talk([line("Can I crack the eggs? I'm really careful!", "son", "Wave"),
                line("And I'll stir! Round and round and round!", "daughter", "Wave"),
                line("Perfect team. Now wash your hands and wait at the table.", "mother", "Talk")],
               end_enable=["@l16_oven"], end_disable=["@l16_mix"]),
          talk([line("It's huge! Did we really make that?", "son", "Wave"),
                line("Every crumb of it, chefs. Who wants the first slice?", "mother", "Wave"),
                line("Me! Me! Me!", "daughter", "Wave", win=True)])])
    # The children come running into the kitchen as the level starts.
    for who, p, yaw in (("son", [5.4, G, 11.1], 180), ("daughter", [4.4, G, 11.2], 170)):
        s.add("l16_%sWaves" % who, [{"type": "AnimationOnObject", "Obj": "@" + who,
                                     "AnimPlay": "Wave", "PlayerTag": "Player", "atStart": True,
                                     "PlayerPosition": "@l16_%sSpot" % who,
                                     "EnableObjects": [], "DisableObjects": [],
                                     "LateEnableObjects": [], "LateDisableObjects": []}],
              parent=z, name=who.capitalize() + "Waves")
        spot(s, "l16_%sSpot" % who, p, yaw, z, name=who.capitalize() + "Spot")
    bowl = [("cylinder", (0, 0, 0), (0.36, 0.16, 0.36), 0), ("cylinder", (0, 0.07, 0), (0.3, 0.02, 0.3), 1)]
    step(s, "l16_bowl", pick_drop("Fetch the mixing bowl", "l16_mix", "l16_bowlShelf", "l16_bowlOnIsland",
                                  stand="l16_bowlSpot", sound="cup_clink"),
         [6.5, G + 1, 8.4], z, size=[1.4, 2, 1.4], ring=1.0, name="FetchTheBowl")
    spot(s, "l16_bowlSpot", [6.6, G, 8.4], 90, z, name="BowlSpot")
    thing(s, "l16_bowlShelf", bowl, ["world_porcelain", "world_shop_white"], [7.45, 1.23, 8.3], z,
          name="MixingBowl")
    thing(s, "l16_bowlOnIsland", bowl, ["world_porcelain", "world_shop_white"], [4.7, 1.23, 7.75], z,
          active=False, name="BowlOnIsland")
    step(s, "l16_mix", {"type": "KitchenTask", "EnableObjects": ["@l16_batter"],
                        "DisableObject": [], "LateEnableObjects": [],
                        "LateDisableObject": ["@l16_mix"],
                        "Dialogue": True, "TaskAnim": "Stir", "waitTime": 0.8, "LateWaitTime": 1.5,
                        "WalkAfterTalk": True,
                        "WalkModels": [{"Model": "@son", "Destination": "@l16_sonSeat"},
                                       {"Model": "@daughter", "Destination": "@l16_daughterSeat"}]},
         [4.7, G + 1, 6.75], z, size=[1.4, 2, 1.0], ring=1.0, active=False, name="MixTheBatter")
    thing(s, "l16_batter", [("cylinder", (0, 0, 0), (0.28, 0.02, 0.28), 0)], ["l1_eggs"],
          [4.7, 1.31, 7.75], z, active=False, name="Batter")
    spot(s, "l16_sonSeat", [-5.5, G, 7.7], 0, z, name="SonsPlace")
    spot(s, "l16_daughterSeat", [-4.5, G, 7.7], 0, z, name="DaughtersPlace")
    # The oven: open, cake tin in, shut, bake, ding, open, cake out.
    s.add("l16_ovenDoor", [{"type": "AnimationController", "controller": "oven"}], parent=z,
          pos=[7.1, 0.3, 7.0], rot=[0, 90, 0], name="OvenDoor")
    thing(s, "l16_ovenDoorLeaf", [("box", (0, 0.33, 0), (0.7, 0.65, 0.04), 0),
                                  ("box", (0, 0.56, -0.05), (0.5, 0.04, 0.04), 1)],
          ["world_black_glass", "world_steel"], [0, 0, 0], "l16_ovenDoor", name="Leaf")
    tin = [("cylinder", (0, 0, 0), (0.3, 0.08, 0.3), 0)]
    thing(s, "l16_tinInOven", tin, ["world_steel"], [7.45, 0.6, 7.0], z, active=False, name="TinInOven")
    thing(s, "l16_ovenGlow", [("box", (0, 0, 0), (0.02, 0.3, 0.45), 0)], ["l3_lamp"], [7.11, 0.62, 7.0], z,
          active=False, name="OvenOn")
    step(s, "l16_oven", {"type": "AnimationTask", "statement": "Bake the cake in the oven",
                         "Next": "@l16_plates", "CamTarget": "@l16_ovenView", "CamLerp": True,
                         "lerpSec": 0.8, "PlayerPosition": "@l16_ovenSpot", "ButtonSprite": "pick_oven",
                         "AnimObj": [
                             {"animObj": "@l16_ovenDoor", "AnimName": "Open", "waitInAnim": 0.9,
                              "Sound": "oven_door", "EnableObj": [], "DisableObj": []},
                             {"AnimName": "", "waitInAnim": 0.8, "EnableObj": ["@l16_tinInOven"],
                              "DisableObj": ["@l16_batter", "@l16_bowlOnIsland"]},
                             {"animObj": "@l16_ovenDoor", "AnimName": "Closed", "waitInAnim": 0.7,
                              "Sound": "oven_door", "EnableObj": ["@l16_ovenGlow"], "DisableObj": []},
                             {"AnimName": "", "waitInAnim": 2.5, "EnableObj": [], "DisableObj": []},
                             {"AnimName": "", "waitInAnim": 0.8, "Sound": "oven_ding", "EnableObj": [],
                              "DisableObj": ["@l16_ovenGlow"]},
                             {"animObj": "@l16_ovenDoor", "AnimName": "Open", "waitInAnim": 0.9,
                              "Sound": "oven_door", "EnableObj": [], "DisableObj": []},
                             {"AnimName": "", "waitInAnim": 0.6, "EnableObj": ["@l16_cakeOnIsland"],
                              "DisableObj": ["@l16_tinInOven"]},
                             {"animObj": "@l16_ovenDoor", "AnimName": "Closed", "waitInAnim": 0.6,
                              "Sound": "oven_door", "EnableObj": [], "DisableObj": []}],
                         "Enables": [], "Disables": []},
         [6.4, G + 1, 7.0], z, size=[1.5, 2, 1.2], ring=0.9, active=False, name="BakeTheCake")
    spot(s, "l16_ovenSpot", [6.55, G, 7.0], 90, z, name="OvenSpot")
    s.add("l16_ovenView", [], parent=z, pos=[5.0, 1.9, 5.9], rot=[25, 55, 0], name="OvenView")
    cake = [("cylinder", (0, 0, 0), (0.34, 0.14, 0.34), 0), ("cylinder", (0, 0.08, 0), (0.35, 0.03, 0.35), 1),
            ("sphere", (0, 0.12, 0), (0.06, 0.06, 0.06), 2)]
    cake_mats = ["world_wood_light", "world_shop_white", "world_accent_daughter"]
    thing(s, "l16_cakeOnIsland", cake, cake_mats, [5.0, 1.25, 7.9], z, active=False, name="Cake")
    # While the cake cools: plates from the drainer by the sink and two glasses of milk for the
    # children go to the dining table.
    plates = [("cylinder", (dx, 0, dz), (0.26, 0.02, 0.26), 0)
              for dx, dz in ((-0.5, -0.35), (0.5, -0.35), (0.0, 0.4))]
    thing(s, "l16_platesStack", [("cylinder", (0, 0.03 * i, 0), (0.26, 0.02, 0.26), 0) for i in range(3)],
          ["l1_plate"], [7.45, 1.17, 9.85], z, name="PlatesByTheSink")
    thing(s, "l16_platesOnTable", plates, ["l1_plate"], [-5.0, 1.0, 9.2], z, active=False,
          name="PlatesOnTable")
    step(s, "l16_plates", pick_drop("Lay the plates on the dining table", "l16_milk", "l16_platesStack",
                                    "l16_platesOnTable", stand="l16_sinkSpot", sprite="pick_tray",
                                    sound="cup_clink", glide=1.0),
         [6.7, G + 1, 9.7], z, size=[1.2, 2, 1.2], ring=1.0, active=False, name="LayThePlates")
    spot(s, "l16_sinkSpot", [6.7, G, 9.7], 90, z, name="SinkSpot")
    glasses = [("cylinder", (dx, 0, 0), (0.08, 0.12, 0.08), 0) for dx in (-0.1, 0.1)]
    thing(s, "l16_milkGlasses", glasses, ["world_shop_white"], [7.45, 1.27, 6.1], z,
          name="MilkGlasses")
    thing(s, "l16_milkOnTable", [("cylinder", (-0.5, 0, 0), (0.08, 0.12, 0.08), 0),
                                 ("cylinder", (0.5, 0, 0), (0.08, 0.12, 0.08), 0)],
          ["world_shop_white"], [-5.0, 1.1, 8.95], z, active=False, name="MilkOnTable")
    step(s, "l16_milk", pick_drop("Pour the children some milk", "l16_sprinkles", "l16_milkGlasses",
                                  "l16_milkOnTable", stand="l16_milkSpot", sound="cup_clink", glide=1.0,
                                  enable=["@l16_stairs"]),
         [6.6, G + 1, 6.1], z, size=[1.2, 2, 1.0], ring=1.0, active=False, name="PourTheMilk")
    spot(s, "l16_milkSpot", [6.6, G, 6.1], 90, z, name="MilkSpot")
    # The sprinkles: the daughter took the jar upstairs; it is carried down and shaken over the
    # cake on the island.
    jar = [("cylinder", (0, 0, 0), (0.1, 0.16, 0.1), 0), ("cylinder", (0, 0.1, 0), (0.11, 0.03, 0.11), 1)]
    jar_mats = ["world_accent_daughter", "world_shop_white"]
    thing(s, "l16_jarUpstairs", jar, jar_mats, [1.8, 5.2 + 0.98, 6.4], z, name="SprinklesJar")
    s.add("l16_jarStand", [], parent=z, pos=[1.85, 5.2, 6.4], name="JarOnTheLandingShelf")
    thing(s, "l16_jarShelf", [("box", (0, 0, 0), (0.3, 0.9, 0.5), 0)], ["world_wood_dark"],
          [0, 0.45, 0], "l16_jarStand", name="Shelf")
    thing(s, "l16_jarHeld", jar, jar_mats, [0.32, 0.62, 0.15], "mother", active=False, name="JarInHand")
    # Rings lead up the stairs and along the landing to the jar; the step itself (whose line the
    # instruction shows from the start of the errand) keeps its marker off the minimap until then.
    sprinkles = step(s, "l16_sprinkles", updated_pick(
        "Find the sprinkles: your daughter took them upstairs", "l16_decorate", "l16_jarUpstairs",
        "l16_jarHeld", False, sprite="pick_cup", sound="cup_clink", stand="l16_landingSpot"),
        [1.0, 5.2 + 1, 6.4], z, size=[1.2, 2, 1.4], ring=1.0, active=False, name="SprinklesUpstairs")
    sprinkles.setdefault("set", {})["MinimapMarker.shown"] = False
    for id, pos, nxt, name in (("l16_stairs", [-1.2, G + 1, 2.4], "l16_upstairs", "ToTheStairs"),
                               ("l16_upstairs", [-1.0, 5.2 + 1, 10.7], "l16_toJar", "UpTheStairs"),
                               ("l16_toJar", [1.0, 5.2 + 1, 6.4], "l16_sprinkles", "ToTheJar")):
        step(s, id, checkpoint(nxt), pos, z, size=[1.4, 2, 1.2], ring=0.01 if id == "l16_toJar" else 1.2,
             active=False, name=name)
    spot(s, "l16_landingSpot", [1.0, 5.2, 6.4], 90, z, name="LandingSpot")
    thing(s, "l16_sprinklesOnCake", [("cylinder", (0, 0, 0), (0.3, 0.01, 0.3), 0)],
          ["world_accent_son"], [5.0, 1.36, 7.9], z, active=False, name="SprinklesOnCake")
    thing(s, "l16_jarOnIsland", jar, jar_mats, [4.3, 1.23, 7.7], z, active=False, name="JarOnIsland")
    step(s, "l16_decorate", updated_pick("Shake the sprinkles over the cake", "l16_serve", "l16_jarHeld",
                                         "l16_jarOnIsland", False, drop_tray=True, sprite="pick_cup",
                                         sound="cup_clink", enable=["@l16_sprinklesOnCake"],
                                         stand="l16_serveSpot"),
         [4.7, G + 1, 6.75], z, size=[1.4, 2, 1.0], ring=1.0, active=False, name="DecorateTheCake")
    # Serving: the cake glides to the dining table, where the children wait.
    step(s, "l16_serve", pick_drop("Take the cake to the dining table", "l16_table", "l16_cakeOnIsland",
                                   "l16_cakeOnTable", stand="l16_serveSpot", glide=1.0,
                                   disable=["@l16_sprinklesOnCake"]),
         [4.7, G + 1, 6.75], z, size=[1.4, 2, 1.0], ring=1.0, active=False, name="ServeTheCake")
    spot(s, "l16_serveSpot", [4.7, G, 6.75], 0, z, name="ServeSpot")
    thing(s, "l16_cakeOnTable", cake + [("cylinder", (0, 0.11, 0), (0.3, 0.01, 0.3), 3)],
          cake_mats + ["world_accent_son"], [-5.0, 1.08, 9.2], z, active=False, name="CakeOnTable")
    step(s, "l16_table", perform("Join the children at the table", dialogue=True, stand="l16_tableSpot"),
         [-3.3, G + 1, 9.0], z, size=[1.2, 2, 1.4], ring=1.0, active=False, name="AtTheTable")
    spot(s, "l16_tableSpot", [-3.3, G, 9.0], 270, z, name="TableSpot")
    success_view(s, n, [-4.8, 1.3, 8.6])
    write(n, s)


# --- level 19: garden party --------------------------------------------------------------------

def level_19():
    n, z = 19, "zone19"
    s = Scene()
    G, L = 0.2, 0.05
    zone(s, n, "Garden party! The family is waiting in the garden: carry out the lemonade tray "
         "and the plates, pick flowers for the table, fetch the lantern from the shed, and serve "
         "everyone the cake at the garden table.",
         [3.0, G, 6.5], 90,
         [talk([line("Now that is what I call a party!", "father", "Wave"),
                line("Lemonade, cake and my favourite people. Dig in!", "mother", "Wave"),
                line("Best. Saturday. Ever!", "son", "Wave"),
                line("Cheers to that! Three cheers for Mum!", "father", "Wave", win=True)])],
         enables=["@l19_guestsOut", "@l19_sonOut", "@l19_daughterOut", "@l19_fatherOut"])
    # The guests stand on the lawn at first and walk to the garden table's seats.
    for who, p in (("son", [0.5, L, 18.5]), ("daughter", [2.0, L, 20.5]), ("father", [-1.5, L, 17])):
        s.add("l19_%sOut" % who, [{"type": "PositionInitiate", "Player": "@" + who}], parent=z,
              active=False, pos=p, rot=[0, 270, 0], name=who.capitalize() + "OnTheLawn")
    seats = {"son": [-7.45, L, 16.35], "daughter": [-6.55, L, 16.35], "father": [-7.0, L, 19.65]}
    for who, p in seats.items():
        spot(s, "l19_%sSeat" % who, p, 0 if who != "father" else 180, z,
             name=who.capitalize() + "sPlace")
    records = [{} for _ in range(n + 1)]
    records[n] = {"SonPosition": "@l19_sonSeat", "DaughterPosition": "@l19_daughterSeat",
                  "DadPosition": "@l19_fatherSeat"}
    s.add("l19_guestsOut", [{"type": "OtherDestinations", "otherPositions": records}], parent=z,
          active=False, name="GuestsToTheTable")
    tray = [("box", (0, 0, 0), (0.6, 0.04, 0.4), 0), ("cylinder", (-0.15, 0.1, 0), (0.14, 0.18, 0.14), 1),
            ("cylinder", (0.1, 0.06, 0.08), (0.08, 0.1, 0.08), 1), ("cylinder", (0.12, 0.06, -0.1), (0.08, 0.1, 0.08), 1)]
    tray_mats = ["world_wood_light", "world_glass"]
    step(s, "l19_lemonade", {"type": "PickTray", "Next": "@l19_lemonadeDown",
                             "EnableObjects": ["@l19_trayHeld"], "DisableObjects": ["@l19_trayOnIsland"],
                             "DelayTime": 0.8},
         [4.7, G + 1, 6.75], z, size=[1.4, 2, 1.0], ring=1.0, name="TakeTheLemonade")
    thing(s, "l19_trayOnIsland", tray, tray_mats, [4.7, 1.17, 7.6], z, name="LemonadeTray")
    thing(s, "l19_trayHeld", tray, tray_mats, [0, 1.05, 0.45], "mother", active=False, name="TrayInHands")
    step(s, "l19_lemonadeDown", {"type": "PickTray", "Next": "@l19_plates",
                                 "EnableObjects": ["@l19_trayOnTable"], "DisableObjects": ["@l19_trayHeld"],
                                 "DelayTime": 0.8, "DropTray": True},
         [-5.7, L + 1, 17.5], z, size=[1.0, 2, 0.9], ring=0.9, active=False, name="LemonadeOnTheTable")
    thing(s, "l19_trayOnTable", tray, tray_mats, [-7.25, 0.8, 17.65], z, active=False, name="LemonadeOnTable")
    # The plates: from the counter by the sink into one hand, and onto the table.
    plates = [("cylinder", (0, 0.02 * i, 0), (0.26, 0.015, 0.26), 0) for i in range(5)]
    step(s, "l19_plates", updated_pick("Fetch the plates from the kitchen", "l19_platesDown",
                                       "l19_platesOnCounter", "l19_platesHeld", False, sound="cup_clink",
                                       sprite="pick_cup", stand="l19_platesSpot"),
         [6.5, G + 1, 9.6], z, size=[1.4, 2, 1.2], ring=1.0, active=False, name="FetchThePlates")
    spot(s, "l19_platesSpot", [6.5, G, 9.6], 90, z, name="PlatesSpot")
    thing(s, "l19_platesOnCounter", plates, ["world_porcelain"], [7.45, 1.17, 9.7], z, name="Plates")
    thing(s, "l19_platesHeld", plates, ["world_porcelain"], [0.3, 0.95, 0.3], "mother", active=False,
          name="PlatesInHand")
    step(s, "l19_platesDown", updated_pick("Set the plates on the garden table", "l19_flowers0",
                                           "l19_platesHeld", "l19_platesOnTable", False, drop_tray=True,
                                           sound="cup_clink", sprite="pick_cup"),
         [-8.4, L + 1, 18.0], z, size=[1.0, 2, 1.4], ring=1.0, active=False, name="PlatesOnTheTable")
    thing(s, "l19_platesOnTable", plates, ["world_porcelain"], [-7.4, 0.8, 18.0], z, active=False,
          name="PlatesOnTable")
    # Flowers for the table from three beds round the lawn, then the lantern from the shed.
    thing(s, "l19_vase", [("cylinder", (0, 0.1, 0), (0.14, 0.2, 0.14), 0)], ["world_glass"],
          [-6.55, 0.78, 17.55], z, name="Vase")
    beds = [(-7, "world_flowers_pink", "the pink bed by the hedge"),
            (7, "world_flowers_yellow", "the yellow bed by the hedge"),
            (11, "world_flowers_pink", "the pink bed by the shed")]
    for i, (x, mat, where) in enumerate(beds):
        bunch = [("cylinder", (0, 0, 0), (0.03, 0.22, 0.03), 0), ("sphere", (0, 0.22, 0), (0.14, 0.1, 0.14), 1)]
        nxt = "l19_flowers%d" % (i + 1) if i + 1 < len(beds) else "l19_lantern"
        thing(s, "l19_bunch%d" % i, bunch, ["world_cross_green", mat], [x, 0.62, 23.15], z,
              name="Flowers")
        thing(s, "l19_bunchInVase%d" % i, bunch, ["world_cross_green", mat],
              [-6.55 + 0.05 * (i - 1), 1.05, 17.55 + 0.03 * (i - 1)], z, rot=[0, 0, 12 * (i - 1)],
              active=False, name="FlowersInTheVase")
        step(s, "l19_flowers%d" % i, pick_drop("Pick flowers for the table: %s" % where, nxt,
                                               "l19_bunch%d" % i, "l19_bunchInVase%d" % i,
                                               stand="l19_bedSpot%d" % i, glide=1.0),
             [x, L + 1, 22.3], z, size=[1.4, 2, 1.0], ring=1.0, active=False, name="PickFlowers")
        spot(s, "l19_bedSpot%d" % i, [x, L, 22.3], 0, z, name="BedSpot")
    lantern = [("box", (0, 0, 0), (0.16, 0.22, 0.16), 0), ("cylinder", (0, 0.14, 0), (0.06, 0.04, 0.06), 1)]
    thing(s, "l19_lanternInShed", lantern, ["l3_lamp", "world_metal_dark"], [10.7, 1.1, 19.1], z,
          name="Lantern")
    thing(s, "l19_lanternOnTable", lantern, ["l3_lamp", "world_metal_dark"], [-7.3, 0.9, 18.45], z,
          active=False, name="LanternOnTable")
    step(s, "l19_lantern", pick_drop("Fetch the lantern from the shed", "l19_platter", "l19_lanternInShed",
                                     "l19_lanternOnTable", stand="l19_shedSpot", glide=1.2),
         [9.7, L + 1, 19.5], z, size=[1.2, 2, 1.4], ring=1.0, active=False, name="FetchTheLantern")
    spot(s, "l19_shedSpot", [9.7, L, 19.5], 90, z, name="ShedSpot")
    platter = [("cylinder", (0, 0, 0), (0.55, 0.03, 0.55), 0), ("cylinder", (0, 0.07, 0), (0.32, 0.12, 0.32), 1),
               ("cylinder", (0, 0.14, 0), (0.33, 0.03, 0.33), 2)]
    platter_mats = ["world_porcelain", "world_wood_light", "world_accent_daughter"]
    step(s, "l19_platter", updated_pick("Fetch the cake platter from the kitchen", "l19_serve",
                                        "l19_platterOnIsland", "l19_platterHeld", True),
         [4.7, G + 1, 6.75], z, size=[1.4, 2, 1.0], ring=1.0, active=False, name="FetchThePlatter")
    thing(s, "l19_platterOnIsland", platter, platter_mats, [4.7, 1.18, 7.7], z, name="CakePlatter")
    # The platter in her hands is the one that glides onto the table: the table's board takes it.
    thing(s, "l19_platterHeld", platter, platter_mats, [0, 1.05, 0.45], "mother", active=False,
          name="PlatterInHands",
          extra=[{"type": "SphereCollider", "radius": 0.08, "isTrigger": True}])
    step(s, "l19_serve", updated_pick("Serve the cake at the garden table", "l19_cheers", "l19_platterHeld",
                                      "l19_platterOnTable", True, drop_tray=True,
                                      enable=["@l19_eat"], stand="l19_serveSpot"),
         [-5.7, L + 1, 18.4], z, size=[1.0, 2, 0.9], ring=0.9, active=False, name="ServeTheCake")
    spot(s, "l19_serveSpot", [-5.7, L, 18.4], 270, z, name="ServeSpot")
    s.add("l19_board", [], parent=z, pos=[-6.85, 0.8, 18.3], name="ServingBoard")
    s.add("l19_handOver", [{"type": "BoxCollider", "size": [1.2, 0.8, 1.2], "isTrigger": True},
                           {"type": "ChangeParent", "TheObj": "@l19_platterHeld", "TheParent": "@l19_board"}],
          parent=z, pos=[-6.85, 0.9, 18.3], name="OnTheTable")
    thing(s, "l19_platterOnTable", platter, platter_mats, [-6.85, 0.8, 18.3], z, active=False,
          name="PlatterOnTable")
    # Stepping to the father's end of the table sets everyone eating, and the toast wins.
    s.add("l19_eat", [{"type": "BoxCollider", "size": [1.6, 2, 1.6], "isTrigger": True},
                      {"type": "NavOff", "Player": ["@son", "@daughter", "@father"], "tag": "Player"}],
          parent=z, active=False, pos=[-5.6, L + 1, 19.8], name="EveryoneEats")
    step(s, "l19_cheers", perform("Raise a toast with the family", dialogue=True, stand="l19_cheersSpot"),
         [-5.6, L + 1, 19.8], z, size=[1.0, 2, 1.0], ring=0.9, active=False, name="RaiseAToast")
    spot(s, "l19_cheersSpot", [-5.6, L, 19.8], 240, z, name="ToastSpot")
    success_view(s, n, [-6.8, 1.2, 18.2])
    write(n, s)


# --- level 20: catch the kids ------------------------------------------------------------------

def level_20():
    n, z = 20, "zone20"
    s = Scene()
    P = 0.07
    zone(s, n, "Catch the kids! The children ran off into the park. Chase them both down - "
         "hold the Run button to sprint!",
         [0, 0.12, 181], 0, [], enables=["@l20_kidsHere", "@l20_daughterHere", "@l20_runOff"])
    s.add("l20_kidsHere", [{"type": "PositionInitiate", "Player": "@son"}], parent=z, active=False,
          pos=[-8, P, 192], rot=[0, 0, 0], name="SonAtTheGate")
    s.add("l20_daughterHere", [{"type": "PositionInitiate", "Player": "@daughter"}], parent=z,
          active=False, pos=[8, P, 192], rot=[0, 0, 0], name="DaughterAtTheGate")
    # Each child runs round a loop of waypoints until caught.
    # Wide loops, one round each half of the park, so that the second child is far off by the
    # time the first is caught.
    loops = {"son": ("Son", [[-14, 196], [-40, 214], [-42, 262], [-24, 272], [-12, 232]]),
             "daughter": ("Daughter", [[16, 196], [40, 216], [42, 262], [24, 272], [14, 234]])}
    records = [{} for _ in range(n + 1)]
    run_off = s.add("l20_runOff", [], parent=z, active=False, name="ChildrenRunOff")
    for who, (name, points) in loops.items():
        for i, (x, zz) in enumerate(points):
            wp = "l20_%sWay%d" % (who, i)
            s.add(wp, [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": True},
                       {"type": "NextDestination", "name": name,
                        "NextTarget": "@l20_%sWay%d" % (who, (i + 1) % len(points)),
                        "stay": False,
                        "EnableObjects": [], "DisableObjects": []}],
                  parent=z, pos=[x, P + 1, zz], name="%sWaypoint%d" % (name, i))
        records[n]["SonPosition" if who == "son" else "DaughterPosition"] = "@l20_%sWay0" % who
        # The chase ring round the child: touching it catches.
        s.raw({"prefab": "task_trigger", "id": "l20_catch" + name, "name": "Catch" + name,
               "parent": "@" + who, "transform": {"position": [0, 1.0, 0]},
               "set": {"BoxCollider.size": [1.6, 2, 1.6],
                       "MeshRenderer.parts": [{"mesh": "cylinder", "position": [0, -0.98, 0],
                                               "scale": [1.4, 0.02, 1.4], "slot": 0}]},
               "active": False,
               "components": [{"type": "CatchMe", "Me": "@" + who}]})
        s.add("l20_%sRuns" % who, [{"component": "AnimationOnObject", "Obj": "@" + who, "PlayerTag": "Player",
                                    "AnimName": "run", "type": True, "atStart": True,
                                    "EnableObjects": ["@l20_catch" + name], "DisableObjects": [],
                                    "LateEnableObjects": [], "LateDisableObjects": []}],
              parent="l20_runOff", name=name + "Runs")
    run_off["components"] = [{"type": "OtherDestinations", "otherPositions": records}]
    success_view(s, n, [0, 1.2, 230])
    write(n, s)


if __name__ == "__main__":
    for build in (level_5, level_8, level_9, level_10, level_16, level_19, level_20):
        build()
    finish()
