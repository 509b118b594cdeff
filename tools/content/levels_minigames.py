#!/usr/bin/env python3
"""Writes the level files of the mini-game levels:

  content/scenes/levels/level_11.json   Homework: the son's quiz of six questions
  content/scenes/levels/level_13.json   Cash machine: the walk to town and the withdrawal
  content/scenes/levels/level_15.json   At the doctor: the waiting room and the check-up
  content/scenes/levels/level_22.json   Football: six passes with the children (can be lost)
  content/scenes/levels/level_23.json   Dance party: five figures with the family

Each level's panels and buttons live in its own file, under the HUD canvas of the gameplay
frame (`@hud`), with ids prefixed l<N>_. Run from anywhere:
python3 tools/content/levels_minigames.py [--check] (make_scenes.py lists these levels as authored and
leaves their files alone).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from generated import finish, write_json  # noqa: E402
from gameplay_frame import BLUE, GREEN, INK, PAPER, WHITE, Scene, fill, image, rect, step, text  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "scenes", "levels")

NAVY = [0.08, 0.14, 0.25, 0.97]
TEAL = [0.1, 0.6, 0.6]
ORANGE = [0.9, 0.5, 0.2]
GREY = [0.45, 0.45, 0.5]


def write(n, scene):
    write_json(os.path.join(LEVELS, "level_%02d.json" % n), scene.json(),
               "tools/content/levels_minigames.py")


def zone(s, n, statement, cam_angle, start, start_yaw, enables=(), talk=None, disables=()):
    z = {"type": "LevelEnbalesDisables", "level_Statement": statement,
         "LevelPosition": "@start%d" % n, "CamAngle": cam_angle, "InstructionAtStart": True}
    if enables:
        z["Level_Enables"] = ["@" + e for e in enables]
    if disables:
        z["Level_Disables"] = ["@" + e for e in disables]
    if talk:
        z["talk"] = talk
    s.add("zone%d" % n, [z], active=False, name="Level%d" % n)
    s.add("start%d" % n, [], parent="zone%d" % n, pos=start, rot=[0, start_yaw, 0], name="Start")


def spot(s, id, member, pos, yaw, parent, name):
    """A start point of this level for a family member (off until the zone's start list)."""
    s.add(id, [{"type": "PositionInitiate", "Player": "@" + member}], parent=parent, active=False,
          pos=pos, rot=[0, yaw, 0], name=name)


def marker(s, id, pos, yaw, parent, name):
    s.add(id, [], parent=parent, pos=pos, rot=[0, yaw, 0], name=name)


def ring(s, id, pos, parent, nxt, name, size=(1.6, 2, 1.6), active=False):
    """A ring on the way: a checkpoint that brings up the next step."""
    step(s, id, {"type": "Checkpoint", "nextCheckpoint": "@" + nxt}, [pos[0], pos[1] + 1.0, pos[2]],
         parent, size=size, ring=1.4, active=active, name=name)


def talk_task(s, id, pos, parent, statement, stand, extra=None, active=False, name=None):
    task = {"type": "PerformTask", "statement": statement, "EnableObjects": [], "DisableObject": [],
            "LateEnableObjects": [], "LateDisableObject": [], "Dialogue": True,
            "PlayerPosition": "@" + stand, "waitTime": 0.2, "LateWaitTime": 0.4, "WalkModels": []}
    task.update(extra or {})
    step(s, id, task, [pos[0], pos[1] + 1.0, pos[2]], parent, size=(1.6, 2, 1.6), ring=1.4,
         active=active, name=name)


def line(chat, speaker, who=None, anim="Talk"):
    d = {"chat": chat, "img": "speaker_" + speaker}
    if who:
        d.update({"Other": True, "OtherPerson": "@" + who, "OppAnim": anim})
    else:
        d.update({"Me": True, "PlayerAnim": anim})
    return d


def ui(s, id, parent, layout, comps=(), active=True, name=None):
    return s.add(id, [layout] + list(comps), parent=parent, active=active, name=name)


def label(s, id, parent, t, size=44, color=WHITE):
    ui(s, id + "Label", parent, fill(), [text(t, size, color=color)], name="Label")


def btn(s, id, parent, pos, size, t, call=None, arg=None, color=GREEN, sprite="fe_button",
        anchor=(0.5, 0.5), active=True, name=None, font=44, extra=(), interactable=True,
        ink=WHITE, before=()):
    """A button with its label; `before`: calls (target, arg) bound ahead of `call`."""
    b = {"type": "Button"}
    if call:
        bound = {"call": call}
        if arg is not None:
            bound["arg"] = arg
        b["onClick"] = [{"call": c, "arg": a} for c, a in before] + [bound]
    if not interactable:
        b["interactable"] = False
    ui(s, id, parent, rect(list(anchor), list(anchor), pos, size),
       [image(color, sprite)] + list(extra) + [b], active=active, name=name or id)
    label(s, id, id, t, font, ink)


# A mini-game's own canvas: drawn over the play interface (whose stick and buttons come after
# the level files in the scene) and under the pop-up panels (the success and rating panels).
PANEL_ORDER = 5
WALKING = ["@joystick", "@runBtn", "@lookPad"]


def canvas(s, id, comps, name, zone, active=False):
    return s.add(id, [{"type": "Canvas", "sortingOrder": PANEL_ORDER}] + comps, parent=zone,
                 active=active, name=name)


def success_view(s, n, pos):
    s.add("success%d" % n, [], parent="zone%d" % n, pos=pos, name="SuccessView")


# ---- Level 11: Homework ----------------------------------------------------------------------

QUESTIONS = [
    ("What is 7 + 5?", ["11", "12", "13"], 1),
    ("Which planet is called the Red Planet?", ["Mars", "Venus", "Jupiter"], 0),
    ("How many legs does a spider have?", ["6", "10", "8"], 2),
    ("What is 6 x 4?", ["20", "24", "28"], 1),
    ("Which is the largest ocean on Earth?", ["Atlantic", "Indian", "Pacific"], 2),
    ("What do bees make?", ["Honey", "Milk", "Silk"], 0),
]


def level_11():
    n, z = 11, "zone11"
    s = Scene()
    talk = [{"chatNum": [
        line("Mum, can you help me? My homework is really hard.", "son", "son"),
        line("Of course, love. Let's look at it together.", "mother", anim="Talk"),
        line("Six questions! If we get them all right, can we have ice cream?", "son", "son"),
        line("Deal! Read me the first one.", "mother", anim="Wave")],
        "ChatEndEnable": ["@l11_quiz"]}]
    zone(s, n, "Homework: your son needs help with his homework. Go up to his room and answer "
               "his six questions together.", 265, [0.9, 0.2, 2.6], 265,
         enables=["l11_sonSpot"], talk=talk)
    spot(s, "l11_sonSpot", "son", [3.7, 5.2, 3.9], 200, z, "SonAtHisDesk")
    ring(s, "l11_stairs", [-1.2, 0.2, 2.4], z, "l11_landing", "ToTheStairs", size=(1.4, 2, 1.2),
         active=True)
    ring(s, "l11_landing", [-1.0, 5.2, 10.7], z, "l11_middle", "UpTheStairs")
    ring(s, "l11_middle", [0.7, 5.2, 5.6], z, "l11_door", "AlongTheLanding")
    ring(s, "l11_door", [1.3, 5.2, 3.0], z, "l11_help", "SonsDoor", size=(1.2, 2, 1.4))
    marker(s, "l11_helpSpot", [3.4, 5.2, 2.6], 20, z, "HelpSpot")
    talk_task(s, "l11_help", [3.3, 5.2, 2.7], z, "Help your son with his homework", "l11_helpSpot",
              extra={"KeepControlsOff": True}, name="HelpWithHomework")

    # The quiz: a sheet of paper with the heading, the marks and one question at a time.
    canvas(s, "l11_quiz", [{"type": "QuizPanel", "MainPanel": "@l11_sheet",
                                "questions": ["@l11_q%d" % i for i in range(6)],
                                "tick": "@l11_tick", "cross": "@l11_cross", "green": "quiz_green",
                                "orange": "quiz_orange", "red": "quiz_red",
                                "headingText": "@l11_heading"}], "Quiz", z)
    ui(s, "l11_sheet", "l11_quiz", rect([0.5, 0.5], [0.5, 0.5], [0, -20], [1300, 820]),
       [image(PAPER, "fe_panel")], name="Homework")
    ui(s, "l11_heading", "l11_sheet", rect([0, 1], [1, 1], [0, -80], [-100, 100]),
       [text("", 56, color=INK)], name="Heading")
    ui(s, "l11_tick", "l11_sheet", rect([1, 1], [1, 1], [-120, -90], [130, 130]),
       [image([0.15, 0.65, 0.25], "fe_icon_check")], active=False, name="Tick")
    ui(s, "l11_cross", "l11_sheet", rect([1, 1], [1, 1], [-120, -90], [130, 130]),
       [image([0.85, 0.15, 0.15], "fe_icon_close")], active=False, name="Cross")
    for i, (question, answers, right) in enumerate(QUESTIONS):
        q = "l11_q%d" % i
        ui(s, q, "l11_sheet", fill(), active=False, name="Question%d" % (i + 1))
        ui(s, q + "Text", q, rect([0.5, 0.5], [0.5, 0.5], [0, 110], [1100, 200]),
           [text(question, 58, color=INK)], name="Text")
        for j, answer in enumerate(answers):
            x = (j - 1) * 390
            btn(s, "%sa%d" % (q, j), q, [x, -170], [350, 140], answer,
                call="@l11_quiz.QuizPanel.CheckAnswer", arg=1 if j == right else 0,
                color=WHITE, sprite="quiz_answer", name="Answer", font=52, ink=INK)
    success_view(s, n, [3.5, 6.3, 3.2])
    write(n, s)


# ---- Level 13: Cash machine ------------------------------------------------------------------

def level_13():
    n, z = 13, "zone13"
    s = Scene()
    zone(s, n, "Cash machine: walk to town along the pavement and take some money out at the "
               "bank's cash machine.", 180, [0, 0.05, -6], 180)
    # The way to town: the garden gate, the home street's pavement and the east road's.
    route = [("l13_gate", [0, 0.05, -13.4], "TheGardenGate"),
             ("l13_walk0", [0, 0.12, -15], "ThePavement"),
             ("l13_walk1", [50, 0.12, -15], "TheCorner"),
             ("l13_walk2", [50, 0.12, 40], "UpTheEastRoad"),
             ("l13_walk3", [50, 0.12, 100], "PastTheFields"),
             ("l13_walk4", [50, 0.12, 167.5], "IntoTown")]
    for i, (id, pos, name) in enumerate(route):
        nxt = route[i + 1][0] if i + 1 < len(route) else "l13_machine"
        ring(s, id, pos, z, nxt, name, size=(2.4, 2, 2.4), active=(i == 0))
    marker(s, "l13_atmSpot", [36, 0.13, 166.9], 180, z, "AtTheCashMachine")
    step(s, "l13_machine", {"type": "PerformTask", "statement": "Take some money out",
                            "EnableObjects": ["@l13_atm"], "DisableObject": WALKING,
                            "LateEnableObjects": [], "LateDisableObject": [],
                            "KeepControlsOff": True, "PlayerPosition": "@l13_atmSpot", "pos": True,
                            "waitTime": 0.3, "LateWaitTime": 0.5, "WalkModels": []},
         [36, 1.13, 167.2], z, size=(1.6, 2, 1.6), ring=1.2, active=False, name="CashMachine")

    # The machine's panel: heading, then the scanner, the transaction and the amount screens.
    canvas(s, "l13_atm", [{"type": "ATM", "Scanner": "@l13_scanner", "SelectType": "@l13_select",
                       "EnterAmout": "@l13_enter", "WidthdrawBtn": "@l13_withdraw",
                       "heading": "@l13_heading", "Amount": "@l13_amount"}], "CashMachinePanel", z)
    ui(s, "l13_screen", "l13_atm", fill(), [image(NAVY)], name="Screen")
    ui(s, "l13_heading", "l13_atm", rect([0, 1], [1, 1], [0, -110], [0, 120]),
       [text("HOLLYFEN BANK", 72, color=[1, 0.85, 0.3]),
        {"type": "AnimationController", "controller": "atm_heading"}], name="Heading")
    ui(s, "l13_scanner", "l13_atm", fill(), [{"type": "AnimationController", "controller": "atm_scanner"}],
       name="ScannerScreen")
    ui(s, "l13_scanText", "l13_scanner", rect([0.5, 0.5], [0.5, 0.5], [0, 220], [1200, 100]),
       [text("Place your thumb on the scanner", 54, color=WHITE)], name="Text")
    btn(s, "l13_thumb", "l13_scanner", [0, -60], [300, 300], "Scan", call="@l13_atm.ATM.ScanThumb",
        color=TEAL, sprite="fe_circle", name="ThumbPad", font=52)
    ui(s, "l13_select", "l13_atm", fill(), active=False, name="TransactionScreen")
    ui(s, "l13_selectText", "l13_select", rect([0.5, 0.5], [0.5, 0.5], [0, 220], [1200, 100]),
       [text("Choose a transaction", 54, color=WHITE)], name="Text")
    btn(s, "l13_withdraw", "l13_select", [-320, -40], [540, 150], "Withdraw cash",
        call="@l13_atm.ATM.SelectWidthDraw", color=GREEN, name="WithdrawButton", font=50,
        extra=[{"type": "AnimationController", "controller": "atm_button"}])
    btn(s, "l13_balance", "l13_select", [320, -40], [540, 150], "Check balance", color=GREY,
        name="BalanceButton", font=50, interactable=False)
    ui(s, "l13_enter", "l13_atm", fill(), active=False, name="AmountScreen")
    ui(s, "l13_enterText", "l13_enter", rect([0.5, 0.5], [0.5, 0.5], [0, 300], [1200, 90]),
       [text("Enter the amount", 50, color=WHITE)], name="Text")
    ui(s, "l13_amountBox", "l13_enter", rect([0.5, 0.5], [0.5, 0.5], [0, 185], [720, 120]),
       [image([0.9, 0.95, 1.0], "fe_button")], name="AmountBox")
    ui(s, "l13_amount", "l13_amountBox", fill(), [text("", 72, color=INK)], name="AmountText")
    keys = [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["Clear", "0", "Enter"]]
    for r, row in enumerate(keys):
        for c, key in enumerate(row):
            pos = [(c - 1) * 190, 30 - r * 125]
            if key == "Clear":
                btn(s, "l13_clear", "l13_enter", pos, [170, 110], "Clear", call="@l13_atm.ATM.Clear",
                    color=ORANGE, name="Clear", font=40)
            elif key == "Enter":
                btn(s, "l13_confirm", "l13_enter", pos, [170, 110], "OK", call="@l13_atm.ATM.ATMClose",
                    color=GREEN, name="Enter", font=44)
            else:
                btn(s, "l13_key" + key, "l13_enter", pos, [170, 110], key,
                    call="@l13_atm.ATM.AmountEnter", arg=int(key), color=BLUE, name="Key" + key,
                    font=52)
    success_view(s, n, [36, 1.2, 168.5])
    write(n, s)


# ---- Level 15: At the doctor -----------------------------------------------------------------

def level_15():
    n, z = 15, "zone15"
    s = Scene()
    talk = [{"chatNum": [
        line("Mum, my throat feels scratchy.", "son", "son"),
        line("That's why we're here, love. The doctor will have a look.", "mother"),
        line("Will it hurt?", "son", "son"),
        line("Not a bit. Let's sit down and wait for our turn.", "mother", anim="Wave")],
        "ChatEndEnable": ["@l15_seat"]}]
    zone(s, n, "At the doctor: your son has a sore throat and is waiting at the doctor's across "
               "the road. Cross at the zebra, wait your turn with him and see the doctor.", 270,
         [-40, 0.07, 258], 270, enables=["l15_sonSpot"], talk=talk)
    spot(s, "l15_sonSpot", "son", [-67.5, 0.15, 251.6], 0, z, "SonInTheWaitingRoom")
    ring(s, "l15_park", [-47, 0.07, 261], z, "l15_zebra", "TheParkGate", size=(2.0, 2, 2.0),
         active=True)
    ring(s, "l15_zebra", [-55, 0.05, 261], z, "l15_door", "TheZebraCrossing", size=(2.0, 2, 2.0))
    ring(s, "l15_door", [-62.0, 0.13, 261], z, "l15_reception", "TheDoctorsDoor", size=(1.4, 2, 1.6))
    marker(s, "l15_askSpot", [-69.25, 0.15, 253.3], 0, z, "AtReception")
    talk_task(s, "l15_reception", [-69.25, 0.15, 253.3], z, "Tell reception you are here",
              "l15_askSpot", name="Reception")
    # The seat: the mother sits beside her son; a second later the visit begins.
    step(s, "l15_seat", {"type": "SitHere", "anim": "Sit", "SittingPosition": "@l15_chair",
                         "Player": "@mother", "PlayerSit": True, "finish": False,
                         "Enables": ["@l15_visit", "@l15_canvas"], "Disables": WALKING,
                         "Delay": 1},
         [-69.0, 1.15, 251.6], z, size=(1.2, 2, 1.2), ring=1.0, active=False, name="WaitingChair")
    marker(s, "l15_chair", [-69.0, 0.15, 250.75], 0, z, "SeatMarker")
    s.add("l15_visit", [{"type": "DoctorCheckUp", "btn": "@l15_open", "panel": "@l15_panel",
                         "sceneBtn": "@l15_leave"}], parent=z, active=False, name="DoctorsVisit")
    canvas(s, "l15_canvas", [], "DoctorsPanels", z)
    btn(s, "l15_open", "l15_canvas", [0, 200], [520, 140], "See the doctor", call="@l15_visit.PanelOpen",
        anchor=(0.5, 0), active=False, name="SeeTheDoctor", font=48)
    ui(s, "l15_panel", "l15_canvas", rect([0.5, 0.5], [0.5, 0.5], [0, 20], [1200, 780]),
       [image(PAPER, "fe_panel")], active=False, name="CheckUp")
    ui(s, "l15_title", "l15_panel", rect([0, 1], [1, 1], [0, -80], [-100, 100]),
       [text("Check-up", 64, color=INK)], name="Title")
    notes = ["Temperature: 36.9 degrees - normal", "Throat: a little red",
             "Heart and lungs: strong and healthy",
             "Doctor says: honey tea and an early night!"]
    for i, note in enumerate(notes):
        ui(s, "l15_note%d" % i, "l15_panel", rect([0.5, 1], [0.5, 1], [0, -200 - i * 95], [1050, 80]),
           [text(note, 44, color=INK)], name="Note")
    btn(s, "l15_leave", "l15_panel", [0, 90], [520, 130], "Thank the doctor",
        call="@gm.LevelComplete", anchor=(0.5, 0), active=False, name="ThankTheDoctor", font=46,
        before=[("@l15_panel.SetActive", 0)])
    success_view(s, n, [-69.0, 1.2, 252.5])
    write(n, s)


# ---- Level 22: Football ----------------------------------------------------------------------

# The pitch's south half: the father kicks north from his spot, the daughter stands forward
# left and the son forward right, where the kicks' forces on the ball (2 kg, drag 0.9) stop it.
PITCH_Y = 0.075
FATHER = [0, PITCH_Y, 236]
BALL_SPOT = [0, PITCH_Y + 0.12, 236.8]
DAUGHTER = [-2.6, PITCH_Y, 243.4]
SON = [2.6, PITCH_Y, 243.4]


def level_22():
    n, z = 22, "zone22"
    s = Scene()
    zone(s, n, "Football: meet the family on the park's pitch. Dad kicks: tell him who gets each "
               "pass. Pass to the wrong child, or kick the ball away, and the game is lost!",
         0, [0, 0.12, 186], 0, enables=["l22_fatherSpot", "l22_daughterSpot", "l22_sonSpot"])
    # The zone's first child comes up when the game starts: the cones of the passing lane.
    cones = [{"mesh": "cylinder", "position": [x, 0.2, zz], "scale": [0.3, 0.4, 0.3], "slot": 0}
             for x, zz in ((-1.3, 239.5), (1.3, 239.5), (-2.6, 245.5), (2.6, 245.5))]
    s.add("l22_cones", [{"type": "MeshRenderer", "mesh": "none", "materials": ["l22_cone"],
                         "parts": cones}], parent=z, active=False, name="PassingLane")
    # ...so it goes before the start point.
    s.objects.insert(1, s.objects.pop(-1))
    spot(s, "l22_fatherSpot", "father", FATHER, 0, z, "FatherAtHisSpot")
    spot(s, "l22_daughterSpot", "daughter", DAUGHTER, 160, z, "DaughterForwardLeft")
    spot(s, "l22_sonSpot", "son", SON, 200, z, "SonForwardRight")
    marker(s, "l22_kickSpot", FATHER, 0, z, "KickingSpot")
    s.add("l22_ballSpot", [], parent=z, pos=BALL_SPOT, name="BallSpot")
    s.add("l22_ball", [
        {"type": "SphereCollider", "radius": 0.11},
        {"type": "RigidBody", "mass": 2.0, "drag": 0.9, "angularDrag": 0.5},
        {"type": "MeshRenderer", "mesh": "none", "materials": ["world_football"],
         "parts": [{"mesh": "sphere", "position": [0, 0, 0], "scale": [0.22, 0.22, 0.22], "slot": 0}]},
        {"type": "FootBall", "Daughter": "@daughter", "Son": "@son", "Player": "@father",
         "kick": "Kick", "Ins": "@l22_ins", "myButtons": ["@l22_toDaughter", "@l22_toSon"],
         "Myparticle": "@l22_ballSpot", "Left": "@l22_left", "Right": "@l22_right",
         "PlayerPosition": "@l22_kickSpot"}], parent=z, pos=BALL_SPOT, tag="FootBall",
        name="FootBall")
    # The kicking area: the father's spot and the way in behind him. The ball leaves it with each
    # pass (the controls hide) and is put back into it when the pass is over.
    step(s, "l22_pitch", {"type": "PlayGame", "Controls": "@l22_controls", "ft": "@l22_ball",
                          "SceneCam": "@l22_cam"},
         [0, 1.1, 231], z, size=(6, 2, 14), ring=2.0, name="ThePitch")
    # The edges of play: past the children, and behind the father.
    for id, zz in (("l22_outNorth", 251.5), ("l22_outSouth", 227.0)):
        s.add(id, [{"type": "BoxCollider", "isTrigger": True, "size": [40, 2, 2]},
                   {"type": "FailFootball", "failText": "@l22_failText"}], parent=z,
              pos=[0, 1.0, zz], name="OutOfPlay")
    s.add("l22_cam", [{"type": "Camera", "fieldOfView": 55, "kind": "cutscene",
                       "clearColor": [0.55, 0.75, 0.95]}], parent=z, active=False,
          pos=[0, 4.2, 229.5], rot=[22, 0, 0], name="FootballCamera")
    # The controls: whose turn it is, the cues and the two pass buttons.
    canvas(s, "l22_controlsCanvas", [], "FootballCanvas", z, active=True)
    ui(s, "l22_controls", "l22_controlsCanvas", fill(), active=False, name="FootballControls")
    ui(s, "l22_insBand", "l22_controls", rect([0.5, 1], [0.5, 1], [0, -190], [1100, 100]),
       [image([0, 0, 0, 0.5])], name="InstructionBand")
    ui(s, "l22_ins", "l22_insBand", fill(), [text("", 48, color=WHITE)], name="Instruction")
    ui(s, "l22_left", "l22_controls", rect([0, 0.5], [0, 0.5], [150, 40], [200, 200]),
       [dict(text("<<", 120, color=[1, 0.85, 0.2]), wrap=False)], name="DaughterCue")
    ui(s, "l22_right", "l22_controls", rect([1, 0.5], [1, 0.5], [-150, 40], [200, 200]),
       [dict(text(">>", 120, color=[1, 0.85, 0.2]), wrap=False)], name="SonCue")
    btn(s, "l22_toDaughter", "l22_controls", [330, 170], [460, 140], "Pass to Daughter",
        call="@l22_ball.FootBall.FatherToDaughter", color=[0.85, 0.35, 0.6], anchor=(0, 0),
        name="PassToDaughter", font=44)
    btn(s, "l22_toSon", "l22_controls", [-330, 170], [460, 140], "Pass to Son",
        call="@l22_ball.FootBall.FatherToSon", color=BLUE, anchor=(1, 0), name="PassToSon", font=44)
    ui(s, "l22_failText", "l22_controlsCanvas", rect([0.5, 0.5], [0.5, 0.5], [0, 120], [1000, 140]),
       [image([0.6, 0.1, 0.1, 0.85], "fe_button"), text("The ball went out of play!", 56, color=WHITE)],
       active=False, name="BallOut")
    success_view(s, n, [0, 1.1, 240])
    write(n, s)


# ---- Level 23: Dance party -------------------------------------------------------------------

FIGURES = [("DanceClap", "Clap!"), ("DanceSpin", "Spin!"), ("DanceSway", "Sway!"),
           ("DanceTwist", "Twist!"), ("DanceBow", "Bow!")]


def level_23():
    n, z = 23, "zone23"
    s = Scene()
    talk = [{"chatNum": [
        line("Mum! We made a dance, and you're in it!", "daughter", "daughter", "Wave"),
        line("Music's on! Follow the buttons, love.", "father", "father"),
        line("Show me the moves. Let's dance!", "mother", anim="Wave")],
        "ChatEndEnable": ["@l23_dance", "@l23_danceCam"]}]
    zone(s, n, "Dance party: the family is waiting in the living room. Join them and dance the "
               "five figures together.", 265, [0.9, 0.2, 2.6], 265,
         enables=["l23_fatherSpot", "l23_sonSpot", "l23_daughterSpot"], talk=talk)
    # The free floor between the sofa, the toy box and the bookshelf (x -7..-4.4, z 4.4..6).
    spot(s, "l23_fatherSpot", "father", [-6.5, 0.2, 5.8], 110, z, "FatherOnTheDanceFloor")
    spot(s, "l23_sonSpot", "son", [-6.5, 0.2, 4.6], 70, z, "SonOnTheDanceFloor")
    spot(s, "l23_daughterSpot", "daughter", [-5.8, 0.2, 4.25], 20, z, "DaughterOnTheDanceFloor")
    ring(s, "l23_arch", [-2.8, 0.2, 1.6], z, "l23_music", "IntoTheLivingRoom", size=(1.4, 2, 1.6),
         active=True)
    # The music first: at the bookshelf's speaker, then the dance floor comes up.
    marker(s, "l23_musicSpot", [-3.0, 0.2, 5.5], 0, z, "AtTheSpeaker")
    s.add("l23_speaker", [{"type": "MeshRenderer", "mesh": "none", "materials": ["world_black_glass"],
                           "parts": [{"mesh": "box", "position": [0, 0, 0], "scale": [0.4, 0.5, 0.3],
                                      "slot": 0}]}], parent=z, pos=[-2.6, 2.25, 6.2], name="Speaker")
    s.add("l23_notes", [{"type": "MeshRenderer", "mesh": "none", "materials": ["l22_cone"],
                         "parts": [{"mesh": "sphere", "position": [x, y, 0], "scale": [0.12, 0.12, 0.12],
                                    "slot": 0} for x, y in ((-0.3, 0.5), (0.1, 0.75), (0.4, 0.55))]}],
          parent=z, active=False, pos=[-2.6, 2.25, 6.0], name="MusicNotes")
    step(s, "l23_music", {"type": "PerformTask", "statement": "Put some music on",
                          "EnableObjects": ["@l23_notes"], "DisableObject": [],
                          "LateEnableObjects": ["@l23_floor"], "LateDisableObject": ["@l23_music"],
                          "TaskAnim": "PickUp", "PlayerPosition": "@l23_musicSpot", "pos": True,
                          "Sound": "fe_menu_music", "waitTime": 0.3, "LateWaitTime": 1.5,
                          "WalkModels": []},
         [-3.0, 1.2, 5.4], z, size=(1.4, 2, 1.2), ring=1.2, active=False, name="PutTheMusicOn")
    marker(s, "l23_danceSpot", [-4.9, 0.2, 5.1], 270, z, "DanceSpot")
    # The dance's own view from the room's south-east corner (the talk gives the follow
    # camera back when it closes); the success camera takes over from it at the end.
    s.add("l23_danceCam", [{"type": "Camera", "fieldOfView": 60, "kind": "cutscene",
                            "clearColor": [0.55, 0.75, 0.95]}], parent=z, active=False,
          pos=[-3.0, 3.3, 0.5], rot=[24, 330, 0], name="DanceCamera")
    talk_task(s, "l23_floor", [-4.9, 0.2, 5.1], z, "Join the dance", "l23_danceSpot",
              extra={"KeepControlsOff": True, "pos": True}, name="DanceFloor")
    s.add("l23_dance", [{"type": "DoTheDance", "Anims": [f for f, _ in FIGURES],
                         "DanceButtons": ["@l23_dance%d" % i for i in range(5)],
                         "OtherPlayers": ["@father", "@son", "@daughter"], "Player": "@mother"}],
          parent=z, active=False, name="TheDance")
    canvas(s, "l23_canvas", [], "DanceButtons", z, active=True)
    for i, (_, word) in enumerate(FIGURES):
        btn(s, "l23_dance%d" % i, "l23_canvas", [0, 220], [420, 160], word, call="@l23_dance.DoTheDance.Dance",
            color=[0.85, 0.3, 0.55], sprite="fe_pill", anchor=(0.5, 0), active=False,
            name="DanceButton", font=60)
    success_view(s, n, [-5.4, 1.2, 4.6])
    write(n, s)


if __name__ == "__main__":
    level_11()
    level_13()
    level_15()
    level_22()
    level_23()
    finish()
