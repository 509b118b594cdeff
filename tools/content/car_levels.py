#!/usr/bin/env python3
"""Writes the family car's levels and the two walking levels that go with them:

  12 Daughter's turn    the mother hands over to the daughter, who follows waypoints to her room
  14 Dog walk           the dog patrols the garden, the family walks its waypoints, out the gate
  17 Family trip        everybody to the car, checkpoints handed to the car, to the park
  27 Dad's school run   the father picks the son up on the way and drops him at school
  28 Car workshop       new parts and a paint at the workshop; the paint is kept
  29 Grandma's house    the whole family, a stop for a chat on the way, to grandma's gate
  31 To the park        the family gets out at the park, the mother parks the car
  32 Driving lesson     the son drives with his mother along the east road
  36 Shopping by car    a stop at the zebra crossing, then park at the supermarket
  39 Holiday road trip  once round the town and off down the west road; the closing panel

into content/scenes/levels/level_NN.json (the gameplay frame's car and traffic are in
frame_car.py). Run from anywhere: python3 tools/content/car_levels.py [--check]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gameplay_frame import Scene, button, fill, image, rect, step, text  # noqa: E402
from generated import finish, write_json  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WHITE = [1, 1, 1]
GREEN = [0.2, 0.6, 0.3]
TRAFFIC = ["@trafficA", "@trafficB", "@trafficC"]

# Road points (lane centres, the way the family drives): the home street eastwards, the east
# road northwards, the ring's inner lanes anticlockwise, the west road southwards.
DRIVE_EXIT = (12.3, -18.25)
HOME_EAST_CORNER = (50.5, -18.25)
EAST_ROAD = [(53.25, 40), (53.25, 120)]
TOWN_ENTRY = (53.25, 165)


def write(n, s):
    write_json(os.path.join(ROOT, "content", "scenes", "levels", "level_%02d.json" % n), s.json(),
               "tools/content/car_levels.py")


def zone(s, n, statement, start, heading, enables=(), disables=(), talk=None, extra=None):
    z = "zone%d" % n
    c = {"type": "LevelEnbalesDisables", "level_Statement": statement,
         "LevelPosition": "@start%d" % n, "CamAngle": heading, "InstructionAtStart": True,
         "Level_Enables": list(enables), "Level_Disables": list(disables)}
    if talk:
        c["talk"] = talk
    if extra:
        c.update(extra)
    s.add(z, [c], active=False, name="Level%d" % n)
    s.add("start%d" % n, [], parent=z, pos=list(start), rot=[0, heading, 0], name="Start")
    return z


def line(chat, who, allow_win=False, other=None, anim="Talk"):
    d = {"chat": chat, "img": "speaker_" + who}
    if other:
        d.update({"Other": True, "OtherPerson": "@" + other, "OppAnim": anim})
    elif anim:
        d.update({"Me": True, "PlayerAnim": anim})
    if allow_win:
        d["AllowWin"] = True
    return d


def beacon(s, id, at, z, active=False):
    """A tall glowing post over the road: the next target, seen from afar (not on the map)."""
    s.add(id, [{"type": "MeshRenderer", "mesh": "none", "materials": ["marker"], "castShadows": False,
                "parts": [{"mesh": "cylinder", "position": [0, 3, 0], "scale": [0.5, 6, 0.5], "slot": 0},
                          {"mesh": "sphere", "position": [0, 6.4, 0], "scale": [1.2, 1.2, 1.2], "slot": 0}]}],
          parent=z, active=active, pos=[at[0], 0.03, at[1]], name="NextTarget")


def road_step(s, id, at, z, task, size=(6, 3, 6), active=False, name=None):
    """A step on the road, reached by the car: a wide volume with a ring across the lane."""
    return step(s, id, task, [at[0], 1.5, at[1]], z, size=size, ring=min(size[0], size[2]),
                active=active, name=name or id)


def drive(s, n, z, points, last_next, first_active=False, sizes=None):
    """A chain of checkpoints along `points` (ids l<n>_cp0...), the last one bringing up
    `last_next`; returns the first one's id."""
    ids = ["l%d_cp%d" % (n, i) for i in range(len(points))]
    for i, at in enumerate(points):
        nxt = ids[i + 1] if i + 1 < len(points) else last_next
        size = (sizes or {}).get(i, (6, 3, 6))
        road_step(s, ids[i], at, z, {"type": "Checkpoint", "nextCheckpoint": "@" + nxt},
                  size=size, active=first_active and i == 0, name="Checkpoint%d" % i)
    return ids[0]


def car_finish(s, n, at, z, size=(7, 3, 6), delay=2.0, statement=None):
    finish = {"type": "LevelFinisher", "WinDelay": delay, "CarFinish": True}
    if statement:
        finish["statement"] = statement
    road_step(s, "finish%d" % n, at, z, finish, size=size, name="FinishLine")
    # The success camera circles the car itself, wherever it came to a halt.
    s.add("success%d" % n, [], parent="car", pos=[0, 1.0, 0], name="SuccessView%d" % n)


def walker(s, id, member, at, dest, z, heading=0):
    """Puts `member` at `at` when it becomes active and sends him walking to `dest`."""
    s.add(id + "Goal", [], parent=z, pos=list(dest), name=id + "Goal")
    s.add(id, [{"type": "PositionInitiate", "Player": "@" + member, "Navigate": True,
                "Destination": "@" + id + "Goal"}], parent=z, active=False, pos=list(at),
          rot=[0, heading, 0], name=id)


def go_button(s, id, label, calls):
    """A button over the driving view (hidden until a step shows it)."""
    s.add(id, [rect([0.5, 0], [0.5, 0], [0, 330], [360, 120]), image(GREEN, "fe_button"),
               {"type": "Button", "onClick": calls}], parent="hud", active=False, name=label)
    s.add(id + "Label", [fill(), text(label, 44, color=WHITE)], parent=id, name="Label")


def to_car(s, n, z, start_at=(3.0, -8.5), nopoint_next=None):
    """The walk to the car: a first checkpoint on the front path that shows the seat by the
    driver's door (and, with `nopoint_next`, hands that step to the car)."""
    c = {"type": "Checkpoint", "EnableObjects": ["@carSeat"]}
    if nopoint_next:
        c.update({"NoPoint": True, "nextCheckpoint": "@" + nopoint_next})
    else:
        c["nextCheckpoint"] = "@carSeat"
    step(s, "l%d_toCar" % n, c, [start_at[0], 1.05, start_at[1]], z, size=(2.5, 2, 2.5), ring=1.6,
         name="ToTheCar")


# ---------------------------------------------------------------------------------------------

def level_17():
    n, s = 17, Scene()
    z = zone(s, n, "Family trip! Everybody into the car: walk to the driver's door and get in, "
                   "then drive the family along the checkpoints to the park.",
             (0, 0.05, -8), 90, enables=["@l17_walkers", "@l17_toCar"] + TRAFFIC)
    s.add("l17_walkers", [], parent=z, active=False, name="FamilyToTheCar")
    for member, at, dest in [("father", (-1.5, 0.05, -9.5), (13.9, 0.08, -5)),
                             ("son", (1.5, 0.05, -9.5), (13.9, 0.08, -6.5)),
                             ("daughter", (0, 0.05, -11), (13.9, 0.08, -8))]:
        walker(s, "l17_" + member, member, at, dest, "l17_walkers", heading=90)
    for c in s.objects:
        if c["id"] in ("l17_father", "l17_son", "l17_daughter"):
            c["active"] = True
    to_car(s, n, z, nopoint_next="l17_cp0")
    beacon(s, "l17_next", DRIVE_EXIT, z)
    drive(s, n, z, [DRIVE_EXIT, HOME_EAST_CORNER] + EAST_ROAD, "finish17",
          sizes={0: (6, 3, 4), 1: (3, 3, 7)})
    for c in s.objects:
        if c["id"] == "l17_cp0":
            c["components"][0]["DisableObjects"] = ["@l17_next"]
    car_finish(s, n, (53.25, 214), z)
    write(n, s)



def family_walkers(s, n, z, members, parent_active=True):
    """The members who walk to the car's passenger side at the level's start."""
    spots = {"father": ((-1.5, 0.05, -9.5), (13.9, 0.08, -5)),
             "son": ((1.5, 0.05, -9.5), (13.9, 0.08, -6.5)),
             "daughter": ((0, 0.05, -11), (13.9, 0.08, -8)),
             "mother": ((-1.5, 0.05, -11), (13.9, 0.08, -5))}
    group = "l%d_walkers" % n
    s.add(group, [], parent=z, active=False, name="FamilyToTheCar")
    for m in members:
        at, dest = spots[m]
        walker(s, "l%d_%s" % (n, m), m, at, dest, group, heading=90)
        s.objects[-1]["active"] = True
    return "@" + group


def first_stop(s, n, z, at, nxt, size=(6, 3, 4)):
    """The car's first target (CarPlayer shows it once the player is in): a checkpoint."""
    road_step(s, "l%d_next" % n, at, z, {"type": "Checkpoint", "nextCheckpoint": "@" + nxt},
              size=size, name="FirstStop")


def level_27():
    n, s = 27, Scene()
    z = zone(s, n, "Dad's school run! Get in the car, pick your son up on the pavement down the "
                   "street, then drop him at the school gate across town.",
             (0, 0.05, -8), 90, enables=["@l27_sonWaits", "@l27_toCar"] + TRAFFIC)
    s.add("l27_sonWaits", [{"type": "PositionInitiate", "Player": "@son", "Navigate": False}],
          parent=z, active=False, pos=[32, 0.12, -15], rot=[0, 180, 0], name="SonWaits")
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l27_pick")
    road_step(s, "l27_pick", (32, -18.25), z, {"type": "PickKids", "Next": "@l27_cp0"},
              size=(5, 3, 6), name="PickUpTheSon")
    drive(s, n, z, [HOME_EAST_CORNER] + EAST_ROAD + [TOWN_ENTRY, (53.25, 240), (53.25, 278)],
          "l27_drop", sizes={0: (3, 3, 7), 5: (7, 3, 3)})
    s.add("l27_out", [], parent=z, pos=[25, 0.12, 290], name="SonGetsOut")
    road_step(s, "l27_drop", (27, 283.25), z,
              {"type": "DropSchool", "nextParticle": "@finish27", "Destination": "@town/schoolYardSpot",
               "SonPositionOut": "@l27_out", "SonOut": True}, size=(5, 3, 6), name="SchoolDropOff")
    # The line comes up when the son is out: a little further along, clear of the gate.
    car_finish(s, n, (-2, 283.25), z)
    write(n, s)


def level_28():
    n, s = 28, Scene()
    z = zone(s, n, "Car workshop! Drive round town to the workshop on the west side: the mechanic "
                   "fits new parts, then you choose the car's new paint.",
             (0, 0.05, -8), 90, enables=["@l28_toCar"] + TRAFFIC)
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l28_cp0")
    drive(s, n, z, [HOME_EAST_CORNER] + EAST_ROAD + [TOWN_ENTRY, (53.25, 240), (53.25, 278),
                                                    (0, 283.25), (-49.5, 283.25), (-53.25, 240),
                                                    (-53.25, 207)],
          "l28_shop", sizes={0: (3, 3, 7), 5: (7, 3, 3), 7: (3, 3, 7), 9: (7, 3, 2)})
    # The car wash on the east road: the windows come out sparkling.
    road_step(s, "l28_wash", (53.25, 80), z,
              {"type": "ChangeMaterial", "Character": "@car", "Body": "@carBody", "MeshIndex": 8,
               "mat": "car_glass_clean"}, size=(6, 3, 4), active=True, name="CarWash")
    s.add("l28_washArch", [{"type": "MeshRenderer", "mesh": "none", "materials": ["world_hazard"],
                            "parts": [{"mesh": "box", "position": [-3.4, 1.5, 0], "scale": [0.3, 4.5, 0.6], "slot": 0},
                                                     {"mesh": "box", "position": [3.4, 1.5, 0], "scale": [0.3, 4.5, 0.6], "slot": 0},
                                                     {"mesh": "box", "position": [0, 3.6, 0], "scale": [7.1, 0.4, 0.6], "slot": 0}]}],
          parent=z, pos=[53.25, 0.03, 80], name="CarWashArch")
    s.objects[-2]["set"] = dict(s.objects[-2].get("set", {}), **{"MinimapMarker.shown": False})
    # The workshop step in the bay, its screen, and the new parts on the car.
    road_step(s, "l28_shop", (-70, 200), z,
              {"type": "CarDesign", "Car": "@car", "CarBody": "@carBody",
               "CarMergedParts": "@l28_parts", "Tire": "@l28_tyres", "GM": "@gm",
               "Particles": ["@l28_bayLight"], "NewMat": ["car_paint_red", "car_paint_blue", "car_paint_green"],
               "CarDesignCanvas": "@l28_screen", "PartsPanel": "@l28_partsPanel",
               "PaintPanel": "@l28_paintPanel", "CarPartsMergeSound": "car_parts_merge"},
              size=(8, 3, 6), name="Workshop")
    beacon(s, "l28_bayLight", (-70, 200), z, active=True)
    s.add("l28_parts", [{"type": "MeshRenderer", "mesh": "none", "materials": ["world_metal_dark"],
                         "parts": [{"mesh": "box", "position": [0, 1.2, -2.2], "scale": [1.7, 0.12, 0.3], "slot": 0},
                                   {"mesh": "box", "position": [0, 0.55, 2.2], "scale": [1.9, 0.25, 0.2], "slot": 0},
                                   {"mesh": "box", "position": [0, 0.55, -2.2], "scale": [1.9, 0.25, 0.2], "slot": 0}]}],
          parent="car", active=False, name="NewParts")
    s.add("l28_tyres", [{"type": "MeshRenderer", "mesh": "none", "materials": ["world_steel"],
                         "parts": [{"mesh": "cylinder", "position": [x, 0.35, zz], "rotation": [0, 0, 90],
                                    "scale": [0.45, 0.27, 0.45], "slot": 0}
                                   for x in (-0.92, 0.92) for zz in (-1.4, 1.4)]}],
          parent="car", active=False, name="NewTyres")
    s.add("l28_screen", [rect([0, 0], [1, 1], [0, 0], [0, 0])], parent="hud", active=False,
          name="WorkshopScreen")
    s.add("l28_partsPanel", [rect([0.5, 0], [0.5, 0], [0, 200], [900, 260]),
                             image([1, 0.97, 0.9, 0.95], "fe_panel")], parent="l28_screen",
          active=False, name="PartsPanel")
    s.add("l28_partsTitle", [rect([0, 1], [1, 1], [0, -60], [0, 80]),
                             text("New bumpers, a roof rack and alloy wheels?", 40, color=[0.22, 0.17, 0.12])],
          parent="l28_partsPanel", name="Title")
    s.add("l28_order", [rect([0.5, 0], [0.5, 0], [0, 80], [360, 110]), image(GREEN, "fe_button"),
                        button("@l28_shop.CarParts")], parent="l28_partsPanel", name="OrderParts")
    s.add("l28_orderLabel", [fill(), text("Fit them!", 44, color=WHITE)], parent="l28_order", name="Label")
    s.add("l28_paintPanel", [rect([0.5, 0], [0.5, 0], [0, 200], [1100, 300]),
                             image([1, 0.97, 0.9, 0.95], "fe_panel")], parent="l28_screen",
          active=False, name="PaintPanel")
    s.add("l28_paintTitle", [rect([0, 1], [1, 1], [0, -55], [0, 80]),
                             text("Choose a paint", 44, color=[0.22, 0.17, 0.12])],
          parent="l28_paintPanel", name="Title")
    # Picking a paint shows the confirm button: the car is repainted at once, the choice is
    # kept when it is confirmed.
    s.add("l28_picked", [{"type": "Checkpoint", "nextCheckpoint": "@l28_paintOk",
                          "EnableObjects": ["@l28_paintOk"]}], parent="l28_paintPanel", name="Picked")
    for i, (label, colour) in enumerate([("Red", [0.8, 0.15, 0.12]), ("Blue", [0.15, 0.3, 0.75]),
                                         ("Green", [0.15, 0.55, 0.25])]):
        bid = "l28_paint" + label
        s.add(bid, [rect([0.5, 0], [0.5, 0], [-390 + 230 * i, 90], [200, 110]), image(colour, "fe_button"),
                    {"type": "Button", "onClick": [{"call": "@l28_shop.CarPaint", "arg": i},
                                                   {"call": "@l28_picked.Enables"}]}],
              parent="l28_paintPanel", name=label)
        s.add(bid + "Label", [fill(), text(label, 40, color=WHITE)], parent=bid, name="Label")
    s.add("l28_paintOk", [rect([0.5, 0], [0.5, 0], [370, 90], [260, 110]), image(GREEN, "fe_button"),
                          button("@l28_shop.CarPaintOk")], parent="l28_paintPanel", active=False,
          name="Confirm")
    s.add("l28_paintOkLabel", [fill(), text("Done", 44, color=WHITE)], parent="l28_paintOk", name="Label")
    s.add("success28", [], parent="car", pos=[0, 1.0, 0], name="SuccessView28")
    write(n, s)


def drive_on(s, n):
    """After a talk in the car: the walking interface is back; this gives the pedals back."""
    bid = "l%d_driveOn" % n
    s.add(bid + "Done", [{"type": "Checkpoint", "nextCheckpoint": "@" + bid, "DisableObjects": ["@" + bid]}],
          parent="zone%d" % n, name="DriveOnDone")
    go_button(s, bid, "Drive on", [{"call": "@gm.CarControls"}, {"call": "@%sDone.Disables" % bid}])
    return "@" + bid


def level_29():
    n, s = 29, Scene()
    # Everybody is in the car: voices only, nobody to wave.
    talk = [{"chatNum": [line("Mum, are we nearly at Grandma's?", "daughter", anim=None),
                         line("Nearly! Look, that's her cottage just along the road.", "mother", anim=None),
                         line("Do you think she baked her apple cake?", "son", anim=None),
                         line("She always does when the whole family comes.", "father", anim=None),
                         line("Let's not keep her waiting, then. Off we go!", "mother", anim=None)],
             "ChatEndEnable": ["@l29_driveOn", "@l29_cp5"]}]
    z = zone(s, n, "Grandma's house! The whole family is coming: get in, drive to town and along "
                   "the ring road to Grandma's cottage. The car's new paint shines in the sun.",
             (0, 0.05, -8), 90, talk=talk,
             enables=["@l29_toCar", "@l29_walkers"] + TRAFFIC)
    family_walkers(s, n, z, ["father", "son", "daughter"])
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l29_cp0")
    drive(s, n, z, [HOME_EAST_CORNER] + EAST_ROAD + [(53.25, 150), (53.25, 170)], "l29_chat",
          sizes={0: (3, 3, 7), 4: (7, 3, 3)})
    road_step(s, "l29_chat", (25, 173.25), z,
              {"type": "PerformTask", "statement": "Stop for a chat", "OnCar": True, "Dialogue": True,
               "waitTime": 0.5, "LateWaitTime": 1.0, "EnableObjects": [], "DisableObject": ["@l29_chat"],
               "LateEnableObjects": [], "LateDisableObject": [], "WalkModels": []},
              size=(6, 3, 6), name="ChatStop")
    drive_on(s, n)
    on_to_grandma = "Drive on along the ring road to Grandma's cottage"
    road_step(s, "l29_cp5", (0, 173.25), z, {"type": "Checkpoint", "nextCheckpoint": "@finish29",
                                             "statement": on_to_grandma},
              size=(6, 3, 6), name="Checkpoint5")
    car_finish(s, n, (-28, 173.25), z, statement=on_to_grandma)
    write(n, s)


def level_31():
    n, s = 31, Scene()
    z = zone(s, n, "To the park! Drive the family to the park: they get out by the park gate, and "
                   "you park the car further along the ring road.",
             (0, 0.05, -8), 90, enables=["@l31_toCar", "@l31_walkers"] + TRAFFIC)
    family_walkers(s, n, z, ["father", "son", "daughter"])
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l31_cp0")
    drive(s, n, z, [HOME_EAST_CORNER] + EAST_ROAD + [TOWN_ENTRY], "l31_drop", sizes={0: (3, 3, 7)})
    for m, zz in (("father", 220), ("son", 222), ("daughter", 224)):
        s.add("l31_%sOut" % m, [], parent=z, pos=[47.5, 0.1, zz], name=m + "Out")
    road_step(s, "l31_drop", (53.25, 222), z,
              {"type": "DropSchool", "nextParticle": "@finish31", "Destination": "@town/picnicSpot",
               "FatherPositionOut": "@l31_fatherOut", "SonPositionOut": "@l31_sonOut",
               "DaghterPositionOut": "@l31_daughterOut", "SonOut": True, "DaughterOut": True,
               "FatherOut": True}, size=(6, 3, 5), name="ParkDropOff")
    car_finish(s, n, (53.25, 262), z)
    write(n, s)


def level_32():
    n, s = 32, Scene()
    talk = [{"chatNum": [line("How was that, Mum? I stopped right on the line!", "son", anim=None),
                         line("Smooth as butter. Now look both ways... and gently on the gas.", "mother", anim=None),
                         line("Can we drive all the way into town?", "son", anim=None),
                         line("Up the east road to the town gate. Slowly does it!", "mother", anim=None)],
             "ChatEndEnable": ["@l32_driveOn", "@l32_cp3"]}]
    z = zone(s, n, "Driving lesson! Your son takes the wheel for the first time, with Mum beside "
                   "him. Walk out to the car, get in, practise a stop on the home street, then "
                   "drive carefully up the east road to town.",
             (0, 0.05, -8), 90, talk=talk, enables=["@l32_toCar", "@l32_walkers"] + TRAFFIC)
    family_walkers(s, n, z, ["mother"])
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l32_cp0")
    drive(s, n, z, [(30, -18.25)], "l32_stop")
    road_step(s, "l32_stop", (42, -18.25), z,
              {"type": "PerformTask", "statement": "Stop on the line", "OnCar": True, "Dialogue": True,
               "waitTime": 0.3, "LateWaitTime": 1.0, "EnableObjects": [], "DisableObject": ["@l32_stop"],
               "LateEnableObjects": [], "LateDisableObject": [], "WalkModels": []},
              size=(4, 3, 6), name="PracticeStop")
    drive_on(s, n)
    to_town = "Drive carefully up the east road to the town gate"
    road_step(s, "l32_cp3", HOME_EAST_CORNER, z, {"type": "Checkpoint", "nextCheckpoint": "@l32_cp4",
                                                  "statement": to_town},
              size=(3, 3, 7), name="Checkpoint3")
    road_step(s, "l32_cp4", EAST_ROAD[0], z, {"type": "Checkpoint", "nextCheckpoint": "@l32_cp5"},
              size=(6, 3, 6), name="Checkpoint4")
    road_step(s, "l32_cp5", EAST_ROAD[1], z, {"type": "Checkpoint", "nextCheckpoint": "@finish32"},
              size=(6, 3, 6), name="Checkpoint5")
    car_finish(s, n, TOWN_ENTRY, z, statement=to_town)
    write(n, s)


def level_36():
    n, s = 36, Scene()
    z = zone(s, n, "Shopping by car! Drive with your son to the supermarket. Stop at the zebra "
                   "crossing on the east road, then park in the supermarket's car park.",
             (0, 0.05, -8), 90, enables=["@l36_toCar", "@l36_walkers"] + TRAFFIC)
    family_walkers(s, n, z, ["son"])
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l36_cp0")
    drive(s, n, z, [HOME_EAST_CORNER] + EAST_ROAD, "l36_zebra", sizes={0: (3, 3, 7)})
    road_step(s, "l36_zebra", (53.25, 150), z,
              {"type": "PerformTask", "statement": "Stop at the zebra crossing", "OnCar": True,
               "waitTime": 0.3, "LateWaitTime": 2.5, "EnableObjects": [],
               "DisableObject": ["@l36_zebra"], "LateEnableObjects": ["@l36_driveOn", "@l36_cp4"],
               "LateDisableObject": [], "WalkModels": []},
              size=(6, 3, 4), name="ZebraStop")
    drive_on(s, n)
    park = "Park in the supermarket's car park"
    road_step(s, "l36_cp4", (53.25, 172), z, {"type": "Checkpoint", "nextCheckpoint": "@finish36",
                                              "statement": park},
              size=(7, 3, 3), name="Checkpoint4")
    car_finish(s, n, (68, 176), z, size=(6, 3, 6), statement=park)
    write(n, s)


def level_39():
    n, s = 39, Scene()
    z = zone(s, n, "Holiday road trip! You and your son are off on holiday: drive once round the "
                   "town and then down the long west road out into the country.",
             (0, 0.05, -8), 90, enables=["@l39_toCar", "@l39_walkers"] + TRAFFIC)
    family_walkers(s, n, z, ["son"])
    to_car(s, n, z)
    first_stop(s, n, z, DRIVE_EXIT, "l39_cp0")
    drive(s, n, z, [HOME_EAST_CORNER] + EAST_ROAD + [TOWN_ENTRY, (53.25, 240), (53.25, 278),
                                                    (0, 283.25), (-49.5, 283.25), (-53.25, 240),
                                                    (-53.25, 160), (-53.25, 80)],
          "finish39", sizes={0: (3, 3, 7), 5: (7, 3, 3), 7: (3, 3, 7)})
    car_finish(s, n, (-53.25, 20), z)
    write(n, s)


def waypoint(s, id, at, z, comp, size=(1.4, 2, 1.4), active=True, tag=None):
    """A trigger volume that is not a step of the player (no marker on the map)."""
    o = s.add(id, [{"type": "BoxCollider", "size": list(size), "isTrigger": True}] + ([comp] if comp else []),
              parent=z, active=active, pos=[at[0], at[1] + size[1] / 2, at[2]], tag=tag, name=id)
    return o


def level_12():
    n, s = 12, Scene()
    hello = {"chatNum": [line("Mum! Mum! I've got a surprise for you upstairs!", "daughter",
                              other="daughter", anim="Wave"),
                         line("A surprise? Go on then, show me the way.", "mother", anim="Talk"),
                         line("Follow me! Mind the stars, they show the way.", "daughter",
                              other="daughter", anim="Talk")],
             "ChatEndEnable": ["@l12_switch"]}
    talk = [hello, {"chatNum": [line("Mum, look! This is my dollhouse. I painted the roof myself!", "daughter",
                              other="daughter", anim="Wave"),
                         line("It's beautiful, sweetheart. Who lives in it?", "mother", anim="Talk"),
                         line("A family just like ours. Even the dog!", "daughter", other="daughter", anim="Talk"),
                         line("Then it's the happiest house in town. Thank you for showing me.", "mother",
                              allow_win=True, anim="Wave")]}]
    z = zone(s, n, "Daughter's turn! Your daughter wants to show you something: go to her, then "
                   "play as her and follow the stars up to her room.",
             (-5.0, 0.2, 4.4), 180, talk=talk, enables=["@l12_daughterHere", "@l12_hello"])
    s.add("l12_daughterHere", [{"type": "PositionInitiate", "Player": "@daughter", "Navigate": False}],
          parent=z, active=False, pos=[-5.5, 0.2, 1.2], rot=[0, 0, 0], name="DaughterPlays")
    # The mother goes up after her daughter on her own.
    s.add("l12_motherGoal", [], parent=z, pos=[4.2, 5.2, 8.4], name="MotherGoal")
    s.add("l12_motherFollows", [{"type": "PositionInitiate", "Player": "@mother", "Navigate": True,
                                 "Destination": "@l12_motherGoal"}],
          parent=z, active=False, pos=[-5.3, 0.2, 2.7], rot=[0, 180, 0], name="MotherFollows")
    step(s, "l12_hello", {"type": "PerformTask", "statement": "Say hello to your daughter", "Dialogue": True,
                          "waitTime": 0.3, "LateWaitTime": 0.5, "EnableObjects": [], "DisableObject": [],
                          "LateEnableObjects": [], "LateDisableObject": ["@l12_hello"], "WalkModels": []},
         [-5.2, 1.2, 3.0], z, name="SayHello")
    step(s, "l12_switch", {"type": "SwitchPlayer", "PurchaseType": "Daughter",
                           "statement": "Step onto the ring to play as your daughter",
                           "NextDestination": "@l12_trail", "EnableObjects": ["@l12_motherFollows"]},
         [-5.3, 1.2, 2.4], z, active=False, name="TakeOver")
    # The stars: each one vanishes as she reaches it, leading up the stairs to her door.
    s.add("l12_trail", [], parent=z, active=False, name="StarTrail")
    # Round the living room first (her favourite places), then up the stairs.
    for i, at in enumerate([(-6.2, 0.2, 3.2), (-6.0, 0.2, 5.8), (-3.5, 0.2, 5.5), (-1.2, 2.7, 6.0),
                            (-1.2, 5.2, 9.9), (1.1, 5.2, 10.2)]):
        step(s, "l12_star%d" % i, {"type": "PickMe", "statement": "Follow the stars up to your room"}, [at[0], at[1] + 1.0, at[2]], "l12_trail",
             name="Star%d" % i)
    s.add("l12_doorLeaf", [{"type": "AnimationController", "controller": "door"},
                           {"type": "MeshRenderer", "mesh": "none", "materials": ["world_door_red"],
                            "parts": [{"mesh": "box", "position": [0.6, 1.1, 0], "scale": [1.2, 2.2, 0.06],
                                       "slot": 0}]}],
          parent=z, pos=[2.0, 5.2, 10.8], rot=[0, 90, 0], name="DaughtersDoor")
    waypoint(s, "l12_door", (1.1, 5.2, 10.2), z,
             {"type": "OpenDoor", "Door": "@l12_doorLeaf", "DoorIn": False, "EnableObj": ["@l12_show"],
              "DisableObj": []}, size=(1.4, 2, 1.6))
    step(s, "l12_show", {"type": "PerformTask", "statement": "Show Mum your dollhouse", "Dialogue": True,
                         "waitTime": 0.3, "LateWaitTime": 0.5, "EnableObjects": [], "DisableObject": [],
                         "LateEnableObjects": [], "LateDisableObject": [], "WalkModels": [],
                         "PlayerPosition": "@l12_showSpot"},
         [3.6, 6.2, 10.0], z, active=False, name="ShowTheDollhouse")
    s.add("l12_showSpot", [], parent=z, pos=[3.6, 5.2, 10.0], rot=[0, 0, 0], name="DollhouseSpot")
    s.add("success12", [], parent=z, pos=[3.4, 6.2, 9.6], name="SuccessView")
    write(n, s)


def level_14():
    n, s = 14, Scene()
    talk = [{"chatNum": [line("Look at Biscuit go! He's been to every corner of the garden.", "son",
                              other="son", anim="Wave"),
                         line("He loves his rounds. Time for a proper walk now: out of the gate!", "mother",
                              anim="Talk")],
             "ChatEndEnable": ["@l14_gate", "@l14_dogComes"]}]
    z = zone(s, n, "Dog walk! Biscuit is doing his rounds of the garden. Fetch his lead from the "
                   "kennel, follow him round the lawn, then take him out of the front gate.",
             (3.8, 0.05, 13.3), 285, talk=talk,
             enables=["@l14_dog", "@l14_places", "@l14_kennel", "@l14_kids"])
    # The dog and the places he walks between (tagged "DogWalk").
    s.add("l14_places", [], parent=z, active=False, name="DogPlaces")
    for i, at in enumerate([(-10, 0.05, 22), (0, 0.05, 20), (8, 0.05, 22)]):
        waypoint(s, "l14_place%d" % i, at, "l14_places", None, size=(1.6, 1.2, 1.6), tag="DogWalk")
    s.add("l14_dog", [{"type": "CharacterMover", "radius": 0.25, "height": 0.6, "center": [0, 0.3, 0]},
                      {"type": "AnimationController", "controller": "dog"},
                      {"type": "NavAgent", "speed": 2.6, "stoppingDistance": 0.2},
                      {"type": "NavMeshTest", "Destination": "@l14_place0", "No_Anim": True},
                      {"type": "DogWalk", "Dog": "@l14_dog",
                       "WalkPlaces": ["@l14_place0", "@l14_place1", "@l14_place2"]},
                      {"type": "MeshRenderer", "mesh": "none", "materials": ["dog_fur", "dog_nose"],
                       "parts": [{"mesh": "box", "position": [0, 0.42, 0], "scale": [0.34, 0.3, 0.75], "slot": 0},
                                 {"mesh": "box", "position": [0, 0.62, 0.45], "scale": [0.26, 0.24, 0.3], "slot": 0},
                                 {"mesh": "box", "position": [0, 0.6, 0.63], "scale": [0.1, 0.08, 0.08], "slot": 1},
                                 {"mesh": "box", "position": [-0.1, 0.78, 0.42], "scale": [0.06, 0.12, 0.08], "slot": 0},
                                 {"mesh": "box", "position": [0.1, 0.78, 0.42], "scale": [0.06, 0.12, 0.08], "slot": 0},
                                 {"mesh": "box", "position": [0, 0.55, -0.44], "scale": [0.06, 0.06, 0.25], "slot": 0}]
                       + [{"mesh": "box", "position": [x, 0.14, zz], "scale": [0.08, 0.28, 0.08], "slot": 0}
                          for x in (-0.12, 0.12) for zz in (-0.28, 0.28)]}],
          parent=z, active=False, pos=[-12.5, 0.05, 13.25], rot=[0, 0, 0], name="Biscuit")
    # The children stroll the garden path by waypoints; the son ends at the garden table, where
    # he stops for a snack.
    s.add("l14_kids", [], parent=z, active=False, name="Children")
    walker(s, "l14_sonWalks", "son", (3.0, 0.05, 14.5), (-4.0, 0.05, 24.0), "l14_kids", heading=0)
    s.objects[-1]["active"] = True
    walker(s, "l14_daughterWalks", "daughter", (4.6, 0.05, 14.5), (10.5, 0.05, 17.0), "l14_kids", heading=0)
    s.objects[-1]["active"] = True
    s.add("l14_sonWay1", [], parent=z, pos=[6.0, 0.05, 24.5], name="SonWay1")
    s.add("l14_sonWay2", [], parent=z, pos=[-6.0, 0.05, 16.0], name="SonWay2")
    waypoint(s, "l14_way0", (-4.0, 0.05, 24.0), z, {"type": "NextDestination", "name": "Son",
                                                   "NextTarget": "@l14_sonWay1"})
    waypoint(s, "l14_way1", (6.0, 0.05, 24.5), z, {"type": "NextDestination", "name": "Son",
                                                  "NextTarget": "@l14_sonWay2", "stay": True,
                                                  "anim": "Wave", "delaybefore": 0.5, "delayafter": 1.5})
    waypoint(s, "l14_snack", (-6.0, 0.05, 16.0), z, {"type": "NavOff", "Player": ["@son"], "tag": "OtherPlayers"},
             size=(1.6, 2, 1.6))
    # The mother's steps.
    step(s, "l14_kennel", {"type": "Checkpoint", "nextCheckpoint": "@l14_follow0"},
         [-11.0, 1.05, 13.3], z, size=(1.6, 2, 1.6), ring=1.4, name="TheLead")
    step(s, "l14_follow0", {"type": "Checkpoint", "nextCheckpoint": "@l14_follow1"},
         [-8.5, 1.05, 21.0], z, size=(1.6, 2, 1.6), ring=1.4, active=False, name="FollowBiscuit0")
    step(s, "l14_follow1", {"type": "Checkpoint", "nextCheckpoint": "@l14_chat"},
         [6.5, 1.05, 21.0], z, size=(1.6, 2, 1.6), ring=1.4, active=False, name="FollowBiscuit1")
    step(s, "l14_chat", {"type": "PerformTask", "statement": "Call the children", "Dialogue": True,
                         "waitTime": 0.3, "LateWaitTime": 0.5, "EnableObjects": [], "DisableObject": [],
                         "LateEnableObjects": [], "LateDisableObject": ["@l14_chat"], "WalkModels": []},
         [0.0, 1.05, 18.0], z, size=(1.6, 2, 1.6), ring=1.4, active=False, name="CallTheChildren")
    # Out through the front gate with Biscuit, along the pavement and back to the gate.
    s.add("l14_dogGoal", [], parent=z, pos=[1.2, 0.05, -11.5], name="DogByTheGate")
    s.add("l14_dogComes", [{"type": "PositionInitiate", "Player": "@l14_dog", "Navigate": True,
                            "Destination": "@l14_dogGoal"}],
          parent=z, active=False, pos=[0.8, 0.05, 19.0], rot=[0, 180, 0], name="BiscuitComesAlong")
    step(s, "l14_gate", {"type": "Checkpoint", "nextCheckpoint": "@l14_street0",
                         "statement": "Take Biscuit for his walk: out through the front gate"},
         [0, 1.05, -12.6], z, size=(2.5, 2, 1.5), ring=1.4, active=False, name="TheGate")
    step(s, "l14_street0", {"type": "Checkpoint", "nextCheckpoint": "@l14_street1"},
         [18, 1.12, -15], z, size=(2, 2, 2.5), ring=1.4, active=False, name="AlongThePavement")
    step(s, "l14_street1", {"type": "Checkpoint", "nextCheckpoint": "@finish14"},
         [-14, 1.12, -15], z, size=(2, 2, 2.5), ring=1.4, active=False, name="PastTheNeighbours")
    step(s, "finish14", {"type": "LevelFinisher", "WinDelay": 0.5,
                         "statement": "Walk Biscuit back to the front of the house"}, [0, 1.12, -15], z,
         size=(2.5, 2, 2.5), ring=1.4, active=False, name="FinishLine")
    s.add("success14", [], parent=z, pos=[0, 1.1, -14], name="SuccessView")
    write(n, s)


def main():
    level_12()
    level_14()
    level_17()
    level_27()
    level_28()
    level_29()
    level_31()
    level_32()
    level_36()
    level_39()
    finish()


if __name__ == "__main__":
    main()
