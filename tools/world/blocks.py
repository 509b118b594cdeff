"""Building blocks for the world prefabs: objects made of primitive parts and box colliders.

Every prefab of the world uses one frame: world metres, +Y up, +Z north (from the house towards
the town). Group objects sit at the origin, so a part's or a collider's centre is its world
position; markers and rotated pieces (the stair ramp) carry their own transform.
"""

import math

# What a collider is for the walkable mesh and the follow camera.
WALK = "walk"          # floors: walkable
OBSTACLE = "obstacle"  # furniture, posts, fences: carved out of the walkable mesh
SOLID = "solid"        # roads and open ground: solid for the car, not part of the walkable mesh


def r3(v):
    """Rounds a vector to millimetres so the JSON stays short and stable."""
    out = []
    for x in v:
        x = round(float(x), 3)
        if x == int(x):
            x = int(x)
        out.append(x)
    return out


def yaw_towards(frm, to):
    """Euler yaw (degrees) that turns +Z from `frm` towards `to` on the ground."""
    dx = to[0] - frm[0]
    dz = to[2] - frm[2]
    return round(math.degrees(math.atan2(dx, dz)), 1)


# Yaws of the four compass directions (+Z is north).
NORTH, EAST, SOUTH, WEST = 0, 90, 180, -90


class Obj:
    """One scene object: optional parts (drawn), colliders and children."""

    def __init__(self, oid, name=None, tag=None, pos=(0, 0, 0), rot=None, cast_shadows=True,
                 group=False):
        self.id = oid
        self.group = group  # a holder for parts: left out of the file while it holds none
        self.name = name or (oid[0].upper() + oid[1:])
        self.tag = tag
        self.pos = pos
        self.rot = rot
        self.cast_shadows = cast_shadows
        self.materials = []
        self.parts = []
        self.colliders = []
        self.children = []

    def slot(self, material):
        if material not in self.materials:
            self.materials.append(material)
        return self.materials.index(material)

    def part(self, mesh, center, size, material, rot=None):
        """A primitive at `center` (world, for objects at the origin) with full extents `size`."""
        p = {"mesh": mesh,
             "position": r3([center[i] - self.pos[i] for i in range(3)]),
             "scale": r3(size),
             "slot": self.slot(material)}
        if rot:
            p["rotation"] = r3(rot)
        self.parts.append(p)
        return self

    def box(self, lo, hi, material, collider=None):
        """An axis-aligned box from corner `lo` to corner `hi`, drawn and optionally solid."""
        c = [(lo[i] + hi[i]) / 2 for i in range(3)]
        s = [abs(hi[i] - lo[i]) for i in range(3)]
        if material:
            self.part("box", c, s, material)
        if collider:
            self.collide(lo, hi, collider)
        return self

    def collide(self, lo, hi, kind):
        c = [(lo[i] + hi[i]) / 2 - self.pos[i] for i in range(3)]
        s = [abs(hi[i] - lo[i]) for i in range(3)]
        col = {"type": "BoxCollider", "center": r3(c), "size": r3(s)}
        if kind == WALK:
            col["walkable"] = True
        elif kind == OBSTACLE:
            col["obstacle"] = True
        self.colliders.append(col)
        return self

    def add(self, child):
        self.children.append(child)
        return child

    def part_count(self):
        return len(self.parts) + sum(c.part_count() for c in self.children)

    def to_json(self):
        o = {"id": self.id, "name": self.name}
        if self.tag:
            o["tag"] = self.tag
        t = {}
        if any(self.pos):
            t["position"] = r3(self.pos)
        if self.rot and any(self.rot):
            t["rotation"] = r3(self.rot)
        if t:
            o["transform"] = t
        comps = list(self.colliders)
        if self.parts:
            r = {"type": "MeshRenderer", "mesh": "none", "materials": self.materials,
                 "parts": self.parts}
            if not self.cast_shadows:
                r["castShadows"] = False
            comps.append(r)
        if comps:
            o["components"] = comps
        kids = [c for c in self.children
                if not (c.group and not c.parts and not c.colliders and not c.children)]
        if kids:
            o["children"] = [c.to_json() for c in kids]
        return o


def marker(oid, pos, yaw=0, name=None):
    """An empty object where a level puts a character, a task or a camera: +Z is the facing."""
    return Obj(oid, name=name, pos=pos, rot=(0, yaw, 0) if yaw else None)


def wall_boxes(u0, u1, y0, y1, openings):
    """Splits a wall face [u0,u1] x [y0,y1] into solid rectangles around `openings`.

    Openings are (a, b, lo, hi) in the same coordinates. The wall is cut into vertical strips at
    every opening edge; each strip keeps what no opening covers; neighbouring strips with the
    same solid spans are merged, so a plain stretch of wall stays one box.
    """
    cuts = sorted({u0, u1} | {x for o in openings for x in (o[0], o[1]) if u0 < x < u1})
    strips = []
    for a, b in zip(cuts, cuts[1:]):
        mid = (a + b) / 2
        holes = sorted((o[2], o[3]) for o in openings if o[0] < mid < o[1])
        spans = []
        y = y0
        for lo, hi in holes:
            if lo > y:
                spans.append((y, min(lo, y1)))
            y = max(y, hi)
        if y < y1:
            spans.append((y, y1))
        spans = [s for s in spans if s[1] - s[0] > 1e-6]
        if strips and strips[-1][2] == spans:
            strips[-1][1] = b
        else:
            strips.append([a, b, spans])
    return [(a, b, lo, hi) for a, b, spans in strips for lo, hi in spans]


def wall(obj, axis, at, u0, u1, y0, y1, thick, material, doors=(), windows=(), glass=None,
         collider=OBSTACLE):
    """A straight wall on `obj`. axis "x": runs along x at z = at; axis "z": along z at x = at.

    `doors` are gaps in the wall and in its collider; `windows` are gaps in the drawn wall only
    (the collider stays whole, so nobody climbs out) and get a pane on `glass` when given.
    Each opening is (u_centre, width, y_bottom, y_top).
    """
    def rect(o):
        return (o[0] - o[1] / 2, o[0] + o[1] / 2, o[2], o[3])

    def put(a, b, lo, hi, draw, solid):
        if axis == "x":
            p0, p1 = (a, lo, at - thick / 2), (b, hi, at + thick / 2)
        else:
            p0, p1 = (at - thick / 2, lo, a), (at + thick / 2, hi, b)
        obj.box(p0, p1, material if draw else None, solid)

    d = [rect(o) for o in doors]
    w = [rect(o) for o in windows]
    for a, b, lo, hi in wall_boxes(u0, u1, y0, y1, d + w):
        put(a, b, lo, hi, True, None)
    if collider:
        for a, b, lo, hi in wall_boxes(u0, u1, y0, y1, d):
            put(a, b, lo, hi, False, collider)
    if glass is not None:
        for a, b, lo, hi in w:
            if axis == "x":
                glass.box((a, lo, at - 0.02), (b, hi, at + 0.02), "world_glass")
            else:
                glass.box((at - 0.02, lo, a), (at + 0.02, hi, b), "world_glass")


def gable_roof(obj, x0, x1, z0, z1, eaves_y, pitch, material, gable_material, overhang=0.45,
               thickness=0.18, gable_inset=0.1, gable_thick=0.16, ridge_material=None):
    """A pitched roof over the box [x0,x1] x [z0,z1], ridge along x, gable ends at x0 and x1.

    Each gable triangle is drawn as two slanted rectangles under the roof slopes; their lower
    corners fall inside the end walls, which must therefore be solid above the ground-floor
    windows (no upper windows in the end walls).
    """
    p = math.radians(pitch)
    half = (z1 - z0) / 2
    zc = (z0 + z1) / 2
    rise = half * math.tan(p)
    ridge_y = eaves_y + rise
    slope_len = (half + overhang) / math.cos(p)
    for side in (-1, 1):  # -1: the slope facing -z, +1: the slope facing +z
        # Midpoint of the underside line from the overhanging eave to the ridge.
        ez = zc + side * (half + overhang)
        ey = eaves_y - overhang * math.tan(p)
        mz, my = (ez + zc) / 2, (ey + ridge_y) / 2
        # Outward normal of this slope, (z, y).
        nz, ny = side * math.sin(p), math.cos(p)
        c = (0.0, my + ny * thickness / 2, mz + nz * thickness / 2)
        c = ((x0 + x1) / 2, c[1], c[2])
        tilt = -side * (90 - pitch)
        obj.part("box", c, (x1 - x0 + 2 * overhang * 0.8, slope_len, thickness), material,
                 rot=(tilt, 0, 0))
        # The half gable: a rectangle with its top edge on the underside line from wall to
        # ridge, reaching far enough under it to cover the triangle.
        a = half / math.cos(p)
        b = half * math.sin(p) + 0.05
        wz, wy = zc + side * half, eaves_y
        tz, ty = (wz + zc) / 2, (wy + ridge_y) / 2
        gz, gy = tz - nz * b / 2, ty - ny * b / 2
        for gx in (x0 + gable_inset, x1 - gable_inset):
            obj.part("box", (gx, gy, gz), (gable_thick, a, b), gable_material, rot=(tilt, 0, 0))
    if ridge_material:
        obj.part("box", ((x0 + x1) / 2, ridge_y + thickness * 0.9, zc),
                 (x1 - x0 + 2 * overhang * 0.8, 0.3, 0.3), ridge_material, rot=(45, 0, 0))
    return ridge_y


def tree(obj, x, z, height=5.0, crown=3.2, ground=0.0, leaves="world_leaves", collide=True):
    """A round tree: trunk and crown; the trunk is an obstacle."""
    trunk_h = height * 0.45
    obj.part("cylinder", (x, ground + trunk_h / 2, z), (0.35, trunk_h, 0.35), "world_trunk")
    obj.part("sphere", (x, ground + trunk_h + crown * 0.4, z), (crown, crown * 1.1, crown), leaves)
    if collide:
        obj.collide((x - 0.25, ground, z - 0.25), (x + 0.25, ground + trunk_h, z + 0.25), OBSTACLE)


def bench(obj, x, z, yaw, ground=0.0):
    """A park bench seating people who face `yaw`; the seat and back are one obstacle."""
    th = math.radians(yaw)
    fx, fz = math.sin(th), math.cos(th)  # facing
    # Seat across the facing direction, back behind it.
    w = 1.8
    along_x = abs(fz) > abs(fx)  # faces north or south: the bench runs along x
    sx, sz = (w, 0.5) if along_x else (0.5, w)
    obj.part("box", (x, ground + 0.45, z), (sx, 0.08, sz), "world_bench_wood")
    bx, bz = x - fx * 0.25, z - fz * 0.25
    back = (sx, 0.5, 0.08) if along_x else (0.08, 0.5, sz)
    obj.part("box", (bx, ground + 0.75, bz), back, "world_bench_wood")
    obj.part("box", (x, ground + 0.21, z), (sx * 0.9, 0.42, sz * 0.6), "world_metal_dark")
    obj.collide((x - sx / 2, ground, z - sz / 2), (x + sx / 2, ground + 1.0, z + sz / 2), OBSTACLE)


def lamp_post(obj, x, z, ground=0.0):
    obj.part("cylinder", (x, ground + 2.2, z), (0.14, 4.4, 0.14), "world_metal_dark")
    obj.part("sphere", (x, ground + 4.5, z), (0.45, 0.45, 0.45), "world_lamp")
    obj.collide((x - 0.1, ground, z - 0.1), (x + 0.1, ground + 4.4, z + 0.1), OBSTACLE)

