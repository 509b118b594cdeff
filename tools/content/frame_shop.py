"""The clothes shop's screen and the chat box of the gameplay frame.

The shop screen (`shopCanvas`, hidden) is opened by a level's step (level 10 opens it at the
mirror of the clothes shop): a column of shirts on the left and of trousers on the right, each
garment a button that puts it on the mother at once (`MotherTopTexture` / `MotherBottomTexture`
of `PlayersTextures`), its tick while worn and its price tag while not owned; the buy buttons
under the columns (`BuyTopMother` / `BuyBottomMother`), a "Not enough coins" note beside a buy
button that the balance does not cover (`ShopNotice`), and "Done" (`LevelClothConfirmation`,
then the level's next talk line).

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


def clothes_shop(s):
    s.add("shopCanvas", [{"type": "Canvas", "sortingOrder": 5}], active=False, name="ClothesShop")
    s.add("shopTitle", [rect([0.5, 1], [0.5, 1], [0, -70], [1100, 100]), image(PAPER, "fe_pill")],
          parent="shopCanvas", name="Title")
    s.add("shopTitleText", [fill(), text("Tap a garment to try it on", 44, color=INK)],
          parent="shopTitle", name="Text")
    for side, garments, call, tick, tag, x in (
            ("Shirt", SHIRTS, "MotherTopTexture", "shirtTick", "shirtTag", 300),
            ("Pant", TROUSERS, "MotherBottomTexture", "pantTick", "pantTag", -300)):
        column = "shop%sColumn" % side
        anchor = 0 if x > 0 else 1
        s.add(column, [rect([anchor, 0.5], [anchor, 0.5], [x, 40], [520, 620]),
                       image(PAPER, "fe_panel")], parent="shopCanvas",
              name="Shirts" if side == "Shirt" else "Trousers")
        s.add(column + "Head", [rect([0, 1], [1, 1], [0, -55], [0, 80]),
                                text("Shirts" if side == "Shirt" else "Trousers", 44, color=INK)],
              parent=column, name="Heading")
        for i, (mat, label, price) in enumerate(garments):
            b = "shop%s%d" % (side, i)
            s.add(b, [rect([0.5, 1], [0.5, 1], [0, -170 - i * 160], [470, 140]),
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
