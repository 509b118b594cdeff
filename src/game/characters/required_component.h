#pragma once
// Moved to game/core/required_component.h; this forward goes once every include names the new place.
#include "game/core/required_component.h"
