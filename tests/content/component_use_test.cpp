// A component is only done when a player can meet it: every component that src/game registers
// is used by a scene the game ships (the scenes of content/scenes.json, with the level files
// they include and the prefabs they place), except the few listed in kNotYetUsed with the
// reason they are not in a scene yet.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen {
namespace {

// Components that no shipped scene uses yet, each with its reason. Remove an entry as soon as
// a scene uses the component (the second test below says when).
const std::map<std::string, std::string> kNotYetUsed = {};

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The class names registered with HOLLYFEN_COMPONENT in the game's sources.
std::set<std::string> game_components() {
  static const std::regex registration(R"(HOLLYFEN_COMPONENT\(\s*(\w+))");
  std::set<std::string> names;
  const auto game = testing::source_dir() / "src" / "game";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = read_text(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), registration);
         it != std::sregex_iterator(); ++it) {
      names.insert((*it)[1].str());
    }
  }
  return names;
}

// The component types of every scene the game ships, loaded as the game loads them.
std::set<std::string> used_components() {
  const auto content = testing::source_dir() / "content";
  const auto list = nlohmann::json::parse(read_text(content / "scenes.json"));
  std::set<std::string> used;
  for (const auto& name : list.at("scenes")) {
    RuntimeOptions options = testing::World::quiet();
    options.content_dir = content;
    testing::World w(options);
    const std::string scene = name.get<std::string>();
    EXPECT_TRUE(w.load(read_text(content / "scenes" / (scene + ".json"))))
        << scene << ": " << w.error_text();
    // The managers that live across scene loads move to the persistent scene when created.
    for (const Scene* s : {&w.scene(), &w.runtime().persistent_scene()}) {
      for (const auto& o : s->objects()) {
        if (!o) continue;
        for (const auto& c : o->components()) {
          if (const TypeInfo* info = c->type_info()) used.insert(info->name);
        }
      }
    }
  }
  return used;
}

class ComponentUse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registered_ = new std::set<std::string>(game_components());
    used_ = new std::set<std::string>(used_components());
  }
  static void TearDownTestSuite() {
    delete registered_;
    delete used_;
  }
  static std::set<std::string>* registered_;
  static std::set<std::string>* used_;
};

std::set<std::string>* ComponentUse::registered_ = nullptr;
std::set<std::string>* ComponentUse::used_ = nullptr;

TEST_F(ComponentUse, TheSourcesRegistrationsAreTheRegistrysComponents) {
  // The scan of the sources must see what the registry holds, or the checks below see nothing.
  ASSERT_GT(registered_->size(), 50u);
  for (const std::string& name : *registered_) {
    EXPECT_NE(TypeRegistry::global().find(name), nullptr) << name << " is not in the registry";
  }
  EXPECT_TRUE(used_->count("GameManager")) << "the gameplay scene was not read";
}

TEST_F(ComponentUse, EveryGameComponentIsUsedByAShippedScene) {
  std::vector<std::string> unused;
  for (const std::string& name : *registered_) {
    if (!used_->count(name) && !kNotYetUsed.count(name)) unused.push_back(name);
  }
  std::string message;
  for (const std::string& name : unused) {
    message += "\n  " + name +
               " is used by no shipped scene: place it in a level, or list it in kNotYetUsed "
               "with the reason";
  }
  EXPECT_TRUE(unused.empty()) << message;
}

TEST_F(ComponentUse, TheNotYetUsedListHoldsOnlyUnusedGameComponents) {
  for (const auto& [name, reason] : kNotYetUsed) {
    EXPECT_TRUE(registered_->count(name)) << name << " is not a game component (renamed or gone?)";
    EXPECT_FALSE(used_->count(name)) << name
                                     << " is used by a shipped scene now: remove it from "
                                        "kNotYetUsed";
    EXPECT_FALSE(reason.empty()) << name << " needs the reason it is not used yet";
  }
}

}  // namespace
}  // namespace hollyfen
