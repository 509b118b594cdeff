#!/usr/bin/env python3
"""Writes the side-by-side workloads, the same data for both engines, into OUT_DIR:

  scenes/scene_2000.json, scene_2000.tscn
                                      one 2,000-object scene, three levels deep (40 roots, 7
                                      children each, 6 grandchildren under each child), in
                                      our scene format and as a Godot text scene
  triggers.json                       1,000 box trigger volumes and 50 probe spheres moving
                                      at 30 m/s for 600 steps of 0.02 s, with the number of
                                      enters an exact overlap test counts
  counters.json                       how many counting behaviours the dispatch test makes
  scenes/light_10k.json               10,000 objects with one behaviour each, for the memory
                                      figure of a `hollyfen run`

Everything is derived from fixed seeds, so two runs write the same files.
"""
import json
import math
import os
import random
import sys

ROOTS, CHILDREN, GRANDCHILDREN = 40, 7, 6
VOLUMES, PROBES, STEPS, DT, SPEED, PROBE_RADIUS = 1000, 50, 600, 0.02, 30.0, 0.4
GRID, PITCH, BOX = 32, 3.0, 2.0  # volumes on a 32 x 32 grid, 3 m apart, 2 m boxes
COUNTERS = 10000


def scene_objects():
    """(id, name, parent id or None, position) in file order: parents before children."""
    rnd = random.Random(2000)
    out = []
    for r in range(ROOTS):
        rid = f"r{r}"
        out.append((rid, f"Root{r}", None, (r * 4.0, 0.0, 0.0)))
        for c in range(CHILDREN):
            cid = f"{rid}c{c}"
            out.append((cid, f"Child{c}", rid, (0.0, 1.0 + c, 0.0)))
            for g in range(GRANDCHILDREN):
                out.append((f"{cid}g{g}", f"Leaf{g}", cid,
                            (round(rnd.uniform(-1, 1), 3), 0.5, round(rnd.uniform(-1, 1), 3))))
    return out


def write_scene(out_dir):
    objects = scene_objects()
    ours = {"objects": []}
    for oid, name, parent, pos in objects:
        o = {"id": oid, "name": name, "transform": {"position": list(pos)}}
        if parent:
            o["parent"] = "@" + parent
        ours["objects"].append(o)
    os.makedirs(os.path.join(out_dir, "scenes"), exist_ok=True)
    with open(os.path.join(out_dir, "scenes", "scene_2000.json"), "w") as f:
        json.dump(ours, f)
    with open(os.path.join(out_dir, "scenes.json"), "w") as f:
        json.dump({"scenes": []}, f)
    # Godot names its nodes by path: keep each node's parent path.
    paths = {}
    lines = ["[gd_scene format=2]", "", '[node name="Scene" type="Spatial"]', ""]
    for oid, name, parent, pos in objects:
        node_name = oid
        if parent is None:
            paths[oid] = node_name
            where = "."
        else:
            paths[oid] = paths[parent] + "/" + node_name
            where = paths[parent]
        lines.append(f'[node name="{node_name}" type="Spatial" parent="{where}"]')
        lines.append("transform = Transform( 1, 0, 0, 0, 1, 0, 0, 0, 1, %g, %g, %g )" % pos)
        lines.append("")
    with open(os.path.join(out_dir, "scene_2000.tscn"), "w") as f:
        f.write("\n".join(lines))
    return len(objects)


def sphere_box_overlap(c, r, box_center, half):
    d2 = 0.0
    for i in range(3):
        v = abs(c[i] - box_center[i]) - half
        if v > 0:
            d2 += v * v
    return d2 < r * r


def write_triggers(out_dir):
    volumes = [((i % GRID) * PITCH, 0.0, (i // GRID) * PITCH) for i in range(VOLUMES)]
    extent = (GRID - 1) * PITCH
    rnd = random.Random(7453)
    probes = []
    for _ in range(PROBES):
        a = rnd.uniform(0, 2 * math.pi)
        probes.append({
            "start": [round(rnd.uniform(0, extent), 3), 0.0, round(rnd.uniform(0, extent), 3)],
            "velocity": [round(SPEED * math.cos(a), 4), 0.0, round(SPEED * math.sin(a), 4)],
        })

    def position(p, step):
        # Straight lines folded back at the field's edges (a bounce), so probes stay inside.
        out = []
        for i in (0, 1, 2):
            x = p["start"][i] + p["velocity"][i] * DT * step
            if i != 1:
                period = 2 * extent
                x = math.fmod(x, period)
                if x < 0:
                    x += period
                if x > extent:
                    x = period - x
            out.append(x)
        return out

    # Enters: a pair that overlaps after a step and did not after the one before. Volumes are
    # reported per pair; the grid lets each probe look only at the volumes around it.
    enters = 0
    inside = [set() for _ in probes]
    for step in range(1, STEPS + 1):
        for k, p in enumerate(probes):
            c = position(p, step)
            now = set()
            gx, gz = round(c[0] / PITCH), round(c[2] / PITCH)
            for x in range(gx - 1, gx + 2):
                for z in range(gz - 1, gz + 2):
                    if 0 <= x < GRID and 0 <= z < GRID and z * GRID + x < VOLUMES:
                        i = z * GRID + x
                        if sphere_box_overlap(c, PROBE_RADIUS, volumes[i], BOX / 2):
                            now.add(i)
            enters += len(now - inside[k])
            inside[k] = now
    data = {
        "steps": STEPS, "dt": DT, "box": BOX, "probe_radius": PROBE_RADIUS,
        "volumes": [list(v) for v in volumes], "probes": probes, "expected_enters": enters,
        "fold": extent,
    }
    with open(os.path.join(out_dir, "triggers.json"), "w") as f:
        json.dump(data, f)
    return enters


def write_light_objects(out_dir):
    objects = [{"id": f"o{i}", "name": f"Light{i}", "components": [{"type": "TriggerLog"}]}
               for i in range(COUNTERS)]
    with open(os.path.join(out_dir, "scenes", "light_10k.json"), "w") as f:
        json.dump({"objects": objects}, f)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "build/peer"
    os.makedirs(out_dir, exist_ok=True)
    n = write_scene(out_dir)
    enters = write_triggers(out_dir)
    write_light_objects(out_dir)
    with open(os.path.join(out_dir, "counters.json"), "w") as f:
        json.dump({"behaviours": COUNTERS}, f)
    print(f"peer workloads in {out_dir}: scene of {n} objects, {VOLUMES} volumes and {PROBES} "
          f"probes over {STEPS} steps with {enters} enters, {COUNTERS} counting behaviours")


if __name__ == "__main__":
    main()
