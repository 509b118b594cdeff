// Costs of the scene runtime: behaviour dispatch against a bare virtual loop, scene loading
// against parsing alone, and bytes per object.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include <benchmark/benchmark.h>
#include <malloc.h>  // malloc_usable_size
#include <unistd.h>

#include "platform/data/content.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/pool.h"

// Counts the bytes the program asks the heap for (malloc's own bookkeeping is counted apart,
// from mallinfo2), so the memory benchmark can report bytes per object.
static std::atomic<long long> g_requested{0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  g_requested += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  g_requested -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace hollyfen {

class Counter : public Behaviour {
 public:
  int Step = 1;
  long long count = 0;
  void update() override { ++count; }
};
HOLLYFEN_COMPONENT(Counter, Step);

class Holder : public Behaviour {
 public:
  Ref<SceneObject> Target;
  List<float> Values;
  std::string Label;
};
HOLLYFEN_COMPONENT(Holder, Target, Values, Label);

namespace {

RuntimeOptions quiet() {
  RuntimeOptions o;
  o.echo_level = LogLevel::off;
  return o;
}

void BM_UpdateDispatch(benchmark::State& state) {
  Runtime rt(quiet());
  for (int i = 0; i < state.range(0); ++i) rt.scene().create_object("o").add_component<Counter>();
  rt.step();  // start()
  for (auto _ : state) rt.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(0)->Arg(10000);

struct Base {
  virtual ~Base() = default;
  virtual void update() = 0;
};
// The bare loop's objects have the size of a Counter component, so the comparison measures
// the dispatch (flags, fault guard, lists) and not how many objects fit in a cache line;
// BM_BareVirtualLoopCompact shows the loop over the smallest possible objects.
template <size_t Size>
struct Derived : Base {
  long long count = 0;
  char pad[Size > sizeof(Base) + sizeof(long long) ? Size - sizeof(Base) - sizeof(long long) : 1];
  void update() override { ++count; }
};

template <class T>
void bare_loop(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> items;
  for (int i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<T>());
  for (auto _ : state) {
    for (auto& b : items) b->update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_BareVirtualLoop(benchmark::State& state) { bare_loop<Derived<sizeof(Counter)>>(state); }
BENCHMARK(BM_BareVirtualLoop)->Arg(10000);
void BM_BareVirtualLoopCompact(benchmark::State& state) { bare_loop<Derived<0>>(state); }
BENCHMARK(BM_BareVirtualLoopCompact)->Arg(10000);

// 2,000 objects, three components each, three levels deep.
std::filesystem::path generated_scene(int objects) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("hollyfen-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({ "scenes": [] })";
  const auto file = dir / "scenes" / "generated.json";
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < objects; ++i) {
    nlohmann::json o;
    o["id"] = "o" + std::to_string(i);
    o["name"] = "Object " + std::to_string(i);
    o["transform"] = {{"position", {i * 0.5, 0, i % 7}}, {"rotation", {0, i % 360, 0}}};
    if (i % 3 != 0) o["parent"] = "@o" + std::to_string(i - 1);
    o["components"] = nlohmann::json::array({{{"type", "Counter"}, {"Step", i % 5}},
                                             {{"type", "Holder"},
                                              {"Target", "@o" + std::to_string(i / 2)},
                                              {"Values", {1.0, 2.0, 3.0}},
                                              {"Label", "label " + std::to_string(i)}},
                                             {{"type", "Counter"}, {"enabled", false}}});
    list.push_back(std::move(o));
  }
  std::ofstream(file) << nlohmann::json{{"objects", list}}.dump();
  return file;
}

void BM_SceneLoad(benchmark::State& state) {
  const auto file = generated_scene(static_cast<int>(state.range(0)));
  RuntimeOptions o = quiet();
  o.content_dir = file.parent_path().parent_path();
  Runtime rt(o);
  for (auto _ : state) {
    std::vector<LoadError> errors;
    SceneSource source = parse_scene(file, *rt.content());
    auto scene = build_scene(source, rt, *rt.content(), errors);
    if (!scene) state.SkipWithError("scene refused");
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_SceneLoad)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
  const auto file = generated_scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(file);
    std::stringstream buf;
    buf << in.rdbuf();
    auto j = nlohmann::json::parse(buf.str());
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_JsonParse)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ObjectMemory(benchmark::State& state) {
  for (auto _ : state) {
    Runtime rt(quiet());
    const long long asked_before = g_requested.load();
    const auto pool_before = static_cast<long long>(pool_bytes_in_use());
    for (int i = 0; i < state.range(0); ++i)
      rt.scene().create_object("object").add_component<Counter>();
    const double n = static_cast<double>(state.range(0));
    // Objects and components come from the scene pool; their lists, names and handles from
    // the heap (usable size of each block).
    const auto pool_bytes = static_cast<long long>(pool_bytes_in_use()) - pool_before;
    const long long heap_bytes = g_requested.load() - asked_before;
    state.counters["bytes_per_object"] = static_cast<double>(pool_bytes + heap_bytes) / n;
    state.counters["pool_bytes_per_object"] = static_cast<double>(pool_bytes) / n;
  }
}
BENCHMARK(BM_ObjectMemory)->Arg(10000)->Iterations(3);

}  // namespace
}  // namespace hollyfen
