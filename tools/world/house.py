"""The family's house and garden (content/prefabs/world_house.json).

Footprint x -8..8, z 0..12 (front wall at z = 0 faces the street to the south). Ground floor top
y = 0.2, upper floor top y = 5.2, eaves at y = 10.2. The plot runs from the pavement (z = -13.5) to
the back hedge (z = 26.5), x -15..15; the driveway at x 9.8..14.8 belongs to the street.

The rooms are 4.8 m high: the follow camera looks from 3 m above the feet, pitched down, and
needs that headroom to show the whole person. The slabs and the top ceiling are tagged "Wall"
so the camera stops under them instead of looking out through the floor above.
"""

import math

from blocks import (EAST, NORTH, OBSTACLE, SOLID, SOUTH, WALK, WEST, Obj, gable_roof, marker, tree,
                    wall)

G = 0.2          # ground floor top
C0 = 5.0         # ground floor ceiling (underside of the upper slab)
U = 5.2          # upper floor top
C1 = 10.0        # upper ceiling
EAVES = 10.2
DOOR_W, DOOR_H = 1.2, 2.2
LAWN_TOP = 0.05

# Stairs: 24 risers of 0.2083 m and treads of 0.274 m (37 degrees, steep, as the tall rooms
# ask), climbing north along the hall's west wall. They must end by z 9.3: past it the banister's
# run along the landing would close the way from the stairs' top to the landing, and the wall
# under the top step would narrow the dining room's arch. The walkable mesh keeps a slope while
# its rise across two cells stays within the 0.35 m climb: with the town-sized scene's 0.165 m
# cells that allows about 40 degrees.
STAIR_X0, STAIR_X1 = -1.9, -0.5
STAIR_Z0 = 3.0          # first riser
RISERS, RISE, TREAD = 24, 0.2083, 0.274
STAIR_Z1 = STAIR_Z0 + (RISERS - 1) * TREAD   # 9.3: the upper floor's edge


def door(u):
    """A house door gap at `u` on the ground floor."""
    return (u, DOOR_W, G, G + DOOR_H)


def outer_door(u):
    """A door gap in an outer wall: the floor slab's edge is its sill, so the gap runs down to
    the ground and the wall needs no strip under it."""
    return (u, DOOR_W, 0, G + DOOR_H)


def door_up(u):
    return (u, DOOR_W, U, U + DOOR_H)


def arch(u, w):
    return (u, w, G, G + 2.2)


def win(u, w=1.4, lo=1.0, hi=2.8):
    return (u, w, lo, hi)


def win_up(u, w=1.4):
    return (u, w, U + 0.8, U + 2.8)


def build():
    root = Obj("root", name="WorldHouse")
    markers = []

    # --- Structure ---------------------------------------------------------------------------
    floor = root.add(Obj("groundFloor", name="GroundFloor", cast_shadows=False))
    floor.box((-8, 0, 0), (8, G, 12), "world_ceiling", WALK)
    # Floor coverings (drawn only; the slab under them is the walkable floor).
    floor.box((-7.8, G, 0.2), (1.9, G + 0.01, 11.8), "world_floor_oak")
    floor.box((2.1, G, 5.1), (7.8, G + 0.01, 11.8), "world_tiles_kitchen")
    floor.box((2.1, G, 0.2), (7.8, G + 0.01, 4.9), "world_tiles_bath")

    upper = root.add(Obj("upperFloor", name="UpperFloor", tag="Wall", cast_shadows=False))
    # The slab round the stairwell; its underside is the ceiling below.
    for lo, hi in [((-7.8, C0, 0.2), (STAIR_X0, U, 11.8)),
                   ((STAIR_X0, C0, 0.2), (STAIR_X1, U, STAIR_Z0)),
                   ((STAIR_X0, C0, STAIR_Z1), (STAIR_X1, U, 11.8)),
                   ((STAIR_X1, C0, 0.2), (7.8, U, 11.8))]:
        upper.box(lo, hi, "world_ceiling", WALK)
    upper.box((-7.8, U, 0.2), (-2.1, U + 0.01, 11.8), "world_carpet_parents")
    upper.box((2.1, U, 0.2), (7.8, U + 0.01, 5.9), "world_carpet_son")
    upper.box((2.1, U, 6.1), (7.8, U + 0.01, 11.8), "world_carpet_daughter")
    upper.box((STAIR_X1 + 0.1, U, 0.2), (1.9, U + 0.01, 11.8), "world_floor_oak")
    upper.box((STAIR_X0, U, 0.2), (STAIR_X1 + 0.1, U + 0.01, STAIR_Z0), "world_floor_oak")
    upper.box((STAIR_X0, U, STAIR_Z1), (STAIR_X1 + 0.1, U + 0.01, 11.8), "world_floor_oak")

    ceiling = root.add(Obj("ceiling", name="Ceiling", tag="Wall", cast_shadows=False))
    ceiling.box((-7.8, C1, 0.2), (7.8, EAVES, 11.8), "world_ceiling", SOLID)

    walls = root.add(Obj("walls", name="Walls", tag="Wall"))
    glass = root.add(Obj("windows", name="Windows", cast_shadows=False))
    # Outer walls run the full two storeys. No upper windows in the end walls: the gables'
    # hidden corners sit inside them.
    # The windows stand in columns, one above the other and above the doors, which keeps the
    # walls to few boxes.
    wall(walls, "x", 0.1, -8, 8, 0, EAVES, 0.2, "world_render",
         doors=[outer_door(0)],
         windows=[win(-5.8), win(-3.6), win(3.6, 1.4, 1.6, 2.3), win(5.8, 1.4, 1.6, 2.3),
                  win_up(-5.8), win_up(-3.6), win_up(0, DOOR_W), win_up(3.6), win_up(5.8)],
         glass=glass)
    wall(walls, "x", 11.9, -8, 8, 0, EAVES, 0.2, "world_render",
         doors=[outer_door(3.8)],
         windows=[win(-5.8), win(-3.6), win(0.7, 1.2), win(5.8, 1.2, 1.2, 2.3),
                  win_up(-5.8), win_up(-3.6), win_up(0.7, 1.2), win_up(3.8, 1.2),
                  win_up(5.8, 1.2)],
         glass=glass)
    wall(walls, "z", -7.9, 0.2, 11.8, 0, EAVES, 0.2, "world_render",
         windows=[win(9.2)], glass=glass)
    wall(walls, "z", 7.9, 0.2, 11.8, 0, EAVES, 0.2, "world_render",
         windows=[win(9.0, 1.2, 1.3, 2.3)], glass=glass)
    # Ground-floor partitions.
    wall(walls, "z", -2.0, 0.2, 11.8, G, C0, 0.2, "world_paint",
         doors=[arch(1.6, 1.8), arch(10.9, 1.6)])
    wall(walls, "z", 2.0, 0.2, 11.8, G, C0, 0.2, "world_paint",
         doors=[door(2.4), arch(10.2, 2.0)])
    wall(walls, "x", 6.5, -7.8, -2.1, G, C0, 0.2, "world_paint", doors=[arch(-5.0, 2.4)])
    wall(walls, "x", 5.0, 2.1, 7.8, G, C0, 0.2, "world_paint")
    # Upper partitions.
    wall(walls, "z", -2.0, 0.2, 11.8, U, C1, 0.2, "world_paint", doors=[door_up(10.6)])
    wall(walls, "z", 2.0, 0.2, 11.8, U, C1, 0.2, "world_paint",
         doors=[door_up(3.0), door_up(10.2)])
    wall(walls, "x", 6.0, 2.1, 7.8, U, C1, 0.2, "world_paint")
    # The closed staircase: its east wall rises to a banister 1 m above the landing, and a wall
    # under its top step shuts the space beneath it.
    walls.box((STAIR_X1, G, STAIR_Z0 - TREAD), (STAIR_X1 + 0.1, U + 1.0, STAIR_Z1), "world_paint",
              OBSTACLE)
    walls.box((STAIR_X0, G, STAIR_Z1), (STAIR_X1, C0, STAIR_Z1 + 0.1), "world_paint", OBSTACLE)
    # The banister runs on past the top step, so that walkers turn round its end on the flat
    # landing rather than where the slope meets it (a navigation agent sticks there).
    walls.box((STAIR_X1, U, STAIR_Z1), (STAIR_X1 + 0.1, U + 1.0, STAIR_Z1 + 0.8), "world_paint",
              OBSTACLE)
    # Accent walls in the bedrooms (drawn only, on the partition faces).
    trim = root.add(Obj("wallPaint", name="WallPaint", cast_shadows=False))
    trim.box((-2.12, U, 4.0), (-2.1, C1, 9.8), "world_accent_parents")
    trim.box((2.1, U, 0.2), (2.12, C1, 2.3), "world_accent_son")
    trim.box((2.1, U, 5.88), (7.8, C1, 5.9), "world_accent_son")
    trim.box((2.1, U, 6.1), (7.8, C1, 6.12), "world_accent_daughter")

    stairs = root.add(Obj("stairs", name="Stairs"))
    for i in range(RISERS - 1):
        z = STAIR_Z0 + i * TREAD
        stairs.box((STAIR_X0, G, z), (STAIR_X1, G + RISE * (i + 1), z + TREAD), "world_wood_light")
    railing = root.add(Obj("stairRailing", name="StairRailing"))
    railing.box((STAIR_X0, U, STAIR_Z0 - 0.05), (STAIR_X1, U + 1.0, STAIR_Z0 + 0.05),
                "world_wood_light", OBSTACLE)
    # What the feet walk on: one slope through the step noses, from the hall floor a tread in
    # front of the first riser to the edge of the upper floor.
    z_lo, y_lo = STAIR_Z0 - TREAD, G
    z_hi, y_hi = STAIR_Z1, U
    run, rise = z_hi - z_lo, y_hi - y_lo
    slope = math.atan2(rise, run)
    length = math.hypot(run, rise)
    thick = 0.3
    mid_z, mid_y = (z_lo + z_hi) / 2, (y_lo + y_hi) / 2
    ramp = Obj("stairRamp", name="StairRamp",
               pos=((STAIR_X0 + STAIR_X1) / 2, mid_y - math.cos(slope) * thick / 2,
                    mid_z + math.sin(slope) * thick / 2),
               rot=(-math.degrees(slope), 0, 0))
    ramp.colliders.append({"type": "BoxCollider", "size": [round(STAIR_X1 - STAIR_X0, 3), thick,
                                                           round(length, 3)], "walkable": True})
    root.add(ramp)

    roof = root.add(Obj("roof", name="Roof"))
    ridge = gable_roof(roof, -8, 8, 0, 12, EAVES, 35, "world_roof_tiles", "world_render",
                       ridge_material="world_chimney")
    roof.box((-5.6, EAVES + 2.0, 7.0), (-4.8, ridge + 0.9, 7.8), "world_chimney")

    # --- Rooms -------------------------------------------------------------------------------
    living = root.add(Obj("livingRoomFurniture", name="LivingRoomFurniture"))
    living.box((-7.8, G, 2.5), (-7.3, 0.7, 4.1), "world_wood_dark", OBSTACLE)      # TV stand
    living.box((-7.6, 0.7, 3.2), (-7.5, 0.85, 3.4), "world_black_glass")
    living.box((-7.62, 0.85, 2.6), (-7.52, 1.75, 4.0), "world_black_glass")        # TV
    living.collide((-7.8, 0.7, 2.5), (-7.3, 1.75, 4.1), OBSTACLE)
    living.box((-4.3, G, 2.2), (-3.4, 0.65, 4.4), "world_sofa", OBSTACLE)         # sofa seat
    living.box((-3.62, 0.65, 2.2), (-3.4, 1.15, 4.4), "world_sofa")               # back
    living.box((-4.3, 0.65, 2.2), (-3.62, 0.85, 2.42), "world_sofa")              # arms
    living.box((-4.3, 0.65, 4.18), (-3.62, 0.85, 4.4), "world_sofa")
    living.collide((-4.3, 0.65, 2.2), (-3.4, 1.15, 4.4), OBSTACLE)
    living.box((-5.9, G, 2.7), (-5.2, 0.62, 3.9), "world_wood_dark", OBSTACLE)     # coffee table
    living.box((-6.6, G + 0.01, 2.0), (-4.5, G + 0.02, 4.6), "world_rug_living")
    living.box((-7.7, G, 5.5), (-7.0, 0.75, 6.3), "world_toybox", OBSTACLE)        # toy box
    living.box((-3.7, G, 6.0), (-2.2, 2.0, 6.4), "world_books", OBSTACLE)          # bookshelf
    markers += [
        marker("tv", (-6.7, G, 3.3), WEST),
        marker("sofa", (-3.95, G, 3.3), WEST),
        marker("sofaRight", (-3.95, G, 2.75), WEST),
        marker("sofaLeft", (-3.95, G, 3.85), WEST),
        marker("toyBox", (-6.55, G, 5.9), WEST),
        marker("toy0", (-5.2, G, 1.3)),
        marker("toy1", (-7.0, G, 1.0)),
        marker("toy2", (-2.9, G, 5.4)),
        marker("livingRoom", (-5.5, G, 1.2), NORTH),
        marker("danceFloor", (-5.6, G, 5.1), WEST),
    ]

    dining = root.add(Obj("diningRoomFurniture", name="DiningRoomFurniture"))
    dining.box((-6.0, 0.92, 8.7), (-4.0, 0.98, 9.7), "world_wood_dark", OBSTACLE)  # table top
    dining.box((-5.9, G, 8.8), (-5.7, 0.92, 9.6), "world_wood_dark")
    dining.box((-4.3, G, 8.8), (-4.1, 0.92, 9.6), "world_wood_dark")
    dining.collide((-6.0, G, 8.7), (-4.0, 0.92, 9.7), OBSTACLE)
    chairs = [(-5.5, 8.15, NORTH), (-4.5, 8.15, NORTH), (-5.5, 10.25, SOUTH), (-4.5, 10.25, SOUTH)]
    for i, (x, z, yaw) in enumerate(chairs):
        back = -0.22 if yaw == NORTH else 0.22
        dining.box((x - 0.22, G, z - 0.22), (x + 0.22, 0.67, z + 0.22), "world_wood_light", OBSTACLE)
        dining.box((x - 0.22, 0.67, z + back - 0.03), (x + 0.22, 1.25, z + back + 0.03),
                   "world_wood_light")
        markers.append(marker(f"chair{i}", (x, G, z), yaw))
    dining.box((-7.8, G, 7.4), (-7.35, 1.0, 8.6), "world_wood_dark", OBSTACLE)     # sideboard
    markers += [
        marker("diningTable", (-6.6, G, 9.2), EAST),
        marker("tableTop", (-5.0, 0.98, 9.2)),
    ]

    kitchen = root.add(Obj("kitchenFittings", name="KitchenFittings"))
    kitchen.box((7.2, G, 5.2), (7.8, 1.1, 10.2), "world_cabinet")                  # east counter
    kitchen.box((7.15, 1.1, 5.2), (7.8, 1.15, 10.2), "world_countertop")
    kitchen.collide((7.15, G, 5.2), (7.8, 1.15, 10.2), OBSTACLE)
    kitchen.box((7.25, 1.15, 6.6), (7.75, 1.17, 7.4), "world_black_glass")         # hob
    kitchen.box((7.13, 0.3, 6.65), (7.2, 0.95, 7.35), "world_black_glass")         # oven door
    kitchen.box((7.3, 1.13, 8.6), (7.7, 1.16, 9.4), "world_steel")                 # sink
    kitchen.box((7.14, 0.25, 5.25), (7.2, 1.05, 5.85), "world_white_goods")        # washer
    kitchen.part("cylinder", (7.12, 0.62, 5.55), (0.42, 0.03, 0.42), "world_black_glass",
                 rot=(0, 0, 90))
    kitchen.box((7.45, 1.8, 5.2), (7.8, 2.6, 8.2), "world_cabinet")                # wall units
    kitchen.box((7.1, G, 10.5), (7.8, 2.1, 11.3), "world_white_goods", OBSTACLE)   # fridge
    kitchen.box((7.06, 1.1, 10.55), (7.1, 1.7, 10.6), "world_steel")
    kitchen.box((3.8, G, 7.4), (5.6, 1.1, 8.4), "world_cabinet")                   # island
    kitchen.box((3.75, 1.1, 7.35), (5.65, 1.15, 8.45), "world_countertop")
    kitchen.collide((3.75, G, 7.35), (5.65, 1.15, 8.45), OBSTACLE)
    markers += [
        marker("kitchenCounter", (4.7, G, 6.75), NORTH),
        marker("islandTop", (4.7, 1.15, 7.9)),
        marker("hob", (6.7, G, 7.0), EAST),
        marker("oven", (6.6, G, 7.0), EAST),
        marker("kitchenSink", (6.7, G, 9.0), EAST),
        marker("washingMachine", (6.6, G, 5.55), EAST),
        marker("fridge", (6.5, G, 10.9), EAST),
        marker("cleanSpot0", (4.0, G, 9.8)),
        marker("cleanSpot1", (6.0, G, 6.0)),
        marker("cleanSpot2", (3.0, G, 6.2)),
        marker("cleanSpot3", (-3.5, G, 7.6)),
    ]

    bath = root.add(Obj("bathroomFittings", name="BathroomFittings"))
    bath.box((6.0, G, 0.2), (7.8, 0.75, 1.1), "world_porcelain", OBSTACLE)         # bath
    bath.box((6.1, 0.7, 0.3), (7.7, 0.76, 1.0), "world_water")
    bath.box((7.2, G, 3.4), (7.7, 0.6, 3.9), "world_porcelain", OBSTACLE)          # toilet
    bath.box((7.6, G, 3.35), (7.8, 1.0, 3.95), "world_porcelain", OBSTACLE)
    bath.box((7.35, 0.85, 2.0), (7.8, 1.0, 2.6), "world_porcelain")                # basin
    bath.box((7.5, G, 2.2), (7.7, 0.85, 2.4), "world_porcelain")
    bath.collide((7.35, G, 2.0), (7.8, 1.0, 2.6), OBSTACLE)
    bath.box((7.77, 1.3, 2.0), (7.8, 2.0, 2.6), "world_steel")                     # mirror
    bath.box((6.2, G + 0.01, 1.2), (7.2, G + 0.02, 1.7), "world_accent_son")       # bath mat
    markers += [
        marker("bath", (6.9, G, 1.65), SOUTH),
        marker("bathroomSink", (6.85, G, 2.3), EAST),
    ]

    hall_markers = [
        marker("hall", (0.9, G, 1.6), NORTH),
        marker("stairsBottom", (-1.2, G, 1.9), NORTH),
        marker("stairsTop", (-1.2, U, 10.0), SOUTH),
        marker("landing", (0.7, U, 6.0), SOUTH),
    ]
    markers += hall_markers

    parents = root.add(Obj("parentsRoomFurniture", name="ParentsRoomFurniture"))
    bed(parents, (-7.8, -5.7), (5.2, 6.8), "x", "world_bedding_parents")
    parents.box((-7.8, U, 4.55), (-7.35, U + 0.5, 5.1), "world_wood_light", OBSTACLE)
    parents.box((-7.8, U, 6.9), (-7.35, U + 0.5, 7.45), "world_wood_light", OBSTACLE)
    parents.box((-7.8, U, 8.2), (-7.2, U + 2.2, 10.0), "world_wood_dark", OBSTACLE)   # wardrobe
    parents.box((-7.8, U, 1.0), (-7.3, U + 0.8, 2.2), "world_wood_dark", OBSTACLE)    # dresser
    parents.box((-5.6, U + 0.01, 4.8), (-3.6, U + 0.02, 7.2), "world_accent_parents")
    markers += [
        marker("parentsBed", (-5.2, U, 6.0), WEST),
        marker("parentsWardrobe", (-6.6, U, 9.1), WEST),
    ]

    son = root.add(Obj("sonRoomFurniture", name="SonRoomFurniture"))
    bed(son, (6.8, 7.7), (3.8, 5.8), "z", "world_bedding_son")
    son.box((3.0, U + 0.72, 5.2), (4.4, U + 0.76, 5.85), "world_wood_light", OBSTACLE)  # desk
    son.box((3.05, U, 5.25), (3.15, U + 0.72, 5.8), "world_wood_light")
    son.box((4.25, U, 5.25), (4.35, U + 0.72, 5.8), "world_wood_light")
    son.collide((3.0, U, 5.2), (4.4, U + 0.72, 5.85), OBSTACLE)
    son.box((3.45, U, 4.45), (3.95, U + 0.45, 4.95), "world_accent_son", OBSTACLE)  # desk chair
    son.box((7.4, U, 0.8), (7.8, U + 1.6, 2.2), "world_wood_dark", OBSTACLE)        # shelf
    son.part("sphere", (5.4, U + 0.11, 1.6), (0.22, 0.22, 0.22), "world_football")
    markers += [
        marker("sonBed", (6.25, U, 4.8), EAST),
        marker("sonDesk", (3.7, U, 3.9), NORTH),
    ]

    daughter = root.add(Obj("daughterRoomFurniture", name="DaughterRoomFurniture"))
    bed(daughter, (6.8, 7.7), (9.6, 11.6), "z", "world_bedding_daughter")
    daughter.box((2.4, U, 11.1), (3.4, U + 0.8, 11.7), "world_accent_daughter", OBSTACLE)
    daughter.box((2.35, U + 0.8, 11.05), (3.45, U + 1.0, 11.75), "world_sign_red")  # dollhouse
    daughter.box((4.0, U, 6.15), (5.4, U + 0.76, 6.8), "world_wood_light", OBSTACLE)  # desk
    daughter.box((7.2, U, 6.4), (7.8, U + 2.0, 8.0), "world_wood_light", OBSTACLE)   # wardrobe
    daughter.part("cylinder", (4.8, U + 0.015, 9.4), (2.0, 0.01, 2.0), "world_accent_daughter")
    markers += [
        marker("daughterBed", (6.25, U, 10.6), EAST),
        marker("daughterDesk", (4.7, U, 7.3), SOUTH),
        marker("dollhouse", (2.9, U, 10.5), NORTH),
    ]

    # Door gaps: a door leaf prefab goes on each; the marker faces out of the room.
    markers += [
        marker("frontDoorway", (0, G, 0.1), SOUTH),
        marker("kitchenGardenDoorway", (3.8, G, 11.9), NORTH),
        marker("bathroomDoorway", (2.0, G, 2.4), WEST),
        marker("parentsRoomDoorway", (-2.0, U, 10.6), EAST),
        marker("sonRoomDoorway", (2.0, U, 3.0), WEST),
        marker("daughterRoomDoorway", (2.0, U, 10.2), WEST),
    ]

    # --- Garden ------------------------------------------------------------------------------
    garden = root.add(Obj("garden", name="Garden", cast_shadows=False))
    # One lawn under the whole plot (the house floor and the driveway cover it); it is turned so
    # that its stripes run across the garden like mowing lines.
    garden.part("box", (0, 0, 6.5), (30, 40, 0.1), "world_lawn", rot=(90, 0, 0))
    garden.collide((-15, -0.05, -13.5), (15, LAWN_TOP, 26.5), WALK)
    garden.box((-0.8, 0, -13.5), (0.8, 0.07, 0), "world_path_stone")                 # front path
    garden.box((-2.0, 0, 12.0), (8.0, 0.07, 15.5), "world_path_stone")               # patio
    garden.box((-1.0, 0, -0.8), (1.0, 0.12, 0), "world_path_stone")                  # door step
    garden.box((2.8, 0, 12.0), (4.8, 0.12, 12.8), "world_path_stone")

    fence = root.add(Obj("fence", name="Fence"))
    h = 1.0
    for x0, x1 in [(-15, -0.6), (0.6, 9.8)]:
        fence.box((x0, 0, -13.45), (x1, h, -13.35), "world_fence", OBSTACLE)
    for x in (-15, 15):
        fence.box((x - 0.05, 0, -13.5), (x + 0.05, h, 26.0), "world_fence", OBSTACLE)
    for x in (-0.7, 0.7, 9.7, 14.9):
        fence.box((x - 0.1, 0, -13.5), (x + 0.1, 1.25, -13.3), "world_fence")
    fence.box((0.6, 0, -13.4), (0.65, 0.95, -12.25), "world_wood_light", OBSTACLE)  # open gate
    hedge = root.add(Obj("hedge", name="Hedge"))
    hedge.box((-15, 0, 26.0), (15, 1.8, 27.0), "world_hedge", OBSTACLE)

    beds = root.add(Obj("flowerBeds", name="FlowerBeds"))
    back_beds = [(-11, 24.0), (-7, 24.0), (7, 24.0), (11, 24.0)]
    front_beds = [(-2.8, -1.6), (2.8, -1.6)]
    for i, (x, z) in enumerate(back_beds):
        mat = "world_flowers_pink" if i % 2 == 0 else "world_flowers_yellow"
        beds.box((x - 1, 0, z - 1), (x + 1, 0.45, z + 1), mat, OBSTACLE)
        markers.append(marker(f"flowerBed{i}", (x, LAWN_TOP, z - 1.6), NORTH))
    for j, (x, z) in enumerate(front_beds):
        beds.box((x - 0.6, 0, z - 0.6), (x + 0.6, 0.45, z + 0.6), "world_flowers_pink", OBSTACLE)
        markers.append(marker(f"flowerBed{4 + j}", (x, LAWN_TOP, z - 1.2), NORTH))

    tap = root.add(Obj("gardenTapPipe", name="GardenTapPipe"))
    tap.box((6.75, 0, 12.0), (6.85, 0.85, 12.1), "world_steel", OBSTACLE)
    tap.part("cylinder", (6.8, 0.8, 12.18), (0.05, 0.18, 0.05), "world_steel", rot=(90, 0, 0))
    tap.part("cylinder", (6.8, 0.86, 12.12), (0.12, 0.02, 0.12), "world_sign_red")
    tap.part("cylinder", (7.4, 0.18, 12.35), (0.55, 0.36, 0.55), "world_cross_green")  # hose reel

    trees = root.add(Obj("gardenTrees", name="GardenTrees"))
    for x, z in [(-12.0, 20.5), (12.5, 15.5), (-11.5, -8.0)]:
        tree(trees, x, z, height=6.0, crown=3.6)

    table = root.add(Obj("gardenTableSet", name="GardenTableSet"))
    table.part("cylinder", (-7.0, 0.75, 18.0), (1.4, 0.06, 1.4), "world_fence")
    table.part("cylinder", (-7.0, 0.38, 18.0), (0.15, 0.72, 0.15), "world_metal_dark")
    table.collide((-7.7, 0, 17.3), (-6.3, 0.78, 18.7), OBSTACLE)
    for z in (16.9, 19.1):
        table.box((-7.9, 0, z - 0.2), (-6.1, 0.45, z + 0.2), "world_bench_wood", OBSTACLE)
    markers += [
        marker("gardenTable", (-8.4, LAWN_TOP, 18.0), EAST),
        marker("gardenSeat0", (-7.45, LAWN_TOP, 16.9), NORTH),
        marker("gardenSeat1", (-6.55, LAWN_TOP, 16.9), NORTH),
        marker("gardenSeat2", (-7.45, LAWN_TOP, 19.1), SOUTH),
        marker("gardenSeat3", (-6.55, LAWN_TOP, 19.1), SOUTH),
    ]

    kennel = root.add(Obj("dogKennelHut", name="DogKennelHut"))
    kennel.box((-14.6, 0, 12.5), (-13.2, 0.9, 14.0), "world_wood_light", OBSTACLE)
    kennel.part("box", (-13.9, 0.9, 13.25), (1.1, 1.1, 1.7), "world_chimney",
                rot=(0, 0, 45))
    kennel.box((-13.22, 0.05, 13.0), (-13.18, 0.65, 13.5), "world_black_glass")
    markers += [
        marker("dogKennel", (-12.5, LAWN_TOP, 13.25), WEST),
        marker("dogSpot0", (-10.0, LAWN_TOP, 22.0)),
        marker("dogSpot1", (0.0, LAWN_TOP, 20.0)),
        marker("dogSpot2", (8.0, LAWN_TOP, 22.0)),
    ]

    shed = root.add(Obj("shed", name="Shed", tag="Wall"))
    shed.box((10.5, 0, 17.8), (14.5, 2.4, 21.2), "world_wood_dark", OBSTACLE)
    gable_roof(shed, 10.5, 14.5, 17.8, 21.2, 2.4, 30, "world_roof_slate", "world_wood_dark",
               overhang=0.25, thickness=0.12, gable_inset=0.08, gable_thick=0.12)
    shed.box((10.45, 0, 18.9), (10.5, 2.0, 20.1), "world_wood_light")

    markers += [
        marker("gate", (0, LAWN_TOP, -13.4), SOUTH),
        marker("gardenTap", (6.8, LAWN_TOP, 12.85), SOUTH),
        marker("lawn", (0, LAWN_TOP, 20.0), SOUTH),
        marker("backDoorStep", (3.8, LAWN_TOP, 13.3), SOUTH),
        marker("frontPath", (0, LAWN_TOP, -6.0), NORTH),
        marker("frontLawn", (-6.0, LAWN_TOP, -7.0), NORTH),
    ]

    for m in markers:
        root.add(m)
    return root


def bed(obj, xs, zs, along, bedding):
    """A bed filling xs x zs with its head at the high end of `along` (x: the low x end)."""
    x0, x1 = xs
    z0, z1 = zs
    lo = U
    obj.box((x0, lo, z0), (x1, lo + 0.38, z1), "world_wood_light")
    if along == "x":   # head against the wall at x0
        obj.box((x0 + 0.15, lo + 0.38, z0 + 0.05), (x1 - 0.05, lo + 0.55, z1 - 0.05), bedding)
        obj.box((x0 + 0.15, lo + 0.55, z0 + 0.15), (x0 + 0.55, lo + 0.65, z1 - 0.15), "world_pillow")
        obj.box((x0, lo, z0), (x0 + 0.1, lo + 1.1, z1), "world_wood_dark")
    else:              # head against the wall at z1
        obj.box((x0 + 0.05, lo + 0.38, z0 + 0.05), (x1 - 0.05, lo + 0.55, z1 - 0.15), bedding)
        obj.box((x0 + 0.15, lo + 0.55, z1 - 0.55), (x1 - 0.15, lo + 0.65, z1 - 0.15), "world_pillow")
        obj.box((x0, lo, z1 - 0.1), (x1, lo + 0.9, z1), "world_wood_dark")
    obj.collide((x0, lo, z0), (x1, lo + 0.65, z1), OBSTACLE)
