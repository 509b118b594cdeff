#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/data/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace hollyfen {

// Scene files name easings by their snake_case names ("tweenType": "out_back").
HOLLYFEN_ENUM(Ease, linear, in_quad, out_quad, in_out_quad, in_cubic, out_cubic, in_out_cubic,
              in_quart, out_quart, in_out_quart, in_quint, out_quint, in_out_quint, in_sine,
              out_sine, in_out_sine, in_expo, out_expo, in_out_expo, in_circ, out_circ, in_out_circ,
              in_back, out_back, in_out_back, in_elastic, out_elastic, in_out_elastic, in_bounce,
              out_bounce, in_out_bounce);

namespace {

// The game clock is a sum of frame times: a tween of exactly 1 s at 60 fps must land in frame
// 60, not 61.
constexpr double kClockSlack = 1e-9;

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

struct Tweens::Tween {
  uint64_t id = 0;
  TweenKind kind = TweenKind::move_local;
  Ref<Transform> target;
  bool has_owner = false;
  Ref<Component> owner;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  double begin = 0.0;     // game clock at which it starts (creation + delay)
  double duration = 0.0;  // seconds
  Ease ease = Ease::linear;
  std::function<void()> on_start;
  std::function<void()> on_complete;
  bool started = false;
  bool dead = false;
};

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) {
  runtime_.add_after_routines_hook([this] { advance(); });
}

Tweens::~Tweens() = default;

TweenHandle Tweens::move_local(Transform& target, glm::vec3 to, float seconds,
                               TweenOptions options) {
  return add(TweenKind::move_local, target, to, seconds, std::move(options));
}

TweenHandle Tweens::scale(Transform& target, glm::vec3 to, float seconds, TweenOptions options) {
  return add(TweenKind::scale, target, to, seconds, std::move(options));
}

TweenHandle Tweens::add(TweenKind kind, Transform& target, glm::vec3 to, float seconds,
                        TweenOptions options) {
  const char* what = kind == TweenKind::move_local ? "move" : "scale";
  if (!finite(to) || !std::isfinite(seconds) || !std::isfinite(options.delay)) {
    runtime_.report_fault(options.owner, "tween",
                          fmt::format("a {} of {} with a value that is not a finite number was "
                                      "refused",
                                      what, target.object().path()));
    return {};
  }
  if (busy_ == 0) compact();
  // One tween of each kind per transform.
  for (auto& t : tweens_) {
    if (!t->dead && t->kind == kind && t->target.try_get() == &target) t->dead = true;
  }

  auto made = std::make_unique<Tween>();
  Tween& t = *made;
  t.id = next_id_++;
  t.kind = kind;
  t.target = &target;
  t.has_owner = options.owner != nullptr;
  t.owner = options.owner;
  t.to = to;
  const double now = runtime_.time().time();
  t.begin = now + std::max(0.0, static_cast<double>(options.delay));
  t.duration = std::max(0.0, static_cast<double>(seconds));
  t.ease = options.ease;
  t.on_start = std::move(options.on_start);
  t.on_complete = std::move(options.on_complete);
  tweens_.push_back(std::move(made));
  const TweenHandle handle{t.id};
  // Without a delay it starts now, so the caller sees the start (and a duration of 0 its end)
  // before the call returns. Busy: a callback that starts or ends tweens must not free this one.
  ++busy_;
  run(t, now);
  --busy_;
  return handle;
}

bool Tweens::alive(const Tween& t) const {
  return !t.dead && t.target.valid() && (!t.has_owner || t.owner.valid());
}

void Tweens::callback(Tween& t, const std::function<void()>& fn) {
  if (!fn || (t.has_owner && !t.owner.valid())) return;
  const auto call = fn;  // a copy: the callback may end this tween and start others
  runtime_.guard(t.owner.try_get(), "tween", call);
}

void Tweens::apply(Tween& t, float progress) {
  Transform& target = *t.target;
  const glm::vec3 v = progress >= 1.0f ? t.to : t.from + (t.to - t.from) * ease(t.ease, progress);
  if (t.kind == TweenKind::move_local) {
    target.set_local_position(v);
  } else {
    target.set_local_scale(v);
  }
}

bool Tweens::run(Tween& t, double now) {
  if (!alive(t)) {
    t.dead = true;
    return false;
  }
  if (!t.started) {
    if (now + kClockSlack < t.begin) return true;
    t.started = true;
    Transform& target = *t.target;
    t.from = t.kind == TweenKind::move_local ? target.local_position() : target.local_scale();
    callback(t, t.on_start);
    if (!alive(t)) {
      t.dead = true;
      return false;
    }
  }
  const bool landed = t.duration <= 0.0 || now + kClockSlack >= t.begin + t.duration;
  const float progress =
      landed ? 1.0f : static_cast<float>(std::clamp((now - t.begin) / t.duration, 0.0, 1.0));
  try {
    apply(t, progress);
  } catch (const std::exception& e) {
    runtime_.report_fault(t.owner.try_get(), "tween", e.what());
    t.dead = true;
    return false;
  }
  if (!landed) return true;
  t.dead = true;
  callback(t, t.on_complete);
  return false;
}

void Tweens::advance() {
  const double now = runtime_.time().time();
  ++busy_;
  // Index loop over the tweens that existed before this pass: callbacks may start new ones
  // (they began inside their own call) and end others.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.dead) run(t, now);
  }
  --busy_;
  if (busy_ == 0) compact();
}

void Tweens::compact() {
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead; });
}

bool Tweens::cancel(TweenHandle handle) {
  for (auto& t : tweens_) {
    if (t->id == handle.id && handle) {
      const bool was = alive(*t);
      t->dead = true;
      return was;
    }
  }
  return false;
}

void Tweens::cancel_all(Transform& target) {
  for (auto& t : tweens_) {
    if (t->target.try_get() == &target) t->dead = true;
  }
}

bool Tweens::is_running(TweenHandle handle) const {
  for (const auto& t : tweens_) {
    if (t->id == handle.id && handle) return alive(*t);
  }
  return false;
}

bool Tweens::is_tweening(const Transform& target) const {
  for (const auto& t : tweens_) {
    if (alive(*t) && t->target.try_get() == &target) return true;
  }
  return false;
}

size_t Tweens::count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [this](const auto& t) { return alive(*t); }));
}

}  // namespace hollyfen
