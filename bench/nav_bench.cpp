// The walkable mesh of a house-sized scene: a 30 x 20 m floor, inner walls with doorways and
// furniture, built from colliders; and path queries across it.

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/nav/nav_mesh.h"

namespace hollyfen {
namespace {

// Times two things on one made-up floor plan: building the walkable mesh, and finding paths over a
// finished one. The plan is a list of boxes given by centre and full size, with the floor's top at
// y 0 and only the floor passed as true. The build case makes the plan once, outside its loop; the
// path case builds one mesh and queries it again and again.
NavInput house() {
  NavInput in;
  const glm::mat4 id(1.0f);
  in.add_box(id, {15.0f, -0.1f, 10.0f}, {30.0f, 0.2f, 20.0f}, true);
  // Walls between rooms, each with a 1.2 m doorway.
  for (float x : {10.0f, 20.0f}) {
    in.add_box(id, {x, 1.25f, 4.0f}, {0.2f, 2.5f, 8.0f}, false);
    in.add_box(id, {x, 1.25f, 15.1f}, {0.2f, 2.5f, 9.8f}, false);
  }
  in.add_box(id, {5.0f, 1.25f, 12.0f}, {10.0f, 2.5f, 0.2f}, false);
  in.add_box(id, {25.6f, 1.25f, 8.0f}, {8.8f, 2.5f, 0.2f}, false);
  // Furniture.
  for (int i = 0; i < 24; ++i) {
    // Six columns 5 m apart and four rows 4.5 m apart: i = 8 gives column 2, row 1, so x 12 and z
    // 7.
    const float x = 2.0f + static_cast<float>(i % 6) * 5.0f;
    const float z = 2.5f + static_cast<float>(i / 6) * 4.5f;
    in.add_box(id, {x, 0.4f, z}, {1.2f, 0.8f, 0.8f}, false);
  }
  return in;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const NavInput in = house();
  for (auto _ : state) {
    auto mesh = NavMesh::build(in, NavSettings{}, nullptr);
    benchmark::DoNotOptimize(mesh.get());
  }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavPath(benchmark::State& state) {
  auto mesh = NavMesh::build(house(), NavSettings{}, nullptr);
  if (!mesh) {
    state.SkipWithError("no mesh");
    return;
  }
  const std::vector<glm::vec3> spots = {{1.0f, 0.0f, 1.0f},  {28.5f, 0.0f, 18.5f},
                                        {15.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 18.5f},
                                        {28.5f, 0.0f, 1.0f}, {15.0f, 0.0f, 18.0f}};
  const glm::vec3 ext{1.0f, 2.0f, 1.0f};
  size_t i = 0;
  long corners = 0;
  for (auto _ : state) {
    auto a = mesh->nearest(spots[i % spots.size()], ext);
    auto b = mesh->nearest(spots[(i + 1) % spots.size()], ext);
    // Advanced before the check below, so a pair with no nearest point is passed over instead of
    // being tried again in every iteration.
    ++i;
    if (!a || !b) continue;
    auto p = mesh->path(*a, *b);
    // A query without a path adds no corners but still counts as an iteration in the average.
    if (p) corners += static_cast<long>(p->corners.size());
    benchmark::DoNotOptimize(p);
  }
  state.counters["corners"] =
      benchmark::Counter(static_cast<double>(corners) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hollyfen
