#pragma once
// How far the minimap on the same object reaches, by where the followed object is: a room is a
// few metres across, so in the house or a shop the map comes close enough to show the rooms
// and their doorways; outside on foot it shows the streets around; in the car it reaches far
// enough ahead for the next turn. It writes the Minimap's radius every frame, gliding from one
// to the next in `glide_seconds` (at once on the first frame it follows something).
//
// Indoors: something solid over the followed object's head, up to 12 m above its feet (a
// ceiling, an upper floor, a roof); the followed object's own colliders do not count (the
// car's roof). Driving: the followed object carries a CarController.

#include "platform/scene/component.h"

namespace hollyfen {

class MinimapZoom : public Behaviour {
 public:
  float indoor_radius = 10.0f;   // metres from the centre to the edge, under a roof
  float outdoor_radius = 30.0f;  // on foot outside
  float car_radius = 45.0f;      // following a car
  float glide_seconds = 0.4f;    // to go from one to another (real time, also while paused)

  // The radius for where the followed object is now; 0 while nothing is followed.
  [[nodiscard]] float wanted_radius() const;

  void late_update() override;

 private:
  bool settled_ = false;  // the radius has been set once since it began to follow
};

}  // namespace hollyfen
