/*
 * Assembles one JSON scene in the constructor, a flat list of objects that refer to each other as
 * "@id", and keeps it in scene_ for tests to edit. Nothing reaches a runtime until load_into()
 * puts the assets, the scene list and the stored level in place and hands over the scene as text.
 * Edits through object(), component() and add() therefore have to come before that call.
 * make_talk() and chat_box_object() build dialogue pieces that a test puts into the scene itself.
 */
#include "support/gameplay_scene.h"

#include <stdexcept>

#include "platform/data/content.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"

namespace hollyfen::testing {

using nlohmann::json;

namespace {

// The id doubles as the name, so one string serves both lookups. The "parent" key is left out when
// there is no parent, and otherwise holds a reference: "hud" becomes "@hud".
json obj(const std::string& id, json components = json::array(), bool active = true,
         const std::string& parent = "") {
  json o = {{"id", id}, {"name", id}, {"active", active}, {"components", std::move(components)}};
  if (!parent.empty()) o["parent"] = "@" + parent;
  return o;
}

// Same result as obj() with the parent moved forward, since the interface objects have a parent
// but often no components.
json ui_obj(const std::string& id, const std::string& parent, json components = json::array(),
            bool active = true) {
  return obj(id, std::move(components), active, parent);
}

// A braced list whose items are all pairs starting with a string becomes a JSON object, so this is
// {"type": "Text"}. A list of plain strings, such as the material names further down, stays an
// array.
json text() { return {{"type", "Text"}}; }
json image() { return {{"type", "Image"}}; }
json button() { return {{"type", "Button"}}; }

// The three player components start disabled, so a fresh member has only its mover and animation
// controller on. The "family" controller it names is defined in assets(), and `x` sets the members
// side by side on the line z = -3.
json member(const std::string& id, float x) {
  json o = obj(id, json::array({{{"type", "CharacterMover"}},
                                {{"type", "AnimationController"}, {"controller", "family"}},
                                {{"type", "PlayerMove"}, {"enabled", false}},
                                {{"type", "PlayerInputControllerC"}, {"enabled", false}},
                                {{"type", "PlayerAnimationC"}, {"enabled", false}}}));
  o["tag"] = "OtherPlayers";
  o["transform"] = {{"position", {x, 0, -3}}};
  return o;
}

// Works on the list while the constructor is still filling it, before scene_ exists. The reference
// points into that array, so use it before the next push_back, which may move the elements.
json& object_in(json& objects, const std::string& id) {
  for (json& o : objects) {
    if (o.value("id", "") == id) return o;
  }
  throw std::invalid_argument("no object " + id);
}

}  // namespace

// Ids are written twice, once as "@id" in a component's field and once where the object is pushed,
// so renaming one means changing both. The game manager's references point to objects further down
// the list.
GameplayScene::GameplayScene(int zones) {
  json objects = json::array();
  json floor = obj(
      "floor", json::array({{{"type", "BoxCollider"}, {"size", {80, 1, 80}}, {"walkable", true}}}));
  // The box is 1 high and centred half a unit down, so its top lies at y = 0, the height given to
  // the family, the car and the start points.
  floor["transform"] = {{"position", {0, -0.5, 0}}};
  // Filled by the loop after the manager's fields, because its length depends on `zones`.
  json zone_refs = json::array();
  json gm = {{"type", "GameManager"},
             {"MainCamera", "@mainCam"},
             {"CarCamera", "@carCam"},
             {"Car", "@car"},
             {"SuccessFailCam", "@successCam"},
             {"Click", "click"},
             {"CarMats", {"paint0", "paint1", "paint2"}},
             {"CarBody", "@carBody"},
             {"EyeCutScene", "@eye"},
             {"PlayModeGUI", {"@pauseBtn", "@infoBtn"}},
             {"CarGUI", {"@pedals"}},
             {"CharacterGUI", {"@joystick", "@runBtn"}},
             {"f_Image", "@fade"},
             {"CarInButton", "@carIn"},
             {"StartView", "@startView"},
             {"StatementText", "@statement"},
             {"OkButton", "@okBtn"},
             {"VehicleCanvas", "@vehicleCanvas"},
             {"Map", "@map"},
             {"InfoText", "@infoText"},
             {"WinEndText", "@winEndText"},
             {"Joystick", "@joystick"},
             {"SuccessBanner", "@successBanner"},
             {"CaughtPanel", "@caughtPanel"},
             {"CaughtText", "@caughtText"},
             {"PickItemBtn", "@pickBtn"},
             {"LevelInfoText", "@levelInfo"},
             {"InputSceneButton", "@inputBtn"},
             {"PopupCanvas", "@popup"},
             {"Instruction", "@instruction"},
             {"Win", "@win"},
             {"Loose", "@loose"},
             {"RateUs", "@rate"},
             {"Pause", "@pause"},
             {"WinEnd", "@winEnd"},
             {"NotAvailPopup", "@notAvail"},
             {"CoinsGiven", "@coinsGiven"},
             {"Father", "@father"},
             {"Mother", "@mother"},
             {"Son", "@son"},
             {"Daughter", "@daughter"},
             {"NextBtn", "@nextBtn"},
             {"Dialogtext", "@dialogText"},
             {"DialogPhoto", "@dialogPhoto"},
             {"DialogBox", "@dialog"},
             {"D_OffBtn", "@offBtn"},
             {"CoinsText", "@coins"},
             {"CutSceneSkipButton", "@skipBtn"}};
  // Position i in the list holds "@zone<i>", so an index into LevelZones is also the zone's
  // number. Three zones give "@zone0", "@zone1", "@zone2"; none gives an empty array.
  for (int i = 0; i < zones; ++i) zone_refs.push_back("@zone" + std::to_string(i));
  gm["LevelZones"] = zone_refs;
  // The game manager comes first, so its set-up runs before any other start().
  json clothes = {{"type", "PlayersTextures"},
                  {"MotherShirt", "@motherUpper"},
                  {"MotherBodyTexture", {"shirt0", "shirt1"}},
                  {"MotherPant", "@motherLower"},
                  {"MotherPantTexture", {"pant0", "pant1"}},
                  {"DaughterMesh", "@daughter"},
                  {"daughterTextures", {"dress0"}},
                  {"SonMesh", "@son"},
                  {"SonTextures", {"son0", "son1", "son2"}},
                  {"Cloth",
                   {{"ShirtKey", {"ShirtOwned0", "ShirtOwned1"}},
                    {"Shirt_KeyStatus", {0, 0}},
                    {"shirt_ticks", {"@shirtTick0", "@shirtTick1"}},
                    {"Shirt_Tag", {"@shirtTag0", "@shirtTag1"}},
                    {"ShirtPrice", {0, 100}},
                    {"PantKey", {"PantOwned0", "PantOwned1"}},
                    {"Pant_KeyStatus", {0, 0}},
                    {"pant_ticks", {"@pantTick0", "@pantTick1"}},
                    {"Pant_Tag", {"@pantTag0", "@pantTag1"}},
                    {"PantPrice", {0, 150}},
                    {"ShirtBuyButton", "@shirtBuy"},
                    {"PantBuyButton", "@pantBuy"}}}};
  // gm and clothes are copied in here, so a change to either variable after this line would not
  // reach the scene.
  objects.push_back(obj("gm", json::array({{{"type", "AudioSource"}},
                                           gm,
                                           clothes,
                                           {{"type", "CLProgress"}},
                                           {{"type", "WatchVideo"}, {"MainSceneCheck", true}}})));
  // Each field gets its own name with "test-" in front, for example "test-ADNET_ID", so the values
  // are non-empty and differ from one another.
  json units = {{"type", "AdUnits"}};
  for (const char* f : {"GAME_BUNDLE", "REELNET_ADS_ID", "ADNET_ID", "ADNET_BANNER",
                        "ADNET_BANNER_LOADING", "ADNET_SUCCESSSBANNER", "ADNET_INTERSITIAL_LOW",
                        "ADNET_INTERSITIAL_HIGH", "ADNET_REWARDEDINTERSITIAL", "TEST_BANNER",
                        "TEST_INTERSITIAL", "TEST_REWARDEDINTERSITIAL"}) {
    units[f] = std::string("test-") + f;
  }
  objects.push_back(obj("ads", json::array({units, {{"type", "AdsManager"}}})));
  objects.push_back(floor);

  // Of the three cameras this is the only one whose object starts active. CameraTempPos and
  // CameraLerp are present but disabled, which leaves RPGCamera as the one enabled script of the
  // three.
  json main_cam = obj("mainCam", json::array({{{"type", "Camera"}, {"kind", "main"}},
                                              {{"type", "RPGCamera"}},
                                              {{"type", "CameraTempPos"}, {"enabled", false}},
                                              {{"type", "CameraLerp"}, {"enabled", false}}}));
  main_cam["transform"] = {{"position", {0, 3, -6}}};
  objects.push_back(main_cam);
  json car_cam = obj("carCam", json::array({{{"type", "Camera"}, {"kind", "car"}}}), false);
  car_cam["transform"] = {{"position", {20, 4, 0}}};
  objects.push_back(car_cam);
  // Forty references to the same object. The count equals the constructor's default number of
  // zones but is fixed: it does not follow `zones`.
  json target_refs = json::array();
  for (int i = 0; i < 40; ++i) target_refs.push_back("@target");
  objects.push_back(
      obj("successCam",
          json::array({{{"type", "Camera"}, {"kind", "success"}},
                       {{"type", "Success"}, {"GM", "@gm"}, {"Target", target_refs}}}),
          false));
  json target = obj("target");
  target["transform"] = {{"position", {0, 0, 10}}};
  objects.push_back(target);

  objects.push_back(obj("hud", json::array({{{"type", "Canvas"}}})));
  // Set at x = 20, well away from the family at x = 0 to 3 and still on the floor, which reaches
  // 40 units from the origin on each side.
  json car = obj("car", json::array({{{"type", "RigidBody"}, {"isKinematic", true}}}));
  car["transform"] = {{"position", {20, 0, 0}}};
  objects.push_back(car);
  // Eight material slots, all "car_body". That name is not among the manager's CarMats, so a slot
  // that has been repainted can be told by its name.
  json body_mats = json::array();
  for (int i = 0; i < 8; ++i) body_mats.push_back("car_body");
  objects.push_back(
      obj("carBody",
          json::array({{{"type", "MeshRenderer"}, {"mesh", "box"}, {"materials", body_mats}}}),
          true, "car"));
  // Only this object is set inactive; its lids and its text are active themselves and need no
  // switching of their own.
  objects.push_back(obj("eye",
                        json::array({{{"type", "EyeCutScene"},
                                      {"SceneText", "@eyeText"},
                                      {"Fill_Images", {"@lidTop", "@lidBottom"}}}}),
                        false, "hud"));
  objects.push_back(ui_obj("lidTop", "eye", json::array({image()})));
  objects.push_back(ui_obj("lidBottom", "eye", json::array({image()})));
  objects.push_back(ui_obj("eyeText", "eye", json::array({text()})));

  // The interface: the play, walking and driving groups, the covers, the information line.
  objects.push_back(ui_obj("pauseBtn", "hud", json::array({button()})));
  objects.push_back(ui_obj("infoBtn", "hud", json::array({button()})));
  // The walking controls start active, while the pedals and the button for getting into the car
  // start inactive, so the scene opens with the family on foot.
  objects.push_back(ui_obj("joystick", "hud"));
  objects.push_back(ui_obj("runBtn", "hud", json::array({button()})));
  objects.push_back(ui_obj("pedals", "hud", json::array(), false));
  objects.push_back(ui_obj("carIn", "hud", json::array({button()}), false));
  // Both covers carry an Image and a CanvasGroup and start inactive, so neither lies over the
  // scene when it loads.
  objects.push_back(
      ui_obj("fade", "hud", json::array({image(), {{"type", "CanvasGroup"}}}), false));
  objects.push_back(
      ui_obj("startView", "hud", json::array({image(), {{"type", "CanvasGroup"}}}), false));
  objects.push_back(ui_obj("levelInfo", "hud", json::array({text()})));
  objects.push_back(ui_obj("coins", "hud", json::array({text()})));
  objects.push_back(ui_obj("pickBtn", "hud", json::array({button()}), false));
  objects.push_back(ui_obj("inputBtn", "hud", json::array({button()}), false));
  objects.push_back(ui_obj("skipBtn", "hud", json::array({button()}), false));
  objects.push_back(ui_obj("caughtPanel", "hud", json::array(), false));
  objects.push_back(ui_obj("caughtText", "caughtPanel", json::array({text()})));
  objects.push_back(ui_obj(
      "map", "hud", json::array({{{"type", "AnimationController"}}, {{"type", "Minimap"}}})));
  // Here the object is active and its Canvas component is disabled, whereas "popup" has an enabled
  // Canvas on an inactive object. A test that checks visibility has to look at the right one of
  // the two flags.
  objects.push_back(obj("vehicleCanvas", json::array({{{"type", "Canvas"}, {"enabled", false}}})));

  objects.push_back(ui_obj("dialog", "hud", json::array(), false));
  objects.push_back(ui_obj("dialogText", "dialog", json::array({text()})));
  objects.push_back(ui_obj("dialogPhoto", "dialog", json::array({image()})));
  // The two buttons are inactive in their own right, not just through the dialogue box, so
  // activating the box alone leaves them off.
  objects.push_back(ui_obj("nextBtn", "dialog", json::array({button()}), false));
  objects.push_back(ui_obj("offBtn", "dialog", json::array({button()}), false));

  // The pop-up canvas and its panels, all hidden.
  objects.push_back(obj("popup", json::array({{{"type", "Canvas"}, {"sortingOrder", 10}}}), false));
  objects.push_back(ui_obj("instruction", "popup", json::array(), false));
  objects.push_back(ui_obj("statement", "instruction", json::array({text()})));
  // The click handler is a reference, a dot and a method name: "@gm.StartOk" calls StartOk on the
  // "gm" object. The button also starts inactive inside its inactive panel, so both have to be
  // switched on before it shows.
  objects.push_back(ui_obj(
      "okBtn", "instruction",
      json::array({{{"type", "Button"}, {"onClick", json::array({{{"call", "@gm.StartOk"}}})}}}),
      false));
  // Active and directly under the canvas object, unlike the panels below, which each have to be
  // activated separately.
  objects.push_back(ui_obj("infoText", "popup", json::array({text()})));
  for (const char* panel : {"win", "loose", "rate", "pause", "winEnd", "notAvail", "coinsGiven"}) {
    objects.push_back(ui_obj(panel, "popup", json::array(), false));
  }
  // Inactive like its panel, so activating "winEnd" does not bring up the text by itself.
  objects.push_back(ui_obj("winEndText", "winEnd", json::array({text()}), false));
  // BannerImage refers to the object the component sits on, which is why the Image is part of the
  // same list. The sprites and the addresses have three entries each, so an index that fits one
  // list fits the other.
  objects.push_back(ui_obj("successBanner", "popup",
                           json::array({image(),
                                        {{"type", "SuccessBanner"},
                                         {"BannerImage", "@successBanner"},
                                         {"BannerSprites", {"banner0", "banner1", "banner2"}},
                                         {"Bannerurl", {"com.a", "com.b", "com.c"}}}}),
                           false));

  // The clothes shop's marks and buttons.
  objects.push_back(ui_obj("shop", "hud", json::array(), false));
  // Bare objects without components. The names must match the tick and tag references in the
  // clothes table above, where index 0 or 1 picks the item.
  for (const char* mark : {"shirtTick0", "shirtTick1", "shirtTag0", "shirtTag1", "pantTick0",
                           "pantTick1", "pantTag0", "pantTag1"}) {
    objects.push_back(ui_obj(mark, "shop"));
  }
  objects.push_back(ui_obj("shirtBuy", "shop", json::array({button()})));
  objects.push_back(ui_obj("pantBuy", "shop", json::array({button()})));

  objects.push_back(member("mother", 0));
  // The mother's clothes are two child meshes, so shirt and trousers change independently. They
  // start with "shirt0" and "pant0", the first entries of her two texture lists.
  objects.push_back(
      obj("motherUpper",
          json::array({{{"type", "MeshRenderer"}, {"mesh", "capsule"}, {"materials", {"shirt0"}}}}),
          true, "mother"));
  objects.push_back(
      obj("motherLower",
          json::array({{{"type", "MeshRenderer"}, {"mesh", "capsule"}, {"materials", {"pant0"}}}}),
          true, "mother"));
  objects.push_back(member("father", 1));
  objects.push_back(member("son", 2));
  objects.push_back(member("daughter", 3));
  // SonMesh and DaughterMesh refer to the members themselves, so these two need a renderer of
  // their own, which member() does not add. The son also starts with "dress0", a name outside
  // SonTextures, so a change to any of his own textures is visible.
  for (const char* child : {"son", "daughter"}) {
    object_in(objects, child)["components"].push_back(
        {{"type", "MeshRenderer"}, {"mesh", "capsule"}, {"materials", {"dress0"}}});
  }

  // The zone number goes into the text, the position, the turn and the camera angle, so a test can
  // tell from any of them which zone was applied. Zones start inactive.
  for (int i = 0; i < zones; ++i) {
    const std::string n = std::to_string(i);
    json start = obj("start" + n);
    // x equals the zone number, so with the default 40 zones the last start is at x = 39, just
    // inside the floor's edge at 40. Many more zones would need a wider floor.
    start["transform"] = {{"position", {static_cast<float>(i), 0, 5}}, {"rotation", {0, i, 0}}};
    objects.push_back(start);
    objects.push_back(obj("zone" + n,
                          json::array({{{"type", "LevelEnbalesDisables"},
                                        {"level_Statement", "Instruction " + n},
                                        {"LevelPosition", "@start" + n},
                                        {"CamAngle", i}}}),
                          false));
  }
  scene_ = {{"objects", std::move(objects)}};
}

// Throws rather than returning null, so a mistyped id stops the test where it is used. If two
// objects share an id, the first in the list is found.
json& GameplayScene::object(std::string_view id) {
  for (json& o : scene_["objects"]) {
    if (o.value("id", "") == id) return o;
  }
  throw std::invalid_argument("no object " + std::string(id) + " in the gameplay fixture");
}

// An unknown id already throws in object(); the message below is for an object that exists but
// lacks the component.
json& GameplayScene::component(std::string_view id, std::string_view type) {
  for (json& c : object(id)["components"]) {
    if (c.value("type", "") == type) return c;
  }
  throw std::invalid_argument("no " + std::string(type) + " on " + std::string(id));
}

// Goes to the end of the list with no check for a duplicate id. The list may be moved in memory as
// it grows, so fetch a reference from object() again after adding.
void GameplayScene::add(json o) { scene_["objects"].push_back(std::move(o)); }

// Materials, sprites, sounds and controllers are looked up by the names the scene uses, so a new
// name there needs an entry here. Wave and Talk have their lengths both as controller states and
// as clips, 1.5 and 2 seconds; keep the two in step. The text is parsed at run time, so a slip in
// it throws when a test calls this.
json GameplayScene::assets() {
  return json::parse(R"({
    "materials": {
      "paint0": { "color": [0.8, 0.1, 0.1] }, "paint1": { "color": [0.1, 0.6, 0.2] },
      "paint2": { "color": [0.1, 0.2, 0.8] }, "car_body": { "color": [0.5, 0.5, 0.5] },
      "shirt0": { "color": [0.9, 0.2, 0.3] }, "shirt1": { "color": [0.2, 0.4, 0.9] },
      "pant0": { "color": [0.2, 0.2, 0.3] }, "pant1": { "color": [0.3, 0.5, 0.3] },
      "dress0": { "color": [0.9, 0.5, 0.7] }, "son0": { "color": [0.9, 0.7, 0.2] },
      "son1": { "color": [0.2, 0.3, 0.6] }, "son2": { "color": [0.8, 0.2, 0.2] }
    },
    "sprites": {
      "speaker_mother": { "shape": "circle", "color": [0.9, 0.5, 0.5] },
      "speaker_son": { "shape": "circle", "color": [0.5, 0.5, 0.9] },
      "banner0": { "shape": "rect" }, "banner1": { "shape": "rect" }, "banner2": { "shape": "rect" }
    },
    "sounds": {
      "click": { "wave": "square", "freq": 1200, "seconds": 0.04 },
      "key": { "wave": "square", "freq": 900, "seconds": 0.02 }
    },
    "controllers": {
      "family": { "default": "Idle",
                  "states": { "Idle": {}, "Wave": { "seconds": 1.5, "next": "Idle" },
                              "Talk": { "seconds": 2, "next": "Idle" } },
                  "bools": { "walk": { "state": "Walk" }, "run": { "state": "Run" } } }
    },
    "clips": { "Wave": { "seconds": 1.5 }, "Talk": { "seconds": 2 } }
  })");
}

// The load comes last so that the assets, the scene list and the level are already there when
// components start. The scene files go to the world's private folder, so `w` should be one made
// without a content folder of its own.
bool GameplayScene::load_into(World& w, int level) {
  w.set_assets(assets());
  w.runtime().content()->set_scenes({"Loading", "MainMenu", "LevelSelector"});
  // Each listed name gets a file with no objects, so a switch to one of these scenes has something
  // to load.
  for (const char* name : {"Loading", "MainMenu", "LevelSelector"}) {
    w.write_file(std::string("scenes/") + name + ".json", R"({ "objects": [] })");
  }
  w.prefs().set_int("Level", level);
  // The scene is passed as text, so later edits to the fixture do not touch `w`, and the same
  // fixture can be loaded into several worlds.
  return w.load(scene_.dump());
}

// Three lines with the prefix "hi" give "hi 0", "hi 1" and "hi 2". Zero lines give an empty
// "chatNum" array, and then `allow_win` has no effect.
json make_talk(int lines, const std::string& prefix, bool allow_win) {
  json chat = json::array();
  for (int i = 0; i < lines; ++i) {
    json line = {{"chat", prefix + " " + std::to_string(i)}, {"img", "speaker_mother"}};
    // Only the last line gets the flag; on the others the key is absent rather than false.
    if (allow_win && i == lines - 1) line["AllowWin"] = true;
    chat.push_back(line);
  }
  return {{"chatNum", chat}};
}

// Only builds the object; the caller passes it to GameplayScene::add(). Its references are ids of
// that fixture, the same dialogue objects the game manager holds, so it does not resolve in a
// scene without them.
json chat_box_object(json lvl_num, json models) {
  return {{"id", "ref"},
          {"name", "ref"},
          {"components", json::array({{{"type", "Reference"}},
                                      {{"type", "ChatBox"},
                                       {"DialogBox", "@dialog"},
                                       {"NextBtn", "@nextBtn"},
                                       {"D_OffBtn", "@offBtn"},
                                       {"Dialogtext", "@dialogText"},
                                       {"DialogPhoto", "@dialogPhoto"},
                                       {"Lvl_Num", std::move(lvl_num)},
                                       {"Models", std::move(models)}}})}};
}

}  // namespace hollyfen::testing
