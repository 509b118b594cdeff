"""The parts of the gameplay frame that keep the interface clear of the ads and of itself:
the pop-up side sheet every panel of the pop-up canvas shares, the information and settings
panel (with the keyboard controls), the rating prompt, and the settings button of the play
interface.

The ads take the top strip of the screen (the top banner, 150 of 1080 reference pixels) and,
while a panel is open, a large rectangle in a left corner (up to 1200 reference pixels wide on
a 4:3 screen). So every pop-up panel is a sheet on the right (SHEET), below the top strip,
and the pop-up canvas starts with a shade over the whole screen, so nothing of the play
interface can be pressed behind it.
"""

from gameplay_frame import BLUE, GREEN, INK, WHITE, button, fill, image, rect, text

# anchor, anchoredPosition and size of the side sheet: x 1250..1890, y 175..1035 from the top.
SHEET = ([1, 0.5], [-350, -65], [640, 860])
SHEET_RECT = rect(SHEET[0], SHEET[0], SHEET[1], SHEET[2])
# The panels on the sheet are opaque: the information panel under them must not show through.
SHEET_SET = {"RectLayout.anchorMin": SHEET[0], "RectLayout.anchorMax": SHEET[0],
             "RectLayout.anchoredPosition": SHEET[1], "RectLayout.sizeDelta": SHEET[2],
             "Image.color": [1, 0.97, 0.9, 1]}

CONTROLS = ("Keyboard: W A S D or the arrow keys walk, Shift runs, Space jumps, "
            "drag the mouse on the right half to look around, Esc pauses.")


def column(i, n, top=120, step=140):
    """The y offset (from the sheet's centre) of the i-th of n buttons in a column."""
    return top - i * step


def shade(s):
    """First child of the pop-up canvas: dims the game and takes every tap behind the panels."""
    s.add("popupShade", [fill(), image([0.05, 0.04, 0.03, 0.5])], parent="popup",
          name="Shade")


def info_and_settings(s):
    """The pop-up canvas's own content: the level's instruction (information button), and the
    music and sound settings (settings button), with the keyboard controls."""
    s.add("infoPanel", [SHEET_RECT, image([1, 0.97, 0.9, 1], "fe_panel"),
                        {"type": "SettingMusic", "SoundCheck": "@playSound",
                         "VolumeSlider": "@playVolume", "ButonClick": "fe_click"}],
          parent="popup", name="InfoPanel")
    s.add("infoTitle", [rect([0, 1], [1, 1], [0, -70], [-60, 90]), text("Today", 56, color=INK)],
          parent="infoPanel", name="Title")
    s.add("infoText", [rect([0, 1], [1, 1], [0, -230], [-70, 210]), text("", 38, color=INK)],
          parent="infoPanel", name="Text")
    for row, (label, y) in enumerate([("Music", -400), ("Sound", -510)]):
        s.add("playRow%d" % row, [rect([0, 1], [1, 1], [0, y], [-70, 100])], parent="infoPanel",
              name=label + "Row")
        s.add("playRowLabel%d" % row, [rect([0, 0.5], [0, 0.5], [110, 0], [200, 80]),
                                       text(label, 40, "middle_left", INK)],
              parent="playRow%d" % row, name="Label")
    s.add("playVolume", [rect([1, 0.5], [1, 0.5], [-175, 0], [330, 56]),
                         image([0.9, 0.87, 0.94], "fe_pill"),
                         {"type": "ScrollBar", "value": 0.2, "size": 0.18,
                          "handleRect": "@playVolumeHandle",
                          "onValueChanged": [{"call": "@infoPanel.SetMusic"}]}],
          parent="playRow0", name="VolumeBar")
    s.add("playVolumeHandle", [rect([0, 0], [0.18, 1], [0, 0], [0, 16]), image(BLUE, "fe_pill")],
          parent="playVolume", name="VolumeHandle")
    s.add("playSound", [rect([1, 0.5], [1, 0.5], [-60, 0], [96, 96]),
                        image([0.9, 0.87, 0.94], "fe_button"),
                        {"type": "Toggle", "isOn": True, "graphic": "@playSoundCheck",
                         "onValueChanged": [{"call": "@infoPanel.SoundEffect"}]}],
          parent="playRow1", name="SoundToggle")
    s.add("playSoundCheck", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [76, 76]),
                             image(GREEN, "fe_icon_check")], parent="playSound", name="Check")
    s.add("controlsText", [rect([0, 0], [1, 0], [0, 235], [-70, 150]),
                           text(CONTROLS, 28, color=INK)], parent="infoPanel", name="Controls")
    s.add("infoOk", [rect([0.5, 0], [0.5, 0], [0, 85], [240, 100]), image(GREEN, "fe_button"),
                     button("@gm.InfoOk")], parent="infoPanel", name="OK")
    s.add("infoOkLabel", [fill(), text("OK", 44, color=WHITE)], parent="infoOk", name="Label")


def side_panel(s, id, title, buttons, name):
    """A pop-up panel (hidden) on the side sheet: its title and a column of buttons
    (id, label, call)."""
    s.raw({"prefab": "popup_panel", "id": id, "name": name, "parent": "@popup",
           "set": dict(SHEET_SET, **{"title/Text.text": title, "title/Text.fontSize": 56})})
    for i, (bid, label, call) in enumerate(buttons):
        s.add(bid, [rect([0.5, 0.5], [0.5, 0.5], [0, column(i, len(buttons))], [420, 110]),
                    image(GREEN, "fe_button"), button(call)], parent=id, name=label)
        s.add(bid + "Label", [fill(), text(label, 44, color=WHITE)], parent=bid, name="Label")


def rating(s):
    """The rating prompt: five stars and submit (a rating of four or five opens the store
    page), or later; a thank-you part after submitting. Every way out leads to the success."""
    s.raw({"prefab": "popup_panel", "id": "rate", "name": "RateUs", "parent": "@popup",
           "set": dict(SHEET_SET, **{"title/Text.text": "Enjoying Hollyfen?",
                                     "title/Text.fontSize": 56}),
           "components": [{"type": "AnimationController", "controller": "rate_prompt"},
                          {"type": "RateUs", "Submit_Btn": "@rateSubmit",
                           "Stars": ["@rateStarOn%d" % i for i in range(1, 6)],
                           "star_Panel": "@rateStars", "feedback_Panel": "@rateThanks",
                           "GM": "@gm"}]})
    s.add("rateStars", [fill()], parent="rate", name="StarPanel")
    s.add("rateAsk", [rect([0, 1], [1, 1], [0, -190], [-70, 90]),
                      text("How many stars would you give the family?", 34, color=INK)],
          parent="rateStars", name="Question")
    for i in range(1, 6):
        s.add("rateStar%d" % i, [rect([0.5, 0.5], [0.5, 0.5], [(i - 3) * 112, 150], [100, 100]),
                                 image([0.85, 0.82, 0.78], "fe_icon_star"),
                                 button("@rate.PickStar", i)], parent="rateStars",
              name="Star%d" % i)
        s.add("rateStarOn%d" % i, [fill(), image([1, 0.78, 0.15], "fe_icon_star")],
              parent="rateStar%d" % i, name="Filled")
    s.add("rateSubmit", [rect([0.5, 0.5], [0.5, 0.5], [0, -20], [420, 110]),
                         image(GREEN, "fe_button"), button("@rate.SubmitRating")],
          parent="rateStars", name="Submit")
    s.add("rateSubmitLabel", [fill(), text("Submit", 44, color=WHITE)], parent="rateSubmit",
          name="Label")
    s.add("rateLater", [rect([0.5, 0.5], [0.5, 0.5], [0, -160], [420, 110]),
                        image([0.55, 0.55, 0.55], "fe_button"), button("@rate.Later")],
          parent="rateStars", name="Later")
    s.add("rateLaterLabel", [fill(), text("Later", 44, color=WHITE)], parent="rateLater",
          name="Label")
    s.add("rateThanks", [fill()], parent="rate", active=False, name="FeedbackPanel")
    s.add("rateThanksText", [rect([0, 0.5], [1, 0.5], [0, 80], [-70, 200]),
                             text("Thank you for rating Hollyfen!", 44, color=INK)],
          parent="rateThanks", name="Text")
    s.add("rateDone", [rect([0.5, 0.5], [0.5, 0.5], [0, -120], [420, 110]),
                       image(GREEN, "fe_button"), button("@rate.RatingDone")],
          parent="rateThanks", name="Done")
    s.add("rateDoneLabel", [fill(), text("Continue", 44, color=WHITE)], parent="rateDone",
          name="Label")


def settings_button(s):
    """The settings button of the play interface, left of the information button. The sheet it
    opens is the information panel, whose "Today" heads the level's instruction: the button
    writes the instruction there first, as the information button does (and stops the game
    while the sheet is up), or the heading stood over an empty space."""
    press = button("@gm.LevelInfo")
    press["onClick"].append({"call": "@settingsBtn.SettingPopUp"})
    s.add("settingsBtn", [rect([1, 1], [1, 1], [-340, -235], [110, 110]), image(BLUE, "fe_circle"),
                          press, {"type": "CharacterControls"}],
          parent="hud", name="SettingsButton")
    s.add("settingsIcon", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [66, 66]),
                           image(WHITE, "fe_icon_gear")], parent="settingsBtn", name="Icon")
