#!/usr/bin/env python3
"""Writes the hand-designed level files 21, 24, 30, 33, 35, 37 and 38
(content/scenes/levels/level_NN.json). They are listed in AUTHORED of make_scenes.py, which
only includes them; run this tool again after changing a level here:

    python3 tools/content/late_levels.py [--check]

--check writes nothing and fails, naming each file, when a file differs from what it would write.

Every id of a level starts with l<N>_ (all level files share the one gameplay scene). The
world's markers (docs/world.md) give the places: house at the origin, garden to +Z, the street
to -Z, the town beyond the road loop.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generated import finish, write_json  # noqa: E402
from gameplay_frame import Scene, fill, image, rect, step, text  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "scenes", "levels")

WHITE = [1, 1, 1]
SPEAKERS = {"mother": "speaker_mother", "father": "speaker_father", "son": "speaker_son",
            "daughter": "speaker_daughter", "neighbour": "speaker_neighbour"}


def write(n, s):
    write_json(os.path.join(LEVELS, "level_%02d.json" % n), s.json(), "tools/content/late_levels.py")


def say(who, chat, anim="Talk", win=False, other=None, **extra):
    """One dialogue line. The mother's lines gesture on the player; anyone else's on `other`
    (their object id, defaulting to the family member of that name)."""
    d = {"chat": chat, "img": SPEAKERS[who]}
    if who == "mother":
        d.update({"Me": True, "PlayerAnim": anim})
    else:
        d.update({"Other": True, "OtherPerson": "@" + (other or who), "OppAnim": anim})
    if win:
        d["AllowWin"] = True
    d.update(extra)
    return d


def talk(lines, end_enable=(), end_disable=()):
    t = {"chatNum": list(lines)}
    if end_enable:
        t["ChatEndEnable"] = ["@" + i for i in end_enable]
    if end_disable:
        t["ChatEndDisable"] = ["@" + i for i in end_disable]
    return t


def refs(ids):
    return ["@" + i for i in ids]


def zone(s, n, statement, start, yaw, cam=None, enables=(), disables=(), talks=(), models=0):
    z = {"type": "LevelEnbalesDisables", "level_Statement": statement,
         "LevelPosition": "@start%d" % n, "CamAngle": yaw if cam is None else cam,
         "InstructionAtStart": True, "Level_Enables": refs(enables),
         "Level_Disables": refs(disables), "talk": list(talks)}
    if models:
        z["Models"] = [None] * models
    s.add("zone%d" % n, [z], active=False, name="Level%d" % n)
    s.add("start%d" % n, [], parent="zone%d" % n, pos=start, rot=[0, yaw, 0], name="Start")


def spot(s, id, parent, pos, yaw=0, comps=None, active=True, name=None, pitch=0):
    """An empty marker (standing place, camera post, destination) or a small helper object."""
    return s.add(id, comps or [], parent=parent, pos=pos, rot=[pitch, yaw, 0], active=active,
                 name=name)


def prop(s, id, parent, pos, parts, active=True, rot=None, name=None, extra=None):
    """A drawn thing: parts are (mesh, position, scale, material[, rotation])."""
    mats = []
    ps = []
    for p in parts:
        mesh, ppos, scale, mat = p[:4]
        if mat not in mats:
            mats.append(mat)
        part = {"mesh": mesh, "position": ppos, "scale": scale, "slot": mats.index(mat)}
        if len(p) > 4:
            part["rotation"] = p[4]
        ps.append(part)
    comps = [{"type": "MeshRenderer", "mesh": "none", "materials": mats, "parts": ps}]
    comps += extra or []
    return s.add(id, comps, parent=parent, pos=pos, rot=rot, active=active, name=name)


def task(s, id, comp, ground, parent, size=(1.4, 2, 1.4), ring=1.2, active=False, name=None):
    """A step at a floor point: the task_trigger's volume stands 1 m above the floor."""
    if "@levelInfoLine" in comp.get("LateEnableObjects", []):
        comp["LateEnableObjects"].append("@" + map_back(s, id, parent))
    return step(s, id, comp, [ground[0], ground[1] + 1.0, ground[2]], parent, size=size,
                ring=ring, active=active, name=name)


def map_back(s, id, parent):
    """A step that gives the play interface back through its late list (not through the game
    manager's GuiOn) has to bring the minimap back too, or the player walks on without the
    marker of the next step: an object that shows it when the list switches it on."""
    helper = id + "Map"
    # The component has a field named "type", so its kind goes under "component".
    s.add(helper, [{"component": "AnimationOnObject", "Obj": "@map", "AnimName": "show", "type": True,
                    "atStart": True, "EnableObjects": [], "DisableObjects": [],
                    "LateEnableObjects": [], "LateDisableObjects": []}],
          parent=parent, active=False, name="MinimapBack")
    return helper


def perform(statement, enables=(), disables=(), late_enables=(), late_disables=(), wait=0.3,
            late=0.6, **extra):
    c = {"type": "PerformTask", "statement": statement, "EnableObjects": refs(enables),
         "DisableObject": refs(disables), "LateEnableObjects": refs(late_enables),
         "LateDisableObject": refs(late_disables), "waitTime": wait, "LateWaitTime": late,
         "WalkModels": extra.pop("WalkModels", [])}
    c.update(extra)
    return c


def checkpoint(next_id, enables=(), disables=()):
    return {"type": "Checkpoint", "nextCheckpoint": "@" + next_id,
            "EnableObjects": refs(enables), "DisableObjects": refs(disables)}


def hud_button(s, id, label, calls, pos=(-420, 180), size=(260, 120), color=(0.2, 0.6, 0.3),
               anchor=(1, 0), active=False, name=None):
    s.add(id, [rect(list(anchor), list(anchor), list(pos), list(size)),
               image(list(color), "fe_button"),
               {"type": "Button", "onClick": calls}], parent="hud", active=active, name=name)
    s.add(id + "Label", [fill(), text(label, 44, color=WHITE)], parent=id, name="Label")


# What GuiOn shows (the game manager's PlayModeGUI). A task that keeps the controls off and brings
# them back through its late list leaves the zone's next talk free to restore them as usual.
PLAY_GUI = ["pauseBtn", "infoBtn", "coinsPanel", "levelInfoLine"]
WALK_GUI = ["joystick", "lookPad", "runBtn"]


def quiet(statement, late_enables=(), **extra):
    """A task without a talk that gives the interface back through its late list."""
    return perform(statement, late_enables=PLAY_GUI + list(late_enables), KeepControlsOff=True,
                   **extra)


def success_view(s, n, pos):
    s.add("success%d" % n, [], parent="zone%d" % n, pos=pos, name="SuccessView")


# ---------------------------------------------------------------------------------------------
# Level 21: Hide and seek (garden). The children run off past a waypoint where each drops a
# clue and hide (they vanish in a hiding volume) while the mother counts; she follows the clues
# to find them, and they come back to the patio with her.
# ---------------------------------------------------------------------------------------------
def level_21():
    n, z = 21, "zone21"
    s = Scene()
    zone(s, n, "Hide and seek! Count to twenty while the children hide in the garden, then follow "
               "the clues they leave behind and find them both.",
         [3.8, 0.05, 16.0], 0,
         enables=["l21_sonStart", "l21_daughterStart", "l21_ask"],
         talks=[
             talk([say("son", "Mum! Mum! Will you play hide and seek with us?", "Wave"),
                   say("daughter", "You count and we hide. No peeking!", "Talk"),
                   say("mother", "All right, you two. I'll count to twenty by the back door.",
                       "Wave"),
                   say("son", "Go, go, go!", "Wave")],
                  end_enable=["l21_count"], end_disable=["l21_ask"]),
             talk([say("son", "Aww! How did you find me so fast?", "Talk"),
                   say("mother", "Somebody left his cap on the lawn, right by the shed.", "Talk"),
                   say("son", "My cap! I didn't even notice. Find my sister, she's good at this.",
                       "Wave"),
                   say("mother", "Back to the patio with you, seeker's helper.", "Wave")],
                  end_enable=["l21_sonBack", "l21_ribbon"], end_disable=["l21_shed"]),
             talk([say("daughter", "Nooo! I was SO quiet behind the big tree!", "Talk"),
                   say("mother", "You were, but your hair ribbon wasn't. It waved at me from the "
                       "side of the house.", "Talk"),
                   say("daughter", "Can we play again? Your turn to hide!", "Wave")],
                  end_enable=["l21_daughterBack"], end_disable=["l21_tree"]),
             talk([say("son", "You found us both. You're the hide and seek champion, Mum.",
                       "Wave"),
                   say("daughter", "Next time I'll hide my ribbon too.", "Talk"),
                   say("mother", "Lemonade first, then it's my turn to hide. Start counting!",
                       "Wave", win=True)])],
         models=2)

    # The children start on the lawn behind the house, facing the back door.
    spot(s, "l21_sonStart", z, [2.6, 0.05, 19.6], 200, active=False, name="SonStart",
         comps=[{"type": "PositionInitiate", "Player": "@son"}])
    spot(s, "l21_daughterStart", z, [4.9, 0.05, 19.6], 160, active=False, name="DaughterStart",
         comps=[{"type": "PositionInitiate", "Player": "@daughter"}])

    # Asking: the talk holds the children; closing it sends them to their waypoints.
    task(s, "l21_ask", perform("Talk to the children", Dialogue=True, WalkAfterTalk=True,
                               PlayerPosition="@l21_askSpot",
                               WalkModels=[{"Model": "@son", "Destination": "@l21_sonWay"},
                                           {"Model": "@daughter",
                                            "Destination": "@l21_daughterWay"}]),
         [3.75, 0.05, 17.6], z, active=False, name="TalkToTheChildren")
    spot(s, "l21_askSpot", z, [3.75, 0.05, 17.6], 0, name="AskSpot")

    # Waypoints: each child stops, giggles, drops a clue and runs on to the hiding place.
    spot(s, "l21_sonWay", z, [8.6, 0.05, 17.2], name="SonWaypoint", comps=[
        {"type": "BoxCollider", "size": [1.6, 2, 1.6], "center": [0, 1, 0], "isTrigger": True},
        {"type": "NextDestination", "name": "Son", "NextTarget": "@l21_sonHide", "stay": True,
         "anim": "Wave", "delaybefore": 0.2, "delayafter": 0.4,
         "EnableObjects": ["@l21_cap"], "DisableObjects": []}])
    spot(s, "l21_daughterWay", z, [-10.6, 0.05, 6.0], name="DaughterWaypoint", comps=[
        {"type": "BoxCollider", "size": [1.6, 2, 1.6], "center": [0, 1, 0], "isTrigger": True},
        {"type": "NextDestination", "name": "Daughter", "NextTarget": "@l21_daughterHide",
         "stay": True, "anim": "Wave", "delaybefore": 0.2, "delayafter": 0.4,
         "EnableObjects": ["@l21_ribbonItem"], "DisableObjects": []}])
    # Hiding places: behind the shed, and behind the big tree in the front garden.
    spot(s, "l21_sonHide", z, [12.5, 0.05, 23.0], 180, name="SonHidingPlace", comps=[
        {"type": "BoxCollider", "size": [1.4, 2, 1.4], "center": [0, 1, 0], "isTrigger": True},
        {"type": "HideMe"}])
    spot(s, "l21_daughterHide", z, [-12.4, 0.05, -9.0], 90, name="DaughterHidingPlace", comps=[
        {"type": "BoxCollider", "size": [1.4, 2, 1.4], "center": [0, 1, 0], "isTrigger": True},
        {"type": "HideMe"}])

    # Counting: facing the house with the stick and look pad put away until twenty.
    count = quiet("Count to twenty. No peeking!", disables=WALK_GUI,
                  enables=["l21_countPanel"], late_enables=WALK_GUI + ["l21_capStep"],
                  late_disables=["l21_countPanel", "l21_sonWay", "l21_daughterWay", "l21_count"],
                  wait=0.2, late=15.0, TaskAnim="Talk", PlayerPosition="@l21_countSpot",
                  pos=True, CamPos="@l21_countView")
    # It comes up around her as the talk closes, before a hand is back on the stick, so she
    # stays turned to the house.
    task(s, "l21_count", count, [3.75, 0.05, 17.6], z, size=(2.4, 2, 2.4), ring=0.01,
         name="CountToTwenty")
    spot(s, "l21_countSpot", z, [3.75, 0.05, 17.6], 180, name="CountSpot")
    spot(s, "l21_countView", z, [3.75, 2.6, 20.4], 180, pitch=14, name="CountView")
    s.add("l21_countPanel", [rect([0.5, 1], [0.5, 1], [0, -230], [1500, 150])], parent="hud",
          active=False, name="CountPanel")
    s.add("l21_countText", [fill(), image([0.1, 0.08, 0.06, 0.7]),
                            text("", 46, color=WHITE), {"type": "AudioSource"},
                            {"type": "T_Text", "MyText": "@l21_countText", "clip": "typewriter_key",
                             "Statement": "One... two... three... four... five... six... seven... "
                                          "eight... nine... ten... eleven... twelve... thirteen... "
                                          "fourteen... fifteen... sixteen... seventeen... "
                                          "eighteen... nineteen... TWENTY! Ready or not, here I "
                                          "come!"}],
          parent="l21_countPanel", name="Counting")

    # The son's cap on the lawn by the shed, and where it points.
    prop(s, "l21_cap", z, [9.0, 0.1, 17.8], [
        ("sphere", [0, 0, 0], [0.26, 0.12, 0.26], "world_accent_son"),
        ("box", [0, -0.03, 0.16], [0.2, 0.02, 0.12], "world_accent_son")],
        active=False, name="SonsCap")
    task(s, "l21_capStep", quiet("A cap on the lawn... whose is it?", TaskAnim="PickUp",
                                   late_enables=["l21_shed"], late_disables=["l21_cap", "l21_capStep"],
                                   wait=0.3, late=1.2, PlayerPosition="@l21_capSpot", pos=True),
         [9.0, 0.05, 17.8], z, name="FindTheCap")
    spot(s, "l21_capSpot", z, [8.6, 0.05, 17.4], 45, name="CapSpot")
    # Behind the shed: found. He appears where he hid and stays there during the talk.
    task(s, "l21_shed", perform("Look behind the shed", enables=["l21_sonFound"],
                                disables=["l21_sonHide"], Dialogue=True,
                                PlayerPosition="@l21_shedSpot"),
         [10.6, 0.05, 23.0], z, name="LookBehindTheShed")
    spot(s, "l21_shedSpot", z, [10.6, 0.05, 23.0], 90, name="ShedSpot")
    spot(s, "l21_sonFound", z, [12.5, 0.05, 23.0], 270, active=False, name="SonFound",
         comps=[{"type": "TakePosition", "Obj": "@son"}])
    spot(s, "l21_sonBack", z, [12.0, 0.05, 23.0], 270, active=False, name="SonBack",
         comps=[{"type": "TakePosition", "Obj": "@son", "meshOn": True,
                 "Destination": "@l21_sonPatio", "NavMeshSpeed": 4.5}])
    spot(s, "l21_sonPatio", z, [2.4, 0.05, 15.8], 180, name="SonOnThePatio")

    # The daughter's ribbon by the west side of the house, then the big tree out front.
    prop(s, "l21_ribbonItem", z, [-10.6, 0.08, 5.2], [
        ("box", [0, 0, 0], [0.3, 0.02, 0.08], "world_accent_daughter", [0, 30, 0]),
        ("box", [0, 0, 0], [0.3, 0.02, 0.08], "world_accent_daughter", [0, -30, 0])],
        active=False, name="HairRibbon")
    task(s, "l21_ribbon", quiet("Something pink by the side of the house...", TaskAnim="PickUp",
                                  late_enables=["l21_tree"], late_disables=["l21_ribbonItem", "l21_ribbon"],
                                  wait=0.3, late=1.2, PlayerPosition="@l21_ribbonSpot", pos=True),
         [-10.6, 0.05, 5.2], z, name="FindTheRibbon")
    spot(s, "l21_ribbonSpot", z, [-10.6, 0.05, 5.8], 180, name="RibbonSpot")
    task(s, "l21_tree", perform("Look behind the big tree", enables=["l21_daughterFound"],
                                disables=["l21_daughterHide"], Dialogue=True,
                                PlayerPosition="@l21_treeSpot"),
         [-10.4, 0.05, -8.6], z, name="LookBehindTheTree")
    spot(s, "l21_treeSpot", z, [-10.4, 0.05, -8.6], 270, name="TreeSpot")
    spot(s, "l21_daughterFound", z, [-12.4, 0.05, -9.0], 90, active=False, name="DaughterFound",
         comps=[{"type": "TakePosition", "Obj": "@daughter"}])
    spot(s, "l21_daughterBack", z, [-12.0, 0.05, -9.0], 90, active=False, name="DaughterBack",
         comps=[{"type": "TakePosition", "Obj": "@daughter", "meshOn": True,
                 "Destination": "@l21_daughterPatio", "NavMeshSpeed": 4.5}])
    # The last talk waits for her: arriving on the patio brings its step up.
    spot(s, "l21_daughterPatio", z, [5.4, 0.05, 15.2], 180, name="DaughterOnThePatio", comps=[
        {"type": "BoxCollider", "size": [1.2, 2, 1.2], "center": [0, 1, 0], "isTrigger": True},
        {"type": "NextDestination", "name": "Daughter", "NextTarget": "@l21_daughterPatio",
         "stay": True, "anim": "Wave", "delaybefore": 0.1, "delayafter": 0.1,
         "EnableObjects": ["@l21_patio"], "DisableObjects": []}])

    # Back on the patio with both of them.
    task(s, "l21_patio", perform("Back to the patio", Dialogue=True,
                                 PlayerPosition="@l21_patioSpot"),
         [3.8, 0.05, 14.6], z, name="BackToThePatio")
    spot(s, "l21_patioSpot", z, [3.8, 0.05, 14.6], 0, name="PatioSpot")
    success_view(s, n, [3.8, 1.1, 15.6])
    write(n, s)


# ---------------------------------------------------------------------------------------------
# Level 24: The neighbour (street). The words of its three talks come from the chat box's table
# (frame_chat.py); the zone holds who speaks and what each talk brings up. A parcel goes across
# the street, the neighbour shows her roses (two camera views, the first merging into the
# second), and her cherry cake comes home to the father.
# ---------------------------------------------------------------------------------------------
def level_24():
    n, z = 24, "zone24"
    s = Scene()

    def line(who, anim="Talk", win=False):
        # The text is the chat box's; the zone keeps the speaker, picture and gesture.
        return say(who, "", anim, win, other="l24_neighbour" if who == "neighbour" else None)

    zone(s, n, "The neighbour! The postman left Mrs Hartley's parcel at our gate. Take it across "
               "the street to her, and say hello.",
         [0, 0.05, -6.0], 180,
         enables=["l24_fatherSpot", "l24_parcel"],
         talks=[
             talk([line("neighbour", "Wave"), line("mother", "Wave"), line("neighbour"),
                   line("neighbour", "Wave")], end_enable=["l24_give"], end_disable=["l24_knock"]),
             talk([line("neighbour"), line("mother"), line("neighbour", "Wave"),
                   line("mother", "Wave")], end_enable=["l24_cake"], end_disable=["l24_roseTalk"]),
             talk([line("father"), line("mother"), line("father", "Wave"),
                   line("mother", "Wave", win=True)])])

    # Mrs Hartley at her front door across the street, and the father at home by the table.
    s.raw({"prefab": "family_member", "id": "l24_neighbour", "name": "Neighbour", "parent": "@" + z,
           "transform": {"position": [-15.0, 0.08, -32.0], "rotation": [0, 0, 0]},
           "set": {"lower/MeshRenderer.materials": ["world_clothes"],
                   "upper/MeshRenderer.materials": ["world_clothes_purple", "skin_face", "hair"]}})
    spot(s, "l24_fatherSpot", z, [-2.9, 0.2, 8.3], 290, active=False, name="FatherSpot",
         comps=[{"type": "PositionInitiate", "Player": "@father"}])

    # The parcel by our gate, carried in one hand.
    parcel = [("box", [0, 0, 0], [0.4, 0.28, 0.3], "world_bench_wood"),
              ("box", [0, 0.145, 0], [0.42, 0.01, 0.08], "world_sign_red")]
    prop(s, "l24_parcelItem", z, [0.7, 0.19, -12.6], parcel, name="Parcel")
    prop(s, "l24_parcelHeld", "mother", [0.32, 0.95, 0.25], parcel, active=False,
         name="ParcelInHand")
    task(s, "l24_parcel", {"type": "UpdatedPick", "statement": "Take the parcel over to Mrs Hartley",
                           "Next": "@l24_flowers", "ButtonSprite": "pick_tray",
                           "Pickeditem": "@l24_parcelItem", "DropItem": "@l24_parcelHeld",
                           "TwoHands": False, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                           "Sound": "tray_rattle", "Rotation": "@l24_parcelSpot",
                           "EnableObjects": [], "DisableObjects": []},
         [0.2, 0.05, -11.8], z, active=False, name="PickUpTheParcel")
    spot(s, "l24_parcelSpot", z, [0.2, 0.05, -11.8], 150, name="ParcelSpot")
    # A few flowers from our front bed to go with it.
    posy = [("cylinder", [0, 0, 0], [0.03, 0.25, 0.03], "world_cross_green"),
            ("sphere", [0, 0.24, 0], [0.16, 0.12, 0.16], "world_flowers_pink")]
    prop(s, "l24_flowersInBed", z, [-2.8, 0.6, -1.9], posy, name="Flowers")
    prop(s, "l24_flowersHeld", "mother", [-0.3, 0.95, 0.3], posy, active=False, name="FlowersInHand")
    prop(s, "l24_flowersOnBench", z, [-13.6, 0.5, -31.6], posy, active=False, rot=[0, 0, 80],
         name="FlowersOnTheBench")
    task(s, "l24_flowers", {"type": "PickDropitem",
                            "statement": "Pick a few flowers for her from the front bed",
                            "Next": "@l24_gate", "ButtonSprite": "pick_cup",
                            "PickedItem": "@l24_flowersInBed", "DropItem": "@l24_flowersHeld",
                            "DelayOnOff": 0.6, "ExtraDelay": 0.3, "anim": "PickUp",
                            "PlayerRotation": "@l24_bedSpot", "EnableObjects": [],
                            "DisableObjects": []},
         [-2.8, 0.05, -2.9], z, active=False, name="PickFlowers")
    spot(s, "l24_bedSpot", z, [-2.8, 0.05, -2.9], 0, name="BedSpot")
    # Out of the gate, along the pavement to the zebra crossing, over it to her gate.
    task(s, "l24_gate", checkpoint("l24_kerb"), [0, 0.12, -15.0], z, size=(2.4, 2, 1.4),
         name="OutOfTheGate")
    task(s, "l24_kerb", checkpoint("l24_cross"), [-15.0, 0.12, -15.2], z, size=(2.4, 2, 1.4),
         name="ToTheZebraCrossing")
    task(s, "l24_cross", checkpoint("l24_herGate"), [-15.0, 0.05, -20.0], z, size=(2.4, 2, 1.4),
         name="OverTheCrossing")
    task(s, "l24_herGate", checkpoint("l24_knock"), [-15.0, 0.12, -25.4], z, size=(2.0, 2, 1.2),
         name="TheNeighboursGate")
    task(s, "l24_knock", perform("Knock at Mrs Hartley's door", Dialogue=True,
                                 PlayerPosition="@l24_doorSpot", pos=True),
         [-15.0, 0.08, -30.9], z, name="KnockAtTheDoor")
    spot(s, "l24_doorSpot", z, [-15.0, 0.08, -30.8], 180, name="DoorSpot")
    # Handing the parcel over: it goes onto the bench by her door.
    prop(s, "l24_bench", z, [-13.9, 0.08, -31.6], [
        ("box", [0, 0.22, 0], [1.1, 0.06, 0.45], "world_bench_wood"),
        ("box", [-0.45, 0.1, 0], [0.08, 0.2, 0.4], "world_bench_wood"),
        ("box", [0.45, 0.1, 0], [0.08, 0.2, 0.4], "world_bench_wood")], name="DoorstepBench",
        extra=[{"type": "BoxCollider", "center": [0, 0.15, 0], "size": [1.1, 0.3, 0.45],
                "obstacle": True}])
    prop(s, "l24_parcelOnBench", z, [-14.15, 0.46, -31.6], parcel, active=False,
         name="ParcelOnTheBench")
    task(s, "l24_give", {"type": "UpdatedPick", "statement": "Put the parcel on her bench",
                         "Next": "@l24_roseStep", "ButtonSprite": "pick_tray",
                         "Pickeditem": "@l24_parcelHeld", "DropItem": "@l24_parcelOnBench",
                         "DropTray": True, "DelayOnOff": 0.4, "ExtraDelay": 0.3,
                         "Sound": "tray_rattle", "Rotation": "@l24_giveSpot",
                         "EnableObjects": ["@l24_flowersOnBench"],
                         "DisableObjects": ["@l24_flowersHeld"]},
         [-14.8, 0.08, -30.6], z, active=False, name="HandOverTheParcel")
    spot(s, "l24_giveSpot", z, [-14.8, 0.08, -30.6], 130, name="GiveSpot")

    # Her roses in the front garden, and the two camera views of them.
    for i, (x, zz) in enumerate([(-19.6, -29.2), (-18.4, -30.4), (-20.2, -30.9), (-11.0, -29.4)]):
        prop(s, "l24_rose%d" % i, z, [x, 0.08, zz], [
            ("sphere", [0, 0.45, 0], [0.9, 0.8, 0.9], "world_leaves"),
            ("sphere", [0.15, 0.75, 0.1], [0.3, 0.25, 0.3], "world_flowers_pink"),
            ("sphere", [-0.2, 0.6, -0.15], [0.28, 0.24, 0.28], "world_flowers_pink"),
            ("sphere", [0.05, 0.55, -0.3], [0.25, 0.22, 0.25], "world_flowers_pink")],
            name="RoseBush")
    task(s, "l24_roseStep", perform("See Mrs Hartley's roses", enables=["l24_roses"],
                                    late_disables=["l24_roseStep"], KeepControlsOff=True,
                                    wait=0.2, late=0.5),
         [-15.3, 0.08, -28.4], z, name="SeeTheRoses")
    s.add("l24_roses", [{"type": "InputScene", "Camera": "@l24_rosesCam", "FinalPoint": "@l24_rosesEnd",
                         "CameraLookAt": "@l24_rosesLook", "SceneTime": 1.4, "StartDelay": 1.5,
                         "MergeScene": True, "MergedScene": "@l24_street",
                         "EnableSt": ["@inputBtn"], "DisableSt": refs(WALK_GUI), "ClickEnable": [],
                         "ClickDisable": [], "EnableEnd": [], "DisableEnd": []}],
          parent=z, active=False, name="RosesView")
    s.add("l24_rosesCam", [{"type": "Camera", "fieldOfView": 50, "kind": "cutscene",
                            "clearColor": [0.55, 0.75, 0.95]}],
          parent="l24_roses", pos=[-15.5, 2.4, -26.8], rot=[20, 220, 0], name="RosesCamera")
    spot(s, "l24_rosesEnd", z, [-21.5, 1.6, -27.2], name="RosesViewEnd")
    spot(s, "l24_rosesLook", z, [-19.4, 0.6, -30.2], name="RosesCentre")
    # The second view, from her garden across the street to our house.
    s.add("l24_street", [{"type": "InputScene", "Camera": "@l24_streetCam",
                          "FinalPoint": "@l24_streetEnd", "CameraLookAt": "@l24_streetLook",
                          "SceneTime": 1.6, "StartDelay": 1.5, "PersonCam": True,
                          "EnableSt": ["@inputBtn"], "DisableSt": [], "ClickEnable": [],
                          "ClickDisable": [], "EnableEnd": refs(WALK_GUI) + ["@l24_roseTalk"],
                          "DisableEnd": []}],
          parent=z, active=False, name="StreetView")
    s.add("l24_streetCam", [{"type": "Camera", "fieldOfView": 55, "kind": "cutscene",
                             "clearColor": [0.55, 0.75, 0.95]}],
          parent="l24_street", pos=[-19.0, 1.8, -30.0], rot=[0, 40, 0], name="StreetCamera")
    spot(s, "l24_streetEnd", z, [-12.0, 5.0, -27.0], name="StreetViewEnd")
    spot(s, "l24_streetLook", z, [0.0, 3.0, 4.0], name="OurHouse")
    task(s, "l24_roseTalk", perform("Tell her what you think of the roses", Dialogue=True,
                                    PlayerPosition="@l24_roseSpot"),
         [-15.3, 0.08, -28.4], z, name="AdmireTheRoses")
    spot(s, "l24_roseSpot", z, [-15.3, 0.08, -28.4], 250, name="RoseSpot")

    # The cherry cake: from her bench, home in both hands, onto our dining table.
    cake = [("cylinder", [0, 0, 0], [0.42, 0.03, 0.42], "world_porcelain"),
            ("cylinder", [0, 0.09, 0], [0.34, 0.16, 0.34], "world_wood_light"),
            ("sphere", [0.08, 0.19, 0.05], [0.06, 0.06, 0.06], "world_sign_red"),
            ("sphere", [-0.09, 0.19, -0.04], [0.06, 0.06, 0.06], "world_sign_red")]
    prop(s, "l24_cakeOnBench", z, [-13.6, 0.44, -31.6], cake, name="CherryCake")
    prop(s, "l24_cakeHeld", "mother", [0, 1.05, 0.45], cake, active=False, name="CakeInHands")
    prop(s, "l24_cakeOnTable", z, [-5.0, 1.0, 9.2], cake, active=False, name="CakeOnTheTable")
    task(s, "l24_cake", {"type": "UpdatedPick", "statement": "Take the cake home",
                         "Next": "@l24_homeGate", "ButtonSprite": "pick_tray",
                         "Pickeditem": "@l24_cakeOnBench", "DropItem": "@l24_cakeHeld",
                         "TwoHands": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                         "Sound": "cup_clink", "Rotation": "@l24_cakeSpot",
                         "EnableObjects": [], "DisableObjects": []},
         [-14.8, 0.08, -30.6], z, active=False, name="TakeTheCake")
    spot(s, "l24_cakeSpot", z, [-14.8, 0.08, -30.6], 130, name="CakeSpot")
    task(s, "l24_homeGate", checkpoint("l24_frontDoor"), [0, 0.05, -12.6], z, size=(2.0, 2, 1.4),
         name="BackThroughOurGate")
    task(s, "l24_frontDoor", checkpoint("l24_table"), [0, 0.2, 1.2], z, size=(1.6, 2, 1.2),
         name="InThroughTheFrontDoor")
    task(s, "l24_table", {"type": "UpdatedPick", "statement": "Put the cake on the dining table",
                          "Next": "@l24_tea", "ButtonSprite": "pick_tray",
                          "Pickeditem": "@l24_cakeHeld", "DropItem": "@l24_cakeOnTable",
                          "DropTray": True, "DelayOnOff": 0.5, "ExtraDelay": 0.3,
                          "Sound": "cup_clink", "Rotation": "@l24_tableSpot",
                          "EnableObjects": [], "DisableObjects": []},
         [-3.7, 0.2, 9.3], z, active=False, name="CakeOnTheTable")
    spot(s, "l24_tableSpot", z, [-3.7, 0.2, 9.3], 270, name="TableSpot")
    # Tea to go with it: the kettle on the hob, two cups from the sideboard.
    prop(s, "l24_kettle", z, [7.5, 1.27, 7.0], [
        ("cylinder", [0, 0, 0], [0.22, 0.22, 0.22], "world_steel"),
        ("box", [0.14, 0.04, 0], [0.1, 0.03, 0.03], "world_metal_dark")], active=False, name="Kettle")
    task(s, "l24_tea", quiet("Put the kettle on for tea", enables=["l24_kettle"],
                             late_enables=["l24_cups"], late_disables=["l24_tea"], wait=0.4,
                             late=2.0, TaskAnim="Stir", Sound="cup_clink",
                             PlayerPosition="@l24_hobSpot", pos=True),
         [6.6, 0.2, 7.0], z, active=False, name="PutTheKettleOn")
    spot(s, "l24_hobSpot", z, [6.6, 0.2, 7.0], 90, name="HobSpot")
    cups = [("cylinder", [dx, 0, 0], [0.09, 0.09, 0.09], "world_porcelain") for dx in (-0.12, 0.12)]
    prop(s, "l24_cupsOnSideboard", z, [-7.55, 1.05, 8.0], cups, rot=[0, 90, 0], name="Cups")
    prop(s, "l24_cupsOnTable", z, [-4.6, 1.03, 8.85], cups, active=False, name="CupsOnTheTable")
    task(s, "l24_cups", {"type": "PickDropitem", "statement": "Fetch two cups from the sideboard",
                         "Next": "@l24_fatherTalk", "ButtonSprite": "pick_cup",
                         "PickedItem": "@l24_cupsOnSideboard", "DropItem": "@l24_cupsOnTable",
                         "DelayOnOff": 0.8, "ExtraDelay": 0.3, "anim": "PickUp", "Sound": "cup_clink",
                         "PlayerRotation": "@l24_sideboardSpot", "EnableObjects": [],
                         "DisableObjects": []},
         [-6.8, 0.2, 7.6], z, active=False, name="FetchTheCups")
    spot(s, "l24_sideboardSpot", z, [-6.8, 0.2, 7.6], 270, name="SideboardSpot")
    task(s, "l24_fatherTalk", perform("Tell the father about the cake", Dialogue=True),
         [-3.7, 0.2, 9.3], z, name="TellTheFather")
    success_view(s, n, [-4.5, 1.2, 9.0])
    write(n, s)


# ---------------------------------------------------------------------------------------------
# Level 30: Picnic (the park). The family is already at the picnic spot when the level starts
# (start positions of this level); the mother spreads the blanket and brings the basket, the son
# runs to the pond with bread for the ducks, and a last talk on the blanket ends the day.
# ---------------------------------------------------------------------------------------------
def level_30():
    n, z = 30, "zone30"
    s = Scene()
    zone(s, n, "Picnic in the park! The family is waiting by the big tree east of the path. Spread "
               "the blanket, unpack the basket and enjoy the afternoon together.",
         [0, 0.12, 181.0], 45,
         enables=["l30_path"],
         talks=[
             talk([say("daughter", "Sandwiches! And strawberries! Best picnic ever!", "Wave"),
                   say("father", "The ducks on the pond look hungry too.", "Talk"),
                   say("son", "Can I take them the crusts, Mum? Please?", "Wave"),
                   say("mother", "Go on, but wait for me at the water's edge.", "Talk")],
                  end_enable=["l30_sonToPond", "l30_pondWay"], end_disable=["l30_unpack"]),
             talk([say("son", "Look! That one with the green head took a crust right out of the "
                       "water!", "Wave"),
                   say("mother", "Throw them gently, so the little ones get some too.", "Talk"),
                   say("son", "I'll race you back to the blanket!", "Wave")],
                  end_enable=["l30_sonToBlanket", "l30_litter0"], end_disable=["l30_ducks"]),
             talk([say("father", "Strawberries, sunshine and everyone together. Perfect.", "Talk"),
                   say("daughter", "Can we have a picnic every Sunday?", "Wave"),
                   say("mother", "Every sunny Sunday. That's a promise!", "Wave", win=True)])])

    # The family's places on the blanket: start positions of this level only (records 0..29
    # are empty: the component lives in this zone).
    records = [{} for _ in range(n)] + [{"SonPosition": "@l30_sonSeat",
                                         "DaughterPosition": "@l30_daughterSeat",
                                         "DadPosition": "@l30_fatherSeat"}]
    s.add("l30_places", [{"type": "OtherPositions", "otherPositions": records}], parent=z,
          name="FamilyPlaces")
    spot(s, "l30_fatherSeat", z, [24.4, 0.06, 201.0], 270, name="FatherPlace")
    spot(s, "l30_sonSeat", z, [20.6, 0.06, 201.2], 90, name="SonPlace")
    spot(s, "l30_daughterSeat", z, [21.7, 0.06, 202.4], 160, name="DaughterPlace")
    prop(s, "l30_tree", z, [23.0, 0.06, 207.5], [
        ("cylinder", [0, 1.4, 0], [0.5, 2.8, 0.5], "world_trunk"),
        ("sphere", [0, 3.6, 0], [3.6, 2.8, 3.6], "world_leaves")], name="PicnicTree",
        extra=[{"type": "BoxCollider", "center": [0, 1.4, 0], "size": [0.5, 2.8, 0.5],
                "obstacle": True}])

    # Along the path to the picnic spot.
    task(s, "l30_path", checkpoint("l30_blanket"), [10.0, 0.07, 190.0], z, size=(2.4, 2, 2.4),
         active=False, name="AlongThePath")
    blanket = perform("Spread the picnic blanket", TaskAnim="PickUp", late_enables=PLAY_GUI +
                      ["l30_blanketDown", "l30_basket"], late_disables=["l30_blanketRoll",
                                                                      "l30_blanket"],
                      wait=0.3, late=2.5, PlayerPosition="@l30_blanketSpot", pos=True,
                      CamPos="@l30_blanketView", KeepControlsOff=True)
    task(s, "l30_blanket", blanket, [22.5, 0.06, 198.6], z, name="SpreadTheBlanket")
    spot(s, "l30_blanketSpot", z, [22.5, 0.06, 198.6], 0, name="BlanketSpot")
    spot(s, "l30_blanketView", z, [19.0, 3.2, 195.8], 40, pitch=30, name="BlanketView")
    prop(s, "l30_blanketRoll", z, [23.3, 0.2, 198.7], [
        ("cylinder", [0, 0, 0], [0.25, 0.9, 0.25], "world_tablecloth", [0, 0, 90])],
        name="RolledBlanket")
    prop(s, "l30_blanketDown", z, [22.5, 0.075, 200.6], [
        ("box", [0, 0, 0], [2.6, 0.02, 2.0], "world_tablecloth")], active=False,
        name="PicnicBlanket")

    # The basket from beside the father to the blanket, in both hands.
    basket = [("box", [0, 0, 0], [0.6, 0.32, 0.4], "world_bench_wood"),
              ("box", [0, 0.2, 0], [0.62, 0.04, 0.42], "world_wood_dark"),
              ("box", [0, 0.32, 0], [0.05, 0.2, 0.4], "world_wood_dark")]
    prop(s, "l30_basketItem", z, [25.3, 0.22, 199.4], basket, name="PicnicBasket")
    prop(s, "l30_basketHeld", "mother", [0, 1.0, 0.45], basket, active=False,
         name="BasketInHands")
    prop(s, "l30_basketOnBlanket", z, [23.2, 0.24, 200.1], basket, active=False,
         name="BasketOnTheBlanket")
    prop(s, "l30_food", z, [22.1, 0.1, 200.8], [
        ("cylinder", [0, 0, 0], [0.34, 0.03, 0.34], "world_porcelain"),
        ("box", [0, 0.04, 0], [0.2, 0.05, 0.12], "world_wood_light"),
        ("cylinder", [0.5, 0, 0.2], [0.3, 0.03, 0.3], "world_porcelain"),
        ("sphere", [0.5, 0.05, 0.2], [0.07, 0.07, 0.07], "world_sign_red"),
        ("sphere", [0.56, 0.05, 0.14], [0.07, 0.07, 0.07], "world_sign_red"),
        ("sphere", [0.44, 0.05, 0.24], [0.07, 0.07, 0.07], "world_sign_red")],
        active=False, name="SandwichesAndStrawberries")
    task(s, "l30_basket", {"type": "UpdatedPick", "statement": "Fetch the picnic basket",
                           "Next": "@l30_unpackDrop", "ButtonSprite": "pick_tray",
                           "Pickeditem": "@l30_basketItem", "DropItem": "@l30_basketHeld",
                           "TwoHands": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                           "Sound": "tray_rattle", "Rotation": "@l30_basketSpot",
                           "EnableObjects": [], "DisableObjects": []},
         [25.4, 0.06, 198.4], z, name="FetchTheBasket")
    spot(s, "l30_basketSpot", z, [25.4, 0.06, 198.4], 0, name="BasketSpot")
    task(s, "l30_unpackDrop", {"type": "UpdatedPick", "statement": "Put the basket on the blanket",
                               "Next": "@l30_unpack", "ButtonSprite": "pick_tray",
                               "Pickeditem": "@l30_basketHeld", "DropItem": "@l30_basketOnBlanket",
                               "DropTray": True, "DelayOnOff": 0.5, "ExtraDelay": 0.3,
                               "Sound": "cup_clink", "Rotation": "@l30_unpackSpot",
                               "EnableObjects": ["@l30_food"], "DisableObjects": []},
         [23.4, 0.06, 198.6], z, active=False, name="PutTheBasketDown")
    spot(s, "l30_unpackSpot", z, [23.4, 0.06, 198.6], 0, name="UnpackSpot")
    task(s, "l30_unpack", perform("Sit down with the family", Dialogue=True), [23.4, 0.06, 198.6],
         z, name="TalkOnTheBlanket")

    # The son runs to the pond (a start position that sends him walking), the mother follows.
    spot(s, "l30_sonToPond", z, [20.6, 0.06, 201.2], 270, active=False, name="SonRunsToThePond",
         comps=[{"type": "PositionInitiate", "Player": "@son", "Navigate": True,
                 "Destination": "@l30_sonAtPond"}])
    # His arrival at the water brings up the feeding step, so the mother feeds them with him.
    spot(s, "l30_sonAtPond", z, [-19.4, 0.06, 204.0], 270, name="SonAtThePond", comps=[
        {"type": "BoxCollider", "size": [1.2, 2, 1.2], "center": [0, 1, 0], "isTrigger": True},
        {"type": "NextDestination", "name": "Son", "NextTarget": "@l30_sonAtPond", "stay": True,
         "anim": "Wave", "delaybefore": 0.1, "delayafter": 0.1, "EnableObjects": ["@l30_ducks"],
         "DisableObjects": []}])
    task(s, "l30_pondWay", checkpoint("l30_breadBag"), [0, 0.07, 202.0], z, size=(2.4, 2, 2.4),
         name="AcrossTheLawn")
    prop(s, "l30_breadBag", z, [-18.6, 0.2, 201.0], [
        ("box", [0, 0, 0], [0.25, 0.3, 0.15], "world_paint_yellow")], active=False,
        name="BagOfCrusts")
    for i, (x, zz) in enumerate([(-23.0, 201.0), (-24.5, 203.5), (-22.6, 204.8)]):
        prop(s, "l30_duck%d" % i, z, [x, 0.62, zz], [
            ("sphere", [0, 0, 0], [0.35, 0.22, 0.5], "world_bench_wood"),
            ("sphere", [0, 0.16, 0.2], [0.16, 0.16, 0.16], "world_leaves_dark"),
            ("box", [0, 0.14, 0.31], [0.06, 0.03, 0.1], "world_paint_yellow")],
            rot=[0, 90 + 40 * i, 0], name="Duck")
    prop(s, "l30_crumbs", z, [-21.8, 0.62, 202.0], [
        ("box", [0, 0, 0], [0.06, 0.02, 0.06], "world_wood_light"),
        ("box", [0.3, 0, 0.2], [0.06, 0.02, 0.06], "world_wood_light"),
        ("box", [-0.2, 0, -0.3], [0.06, 0.02, 0.06], "world_wood_light"),
        ("box", [0.1, 0, -0.5], [0.06, 0.02, 0.06], "world_wood_light")], active=False,
        name="BreadCrumbs")
    task(s, "l30_ducks", perform("Feed the ducks with your son", enables=["l30_crumbs"],
                                 Dialogue=True, TaskAnim="Wave", PlayerPosition="@l30_duckSpot",
                                 pos=True),
         [-19.6, 0.06, 202.2], z, active=False, name="FeedTheDucks")
    spot(s, "l30_duckSpot", z, [-19.6, 0.06, 202.2], 270, name="DuckSpot")
    spot(s, "l30_sonToBlanket", z, [-19.4, 0.06, 204.0], 90, active=False,
         name="SonRunsBack", comps=[{"type": "PositionInitiate", "Player": "@son",
                                     "Navigate": True, "Destination": "@l30_sonSeat"}])
    # On the way back: the litter left on the lawn goes into the park bin by the blanket.
    prop(s, "l30_bin", z, [18.6, 0.06, 196.6], [
        ("cylinder", [0, 0.45, 0], [0.6, 0.45, 0.6], "world_metal_dark"),
        ("cylinder", [0, 0.91, 0], [0.64, 0.02, 0.64], "world_steel")], name="ParkBin",
        extra=[{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [0.6, 0.9, 0.6],
                "obstacle": True}])
    litter = [("a drinks can", (-6.0, 197.0), [("cylinder", [0, 0, 0], [0.07, 0.06, 0.07], "world_sign_red")]),
              ("a sweet wrapper", (6.0, 209.0), [("box", [0, 0, 0], [0.16, 0.01, 0.1], "world_paint_yellow")]),
              ("a paper cup", (13.0, 191.5), [("cylinder", [0, 0, 0], [0.08, 0.06, 0.08], "world_shop_white")])]
    for i, (what, (x, zz), parts) in enumerate(litter):
        prop(s, "l30_litterItem%d" % i, z, [x + 0.5, 0.1, zz + 0.5], parts, name="Litter")
        prop(s, "l30_litterInBin%d" % i, z, [18.6, 0.75, 196.6], parts, active=False,
             name="LitterInTheBin")
        nxt = "l30_litter%d" % (i + 1) if i + 1 < len(litter) else "l30_back"
        task(s, "l30_litter%d" % i, {"type": "PickDropitem",
                                     "statement": "Pick up %s and put it in the bin" % what,
                                     "Next": "@" + nxt, "ButtonSprite": "pick_cup",
                                     "PickedItem": "@l30_litterItem%d" % i,
                                     "DropItem": "@l30_litterInBin%d" % i, "DelayOnOff": 1.0,
                                     "ExtraDelay": 0.3, "anim": "PickUp",
                                     "PlayerRotation": "@l30_litterSpot%d" % i,
                                     "EnableObjects": [], "DisableObjects": []},
             [x, 0.06, zz], z, active=False, name="PickUpLitter")
        spot(s, "l30_litterSpot%d" % i, z, [x, 0.06, zz], 45, name="LitterSpot")
    task(s, "l30_back", perform("Back to the blanket", Dialogue=True,
                                PlayerPosition="@l30_unpackSpot"),
         [22.5, 0.06, 198.6], z, name="BackToTheBlanket")
    success_view(s, n, [22.5, 1.0, 200.6])
    write(n, s)


# ---------------------------------------------------------------------------------------------
# Level 33: Birthday plans (house). A surprise party for the daughter, who is out: blow up the
# balloons, tie them to the dining chairs, then write the invitation at the son's desk (typed
# letter by letter) and tell him the plan.
# ---------------------------------------------------------------------------------------------
INVITATION = ("You're invited to a birthday party! Saturday at three o'clock, at our house. "
              "Games, cake and lots of balloons. It's a surprise, so shh!")


def level_33():
    n, z = 33, "zone33"
    s = Scene()
    zone(s, n, "Birthday plans! Your daughter's birthday is on Saturday and she is out at her "
               "friend's. Get the balloons ready and write the party invitation with your son.",
         [-5.0, 0.2, 4.6], 180,
         enables=["l33_sonSpot", "l33_fatherSpot", "l33_plan"], disables=["daughter"],
         talks=[talk([say("father", "She's at her friend's until four. That gives us two hours!",
                          "Talk"),
                      say("mother", "Balloons first, then the present goes somewhere she won't "
                          "look.", "Talk"),
                      say("father", "And the invitation? Our son wants to help with that.",
                          "Talk"),
                      say("mother", "Then we'll write it together at his desk.", "Wave")],
                     end_enable=["l33_balloons"], end_disable=["l33_plan"]),
                talk([say("son", "Is that the invitation? Let me read it!", "Wave"),
                      say("mother", "Every word. But not a peep to your sister.", "Talk"),
                      say("son", "My lips are sealed. Can I draw a cake on the back?", "Talk"),
                      say("mother", "The biggest cake you can draw. She's going to love it.",
                          "Wave", win=True)])])
    spot(s, "l33_sonSpot", z, [6.2, 5.2, 4.6], 270, active=False, name="SonSpot",
         comps=[{"type": "PositionInitiate", "Player": "@son"}])
    spot(s, "l33_fatherSpot", z, [-2.7, 0.2, 1.3], 250, active=False, name="FatherSpot",
         comps=[{"type": "PositionInitiate", "Player": "@father"}])
    task(s, "l33_plan", perform("Make a plan with the father", Dialogue=True,
                                PlayerPosition="@l33_planSpot"),
         [-3.7, 0.2, 1.5], z, name="MakeAPlan")
    spot(s, "l33_planSpot", z, [-3.7, 0.2, 1.5], 80, name="PlanSpot")

    # Three balloons over the coffee table, blown up one after another.
    colours = ["world_sign_red", "world_paint_yellow", "world_accent_son"]
    s.add("l33_balloonGroup", [], parent=z, pos=[-5.55, 0.2, 3.3], name="Balloons")
    for i, c in enumerate(colours):
        prop(s, "l33_balloon%d" % i, "l33_balloonGroup", [(i - 1) * 0.35, 1.3 + 0.15 * (i % 2), 0],
             [("sphere", [0, 0, 0], [0.32, 0.4, 0.32], c),
              ("cylinder", [0, -0.45, 0], [0.01, 0.5, 0.01], "world_porcelain")],
             active=False, name="Balloon")
    entries = [{"animObj": "@mother", "AnimName": "Talk", "waitInAnim": 1.2, "Sound": "fe_pop",
                "EnableObj": ["@l33_balloon%d" % i], "DisableObj": []} for i in range(3)]
    entries.append({"AnimName": "", "waitInAnim": 0.5, "Sound": "oven_ding", "EnableObj": [],
                    "DisableObj": []})
    task(s, "l33_balloons", {"type": "AnimationTask", "statement": "Blow up the balloons",
                             "Next": "@l33_bunch", "CamTarget": "@l33_balloonView",
                             "CamLerp": True, "lerpSec": 0.8, "PlayerPosition": "@l33_blowSpot",
                             "ButtonSprite": "pick_cup", "AnimObj": entries, "Enables": [],
                             "Disables": []},
         [-5.55, 0.2, 2.0], z, active=False, name="BlowUpTheBalloons")
    spot(s, "l33_blowSpot", z, [-5.55, 0.2, 2.1], 0, name="BlowSpot")
    spot(s, "l33_balloonView", z, [-3.4, 2.3, 0.9], -40, pitch=10, name="BalloonView")

    # The bunch in one hand, to the dining room, tied to the back of a chair.
    bunch = [("sphere", [(i - 1) * 0.3, 0.6 + 0.1 * (i % 2), 0], [0.3, 0.38, 0.3], c)
             for i, c in enumerate(colours)]
    bunch.append(("cylinder", [0, 0.2, 0], [0.01, 0.45, 0.01], "world_porcelain"))
    prop(s, "l33_balloonsHeld", "mother", [0.3, 1.0, 0.2], bunch, active=False,
         name="BalloonsInHand")
    prop(s, "l33_balloonsTied", z, [-4.5, 1.0, 10.55], bunch, active=False,
         name="BalloonsOnTheChair")
    task(s, "l33_bunch", {"type": "UpdatedPick", "statement": "Take the balloons to the dining room",
                          "Next": "@l33_tie", "ButtonSprite": "pick_cup",
                          "Pickeditem": "@l33_balloonGroup", "DropItem": "@l33_balloonsHeld",
                          "TwoHands": False, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                          "Rotation": "@l33_bunchSpot", "EnableObjects": [],
                          "DisableObjects": []},
         [-4.8, 0.2, 2.2], z, active=False, name="TakeTheBalloons")
    spot(s, "l33_bunchSpot", z, [-4.8, 0.2, 2.2], 320, name="BunchSpot")
    task(s, "l33_tie", {"type": "UpdatedPick", "statement": "Tie the balloons to a dining chair",
                        "Next": "@l33_hats", "ButtonSprite": "pick_cup",
                        "Pickeditem": "@l33_balloonsHeld", "DropItem": "@l33_balloonsTied",
                        "DropTray": True, "DelayOnOff": 0.5, "ExtraDelay": 0.3,
                        "Sound": "fe_pop", "Rotation": "@l33_tieSpot", "EnableObjects": [],
                        "DisableObjects": []},
         [-3.4, 0.2, 10.8], z, active=False, name="TieTheBalloons")
    spot(s, "l33_tieSpot", z, [-3.4, 0.2, 10.8], 260, name="TieSpot")

    # The present, from the dining table up to the parents' wardrobe where she won't look.
    gift = [("box", [0, 0, 0], [0.45, 0.3, 0.35], "world_accent_daughter"),
            ("box", [0, 0, 0], [0.47, 0.32, 0.06], "world_paint_yellow"),
            ("box", [0, 0, 0], [0.06, 0.32, 0.37], "world_paint_yellow")]
    prop(s, "l33_giftItem", z, [-4.0, 1.13, 9.4], gift, name="Present")
    prop(s, "l33_giftHeld", "mother", [0, 1.05, 0.45], gift, active=False, name="PresentInHands")
    prop(s, "l33_giftHidden", z, [-6.9, 5.55, 9.1], gift, active=False, name="PresentInTheWardrobe")
    # Party hats from the kitchen to the table, and the banner up in the hall.
    hats = [("cylinder", [dx, 0.09, 0], [0.12, 0.18, 0.12], mat)
            for dx, mat in ((-0.15, "world_paint_yellow"), (0.0, "world_sign_red"),
                            (0.15, "world_accent_son"))]
    prop(s, "l33_hatsInKitchen", z, [7.45, 1.15, 9.9], hats, rot=[0, 90, 0], name="PartyHats")
    prop(s, "l33_hatsOnTable", z, [-5.5, 0.98, 8.95], hats, active=False, name="HatsOnTheTable")
    task(s, "l33_hats", {"type": "PickDropitem", "statement": "Fetch the party hats from the kitchen",
                         "Next": "@l33_banner", "ButtonSprite": "pick_cup",
                         "PickedItem": "@l33_hatsInKitchen", "DropItem": "@l33_hatsOnTable",
                         "DelayOnOff": 1.0, "ExtraDelay": 0.3, "anim": "PickUp",
                         "PlayerRotation": "@l33_hatsSpot", "EnableObjects": [],
                         "DisableObjects": []},
         [6.7, 0.2, 9.8], z, active=False, name="FetchTheHats")
    spot(s, "l33_hatsSpot", z, [6.7, 0.2, 9.8], 90, name="HatsSpot")
    prop(s, "l33_bannerUp", z, [1.85, 3.0, 6.0], [
        ("box", [0, 0, 0], [0.03, 0.5, 2.4], "world_sign_red"),
        ("box", [-0.01, 0, 0], [0.03, 0.3, 2.0], "world_paint_yellow")], active=False,
        name="BirthdayBanner")
    task(s, "l33_banner", quiet("Hang the birthday banner in the hall", enables=["l33_bannerUp"],
                                late_enables=["l33_present"], late_disables=["l33_banner"],
                                wait=0.4, late=2.0, TaskAnim="PickUp",
                                PlayerPosition="@l33_bannerSpot", pos=True),
         [0.9, 0.2, 6.0], z, active=False, name="HangTheBanner")
    spot(s, "l33_bannerSpot", z, [0.9, 0.2, 6.0], 90, name="BannerSpot")
    task(s, "l33_present", {"type": "UpdatedPick", "statement": "Take the present up to the wardrobe",
                            "Next": "@l33_stairs", "ButtonSprite": "pick_tray",
                            "Pickeditem": "@l33_giftItem", "DropItem": "@l33_giftHeld",
                            "TwoHands": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                            "Rotation": "@l33_giftSpot", "EnableObjects": [],
                            "DisableObjects": []},
         [-3.0, 0.2, 9.4], z, active=False, name="TakeThePresent")
    spot(s, "l33_giftSpot", z, [-3.0, 0.2, 9.4], 270, name="GiftSpot")
    task(s, "l33_stairs", checkpoint("l33_landing"), [-1.2, 0.2, 2.4], z, active=False,
         name="ToTheStairs")
    task(s, "l33_landing", checkpoint("l33_hide"), [-1.0, 5.2, 10.7], z, size=(1.6, 2, 1.4),
         active=False, name="UpTheStairs")
    task(s, "l33_hide", {"type": "UpdatedPick", "statement": "Hide the present, then go to your son",
                         "Next": "@l33_sonsDoor", "ButtonSprite": "pick_tray",
                         "Pickeditem": "@l33_giftHeld", "DropItem": "@l33_giftHidden",
                         "DropTray": True, "DelayOnOff": 0.5, "ExtraDelay": 0.3,
                         "Rotation": "@l33_hideSpot", "EnableObjects": [], "DisableObjects": []},
         [-5.9, 5.2, 9.1], z, active=False, name="HideThePresent")
    spot(s, "l33_hideSpot", z, [-5.9, 5.2, 9.1], 270, name="HideSpot")
    # Then across the landing to the son's room and his desk.
    task(s, "l33_sonsDoor", checkpoint("l33_desk"), [1.2, 5.2, 3.0], z, size=(1.2, 2, 1.4),
         active=False, name="TheSonsRoom")
    write_it = perform("Write the invitation at the desk", enables=["l33_letter"],
                       disables=WALK_GUI, late_enables=["l33_sendBtn"], wait=0.3,
                       late=1.5 + 0.06 * len(INVITATION) + 1.0, TaskAnim="Stir",
                       PlayerPosition="@l33_deskSpot", pos=True, CamPos="@l33_deskView",
                       KeepControlsOff=True)
    task(s, "l33_desk", write_it, [3.7, 5.2, 3.4], z, active=False, name="WriteTheInvitation")
    spot(s, "l33_deskSpot", z, [3.7, 5.2, 3.4], 0, name="DeskSpot")
    spot(s, "l33_deskView", z, [2.6, 7.0, 2.4], 35, pitch=35, name="DeskView")
    # The invitation card on screen, written letter by letter; "Send" gives the walk back.
    s.add("l33_letter", [rect([0.5, 0.5], [0.5, 0.5], [0, 60], [1100, 560]),
                         image([1, 0.96, 0.86], "fe_panel")], parent="hud", active=False,
          name="Invitation")
    s.add("l33_letterTitle", [rect([0, 1], [1, 1], [0, -70], [-80, 90]),
                              text("Party invitation", 56, color=[0.75, 0.2, 0.35])],
          parent="l33_letter", name="Title")
    s.add("l33_letterText", [rect([0, 0], [1, 1], [0, -20], [-120, -200]),
                             text("", 44, color=[0.22, 0.17, 0.12]), {"type": "AudioSource"},
                             {"type": "T_Text", "Statement": INVITATION, "MyText": "@l33_letterText",
                              "clip": "typewriter_key"}],
          parent="l33_letter", name="Text")
    hud_button(s, "l33_sendBtn", "Send",
               [{"call": "@l33_letter.SetActive", "arg": 0}] +
               [{"call": "@%s.SetActive" % g, "arg": 1} for g in WALK_GUI + PLAY_GUI] +
               [{"call": "@gm.GuiOn"}] +
               [{"call": "@l33_sonTalk.SetActive", "arg": 1},
                {"call": "@l33_desk.SetActive", "arg": 0},
                {"call": "@l33_sendBtn.SetActive", "arg": 0}],
               pos=(0, 160), anchor=(0.5, 0), color=(0.75, 0.2, 0.35), name="SendButton")
    task(s, "l33_sonTalk", perform("Show your son the invitation", Dialogue=True,
                                   PlayerPosition="@l33_sonTalkSpot"),
         [5.0, 5.2, 4.6], z, name="ShowYourSon")
    spot(s, "l33_sonTalkSpot", z, [5.0, 5.2, 4.6], 90, name="SonTalkSpot")
    success_view(s, n, [4.6, 6.3, 4.2])
    write(n, s)


def rain(s, id, parent, centre, size, drops, seed):
    """Rain streaks over an area: one drawn object of thin, pale streaks at fixed places."""
    parts = []
    x = seed
    for _ in range(drops):
        x = (x * 1103515245 + 12345) % 2147483648
        dx = (x % 1000) / 1000.0 - 0.5
        x = (x * 1103515245 + 12345) % 2147483648
        dz = (x % 1000) / 1000.0 - 0.5
        x = (x * 1103515245 + 12345) % 2147483648
        dy = (x % 1000) / 1000.0
        parts.append(("box", [round(dx * size[0], 2), round(0.4 + dy * size[1], 2),
                              round(dz * size[2], 2)], [0.02, 0.45, 0.02], "world_glass"))
    return prop(s, id, parent, centre, parts, name="Rain")


# ---------------------------------------------------------------------------------------------
# Level 35: Rainy day (house). The son is bored; a paper boat is folded at the dining table and
# carried through the kitchen's sliding garden door (open while someone stands at it) to the
# big puddle, where it drifts and the camera follows it.
# ---------------------------------------------------------------------------------------------
def level_35():
    n, z = 35, "zone35"
    s = Scene()
    zone(s, n, "Rainy day! It has rained all morning and your son is bored. Find something fun "
               "to do together.",
         [-0.2, 0.2, 2.0], 276,
         enables=["l35_sonSpot", "l35_fatherSpot", "l35_son"],
         talks=[
             talk([say("son", "It's been raining for ever. There's NOTHING to do.", "Talk"),
                   say("mother", "Nothing? Then let's fold a paper boat and sail it.", "Wave"),
                   say("son", "Sail it where?", "Talk"),
                   say("mother", "In the giant puddle by the back door, of course!", "Wave")],
                  end_enable=["l35_paper"], end_disable=["l35_son"]),
             talk([say("son", "Did you see? It sailed right across the puddle!", "Wave"),
                   say("mother", "Captain of the puddle sea! Keep that towel on, you're soaked.",
                       "Talk"),
                   say("son", "Can we make a whole fleet tomorrow?", "Wave"),
                   say("mother", "A whole fleet, if it rains again. Hot chocolate first!", "Wave",
                       win=True)])])
    spot(s, "l35_sonSpot", z, [-4.6, 0.2, 1.0], 180, active=False, name="SonAtTheWindow",
         comps=[{"type": "PositionInitiate", "Player": "@son"}])
    spot(s, "l35_fatherSpot", z, [-3.95, 0.2, 3.85], 270, active=False, name="FatherOnTheSofa",
         comps=[{"type": "PositionInitiate", "Player": "@father"}])
    rain(s, "l35_rainGarden", z, [0, 0.05, 19.0], [28, 4.5, 13], 160, 7)
    rain(s, "l35_rainFront", z, [0, 0.05, -6.0], [28, 4.5, 13], 120, 11)
    prop(s, "l35_puddle", z, [3.2, 0.065, 17.7], [
        ("cylinder", [0, 0, 0], [2.8, 0.01, 4.2], "world_water")], name="BigPuddle")

    task(s, "l35_son", perform("Talk to your son", Dialogue=True, PlayerPosition="@l35_sonTalkSpot"),
         [-4.6, 0.2, 2.3], z, active=False, name="TalkToYourSon")
    spot(s, "l35_sonTalkSpot", z, [-4.6, 0.2, 2.3], 180, name="SonTalkSpot")

    # Paper for the boat: yesterday's newspaper, from the father on the sofa.
    paper = [("box", [0, 0, 0], [0.42, 0.03, 0.3], "world_shop_white"),
             ("box", [0, 0.02, 0], [0.36, 0.005, 0.24], "world_books")]
    prop(s, "l35_paperOnSofa", z, [-3.7, 0.72, 4.45], paper, name="Newspaper")
    prop(s, "l35_paperOnTable", z, [-4.4, 0.99, 9.2], paper, active=False, name="NewspaperOnTable")
    task(s, "l35_paper", {"type": "PickDropitem",
                          "statement": "Ask your husband for yesterday's newspaper",
                          "Next": "@l35_fold", "ButtonSprite": "pick_cup",
                          "PickedItem": "@l35_paperOnSofa", "DropItem": "@l35_paperOnTable",
                          "DelayOnOff": 1.0, "ExtraDelay": 0.3, "anim": "PickUp",
                          "PlayerRotation": "@l35_paperSpot", "EnableObjects": [],
                          "DisableObjects": []},
         [-2.9, 0.2, 4.4], z, active=False, name="AskForTheNewspaper")
    spot(s, "l35_paperSpot", z, [-2.9, 0.2, 4.4], 270, name="PaperSpot")

    # Folding the boat at the dining table.
    boat = [("box", [0, 0, 0], [0.26, 0.05, 0.12], "world_porcelain"),
            ("box", [0, 0.07, 0], [0.02, 0.12, 0.1], "world_porcelain", [0, 0, 0]),
            ("box", [0, 0.05, 0], [0.18, 0.08, 0.02], "world_porcelain", [0, 90, 0])]
    prop(s, "l35_boatOnTable", z, [-4.4, 1.0, 9.2], boat, active=False, name="PaperBoat")
    fold = quiet("Fold a paper boat at the dining table", enables=["l35_boatOnTable"],
                 disables=["l35_paperOnTable"],
                 late_enables=["l35_boat"], late_disables=["l35_fold"], wait=0.3, late=3.5,
                 TaskAnim="Stir", PlayerPosition="@l35_foldSpot", pos=True,
                 CamPos="@l35_foldView")
    task(s, "l35_fold", fold, [-3.6, 0.2, 9.2], z, name="FoldTheBoat")
    spot(s, "l35_foldSpot", z, [-3.6, 0.2, 9.2], 270, name="FoldSpot")
    spot(s, "l35_foldView", z, [-2.6, 2.4, 7.4], -35, pitch=30, name="FoldView")
    prop(s, "l35_boatHeld", "mother", [0.3, 1.0, 0.3], boat, active=False, name="BoatInHand")
    task(s, "l35_boat", {"type": "UpdatedPick", "statement": "Take the boat to the garden door",
                         "Next": "@l35_toDoor", "ButtonSprite": "pick_cup",
                         "Pickeditem": "@l35_boatOnTable", "DropItem": "@l35_boatHeld",
                         "TwoHands": False, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                         "Rotation": "@l35_foldSpot", "EnableObjects": ["@l35_sonFollows"],
                         "DisableObjects": []},
         [-3.6, 0.2, 9.2], z, active=False, name="TakeTheBoat")
    # The son comes along and waits inside by the door.
    spot(s, "l35_sonFollows", z, [-4.6, 0.2, 1.0], 180, active=False, name="SonFollows",
         comps=[{"type": "TakePosition", "Obj": "@son", "meshOn": True,
                 "Destination": "@l35_sonByTheDoor"}])
    spot(s, "l35_sonByTheDoor", z, [2.7, 0.2, 10.1], 30, name="SonByTheDoor")

    # The sliding garden door: open while someone stands at it; the rain blows in on the mat.
    s.add("l35_door", [{"type": "AnimationController", "controller": "sliding_door"}], parent=z,
          pos=[3.8, 0.2, 11.95], name="SlidingDoor")
    prop(s, "l35_doorLeaf", "l35_door", [0, 0, 0], [
        ("box", [0, 1.1, 0], [1.2, 2.2, 0.05], "world_glass"),
        ("box", [0.58, 1.1, 0], [0.05, 2.2, 0.07], "world_metal_dark"),
        ("box", [-0.58, 1.1, 0], [0.05, 2.2, 0.07], "world_metal_dark")], name="Leaf")
    prop(s, "l35_wetMat", z, [3.8, 0.215, 11.2], [
        ("box", [0, 0, 0], [1.1, 0.01, 0.7], "world_water")], active=False, name="WetDoormat")
    s.add("l35_doorVolume", [{"type": "BoxCollider", "size": [1.6, 2, 2.8], "isTrigger": True},
                             {"type": "CloseDoor", "Door": "@l35_door",
                              "EnableObj": ["@l35_wetMat"], "DisableObj": []}],
          parent=z, pos=[3.8, 1.2, 11.9], name="SlidingDoorVolume")
    task(s, "l35_toDoor", checkpoint("l35_puddleDrop"), [3.8, 0.2, 10.9], z, size=(1.2, 2, 0.8),
         active=False, name="ToTheGardenDoor")

    # The boat goes on the puddle and drifts; a camera watches it go.
    prop(s, "l35_boatOnWater", z, [3.0, 0.1, 16.3], boat, active=False, rot=[0, 20, 0],
         name="BoatOnThePuddle",
         extra=[{"type": "TargetMove", "forwardSpeed": 0.25, "rightSpeed": 0.04}])
    task(s, "l35_puddleDrop", {"type": "UpdatedPick", "statement": "Sail the boat on the puddle",
                               "Next": "@l35_boatOnWater", "ButtonSprite": "pick_cup",
                               "Pickeditem": "@l35_boatHeld", "DropItem": "@l35_boatOnWater",
                               "DropTray": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                               "KeepControlsOff": True, "Rotation": "@l35_puddleSpot",
                               "EnableObjects": ["@l35_boatView"], "DisableObjects": []},
         [3.0, 0.05, 15.3], z, active=False, name="SailTheBoat")
    spot(s, "l35_puddleSpot", z, [3.0, 0.05, 15.3], 10, name="PuddleSpot")
    s.add("l35_boatView", [{"type": "InputScene", "Camera": "@l35_boatCam",
                            "FinalPoint": "@l35_boatViewEnd", "CameraLookAt": "@l35_boatOnWater",
                            "SceneTime": 2.5, "StartDelay": 2.5, "PersonCam": True,
                            "EnableSt": ["@inputBtn"], "DisableSt": refs(WALK_GUI),
                            "ClickEnable": [], "ClickDisable": [],
                            "EnableEnd": refs(WALK_GUI) + ["@l35_boatAshore", "@l35_towel"],
                            "DisableEnd": ["@l35_boatOnWater"]}],
          parent=z, active=False, name="BoatView")
    s.add("l35_boatCam", [{"type": "Camera", "fieldOfView": 50, "kind": "cutscene",
                           "clearColor": [0.5, 0.55, 0.62]}],
          parent="l35_boatView", pos=[0.6, 1.6, 14.6], rot=[25, 30, 0], name="BoatCamera")
    spot(s, "l35_boatViewEnd", z, [1.6, 0.7, 16.0], name="BoatViewEnd")
    prop(s, "l35_boatAshore", z, [3.8, 0.1, 19.4], boat, active=False, rot=[0, 20, 0],
         name="BoatAcrossThePuddle")

    # Once the son is dry: the rain blew in on the doormat while the door stood open, mop it up.
    prop(s, "l35_mopHeld", "mother", [0.35, 0.7, 0.45], [
        ("cylinder", [0, 0, 0], [0.04, 0.7, 0.04], "world_wood_light"),
        ("box", [0, -0.68, 0.05], [0.3, 0.06, 0.12], "world_shop_white")],
         active=False, name="MopInHand")
    task(s, "l35_mop", quiet("Mop up the wet doormat", enables=["l35_mopHeld"],
                             disables=["l35_wetMat"], late_enables=["l35_kettle"],
                             late_disables=["l35_mopHeld", "l35_mop"], wait=0.4, late=3.0,
                             TaskAnim="Clean", PlayerPosition="@l35_mopSpot", pos=True),
         [3.8, 0.2, 10.2], z, size=(1.2, 2, 1.0), active=False, name="MopTheDoormat")
    spot(s, "l35_mopSpot", z, [3.8, 0.2, 10.2], 0, name="MopSpot")

    # The son came back in wet: a towel from the bathroom for him.
    towel = [("box", [0, 0, 0], [0.5, 0.08, 0.35], "world_bedding_daughter"),
             ("box", [0, -0.12, 0.17], [0.5, 0.25, 0.03], "world_bedding_daughter")]
    prop(s, "l35_towelItem", z, [5.0, 0.95, 0.3], towel, name="Towel")
    prop(s, "l35_towelHeld", "mother", [0, 1.05, 0.45], towel, active=False,
         name="TowelInHands")
    prop(s, "l35_towelOnSon", "son", [0, 1.05, -0.02], towel, active=False,
         name="TowelOnTheSon")
    task(s, "l35_towel", {"type": "UpdatedPick", "statement": "Fetch a towel from the bathroom",
                          "Next": "@l35_towelDrop", "ButtonSprite": "pick_tray",
                          "Pickeditem": "@l35_towelItem", "DropItem": "@l35_towelHeld",
                          "TwoHands": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                          "Rotation": "@l35_towelSpot", "EnableObjects": [],
                          "DisableObjects": []},
         [5.0, 0.2, 1.4], z, active=False, name="FetchATowel")
    spot(s, "l35_towelSpot", z, [5.0, 0.2, 1.4], 180, name="TowelSpot")
    task(s, "l35_towelDrop", {"type": "UpdatedPick", "statement": "Wrap your son in the towel",
                              "Next": "@l35_mop", "ButtonSprite": "pick_tray",
                              "Pickeditem": "@l35_towelHeld", "DropItem": "@l35_towelOnSon",
                              "DropTray": True, "DelayOnOff": 0.4, "ExtraDelay": 0.3,
                              "Rotation": "@l35_insideSpot", "EnableObjects": [],
                              "DisableObjects": []},
         [3.7, 0.2, 9.7], z, active=False, name="WrapYourSon")
    # Hot chocolate: the milk warms on the hob.
    prop(s, "l35_pan", z, [7.5, 1.2, 7.0], [
        ("cylinder", [0, 0, 0], [0.26, 0.1, 0.26], "world_steel"),
        ("cylinder", [0, 0.04, 0], [0.22, 0.02, 0.22], "world_wood_dark")], active=False,
         name="HotChocolatePan")
    task(s, "l35_kettle", quiet("Warm some milk for hot chocolate", enables=["l35_pan"],
                                late_enables=["l35_inside"], late_disables=["l35_kettle"],
                                wait=0.4, late=2.5, TaskAnim="Stir", Sound="cup_clink",
                                PlayerPosition="@l35_hobSpot", pos=True),
         [6.6, 0.2, 7.0], z, active=False, name="WarmTheMilk")
    spot(s, "l35_hobSpot", z, [6.6, 0.2, 7.0], 90, name="HobSpot")
    task(s, "l35_inside", perform("Talk to your son", Dialogue=True,
                                  PlayerPosition="@l35_insideSpot"),
         [3.7, 0.2, 9.7], z, active=False, name="BackInside")
    spot(s, "l35_insideSpot", z, [3.7, 0.2, 9.7], 250, name="InsideSpot")
    success_view(s, n, [3.6, 1.2, 8.8])
    write(n, s)


# ---------------------------------------------------------------------------------------------
# Level 37: Garden work (garden). The father hands out the jobs: weed the west bed, take the
# weeds to the compost bin (a footprint trail shows the way), plant the seedlings in the next
# bed and water them; then he comes over for the talk that ends the day's work.
# ---------------------------------------------------------------------------------------------
def level_37():
    n, z = 37, "zone37"
    s = Scene()
    zone(s, n, "Garden work! The flower beds are full of weeds. Ask the father what needs doing, "
               "then weed, compost, plant and water.",
         [3.8, 0.05, 16.0], 80,
         enables=["l37_fatherSpot", "l37_greet"],
         talks=[talk([say("father", "Morning! The beds have gone wild while we were busy.",
                          "Talk"),
                      say("mother", "Where do I start?", "Talk"),
                      say("father", "Pull the weeds in the west bed, the compost bin is behind "
                          "the shed. Then the seedlings go in next door.", "Talk"),
                      say("mother", "Gloves on. Let's get digging!", "Wave")],
                     end_enable=["l37_weed"], end_disable=["l37_jobs"]),
                talk([say("father", "Look at that! Not a weed left, and the seedlings are in.",
                          "Wave"),
                      say("mother", "And the compost bin is full to the top.", "Talk"),
                      say("father", "We'll have flowers by the end of the month.", "Talk"),
                      say("mother", "Then we'll have tea out here and watch them grow.", "Wave",
                          win=True)])])
    spot(s, "l37_fatherSpot", z, [9.6, 0.05, 16.4], 240, active=False, name="FatherByTheShed",
         comps=[{"type": "PositionInitiate", "Player": "@father"}])

    # Greeting the father: he waves, the gloves come out; a moment later he explains the jobs.
    prop(s, "l37_gloves", z, [8.7, 0.08, 15.6], [
        ("box", [0, 0, 0], [0.16, 0.05, 0.22], "world_paint_yellow"),
        ("box", [0.2, 0, 0.05], [0.16, 0.05, 0.22], "world_paint_yellow"),
        ("box", [0.45, 0.02, 0], [0.06, 0.03, 0.3], "world_steel")], active=False,
        name="GlovesAndTrowel")
    # The talk comes up at once, where she walks in: brought up late it appeared on the spot she
    # had walked on from, and she had to come back to it.
    task(s, "l37_greet", {"type": "AnimationOnObject", "Obj": "@father", "AnimPlay": "Wave",
                          "PlayerTag": "Player", "EnableObjects": ["@l37_gloves", "@l37_jobs"],
                          "DisableObjects": ["@l37_greet"], "LateTime": 1.5,
                          "LateEnableObjects": [], "LateDisableObjects": ["@l37_gloves"]},
         [8.2, 0.05, 16.0], z, active=False, name="AskTheFather")
    task(s, "l37_jobs", perform("Ask what needs doing", Dialogue=True,
                                PlayerPosition="@l37_jobsSpot"),
         [8.2, 0.05, 16.0], z, name="WhatNeedsDoing")
    spot(s, "l37_jobsSpot", z, [8.2, 0.05, 16.0], 60, name="JobsSpot")

    # Weeding the west bed.
    weeds = [("sphere", [dx, 0.05, dz], [0.22, 0.18, 0.22], "world_leaves_dark")
             for dx, dz in [(-0.6, -0.4), (0.1, 0.5), (0.5, -0.3), (-0.2, 0.1), (0.7, 0.6)]]
    prop(s, "l37_weeds", z, [-11.0, 0.45, 24.0], weeds, name="Weeds")
    weed = quiet("Pull the weeds out of the west bed", late_enables=["l37_pileItem", "l37_pile"],
                 late_disables=["l37_weeds", "l37_weed"], wait=0.3, late=3.0, TaskAnim="PickUp",
                 PlayerPosition="@l37_weedSpot", pos=True, CamPos="@l37_weedView")
    task(s, "l37_weed", weed, [-11.0, 0.05, 22.4], z, name="PullTheWeeds")
    spot(s, "l37_weedSpot", z, [-11.0, 0.05, 22.4], 0, name="WeedSpot")
    spot(s, "l37_weedView", z, [-8.6, 2.6, 20.0], -40, pitch=30, name="WeedView")

    # The pile of weeds, carried to the compost bin behind the shed along a trail of prints.
    pile = [("sphere", [0, 0, 0], [0.55, 0.3, 0.45], "world_leaves_dark"),
            ("sphere", [0.15, 0.12, 0.05], [0.3, 0.2, 0.3], "world_leaves")]
    prop(s, "l37_pileItem", z, [-9.6, 0.2, 21.8], pile, active=False, name="PileOfWeeds")
    prop(s, "l37_pileHeld", "mother", [0, 1.05, 0.45], pile, active=False, name="WeedsInHands")
    prop(s, "l37_pileInBin", z, [13.2, 1.05, 24.3], pile, active=False, name="WeedsOnTheCompost")
    task(s, "l37_pile", {"type": "UpdatedPick", "statement": "Take the weeds to the compost bin",
                         "Next": "@l37_compost", "ButtonSprite": "pick_tray",
                         "Pickeditem": "@l37_pileItem", "DropItem": "@l37_pileHeld",
                         "TwoHands": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                         "Rotation": "@l37_pileSpot", "EnableObjects": ["@l37_trail"],
                         "DisableObjects": []},
         [-9.6, 0.05, 21.0], z, active=False, name="GatherTheWeeds")
    spot(s, "l37_pileSpot", z, [-9.6, 0.05, 21.0], 0, name="PileSpot")
    prop(s, "l37_bin", z, [13.2, 0.05, 24.3], [
        ("box", [0, 0.45, 0], [1.4, 0.9, 1.2], "world_wood_dark"),
        ("box", [0, 0.91, 0], [1.2, 0.04, 1.0], "world_leaves_dark")], name="CompostBin",
        extra=[{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.4, 0.9, 1.2],
                "obstacle": True}])
    spot(s, "l37_binGoal", z, [11.6, 0.05, 24.0], name="TrailGoal")
    spot(s, "l37_guide", z, [-9.6, 0.05, 21.0], name="TrailGuide", comps=[
        {"type": "NavAgent", "enabled": False, "speed": 6.5, "acceleration": 50},
        {"type": "NavMeshMove", "enabled": False, "Destination": "@l37_binGoal", "speed": 6.5,
         "StoppingDistance": 0.7}])
    prop(s, "l37_print", z, [0, -5, 0], [
        ("box", [-0.09, 0, 0], [0.1, 0.01, 0.22], "l2_footprint"),
        ("box", [0.09, 0, 0.18], [0.1, 0.01, 0.22], "l2_footprint")], active=False,
        name="Footprint")
    s.add("l37_trail", [{"type": "FootPrint_Instan", "NavObj": "@l37_guide",
                         "FootPrint": "@l37_print", "heightAdjustment": 0.03,
                         "printingSpeed": 0.2}], parent=z, active=False, name="FootprintTrail")
    task(s, "l37_compost", {"type": "UpdatedPick", "statement": "Tip the weeds on the compost",
                            "Next": "@l37_tray", "ButtonSprite": "pick_tray",
                            "Pickeditem": "@l37_pileHeld", "DropItem": "@l37_pileInBin",
                            "DropTray": True, "DelayOnOff": 0.5, "ExtraDelay": 0.3,
                            "Sound": "tray_rattle", "Rotation": "@l37_compostSpot",
                            "EnableObjects": [], "DisableObjects": ["@l37_trail"]},
         [11.6, 0.05, 24.0], z, active=False, name="TipTheWeeds")
    spot(s, "l37_compostSpot", z, [11.6, 0.05, 24.0], 90, name="CompostSpot")

    # The seedlings wait in their tray by the shed door; it is carried over to the next bed.
    tray = [("box", [0, 0, 0], [0.7, 0.08, 0.45], "world_wood_light")] + [
        ("cylinder", [dx, 0.1, dz], [0.1, 0.12, 0.1], "world_leaves")
        for dx in (-0.2, 0, 0.2) for dz in (-0.1, 0.1)]
    prop(s, "l37_trayByShed", z, [10.1, 0.1, 18.7], tray, name="SeedlingTray")
    prop(s, "l37_trayHeld", "mother", [0, 1.0, 0.45], tray, active=False, name="TrayInHands")
    prop(s, "l37_trayOnBed", z, [-7.9, 0.5, 23.1], tray, active=False, name="TrayOnTheBed")
    task(s, "l37_tray", {"type": "UpdatedPick", "statement": "Fetch the seedlings from the shed",
                         "Next": "@l37_trayDown", "ButtonSprite": "pick_tray",
                         "Pickeditem": "@l37_trayByShed", "DropItem": "@l37_trayHeld",
                         "TwoHands": True, "DelayOnOff": 0.4, "ExtraDelay": 0.2,
                         "Rotation": "@l37_shedSpot", "EnableObjects": [], "DisableObjects": []},
         [9.7, 0.05, 18.7], z, active=False, name="FetchTheSeedlings")
    spot(s, "l37_shedSpot", z, [9.7, 0.05, 18.7], 90, name="ShedSpot")
    task(s, "l37_trayDown", {"type": "UpdatedPick", "statement": "Set the tray down by the next bed",
                             "Next": "@l37_plant", "ButtonSprite": "pick_tray",
                             "Pickeditem": "@l37_trayHeld", "DropItem": "@l37_trayOnBed",
                             "DropTray": True, "DelayOnOff": 0.4, "ExtraDelay": 0.3,
                             "Rotation": "@l37_plantSpot", "EnableObjects": [],
                             "DisableObjects": []},
         [-7.0, 0.05, 22.4], z, active=False, name="SetTheTrayDown")

    # Planting and watering the next bed; the father walks over to see.
    seedlings = [("cylinder", [dx, 0.08, dz], [0.12, 0.16, 0.12], "world_leaves")
                 for dx in (-0.6, 0, 0.6) for dz in (-0.4, 0.4)]
    prop(s, "l37_seedlings", z, [-7.0, 0.45, 24.0], seedlings, active=False, name="Seedlings")
    plant = quiet("Plant the seedlings in the next bed", enables=["l37_seedlings"],
                  disables=["l37_trayOnBed"],
                  late_enables=["l37_fill"], late_disables=["l37_plant"], wait=0.3, late=2.5,
                  TaskAnim="PickUp", PlayerPosition="@l37_plantSpot", pos=True)
    task(s, "l37_plant", plant, [-7.0, 0.05, 22.4], z, active=False, name="PlantTheSeedlings")
    spot(s, "l37_plantSpot", z, [-7.0, 0.05, 22.4], 0, name="PlantSpot")
    prop(s, "l37_spray", z, [-7.0, 0.75, 23.3], [
        ("cylinder", [0, 0, 0], [0.08, 0.5, 0.08], "world_water"),
        ("sphere", [0, -0.3, 0], [0.5, 0.08, 0.5], "world_water")], active=False,
        name="WaterSpray")
    prop(s, "l37_wetSoil", z, [-7.0, 0.46, 24.0], [
        ("box", [0, 0, 0], [1.9, 0.01, 1.9], "world_water")], active=False, name="WetSoil")
    # The watering can is filled at the garden tap by the back door first.
    prop(s, "l37_canHeld", "mother", [0.32, 0.55, 0.2], [
        ("cylinder", [0, 0, 0], [0.22, 0.26, 0.22], "world_cross_green"),
        ("cylinder", [0.16, 0.08, 0], [0.04, 0.22, 0.04], "world_cross_green", [0, 0, 50])],
         active=False, name="WateringCan")
    task(s, "l37_fill", quiet("Fill the watering can at the garden tap", enables=["l37_canHeld"],
                              late_enables=["l37_water"], late_disables=["l37_fill"], wait=0.3,
                              late=2.0, TaskAnim="PickUp", Sound="scrub",
                              PlayerPosition="@l37_tapSpot", pos=True),
         [6.8, 0.05, 12.9], z, size=(1.2, 2, 1.2), active=False, name="FillTheCan")
    spot(s, "l37_tapSpot", z, [6.8, 0.05, 12.9], 180, name="TapSpot")
    water = quiet("Water the seedlings", enables=["l37_spray"],
                  late_enables=["l37_wetSoil", "l37_fatherComes"],
                  late_disables=["l37_spray", "l37_water", "l37_canHeld"], wait=0.3, late=3.0,
                  TaskAnim="Water", PlayerPosition="@l37_waterSpot", pos=True,
                  CamPos="@l37_waterView")
    task(s, "l37_water", water, [-6.2, 0.05, 22.3], z, active=False, name="WaterTheSeedlings")
    spot(s, "l37_waterSpot", z, [-6.2, 0.05, 22.3], 340, name="WaterSpot")
    spot(s, "l37_waterView", z, [-4.0, 2.4, 20.4], -50, pitch=25, name="WaterView")
    spot(s, "l37_fatherComes", z, [9.6, 0.05, 16.4], 240, active=False, name="FatherComesOver",
         comps=[{"type": "TakePosition", "Obj": "@father", "meshOn": True,
                 "Destination": "@l37_fatherAtBed"}])
    # His arrival brings up the talk.
    spot(s, "l37_fatherAtBed", z, [-8.9, 0.05, 21.2], 60, name="FatherAtTheBeds", comps=[
        {"type": "BoxCollider", "size": [1.2, 2, 1.2], "center": [0, 1, 0], "isTrigger": True},
        {"type": "NextDestination", "name": "Father", "NextTarget": "@l37_fatherAtBed",
         "stay": True, "anim": "Wave", "delaybefore": 0.1, "delayafter": 0.1,
         "EnableObjects": ["@l37_talk"], "DisableObjects": []}])
    task(s, "l37_talk", perform("Show the father the beds", Dialogue=True,
                                PlayerPosition="@l37_talkSpot"),
         [-7.8, 0.05, 21.0], z, active=False, name="ShowTheFather")
    spot(s, "l37_talkSpot", z, [-7.8, 0.05, 21.0], 250, name="TalkSpot")
    success_view(s, n, [-6.0, 1.0, 21.0])
    write(n, s)


# ---------------------------------------------------------------------------------------------
# Level 38: Evening walk (the park). The family sets off from the park entrance on its own: the
# father and the daughter stroll to the pond bench, the son runs ahead to the far bench. The
# mother follows the path round the park from point to point, finds the son, meets everyone at
# the pond at sunset and leads them home to the park gate.
# ---------------------------------------------------------------------------------------------
def level_38():
    n, z = 38, "zone38"
    s = Scene()
    zone(s, n, "Evening walk! The family has gone ahead into the park. Follow the path round the "
               "football pitch, catch up with your son, then meet everyone by the pond.",
         [0, 0.12, 180.5], 0,
         enables=["l38_fatherGoes", "l38_daughterGoes", "l38_sonGoes", "l38_walk0"],
         talks=[
             talk([say("son", "Mum! Shh... there's a hedgehog under the bench!", "Wave"),
                   say("mother", "So there is. Let's leave him to his supper.", "Talk"),
                   say("son", "I'll race you to the pond!", "Wave")],
                  end_enable=["l38_sonToPond", "l38_walk3"], end_disable=["l38_hedgehogTalk"]),
             talk([say("father", "Just in time. Look at the sun on the water.", "Talk"),
                   say("daughter", "The ducks are going to bed too.", "Talk"),
                   say("mother", "And so are we, soon. Let's walk home together.", "Wave")],
                  end_enable=["l38_homeFather", "l38_homeDaughter", "l38_homeSon", "l38_gate"],
                  end_disable=["l38_pond"])])

    # The family walks ahead from the entrance (start positions that send them walking); a stop
    # at the pond bench sets each of them standing when they arrive.
    def goes(id, member, pos, dest, yaw=0):
        spot(s, id, z, pos, yaw, active=False, name=member.capitalize() + "SetsOff",
             comps=[{"type": "PositionInitiate", "Player": "@" + member, "Navigate": True,
                     "Destination": "@" + dest}])

    goes("l38_fatherGoes", "father", [1.6, 0.12, 183.0], "l38_fatherBench")
    goes("l38_daughterGoes", "daughter", [2.4, 0.12, 182.2], "l38_daughterBench")
    goes("l38_sonGoes", "son", [-1.4, 0.12, 183.0], "l38_sonBench")
    for id, name, pos, yaw in [("l38_fatherBench", "Father", [-28.6, 0.06, 210.1], 180),
                               ("l38_daughterBench", "Daughter", [-27.4, 0.06, 210.0], 180)]:
        spot(s, id, z, pos, yaw, name=name + "Stop", comps=[
            {"type": "BoxCollider", "size": [1.2, 2, 1.2], "center": [0, 1, 0],
             "isTrigger": True},
            {"type": "NavStop", "name": name}])
    spot(s, "l38_sonBench", z, [28.9, 0.06, 265.0], 270, name="SonAtTheBench", comps=[
        {"type": "BoxCollider", "size": [1.2, 2, 1.2], "center": [0, 1, 0], "isTrigger": True},
        {"type": "NextDestination", "name": "Son", "NextTarget": "@l38_sonBench", "stay": True,
         "anim": "Wave", "delaybefore": 0.1, "delayafter": 0.1,
         "EnableObjects": ["@l38_hedgehogTalk"], "DisableObjects": []}])
    prop(s, "l38_hedgehog", z, [30.6, 0.1, 265.6], [
        ("sphere", [0, 0.08, 0], [0.3, 0.18, 0.38], "world_wood_dark"),
        ("sphere", [0, 0.06, 0.2], [0.1, 0.08, 0.1], "world_bench_wood")], name="Hedgehog")

    # The path: past the lamp posts to the east side of the pitch and the far bench.
    walk = [("l38_walk0", [8.0, 0.07, 200.0], "Walk into the park"),
            ("l38_walk1", [26.0, 0.07, 228.0], "Along the east path"),
            ("l38_walk2", [26.0, 0.07, 252.0], "Past the football pitch")]
    for i, (id, pos, name) in enumerate(walk):
        # The last point leads nowhere new: the son's arrival at the bench brings the talk.
        nxt = walk[i + 1][0] if i + 1 < len(walk) else "l38_hedgehog"
        task(s, id, checkpoint(nxt), pos, z, size=(3.0, 2, 3.0), ring=2.0, active=False,
             name=name.replace(" ", ""))
    task(s, "l38_hedgehogTalk", perform("Catch up with your son", Dialogue=True,
                                        PlayerPosition="@l38_hedgehogSpot"),
         [27.6, 0.06, 264.2], z, active=False, name="CatchUpWithYourSon")
    spot(s, "l38_hedgehogSpot", z, [27.6, 0.06, 264.2], 80, name="HedgehogSpot")
    spot(s, "l38_sonToPond", z, [28.9, 0.06, 265.0], 270, active=False, name="SonRunsToThePond",
         comps=[{"type": "PositionInitiate", "Player": "@son", "Navigate": True,
                 "Destination": "@l38_sonAtPond"}])
    spot(s, "l38_sonAtPond", z, [-26.2, 0.06, 209.6], 200, name="SonAtThePond")
    # On round the north and west sides to the pond.
    walk2 = [("l38_walk3", [0.0, 0.07, 272.0], "Along the north path"),
             ("l38_walk4", [-30.0, 0.07, 258.0], "Past the west bench"),
             ("l38_walk5", [-40.0, 0.07, 230.0], "Down the west path")]
    for i, (id, pos, name) in enumerate(walk2):
        nxt = walk2[i + 1][0] if i + 1 < len(walk2) else "l38_pond"
        task(s, id, checkpoint(nxt), pos, z, size=(3.0, 2, 3.0), ring=2.0, active=False,
             name=name.replace(" ", ""))
    task(s, "l38_pond", perform("Meet the family by the pond", Dialogue=True,
                                PlayerPosition="@l38_pondSpot"),
         [-28.0, 0.06, 208.6], z, active=False, name="MeetTheFamily")
    spot(s, "l38_pondSpot", z, [-28.0, 0.06, 208.6], 0, name="PondSpot")
    # Home together: the family walks to the gate with her.
    for member, pos in [("father", [-1.2, 0.12, 181.6]), ("daughter", [0.4, 0.12, 182.2]),
                        ("son", [1.6, 0.12, 181.4])]:
        spot(s, "l38_home" + member.capitalize(), z, [-28.6 + len(member) * 0.2, 0.06, 210.0],
             180, active=False, name=member.capitalize() + "GoesHome",
             comps=[{"type": "TakePosition", "Obj": "@" + member, "meshOn": True,
                     "Destination": "@l38_gate" + member.capitalize()}])
        spot(s, "l38_gate" + member.capitalize(), z, pos, 180, name="AtTheGate")
    task(s, "l38_gate", {"type": "LevelFinisher", "WinDelay": 1.0,
                         "statement": "Walk home through the gate with the family"}, [0, 0.12, 184.0], z,
         size=(3.0, 2, 2.0), ring=1.8, active=False, name="HomeThroughTheGate")
    success_view(s, n, [0, 1.2, 186.0])
    write(n, s)


if __name__ == "__main__":
    level_21()
    level_24()
    level_30()
    level_33()
    level_35()
    level_37()
    level_38()
    finish()
