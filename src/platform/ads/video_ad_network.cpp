/*
 * Simulates a video-ad source as a small state machine driven by advance(). Each placement moves
 * from a pending load to ready, to shown, and back to a pending load when its video closes.
 * initialize() starts the first loads, show() consumes a ready placement, and a video closes
 * either by timeout or through close_fullscreen(). Time is only the sum of what advance() was
 * given, and outcomes are appended to an event list.
 */
#include "platform/ads/video_ad_network.h"

#include <algorithm>

#include "platform/log/log.h"

namespace hollyfen {

namespace {
constexpr double kDueEpsilon = 1e-9;  // summed frame times must still reach a due time
}

// Members initialise in declaration order, so settings_ must stay declared before dice_, which
// reads its seed from it.
VideoAdNetwork::VideoAdNetwork(Log& log, VideoAdSettings settings)
    : log_(log), settings_(std::move(settings)), dice_(settings_.seed) {
  for (const std::string& name : settings_.placements) {
    placements_.push_back(Placement{name, false, std::nullopt});
  }
}

VideoAdNetwork::Placement* VideoAdNetwork::find(std::string_view name) {
  auto it = std::find_if(placements_.begin(), placements_.end(),
                         [&](const Placement& p) { return p.name == name; });
  return it == placements_.end() ? nullptr : &*it;
}

const VideoAdNetwork::Placement* VideoAdNetwork::find(std::string_view name) const {
  return const_cast<VideoAdNetwork*>(this)->find(name);
}

void VideoAdNetwork::initialize(std::string game_id, bool test_mode) {
  if (!settings_.supported) {
    events_.push_back("initialize refused: unsupported platform");
    log_.warn("video ads: this platform is not supported");
    return;
  }
  if (game_id.empty()) {
    events_.push_back("initialize refused: no game id");
    log_.error("video ads: cannot initialise without a game id");
    return;
  }
  if (initialized_) {
    events_.push_back("initialize refused: already initialised");
    log_.info("video ads: already initialised");
    return;
  }
  initialized_ = true;
  game_id_ = std::move(game_id);
  test_mode_ = test_mode;
  events_.push_back(fmt::format("initialize {}{}", game_id_, test_mode_ ? " test" : ""));
  log_.infof("video ads: initialised {}{}", game_id_, test_mode_ ? " in test mode" : "");
  for (Placement& p : placements_) p.load_due = now_ + std::max(0.0, settings_.load_delay);
}

bool VideoAdNetwork::is_ready(std::string_view placement) const {
  const Placement* p = find(placement);
  return initialized_ && p != nullptr && p->ready;
}

bool VideoAdNetwork::show(std::string_view placement) {
  Placement* p = find(placement);
  if (!initialized_ || p == nullptr || !p->ready) {
    events_.push_back(fmt::format("show {}: not ready", placement));
    return false;
  }
  // This test comes before the ready flag is cleared, so a placement refused because another video
  // is open keeps its loaded ad.
  if (open_) {
    events_.push_back(fmt::format("show {}: another video is open", placement));
    return false;
  }
  p->ready = false;  // one show per load; the next load starts when this one closes
  open_ = OpenVideo{p->name, now_};
  events_.push_back(fmt::format("show {}", p->name));
  log_.infof("video ads: showing {}", p->name);
  return true;
}

void VideoAdNetwork::advance(double seconds) {
  now_ += std::max(0.0, seconds);
  for (Placement& p : placements_) {
    if (!p.load_due || *p.load_due > now_ + kDueEpsilon) continue;
    // Being offline short-circuits the roll, so a failed offline load uses up no number of the
    // seeded sequence.
    if (settings_.online && dice_.fills(settings_.fill_rate)) {
      p.ready = true;
      p.load_due.reset();
      events_.push_back(fmt::format("ready {}", p.name));
    } else {
      events_.push_back(
          fmt::format("load_failed {}: {}", p.name, settings_.online ? "no fill" : "offline"));
      // The retry counts from the current time, not the missed due time, so one long frame makes a
      // single attempt per placement.
      p.load_due = now_ + std::max(0.0, settings_.load_delay);
    }
  }
  // Runs after the load loop, so the reload set by closing waits for a later advance() even with
  // no delay. With the defaults, a video opened at 2.0 closes once time reaches 7.0 and its
  // placement's next load is due 0.5 later.
  if (open_ && open_->opened_at + settings_.fullscreen_duration <= now_ + kDueEpsilon) {
    close(find(open_->placement));
  }
}

std::optional<FullscreenAd> VideoAdNetwork::fullscreen() const {
  if (!open_) return std::nullopt;
  return FullscreenAd{FullscreenKind::video, open_->placement, now_ - open_->opened_at,
                      settings_.fullscreen_duration};
}

void VideoAdNetwork::close_fullscreen() {
  if (open_) close(find(open_->placement));
}

// Needs an open video: the event reads its name before open_ is reset.
void VideoAdNetwork::close(Placement* placement) {
  events_.push_back(fmt::format("closed {}", open_->placement));
  open_.reset();
  if (placement != nullptr) placement->load_due = now_ + std::max(0.0, settings_.load_delay);
}

}  // namespace hollyfen
