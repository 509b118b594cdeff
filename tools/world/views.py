#!/usr/bin/env python3
"""Pictures and measurements of the world, from the preview scene.

    python3 tools/world/views.py shots   [--hollyfen BIN] [--out DIR] [--work DIR]
    python3 tools/world/views.py walks   [--hollyfen BIN] [--work DIR]
    python3 tools/world/views.py drive   [--hollyfen BIN] [--work DIR] [--to PLACE] [--speed M/S]
    python3 tools/world/views.py markers [--hollyfen BIN] [--work DIR]

shots: the overview (the preview's own camera), one view inside the house at eye height and
two in town, written as DIR/world_{overview,house,town,town_shops}.png (needs xvfb-run).
walks: walking times at 6 m/s between the town's places and from home to town, measured by
navigation agents on the walkable mesh (headless `hollyfen run`).
drive: the family car driving itself from the driveway to a place in town (--to, --speed).
markers: a walker to every marker where a character stands; lists the ones nobody reaches.

Variant scenes go to --work (a scratch folder); nothing in the content folder is changed.
"""

import argparse
import copy
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PREVIEW = os.path.join(CONTENT, "demos", "world_preview.json")

# name: (camera position, point looked at, vertical field of view)
VIEWS = {
    "house": ((-2.5, 1.7, 0.9), (-7.0, 1.0, 5.2), 70),
    "town": ((20.0, 9.0, 252.0), (40.0, 2.0, 295.0), 65),
    "town_shops": ((30.0, 7.0, 200.0), (70.0, 2.0, 225.0), 65),
}

# Drives from the driveway, as route markers; the last one is where the drive ends.
UP_EAST_ROAD = ["street/driveExit", "street/route1", "street/route2", "street/route3"]
ROUND_NORTH = ["town/townEntry", "town/townRoute0", "town/townRoute1"]
DOWN_WEST_SIDE = ["town/townRoute2", "town/townRoute3"]
ROUTES = {
    "supermarket": UP_EAST_ROAD + ["town/townEntry", "town/shopCarPark"],
    "grandma": UP_EAST_ROAD + ["town/townCornerSE", "town/grandmaCarStop"],
    "park": UP_EAST_ROAD + ["town/townEntry", "town/parkDropOff"],
    "school": UP_EAST_ROAD + ROUND_NORTH + ["town/schoolDropOff"],
    "workshop": ["street/driveExit", "street/westRoute0", "street/westRoute1",
                 "street/westRoute2", "town/workshopApproach", "town/workshopBay"],
    # Once round the traffic loop, back on the home street.
    "loop": UP_EAST_ROAD + ROUND_NORTH + DOWN_WEST_SIDE + ["street/route4", "street/route5",
                                                           "street/route0"],
    "workshop_loop": UP_EAST_ROAD + ROUND_NORTH + DOWN_WEST_SIDE + ["town/workshopApproach",
                                                                    "town/workshopBay"],
}

# Places walked between, as "prefab/marker" ids of the preview scene.
TOWN_PLACES = ["town/supermarketEntrance", "town/clothesShopEntrance", "town/schoolGate",
               "town/restaurantEntrance", "town/doctorEntrance", "town/workshopEntrance",
               "town/grandmaGate", "town/cashMachine", "town/parkBench", "town/footballPitch"]
HOME = "house/gate"


def load_preview():
    with open(PREVIEW) as f:
        return json.load(f)


def look_rotation(eye, at):
    dx, dy, dz = at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def with_camera(scene, eye, at, fov):
    s = copy.deepcopy(scene)
    for o in s["objects"]:
        if o.get("id") == "camera":
            o["transform"] = {"position": list(eye), "rotation": look_rotation(eye, at)}
            o["components"][0]["fieldOfView"] = fov
    return s


def write(path, scene):
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)


def shots(args):
    scene = load_preview()
    os.makedirs(args.out, exist_ok=True)
    jobs = [("overview", PREVIEW)]
    for name, (eye, at, fov) in VIEWS.items():
        path = os.path.join(args.work, f"view_{name}.json")
        write(path, with_camera(scene, eye, at, fov))
        jobs.append((name, path))
    for name, path in jobs:
        out = os.path.join(args.out, f"world_{name}.png")
        subprocess.run(["xvfb-run", "-a", args.hollyfen, "--content", CONTENT, "screenshot",
                        "--scene", path, "--out", out], check=True)
        print("wrote", out)


MARKER_IDS = set()


def marker_positions(scene_path):
    """World positions of every object, from a dump at the first frame (and which of them are
    markers: objects with no components)."""
    dump = os.path.join(os.path.dirname(scene_path), "positions.json")
    subprocess.run([ARGS.hollyfen, "--content", CONTENT, "run", "--scene", scene_path,
                    "--seconds", "0.05", "--dump-at", "0", "--dump", dump], check=True,
                   stdout=subprocess.DEVNULL)
    with open(dump) as f:
        d = json.load(f)
    objs = [o for o in d["dumps"][0]["objects"] if o.get("id")]
    MARKER_IDS.update(o["id"] for o in objs if not o.get("components"))
    return {o["id"]: o["position"] for o in objs}


def run_walkers(scene, pairs, seconds, work, speed=6):
    """Puts one walker per (from, to) pair and returns the arrival time of each (None: never)."""
    s = copy.deepcopy(scene)
    s["objects"] = [o for o in s["objects"] if o.get("id") != "visitor"]
    base = os.path.join(work, "walk_base.json")
    write(base, s)
    pos = marker_positions(base)
    for i, (a, b) in enumerate(pairs):
        s["objects"].append({"id": f"walker{i}", "transform": {"position": pos[a]},
                             "components": [{"type": "NavAgent", "speed": speed, "acceleration": 8,
                                             "angularSpeed": 2000, "stoppingDistance": 0.0,
                                             "destinationMarker": "@" + b}]})
    path = os.path.join(work, "walks.json")
    write(path, s)
    step = 0.25
    times = [round(step * k, 2) for k in range(int(seconds / step) + 1)]
    dump = os.path.join(work, "walks_dump.json")
    subprocess.run([ARGS.hollyfen, "--content", CONTENT, "run", "--scene", path, "--seconds",
                    str(seconds + 0.1), "--dump-at", ",".join(map(str, times)), "--dump", dump],
                   check=True, stdout=subprocess.DEVNULL)
    with open(dump) as f:
        d = json.load(f)
    arrive = [None] * len(pairs)
    for entry in d["dumps"]:
        objs = {o.get("id"): o for o in entry["objects"]}
        for i, (a, b) in enumerate(pairs):
            if arrive[i] is None:
                p = objs[f"walker{i}"]["position"]
                q = pos[b]
                if math.dist(p, q) < 0.8:
                    arrive[i] = entry["time"]
    for line in d["dumps"][-1]["log"]:
        if "NavAgent" in line or "navigation" in line:
            print("log:", line)
    return arrive, pos


# Markers that are not standing places on the walkable mesh: seats (a character glides onto
# them), table tops, the car's places and the lanes of the roads.
NOT_STANDING = {"house/sofa", "house/sofaLeft", "house/sofaRight", "house/tableTop",
                "house/islandTop", "house/gardenSeat0", "house/gardenSeat1", "house/gardenSeat2",
                "house/gardenSeat3", "house/chair0", "house/chair1", "house/chair2",
                "house/chair3", "street/carPark", "town/waitingChairs", "town/waitingChair1",
                "town/waitingChair2", "town/doctorChair", "town/restaurantSeat0",
                "town/restaurantSeat1", "town/parkBench", "town/parkBench1", "town/parkBench2",
                "town/parkBench3", "town/workshopBay", "town/shopCarPark", "town/goalA",
                "town/goalB"}
# Where walkers set off for the house's markers, by storey.
START_GROUND, START_UPPER = "house/hall", "house/landing"


def markers(args):
    """Walks to every standing marker and lists those a walker cannot reach."""
    scene = load_preview()
    s = copy.deepcopy(scene)
    s["objects"] = [o for o in s["objects"] if o.get("id") != "visitor"]
    base = os.path.join(args.work, "walk_base.json")
    write(base, s)
    pos = marker_positions(base)
    ids = [k for k in pos if "/" in k and k.split("/")[0] in ("house", "street", "town")]
    ids = [k for k in ids if is_marker(k) and k not in NOT_STANDING
           and not (k.startswith(("street/route", "street/westRoute", "town/townRoute"))
                    or k in ("street/driveExit", "town/townEntry", "town/townCornerSE",
                             "town/parkDropOff", "town/schoolDropOff", "town/grandmaCarStop",
                             "town/workshopApproach"))]
    def start(k):
        if k.startswith("town/"):
            return "town/parkCentre"
        if k.startswith("street/"):
            return "house/gate"
        return START_UPPER if pos[k][1] > 2.5 else START_GROUND
    pairs = [(start(k), k) for k in ids]
    arrive, _ = run_walkers(scene, pairs, 90, args.work, speed=3)
    bad = [(b, pos[b]) for (a, b), t in zip(pairs, arrive) if t is None]
    print(f"{len(pairs) - len(bad)} of {len(pairs)} standing markers reached at 3 m/s (from the "
          "hall, the landing, the garden gate or the park's centre)")
    for b, p in bad:
        print("  NOT REACHED:", b, [round(v, 2) for v in p])


def is_marker(oid):
    return oid in MARKER_IDS


def walks(args):
    scene = load_preview()
    pairs = []
    for i, a in enumerate(TOWN_PLACES):
        for b in TOWN_PLACES[i + 1:]:
            pairs.append((a, b))
    # From home to town, and through every door gap: each pair below only connects through the
    # doorway or stair it names.
    home = [(HOME, "town/cashMachine"), (HOME, "town/supermarketEntrance"),
            (HOME, "town/schoolGate"), (HOME, "street/neighbour0Door"), (HOME, "street/carSide"),
            ("house/frontPath", "house/hall"),                  # front door
            ("house/hall", "house/bathroomSink"),               # bathroom door
            ("house/hall", "house/tv"),                         # living room arch
            ("house/hall", "house/diningTable"),                # dining arch
            ("house/hall", "house/fridge"),                     # kitchen arch
            ("house/fridge", "house/gardenTap"),                # kitchen-garden door
            ("house/hall", "house/landing"),                    # stairs
            ("house/landing", "house/parentsBed"),              # bedroom doors
            ("house/landing", "house/sonBed"),
            ("house/landing", "house/daughterBed"),
            ("house/kitchenCounter", "house/sonDesk"),
            ("town/supermarketEntrance", "town/shelf3"),        # shop doors
            ("town/supermarketEntrance", "town/trolley"),
            ("town/clothesShopEntrance", "town/mirror"),
            ("town/restaurantEntrance", "town/waiterSpot"),
            ("town/doctorEntrance", "town/doctorDesk"),         # and its inner doorway
            ("town/workshopEntrance", "town/mechanic"),
            ("town/schoolGate", "town/schoolYardSpot"),
            ("town/grandmaGate", "town/grandmaChair"),
            ("town/parkEntrance", "town/penaltySpotA")]
    # Indoors at a walking pace, as the family walks there.
    house_pairs = [p for p in home if p[0].startswith("house/") and p[1].startswith("house/")]
    far_pairs = [p for p in home if p not in house_pairs]
    for label, batch, speed in (("town and the way there", pairs + far_pairs, 6),
                                ("through the house's doors", house_pairs, 3)):
        arrive, pos = run_walkers(scene, batch, 120, args.work, speed=speed)
        print(f"walking times at {speed} m/s, {label} (seconds; straight-line metres)")
        for (a, b), t in zip(batch, arrive):
            d = math.dist(pos[a], pos[b])
            print(f"  {a:32s} -> {b:32s} {('%.1f' % t) if t is not None else 'NOT REACHED':>11s}"
                  f"  ({d:.0f} m)")


def drive(args):
    scene = load_preview()
    s = copy.deepcopy(scene)
    s["objects"] = [o for o in s["objects"] if o.get("id") not in ("visitor", "familyCar")]
    route = ROUTES[args.to]
    s["objects"].append({
        "id": "car", "name": "Car", "transform": {"position": [12.3, 0.3, -6.5],
                                                  "rotation": [0, 180, 0]},
        "components": [{"type": "RigidBody", "mass": 1200, "drag": 0.05, "angularDrag": 0.5},
                       {"type": "BoxCollider", "center": [0, 0.85, 0], "size": [1.8, 0.7, 4.2]},
                       {"type": "CarController"},
                       {"type": "CarAIControl", "route": ["@" + r for r in route],
                        "loop": False, "cruiseSpeed": args.speed}]})
    path = os.path.join(args.work, "drive.json")
    write(path, s)
    step = 0.5
    seconds = 150
    times = [round(step * k, 2) for k in range(int(seconds / step) + 1)]
    dump = os.path.join(args.work, "drive_dump.json")
    subprocess.run([args.hollyfen, "--content", CONTENT, "run", "--scene", path, "--seconds",
                    str(seconds), "--dump-at", ",".join(map(str, times)), "--dump", dump],
                   check=True, stdout=subprocess.DEVNULL)
    with open(dump) as f:
        d = json.load(f)
    pos = marker_positions(path)
    goal = pos[route[-1]]
    last = None
    for entry in d["dumps"]:
        car = [o for o in entry["objects"] if o.get("id") == "car"][0]
        p = car["position"]
        last = p
        if int(entry["time"] * 2) % 10 == 0:
            print(f"  t={entry['time']:5.1f}  car at ({p[0]:6.1f}, {p[1]:4.2f}, {p[2]:6.1f})")
        if math.hypot(p[0] - goal[0], p[2] - goal[2]) < 5.0:
            print(f"reached {route[-1]} after {entry['time']:.1f} s "
                  f"at cruise speed {args.speed} m/s")
            return
    print(f"did not reach {route[-1]}; last position", last)
    for line in d["dumps"][-1]["log"][-10:]:
        print("log:", line)


def main():
    global ARGS
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("what", choices=["shots", "walks", "drive", "markers"])
    ap.add_argument("--hollyfen", default=os.path.join(ROOT, "build", "hollyfen"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("--work", default="/tmp/hollyfen-world")
    ap.add_argument("--speed", type=float, default=12.0, help="drive: cruise speed, m/s")
    ap.add_argument("--to", choices=sorted(ROUTES), default="supermarket", help="drive: where")
    ARGS = ap.parse_args()
    os.makedirs(ARGS.work, exist_ok=True)
    {"shots": shots, "walks": walks, "drive": drive, "markers": markers}[ARGS.what](ARGS)


if __name__ == "__main__":
    sys.exit(main())
