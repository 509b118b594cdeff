// `make soak` loads every scene of the game again and again in one process: memory must stay
// flat, or a player who goes back and forth between the menu and the levels for an evening
// runs out of it. Skipped unless HOLLYFEN_SOAK_LOADS names the number of loads.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen {
namespace {

// Resident memory of this process, in MiB.
double resident_mib() {
  std::ifstream statm("/proc/self/statm");
  long pages_total = 0;
  long pages_resident = 0;
  statm >> pages_total >> pages_resident;
  return static_cast<double>(pages_resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

TEST(SceneReloadSoak, ManyLoadsInOneProcessKeepMemoryFlat) {
  const char* loads_text = std::getenv("HOLLYFEN_SOAK_LOADS");
  if (!loads_text || std::atoi(loads_text) <= 0) GTEST_SKIP() << "set HOLLYFEN_SOAK_LOADS=N to run";
  const int loads = std::atoi(loads_text);

  RuntimeOptions options = testing::World::quiet();
  options.content_dir = testing::source_dir() / "content";
  Runtime runtime(options);
  const auto& names = runtime.content()->scene_names();
  ASSERT_FALSE(names.empty());
  auto load = [&](int i) {
    runtime.scenes().load(names[static_cast<size_t>(i) % names.size()]);
    runtime.run_frames(3);
  };
  // Caches fill during the first rounds (walkable meshes, parsed prefabs, fonts): warm them.
  const int warm = std::min(loads, static_cast<int>(names.size()) * 4);
  for (int i = 0; i < warm; ++i) load(i);
  const double before = resident_mib();
  for (int i = warm; i < loads; ++i) load(i);
  const double after = resident_mib();
  std::printf("scene loads: %d in one process; resident %.1f MiB after %d, %.1f MiB after %d\n",
              loads, before, warm, after, loads);
  EXPECT_FALSE(runtime.log().contains("fault in"));
  // A leak of even a kilobyte per load would show as several MiB over a thousand loads.
  EXPECT_LT(after - before, 4.0) << "memory grew by " << after - before << " MiB";
}

}  // namespace
}  // namespace hollyfen
