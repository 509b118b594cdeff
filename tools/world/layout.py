"""Where the street and the town lie: the numbers both prefabs must agree on.

The roads form one loop, driven on the right: the home street (z = -20) runs east to the east
road (x = 55), which climbs north to the town and becomes the east side of the ring road round
the park (centre (0, 200), sides at 55 from it); the ring's west side comes back south as the
west road (x = -55) to the home street. The ring's south side (z = 175) closes the ring.
"""

from blocks import SOLID, WALK

ROAD_W = 7.0          # two lanes of 3.5 m
LANE = ROAD_W / 4     # lane centre from the road's centre line
PAVE_W = 3.0

ROAD_TOP = 0.03
CROSSING_TOP = 0.05
PAVE_TOP = 0.12

STREET_Z = -20.0      # the home street's centre line
SIDE_X = 55.0         # the east and west roads' centre lines
TOWN_C = (0.0, 230.0)
RING = 55.0           # ring road centre lines at TOWN_C +- RING
RING_S = TOWN_C[1] - RING     # 175
RING_N = TOWN_C[1] + RING     # 285

HALF = ROAD_W / 2


def road(obj, lo, hi, material="world_asphalt", line=True):
    """A road box from corner lo to hi (x, z) with a centre line along its long side."""
    (x0, z0), (x1, z1) = lo, hi
    obj.box((x0, 0, z0), (x1, ROAD_TOP, z1), material, SOLID)
    if line:
        if x1 - x0 > z1 - z0:
            zc = (z0 + z1) / 2
            obj.box((x0, ROAD_TOP, zc - 0.08), (x1, ROAD_TOP + 0.005, zc + 0.08), "world_road_line")
        else:
            xc = (x0 + x1) / 2
            obj.box((xc - 0.08, ROAD_TOP, z0), (xc + 0.08, ROAD_TOP + 0.005, z1), "world_road_line")


def pavement(obj, lo, hi):
    (x0, z0), (x1, z1) = lo, hi
    obj.box((x0, 0, z0), (x1, PAVE_TOP, z1), "world_pavement", WALK)


def crossing(obj, lo, hi):
    """A zebra crossing: a walkable strip over the road, its bars across the way one walks."""
    (x0, z0), (x1, z1) = lo, hi
    c = ((x0 + x1) / 2, (ROAD_TOP + CROSSING_TOP) / 2, (z0 + z1) / 2)
    thick = CROSSING_TOP - ROAD_TOP
    if z1 - z0 > x1 - x0:   # one walks along z
        obj.part("box", c, (x1 - x0, z1 - z0, thick), "world_zebra", rot=(90, 0, 0))
    else:
        obj.part("box", c, (z1 - z0, x1 - x0, thick), "world_zebra", rot=(90, 90, 0))
    obj.collide((x0, ROAD_TOP, z0), (x1, CROSSING_TOP, z1), WALK)
