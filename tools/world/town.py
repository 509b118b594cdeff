"""The small town round the park (content/prefabs/world_town.json).

The ring road runs round the park at 55 m from its centre (0, 200); the places stand outside it,
their fronts to the park: supermarket and clothes shop on the east side, school and restaurant
on the north, doctor's practice and car workshop on the west, grandmother's cottage and the bank
with the cash machine on the south, by the road from home.
"""

from blocks import (EAST, NORTH, OBSTACLE, SOLID, SOUTH, WALK, WEST, Obj, bench, gable_roof,
                    lamp_post, marker, tree, wall)
from layout import (HALF, LANE, PAVE_TOP, PAVE_W, RING, RING_N, RING_S, ROAD_TOP, TOWN_C,
                    crossing, pavement, road)

FLOOR = 0.15        # shop floors: a small step up from the forecourt
FORECOURT = 0.13
CX, CZ = TOWN_C
IN = RING - HALF            # 51.5: inner edge of the ring road
OUT = RING + HALF           # 58.5: outer edge
PARK = IN - PAVE_W          # 48.5: the park's edge inside the inner pavement
FRONT = OUT + PAVE_W        # 61.5: where the building plots start

YAW_OUT = {"W": WEST, "E": EAST, "N": NORTH, "S": SOUTH}
YAW_IN = {"W": EAST, "E": WEST, "N": SOUTH, "S": NORTH}


class Building:
    """A box of four walls with door gaps in its front, a walkable floor and a flat roof.

    `front` is the side the doors face: "W", "E", "N" or "S". Door and decal positions are
    given along the front (z for W/E fronts, x for N/S fronts).
    """

    def __init__(self, root, oid, box, height, front, wall_mat, roof_mat, floor_mat, doors,
                 thick=0.3, roof_y=None):
        self.root = root
        self.id = oid
        self.x0, self.x1, self.z0, self.z1 = box
        self.h = height
        self.front = front
        self.t = thick
        x0, x1, z0, z1, t = self.x0, self.x1, self.z0, self.z1, thick
        walls = root.add(Obj(oid + "Walls", tag="Wall"))
        self.walls = walls
        gaps = {s: [] for s in "WENS"}
        # Door gaps run down to the ground: the floor under the walls is their sill, so a car
        # drives into the workshop without a kerb to climb.
        for u, w, hgt in doors:
            gaps[front].append((u, w, 0, FLOOR + hgt))
        wall(walls, "x", z0 + t / 2, x0, x1, 0, height, t, wall_mat, doors=gaps["S"])
        wall(walls, "x", z1 - t / 2, x0, x1, 0, height, t, wall_mat, doors=gaps["N"])
        wall(walls, "z", x0 + t / 2, z0 + t, z1 - t, 0, height, t, wall_mat, doors=gaps["W"])
        wall(walls, "z", x1 - t / 2, z0 + t, z1 - t, 0, height, t, wall_mat, doors=gaps["E"])
        inside = root.add(Obj(oid + "Floor", cast_shadows=False))
        # Under the walls too, so that the floor reaches through the door gaps to the forecourt.
        inside.box((x0, 0, z0), (x1, FLOOR, z1), floor_mat, WALK)
        # Solid and tagged "Wall": the follow camera stops under the roof instead of looking
        # down on it from above.
        roof = root.add(Obj(oid + "Roof", tag="Wall"))
        ry = height if roof_y is None else roof_y
        roof.box((x0 - 0.2, ry, z0 - 0.2), (x1 + 0.2, ry + 0.3, z1 + 0.2), roof_mat, SOLID)
        self.furniture = root.add(Obj(oid + "Furniture", group=True))
        # Windows and signs lie flat on the walls: they cast no shadow of their own.
        self.signs = root.add(Obj(oid + "Signs", cast_shadows=False, group=True))

    def along(self, u, off, y):
        """The world point at `u` along the front, `off` metres out from its outer face."""
        if self.front == "W":
            return (self.x0 - off, y, u)
        if self.front == "E":
            return (self.x1 + off, y, u)
        if self.front == "S":
            return (u, y, self.z0 - off)
        return (u, y, self.z1 + off)

    def decal(self, u, w, lo, hi, material, proud=0.05, obj=None):
        """A flat panel on the front face: a window, a sign, a shop's name band."""
        a = self.along(u - w / 2, 0, lo)
        b = self.along(u + w / 2, proud, hi)
        (obj or self.signs).box(a, b, material)

    def door_marker(self, oid, u):
        """The doorway centre, facing out of the building."""
        p = self.along(u, -self.t / 2, FLOOR)
        return marker(oid, p, YAW_OUT[self.front])

    def entrance_marker(self, oid, u, off=1.2, y=FORECOURT):
        """Outside the door, facing it."""
        return marker(oid, self.along(u, off, y), YAW_IN[self.front])

    def forecourt(self, material="world_pavement"):
        """Walkable paving between the front and the pavement round the ring."""
        x0, x1, z0, z1 = self.x0, self.x1, self.z0, self.z1
        ground = self.root.add(Obj(self.id + "Forecourt", cast_shadows=False))
        if self.front == "W":      # on the east side of the ring
            lo, hi = (CX + FRONT, 0, z0), (x0, FORECOURT, z1)
        elif self.front == "E":    # west side
            lo, hi = (x1, 0, z0), (CX - FRONT, FORECOURT, z1)
        elif self.front == "S":    # north side
            lo, hi = (x0, 0, CZ + FRONT), (x1, FORECOURT, z0)
        else:                      # south side
            lo, hi = (x0, 0, z1), (x1, FORECOURT, CZ - FRONT)
        ground.box(lo, hi, material, WALK)
        return ground


def build():
    root = Obj("root", name="WorldTown")
    markers = []

    # --- Ring road, pavements, crossings ----------------------------------------------------
    roads = root.add(Obj("ringRoad", name="RingRoad", cast_shadows=False))
    road(roads, (CX - OUT, CZ - OUT), (CX + OUT, CZ - IN))       # south
    road(roads, (CX - OUT, CZ + IN), (CX + OUT, CZ + OUT))       # north
    road(roads, (CX + IN, CZ - IN), (CX + OUT, CZ + IN))         # east
    road(roads, (CX - OUT, CZ - IN), (CX - IN, CZ + IN))         # west

    paves = root.add(Obj("townPavements", name="TownPavements", cast_shadows=False))
    # Round the park, inside the ring.
    pavement(paves, (CX - IN, CZ - IN), (CX + IN, CZ - PARK))
    pavement(paves, (CX - IN, CZ + PARK), (CX + IN, CZ + IN))
    pavement(paves, (CX + PARK, CZ - PARK), (CX + IN, CZ + PARK))
    pavement(paves, (CX - IN, CZ - PARK), (CX - PARK, CZ + PARK))
    # Outside the ring, along the fronts. The south one stops at the roads from home.
    pavement(paves, (CX - IN, CZ - FRONT), (CX + IN, CZ - OUT))
    pavement(paves, (CX - FRONT, CZ + OUT), (CX + FRONT, CZ + FRONT))
    pavement(paves, (CX + OUT, CZ - OUT), (CX + FRONT, CZ + OUT))
    pavement(paves, (CX - FRONT, CZ - OUT), (CX - OUT, CZ + OUT))

    zebras = root.add(Obj("crossings", name="Crossings", cast_shadows=False))
    w = PAVE_W / 2
    crossing(zebras, (CX - w, CZ - OUT), (CX + w, CZ - IN))               # south, to the park
    crossing(zebras, (CX + PARK, CZ - OUT), (CX + IN, CZ - IN))           # from the road home
    crossing(zebras, (CX - IN, CZ - OUT), (CX - PARK, CZ - IN))           # by grandma's
    crossing(zebras, (CX - w, CZ + IN), (CX + w, CZ + OUT))               # north
    crossing(zebras, (CX + 27 - w, CZ + IN), (CX + 27 + w, CZ + OUT))     # to the school gate
    crossing(zebras, (CX + IN, CZ - w), (CX + OUT, CZ + w))               # east
    # One in front of each place, so that walkers cross straight over to it.
    for z in (CZ - 28, CZ + 32):                                          # supermarket, clothes
        crossing(zebras, (CX + IN, z - w), (CX + OUT, z + w))
    for z in (CZ - 30, CZ + 31):                                          # workshop, doctor
        crossing(zebras, (CX - OUT, z - w), (CX - IN, z + w))
    crossing(zebras, (CX - 30 - w, CZ + IN), (CX - 30 + w, CZ + OUT))     # restaurant
    crossing(zebras, (CX - 28 - w, CZ - OUT), (CX - 28 + w, CZ - IN))     # grandma's
    crossing(zebras, (CX - OUT, CZ - w), (CX - IN, CZ + w))               # west

    # --- The park ----------------------------------------------------------------------------
    park = root.add(Obj("park", name="Park", cast_shadows=False))
    park.part("box", (CX, 0.03, CZ), (2 * PARK, 2 * PARK, 0.06), "world_park_lawn", rot=(90, 0, 0))
    park.collide((CX - PARK, 0, CZ - PARK), (CX + PARK, 0.06, CZ + PARK), WALK)
    paths = root.add(Obj("parkPaths", name="ParkPaths", cast_shadows=False))
    pz0, pz1 = CZ + 2, CZ + 28         # the pitch, x -20..20
    paths.box((CX - 1.5, 0, CZ - PARK), (CX + 1.5, 0.07, pz0 - 0.5), "world_gravel")
    paths.box((CX - 1.5, 0, pz1 + 0.5), (CX + 1.5, 0.07, CZ + PARK), "world_gravel")
    paths.box((CX + 22, 0, CZ - 1.5), (CX + PARK, 0.07, CZ + 1.5), "world_gravel")
    paths.box((CX - PARK, 0, CZ - 1.5), (CX - 22, 0.07, CZ + 1.5), "world_gravel")
    paths.box((CX - 22, 0, CZ - 1.5), (CX + 22, 0.07, CZ + 1.5), "world_gravel")

    pitch = root.add(Obj("footballPitchGround", name="FootballPitchGround", cast_shadows=False))
    pc = (CX, (pz0 + pz1) / 2)
    top = 0.075
    pitch.part("box", (pc[0], top / 2, pc[1]), (pz1 - pz0, 40, top), "world_pitch", rot=(90, 90, 0))
    pitch.collide((pc[0] - 20, 0, pz0), (pc[0] + 20, top, pz1), WALK)
    lines = root.add(Obj("pitchLines", name="PitchLines", cast_shadows=False))
    lw = 0.12
    y0, y1 = top, top + 0.005
    for z in (pz0, pz1):
        lines.box((pc[0] - 20, y0, z - lw / 2), (pc[0] + 20, y1, z + lw / 2), "world_pitch_line")
    for x in (pc[0] - 20, pc[0] + 20, pc[0]):
        lines.box((x - lw / 2, y0, pz0), (x + lw / 2, y1, pz1), "world_pitch_line")
    lines.part("cylinder", (pc[0], y0 + 0.002, pc[1]), (7.0, 0.004, 7.0), "world_pitch_line")
    lines.part("cylinder", (pc[0], y0 + 0.003, pc[1]), (6.76, 0.004, 6.76), "world_pitch")
    for s in (-1, 1):
        gx = pc[0] + s * 20
        bx = gx - s * 6
        lines.box((min(gx, bx), y0, pc[1] - 6), (max(gx, bx), y1, pc[1] - 6 + lw), "world_pitch_line")
        lines.box((min(gx, bx), y0, pc[1] + 6 - lw), (max(gx, bx), y1, pc[1] + 6), "world_pitch_line")
        lines.box((bx - lw / 2, y0, pc[1] - 6), (bx + lw / 2, y1, pc[1] + 6), "world_pitch_line")
    goals = root.add(Obj("goals", name="Goals"))
    for s, gid in ((-1, "goalA"), (1, "goalB")):
        gx = pc[0] + s * 20
        back = gx + s * 1.5
        for z in (pc[1] - 2.5, pc[1] + 2.5):
            goals.part("cylinder", (gx, top + 1.0, z), (0.12, 2.0, 0.12), "world_fence")
            goals.collide((gx - 0.06, top, z - 0.06), (gx + 0.06, top + 2.0, z + 0.06), OBSTACLE)
        goals.part("cylinder", (gx, top + 2.0, pc[1]), (0.12, 5.12, 0.12), "world_fence",
                   rot=(90, 0, 0))
        goals.box((min(gx, back), top + 1.95, pc[1] - 2.5), (max(gx, back), top + 2.0, pc[1] + 2.5),
                  "world_glass")
        goals.box((back - 0.03, top, pc[1] - 2.5), (back + 0.03, top + 2.0, pc[1] + 2.5),
                  "world_glass", OBSTACLE)
        for z in (pc[1] - 2.5, pc[1] + 2.5):
            goals.box((min(gx, back), top, z - 0.03), (max(gx, back), top + 2.0, z + 0.03),
                      "world_glass", OBSTACLE)
        markers.append(marker(gid, (gx, top, pc[1]), EAST if s < 0 else WEST))
        markers.append(marker("penaltySpot" + gid[-1], (gx - s * 11, top, pc[1]),
                              WEST if s < 0 else EAST))
    markers += [
        marker("footballPitch", (pc[0], top, pc[1]), EAST),
        marker("pitchSide", (pc[0] + 4, 0.06, pz0 - 2.5), NORTH),
    ]

    pond = root.add(Obj("pondWater", name="PondWater"))
    pcx, pcz = CX - 28, CZ - 28
    pond.part("cylinder", (pcx, 0.05, pcz), (15, 0.1, 15), "world_path_stone")
    pond.part("cylinder", (pcx, 0.08, pcz), (14, 0.08, 14), "world_water")
    pond.collide((pcx - 7, 0, pcz - 7), (pcx + 7, 0.6, pcz + 7), OBSTACLE)
    markers.append(marker("pond", (pcx + 8.3, 0.06, pcz), WEST))

    furniture = root.add(Obj("parkFurniture", name="ParkFurniture"))
    benches = [("parkBench", CX + 8, pz0 - 4.8, NORTH),
               ("parkBench1", pcx, pcz + 9.0, SOUTH),
               ("parkBench2", CX + 30, CZ + 35, WEST),
               ("parkBench3", CX - 30, CZ + 35, EAST)]
    for bid, x, z, yaw in benches:
        bench(furniture, x, z, yaw, ground=0.06)
        markers.append(marker(bid, (x, 0.06, z), yaw))
    for x, z in [(-42, -40), (20, -42), (42, -40), (42, -15), (42, 22), (42, 40),
                 (-20, 42), (-42, 40), (-42, 22), (-42, -12), (14, -28), (12, 38)]:
        tree(furniture, CX + x, CZ + z, height=6.5, crown=4.2, ground=0.06)
    # Lamps by the sides, not the corners, where a turning car would clip them.
    for x, z in [(IN - 1, 20), (-IN + 1, -20), (20, IN - 1), (-20, -IN + 1)]:
        lamp_post(furniture, CX + x, CZ + z, ground=PAVE_TOP)
    markers += [
        marker("picnicSpot", (CX + 22, 0.06, CZ - 30), NORTH),
        marker("parkEntrance", (CX, PAVE_TOP, CZ - IN + 1.5), NORTH),
        marker("parkCentre", (CX, 0.07, CZ), NORTH),
    ]

    # --- East: supermarket, clothes shop ----------------------------------------------------
    sx0 = CX + FRONT + 2.5
    sm = Building(root, "supermarket", (sx0, sx0 + 22, CZ - 42, CZ - 14), 6.0, "W",
                  "world_shop_white", "world_roof_red", "world_shop_floor", [(CZ - 28, 2.4, 2.6)])
    sm.forecourt()
    sm.decal(CZ - 28, 27, 3.6, 4.6, "world_sign_red")
    sm.decal(CZ - 28, 3.0, 3.75, 4.45, "world_shop_white", proud=0.1)
    sm.decal(CZ - 35, 8.0, 0.5, 3.0, "world_window")
    sm.decal(CZ - 20, 6.0, 0.5, 3.0, "world_window")
    f = sm.furniture
    for z in (CZ - 39, CZ - 34.5, CZ - 22.7, CZ - 18.2):
        # Low enough for the follow camera to look over at the shopper in the next aisle.
        f.box((sx0 + 5, FLOOR, z), (sx0 + 19, FLOOR + 1.3, z + 1.2), "world_shelf_goods", OBSTACLE)
    f.box((sx0 + 2, FLOOR, CZ - 24), (sx0 + 4.5, FLOOR + 0.9, CZ - 23), "world_countertop", OBSTACLE)
    f.box((sx0 + 1, FLOOR, CZ - 40), (sx0 + 2.2, FLOOR + 1.0, CZ - 37), "world_steel", OBSTACLE)
    lot = root.add(Obj("supermarketCarPark", name="SupermarketCarPark", cast_shadows=False))
    lot.box((CX + FRONT, 0, CZ - OUT), (sx0 + 22, 0.06, CZ - 42.5), "world_carpark", WALK)
    for i in range(6):
        z = CZ - OUT + 1.0 + i * 3.0
        lot.box((sx0 + 3, 0.06, z - 0.06), (sx0 + 8, 0.065, z + 0.06), "world_road_line")
    markers += [
        sm.door_marker("supermarketDoorway", CZ - 28),
        sm.entrance_marker("supermarketEntrance", CZ - 28),
        marker("trolley", (sx0 + 1.6, FLOOR, CZ - 36.3), SOUTH),
        marker("shelf0", (sx0 + 12, FLOOR, CZ - 37.2), SOUTH),
        marker("shelf1", (sx0 + 12, FLOOR, CZ - 35.2), NORTH),
        marker("shelf2", (sx0 + 12, FLOOR, CZ - 23.4), NORTH),
        marker("shelf3", (sx0 + 12, FLOOR, CZ - 16.4), SOUTH),
        marker("checkout", (sx0 + 3.25, FLOOR, CZ - 24.7), NORTH),
        marker("shopCarPark", (sx0 + 5.5, 0.06, CZ - OUT + 2.5), EAST),
    ]

    cx0 = CX + FRONT + 2.5
    cs = Building(root, "clothesShop", (cx0, cx0 + 18, CZ + 22, CZ + 42), 5.5, "W",
                  "world_clothes_purple", "world_roof_purple", "world_boutique_floor",
                  [(CZ + 32, 2.0, 2.4)])
    cs.forecourt()
    cs.decal(CZ + 32, 18, 3.2, 4.1, "world_shop_white")
    cs.decal(CZ + 26, 4.0, 0.6, 2.8, "world_window")
    cs.decal(CZ + 38, 4.0, 0.6, 2.8, "world_window")
    f = cs.furniture
    for z in (CZ + 26, CZ + 37.4):
        f.box((cx0 + 6, FLOOR + 1.6, z + 0.25), (cx0 + 12, FLOOR + 1.65, z + 0.35), "world_steel")
        f.box((cx0 + 6.2, FLOOR + 0.5, z), (cx0 + 11.8, FLOOR + 1.6, z + 0.6), "world_clothes",
              OBSTACLE)
    f.box((cx0 + 13, FLOOR, CZ + 36), (cx0 + 16, FLOOR + 1.0, CZ + 37), "world_wood_dark", OBSTACLE)
    f.box((cx0 + 15, FLOOR, CZ + 22.3), (cx0 + 17.7, FLOOR + 2.3, CZ + 24.8), "world_clothes_purple",
          OBSTACLE)
    f.box((cx0 + 17.65, FLOOR + 0.3, CZ + 29), (cx0 + 17.7, FLOOR + 2.2, CZ + 31), "world_steel")
    markers += [
        cs.door_marker("clothesShopDoorway", CZ + 32),
        cs.entrance_marker("clothesShopEntrance", CZ + 32),
        marker("clothesRack", (cx0 + 9, FLOOR, CZ + 27.4), SOUTH),
        marker("clothesRack1", (cx0 + 9, FLOOR, CZ + 36.6), NORTH),
        marker("clothesCounter", (cx0 + 14.5, FLOOR, CZ + 35.2), NORTH),
        marker("changingRoom", (cx0 + 16.3, FLOOR, CZ + 25.6), SOUTH),
        marker("mirror", (cx0 + 16.6, FLOOR, CZ + 30), EAST),
    ]

    # --- North: school, restaurant ----------------------------------------------------------
    nz0 = CZ + FRONT
    school = Building(root, "school", (CX + 8, CX + 46, nz0 + 10.5, nz0 + 28.5), 6.5, "S",
                      "world_school", "world_roof_school", "world_shop_floor", [(CX + 27, 2.4, 2.6)])
    for x0, x1 in ((CX + 10, CX + 24), (CX + 30, CX + 44)):
        school.decal((x0 + x1) / 2, x1 - x0, 1.0, 2.4, "world_window")
        school.decal((x0 + x1) / 2, x1 - x0, 3.8, 5.2, "world_window")
    clock = school.along(CX + 27, 0.06, 4.8)
    school.signs.part("cylinder", clock, (1.4, 0.08, 1.4), "world_clock", rot=(90, 0, 0))
    tower = root.add(Obj("schoolTower", name="SchoolTower", tag="Wall"))
    tz = nz0 + 14.5
    tower.box((CX + 25, 6.5, tz - 2), (CX + 29, 9.5, tz + 2), "world_school")
    tower.part("box", (CX + 27, 9.5, tz), (3.2, 3.2, 4.4), "world_roof_school", rot=(0, 0, 45))
    yard = root.add(Obj("schoolYard", name="SchoolYard", cast_shadows=False))
    yard.box((CX + 8, 0, nz0), (CX + 46, 0.1, nz0 + 10.5), "world_playground", WALK)
    fence = root.add(Obj("schoolFence", name="SchoolFence"))
    fz = nz0 + 0.5
    for x0, x1 in ((CX + 8, CX + 25.8), (CX + 28.2, CX + 46)):
        fence.box((x0, 0.1, fz - 0.05), (x1, 1.3, fz + 0.05), "world_metal_dark", OBSTACLE)
    for x in (CX + 8, CX + 46):
        fence.box((x - 0.05, 0.1, fz), (x + 0.05, 1.3, nz0 + 10.5), "world_metal_dark", OBSTACLE)
    markers += [
        marker("schoolGate", (CX + 27, 0.1, fz), NORTH),
        marker("schoolYardSpot", (CX + 20, 0.1, nz0 + 6), NORTH),
        school.door_marker("schoolDoorway", CX + 27),
        marker("schoolDropOff", (CX + 27, ROAD_TOP, RING_N - LANE), WEST),
    ]

    rs = Building(root, "restaurant", (CX - 44, CX - 16, nz0 + 4.5, nz0 + 22.5), 5.5, "S",
                  "world_restaurant", "world_roof_terracotta", "world_boutique_floor",
                  [(CX - 30, 2.0, 2.4)])
    rs.forecourt("world_path_stone")
    # The awning: red and white bands across the front, sloping out over the terrace.
    rs.walls.part("box", (CX - 30, 3.0, nz0 + 4.5 - 0.95), (2.0, 28, 0.06), "world_awning",
                  rot=(-110, 0, 90))
    rs.decal(CX - 38, 5.0, 0.7, 2.5, "world_window")
    rs.decal(CX - 22, 5.0, 0.7, 2.5, "world_window")
    terrace = root.add(Obj("restaurantTerrace", name="RestaurantTerrace"))
    for x in (CX - 38, CX - 22):
        round_table(terrace, x, nz0 + 2.2, FORECOURT)
    f = rs.furniture
    tables = [(CX - 36, nz0 + 10.5), (CX - 30, nz0 + 15), (CX - 24, nz0 + 10.5)]
    for x, z in tables:
        f.box((x - 0.6, FLOOR + 0.72, z - 0.6), (x + 0.6, FLOOR + 0.76, z + 0.6), "world_tablecloth")
        f.box((x - 0.1, FLOOR, z - 0.1), (x + 0.1, FLOOR + 0.72, z + 0.1), "world_wood_dark")
        f.collide((x - 0.6, FLOOR, z - 0.6), (x + 0.6, FLOOR + 0.76, z + 0.6), OBSTACLE)
        for dz in (-1.0, 1.0):
            f.box((x - 0.22, FLOOR, z + dz - 0.22), (x + 0.22, FLOOR + 0.47, z + dz + 0.22),
                  "world_wood_light", OBSTACLE)
    f.box((CX - 26, FLOOR, nz0 + 19.5), (CX - 18, FLOOR + 1.1, nz0 + 20.5), "world_wood_dark",
          OBSTACLE)
    tx, tzz = tables[0]
    markers += [
        rs.door_marker("restaurantDoorway", CX - 30),
        rs.entrance_marker("restaurantEntrance", CX - 30, off=2.8),
        marker("restaurantTable", (tx + 1.1, FLOOR, tzz), WEST),
        marker("restaurantSeat0", (tx, FLOOR, tzz - 1.0), NORTH),
        marker("restaurantSeat1", (tx, FLOOR, tzz + 1.0), SOUTH),
        marker("waiterSpot", (CX - 22, FLOOR, nz0 + 18.7), NORTH),
        marker("restaurantTerraceTable", (CX - 38, FORECOURT, nz0 + 3.4), SOUTH),
    ]

    # --- West: doctor's practice, car workshop ----------------------------------------------
    wx1 = CX - FRONT - 2.5
    doc = Building(root, "doctor", (wx1 - 18, wx1, CZ + 20, CZ + 42), 5.5, "E",
                   "world_clinic", "world_roof_mint", "world_clinic_floor", [(CZ + 31, 1.6, 2.4)])
    doc.forecourt()
    cross_c = doc.along(CZ + 31, 0.05, 3.4)
    doc.signs.part("box", cross_c, (0.1, 0.35, 1.4), "world_cross_green")
    doc.signs.part("box", cross_c, (0.1, 1.4, 0.35), "world_cross_green")
    doc.decal(CZ + 25, 4.0, 1.0, 2.4, "world_window")
    doc.decal(CZ + 37, 4.0, 1.0, 2.4, "world_window")
    # Waiting room (east half) and consulting room (west half), an open doorway between.
    mid = wx1 - 9
    wall(doc.walls, "z", mid, CZ + 20.3, CZ + 41.7, FLOOR, 4.5, 0.2, "world_clinic",
         doors=[(CZ + 36, 1.2, FLOOR, FLOOR + 2.2)])
    f = doc.furniture
    f.box((wx1 - 6.5, FLOOR, CZ + 23), (wx1 - 4, FLOOR + 1.05, CZ + 24.2), "world_wood_light",
          OBSTACLE)                                                        # reception
    f.box((wx1 - 8, FLOOR, CZ + 20.3), (wx1 - 2, FLOOR + 0.47, CZ + 21.0), "world_chair_green",
          OBSTACLE)                                                        # waiting chairs
    f.box((wx1 - 8, FLOOR + 0.47, CZ + 20.3), (wx1 - 2, FLOOR + 1.0, CZ + 20.45), "world_chair_green")
    f.box((wx1 - 15, FLOOR, CZ + 29), (wx1 - 13.6, FLOOR + 0.76, CZ + 32), "world_wood_dark",
          OBSTACLE)                                                        # doctor's desk
    f.box((wx1 - 17.7, FLOOR, CZ + 36), (wx1 - 16, FLOOR + 0.7, CZ + 38.5), "world_accent_son",
          OBSTACLE)                                                        # couch
    markers += [
        doc.door_marker("doctorDoorway", CZ + 31),
        doc.entrance_marker("doctorEntrance", CZ + 31),
        marker("receptionDesk", (wx1 - 5.25, FLOOR, CZ + 24.9), SOUTH),
        marker("waitingChairs", (wx1 - 5, FLOOR, CZ + 20.75), NORTH),
        marker("waitingChair1", (wx1 - 6.5, FLOOR, CZ + 20.75), NORTH),
        marker("waitingChair2", (wx1 - 3.5, FLOOR, CZ + 20.75), NORTH),
        marker("doctorDesk", (wx1 - 12.7, FLOOR, CZ + 30.5), WEST),
        marker("doctorChair", (wx1 - 15.8, FLOOR, CZ + 30.5), EAST),
        marker("examCouch", (wx1 - 15.3, FLOOR, CZ + 37.25), WEST),
        marker("consultingDoorway", (mid, FLOOR, CZ + 36), EAST),
    ]

    ws = Building(root, "workshop", (wx1 - 22, wx1, CZ - 44, CZ - 16), 5.5, "E",
                  "world_workshop", "world_roof_workshop", "world_concrete", [(CZ - 30, 7.0, 4.0)])
    ws.forecourt("world_concrete")
    band = ws.along(CZ - 30, 0.04, FLOOR + 4.35)
    ws.signs.part("box", band, (0.06, 7.5, 0.5), "world_hazard", rot=(90, 0, 0))
    ws.decal(CZ - 30, 12.0, 4.8, 5.3, "world_sign_red")
    f = ws.furniture
    f.box((wx1 - 12, FLOOR, CZ - 32.2), (wx1 - 6, FLOOR + 0.01, CZ - 27.8), "world_paint_yellow")
    f.box((wx1 - 21.7, FLOOR, CZ - 40), (wx1 - 20.9, FLOOR + 0.95, CZ - 32), "world_wood_dark",
          OBSTACLE)                                                         # tool bench
    f.box((wx1 - 21.72, FLOOR + 1.2, CZ - 40), (wx1 - 21.7, FLOOR + 2.6, CZ - 32), "world_pegboard")
    for i, z in enumerate((CZ - 20, CZ - 20.8)):
        f.part("cylinder", (wx1 - 20.5, FLOOR + 0.15 + i * 0.3, z), (0.8, 0.3, 0.8), "world_tyre")
    f.collide((wx1 - 20.9, FLOOR, CZ - 21.2), (wx1 - 20.1, FLOOR + 0.6, CZ - 19.6), OBSTACLE)
    markers += [
        marker("workshopBay", (wx1 - 9, FLOOR, CZ - 30), WEST),
        ws.door_marker("workshopDoorway", CZ - 30),
        ws.entrance_marker("workshopEntrance", CZ - 30, off=1.2),
        marker("mechanic", (wx1 - 9, FLOOR, CZ - 33.2), NORTH),
    ]

    # --- South: grandmother's cottage, the bank --------------------------------------------
    sz1 = CZ - FRONT
    gx0, gx1, gz0, gz1 = CX - 35, CX - 21, sz1 - 24.5, sz1 - 14.5
    # Tall enough inside for the follow camera, which looks from 3 m above the feet.
    cottage_h = 4.6
    grandma = root.add(Obj("grandmaWalls", name="GrandmaWalls", tag="Wall"))
    wall(grandma, "x", gz1 - 0.1, gx0, gx1, 0, cottage_h, 0.2, "world_cottage",
         doors=[(CX - 28, 1.2, FLOOR, FLOOR + 2.2)])
    wall(grandma, "x", gz0 + 0.1, gx0, gx1, 0, cottage_h, 0.2, "world_cottage")
    wall(grandma, "z", gx0 + 0.1, gz0 + 0.2, gz1 - 0.2, 0, cottage_h, 0.2, "world_cottage")
    wall(grandma, "z", gx1 - 0.1, gz0 + 0.2, gz1 - 0.2, 0, cottage_h, 0.2, "world_cottage")
    for x in (CX - 32, CX - 24):
        grandma.box((x - 0.8, 1.0, gz1), (x + 0.8, 2.1, gz1 + 0.05), "world_window")
    groof = root.add(Obj("grandmaRoof", name="GrandmaRoof"))
    gable_roof(groof, gx0, gx1, gz0, gz1, cottage_h, 38, "world_roof_thatch", "world_cottage",
               overhang=0.5, thickness=0.25, gable_thick=0.16)
    # The ceiling is solid and tagged "Wall" so the follow camera stays in the room.
    gceiling = root.add(Obj("grandmaCeiling", name="GrandmaCeiling", tag="Wall"))
    gceiling.box((gx0 + 0.2, cottage_h - 0.2, gz0 + 0.2), (gx1 - 0.2, cottage_h, gz1 - 0.2),
                 "world_ceiling", SOLID)
    ginside = root.add(Obj("grandmaFloor", name="GrandmaFloor", cast_shadows=False))
    ginside.box((gx0, 0, gz0), (gx1, FLOOR, gz1), "world_floor_oak", WALK)
    gf = root.add(Obj("grandmaFurniture", name="GrandmaFurniture"))
    gf.box((CX - 33.5, FLOOR, gz0 + 3), (CX - 32.5, FLOOR + 0.9, gz0 + 4), "world_armchair",
           OBSTACLE)
    gf.box((CX - 30.5, FLOOR, gz0 + 0.2), (CX - 28.5, FLOOR + 1.0, gz0 + 0.7), "world_chimney",
           OBSTACLE)                                                        # fireplace
    gf.part("cylinder", (CX - 25, FLOOR + 0.72, gz0 + 5), (1.1, 0.05, 1.1), "world_tablecloth")
    gf.part("cylinder", (CX - 25, FLOOR + 0.36, gz0 + 5), (0.12, 0.72, 0.12), "world_wood_dark")
    gf.collide((CX - 25.55, FLOOR, gz0 + 4.45), (CX - 24.45, FLOOR + 0.75, gz0 + 5.55), OBSTACLE)
    glawn = root.add(Obj("grandmaLawn", name="GrandmaLawn", cast_shadows=False))
    glawn.box((CX - 40, 0, gz1), (CX - 16, 0.05, sz1), "world_lawn_plain", WALK)
    glawn.box((CX - 28.7, 0.05, gz1), (CX - 27.3, 0.07, sz1), "world_path_stone")
    ggarden = root.add(Obj("grandmaGarden", name="GrandmaGarden"))
    for x0, x1 in ((CX - 40, CX - 28.6), (CX - 27.4, CX - 16)):
        ggarden.box((x0, 0, sz1 - 0.3), (x1, 0.9, sz1 - 0.2), "world_fence", OBSTACLE)
    for x in (CX - 40, CX - 16):
        ggarden.box((x - 0.05, 0, gz0), (x + 0.05, 0.9, sz1 - 0.2), "world_fence", OBSTACLE)
    for i, x in enumerate((CX - 36, CX - 20)):
        ggarden.box((x - 1, 0, gz1 + 3), (x + 1, 0.45, gz1 + 5),
                    "world_flowers_pink" if i == 0 else "world_flowers_yellow", OBSTACLE)
    tree(ggarden, CX - 38, gz0 + 3, height=6.0, crown=3.8)
    markers += [
        marker("grandmaDoor", (CX - 28, 0.05, gz1 + 0.9), SOUTH),
        marker("grandmaDoorway", (CX - 28, FLOOR, gz1 - 0.1), NORTH),
        marker("grandmaGate", (CX - 28, 0.05, sz1 - 0.25), NORTH),
        marker("grandmaChair", (CX - 33, FLOOR, gz0 + 4.7), SOUTH),
        marker("grandmaCarStop", (CX - 28, ROAD_TOP, RING_S - LANE), WEST),
    ]

    bank = root.add(Obj("bank", name="Bank", tag="Wall"))
    bx0, bx1, bz0, bz1 = CX + 24, CX + 40, sz1 - 14.5, sz1 - 2.5
    bank.box((bx0, 0, bz0), (bx1, 4.5, bz1), "world_bank", OBSTACLE)
    bank.box((bx0 - 0.2, 4.5, bz0 - 0.2), (bx1 + 0.2, 4.8, bz1 + 0.2), "world_roof_bank")
    bank.box((bx0 + 2.4, 0.1, bz1), (bx0 + 4.0, 2.5, bz1 + 0.05), "world_door_blue")
    bank.box((bx0 + 6, 1.0, bz1), (bx0 + 9, 2.5, bz1 + 0.05), "world_window")
    bank.box((bx0 + 1, 3.3, bz1), (bx1 - 1, 4.1, bz1 + 0.08), "world_shop_white")
    atm_x = bx1 - 4
    bank.box((atm_x - 0.6, 0.8, bz1), (atm_x + 0.6, 2.1, bz1 + 0.2), "world_steel")
    bank.box((atm_x - 0.4, 1.4, bz1 + 0.2), (atm_x + 0.4, 1.9, bz1 + 0.22), "world_atm_screen")
    bank.box((atm_x - 0.4, 1.05, bz1 + 0.2), (atm_x + 0.4, 1.3, bz1 + 0.3), "world_black_glass")
    court = root.add(Obj("bankForecourt", name="BankForecourt", cast_shadows=False))
    court.box((bx0 - 4, 0, bz1), (bx1 + 4, FORECOURT, sz1), "world_pavement", WALK)
    markers += [
        marker("cashMachine", (atm_x, FORECOURT, bz1 + 0.8), SOUTH),
        marker("bankDoor", (bx0 + 3.2, FORECOURT, bz1 + 0.8), SOUTH),
    ]

    # --- Town roads: the traffic loop's town part and drop-off points ------------------------
    # Lane centres, driven on the right: the loop goes north up the east side, west along the
    # north side and south down the west side; a turn is a waypoint where the two lanes cross.
    east, west = CX + RING - LANE, CX - RING + LANE
    markers += [
        marker("townEntry", (east, ROAD_TOP, RING_S - 8), NORTH),
        marker("townCornerSE", (east, ROAD_TOP, RING_S - LANE), WEST),
        marker("townRoute0", (east, ROAD_TOP, CZ + 10), NORTH),
        marker("townRoute1", (east, ROAD_TOP, RING_N - LANE), WEST),
        marker("townRoute2", (west, ROAD_TOP, RING_N - LANE), SOUTH),
        marker("townRoute3", (west, ROAD_TOP, CZ - 10), SOUTH),
        marker("parkDropOff", (east, ROAD_TOP, CZ - 8), NORTH),
        marker("workshopApproach", (CX - RING - 2.5, ROAD_TOP, CZ - 30), WEST),
    ]
    # Houses and shops between the places and a taller row behind them, so the town reads as
    # streets of buildings rather than a park with a few houses.
    fill = root.add(Obj("townBlocks", name="TownBlocks", tag="Wall"))
    fill_signs = root.add(Obj("townBlockWindows", name="TownBlockWindows", cast_shadows=False))
    fronts = [  # x0, x1, z0, z1, height, facade, which side faces the ring
        (CX + FRONT + 2.5, CX + FRONT + 16.5, CZ - 10, CZ + 14, 7.0, "world_house_blue", "W"),
        (CX + FRONT + 2.5, CX + FRONT + 18.5, CZ + 46, CZ + 60, 6.0, "world_restaurant", "W"),
        (CX - 12, CX + 4, CZ + FRONT + 4.5, CZ + FRONT + 20.5, 8.0, "world_cottage", "S"),
        (CX + 49, CX + 62, CZ + FRONT + 4.5, CZ + FRONT + 20.5, 6.0, "world_house_green", "S"),
        (CX - 62, CX - 47, CZ + FRONT + 4.5, CZ + FRONT + 18.5, 7.0, "world_clinic", "S"),
        (CX - FRONT - 18.5, CX - FRONT - 2.5, CZ - 12, CZ + 14, 6.5, "world_house_green", "E"),
        (CX - FRONT - 18.5, CX - FRONT - 2.5, CZ + 46, CZ + 60, 7.0, "world_house_blue", "E"),
        (CX - 12, CX + 4, CZ - FRONT - 16.5, CZ - FRONT - 2.5, 6.0, "world_house_blue", "N"),
        (CX + 6, CX + 19, CZ - FRONT - 14.5, CZ - FRONT - 2.5, 5.0, "world_restaurant", "N"),
    ]
    for x0, x1, z0, z1, h, facade, side in fronts:
        block(fill, fill_signs, x0, x1, z0, z1, h, facade, side)
    behind = [(CX - 60, CX - 36, CZ + 102, CZ + 120, 10.0, "world_house_green"),
              (CX - 30, CX - 8, CZ + 102, CZ + 122, 12.0, "world_clinic"),
              (CX - 2, CX + 20, CZ + 102, CZ + 118, 9.0, "world_restaurant"),
              (CX + 26, CX + 46, CZ + 102, CZ + 122, 11.0, "world_house_blue"),
              (CX + 52, CX + 70, CZ + 102, CZ + 116, 9.0, "world_cottage"),
              (CX + 92, CX + 106, CZ - 40, CZ - 16, 9.0, "world_cottage"),
              (CX + 92, CX + 106, CZ - 4, CZ + 20, 11.0, "world_house_green"),
              (CX + 92, CX + 106, CZ + 32, CZ + 52, 10.0, "world_clinic"),
              (CX - 106, CX - 92, CZ - 40, CZ - 16, 10.0, "world_house_blue"),
              (CX - 106, CX - 92, CZ - 4, CZ + 20, 9.0, "world_restaurant"),
              (CX - 106, CX - 92, CZ + 32, CZ + 52, 12.0, "world_cottage")]
    far = root.add(Obj("townSkyline", name="TownSkyline", tag="Wall", cast_shadows=False))
    for x0, x1, z0, z1, h, facade in behind:
        block(far, far, x0, x1, z0, z1, h, facade, None)

    lamps = root.add(Obj("townLamps", name="TownLamps"))
    for x, z in [(FRONT - 0.6, -4), (FRONT - 0.6, 48), (-FRONT + 0.6, -4), (-FRONT + 0.6, 10),
                 (-36, FRONT - 0.6), (40, FRONT - 0.6)]:
        lamp_post(lamps, CX + x, CZ + z, ground=PAVE_TOP)

    for m in markers:
        root.add(m)
    return root


ROOFS = {"world_house_blue": "world_roof_slate", "world_house_green": "world_roof_school",
         "world_restaurant": "world_roof_terracotta", "world_cottage": "world_roof_red",
         "world_clinic": "world_roof_mint"}


def block(obj, signs, x0, x1, z0, z1, h, facade, side):
    """A building nobody enters: one solid box, a flat roof, windows and a door on its front."""
    obj.box((x0, 0, z0), (x1, h, z1), facade, OBSTACLE)
    obj.box((x0 - 0.2, h, z0 - 0.2), (x1 + 0.2, h + 0.4, z1 + 0.2), ROOFS[facade])
    if side is None:
        # Far off: one band of windows through the middle, showing on two sides.
        lo = h / 2 - 0.8
        obj.box((x0 - 0.04, lo, z0 + 1.5), (x1 + 0.04, lo + 1.6, z1 - 1.5), "world_window")
        return
    obj = signs
    # Front: a band of windows per storey and a door in the middle.
    if side in "WE":
        x = x0 if side == "W" else x1
        s = -1 if side == "W" else 1
        for lo in [1.0 + 3.0 * k for k in range(int(h // 3))]:
            obj.box((x, lo, z0 + 1.2), (x + s * 0.05, lo + 1.3, z1 - 1.2), "world_window")
        zc = (z0 + z1) / 2
        obj.box((x, 0.1, zc - 0.7), (x + s * 0.08, 2.3, zc + 0.7), "world_door_red")
    else:
        z = z0 if side == "S" else z1
        s = -1 if side == "S" else 1
        for lo in [1.0 + 3.0 * k for k in range(int(h // 3))]:
            obj.box((x0 + 1.2, lo, z), (x1 - 1.2, lo + 1.3, z + s * 0.05), "world_window")
        xc = (x0 + x1) / 2
        obj.box((xc - 0.7, 0.1, z), (xc + 0.7, 2.3, z + s * 0.08), "world_door_blue")


def round_table(obj, x, z, ground):
    obj.part("cylinder", (x, ground + 0.74, z), (1.0, 0.04, 1.0), "world_tablecloth")
    obj.part("cylinder", (x, ground + 0.37, z), (0.1, 0.74, 0.1), "world_metal_dark")
    obj.collide((x - 0.5, ground, z - 0.5), (x + 0.5, ground + 0.76, z + 0.5), OBSTACLE)
