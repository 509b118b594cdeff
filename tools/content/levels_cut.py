#!/usr/bin/env python3
"""Writes the levels with cut scenes, the restaurant and cleaning (6, 7, 18, 25, 26, 34) to
content/scenes/levels/level_NN.json, and adds what they use to content/assets.json (entries
only; the rest of the manifest is left as it is). Run from anywhere:

    python3 tools/content/levels_cut.py [--check]

--check writes nothing and fails, naming each file, when a file differs from what it would write.
The world's coordinates are in docs/world.md (house at the origin, the town to +Z).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generated import CHECK, finish, write_json  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
LEVELS = (6, 7, 18, 25, 26, 34)
SKY = [0.55, 0.75, 0.95]
TOOL = "tools/content/levels_cut.py"
STALE = []


def put(path, text):
    """Writes the asset manifest, a hand-kept file this tool only adds entries to (or, with
    --check, notes it when it lacks them)."""
    if CHECK:
        try:
            with open(path) as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(os.path.relpath(path, ROOT))
        return
    with open(path, "w") as f:
        f.write(text)
FLOOR = 0.2  # the house's ground floor


class Level:
    def __init__(self, n):
        self.n = n
        self.objects = []

    def add(self, id, comps=None, pos=None, rot=None, parent=None, active=True, name=None):
        o = {"id": id, "name": name or id}
        if not active:
            o["active"] = False
        if parent is None:
            parent = "zone%d" % self.n
        if parent:
            o["parent"] = "@" + parent
        t = {}
        if pos is not None:
            t["position"] = pos
        if rot is not None:
            t["rotation"] = rot
        if t:
            o["transform"] = t
        o["components"] = comps or []
        self.objects.append(o)
        return o

    def step(self, id, comp, pos, size=(1.2, 2, 1.2), ring=1.2, active=False, name=None):
        """A step the player walks to: trigger volume, minimap marker and a ring on the floor."""
        o = {"prefab": "task_trigger", "id": id, "name": name or id, "parent": "@zone%d" % self.n}
        if not active:
            o["active"] = False
        o["transform"] = {"position": pos}
        o["set"] = {"BoxCollider.size": list(size),
                    "MeshRenderer.parts": [{"mesh": "cylinder", "position": [0, -0.98, 0],
                                            "scale": [ring, 0.02, ring], "slot": 0}]}
        o["components"] = [comp]
        self.objects.append(o)
        return o

    def volume(self, id, comps, pos, size, active=True, parent=None):
        """A trigger volume with no marker: for the family, not for the player to find."""
        return self.add(id, [{"type": "BoxCollider", "size": list(size), "isTrigger": True}] + comps,
                        pos=pos, active=active, parent=parent)

    def thing(self, id, mats, parts, pos, rot=None, parent=None, active=True, name=None):
        """Something to see: mesh parts as (mesh, position, scale, slot)."""
        r = {"type": "MeshRenderer", "mesh": "none", "materials": mats,
             "parts": [{"mesh": m, "position": p, "scale": s, "slot": slot} for m, p, s, slot in parts]}
        return self.add(id, [r], pos=pos, rot=rot, parent=parent, active=active, name=name)

    def marker(self, id, pos, rot=None, parent=None, active=True):
        return self.add(id, [], pos=pos, rot=rot, parent=parent, active=active)

    def camera(self, id, pos, parent, delay=0.0, path=(), seconds=1.0, look=None, rot=None):
        """A cut-scene camera shot (off until its scene switches it on)."""
        shot = {"type": "CutSceneCamera", "Delay": delay, "Path": ["@" + p for p in path],
                "Seconds": seconds}
        if look:
            shot["LookAt"] = "@" + look
        return self.add(id, [{"type": "Camera", "kind": "cutscene", "fieldOfView": 58,
                              "clearColor": SKY}, shot],
                        pos=pos, rot=rot, parent=parent, active=False)

    def zone(self, statement, start, start_rot, angle, enables=(), talk=(), instruction=True,
             models=0, success=None):
        z = {"type": "LevelEnbalesDisables", "level_Statement": statement,
             "LevelPosition": "@start%d" % self.n, "CamAngle": angle,
             "InstructionAtStart": instruction, "Level_Enables": ["@" + e for e in enables],
             "talk": list(talk)}
        if models:
            z["Models"] = [None] * models
        self.objects.insert(0, {"id": "zone%d" % self.n, "name": "Level%d" % self.n,
                                "active": False, "components": [z]})
        self.marker("start%d" % self.n, start, [0, start_rot, 0])
        self.add("success%d" % self.n, [], pos=success, name="SuccessView")

    def write(self):
        path = os.path.join(CONTENT, "scenes", "levels", "level_%02d.json" % self.n)
        write_json(path, {"objects": self.objects}, TOOL)


def line(text, speaker, who=None, anim=None, me=False, win=False, enable=(), disable=()):
    d = {"chat": text, "img": "speaker_" + speaker}
    if me:
        d["Me"] = True
        d["PlayerAnim"] = anim or "Wave"
    elif who:
        d["Other"] = True
        d["OtherPerson"] = "@" + who
        d["OppAnim"] = anim or "Talk"
    if win:
        d["AllowWin"] = True
    if enable:
        d["ChatEnable"] = ["@" + e for e in enable]
    if disable:
        d["ChatDisable"] = ["@" + e for e in disable]
    return d


def talk(lines, end_enable=(), end_disable=()):
    t = {"chatNum": lines}
    if end_enable:
        t["ChatEndEnable"] = ["@" + e for e in end_enable]
    if end_disable:
        t["ChatEndDisable"] = ["@" + e for e in end_disable]
    return t


def perform(statement, **fields):
    t = {"type": "PerformTask", "statement": statement, "EnableObjects": [], "DisableObject": [],
         "LateEnableObjects": [], "LateDisableObject": [], "WalkModels": []}
    for k, v in fields.items():
        t[k] = v
    return t


def pick(statement, picked, drop, nxt, **fields):
    t = {"type": "UpdatedPick", "statement": statement, "Next": "@" + nxt, "ButtonSprite": "pick_tray",
         "Pickeditem": "@" + picked, "DropItem": "@" + drop, "DelayOnOff": 0.4, "ExtraDelay": 0.3,
         "Sound": "tray_rattle", "EnableObjects": [], "DisableObjects": []}
    t.update(fields)
    return t


def refs(ids):
    return ["@" + i for i in ids]


CUP = [("cylinder", [0, 0, 0], [0.09, 0.05, 0.09], 0), ("cylinder", [0, 0.05, 0], [0.07, 0.005, 0.07], 1)]
WALKING_GUI = ["lookPad", "joystick", "runBtn"]


# ---- Level 6: Lazy Sunday -------------------------------------------------------------------

def level6():
    L = Level(6)
    L.zone("Lazy Sunday! Make a pot of tea, take a cup to the living room, bring Dad the Sunday "
           "paper and put your feet up on the sofa.", [0.9, FLOOR, 2.0], 0, 0, enables=["l6_opening"],
           instruction=False, success=[-4.6, 1.1, 3.0],
           talk=[talk([line("Mmm, a proper Sunday pot of tea.", "mother")]),
                 talk([line("The Sunday paper! You spoil me, love.", "father", "father"),
                       line("Tea's on the table. Budge up, it's sofa time.", "mother", me=True),
                       line("Feet up, then. No chores until tomorrow!", "father", "father", anim="Wave")],
                      end_enable=["l6_sit"])])

    # The opening: three shots of the house waking up while Dad wanders to the sofa and the son
    # plays on the rug. The instruction comes when it ends (or is skipped).
    L.add("l6_opening", [{"type": "MultipleCamsScene", "SceneTime": 8,
                          "StartSceneInstruction": True, "PersonCam": True,
                          "EnableSt": refs(["l6_camWide", "l6_camSofa", "l6_camKitchen",
                                            "l6_fatherWalk", "l6_sonPlays"]),
                          "DisableSt": [], "EnableEnd": refs(["l6_tea"]), "DisableEnd": []}],
          active=False, name="OpeningScene")
    L.marker("l6_lookRoom", [-4.6, 1.0, 3.3])
    L.marker("l6_lookSofa", [-4.0, 1.1, 3.6])
    L.marker("l6_lookHob", [6.5, 1.1, 7.0])
    L.marker("l6_wideEnd", [-3.0, 2.7, 0.9])
    L.marker("l6_sofaEnd", [-5.9, 1.7, 2.5])
    L.marker("l6_kitchenEnd", [3.6, 2.3, 7.4])
    L.camera("l6_camWide", [-2.4, 3.3, 0.5], "l6_opening", path=["l6_wideEnd"], seconds=4.5,
             look="l6_lookRoom")
    L.camera("l6_camSofa", [-6.3, 2.2, 4.4], "l6_opening", delay=4.0, path=["l6_sofaEnd"],
             seconds=4.5, look="l6_lookSofa")
    L.camera("l6_camKitchen", [2.6, 2.7, 8.4], "l6_opening", delay=8.0, path=["l6_kitchenEnd"],
             seconds=4.0, look="l6_lookHob")
    # Dad comes from the hall and sits at the sofa's far end; the son is on the rug.
    L.add("l6_fatherWalk", [{"type": "TakePosition", "Obj": "@father", "meshOn": True,
                             "Destination": "@l6_fatherSofaFront", "NavMeshSpeed": 1.6}],
          pos=[0.4, FLOOR, 3.2], rot=[0, 270, 0], active=False)
    L.marker("l6_fatherSofaFront", [-4.7, FLOOR, 3.9])
    L.volume("l6_fatherSeat", [{"type": "SitHere", "SittingPosition": "@l6_fatherSofa",
                                "Player": "@father", "PlayerSit": False, "anim": "Sit",
                                "Enables": [], "Disables": [], "Delay": 0}],
             [-4.4, 1.2, 3.9], [1.2, 2, 0.7])
    L.marker("l6_fatherSofa", [-3.95, FLOOR, 3.85], [0, 270, 0])
    L.add("l6_sonPlays", [{"type": "PositionInitiate", "Player": "@son"}],
          pos=[-6.0, FLOOR, 1.4], rot=[0, 60, 0], active=False)

    # The tea: at the hob, with a camera post and the cup coming up late. It goes on with a
    # one-line talk: a task without one would leave Dad's talk holding the controls back.
    L.step("l6_tea", perform("Make a pot of tea at the hob", PlayerPosition="@l6_teaStand", pos=True,
                             Dialogue=True,
                             TaskAnim="Stir", waitTime=0.5, CamPos="@l6_teaCam", Sound="cup_clink",
                             EnableObjects=refs(["l6_teapotHot"]),
                             DisableObject=refs(["l6_teapotCold"]), LateWaitTime=4.0,
                             LateEnableObjects=refs(["l6_cup", "l6_steam"]),
                             LateDisableObject=refs(["l6_tea"])),
           [6.5, 1.2, 7.0], size=[1.2, 2, 1.6], name="MakeTea")
    L.marker("l6_teaStand", [6.7, FLOOR, 7.0], [0, 90, 0])
    # Pitched low enough that her head sits under the chat box across the top of the screen.
    L.marker("l6_teaCam", [4.5, 2.8, 5.9], [20, 58, 0])
    L.thing("l6_teapotCold", ["world_porcelain"], [("sphere", [0, 0, 0], [0.22, 0.18, 0.22], 0)],
            [7.45, 1.3, 6.85])
    L.thing("l6_teapotHot", ["world_porcelain", "cut_tea"],
            [("sphere", [0, 0, 0], [0.22, 0.18, 0.22], 0), ("cylinder", [0, 0.1, 0], [0.08, 0.02, 0.08], 1)],
            [7.45, 1.3, 6.85], active=False)
    L.thing("l6_steam", ["cut_steam"], [("sphere", [0, 0, 0], [0.12, 0.2, 0.12], 0),
                                        ("sphere", [0.05, 0.2, 0], [0.08, 0.15, 0.08], 0)],
            [7.45, 1.58, 6.85], active=False)

    # The cup, in one hand to the living room, and down on the coffee table.
    L.step("l6_cup", pick("Pour a cup and take it to the living room", "l6_cupItem", "l6_cupHeld",
                          "l6_table", TwoHands=False, Rotation="@l6_cupStand", ButtonSprite="pick_cup",
                          Sound="cup_clink"),
           [6.5, 1.2, 8.0], name="PourACup")
    L.marker("l6_cupStand", [6.7, FLOOR, 8.0], [0, 90, 0])
    L.thing("l6_cupItem", ["world_porcelain", "cut_tea"], CUP, [7.45, 1.2, 8.0])
    L.thing("l6_cupHeld", ["world_porcelain", "cut_tea"], CUP, [0.28, 1.0, 0.35], parent="mother",
            active=False)
    L.step("l6_table", pick("Put the tea on the coffee table", "l6_cupHeld", "l6_cupOnTable", "l6_paper",
                            DropTray=True, Rotation="@l6_tableStand", ButtonSprite="pick_cup",
                            Sound="cup_clink"),
           [-5.3, 1.2, 4.7], name="TeaOnTheTable")
    L.marker("l6_tableStand", [-5.3, FLOOR, 4.7], [0, 180, 0])
    L.thing("l6_cupOnTable", ["world_porcelain", "cut_tea"], CUP, [-5.3, 0.68, 3.6], active=False)

    # The Sunday paper, from the doormat to Dad.
    L.step("l6_paper", pick("Fetch the Sunday paper from the front door", "l6_paperItem", "l6_paperHeld",
                            "l6_givePaper", TwoHands=False, Rotation="@l6_paperStand",
                            ButtonSprite="pick_cup", Sound="tray_rattle"),
           [0.0, 1.2, 1.0], name="FetchThePaper")
    L.marker("l6_paperStand", [0.0, FLOOR, 1.0], [0, 180, 0])
    paper = [("box", [0, 0, 0], [0.3, 0.03, 0.4], 0), ("box", [0, 0.02, 0], [0.26, 0.01, 0.1], 1)]
    L.thing("l6_paperItem", ["world_shop_white", "world_books"], paper, [0.0, 0.23, 0.5])
    L.thing("l6_paperHeld", ["world_shop_white", "world_books"], paper, [0.28, 1.0, 0.35],
            parent="mother", active=False)
    L.step("l6_givePaper", pick("Give Dad his paper", "l6_paperHeld", "l6_paperWithDad", "l6_chatDad",
                                DropTray=True, Rotation="@l6_dadStand", ButtonSprite="pick_cup",
                                Sound="tray_rattle"),
           [-4.8, 1.2, 4.9], name="GiveDadThePaper")
    L.marker("l6_dadStand", [-4.8, FLOOR, 4.9], [0, 150, 0])
    L.thing("l6_paperWithDad", ["world_shop_white", "world_books"], paper, [-4.25, 0.9, 3.85],
            rot=[60, 90, 0], active=False)
    L.step("l6_chatDad", perform("Sit down with Dad", Dialogue=True, DisableObject=refs(["l6_chatDad"]),
                                 waitTime=0.5, CamPos="@l6_dadCam"),
           [-4.8, 1.2, 4.9], ring=0.8, name="TalkToDad")
    # From the front of the room both faces show, Dad's on the sofa and hers beside him, below
    # the chat box.
    L.marker("l6_dadCam", [-5.5, 2.6, 1.6], [12, 23, 0])

    # The sofa: the footstool slides out of the way and she sits down; that is the day done.
    L.step("l6_sit", {"type": "SitHere", "SittingPosition": "@l6_seat", "Player": "@mother",
                      "PlayerSit": True, "finish": True, "anim": "Sit", "Chair": "@l6_footstool",
                      "Enables": [], "Disables": [], "Delay": 2},
           [-4.7, 1.2, 2.5], size=[1.2, 2, 1.2], name="PutYourFeetUp")
    L.marker("l6_seat", [-3.95, FLOOR, 2.75], [0, 270, 0])
    stool = L.thing("l6_footstool", ["world_sofa"], [("box", [0, 0.2, 0], [0.5, 0.4, 0.5], 0)],
                    [-4.5, FLOOR, 2.75])
    stool["components"].append({"type": "ChairBack", "enabled": False, "speed": 0.6, "delay": 1.0,
                                "back": True})
    return L


# ---- Level 7: Kitchen clean -----------------------------------------------------------------

def level7():
    L = Level(7)
    L.zone("Kitchen clean! Clear the dirty dishes into the sink, then scrub the worktop and the "
           "island until they sparkle before Dad comes for his tea.", [4.2, FLOOR, 6.6], 90, 90,
           enables=["l7_dishes", "l7_fatherSpot"],
           talk=[talk([line("Wow, look at this kitchen. It's sparkling!", "father", "father"),
                       line("Every plate washed and every crumb gone.", "mother", me=True),
                       line("Then I'm making dinner tonight. You've earned a rest!", "father",
                            "father", anim="Wave", win=True)])],
           success=[4.7, 1.1, 8.0])
    L.add("l7_fatherSpot", [{"type": "PositionInitiate", "Player": "@father"}],
          pos=[5.6, FLOOR, 11.0], rot=[0, 200, 0], active=False)

    L.step("l7_dishes", pick("Collect the dirty dishes from the island", "l7_dishesItem",
                             "l7_dishesHeld", "l7_sink", TwoHands=True, Rotation="@l7_dishesStand"),
           [4.7, 1.2, 9.1], size=[1.4, 2, 1.2])
    L.marker("l7_dishesStand", [4.7, FLOOR, 9.0], [0, 180, 0])
    dishes = [("box", [0, 0, 0], [0.5, 0.03, 0.36], 0), ("cylinder", [-0.1, 0.04, 0], [0.22, 0.02, 0.22], 1),
              ("cylinder", [0.14, 0.07, 0.05], [0.09, 0.1, 0.09], 1), ("box", [-0.1, 0.06, 0], [0.1, 0.01, 0.1], 2)]
    L.thing("l7_dishesItem", ["world_wood_light", "world_porcelain", "cut_dirt"], dishes, [4.7, 1.18, 8.1])
    L.thing("l7_dishesHeld", ["world_wood_light", "world_porcelain", "cut_dirt"], dishes,
            [0, 1.05, 0.45], parent="mother", active=False)
    L.step("l7_sink", pick("Put the dishes in the sink", "l7_dishesHeld", "l7_dishesInSink",
                           "l7_spotA", DropTray=True, Rotation="@l7_sinkStand"),
           [6.5, 1.2, 9.0])
    L.marker("l7_sinkStand", [6.7, FLOOR, 9.0], [0, 90, 0])
    L.thing("l7_dishesInSink", ["world_wood_light", "world_porcelain", "cut_dirt"], dishes,
            [7.5, 1.19, 9.0], active=False)

    # Two cleaning spots: after each she walks on by herself to the next place; at the end of the
    # round the controls come back to the player.
    L.step("l7_spotA", dict(spot("@mother", "@l7_spotB", ["l7_spotB", "l7_suds"], ["l7_dirtA"]),
                            statement="Scrub the dirty worktop"),
           [6.5, 1.2, 6.0], name="ScrubTheWorktop")
    L.thing("l7_dirtA", ["cut_dirt"], [("cylinder", [0, 0, 0], [0.5, 0.01, 0.35], 0)], [7.45, 1.16, 6.0])
    L.thing("l7_suds", ["cut_suds"], [("sphere", [0, 0, 0], [0.2, 0.1, 0.2], 0),
                                      ("sphere", [0.15, 0, 0.1], [0.14, 0.08, 0.14], 0)],
            [7.45, 1.18, 6.0], active=False)
    L.step("l7_spotB", spot("@mother", "@l7_handBack", ["l7_handBack", "l7_shine"], ["l7_dirtB"]),
           [3.1, 1.2, 7.9], name="WipeTheIsland")
    L.thing("l7_dirtB", ["cut_dirt"], [("cylinder", [0, 0, 0], [0.6, 0.01, 0.4], 0)], [4.2, 1.16, 7.9])
    L.thing("l7_shine", ["cut_suds"], [("sphere", [0, 0, 0], [0.15, 0.05, 0.15], 0)], [4.2, 1.17, 7.9],
            active=False)
    # Back in the player's hands: a fade, the walk stopped where she stands, the talk with Dad.
    L.volume("l7_handBack", [{"type": "SwitchPlayer", "PurchaseType": "Mother",
                              "NextDestination": "@l7_rubbish", "EnableObjects": refs(["l7_stopWalk"]),
                              "DisableObject": []}],
             [3.3, 1.2, 10.3], [1.4, 2, 1.4], active=False)
    L.add("l7_stopWalk", [{"type": "TakePosition", "Obj": "@mother", "meshOn": False}],
          pos=[3.3, FLOOR, 10.3], rot=[0, 90, 0], active=False)
    # The rubbish out through the garden door, to the bin by the wall. She picks the bag up
    # standing square in front of the door (its gap is x 3.2..4.4), so that walking on takes her
    # straight out; a stand off to the side left her against the wall or the arch's jamb, with
    # a gap only a hand's width wider than she is to find. The ring stops short of where she is
    # handed back, so it still comes up as a place to walk to.
    L.step("l7_rubbish", pick("Take the rubbish out to the bin", "l7_bagItem", "l7_bagHeld", "l7_bin",
                              TwoHands=True, Rotation="@l7_bagStand"),
           [3.8, 1.2, 11.25], size=[1.2, 2, 1.0], name="TakeTheRubbish")
    L.marker("l7_bagStand", [3.8, FLOOR, 11.2], [0, 0, 0])
    bag = [("sphere", [0, 0, 0], [0.45, 0.5, 0.4], 0), ("sphere", [0, 0.28, 0], [0.12, 0.12, 0.12], 0)]
    # Beside the door, clear of the back wall (its inside face is at z 11.8).
    L.thing("l7_bagItem", ["world_metal_dark"], bag, [2.85, 0.45, 11.5])
    L.thing("l7_bagHeld", ["world_metal_dark"], bag, [0, 0.8, 0.45], parent="mother", active=False)
    L.step("l7_bin", pick("Put the bag in the bin", "l7_bagHeld", "l7_bagInBin", "l7_chat",
                          DropTray=True, Rotation="@l7_binStand"),
           [5.6, 1.2, 13.6], name="IntoTheBin")
    L.marker("l7_binStand", [5.6, 0.05, 13.6], [0, 90, 0])
    L.thing("l7_binBox", ["world_hedge", "world_metal_dark"],
            [("box", [0, 0.5, 0], [0.7, 1.0, 0.7], 0), ("box", [0, 1.02, 0], [0.74, 0.04, 0.74], 1)],
            [6.5, 0.05, 13.6])
    L.thing("l7_bagInBin", ["world_metal_dark"], bag, [6.5, 1.2, 13.6], active=False)
    L.step("l7_chat", perform("Show Dad the clean kitchen", Dialogue=True,
                              PlayerPosition="@l7_chatStand"),
           [5.0, 1.2, 10.9], name="ShowDad")
    L.marker("l7_chatStand", [5.0, FLOOR, 10.9], [0, 90, 0])
    return L


def spot(player, nxt, enables, disables, delay=3.0):
    return {"type": "SafaiProgram", "Player": player, "Clean": "Clean", "NextDestination": nxt,
            "DelayTime": delay, "sound": "scrub", "Enables": refs(enables), "Disables": refs(disables)}


# ---- Level 18: Movie night ------------------------------------------------------------------

def level18():
    L = Level(18)
    L.zone("Movie night! Make the popcorn, call the children to the sofa and start the film.",
           [4.2, FLOOR, 6.6], 90, 90, enables=["l18_popcorn", "l18_sonSpot", "l18_daughterSpot"],
           models=2,
           talk=[talk([line("Popcorn's popping! Time to call the children.", "mother")],
                      end_enable=["l18_call"]),
                 talk([line("Film time! Everybody to the sofa!", "mother", me=True),
                       line("Coming, Mum! Is it the one with the dragon?", "son", "son"),
                       line("I'm bringing my blanket!", "daughter", "daughter", anim="Wave")],
                      end_enable=["l18_tv"]),
                 talk([line("This is the best film ever!", "son", "son"),
                       line("Shh, the dragon's coming. More popcorn?", "mother"),
                       line("Movie night every night, please!", "daughter", "daughter", win=True)])],
           success=[-4.5, 1.1, 3.3])
    L.add("l18_sonSpot", [{"type": "PositionInitiate", "Player": "@son"}], pos=[-4.6, FLOOR, 9.4],
          rot=[0, 90, 0], active=False)
    L.add("l18_daughterSpot", [{"type": "PositionInitiate", "Player": "@daughter"}],
          pos=[-6.0, FLOOR, 5.6], rot=[0, 120, 0], active=False)

    # The popcorn goes on with a talk: a task without one would leave the next talk holding
    # the controls back.
    L.step("l18_popcorn", perform("Make popcorn at the hob", PlayerPosition="@l18_hobStand", pos=True,
                                  TaskAnim="Stir", waitTime=0.5, Sound="tray_rattle", Dialogue=True,
                                  EnableObjects=refs(["l18_bowlHot"]), LateWaitTime=3.0,
                                  LateDisableObject=refs(["l18_popcorn"])),
           [6.5, 1.2, 7.0], size=[1.2, 2, 1.6], name="MakePopcorn")
    L.marker("l18_hobStand", [6.7, FLOOR, 7.0], [0, 90, 0])
    L.thing("l18_bowlHot", ["world_porcelain", "cut_popcorn"],
            [("cylinder", [0, 0, 0], [0.3, 0.08, 0.3], 0), ("sphere", [0, 0.06, 0], [0.26, 0.1, 0.26], 1)],
            [7.45, 1.22, 7.25], active=False)

    # The children walk to the sofa when the call is answered.
    L.step("l18_call", perform("Call the children for the film", Dialogue=True, WalkAfterTalk=True,
                               WalkModels=[{"Model": "@son", "Destination": "@l18_sonFront"},
                                           {"Model": "@daughter", "Destination": "@l18_daughterFront"}]),
           [0.9, 1.2, 4.2], size=[1.6, 2, 1.6], name="CallTheChildren")
    for who, z in (("son", 3.85), ("daughter", 3.3)):
        L.marker("l18_%sFront" % who, [-4.5, FLOOR, z])
        L.volume("l18_%sSeat" % who, [{"type": "SitHere", "SittingPosition": "@l18_%sSofa" % who,
                                       "Player": "@" + who, "PlayerSit": False, "anim": "Sit",
                                       "Enables": [], "Disables": [], "Delay": 0}],
                 [-4.5, 1.2, z], [1.0, 2, 0.5])
        L.marker("l18_%sSofa" % who, [-3.95, FLOOR, z], [0, 270, 0])

    # The TV: the film plays (its scenes change behind a flicker of the room's light) and the
    # camera takes a slow look at the family from behind the sofa.
    L.step("l18_tv", perform("Switch on the TV", PlayerPosition="@l18_tvStand", TaskAnim="PickUp",
                             waitTime=1.0, EnableObjects=refs(["l18_screen", "l18_film", "l18_scene"]),
                             DisableObject=refs(["l18_tv"]), LateWaitTime=0.3),
           [-6.0, 1.2, 4.7], name="SwitchOnTheTV")
    L.marker("l18_tvStand", [-6.0, FLOOR, 4.7], [0, 225, 0])
    L.thing("l18_screen", ["cut_tv_screen"], [("box", [0, 0, 0], [0.02, 0.82, 1.32], 0)],
            [-7.5, 1.3, 3.3], active=False)
    film = L.thing("l18_film", ["cut_film"], [("sphere", [0, 0, 0], [0.02, 0.16, 0.16], 0)],
                   [-7.48, 1.3, 3.3], active=False)
    film["components"] += [{"type": "AnimationController", "controller": "cut_film"},
                           {"type": "RandomAnims", "f_Image": "@l18_glow",
                            "anims": ["Scene%d" % i for i in range(6)]}]
    L.add("l18_glow", [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                       {"type": "Image", "color": [0.25, 0.35, 0.9, 0.16]}, {"type": "CanvasGroup"}],
          parent="hud", active=False, name="FilmGlow")
    L.add("l18_scene", [{"type": "UpdatedCutScene", "Camera": "@l18_sceneCam",
                         "FinalPoint": "@l18_camEnd", "CameraLookAt": "@l18_lookTv", "SceneTime": 4,
                         "MiddleScene": True, "PersonCam": True,
                         "EnableSt": refs(["l18_sceneCam"]), "DisableSt": refs(WALKING_GUI),
                         "EnableEnd": refs(WALKING_GUI + ["l18_sit"]),
                         "DisableEnd": refs(["l18_sceneCam"])}],
          active=False, name="FilmScene")
    L.add("l18_sceneCam", [{"type": "Camera", "kind": "cutscene", "fieldOfView": 58, "clearColor": SKY}],
          pos=[-2.4, 3.8, 0.6], parent="l18_scene", active=False)
    L.marker("l18_camEnd", [-2.5, 2.7, 3.3])
    L.marker("l18_lookTv", [-6.8, 0.9, 3.3])

    # Her place on the sofa, and the last talk once she sits.
    L.step("l18_sit", {"type": "SitHere", "SittingPosition": "@l18_motherSofa", "Player": "@mother",
                       "PlayerSit": True, "finish": False, "anim": "Sit",
                       "Enables": refs(["l18_chat"]), "Disables": [], "Delay": 1},
           [-4.75, 1.2, 2.6], size=[1.2, 2, 1.2], name="SitWithTheChildren")
    L.marker("l18_motherSofa", [-3.95, FLOOR, 2.75], [0, 270, 0])
    L.step("l18_chat", perform("Enjoy the film", Dialogue=True), [-4.4, 1.2, 2.7],
           size=[1.8, 2, 1.0], ring=0.8, name="EnjoyTheFilm")
    return L


# ---- Level 25: Big cleaning day -------------------------------------------------------------

def level25():
    L = Level(25)
    L.zone("Big cleaning day! The whole family is cleaning. Sweep the hall, scrub the bath, "
           "polish the dining table and make the bed upstairs, then see what Dad thinks.", [0.9, FLOOR, 2.0], 0, 0,
           enables=["l25_p1", "l25_sonStart", "l25_daughterStart", "l25_fatherSpot"],
           talk=[talk([line("The house has never been this clean!", "father", "father"),
                       line("Everyone helped. Even the kids kept going round and round.", "mother",
                            me=True),
                       line("Then it's ice cream for the whole cleaning team!", "father", "father",
                            anim="Wave", win=True)])],
           success=[-5.5, 6.1, 8.0])
    # Dad makes the wardrobe tidy upstairs, where the last spot is.
    L.add("l25_fatherSpot", [{"type": "PositionInitiate", "Player": "@father"}],
          pos=[-6.2, 5.2, 9.1], rot=[0, 270, 0], active=False)

    # The children clean on their own, spot to spot and back: each spot re-arms behind them.
    for who, a, b in (("son", [-5.2, FLOOR, 1.5], [-4.6, FLOOR, 7.4]),
                      ("daughter", [6.0, FLOOR, 6.0], [3.2, FLOOR, 6.2])):
        L.add("l25_%sStart" % who, [{"type": "TakePosition", "Obj": "@" + who, "meshOn": True,
                                     "Destination": "@l25_%sSpotA" % who, "NavMeshSpeed": 2.0}],
              pos=[(a[0] + b[0]) / 2, FLOOR, (a[2] + b[2]) / 2], active=False)
        for here, there, at in (("A", "B", a), ("B", "A", b)):
            L.volume("l25_%sSpot%s" % (who, here),
                     [spot("@" + who, "@l25_%sSpot%s" % (who, there), [], [], delay=2.5)],
                     [at[0], 1.2, at[2]], [1.0, 2, 1.0])

    # The player's spots: each one hands the next to her.
    L.step("l25_p1", spot("@mother", "@l25_p2", ["l25_p1Clean"], ["l25_p1Dirt"]), [0.2, 1.2, 4.6],
           name="SweepTheHall")
    L.thing("l25_p1Dirt", ["cut_dirt"], [("cylinder", [0, 0, 0], [0.9, 0.01, 0.7], 0)], [0.2, 0.21, 5.3])
    L.thing("l25_p1Clean", ["cut_suds"], [("sphere", [0, 0, 0], [0.3, 0.03, 0.3], 0)], [0.2, 0.21, 5.3],
            active=False)
    L.step("l25_p2", spot("@mother", "@l25_p3", ["l25_p2Clean"], ["l25_p2Dirt"]), [6.4, 1.2, 1.7],
           name="ScrubTheBath")
    L.thing("l25_p2Dirt", ["cut_dirt"], [("box", [0, 0, 0], [1.4, 0.02, 0.7], 0)], [6.9, 0.77, 0.65])
    L.thing("l25_p2Clean", ["cut_suds"], [("sphere", [0, 0, 0], [0.6, 0.1, 0.3], 0)], [6.9, 0.8, 0.65],
            active=False)
    L.step("l25_p3", spot("@mother", "@l25_p4", ["l25_p3Clean"], ["l25_p3Dirt"]), [-3.4, 1.2, 9.2],
           name="PolishTheTable")
    # Upstairs: the parents' bed to make.
    L.step("l25_p4", spot("@mother", "@l25_chat", ["l25_p4Clean"], ["l25_p4Dirt"]), [-6.7, 6.2, 7.4],
           name="MakeTheBed")
    L.thing("l25_p4Dirt", ["world_bedding_son"], [("box", [0, 0, 0], [0.9, 0.2, 0.7], 0),
                                                   ("box", [0.3, 0.1, 0.4], [0.5, 0.15, 0.5], 0)],
            [-6.6, 5.95, 6.0], rot=[0, 20, 0])
    L.thing("l25_p4Clean", ["world_pillow"], [("box", [0, 0, 0], [0.3, 0.12, 0.5], 0)], [-7.4, 5.95, 6.0],
            active=False)
    L.thing("l25_p3Dirt", ["cut_dirt"], [("cylinder", [0, 0, 0], [0.7, 0.01, 0.5], 0)], [-5.0, 0.99, 9.2])
    L.thing("l25_p3Clean", ["cut_suds"], [("sphere", [0, 0, 0], [0.2, 0.04, 0.2], 0)], [-5.0, 1.0, 9.2],
            active=False)
    L.step("l25_chat", perform("Ask Dad what he thinks", Dialogue=True, PlayerPosition="@l25_chatStand"),
           [-5.0, 6.2, 9.1], name="AskDad")
    L.marker("l25_chatStand", [-5.0, 5.2, 9.1], [0, 270, 0])
    return L


# ---- Level 26: Pizza night ------------------------------------------------------------------

TOWN = 0.15  # shop floors


def level26():
    L = Level(26)
    L.zone("Pizza night! The family is waiting at the restaurant. Go in, sit down with them and "
           "order.", [-30.0, 0.13, 289.5], 0, 0,
           enables=["l26_enter", "l26_fatherSpot", "l26_sonSpot", "l26_daughterSpot"],
           talk=[talk([line("There you are! What shall we have?", "father", "father"),
                       line("Pizza! The biggest pizza they've got!", "son", "son", anim="Wave"),
                       line("One big family pizza, please!", "mother", me=True)],
                      end_enable=["l26_order"]),
                 talk([line("One family pizza, fresh from the oven. Enjoy!", "waiter", "l26_waiter",
                            enable=["l26_pizzaOnTable"], disable=["l26_pizza"]),
                       line("It smells wonderful. Thank you!", "mother", me=True),
                       line("Best pizza night ever!", "daughter", "daughter", anim="Wave", win=True)],
                      end_enable=["mainCam"], end_disable=["l26_restCam"])],
           success=[-34.9, 1.3, 302.0])
    for who, pos, yaw in (("father", [-36.0, TOWN, 303.0], 180), ("son", [-33.9, TOWN, 303.0], 225),
                          ("daughter", [-33.9, TOWN, 301.0], 315)):
        L.add("l26_%sSpot" % who, [{"type": "PositionInitiate", "Player": "@" + who}], pos=pos,
              rot=[0, yaw, 0], active=False)

    # The door opens for whoever stands at it.
    L.volume("l26_door", [{"type": "ShoppingDoor", "Door": "@l26_doorLeaf"}], [-30.0, 1.2, 296.15],
             [2.6, 2.4, 3.0])
    leaf = L.thing("l26_doorLeaf", ["world_door_red", "world_glass"],
                   [("box", [0.95, 1.1, 0], [1.9, 2.2, 0.06], 0), ("box", [0.95, 1.3, 0], [1.2, 1.0, 0.08], 1)],
                   [-30.95, TOWN, 296.15])
    leaf["components"].append({"type": "AnimationController", "controller": "shop_door"})
    L.step("l26_enter", {"type": "Checkpoint", "nextCheckpoint": "@l26_table"}, [-30.0, 1.2, 298.4],
           active=True, name="GoInside")
    L.step("l26_table", perform("Sit down with the family", Dialogue=True, KeepControlsOff=True,
                                PlayerPosition="@l26_seat", pos=True, waitTime=0.5,
                                DisableObject=refs(["l26_table"])),
           [-36.0, 1.2, 300.2], size=[1.4, 2, 1.2], name="JoinTheFamily")
    L.marker("l26_seat", [-36.0, TOWN, 300.6], [0, 0, 0])

    # The order: the pizza on the waiter's tray, his walk to the table, the restaurant's camera.
    L.add("l26_order", [{"type": "RestaurantOrder", "Waiter": "@l26_waiter", "Camera": "@l26_restCam",
                         "Pizza": "@l26_pizza"}], active=False, name="Order")
    L.objects.append({"prefab": "family_member", "id": "l26_waiter", "name": "Waiter",
                      "parent": "@zone26", "tag": "Untagged",
                      "transform": {"position": [-22.0, TOWN, 309.6], "rotation": [0, 180, 0]},
                      "set": {"lower/MeshRenderer.materials": ["cut_waiter_trousers"],
                              "upper/MeshRenderer.materials": ["cut_waiter_shirt", "skin_face", "hair"],
                              "NavMeshTest.Destination": "@l26_waiterGoal", "NavAgent.speed": 1.8}})
    L.thing("l26_tray", ["world_steel"], [("cylinder", [0, 0, 0], [0.5, 0.02, 0.5], 0)],
            [0.0, 1.1, 0.45], parent="l26_waiter")
    pizza = [("cylinder", [0, 0, 0], [0.42, 0.03, 0.42], 0), ("cylinder", [0, 0.02, 0], [0.36, 0.02, 0.36], 1)]
    L.thing("l26_pizza", ["cut_pizza_crust", "cut_pizza"], pizza, [0, 0.03, 0], parent="l26_tray",
            active=False)
    L.thing("l26_pizzaOnTable", ["cut_pizza_crust", "cut_pizza"], pizza, [-34.9, 0.95, 302.0],
            active=False)
    L.marker("l26_waiterGoal", [-33.8, TOWN, 302.0])
    L.marker("l26_lookTable", [-34.6, 1.0, 302.0])
    L.marker("l26_restCamEnd", [-29.5, 2.5, 302.8])
    L.camera("l26_restCam", [-28.0, 2.9, 300.6], None, path=["l26_restCamEnd"], seconds=10.0,
             look="l26_lookTable")
    L.objects[-1]["parent"] = "@zone26"
    return L


# ---- Level 34: Birthday party ---------------------------------------------------------------

def level34():
    L = Level(34)
    L.zone("Birthday party! Bring the cake to the table with the present from the living room, "
           "light the candles and sit down with the family.", [0.9, FLOOR, 2.0], 0, 0, enables=["l34_scene1"],
           instruction=False, success=[-5.0, 1.1, 9.2])

    # The chain: the children hurry to the dining room (two shots), then one camera glides over
    # the decorated table. Skipping the first scene jumps to where the second one leaves things.
    L.add("l34_scene1", [{"type": "MultipleCamsScene", "SceneTime": 6, "MergeScene": True,
                          "MergedScene": "@l34_scene2", "LastScene": "@l34_scene2", "PersonCam": True,
                          "EnableSt": refs(["l34_camHall", "l34_camTable", "l34_sonRuns",
                                            "l34_daughterRuns"]),
                          "DisableSt": [], "EnableEnd": [], "DisableEnd": []}],
          active=False, name="ChildrenScene")
    L.marker("l34_lookDining", [-5.0, 1.0, 9.2])
    L.marker("l34_lookHall", [0.2, 1.0, 9.0])
    L.marker("l34_hallEnd", [1.3, 2.8, 2.4])
    L.marker("l34_tableEnd", [-7.0, 2.2, 7.6])
    L.camera("l34_camHall", [1.5, 3.2, 0.9], "l34_scene1", path=["l34_hallEnd"], seconds=5.0,
             look="l34_lookHall")
    L.camera("l34_camTable", [-7.4, 2.7, 6.9], "l34_scene1", delay=5.0, path=["l34_tableEnd"],
             seconds=5.0, look="l34_lookArch")
    L.marker("l34_lookArch", [-3.5, 1.0, 10.4])
    for who, start, goal in (("son", [1.2, FLOOR, 3.4], [-3.2, FLOOR, 10.8]),
                             ("daughter", [0.5, FLOOR, 4.2], [-3.4, FLOOR, 9.9])):
        L.add("l34_%sRuns" % who, [{"type": "TakePosition", "Obj": "@" + who, "meshOn": True,
                                    "Destination": "@l34_%sGoal" % who, "NavMeshSpeed": 1.5}],
              pos=start, rot=[0, 0, 0], active=False)
        L.marker("l34_%sGoal" % who, goal)
    L.add("l34_scene2", [{"type": "UpdatedCutScene", "Camera": "@l34_cam2", "FinalPoint": "@l34_cam2End",
                          "CameraLookAt": "@l34_lookBanner", "SceneTime": 3,
                          "StartSceneInstruction": True, "PersonCam": True,
                          "EnableSt": refs(["l34_cam2", "l34_balloons", "l34_banner", "l34_sonSeat",
                                            "l34_daughterSeat", "l34_fatherSeat"]), "DisableSt": [],
                          "EnableEnd": refs(["l34_cake"]),
                          "DisableEnd": []}],
          active=False, name="TableScene")
    L.add("l34_cam2", [{"type": "Camera", "kind": "cutscene", "fieldOfView": 58, "clearColor": SKY}],
          pos=[-2.5, 3.6, 6.9], parent="l34_scene2", active=False)
    L.marker("l34_cam2End", [-3.2, 2.5, 7.6])
    L.marker("l34_lookBanner", [-5.2, 1.6, 10.4])
    balloons = [("sphere", [0, 0, 0], [0.3, 0.36, 0.3], 0), ("sphere", [0.35, 0.1, 0.05], [0.3, 0.36, 0.3], 1),
                ("sphere", [-0.3, 0.15, -0.05], [0.3, 0.36, 0.3], 2),
                ("cylinder", [0, -0.7, 0], [0.01, 0.7, 0.01], 3)]
    L.thing("l34_balloons", ["cut_balloon_red", "cut_balloon_blue", "cut_balloon_yellow", "world_porcelain"],
            balloons, [-6.8, 3.2, 11.2], active=False)
    L.thing("l34_banner", ["cut_balloon_yellow", "cut_balloon_red"],
            [("box", [0, 0, 0], [3.0, 0.35, 0.02], 0), ("box", [0, -0.05, 0.01], [2.6, 0.15, 0.02], 1)],
            [-5.0, 3.45, 11.7], active=False)
    for who, pos, yaw in (("son", [-5.5, FLOOR, 10.25], 180), ("daughter", [-4.5, FLOOR, 10.25], 180),
                          ("father", [-5.5, FLOOR, 8.15], 0)):
        # Placed at the table with their walk over.
        L.add("l34_%sSeat" % who, [{"type": "TakePosition", "Obj": "@" + who, "meshOn": False}],
              pos=pos, rot=[0, yaw, 0], active=False)

    # The cake, the candles, and her seat at the table.
    L.step("l34_cake", pick("Fetch the birthday cake from the kitchen", "l34_cakeItem", "l34_cakeHeld",
                            "l34_cakeDown", TwoHands=True, Rotation="@l34_fridgeStand"),
           [6.5, 1.2, 9.9])
    L.marker("l34_fridgeStand", [6.7, FLOOR, 9.9], [0, 90, 0])
    cake = [("cylinder", [0, 0, 0], [0.36, 0.14, 0.36], 0), ("cylinder", [0, 0.1, 0], [0.3, 0.04, 0.3], 1),
            ("cylinder", [0, -0.09, 0], [0.44, 0.02, 0.44], 2)]
    L.thing("l34_cakeItem", ["cut_cake", "cut_icing", "world_porcelain"], cake, [7.45, 1.27, 9.9])
    L.thing("l34_cakeHeld", ["cut_cake", "cut_icing", "world_porcelain"], cake, [0, 1.1, 0.45],
            parent="mother", active=False)
    L.step("l34_cakeDown", pick("Put the cake on the dining table", "l34_cakeHeld", "l34_cakeOnTable",
                                "l34_present", DropTray=True, Rotation="@l34_tableStand"),
           [-3.3, 1.2, 9.2])
    L.marker("l34_tableStand", [-3.4, FLOOR, 9.2], [0, 270, 0])
    L.thing("l34_cakeOnTable", ["cut_cake", "cut_icing", "world_porcelain"], cake, [-5.0, 1.1, 9.2],
            active=False)
    # The present hidden behind the sofa, to the table beside the cake.
    L.step("l34_present", pick("Fetch the present hidden in the living room", "l34_presentItem",
                               "l34_presentHeld", "l34_presentDown", TwoHands=True,
                               Rotation="@l34_presentStand"),
           [-6.3, 1.2, 1.2], name="FetchThePresent")
    L.marker("l34_presentStand", [-6.3, FLOOR, 1.2], [0, 180, 0])
    gift = [("box", [0, 0, 0], [0.4, 0.3, 0.4], 0), ("box", [0, 0, 0], [0.42, 0.32, 0.08], 1),
            ("box", [0, 0, 0], [0.08, 0.32, 0.42], 1)]
    L.thing("l34_presentItem", ["cut_balloon_blue", "cut_balloon_yellow"], gift, [-6.3, 0.35, 0.5])
    L.thing("l34_presentHeld", ["cut_balloon_blue", "cut_balloon_yellow"], gift, [0, 1.05, 0.45],
            parent="mother", active=False)
    L.step("l34_presentDown", pick("Put the present by the cake", "l34_presentHeld", "l34_presentOnTable",
                                   "l34_candles", DropTray=True, Rotation="@l34_tableStand"),
           [-3.3, 1.2, 9.2], name="PresentOnTheTable")
    L.thing("l34_presentOnTable", ["cut_balloon_blue", "cut_balloon_yellow"], gift, [-4.4, 1.14, 9.5],
            active=False)
    L.step("l34_candles", perform("Light the candles", PlayerPosition="@l34_tableStand", TaskAnim="PickUp",
                                  waitTime=0.5, CamPos="@l34_candleCam", EnableObjects=refs(["l34_flames"]),
                                  LateWaitTime=3.0, LateEnableObjects=refs(["l34_sit"]),
                                  LateDisableObject=refs(["l34_candles"])),
           [-3.3, 1.2, 9.2], ring=0.8, name="LightTheCandles")
    L.marker("l34_candleCam", [-3.3, 2.4, 8.0], [40, 295, 0])
    L.thing("l34_flames", ["cut_flame"], [("sphere", [x, 0, z], [0.04, 0.07, 0.04], 0)
                                          for x, z in ((-0.1, 0), (0.1, 0), (0, 0.1), (0, -0.1))],
            [-5.0, 1.35, 9.2], active=False)
    L.step("l34_sit", {"type": "SitHere", "SittingPosition": "@l34_seat", "Player": "@mother",
                       "PlayerSit": True, "finish": True, "anim": "Sit", "Enables": [], "Disables": [],
                       "Delay": 1},
           [-4.5, 1.2, 7.3], size=[1.2, 2, 1.2], name="SitDownForCake")
    L.marker("l34_seat", [-4.5, FLOOR, 8.15], [0, 0, 0])
    return L


# ---- Assets ---------------------------------------------------------------------------------

MATERIALS = {
    "cut_tea": [0.55, 0.3, 0.12], "cut_steam": [0.95, 0.95, 0.97], "cut_dirt": [0.42, 0.33, 0.2],
    "cut_suds": [0.85, 0.95, 1.0], "cut_popcorn": [1.0, 0.95, 0.7], "cut_tv_screen": [0.3, 0.45, 0.85],
    "cut_film": [1.0, 0.8, 0.25], "cut_waiter_shirt": [0.95, 0.95, 0.95],
    "cut_waiter_trousers": [0.12, 0.12, 0.14], "cut_pizza": [0.9, 0.35, 0.15],
    "cut_pizza_crust": [0.85, 0.65, 0.35], "cut_cake": [0.95, 0.6, 0.75], "cut_icing": [1.0, 0.97, 0.95],
    "cut_flame": [1.0, 0.75, 0.2], "cut_balloon_red": [0.9, 0.2, 0.25],
    "cut_balloon_blue": [0.25, 0.45, 0.9], "cut_balloon_yellow": [0.98, 0.85, 0.25],
}


def add_assets():
    path = os.path.join(CONTENT, "assets.json")
    with open(path) as f:
        a = json.load(f)
    for name, color in MATERIALS.items():
        a["materials"].setdefault(name, {"color": color})
    a["sprites"].setdefault("speaker_waiter", {"shape": "circle", "color": [0.3, 0.3, 0.35]})
    a["sounds"].setdefault("scrub", {"wave": "noise", "freq": 900, "seconds": 0.6, "decay": 5})
    a["clips"].setdefault("Clean", {"seconds": 2.5, "loop": True})
    a["clips"].setdefault("Scene0", {"seconds": 4.0, "loop": True})
    # The cleaning: she leans into the scrubbing, and stands up again when it is over.
    a["controllers"]["family_member"]["states"].setdefault(
        "Clean", {"pose": {"rotation": [22, 0, 0], "seconds": 0.4}, "seconds": 3.0, "next": "Idle"})
    # Sitting lowers the body onto the seat (as the walkers' controller does).
    sit = a["controllers"]["family_member"]["states"]["Sit"]
    if not sit:
        sit["pose"] = {"position": [0, -0.35, 0], "seconds": 0.5}
    # The film on the TV: its hero wanders about the screen from scene to scene.
    spots = [(0, 0), (0, 0.3), (0.1, -0.35), (-0.15, 0.1), (0.15, 0.35), (-0.1, -0.2)]
    a["controllers"].setdefault("cut_film", {
        "default": "Scene0",
        "states": {"Scene%d" % i: {"pose": {"position": [0, y, z], "seconds": 0.3}}
                   for i, (y, z) in enumerate(spots)}})
    for i in range(1, 6):
        a["clips"].setdefault("Scene%d" % i, {"seconds": 4.0, "loop": True})
    put(path, json.dumps(a, indent=2) + "\n")


def main():
    add_assets()
    for make in (level6, level7, level18, level25, level26, level34):
        make().write()
    for path in STALE:
        print("%s: stale, run python3 %s" % (path, TOOL), file=sys.stderr)
    if STALE:
        sys.exit(1)
    finish()


if __name__ == "__main__":
    main()
