"""The gameplay scene's chat box: the Reference object that kitchen tasks find, carrying the
ChatBox with its table of line texts, one entry per level (index = level number).

Before its first frame the chat box writes the played level's texts into that level zone's
talks, talk by talk and line by line, so a level can keep its words here and only pictures,
gestures and lists in its zone. A level without texts here keeps its zone's own lines.

Used by make_scenes.py for content/scenes/Gameplay.json.
"""

# Level -> talks -> lines (the text of each line, in order). The zone's talks must have at
# least as many talks and lines at these places.
TEXTS = {
    24: [
        ["Well, hello there, neighbour! What have you got there?",
         "Good morning, Mrs Hartley! The postman left your parcel at our door by mistake.",
         "My new watering cans! I've been waiting all week. Thank you, dear.",
         "Come and look at what the old ones did for my roses."],
        ["Aren't they a picture this year?",
         "They're beautiful. I can see them from our kitchen window!",
         "Then take this cherry cake for your family. I baked two, just in case.",
         "That's so kind. The children will be thrilled."],
        ["Is that Mrs Hartley's famous cherry cake?",
         "It is. Her parcel came to us, so she sent back a thank-you.",
         "Then let's put the kettle on and ask her over for a slice.",
         "Lovely idea. Good neighbours deserve good tea."],
    ],
}

LEVELS = 40
# Walkers that a kitchen task hands to the chat box, at their own index.
MODEL_SLOTS = 4


def chat_box(s):
    table = []
    for level in range(LEVELS):
        talks = TEXTS.get(level, [])
        table.append({"talk": [{"chatNum": [{"chat": line} for line in lines]} for lines in talks]})
    s.add("chatBox", [
        {"type": "Reference", "GM": "@gm"},
        {"type": "ChatBox", "DialogBox": "@dialog", "NextBtn": "@dialog/next",
         "D_OffBtn": "@dialog/close", "Dialogtext": "@dialog/line", "DialogPhoto": "@dialog/photo",
         "Lvl_Num": table, "Models": [None] * MODEL_SLOTS}], name="ChatBox")
    # Closing a talk also closes the chat box's side of it, which sets off the walkers a kitchen
    # task left for after the talk.
    for o in s.objects:
        if o.get("id") == "dialog":
            o.setdefault("set", {})["close/Button.onClick"] = [{"call": "@chatBox.ChatBox.BoxOff"}]
