"""The street in front of the house and the roads to town (content/prefabs/world_street.json).

Also the land under the whole world: a field that is solid (the car may leave the road) but not
walkable, so that walkers keep to gardens, pavements and the park.
"""

from blocks import (EAST, NORTH, OBSTACLE, SOLID, SOUTH, WALK, WEST, Obj, gable_roof, lamp_post,
                    marker, tree)
from layout import (HALF, LANE, PAVE_TOP, PAVE_W, RING_S, ROAD_TOP, SIDE_X, STREET_Z, crossing,
                    pavement, road)

DRIVE_X0, DRIVE_X1 = 9.8, 14.8     # the family's driveway, through the front fence
DRIVE_TOP = 0.08
PLOT_FRONT = -13.5                 # where the house's front garden meets the pavement


def build():
    root = Obj("root", name="WorldStreet")
    markers = []

    roads = root.add(Obj("roads", name="Roads", cast_shadows=False))
    s0, s1 = STREET_Z - HALF, STREET_Z + HALF
    road(roads, (-SIDE_X + HALF, s0), (SIDE_X - HALF, s1))
    for x in (-SIDE_X, SIDE_X):
        road(roads, (x - HALF, s0), (x + HALF, RING_S - HALF))

    paves = root.add(Obj("pavements", name="Pavements", cast_shadows=False))
    # North of the home street (the house side), then up the inner side of the east road to the
    # town: the walk to town. South of the street, the neighbours' side.
    pavement(paves, (-SIDE_X + HALF, s1), (SIDE_X - HALF, s1 + PAVE_W))
    pavement(paves, (SIDE_X - HALF - PAVE_W, s1 + PAVE_W), (SIDE_X - HALF, RING_S - HALF - PAVE_W))
    pavement(paves, (-SIDE_X - HALF, s0 - PAVE_W), (SIDE_X + HALF, s0))
    crossing(paves, (-16.5, s0), (-13.5, s1))

    drive = root.add(Obj("driveway", name="Driveway", cast_shadows=False))
    length = -1.0 - PLOT_FRONT
    drive.part("box", ((DRIVE_X0 + DRIVE_X1) / 2, DRIVE_TOP / 2, (PLOT_FRONT - 1.0) / 2),
               (DRIVE_X1 - DRIVE_X0, length, DRIVE_TOP), "world_drive_paving", rot=(90, 0, 0))
    drive.collide((DRIVE_X0, 0, PLOT_FRONT), (DRIVE_X1, DRIVE_TOP, -1.0), WALK)
    car_x = (DRIVE_X0 + DRIVE_X1) / 2
    markers += [
        # The family car stands nose to the street, ready to drive off.
        marker("carPark", (car_x, DRIVE_TOP, -6.5), SOUTH),
        marker("carSide", (car_x - 1.6, DRIVE_TOP, -6.5), EAST),
        marker("carPassengerSide", (car_x + 1.6, DRIVE_TOP, -6.5), WEST),
        # Where the driveway meets the road: the first waypoint of a drive from home.
        marker("driveExit", (car_x, ROAD_TOP, STREET_Z + LANE + 0.5), SOUTH),
    ]

    props = root.add(Obj("streetProps", name="StreetProps"))
    for x in (-40, -22, 22, 40):
        tree(props, x, s0 - 1.5, height=6.5, crown=3.8, ground=PAVE_TOP)
    for x in (-30, -4, 26):
        lamp_post(props, x, s1 + 0.5, ground=PAVE_TOP)
    px = SIDE_X - HALF - PAVE_W + 0.5
    for z in (20, 60, 100, 140):
        lamp_post(props, px, z, ground=PAVE_TOP)
    # Hedges along the east road's outer side and round the fields, so the road reads as a lane.
    props.box((SIDE_X + HALF + 1.0, 0, s1), (SIDE_X + HALF + 2.2, 1.4, RING_S - HALF - 4),
              "world_hedge", OBSTACLE)
    props.box((-SIDE_X + HALF + 1.0, 0, s1 + 2), (-SIDE_X + HALF + 2.2, 1.4, RING_S - HALF - 4),
              "world_hedge", OBSTACLE)
    for x, z in [(30, 76), (-30, 84), (20, 140), (-25, 142), (35, 150), (-40, 20)]:
        tree(props, x, z, height=7.0, crown=4.5, leaves="world_leaves_dark", collide=False)

    # The neighbours across the street.
    for i, (x0, x1, wall_mat, roof_mat, door_mat) in enumerate(
            [(-22, -8, "world_house_blue", "world_roof_slate", "world_door_red"),
             (8, 22, "world_house_green", "world_roof_slate", "world_door_blue")]):
        nb = root.add(Obj(f"neighbour{i}", name=f"Neighbour{i}", tag="Wall"))
        z0, z1 = -44.0, -33.0
        nb.box((x0, 0, z0), (x1, 5.6, z1), wall_mat, OBSTACLE)
        gable_roof(nb, x0, x1, z0, z1, 5.6, 35, roof_mat, wall_mat, overhang=0.4)
        xc = (x0 + x1) / 2
        nb.box((xc - 0.6, 0.1, z1), (xc + 0.6, 2.3, z1 + 0.05), door_mat)
        for wx in (x0 + 2.5, x1 - 2.5):
            nb.box((wx - 0.8, 1.0, z1), (wx + 0.8, 2.3, z1 + 0.05), "world_window")
            nb.box((wx - 0.8, 3.8, z1), (wx + 0.8, 5.0, z1 + 0.05), "world_window")
        nb.box((xc - 0.8, 3.8, z1), (xc + 0.8, 5.0, z1 + 0.05), "world_window")
        # A front path from the pavement to the door (walkable) across a lawn (drawn only).
        yard = root.add(Obj(f"neighbour{i}Garden", name=f"Neighbour{i}Garden", cast_shadows=False))
        yard.box((x0 - 2, 0, z1), (x1 + 2, 0.04, s0 - PAVE_W), "world_lawn_plain")
        yard.box((xc - 1.2, 0, z1), (xc + 1.2, 0.08, s0 - PAVE_W), "world_path_stone", WALK)
        markers.append(marker(f"neighbour{i}Door", (xc, 0.08, z1 + 0.7), SOUTH))
    markers.append(marker("neighbourGate", (-15.0, PAVE_TOP, s0 - 1.5), NORTH))

    # Traffic loop, driven on the right and anticlockwise seen from above: east along the home
    # street, north up the east road, round the town (its markers continue the list), south down
    # the west road. A turn is a waypoint where the two lanes cross.
    markers += [
        marker("route0", (-40, ROAD_TOP, STREET_Z + LANE), EAST),
        marker("route1", (SIDE_X - LANE, ROAD_TOP, STREET_Z + LANE), NORTH),
        marker("route2", (SIDE_X - LANE, ROAD_TOP, 60), NORTH),
        marker("route3", (SIDE_X - LANE, ROAD_TOP, RING_S - 17), NORTH),
        marker("route4", (-SIDE_X + LANE, ROAD_TOP, RING_S - 17), SOUTH),
        marker("route5", (-SIDE_X + LANE, ROAD_TOP, STREET_Z + LANE), EAST),
        # The other way round: west along the home street and north up the west road, the short
        # way to the town's west side (the workshop, the doctor's).
        marker("westRoute0", (-40, ROAD_TOP, STREET_Z - LANE), WEST),
        marker("westRoute1", (-SIDE_X - LANE, ROAD_TOP, STREET_Z - LANE), NORTH),
        marker("westRoute2", (-SIDE_X - LANE, ROAD_TOP, RING_S - 17), NORTH),
    ]
    # Checkpoints for walking to town along the pavement.
    walk_x = SIDE_X - HALF - PAVE_W / 2
    markers += [
        marker("walk0", (0.0, PAVE_TOP, s1 + PAVE_W / 2), EAST),
        marker("walk1", (walk_x, PAVE_TOP, s1 + PAVE_W / 2), NORTH),
        marker("walk2", (walk_x, PAVE_TOP, 40), NORTH),
        marker("walk3", (walk_x, PAVE_TOP, 100), NORTH),
        marker("walk4", (walk_x, PAVE_TOP, RING_S - HALF - PAVE_W - 1), NORTH),
    ]

    # The land last: it lies behind everything, so drawing it after the rest lets the depth
    # test skip most of it.
    land = root.add(Obj("land", name="Land", cast_shadows=False))
    land.part("plane", (0, 0, 140), (120, 1, 120), "world_field")
    land.collide((-200, -1, -150), (200, 0, 420), SOLID)
    # Fields between home and town (drawn only), their furrows across them.
    for (x0, x1, z0, z1), mat in [((-46, -6, 30, 80), "world_field_wheat"),
                                  ((6, 44, 20, 70), "world_field_ploughed"),
                                  ((-46, -6, 90, 136), "world_field_crops"),
                                  ((6, 44, 82, 132), "world_field_wheat")]:
        land.part("box", ((x0 + x1) / 2, 0.01, (z0 + z1) / 2), (x1 - x0, z1 - z0, 0.02), mat,
                  rot=(90, 0, 0))

    for m in markers:
        root.add(m)
    return root
