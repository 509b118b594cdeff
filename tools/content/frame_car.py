"""The family car's part of the gameplay frame: what makes the car drivable (the CarPlayer
fields, the seat trigger by the driver's door, the car camera's follow rig, the on-screen
pedals and steering on the vehicle canvas) and the self-driving traffic on the roads.

The seat trigger and the traffic cars start inactive: a driving level's zone switches them on
(its Level_Enables). Called by tools/content/make_scenes.py.
"""

from gameplay_frame import fill, image, rect, text

WHITE = [1, 1, 1]

# CarPlayer's next target marker of each driving level: the level's first stop on the road.
NEXT_MARKERS = {"NextParticle18": "@l17_next", "NextParticle26": "@l27_next",
                "NextParticle27": "@l28_next", "NextParticle28": "@l29_next",
                "NextParticle30": "@l31_next", "NextParticle33": "@l32_next",
                "NextParticle36": "@l36_next", "NextParticle40": "@l39_next"}

# The traffic drives round the outer lanes, against the way the family drives to town, so that
# it meets the player's car head on in the other lane instead of running into it from behind.
TRAFFIC_LOOP = [(-56.75, -21.75), (-56.75, 100), (-56.75, 286.75), (0, 286.75),
                (56.75, 286.75), (56.75, 100), (56.75, -21.75), (0, -21.75)]
# Where each traffic car starts: (first waypoint index, position, heading, paint).
TRAFFIC = {"trafficA": (6, (56.75, 60), 180, "world_door_red"),
           "trafficB": (2, (-56.75, 40), 0, "world_door_blue"),
           "trafficC": (4, (20, 286.75), 90, "world_house_green")}


def car_player():
    return dict({"SitPlayer": "@carSeat"}, **NEXT_MARKERS)


def _slider(s, id, label, r, lo, hi, direction, on_change, on_release, knob, refs):
    s.add(id, [r, image([0.1, 0.1, 0.1, 0.45], "fe_button"),
               {"type": "Slider", "minValue": lo, "maxValue": hi, "value": 0,
                "direction": direction, "handleRect": "@" + id + "Knob",
                "onValueChanged": [{"call": "@vehicleCanvas." + on_change}],
                "onRelease": [{"call": "@vehicleCanvas." + on_release}]}],
          parent="vehicleCanvas", name=label)
    s.add(id + "Knob", [rect([0, 0], [0, 1], [0, 0], knob), image([0.95, 0.95, 0.95, 0.9], "fe_circle")],
          parent=id, name="Knob")
    s.add(id + "Label", [fill(), text(label, 34, color=WHITE)], parent=id, name="Label")
    refs[id] = "@" + id


def _controls(s):
    """The driving interface: steering across the bottom left, the pedals bottom right (each a
    slider the thumb drags and lets go; letting go puts it back to rest), a hint over the road
    and a pause button (the play interface is off while driving)."""
    refs = {}
    _slider(s, "steerWheel", "Steer", rect([0, 0], [0, 0], [340, 150], [560, 150]), -1, 1,
            "left_to_right", "SetSteer", "ReleaseSteer", [120, 0], refs)
    _slider(s, "gasPedal", "Gas", rect([1, 0], [1, 0], [-140, 230], [170, 360]), 0, 1,
            "bottom_to_top", "SetThrottle", "ReleaseThrottle", [0, 110], refs)
    _slider(s, "brakePedal", "Brake", rect([1, 0], [1, 0], [-330, 180], [160, 260]), 0, 1,
            "bottom_to_top", "SetBrake", "ReleaseBrake", [0, 100], refs)
    _slider(s, "reversePedal", "Back", rect([1, 0], [1, 0], [-500, 150], [140, 200]), 0, 1,
            "bottom_to_top", "SetReverse", "ReleaseReverse", [0, 90], refs)
    for o in s.objects:
        if o.get("id") == "vehicleCanvas":
            o["components"].append({"type": "VehicleTouchControls", "throttlePedal": "@gasPedal",
                                    "reversePedal": "@reversePedal", "brakePedal": "@brakePedal",
                                    "steering": "@steerWheel"})
        if o.get("id") == "pedals":
            # The driving interface's group: what it shows lives on the vehicle canvas, which
            # goes off at every stop and at the finish (this group never does).
            o["components"] = [fill()]
        if o.get("id") == "carCam":
            o["components"].append({"type": "CarCameraFollow", "target": "@car"})
    s.add("pedalsHint", [rect([0.5, 1], [0.5, 1], [0, -320], [620, 64]), image([0, 0, 0, 0.35])],
          parent="vehicleCanvas", name="Hint")
    s.add("pedalsHintText", [fill(), text("Drive to the next marker", 32, color=WHITE)],
          parent="pedalsHint", name="Text")
    s.add("carPauseBtn", [rect([1, 1], [1, 1], [-80, -235], [110, 110]), image([0.2, 0.45, 0.8], "fe_circle"),
                          {"type": "Button", "onClick": [{"call": "@gm.PauseMenu"}]}],
          parent="vehicleCanvas", name="PauseButton")
    s.add("carPauseLabel", [fill(), text("II", 56, color=WHITE)], parent="carPauseBtn", name="Label")


def _traffic(s):
    s.add("traffic", [], name="Traffic")
    for i, (x, z) in enumerate(TRAFFIC_LOOP):
        s.add("trafficRoute%d" % i, [], parent="traffic", pos=[x, 0.03, z], name="Waypoint%d" % i)
    for id, (first, (x, z), heading, paint) in TRAFFIC.items():
        route = ["@trafficRoute%d" % ((first + k) % len(TRAFFIC_LOOP))
                 for k in range(len(TRAFFIC_LOOP))]
        s.add(id, [{"type": "RigidBody", "isKinematic": True, "mass": 1200},
                   {"type": "BoxCollider", "center": [0, 0.85, 0], "size": [1.8, 0.7, 4.2]},
                   {"type": "CarController", "topSpeed": 14},
                   {"type": "CarAIControl", "route": route, "cruiseSpeed": 10},
                   {"type": "CarAI", "theCar": "@" + id},
                   {"type": "MeshRenderer", "mesh": "none",
                    "materials": [paint, "world_tyre", "world_glass"],
                    "parts": [{"mesh": "box", "position": [0, 0.75, 0], "scale": [1.8, 0.7, 4.2], "slot": 0},
                              {"mesh": "box", "position": [0, 1.35, -0.3], "scale": [1.6, 0.55, 2.2], "slot": 2}]
                             + [{"mesh": "cylinder", "position": [wx, 0.35, wz], "rotation": [0, 0, 90],
                                 "scale": [0.7, 0.25, 0.7], "slot": 1}
                                for wx in (-0.9, 0.9) for wz in (-1.4, 1.4)]}],
              parent="traffic", active=False, pos=[x, 0.1, z], rot=[0, heading, 0], name="TrafficCar")


def add(s):
    """After the interface: the seat trigger, the driving controls, the traffic."""
    s.add("carSeat", [{"type": "BoxCollider", "size": [1.6, 2, 2.6], "isTrigger": True},
                      {"type": "SitPlayer"},
                      {"type": "MinimapMarker", "color": [0.3, 0.9, 0.4]},
                      {"type": "MeshRenderer", "mesh": "none", "materials": ["marker"],
                       "castShadows": False,
                       "parts": [{"mesh": "cylinder", "position": [0, -0.98, 0],
                                  "scale": [1.2, 0.02, 1.2], "slot": 0}]}],
          active=False, pos=[10.6, 1.08, -6.5], name="CarSeat")
    _controls(s)
    _traffic(s)
