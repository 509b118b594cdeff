#pragma once
// The autoplay bot: plays the game as a player would. Each frame, before the frame runs, it
// looks at what a player sees (the visible, pressable interface elements, the minimap's
// markers, where the playable character stands, the camera's heading) and answers with what a
// player has: a click on a visible button, or the stick of the input rig pointed along a
// walking path to the active step. It never calls a game operation nor moves an object.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "app/bot_driving.h"
#include "app/bot_minigames.h"
#include "app/bot_settings.h"
#include "app/bot_shop.h"

namespace hollyfen {

class Runtime;
class SceneObject;
struct PressableInfo;

// Which buttons the bot presses, read from the content (autoplay.json): the first visible and
// pressable one of `press` (matched by object id or name) each time it decides.
struct BotConfig {
  std::vector<std::string> press;
  std::vector<std::string> won;     // a visible one of these: the level's success panel is up
  std::vector<std::string> failed;  // the failure panel is up
  // The bot walks only while one of these is on screen (the walking interface's joystick), as a
  // player on a phone can.
  std::vector<std::string> stick;
  std::vector<std::string> home;  // the success panel's way back to the main menu
  std::vector<std::string> skip;  // the cut scenes' skip button, pressed only with skip_scenes
  bool skip_scenes = false;       // skip cut scenes instead of watching them
  int authored_first = 0;         // the levels attract mode plays, in turn
  int authored_last = 0;
  double decide_every = 0.25;  // seconds (unscaled) between two presses
  float arrive_radius = 0.8f;  // metres from a marker at which the bot stops walking

  [[nodiscard]] static std::optional<BotConfig> from_json(const nlohmann::json& j,
                                                          std::string& why);
  // Reads `autoplay.json` of the content folder; on failure `why` names the file and the fault.
  [[nodiscard]] static std::optional<BotConfig> load(const std::filesystem::path& content_dir,
                                                     std::string& why);
};

class AutoplayBot {
 public:
  AutoplayBot(Runtime& runtime, BotConfig config);
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;
  ~AutoplayBot();

  // The level to pick in the level selection ("level<N>" is pressed for it).
  void set_level(int level) {
    level_ = level;
    level_button_ = "level" + std::to_string(level);
    settings_.reset();
  }

  // How a press reaches the game: a pointer going down and up at `point` (reference pixels of
  // a 1920 x 1080 canvas), through the same hit test a player's taps go through, ads included.
  // Headless this is the interface's own pointer; in the window, synthetic mouse events.
  using Presser = std::function<bool(glm::vec2 point)>;
  void set_presser(Presser presser) { presser_ = std::move(presser); }

  // What is on screen now: the visible, pressable elements. The next tick() decides on this
  // view instead of looking again (the frame has not run in between).
  const std::vector<PressableInfo>& look();

  enum class Outcome { playing, won, failed };
  // Looks (unless look() just did) and answers; call once before each frame.
  Outcome tick();

  // Presses the visible one of the `failed` buttons (the failure panel's retry); false if none.
  bool retry();

  // Presses the visible one of the `home` buttons; false if none.
  bool go_home();

  // Presses the visible one of the `won` buttons (the success panel's way on); false if none.
  bool leave_won_level();

  // What the bot last saw, for a report: the scene, the walk target, the visible buttons and
  // texts.
  [[nodiscard]] std::string last_seen() const;
  [[nodiscard]] const BotConfig& config() const { return config_; }

 private:
  bool press_a_button();
  bool press(const PressableInfo& p);
  bool press_one_of(const std::vector<std::string>& names);
  void walk();
  void stop_walking();
  [[nodiscard]] SceneObject* player() const;
  [[nodiscard]] bool stick_shown() const;
  [[nodiscard]] std::optional<glm::vec3> target(const glm::vec3& from) const;
  [[nodiscard]] bool visible(const std::vector<std::string>& names) const;

  Runtime& runtime_;
  BotConfig config_;
  BotDriver driver_{runtime_};  // in the car: drives with the driving interface
  int level_ = 0;
  std::string level_button_ = "level0";  // the level selection's button of `level_`
  double next_press_ = 0.0;
  std::string target_name_;
  int source_ = -1;
  float stick_h_ = 0.0f;
  float stick_v_ = 0.0f;
  BotShop shop_;
  BotSettings settings_;      // the settings sheet opened once after each talk
  MinigameSkills minigames_;  // keypad and passing game
  Presser presser_;
  // What tick() decides on: looked at once a frame, as a player glances at the screen.
  std::vector<PressableInfo> seen_;
  bool seen_fresh_ = false;  // look() ran since the last tick
};

}  // namespace hollyfen
