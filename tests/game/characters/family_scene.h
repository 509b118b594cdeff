/*
 * Builds the scene as JSON text that a test loads into its world. A test sets the fields, appends
 * its own objects to extra and calls text(), which joins the fixed objects with the results of
 * manager(), camera() and member(). The parts are tied together by id alone: "@cam" in one object
 * refers to the object whose id is "cam", so an id has to be changed in both places.
 * family_assets() supplies the animation controller that the members name and is handed to the
 * world separately.
 */
#pragma once
// A small gameplay scene for the character tests: a walkable floor, a game manager whose
// references all point at a few stand-in objects, level zones with camera angles and start
// points, the main camera with its three components, and the four family members with their
// player and walking components.
//
// The game manager is disabled unless `manager_runs` is set: the tests call its operations
// and read its fields without its level set-up.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hollyfen::testing {

struct FamilyScene {
  int level = 0;              // GameManager.Level written in the scene
  bool manager_runs = false;  // GameManager enabled (its set-up runs)
  bool camera_first = false;  // the main camera comes before the manager in the file
  // The length sets how many zones and start points exist, and the manager's list follows it; an
  // empty vector gives none.
  std::vector<float> cam_angles{0.0f, 0.0f, 0.0f};  // one level zone per entry
  nlohmann::json extra = nlohmann::json::array();   // more objects

  // A member stands still by default: the mover and the animation controller are on, while player
  // control and walking are off until a test enables them. All four carry the same tag, including
  // the mother, who is the manager's Player.
  [[nodiscard]] static nlohmann::json member(const std::string& id, const std::string& name,
                                             float x) {
    return {{"id", id},
            {"name", name},
            {"tag", "OtherPlayers"},
            {"transform", {{"position", {x, 0, 0}}}},
            {"components",
             nlohmann::json::array({
                 {{"type", "CharacterMover"}},
                 {{"type", "PlayerMove"}, {"enabled", false}},
                 {{"type", "PlayerInputControllerC"}, {"enabled", false}},
                 {{"type", "PlayerAnimationC"}, {"enabled", false}},
                 {{"type", "AnimationController"}, {"controller", "family_member"}},
                 {{"type", "NavAgent"}, {"enabled", false}, {"speed", 2}, {"acceleration", 20}},
                 {{"type", "NavMeshTest"}, {"enabled", false}},
             })}};
  }

  [[nodiscard]] nlohmann::json manager() const {
    nlohmann::json zones = nlohmann::json::array();
    // These names must match the ids text() gives the zones: three angles give @zone0, @zone1 and
    // @zone2.
    for (size_t i = 0; i < cam_angles.size(); ++i) zones.push_back("@zone" + std::to_string(i));
    // Many references share the one "@spare" object, so switching it through one of them shows in
    // all the others. A test that needs to tell two of these apart has to give one its own object.
    nlohmann::json gm = {{"type", "GameManager"},
                         {"enabled", manager_runs},
                         {"Level", level},
                         {"LevelZones", zones},
                         {"MainCamera", "@cam"},
                         {"CarCamera", "@spare"},
                         {"Car", "@spare"},
                         {"SuccessFailCam", "@spare"},
                         {"CarBody", "@spare"},
                         {"EyeCutScene", "@spare"},
                         {"f_Image", "@fade"},
                         {"StartView", "@cover"},
                         {"StatementText", "@text"},
                         {"OkButton", "@spare"},
                         {"VehicleCanvas", "@canvas"},
                         {"Map", "@map"},
                         {"WinEndText", "@text"},
                         {"Joystick", "@spare"},
                         {"SuccessBanner", "@spare"},
                         {"CaughtPanel", "@spare"},
                         {"CaughtText", "@text"},
                         {"PickItemBtn", "@button"},
                         {"LevelInfoText", "@text"},
                         {"PopupCanvas", "@canvas"},
                         {"Instruction", "@spare"},
                         {"Win", "@spare"},
                         {"Loose", "@spare"},
                         {"RateUs", "@spare"},
                         {"Pause", "@spare"},
                         {"WinEnd", "@spare"},
                         {"NotAvailPopup", "@spare"},
                         {"CoinsGiven", "@spare"},
                         {"Father", "@dad"},
                         {"Mother", "@mom"},
                         {"Son", "@son"},
                         {"Daughter", "@girl"},
                         {"Player", "@mom"},
                         {"NextBtn", "@spare"},
                         {"Dialogtext", "@text"},
                         {"DialogPhoto", "@fade"},
                         {"DialogBox", "@spare"},
                         {"D_OffBtn", "@spare"},
                         {"CoinsText", "@text"},
                         {"PlayModeGUI", {"@playGui"}},
                         {"CharacterGUI", {"@walkGui"}}};
    // The audio source sits on the same object as the manager and is listed before it.
    return {{"id", "gm"},
            {"name", "GameManager"},
            {"components", nlohmann::json::array({{{"type", "AudioSource"}}, gm})}};
  }

  // Only the follow camera starts enabled, aimed at the mother; the glide and the parking wait for
  // a test to switch them on. No transform is written, so the follow camera decides where the
  // camera stands.
  [[nodiscard]] static nlohmann::json camera() {
    return {{"id", "cam"},
            {"name", "MainCamera"},
            {"components", nlohmann::json::array({
                               {{"type", "RPGCamera"}, {"target", "@mom"}},
                               {{"type", "CameraLerp"}, {"enabled", false}},
                               {{"type", "CameraTempPos"}, {"enabled", false}},
                           })}};
  }

  // Does not change the fields, so it can be called again after altering one and gives a complete
  // new scene each time.
  [[nodiscard]] std::string text() const {
    using nlohmann::json;
    json objects = json::array();
    // The floor is 1 m thick and centred at -0.5, which puts its top at y = 0, where the members
    // stand. It reaches 30 m from the origin to each side.
    objects.push_back(
        {{"id", "floor"},
         {"name", "Floor"},
         {"transform", {{"position", {0, -0.5, 0}}}},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"size", {60, 1, 60}}, {"walkable", true}}})}});
    // Exactly one of the two camera lines runs, so the file order changes but the camera is never
    // doubled or lost.
    if (camera_first) objects.push_back(camera());
    objects.push_back(manager());
    if (!camera_first) objects.push_back(camera());
    objects.push_back({{"id", "spare"}, {"name", "Spare"}});
    objects.push_back({{"id", "playGui"}, {"name", "PlayGui"}});
    objects.push_back({{"id", "walkGui"}, {"name", "WalkGui"}});
    // json::array makes the component list an array even with a single entry, where bare braces
    // would leave the choice between array and object to the library.
    objects.push_back({{"id", "canvas"},
                       {"name", "Canvas"},
                       {"components", json::array({{{"type", "Canvas"}}})}});
    objects.push_back({{"id", "text"},
                       {"name", "Text"},
                       {"parent", "@canvas"},
                       {"components", json::array({{{"type", "Text"}}})}});
    // Both overlays start inactive, so anything that should show them has to activate them first.
    for (const char* id : {"fade", "cover"}) {
      objects.push_back(
          {{"id", id},
           {"name", id},
           {"parent", "@canvas"},
           {"active", false},
           {"components", json::array({{{"type", "Image"}}, {{"type", "CanvasGroup"}}})}});
    }
    objects.push_back({{"id", "button"},
                       {"name", "Button"},
                       {"parent", "@canvas"},
                       {"components", json::array({{{"type", "Image"}}, {{"type", "Button"}}})}});
    objects.push_back(
        {{"id", "map"},
         {"name", "Map"},
         {"components", json::array({{{"type", "AnimationController"}}, {{"type", "Minimap"}}})}});
    for (size_t i = 0; i < cam_angles.size(); ++i) {
      const std::string n = std::to_string(i);
      // Start points stand 2 m apart along x, slightly above the floor: index 2 gives (4, 0.05,
      // 5).
      objects.push_back({{"id", "start" + n},
                         {"name", "Start" + n},
                         {"transform", {{"position", {float(i) * 2.0f, 0.05, 5}}}}});
      // Zones start inactive and each refers to the start point of the same index.
      objects.push_back({{"id", "zone" + n},
                         {"name", "Zone" + n},
                         {"active", false},
                         {"components", json::array({{{"type", "LevelEnbalesDisables"},
                                                      {"CamAngle", cam_angles[i]},
                                                      {"LevelPosition", "@start" + n}}})}});
    }
    // The members stand 3 m apart along x, the mother at the origin.
    objects.push_back(member("mom", "Mother", 0.0f));
    objects.push_back(member("dad", "Father", 3.0f));
    objects.push_back(member("son", "Son", 6.0f));
    objects.push_back(member("girl", "Daughter", 9.0f));
    // Added last and only appended: an extra object does not replace a built-in one with the same
    // id.
    for (const auto& o : extra) objects.push_back(o);
    return json{{"objects", objects}}.dump();
  }
};

// The manifest the family members' animation controllers come from.
[[nodiscard]] inline nlohmann::json family_assets() {
  // "family_member" has to match the controller name written by member(). Each bool names the
  // state it leads to, so setting "walk" leads to "Walk", while "Idle" is the default.
  return nlohmann::json::parse(R"({
    "controllers": {
      "family_member": {
        "default": "Idle",
        "states": { "Idle": {}, "Wave": {} },
        "bools": { "walk": { "state": "Walk" }, "run": { "state": "Run" },
                   "back": { "state": "WalkBack" }, "eat": { "state": "Eat" } }
      }
    },
    "clips": { "idle": { "loop": true }, "walking": { "loop": true },
               "running": { "loop": true }, "dying": {}, "Wave": {} }
  })");
}

}  // namespace hollyfen::testing
