#pragma once
// Scene files: objects with transforms and components, prefab instances, includes. Loading is
// two phases: parsing (files and JSON, safe on any thread) and building (objects and
// components, on the main thread). Every problem is reported with file, JSON pointer and
// message; a scene with any problem is refused.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/content.h"
#include "platform/data/field_codec.h"

namespace hollyfen {

class Runtime;
class Scene;

// What one scene may hold. A file beyond any of them is refused like any other problem, with
// file, JSON pointer and message, before it can exhaust the stack, the memory or the time of
// whoever loads it (the game, `hollyfen run`, `hollyfen lint`).
// Objects inside objects, counting "children", prefab roots and "parent" references alike.
inline constexpr int kMaxNestingDepth = 64;
// Objects in one scene once includes and prefab instances are expanded.
inline constexpr size_t kMaxSceneObjects = 50000;
// Prefab instances inside prefab instances.
inline constexpr int kMaxPrefabNesting = 16;
// Bytes of one scene, include or prefab file, and of every file one scene reads together.
inline constexpr std::uintmax_t kMaxSceneFileBytes = 32u << 20;
inline constexpr std::uintmax_t kMaxSceneTotalBytes = 128u << 20;
// Arrays and objects inside one another in a JSON file (fields nest a few levels per object).
inline constexpr int kMaxJsonDepth = 4 * kMaxNestingDepth + 32;

// The files one scene read, parsed; only the loader looks inside.
struct SceneText;

struct SceneSource {
  struct Object {
    int desc = -1;      // the object (or the prefab's root), a node of `text`
    int instance = -1;  // the prefab instance that placed it, if any
    std::string file;
    std::string pointer;
    std::string instance_file;
    std::string instance_pointer;
    std::string id;     // full id, prefixed inside prefab instances
    std::string scope;  // prefix that ids written in this object's file resolve against
    int parent = -1;    // index of the object it is nested under
  };

  std::string name;
  std::shared_ptr<const SceneText> text;
  std::vector<Object> objects;
  std::vector<LoadError> errors;
  size_t files = 0;
  // Each file read, with its size and modification time as they were before it was read.
  struct FileStamp {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
  };
  std::vector<FileStamp> read;
  // Set by a loader that keeps this source for later builds (on one thread): its first build
  // that meets no problem keeps the component fields' values in the form the field readers
  // take, and the builds after it read them from there.
  bool keep_values = false;
};

// Reads `file` and everything it includes or instantiates. `progress`, when given, rises
// towards 0.9 as files are read.
[[nodiscard]] SceneSource parse_scene(const std::filesystem::path& file, const Content& content,
                                      std::atomic<float>* progress = nullptr);

// The files `source` was parsed from are still as they were: a source kept from an earlier load
// builds the same scene as a fresh parse would.
[[nodiscard]] bool files_unchanged(const SceneSource& source);

struct BuildOptions {
  bool lint = false;  // also run every component type's content checks
};

// Builds the objects of `source` into a new, not yet live scene. Returns nullptr and fills
// `errors` when anything is wrong.
[[nodiscard]] std::unique_ptr<Scene> build_scene(const SceneSource& source, Runtime& runtime,
                                                 const Content& content,
                                                 std::vector<LoadError>& errors,
                                                 BuildOptions options = {});

}  // namespace hollyfen
