#!/usr/bin/env python3
"""Writes the world the levels share: content/prefabs/world_{house,street,town}.json, the
preview scene content/demos/world_preview.json, the world's materials in content/assets.json
and the marker table in docs/world.md.

    python3 tools/world/gen_world.py [--content DIR] [--check]

The prefabs and the preview depend only on this folder's code, so running it again gives the
same files; in assets.json only the world_* materials are written, the rest is kept as it is.
--check writes nothing and fails when a file differs from what it would write.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import house  # noqa: E402
import street  # noqa: E402
import town  # noqa: E402
from materials import MATERIALS  # noqa: E402

PREFABS = {"world_house": house, "world_street": street, "world_town": town}


def dumps(value, indent=0):
    """JSON with objects broken over lines but short records (parts, colliders, vectors) on one."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= 100 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def part(mesh, position, scale, slot, rotation=None):
    p = {"mesh": mesh, "position": position, "scale": scale, "slot": slot}
    if rotation:
        p["rotation"] = rotation
    return p


def preview_scene():
    """The three prefabs in their shared frame, a sun, a camera high over the house and the road to
    town, the family car on the driveway (drawn only), and a visitor who walks from the garden
    gate to the park (so that a headless run builds the walkable mesh)."""
    return {"objects": [
        {"prefab": "world_house", "id": "house"},
        {"prefab": "world_town", "id": "town"},
        {"prefab": "world_street", "id": "street"},
        {"id": "sun", "name": "Sun", "transform": {"rotation": [52, -35, 0]},
         "components": [{"type": "Light", "color": [1, 0.97, 0.9], "intensity": 1.0,
                         "ambient": [0.5, 0.52, 0.58], "shadows": True}]},
        {"id": "camera", "name": "Main Camera",
         "transform": {"position": [105, 115, -70], "rotation": [28.6, -29.4, 0]},
         "components": [{"type": "Camera", "fieldOfView": 52, "far": 1200, "kind": "main",
                         "clearColor": [0.62, 0.8, 0.96]}]},
        {"id": "familyCar", "name": "FamilyCar",
         "transform": {"position": [12.3, 0.08, -6.5], "rotation": [0, 180, 0]},
         "components": [{"type": "MeshRenderer", "mesh": "none",
                         "materials": ["car_paint_red", "world_glass", "world_tyre"],
                         "parts": [part("box", [0, 0.65, 0], [1.8, 0.6, 4.2], 0),
                                   part("box", [0, 1.2, -0.2], [1.6, 0.55, 2.2], 1)]
                         + [part("cylinder", [x, 0.35, z], [0.7, 0.25, 0.7], 2, [0, 0, 90])
                            for z in (1.3, -1.3) for x in (-0.85, 0.85)]}]},
        {"id": "visitor", "name": "Visitor", "tag": "OtherPlayers",
         "transform": {"position": [0, 0.12, -15]},
         "components": [
             {"type": "NavAgent", "speed": 6, "acceleration": 8, "stoppingDistance": 0.5,
              "destinationMarker": "@town/parkCentre"},
             {"type": "MeshRenderer", "mesh": "none",
              "materials": ["mother_shirt", "mother_trousers", "skin_face"],
              "parts": [part("capsule", [0, 0.45, 0], [0.34, 0.45, 0.34], 1),
                        part("capsule", [0, 1.1, 0], [0.42, 0.4, 0.36], 0),
                        part("sphere", [0, 1.55, 0], [0.3, 0.32, 0.3], 2)]}]},
    ]}


# The navigation agents' radius, and how many cells the walkable mesh may have across (as in
# src/platform/nav/nav_mesh.cpp): the cell grows with the size of the scenery, and the radius
# is rounded up to whole cells.
AGENT_RADIUS = 0.3
MAX_CELLS_ACROSS = 2400
MIN_CELL = 0.1


def nav_extent(roots):
    """Bounds (x0, z0, x1, z1) of the colliders the walkable mesh is built from."""
    lo, hi = [1e9, 1e9], [-1e9, -1e9]

    def walk(o):
        for c in o.colliders:
            if c.get("walkable") or c.get("obstacle"):
                for k, axis in ((0, 0), (1, 2)):
                    mid = o.pos[axis] + c.get("center", [0, 0, 0])[axis]
                    lo[k] = min(lo[k], mid - c["size"][axis] / 2)
                    hi[k] = max(hi[k], mid + c["size"][axis] / 2)
        for ch in o.children:
            walk(ch)
    for r in roots:
        walk(r)
    return lo[0], lo[1], hi[0], hi[1]


def nav_cells(roots):
    """The mesh's cell size and how far it keeps walkers from walls, for the whole world."""
    x0, z0, x1, z1 = nav_extent(roots)
    across = max(x1 - x0, z1 - z0)
    cell = max(MIN_CELL, across / MAX_CELLS_ACROSS)
    radius_cells = math.ceil(AGENT_RADIUS / cell - 1e-9)
    return across, cell, radius_cells * cell


def compass(yaw):
    names = {0: "north", 90: "east", 180: "south", -180: "south", -90: "west", 270: "west"}
    return names.get(round(yaw), f"{yaw:g} deg")


def marker_rows(root, prefab):
    rows = []

    def walk(o):
        if not o.parts and not o.colliders and not o.children and not o.group:
            yaw = o.rot[1] if o.rot else 0
            x, y, z = o.pos
            rows.append(f"| `{o.id}` | {prefab} | {x:g}, {y:g}, {z:g} | {compass(yaw)} |")
        for c in o.children:
            walk(c)
    walk(root)
    return rows


MARKERS_BEGIN = "<!-- marker table: written by tools/world/gen_world.py -->"
MARKERS_END = "<!-- end of marker table -->"


def doc_with_markers(text, rows):
    """docs/world.md with its marker table replaced by the one the prefabs hold now."""
    if MARKERS_BEGIN not in text or MARKERS_END not in text:
        return text
    head, rest = text.split(MARKERS_BEGIN, 1)
    _, tail = rest.split(MARKERS_END, 1)
    table = "\n".join(["| id | prefab | position (x, y, z) | faces |", "|---|---|---|---|"] + rows)
    return head + MARKERS_BEGIN + "\n" + table + "\n" + MARKERS_END + tail


def materials_merged(path):
    """content/assets.json with the world's materials put in; every other entry as it was."""
    with open(path, encoding="utf-8") as f:
        assets = json.load(f)
    mats = assets.setdefault("materials", {})
    for name, look in MATERIALS.items():
        mats[name] = look
    return json.dumps(assets, indent=2, ensure_ascii=False) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(here, "..", "..", "content"))
    ap.add_argument("--check", action="store_true", help="compare, write nothing")
    args = ap.parse_args()
    content = os.path.normpath(args.content)

    outputs = {}
    roots = []
    for name, module in PREFABS.items():
        root = module.build()
        roots.append(root)
        outputs[os.path.join(content, "prefabs", name + ".json")] = dumps(root.to_json()) + "\n"
        print(f"{name}: {root.part_count()} parts")
    across, cell, clearance = nav_cells(roots)
    print(f"walkable mesh: {across:.0f} m across, {cell:.3f} m cells, "
          f"{clearance:.2f} m kept from walls", flush=True)
    # A 1.2 m door gap holds floor(1.2 / cell) - 1 whole cells however the grid falls, and
    # the mesh gives up `clearance` on each side; a door needs one cell left in the middle.
    need = 2 * round(clearance / cell) + 1
    if math.floor(1.2 / cell) - 1 < need:
        print(f"warning: with {cell:.3f} m cells some 1.2 m doors close, depending on where "
              "the grid falls (raise the walkable mesh's cell count across)", file=sys.stderr)
    # A slope stays walkable while its rise across two cells is within the 0.35 m climb, less a
    # 0.05 m height step for rounding.
    if 2 * cell * house.RISE / house.TREAD > 0.3:
        print("error: the walkable mesh would drop the stairs", file=sys.stderr)
        return 1
    outputs[os.path.join(content, "demos", "world_preview.json")] = dumps(preview_scene()) + "\n"
    doc = os.path.join(here, "..", "..", "docs", "world.md")
    if os.path.exists(doc):
        rows = []
        for (name, _), root in zip(PREFABS.items(), roots):
            rows += marker_rows(root, name)
        with open(doc, encoding="utf-8") as f:
            outputs[os.path.normpath(doc)] = doc_with_markers(f.read(), rows)

    stale = []
    for path, text in outputs.items():
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(path)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    # The manifest is shared with other content: read it, add ours, write it back at once.
    assets = os.path.join(content, "assets.json")
    with open(assets, encoding="utf-8") as f:
        current = json.load(f)
    ours = current.get("materials", {})
    if any(ours.get(k) != v for k, v in MATERIALS.items()):
        stale.append(assets)
        if not args.check:
            text = materials_merged(assets)
            with open(assets, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        print(("differs: " if args.check else "wrote: ") + os.path.relpath(path))
    return 1 if (args.check and stale) else 0


if __name__ == "__main__":
    sys.exit(main())
