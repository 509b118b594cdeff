"""The frame every gameplay scene shares: the game manager, the cameras, the car, the family and
the whole interface (play, walking and driving groups, dialogue box, pop-up panels, covers).

What repeats is placed as prefab instances (content/prefabs/): the family members
(family_member), the steps the player walks to (task_trigger), the dialogue box (dialogue_box)
and the pop-up panels (popup_panel); see docs/scene-files.md.

Used by tools/content/make_scenes.py; the JSON it writes is checked in, and running the tool
again gives the same files.
"""


class Scene:
    """Objects of one scene file, in order."""

    def __init__(self):
        self.objects = []

    def add(self, id, comps=None, parent=None, active=True, pos=None, rot=None, scale=None,
            tag=None, name=None):
        o = {"id": id, "name": name or id}
        if tag:
            o["tag"] = tag
        if not active:
            o["active"] = False
        t = {}
        if pos is not None:
            t["position"] = pos
        if rot is not None:
            t["rotation"] = rot
        if scale is not None:
            t["scale"] = scale
        if t:
            o["transform"] = t
        if parent:
            o["parent"] = "@" + parent
        o["components"] = comps or []
        self.objects.append(o)
        return o

    def raw(self, o):
        self.objects.append(o)
        return o

    def json(self):
        return {"objects": self.objects}


def rect(amin, amax, pos, size, pivot=None):
    r = {"type": "RectLayout", "anchorMin": amin, "anchorMax": amax, "anchoredPosition": pos,
         "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def fill():
    return rect([0, 0], [1, 1], [0, 0], [0, 0])


def box(mat, size, offset=(0, 0, 0)):
    return {"type": "MeshRenderer", "mesh": "none", "materials": [mat],
            "parts": [{"mesh": "box", "position": list(offset), "scale": size, "slot": 0}]}


def text(t, size=40, align="middle_center", color=None):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align}
    if color:
        c["color"] = color
    return c


def image(color=None, sprite=None):
    c = {"type": "Image"}
    if color:
        c["color"] = color
    if sprite:
        c["sprite"] = sprite
    return c


def button(call=None, arg=None):
    c = {"type": "Button"}
    if call:
        bound = {"call": call}
        if arg is not None:
            bound["arg"] = arg
        c["onClick"] = [bound]
    return c


def step(s, id, task, pos, parent, size=(1.2, 2, 1.2), ring=1.0, active=True, name=None):
    """A step the player walks to: a task_trigger instance (trigger volume, minimap marker and a
    ring on the floor, `ring` metres across) carrying the step's own component `task`."""
    o = {"prefab": "task_trigger", "id": id, "name": name or id}
    if not active:
        o["active"] = False
    o["parent"] = "@" + parent
    o["transform"] = {"position": pos}
    sets = {}
    if list(size) != [1.2, 2, 1.2]:
        sets["BoxCollider.size"] = list(size)
    if ring != 1.0:
        sets["MeshRenderer.parts"] = [{"mesh": "cylinder", "position": [0, -0.98, 0],
                                       "scale": [ring, 0.02, ring], "slot": 0}]
    if sets:
        o["set"] = sets
    o["components"] = [task]
    return s.raw(o)


WHITE = [1, 1, 1]
INK = [0.22, 0.17, 0.12]
PAPER = [1, 0.97, 0.9, 0.97]
GREEN = [0.2, 0.6, 0.3]
BLUE = [0.2, 0.45, 0.8]


def game_manager(s, zones):
    gm = {"type": "GameManager", "MainCamera": "@mainCam", "CarCamera": "@carCam", "Car": "@car",
          "SuccessFailCam": "@successCam", "Click": "click",
          "CarMats": ["car_paint_red", "car_paint_blue", "car_paint_green"],
          "CarBody": "@carBody", "EyeCutScene": "@eye",
          "PlayModeGUI": ["@pauseBtn", "@infoBtn", "@settingsBtn", "@coinsPanel", "@levelInfoLine"],
          "CarGUI": ["@pedals"], "CharacterGUI": ["@lookPad", "@joystick", "@runBtn"],
          "f_Image": "@fade", "CarInButton": "@carIn", "StartView": "@startView",
          "StatementText": "@statement", "OkButton": "@okBtn", "VehicleCanvas": "@vehicleCanvas",
          "Map": "@map", "InfoText": "@infoText", "WinEndText": "@winEndText",
          "Joystick": "@joystick", "SuccessBanner": "@successBanner",
          "CaughtPanel": "@caughtPanel", "CaughtText": "@caughtText", "PickItemBtn": "@pickBtn",
          "LevelInfoText": "@levelInfo", "InputSceneButton": "@inputBtn", "PopupCanvas": "@popup",
          "Instruction": "@instruction", "Win": "@win", "Loose": "@loose", "RateUs": "@rate",
          "Pause": "@pause", "WinEnd": "@winEnd", "NotAvailPopup": "@notAvail",
          "CoinsGiven": "@coinsGiven", "Father": "@father", "Mother": "@mother", "Son": "@son",
          "Daughter": "@daughter", "NextBtn": "@dialog/next", "Dialogtext": "@dialog/line",
          "DialogPhoto": "@dialog/photo", "DialogBox": "@dialog", "D_OffBtn": "@dialog/close",
          "CoinsText": "@coins", "CutSceneSkipButton": "@skipBtn",
          "LevelZones": ["@" + z for z in zones]}
    from frame_shop import players_textures
    clothes = players_textures()
    # The game manager comes first: its set-up runs before every other start().
    s.add("gm", [{"type": "AudioSource"}, gm, clothes, {"type": "CLProgress"},
                 {"type": "WatchVideo", "MainSceneCheck": True}], name="GameManager")
    # The persistent managers: the copies arriving from the menu are kept, these destroy
    # themselves; started on its own the gameplay scene brings its own.
    s.raw({"prefab": "frontend_ads", "id": "ads"})
    s.raw({"prefab": "frontend_music", "id": "music"})


# The family_member prefab is a 1.7 m member (the mother's build); the others are scaled from it
# by overriding the mover's size and the body parts, not by scaling the object, so that the
# mover, the nav agent and the parts all keep the units they are written in.
PREFAB_HEIGHT = 1.7


def member(s, id, pos, rot, height, upper, lower, name, active=True):
    """A family_member instance: its place, its clothes and, unless it is the prefab's own
    height, its mover and body parts grown or shrunk to `height` metres."""
    o = {"prefab": "family_member", "id": id, "name": name}
    if not active:
        o["active"] = False
    o["transform"] = {"position": pos, "rotation": rot}
    sets = {"lower/MeshRenderer.materials": [lower],
            "upper/MeshRenderer.materials": [upper, "skin_face", "hair"]}
    if height != PREFAB_HEIGHT:
        k = height / PREFAB_HEIGHT
        sets.update({
            "CharacterMover.radius": round(0.3 * k, 3), "CharacterMover.height": height,
            "CharacterMover.center": [0, height / 2, 0],
            "lower/MeshRenderer.parts": [
                {"mesh": "capsule", "position": [0, 0.45 * k, 0],
                 "scale": [0.34 * k, 0.45 * k, 0.34 * k], "slot": 0}],
            "upper/MeshRenderer.parts": [
                {"mesh": "capsule", "position": [0, 1.1 * k, 0],
                 "scale": [0.42 * k, 0.4 * k, 0.36 * k], "slot": 0},
                {"mesh": "sphere", "position": [0, 1.55 * k, 0],
                 "scale": [0.26 * k, 0.28 * k, 0.26 * k], "slot": 1},
                {"mesh": "sphere", "position": [0, 1.62 * k, -0.03 * k],
                 "scale": [0.28 * k, 0.22 * k, 0.27 * k], "slot": 2}]})
    o["set"] = sets
    s.raw(o)


def family(s, places):
    """places: id -> (position, rotation)."""
    looks = {"mother": (1.7, "mother_shirt", "mother_trousers", "Mother"),
             "father": (1.85, "father_shirt", "father_trousers", "Father"),
             "son": (1.3, "son_shirt", "father_trousers", "Son"),
             "daughter": (1.15, "daughter_dress", "daughter_dress", "Daughter")}
    for id, (height, upper, lower, name) in looks.items():
        pos, rot = places[id]
        member(s, id, pos, rot, height, upper, lower, name)


def cameras_and_car(s, main_pos, car_pos, car_rot, success_targets, sky=(0.55, 0.75, 0.95),
                    car_player=None, fov=55, follow=None):
    """car_player: the CarPlayer component's fields when the car can be driven, else None;
    follow: field values of the follow camera (RPGCamera) that differ from its defaults."""
    s.add("mainCam", [{"type": "Camera", "fieldOfView": fov, "kind": "main", "clearColor": list(sky)},
                      dict({"type": "RPGCamera"}, **(follow or {})),
                      {"type": "CameraTempPos", "enabled": False},
                      {"type": "CameraLerp", "enabled": False}],
          pos=main_pos, name="MainCamera")
    s.add("carCam", [{"type": "Camera", "kind": "car", "clearColor": list(sky)}], active=False,
          pos=[car_pos[0], car_pos[1] + 4, car_pos[2] - 7], rot=[20, 0, 0], name="CarCamera")
    s.add("successCam", [{"type": "Camera", "kind": "success", "clearColor": list(sky)},
                         {"type": "Success", "GM": "@gm", "Target": success_targets}],
          active=False, name="SuccessCamera")
    car = [{"type": "RigidBody", "isKinematic": True, "mass": 1200}]
    if car_player is not None:
        car += [{"type": "BoxCollider", "center": [0, 0.85, 0], "size": [1.8, 0.7, 4.2]},
                {"type": "CarController"},
                {"type": "CarUserControl", "enabled": False, "touchControls": "@vehicleCanvas"},
                {"type": "CarAIControl"},
                dict({"type": "CarPlayer"}, **car_player)]
    s.add("car", car, pos=car_pos, rot=car_rot, name="Car")
    body = {"type": "MeshRenderer", "mesh": "none",
            "materials": ["car_paint_red"] * 7 + ["world_tyre", "world_glass"],
            "parts": [{"mesh": "box", "position": [0, 0.75, 0], "scale": [1.8, 0.7, 4.2], "slot": 6},
                      {"mesh": "box", "position": [0, 1.35, -0.3], "scale": [1.6, 0.55, 2.2], "slot": 8}]
                     + [{"mesh": "cylinder", "position": [x, 0.35, z], "rotation": [0, 0, 90],
                         "scale": [0.7, 0.25, 0.7], "slot": 7}
                        for x in (-0.9, 0.9) for z in (-1.4, 1.4)]}
    s.add("carBody", [body], parent="car", name="Body")


def interface(s, drivable=False):
    import frame_window  # the pop-up panels and the settings button; it uses the helpers here
    s.add("hud", [{"type": "Canvas"}], name="HUD")
    # Dragging on the right half of the screen turns the camera. The pad has a canvas of its
    # own under the HUD, so every button lies over it, the levels' own buttons included.
    s.add("lookCanvas", [{"type": "Canvas", "sortingOrder": -1}], name="LookCanvas")
    s.add("lookPad", [rect([0.5, 0], [1, 1], [0, 0], [0, 0]), image([0, 0, 0, 0.01]),
                      {"type": "LookPad"}], parent="lookCanvas", active=False, name="LookPad")
    s.add("pauseBtn", [rect([1, 1], [1, 1], [-80, -235], [110, 110]), image(BLUE, "fe_circle"),
                       button("@gm.PauseMenu")], parent="hud", name="PauseButton")
    s.add("pauseLabel", [fill(), text("II", 56, color=WHITE)], parent="pauseBtn", name="Label")
    s.add("infoBtn", [rect([1, 1], [1, 1], [-210, -235], [110, 110]), image(BLUE, "fe_circle"),
                      button("@gm.LevelInfo")], parent="hud", name="InfoButton")
    s.add("infoLabel", [fill(), text("i", 56, color=WHITE)], parent="infoBtn", name="Label")
    frame_window.settings_button(s)
    s.add("coinsPanel", [rect([0, 1], [0, 1], [170, -230], [280, 90]), image([0.1, 0.1, 0.1, 0.55])],
          parent="hud", name="Coins")
    s.add("coins", [fill(), text("0", 48, color=[1, 0.85, 0.2])], parent="coinsPanel", name="Count")
    s.add("levelInfoLine", [rect([0.5, 1], [0.5, 1], [0, -235], [900, 110]),
                            {"type": "LevelInfoCheck", "myPanel": "@levelInfoPanel",
                             "myText": "@levelInfo"}], parent="hud", name="LevelInfoLine")
    s.add("levelInfoPanel", [fill(), image([0, 0, 0, 0.45])], parent="levelInfoLine", name="Panel")
    s.add("levelInfo", [fill(), text("", 30, color=WHITE)], parent="levelInfoLine", name="LevelInfo")
    s.add("joystick", [rect([0, 0], [0, 0], [230, 230], [320, 320]),
                       image([1, 1, 1, 0.35], "joystick_ring"),
                       {"type": "Joystick", "knob": "@joystickKnob"}], parent="hud", active=False,
          name="Joystick")
    s.add("joystickKnob", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [130, 130]),
                           image([1, 1, 1, 0.8], "fe_circle")], parent="joystick", name="Knob")
    s.add("runBtn", [rect([1, 0], [1, 0], [-180, 180], [160, 160]), image([0.9, 0.5, 0.2], "fe_circle"),
                     button("@runBtn.Fast"), {"type": "Sprint"}], parent="hud", active=False,
          name="RunButton")
    s.add("runLabel", [fill(), text("Run", 40, color=WHITE)], parent="runBtn", name="Label")
    s.add("pedals", [rect([1, 0], [1, 0], [-200, 160], [300, 200]), image([0.3, 0.3, 0.3])],
          parent="hud", active=False, name="Pedals")
    s.add("carIn", [rect([1, 0], [1, 0], [-420, 180], [220, 120]), image(GREEN),
                    button("@car.EnterInCar" if drivable else None)],
          parent="hud", active=False, name="CarInButton")
    s.add("carInLabel", [fill(), text("Get in", 40, color=WHITE)], parent="carIn", name="Label")
    s.add("pickBtn", [rect([1, 0], [1, 0], [-420, 180], [220, 120]), image(GREEN), button()],
          parent="hud", active=False, name="PickButton")
    s.add("pickLabel", [fill(), text("Pick up", 40, color=WHITE)], parent="pickBtn", name="Label")
    s.add("inputBtn", [fill(), image([0, 0, 0, 0.01]), button()], parent="hud", active=False,
          name="InputSceneButton")
    # The continue button covers the screen but shows nothing of itself: say what it wants.
    s.add("inputHint", [rect([0.5, 0], [0.5, 0], [0, 90], [620, 90]), image([0, 0, 0, 0.55])],
          parent="inputBtn", name="Hint")
    s.add("inputHintText", [fill(), text("Tap the screen to continue", 40, color=WHITE)],
          parent="inputHint", name="Text")
    s.add("skipBtn", [rect([1, 1], [1, 1], [-130, -360], [200, 90]), image([0.3, 0.3, 0.3]), button()],
          parent="hud", active=False, name="SkipButton")
    s.add("skipLabel", [fill(), text("Skip", 38, color=WHITE)], parent="skipBtn", name="Label")
    s.add("caughtPanel", [rect([0.5, 0.5], [0.5, 0.5], [0, 220], [760, 120]), image([0, 0, 0, 0.6])],
          parent="hud", active=False, name="CaughtPanel")
    s.add("caughtText", [fill(), text("", 40, color=WHITE)], parent="caughtPanel", name="Text")
    # Drawn `margin` from the top and right edges: below the top row of buttons, clear of the
    # top banner's strip.
    s.add("map", [rect([1, 1], [1, 1], [-430, -430], [260, 260]), {"type": "AnimationController"},
                  {"type": "Minimap", "radius": 30, "size": 260, "margin": 300},
                  {"type": "MinimapZoom"}], parent="hud",
          name="Minimap")
    s.add("vehicleCanvas", [{"type": "Canvas", "enabled": False}], name="VehicleCanvas")

    # The dialogue box: the speaker's picture, the line, the next and close buttons.
    s.raw({"prefab": "dialogue_box", "id": "dialog", "parent": "@hud"})

    s.add("fade", [fill(), image([0, 0, 0]), {"type": "CanvasGroup"}], parent="hud", active=False,
          name="Fade")
    s.add("eye", [fill(), {"type": "EyeCutScene", "SceneText": "@eyeText",
                           "Fill_Images": ["@lidTop", "@lidBottom"]}], parent="hud", active=False,
          name="EyeBlink")
    s.add("lidTop", [rect([0, 0.5], [1, 1], [0, 0], [0, 0]), image([0.05, 0.03, 0.03])],
          parent="eye", name="UpperLid")
    s.add("lidBottom", [rect([0, 0], [1, 0.5], [0, 0], [0, 0]), image([0.05, 0.03, 0.03])],
          parent="eye", name="LowerLid")
    s.add("eyeText", [fill(), text("", 60, color=WHITE)], parent="eye", name="Text")
    s.add("startView", [fill(), image([0.98, 0.92, 0.8]), {"type": "CanvasGroup"}], parent="hud",
          active=False, name="StartCover")

    def panel(id, title, buttons, name):
        """A pop-up panel (hidden) with its title and a row of buttons: (id, label, call)."""
        s.raw({"prefab": "popup_panel", "id": id, "name": name, "parent": "@popup",
               "set": {"title/Text.text": title}})
        for i, (bid, label, call) in enumerate(buttons):
            x = (i - (len(buttons) - 1) / 2) * 320
            s.add(bid, [rect([0.5, 0.5], [0.5, 0.5], [x, 0], [280, 110]), image(GREEN, "fe_button"),
                        button(call)], parent=id + "/buttons", name=label)
            s.add(bid + "Label", [fill(), text(label, 44, color=WHITE)], parent=bid, name="Label")

    s.add("popup", [{"type": "Canvas", "sortingOrder": 10}], active=False, name="PopupCanvas")
    # The information pop-up is the canvas's own content: opening the canvas alone shows it,
    # and every other panel, on the same side sheet, covers it.
    frame_window.shade(s)
    frame_window.info_and_settings(s)
    s.add("instruction", [frame_window.SHEET_RECT, image([1, 0.97, 0.9], "fe_panel")],
          parent="popup", active=False, name="Instruction")
    s.add("instructionTitle", [rect([0, 1], [1, 1], [0, -80], [-80, 110]), text("Today", 60, color=INK)],
          parent="instruction", name="Title")
    s.add("statement", [rect([0, 0], [1, 1], [0, 40], [-90, -320]), text("", 44, color=INK)],
          parent="instruction", name="Statement")
    s.add("okBtn", [rect([0.5, 0], [0.5, 0], [0, 100], [300, 110]), image(GREEN, "fe_button"),
                    button("@gm.StartOk")], parent="instruction", active=False, name="OK")
    s.add("okLabel", [fill(), text("OK", 48, color=WHITE)], parent="okBtn", name="Label")
    panel = frame_window.side_panel
    panel(s, "win", "Well done!", [("winNext", "Next", "@gm.NextLevel"),
                                   ("winCoins", "+50 coins", "@gm.FreeCoins"),
                                   ("winHome", "Home", "@gm.HomeSuccess")], "Success")
    panel(s, "loose", "Oh no!", [("looseRestart", "Retry", "@gm.Restart"),
                                 ("looseHome", "Home", "@gm.Home")], "Failure")
    panel(s, "pause", "Paused", [("pauseResume", "Resume", "@gm.Resume"),
                                 ("pauseRestart", "Restart", "@gm.Restart"),
                                 ("pauseHome", "Home", "@gm.Home")], "Pause")
    frame_window.rating(s)
    panel(s, "winEnd", "The end... for now!", [("winEndHome", "Home", "@gm.HomeSuccess")], "WinEnd")
    # The closing words under the title, the Home button below them (x 0 y -150 of the sheet).
    for o in s.objects:
        if o.get("id") == "winEndHome":
            o["components"][0] = rect([0.5, 0.5], [0.5, 0.5], [0, -150], [420, 110])
    s.add("winEndText", [rect([0, 1], [1, 1], [0, -310], [-80, 280]),
                         text("You have lived every day of the family's story. Thank you for playing!",
                              44, color=INK)], parent="winEnd", active=False, name="Text")
    panel(s, "notAvail", "No video right now", [("notAvailOk", "OK", "@gm.VideoNotAvailable_Ok")],
          "NotAvailable")
    # Its OK closes it over the success panel it came from: with no way out it was a dead end.
    panel(s, "coinsGiven", "+50 coins!", [("coinsGivenOk", "OK", None)], "CoinsGiven")
    for o in s.objects:
        if o.get("id") == "coinsGivenOk":
            o["components"] = [button("@coinsGiven.SetActive", 0) if c.get("type") == "Button" else c
                               for c in o["components"]]
    # The promotion banner at the foot of the side sheet, under the success panel's buttons.
    s.add("successBanner", [rect([1, 0], [1, 0], [-350, 120], [600, 110]), image(),
                            {"type": "SuccessBanner", "BannerImage": "@successBanner",
                             "BannerSprites": ["promo_banner"],
                             "Bannerurl": ["com.quillmarsh.cookingday"]},
                            button("@successBanner.BannerLink")],
          parent="popup", active=False, name="SuccessBanner")
    # The banner's picture has no words of its own: say what a press does.
    s.add("successBannerLabel", [fill(), text("Play Cooking Day too!", 40, color=INK)],
          parent="successBanner", name="Label")
    from frame_shop import clothes_shop
    clothes_shop(s)
