"""The world's materials, merged into content/assets.json by gen_world.py.

Patterns are drawn from a part's unit mesh, so `scale` is repeats across the whole part, not per
metre: each patterned material is tuned to the parts that wear it (noted beside it). Stripes are
bands along the part's own y axis; parts that want bands on a flat top (lawns, zebra crossings,
roof tiles) are turned so that their y axis lies in the ground plane.

A box's faces sit at +-0.5 of its unit mesh, where a pattern boundary may fall: checks need an
odd scale (an even one puts every face on a boundary, and the face flickers between the two
colours), stripes on parts that are not turned a scale of n + 0.5, dots an odd scale (else they
miss the top face).
"""

MATERIALS = {
    # Ground and garden.
    "world_field": {"color": [0.44, 0.6, 0.3]},
    # 50 m fields: wide furrows, which flicker less in the distance than fine ones.
    "world_field_wheat": {"color": [0.88, 0.78, 0.42], "pattern": "stripes",
                          "color2": [0.82, 0.72, 0.38], "scale": 10},
    "world_field_ploughed": {"color": [0.55, 0.4, 0.28], "pattern": "stripes",
                             "color2": [0.49, 0.35, 0.24], "scale": 12},
    "world_field_crops": {"color": [0.5, 0.66, 0.3], "pattern": "stripes",
                          "color2": [0.42, 0.58, 0.26], "scale": 9},
    "world_lawn": {"color": [0.46, 0.72, 0.32], "pattern": "stripes",
                   "color2": [0.42, 0.67, 0.3], "scale": 13},           # the 40 m garden lawn
    "world_park_lawn": {"color": [0.43, 0.7, 0.33], "pattern": "stripes",
                        "color2": [0.4, 0.65, 0.31], "scale": 19},       # the 97 m park
    "world_pitch": {"color": [0.36, 0.72, 0.3], "pattern": "stripes",
                    "color2": [0.31, 0.64, 0.26], "scale": 10},         # the 40 m pitch
    "world_pitch_line": {"color": [0.96, 0.96, 0.94]},
    "world_hedge": {"color": [0.2, 0.42, 0.2]},
    "world_fence": {"color": [0.96, 0.95, 0.9]},
    "world_flowers_pink": {"color": [0.38, 0.26, 0.17], "pattern": "dots",
                           "color2": [0.95, 0.4, 0.62], "scale": 7},    # 2 m raised beds
    "world_flowers_yellow": {"color": [0.38, 0.26, 0.17], "pattern": "dots",
                             "color2": [0.98, 0.85, 0.25], "scale": 7},
    "world_trunk": {"color": [0.42, 0.3, 0.2]},
    "world_leaves": {"color": [0.28, 0.55, 0.25]},
    "world_leaves_dark": {"color": [0.2, 0.45, 0.22]},
    "world_path_stone": {"color": [0.82, 0.78, 0.68]},
    "world_gravel": {"color": [0.84, 0.78, 0.62]},
    "world_water": {"color": [0.35, 0.6, 0.85], "gloss": 0.9},
    "world_bench_wood": {"color": [0.6, 0.42, 0.25]},
    "world_metal_dark": {"color": [0.2, 0.22, 0.25], "gloss": 0.5},
    "world_lamp": {"color": [1.0, 0.95, 0.75], "gloss": 0.8},
    # Streets.
    "world_asphalt": {"color": [0.26, 0.26, 0.28]},
    "world_road_line": {"color": [0.95, 0.95, 0.9]},
    "world_pavement": {"color": [0.68, 0.67, 0.65]},
    "world_zebra": {"color": [0.95, 0.95, 0.92], "pattern": "stripes",
                    "color2": [0.26, 0.26, 0.28], "scale": 7},          # 7 m across a road
    "world_drive_paving": {"color": [0.66, 0.5, 0.42], "pattern": "stripes",
                           "color2": [0.6, 0.45, 0.38], "scale": 24},  # the 12.5 m driveway
    "world_carpark": {"color": [0.36, 0.36, 0.38]},
    "world_concrete": {"color": [0.7, 0.7, 0.68]},
    # The family's house.
    "world_render": {"color": [0.96, 0.9, 0.78]},
    "world_roof_tiles": {"color": [0.74, 0.3, 0.2], "pattern": "stripes",
                         "color2": [0.64, 0.24, 0.16], "scale": 26},    # 7.8 m slopes
    "world_chimney": {"color": [0.62, 0.32, 0.24]},
    "world_glass": {"color": [0.7, 0.85, 0.97, 0.35], "gloss": 1.0},
    "world_ceiling": {"color": [0.97, 0.96, 0.93]},
    "world_paint": {"color": [0.95, 0.93, 0.88]},
    "world_floor_oak": {"color": [0.74, 0.57, 0.38], "pattern": "checks",
                        "color2": [0.69, 0.52, 0.34], "scale": 21},     # 10 x 12 m of rooms
    "world_tiles_kitchen": {"color": [0.93, 0.93, 0.9], "pattern": "checks",
                            "color2": [0.32, 0.34, 0.4], "scale": 13},  # the 6 x 7 m kitchen
    "world_tiles_bath": {"color": [0.88, 0.95, 0.98], "pattern": "checks",
                         "color2": [0.62, 0.8, 0.9], "scale": 15},      # the 6 x 5 m bathroom
    "world_carpet_parents": {"color": [0.66, 0.6, 0.58]},
    "world_carpet_son": {"color": [0.42, 0.6, 0.82], "pattern": "checks",
                         "color2": [0.37, 0.54, 0.76], "scale": 9},     # 6 x 6 m room
    "world_carpet_daughter": {"color": [0.96, 0.78, 0.86], "pattern": "dots",
                              "color2": [1.0, 0.95, 0.97], "scale": 15},
    "world_rug_living": {"color": [0.72, 0.25, 0.22], "pattern": "dots",
                         "color2": [0.92, 0.78, 0.4], "scale": 9},      # 2 x 2.6 m rug
    "world_wood_dark": {"color": [0.4, 0.27, 0.18], "gloss": 0.3},
    "world_sofa": {"color": [0.35, 0.45, 0.7], "pattern": "checks",
                   "color2": [0.31, 0.4, 0.63], "scale": 7},
    "world_books": {"color": [0.55, 0.32, 0.24], "pattern": "stripes",
                    "color2": [0.86, 0.76, 0.55], "scale": 5.5},
    "world_lawn_plain": {"color": [0.46, 0.72, 0.32]},
    "world_paint_yellow": {"color": [0.98, 0.8, 0.1]},
    "world_wood_light": {"color": [0.8, 0.66, 0.46], "gloss": 0.25},
    "world_white_goods": {"color": [0.95, 0.95, 0.96], "gloss": 0.6},
    "world_black_glass": {"color": [0.07, 0.07, 0.09], "gloss": 0.9},
    "world_steel": {"color": [0.72, 0.74, 0.77], "gloss": 0.8},
    "world_countertop": {"color": [0.28, 0.28, 0.31], "gloss": 0.5},
    "world_cabinet": {"color": [0.55, 0.7, 0.63]},
    "world_porcelain": {"color": [0.98, 0.98, 0.98], "gloss": 0.7},
    "world_bedding_parents": {"color": [0.9, 0.86, 0.74], "pattern": "checks",
                              "color2": [0.84, 0.78, 0.64], "scale": 7},
    "world_bedding_son": {"color": [0.3, 0.5, 0.85], "pattern": "stripes",
                          "color2": [0.95, 0.95, 0.95], "scale": 2.5},
    "world_bedding_daughter": {"color": [0.95, 0.55, 0.72], "pattern": "dots",
                               "color2": [1.0, 1.0, 1.0], "scale": 5},
    "world_pillow": {"color": [0.98, 0.97, 0.95]},
    "world_toybox": {"color": [0.98, 0.78, 0.2], "pattern": "stripes",
                     "color2": [0.9, 0.3, 0.25], "scale": 3.5},
    "world_accent_son": {"color": [0.62, 0.78, 0.92]},
    "world_accent_daughter": {"color": [0.98, 0.74, 0.82]},
    "world_accent_parents": {"color": [0.72, 0.8, 0.7]},
    "world_football": {"color": [0.98, 0.98, 0.98], "pattern": "dots",
                       "color2": [0.1, 0.1, 0.1], "scale": 3},
    # Neighbours.
    "world_house_blue": {"color": [0.7, 0.8, 0.9]},
    "world_house_green": {"color": [0.76, 0.86, 0.7]},
    "world_roof_slate": {"color": [0.36, 0.38, 0.44], "pattern": "stripes",
                         "color2": [0.3, 0.32, 0.38], "scale": 22},
    "world_door_blue": {"color": [0.15, 0.3, 0.6]},
    "world_door_red": {"color": [0.7, 0.15, 0.15]},
    "world_window": {"color": [0.38, 0.55, 0.72], "gloss": 0.9},
    # Town.
    "world_shop_white": {"color": [0.94, 0.94, 0.92]},
    "world_sign_red": {"color": [0.85, 0.15, 0.15]},
    "world_roof_red": {"color": [0.78, 0.25, 0.22]},
    "world_shop_floor": {"color": [0.9, 0.9, 0.88], "pattern": "checks",
                         "color2": [0.8, 0.8, 0.78], "scale": 31},      # 21 x 27 m floor
    "world_shelf_goods": {"color": [0.95, 0.6, 0.2], "pattern": "stripes",
                          "color2": [0.96, 0.96, 0.96], "scale": 5.5},
    "world_clothes_purple": {"color": [0.55, 0.3, 0.68]},
    "world_roof_purple": {"color": [0.5, 0.28, 0.62]},
    "world_clothes": {"color": [0.9, 0.4, 0.5], "pattern": "checks",
                      "color2": [0.3, 0.55, 0.85], "scale": 7},
    "world_boutique_floor": {"color": [0.82, 0.7, 0.55]},
    "world_clinic": {"color": [0.97, 0.97, 0.97]},
    "world_cross_green": {"color": [0.15, 0.65, 0.35]},
    "world_roof_mint": {"color": [0.62, 0.8, 0.72]},
    "world_clinic_floor": {"color": [0.82, 0.9, 0.9]},
    "world_chair_green": {"color": [0.3, 0.6, 0.45]},
    "world_school": {"color": [0.8, 0.45, 0.3]},
    "world_roof_school": {"color": [0.4, 0.42, 0.5]},
    "world_playground": {"color": [0.55, 0.55, 0.6]},
    "world_clock": {"color": [0.98, 0.98, 0.95], "pattern": "dots",
                    "color2": [0.1, 0.1, 0.1], "scale": 3},
    "world_restaurant": {"color": [0.93, 0.82, 0.62]},
    "world_awning": {"color": [0.85, 0.18, 0.2], "pattern": "stripes",
                     "color2": [0.98, 0.96, 0.92], "scale": 14},       # 28 m long awning
    "world_roof_terracotta": {"color": [0.72, 0.4, 0.25]},
    "world_tablecloth": {"color": [0.95, 0.95, 0.95], "pattern": "checks",
                         "color2": [0.85, 0.2, 0.2], "scale": 7},
    "world_bank": {"color": [0.3, 0.45, 0.75]},
    "world_roof_bank": {"color": [0.2, 0.3, 0.55]},
    "world_atm_screen": {"color": [0.3, 0.85, 0.6], "gloss": 0.9},
    "world_workshop": {"color": [0.6, 0.62, 0.65]},
    "world_roof_workshop": {"color": [0.45, 0.47, 0.5]},
    "world_hazard": {"color": [0.98, 0.8, 0.1], "pattern": "stripes",
                     "color2": [0.12, 0.12, 0.12], "scale": 15},      # 7.5 m bay band
    "world_tyre": {"color": [0.12, 0.12, 0.12]},
    "world_pegboard": {"color": [0.78, 0.65, 0.45], "pattern": "dots",
                       "color2": [0.3, 0.22, 0.15], "scale": 15},
    "world_cottage": {"color": [0.98, 0.92, 0.7]},
    "world_roof_thatch": {"color": [0.7, 0.56, 0.32], "pattern": "stripes",
                          "color2": [0.62, 0.49, 0.27], "scale": 16},
    "world_armchair": {"color": [0.62, 0.35, 0.45], "pattern": "checks",
                       "color2": [0.55, 0.3, 0.4], "scale": 5},
}
