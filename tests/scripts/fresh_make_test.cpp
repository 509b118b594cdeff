// The first `make test` on a fresh machine runs the window tests: xvfb-run, installed by the
// dependencies step, is looked for only after that step (scripts/check-fresh-make).
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/app_run.h"

namespace hollyfen {
namespace {

TEST(FreshMake, TheTestsRunUnderXvfbRunOnceTheDependenciesStepHasInstalledIt) {
  const std::string script = (testing::source_dir() / "scripts" / "check-fresh-make").string();
  EXPECT_EQ(std::system(("sh '" + script + "' >/dev/null").c_str()), 0) << "run " << script;
}

}  // namespace
}  // namespace hollyfen
