"""The clothes shop's screen and the chat box of the gameplay frame.

The shop screen (`shopCanvas`, hidden) is opened by a level's step (level 10 opens it at the
mirror of the clothes shop): a column of shirts on the left and of trousers on the right, each
garment a button that puts it on the mother at once (`MotherTopTexture` / `MotherBottomTexture`
of `PlayersTextures`), its tick while worn and its price tag while not owned; the buy buttons
under the columns (`BuyTopMother` / `BuyBottomMother`), a "Not enough coins" note beside a buy
button that the balance does not cover (`ShopNotice`), and "Done" (`LevelClothConfirmation`,
then the level's next talk line).

The fitting stand (`fittingStand`, hidden until the shop screen opens at the mirror): a turntable
beside the mirror that rests on the shop floor under gravity and turns with the look drag
(`MoveMouse`; the shop screen has its own drag pad over the stand), and on it the shop's model in
the dearest outfit. Under the figure two sliders of the shop screen: "Turn" turns the model
(`PlayerRotate`), "Walk" shows her walking forwards or backwards (`PlayerControl`, W and S too)
and "Run" beside it switches the walk to a run (`RunFast`); letting go of a slider puts it back
to the middle (`abc`).

The chat box (`Reference` + `ChatBox`) is where kitchen tasks leave the family members who walk
off when a talk closes; the dialogue box's close button calls its `BoxOff` before the zone's own.
"""

from gameplay_frame import WHITE, GREEN, INK, PAPER, button, fill, image, rect, text

# (material, label, price); the first of each side is always owned.
SHIRTS = [("mother_shirt", "Red stripes", 0), ("mother_shirt_blue", "Blue dots", 100),
          ("mother_shirt_sunny", "Sunny checks", 250)]
TROUSERS = [("mother_trousers", "Navy trousers", 0), ("mother_trousers_green", "Green trousers", 150),
            ("mother_trousers_cream", "Cream trousers", 300)]
SWATCH = {"mother_shirt": [0.85, 0.2, 0.3], "mother_shirt_blue": [0.25, 0.45, 0.85],
          "mother_shirt_sunny": [0.98, 0.78, 0.2], "mother_trousers": [0.18, 0.22, 0.42],
          "mother_trousers_green": [0.25, 0.45, 0.3], "mother_trousers_cream": [0.9, 0.84, 0.7]}


def players_textures():
    """The PlayersTextures component of the game manager's object."""
    n_s, n_t = len(SHIRTS), len(TROUSERS)
    return {"type": "PlayersTextures",
            "MotherShirt": "@mother/upper", "MotherBodyTexture": [m for m, _, _ in SHIRTS],
            "MotherPant": "@mother/lower", "MotherPantTexture": [m for m, _, _ in TROUSERS],
            "DaughterMesh": "@daughter/upper", "daughterTextures": ["daughter_dress"],
            "SonMesh": "@son/upper", "SonTextures": ["son_shirt", "son_school", "son_sport"],
            "Cloth": {"ShirtKey": ["MotherShirtOwned%d" % i for i in range(n_s)],
                      "Shirt_KeyStatus": [0] * n_s,
                      "shirt_ticks": ["@shirtTick%d" % i for i in range(n_s)],
                      "Shirt_Tag": ["@shirtTag%d" % i for i in range(n_s)],
                      "ShirtPrice": [p for _, _, p in SHIRTS],
                      "PantKey": ["MotherPantOwned%d" % i for i in range(n_t)],
                      "Pant_KeyStatus": [0] * n_t,
                      "pant_ticks": ["@pantTick%d" % i for i in range(n_t)],
                      "Pant_Tag": ["@pantTag%d" % i for i in range(n_t)],
                      "PantPrice": [p for _, _, p in TROUSERS],
                      "ShirtBuyButton": "@shirtBuy", "PantBuyButton": "@pantBuy"}}


# Where the fitting stand stands: beside the mirror of the clothes shop, left of the mother as
# the mirror's view shows her.
STAND_AT = [77.8, 0.15, 258.9]


def fitting_stand(s):
    """The turntable with the model on it (a 3D object of the shop, shown with the shop screen)."""
    s.add("fittingStand", [{"type": "CharacterMover", "radius": 0.45, "height": 0.9,
                            "center": [0, 0.45, 0]},
                           {"type": "MoveMouse", "speedH": 4},
                           {"type": "MeshRenderer", "mesh": "none", "materials": ["world_steel"],
                            "parts": [{"mesh": "cylinder", "position": [0, 0.1, 0],
                                       "scale": [0.9, 0.1, 0.9], "slot": 0}]}],
          active=False, pos=STAND_AT, rot=[0, 0, 0], name="FittingStand")
    s.add("fittingModel", [{"type": "AnimationController", "controller": "fitting_model"},
                           {"type": "MeshRenderer", "mesh": "none",
                            "materials": [SHIRTS[-1][0], TROUSERS[-1][0], "skin_face", "hair"],
                            "parts": [
                                {"mesh": "capsule", "position": [0, 0.45, 0],
                                 "scale": [0.34, 0.45, 0.34], "slot": 1},
                                {"mesh": "capsule", "position": [0, 1.1, 0],
                                 "scale": [0.42, 0.4, 0.36], "slot": 0},
                                {"mesh": "sphere", "position": [0, 1.55, 0],
                                 "scale": [0.26, 0.28, 0.26], "slot": 2},
                                {"mesh": "sphere", "position": [0, 1.62, -0.03],
                                 "scale": [0.28, 0.22, 0.27], "slot": 3}]}],
          parent="fittingStand", pos=[0, 0.2, 0], rot=[0, 90, 0], name="Model")


def _stand_slider(s, id, label, r, direction, knob, control):
    s.add(id, [r, image([0.1, 0.1, 0.1, 0.45], "fe_button"),
               {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                "direction": direction, "handleRect": "@" + id + "Knob",
                "onRelease": [{"call": "@%s.%s.abc" % (id, control["type"])}]},
               control], parent="shopCanvas", name=label)
    s.add(id + "Knob", [rect([0, 0], [0, 1], [0, 0], knob),
                        image([0.95, 0.95, 0.95, 0.9], "fe_circle")], parent=id, name="Knob")
    s.add(id + "Label", [fill(), text(label, 32, color=WHITE)], parent=id, name="Label")


def stand_controls(s):
    """The shop screen's controls of the fitting stand: the drag pad over it, the two sliders."""
    s.add("standPad", [rect([0.5, 0.5], [0.5, 0.5], [-250, 20], [300, 560]), image([0, 0, 0, 0.01]),
                       {"type": "LookPad", "sensitivity": 0.25}], parent="shopCanvas", name="TurnPad")
    s.add("standPadHint", [rect([0, 0], [1, 0], [0, 30], [0, 50]),
                           text("Drag to spin", 30, color=WHITE)],
          parent="standPad", name="Hint")
    _stand_slider(s, "standTurn", "Turn", rect([0.5, 0], [0.5, 0], [-250, 245], [300, 80]),
                  "left_to_right", [90, 0], {"type": "PlayerRotate", "CurrentPlayer": "@fittingModel"})
    _stand_slider(s, "standWalk", "Walk", rect([0.5, 0], [0.5, 0], [300, 470], [100, 360]),
                  "bottom_to_top", [0, 90], {"type": "PlayerControl", "CurrentPlayer": "@fittingModel"})
    s.add("standRun", [rect([0.5, 0], [0.5, 0], [300, 230], [150, 80]), image([0.85, 0.45, 0.15], "fe_button"),
                       button("@standWalk.PlayerControl.RunFast")], parent="shopCanvas", name="Run")
    s.add("standRunLabel", [fill(), text("Run", 32, color=WHITE)], parent="standRun", name="Label")


def clothes_shop(s):
    s.add("shopCanvas", [{"type": "Canvas", "sortingOrder": 5}], active=False, name="ClothesShop")
    # Below the top banner, where the level's information line sits during play (hidden here).
    s.add("shopTitle", [rect([0.5, 1], [0.5, 1], [0, -215], [1100, 100]), image(PAPER, "fe_pill")],
          parent="shopCanvas", name="Title")
    s.add("shopTitleText", [fill(), text("Tap a garment to try it on", 44, color=INK)],
          parent="shopTitle", name="Text")
    for side, garments, call, tick, tag, x in (
            ("Shirt", SHIRTS, "MotherTopTexture", "shirtTick", "shirtTag", 300),
            ("Pant", TROUSERS, "MotherBottomTexture", "pantTick", "pantTag", -300)):
        column = "shop%sColumn" % side
        anchor = 0 if x > 0 else 1
        # Short enough to leave the coin counter above the shirts in sight: a shopper needs it.
        s.add(column, [rect([anchor, 0.5], [anchor, 0.5], [x, -15], [520, 540]),
                       image(PAPER, "fe_panel")], parent="shopCanvas",
              name="Shirts" if side == "Shirt" else "Trousers")
        s.add(column + "Head", [rect([0, 1], [1, 1], [0, -50], [0, 70]),
                                text("Shirts" if side == "Shirt" else "Trousers", 44, color=INK)],
              parent=column, name="Heading")
        for i, (mat, label, price) in enumerate(garments):
            b = "shop%s%d" % (side, i)
            s.add(b, [rect([0.5, 1], [0.5, 1], [0, -150 - i * 150], [470, 130]),
                      image([1, 1, 1], "fe_button"), button("@gm.PlayersTextures." + call, i)],
                  parent=column, name=label)
            s.add(b + "Swatch", [rect([0, 0.5], [0, 0.5], [70, 0], [100, 100]), image(SWATCH[mat])],
                  parent=b, name="Swatch")
            s.add(b + "Label", [rect([0, 0], [1, 1], [70, 18], [-160, -40]),
                                text(label, 36, "middle_left", INK)], parent=b, name="Label")
            s.add(tag + "%d" % i, [rect([1, 0], [1, 0], [-120, 32], [180, 50]),
                                   image([0.98, 0.82, 0.25], "fe_pill")],
                  parent=b, active=False, name="PriceTag")
            s.add(tag + "%dText" % i, [fill(), text("%d coins" % price, 30, color=INK)],
                  parent=tag + "%d" % i, name="Price")
            s.add(tick + "%d" % i, [rect([1, 0.5], [1, 0.5], [-45, 0], [60, 60]),
                                    image(GREEN, "fe_icon_check")],
                  parent=b, active=False, name="Worn")
        buy = "shirtBuy" if side == "Shirt" else "pantBuy"
        s.add(buy, [rect([anchor, 0], [anchor, 0], [x, 120], [360, 110]), image(GREEN, "fe_button"),
                    button("@gm.PlayersTextures." + ("BuyTopMother" if side == "Shirt"
                                                     else "BuyBottomMother"))],
              parent="shopCanvas", active=False,
              name="BuyShirt" if side == "Shirt" else "BuyTrousers")
        s.add(buy + "Label", [fill(), text("Buy", 44, color=WHITE)], parent=buy, name="Label")
        note = buy + "Note"
        s.add(note, [rect([anchor, 0], [anchor, 0], [x, 215], [460, 70]),
                     image([0.75, 0.15, 0.15, 0.9], "fe_pill")], parent="shopCanvas", active=False,
              name="NotEnoughCoins")
        s.add(note + "Text", [fill(), text("Not enough coins!", 36, color=WHITE)], parent=note,
              name="Text")
        s.add(buy + "Watch", [{"type": "ShopNotice", "BuyButton": "@" + buy, "Note": "@" + note}],
              parent="shopCanvas", name="CoinsCheck")
    s.add("shopDone", [rect([0.5, 0], [0.5, 0], [0, 120], [300, 110]), image([0.2, 0.45, 0.8], "fe_button"),
                       {"type": "Button", "onClick": [
                           {"call": "@gm.PlayersTextures.LevelClothConfirmation"},
                           {"call": "@shopCanvas.SetActive", "arg": 0},
                           {"call": "@gm.Chatting"}]}],
          parent="shopCanvas", name="Done")
    s.add("shopDoneLabel", [fill(), text("Done", 44, color=WHITE)], parent="shopDone", name="Label")
    stand_controls(s)
    fitting_stand(s)
