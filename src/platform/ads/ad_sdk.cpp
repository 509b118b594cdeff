/*
 * Simulates an ad SDK on a clock that moves when advance is called. Load requests wait in pending_
 * until their due time, and advance then settles them and closes a full-screen ad that has run its
 * length. Initialisation completes on worker threads, which advance waits for once they are due.
 * mutex_ guards the state shared with those threads. Callbacks are gathered under the lock and run
 * after it is released, so they may call the SDK again.
 */
#include "platform/ads/ad_sdk.h"

#include <algorithm>
#include <exception>

#include "platform/log/log.h"

namespace hollyfen {

namespace {

// Frame times summed over many frames drift by a few ulps; a load due at 0.5 s must still
// report in the frame whose clock reads 0.5.
constexpr double kTimeEpsilon = 1e-9;

// Returns null when no record has the id. The pointer leads into the container, so use it under
// the lock and before records are added or erased.
template <class Records>
auto* find_by_id(Records& records, uint32_t id) {
  auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.id == id; });
  return it == records.end() ? nullptr : &*it;
}

// Event text for a call with a stale or made-up handle, which is recorded and otherwise ignored.
std::string unknown(std::string_view operation, uint32_t id) {
  return fmt::format("{} #{} unknown", operation, id);
}

}  // namespace

// The dice take their seed from settings_, so settings_ must be declared before dice_ in the
// class.
AdSdk::AdSdk(Log& log, AdSettings settings)
    : log_(log), executor_(log), settings_(std::move(settings)), dice_(settings_.seed) {}

AdSdk::~AdSdk() {
  // All workers are told to stop before the first join, so none is waited for while another still
  // sleeps. Joining here keeps them from touching members that are about to be destroyed; a
  // callback already running is waited for.
  for (auto& worker : workers_) worker.request_stop();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

AdSettings AdSdk::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

// Read when a load falls due, so this also decides loads that are already waiting.
void AdSdk::set_online(bool online) {
  std::lock_guard lock(mutex_);
  settings_.online = online;
}

// Affects later requests; loads already waiting rolled their dice when they were made.
void AdSdk::set_fill_rate(double rate) {
  std::lock_guard lock(mutex_);
  settings_.fill_rate = rate;
}

bool AdSdk::initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

double AdSdk::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

// Does not lock: the caller must hold mutex_.
void AdSdk::record(std::string event) { events_.push_back(std::move(event)); }

std::vector<std::string> AdSdk::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void AdSdk::clear_events() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

// --- Initialisation ------------------------------------------------------------------------

bool AdSdk::init_due(const InitRequest& r) const {
  // The first test keeps a request from completing before the next advance, even with no delay.
  // One made after advance 3 with delay 0 is due at once by the clock, but completes in advance 4.
  return advances_ > r.after_advance && now_ + kTimeEpsilon >= r.due;
}

void AdSdk::initialize(std::function<void()> on_complete) {
  size_t index = 0;
  {
    std::lock_guard lock(mutex_);
    record("initialize");
    // The worker gets an index because the list may grow while it waits, which could leave a
    // reference dangling.
    index = init_requests_.size();
    init_requests_.push_back(InitRequest{now_ + std::max(0.0, settings_.init_delay), advances_});
  }
  workers_.emplace_back([this, index, cb = std::move(on_complete)](std::stop_token stop) mutable {
    init_worker(stop, index, std::move(cb));
  });
}

void AdSdk::init_worker(std::stop_token stop, size_t index, std::function<void()> on_complete) {
  std::unique_lock lock(mutex_);
  // False means a stop was requested before the request fell due; the callback is then never run.
  if (!time_advanced_.wait(lock, stop, [&] { return init_due(init_requests_[index]); })) return;
  // Set before the callback, so that code in it already sees initialized() as true.
  initialized_ = true;
  record("initialize_complete");
  // Released because the callback may call SDK methods that take this mutex.
  lock.unlock();
  log_.info("ads: initialisation complete");
  // An exception must not leave this thread: it would end the process.
  try {
    if (on_complete) on_complete();
  } catch (const std::exception& e) {
    log_.errorf("ads: initialisation callback failed: {}", e.what());
  } catch (...) {
    log_.error("ads: initialisation callback failed: unknown exception");
  }
  lock.lock();
  // Reached after a failed callback too; otherwise advance would wait for this request for ever.
  // Since advance waits for the callback to return, a callback must not itself wait for the thread
  // that is in advance.
  init_requests_[index].done = true;
  init_done_.notify_all();
}

// --- Time ----------------------------------------------------------------------------------

void AdSdk::advance(double seconds) {
  std::vector<std::function<void()>> callbacks;
  {
    std::unique_lock lock(mutex_);
    // A negative step counts as zero, so the clock never runs back. The call is still counted,
    // which lets undelayed initialisations complete.
    now_ += std::max(0.0, seconds);
    ++advances_;
    time_advanced_.notify_all();
    // Wait for the completions that fell due, so that what they post is queued before the next
    // frame begins, every run alike.
    init_done_.wait(lock, [&] {
      return std::all_of(init_requests_.begin(), init_requests_.end(),
                         [&](const InitRequest& r) { return r.done || !init_due(r); });
    });
    // Loads are settled before the open ad is closed, so their callbacks also run first.
    complete_loads(callbacks);
    if (open_ && open_->opened_at + settings_.fullscreen_duration <= now_ + kTimeEpsilon) {
      // The ad ran its full length, so a rewarded one pays out.
      close_open_ad(true, callbacks);
    }
  }
  run_all(callbacks);
}

// Call without holding mutex_. A callback that throws is logged and the ones after it still run.
void AdSdk::run_all(std::vector<std::function<void()>>& callbacks) {
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (const std::exception& e) {
      log_.errorf("ads: callback failed: {}", e.what());
    } catch (...) {
      log_.error("ads: callback failed: unknown exception");
    }
  }
}

// The caller holds mutex_; callbacks go to `out` for it to run once unlocked.
void AdSdk::complete_loads(std::vector<std::function<void()>>& out) {
  std::vector<PendingLoad> due;
  // The predicate moves each due load out before having it erased, so pending_ keeps just the
  // loads still running.
  std::erase_if(pending_, [&](PendingLoad& p) {
    if (p.due > now_ + kTimeEpsilon) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (PendingLoad& p : due) {
    // The connection counts as it is now, the dice as rolled at the request. With a load delay of
    // 0.5 s, a load requested at 1.0 s is settled by the advance that reaches 1.5 s, and fails as
    // "offline" if the connection has gone by then.
    const bool filled = settings_.online && p.fills;
    const std::string_view why = settings_.online ? "no fill" : "offline";
    switch (p.kind) {
      case LoadKind::banner: {
        Banner* b = find_banner(BannerHandle{p.id});
        if (b == nullptr || b->load_generation != p.generation) break;  // destroyed or reloaded
        // A failed reload clears the flag of a banner that was loaded before.
        b->info.loaded = filled;
        record(filled ? fmt::format("banner_loaded {}", b->info.unit)
                      : fmt::format("banner_failed {}: {}", b->info.unit, why));
        break;
      }
      case LoadKind::interstitial: {
        Interstitial* i = find_interstitial(InterstitialHandle{p.id});
        // Superseded loads end without an event: if two calls took generations 1 and 2, the result
        // of 1 is dropped and 2 decides.
        if (i == nullptr || i->load_generation != p.generation) break;
        i->loaded = filled;
        record(filled ? fmt::format("interstitial_loaded {}", i->unit)
                      : fmt::format("interstitial_failed {}: {}", i->unit, why));
        break;
      }
      case LoadKind::rewarded: {
        if (filled) {
          // A rewarded ad gets its record and handle here, when it fills. With no record before
          // that, there is no generation to compare, and each request reports its own result.
          RewardedHandle h{next_id_++};
          rewarded_.push_back(Rewarded{h.id, p.unit, false});
          record(fmt::format("rewarded_interstitial_loaded {}", p.unit));
          if (p.on_loaded) out.push_back([cb = std::move(p.on_loaded), h] { cb(h, std::nullopt); });
        } else {
          record(fmt::format("rewarded_interstitial_failed {}: {}", p.unit, why));
          if (p.on_loaded) {
            // Failure passes a default handle together with the reason.
            out.push_back([cb = std::move(p.on_loaded), error = std::string(why)] {
              cb(RewardedHandle{}, error);
            });
          }
        }
        break;
      }
    }
  }
}

// --- Full-screen ads -----------------------------------------------------------------------

std::optional<FullscreenAd> AdSdk::fullscreen() const {
  std::lock_guard lock(mutex_);
  if (!open_) return std::nullopt;
  return FullscreenAd{open_->kind, open_->unit, now_ - open_->opened_at,
                      settings_.fullscreen_duration};
}

void AdSdk::close_fullscreen() {
  std::vector<std::function<void()>> callbacks;
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    // Closed ahead of time: a rewarded ad pays nothing, while an interstitial's closed handlers
    // run as usual.
    close_open_ad(false, callbacks);
  }
  run_all(callbacks);
}

// Needs an open ad and mutex_ held by the caller. The reward is recorded before the closing.
void AdSdk::close_open_ad(bool completed, std::vector<std::function<void()>>& out) {
  OpenAd ad = std::move(*open_);
  open_.reset();  // before the callbacks: a closed handler may show the next ad at once
  if (ad.kind == FullscreenKind::rewarded_interstitial) {
    if (completed && ad.on_reward) {
      Reward reward{settings_.reward_type, settings_.reward_amount};
      record(fmt::format("reward {} {} {}", ad.unit, reward.type, reward.amount));
      out.push_back([cb = std::move(ad.on_reward), reward] { cb(reward); });
    }
    record(fmt::format("rewarded_interstitial_closed {}", ad.unit));
    return;
  }
  record(fmt::format("interstitial_closed {}", ad.unit));
  // A destroyed interstitial took its handlers with it.
  if (Interstitial* i = find_interstitial(InterstitialHandle{ad.id})) {
    // Copied, not moved: the handlers stay registered for the interstitial's later shows.
    for (const auto& handler : i->closed_handlers) out.push_back(handler);
  }
}

// --- Banners -------------------------------------------------------------------------------

AdSdk::Banner* AdSdk::find_banner(BannerHandle h) {
  auto it = std::find_if(banners_.begin(), banners_.end(),
                         [&](const Banner& b) { return b.info.handle == h; });
  return h.valid() && it != banners_.end() ? &*it : nullptr;
}

const AdSdk::Banner* AdSdk::find_banner(BannerHandle h) const {
  // The cast lets both versions share one search, which changes nothing; the result is const
  // again.
  return const_cast<AdSdk*>(this)->find_banner(h);
}

BannerHandle AdSdk::create_banner(std::string unit, BannerSize size, BannerPosition position) {
  std::lock_guard lock(mutex_);
  // One counter numbers banners, interstitials and rewarded ads alike.
  BannerHandle h{next_id_++};
  // Recorded first, because `unit` is moved away below.
  record(fmt::format("create_banner {} {} {}", unit, banner_size_name(size),
                     banner_position_name(position)));
  Banner banner;
  banner.info = BannerInfo{h, std::move(unit), size, position, false, true};
  banners_.push_back(std::move(banner));
  return h;
}

void AdSdk::load_banner(BannerHandle h, const AdRequest& /*request*/) {
  std::lock_guard lock(mutex_);
  Banner* b = find_banner(h);
  if (b == nullptr) {
    record(unknown("load_banner", h.id));
    return;
  }
  record(fmt::format("load_banner {}", b->info.unit));
  PendingLoad load;
  load.kind = LoadKind::banner;
  // The load keeps the id, not a pointer, since the banner may be destroyed before the load falls
  // due.
  load.id = h.id;
  load.generation = ++b->load_generation;  // a newer load supersedes one still running
  load.due = now_ + std::max(0.0, settings_.load_delay);
  // Rolled at the request, so the sequence of rolls follows the order of load calls. An unknown
  // handle returned earlier and uses no roll.
  load.fills = dice_.fills(settings_.fill_rate);
  pending_.push_back(std::move(load));
}

// Sets visibility alone: it starts no load and does not ask whether one has succeeded.
void AdSdk::show_banner(BannerHandle h) {
  std::lock_guard lock(mutex_);
  Banner* b = find_banner(h);
  if (b == nullptr) {
    record(unknown("show_banner", h.id));
    return;
  }
  b->info.visible = true;
  record(fmt::format("show_banner {}", b->info.unit));
}

// The banner keeps its loaded state and any load still running, so it can be shown again without a
// new request.
void AdSdk::hide_banner(BannerHandle h) {
  std::lock_guard lock(mutex_);
  Banner* b = find_banner(h);
  if (b == nullptr) {
    record(unknown("hide_banner", h.id));
    return;
  }
  b->info.visible = false;
  record(fmt::format("hide_banner {}", b->info.unit));
}

void AdSdk::set_banner_position(BannerHandle h, BannerPosition position) {
  std::lock_guard lock(mutex_);
  Banner* b = find_banner(h);
  if (b == nullptr) {
    record(unknown("set_banner_position", h.id));
    return;
  }
  b->info.position = position;
  record(fmt::format("set_banner_position {} {}", b->info.unit, banner_position_name(position)));
}

void AdSdk::destroy_banner(BannerHandle h) {
  std::lock_guard lock(mutex_);
  Banner* b = find_banner(h);
  if (b == nullptr) {
    record(unknown("destroy_banner", h.id));
    return;
  }
  // Recorded before the erase, which leaves `b` dangling. A load still pending stays queued and is
  // dropped when it falls due and finds no banner.
  record(fmt::format("destroy_banner {}", b->info.unit));
  std::erase_if(banners_, [&](const Banner& x) { return x.info.handle == h; });
}

bool AdSdk::banner_visible(BannerHandle h) const {
  std::lock_guard lock(mutex_);
  const Banner* b = find_banner(h);
  return b != nullptr && b->info.visible;
}

bool AdSdk::banner_loaded(BannerHandle h) const {
  std::lock_guard lock(mutex_);
  const Banner* b = find_banner(h);
  return b != nullptr && b->info.loaded;
}

std::optional<BannerPosition> AdSdk::banner_position(BannerHandle h) const {
  std::lock_guard lock(mutex_);
  const Banner* b = find_banner(h);
  if (b == nullptr) return std::nullopt;
  return b->info.position;
}

// Returns copies, so the caller can walk them without the lock while banners change.
std::vector<BannerInfo> AdSdk::banners() const {
  std::lock_guard lock(mutex_);
  std::vector<BannerInfo> out;
  out.reserve(banners_.size());
  for (const Banner& b : banners_) out.push_back(b.info);
  return out;
}

// --- Interstitials -------------------------------------------------------------------------

AdSdk::Interstitial* AdSdk::find_interstitial(InterstitialHandle h) {
  return h.valid() ? find_by_id(interstitials_, h.id) : nullptr;
}

const AdSdk::Interstitial* AdSdk::find_interstitial(InterstitialHandle h) const {
  return const_cast<AdSdk*>(this)->find_interstitial(h);
}

InterstitialHandle AdSdk::create_interstitial(std::string unit) {
  std::lock_guard lock(mutex_);
  InterstitialHandle h{next_id_++};
  record(fmt::format("create_interstitial {}", unit));
  Interstitial i;
  i.id = h.id;
  i.unit = std::move(unit);
  interstitials_.push_back(std::move(i));
  return h;
}

void AdSdk::load_interstitial(InterstitialHandle h, const AdRequest& /*request*/) {
  std::lock_guard lock(mutex_);
  Interstitial* i = find_interstitial(h);
  if (i == nullptr) {
    record(unknown("load_interstitial", h.id));
    return;
  }
  record(fmt::format("load_interstitial {}", i->unit));
  PendingLoad load;
  load.kind = LoadKind::interstitial;
  load.id = h.id;
  // `loaded` is left alone here, so an ad from an earlier load can still be shown until the new
  // result arrives.
  load.generation = ++i->load_generation;
  load.due = now_ + std::max(0.0, settings_.load_delay);
  load.fills = dice_.fills(settings_.fill_rate);
  pending_.push_back(std::move(load));
}

bool AdSdk::interstitial_loaded(InterstitialHandle h) const {
  std::lock_guard lock(mutex_);
  const Interstitial* i = find_interstitial(h);
  return i != nullptr && i->loaded;
}

void AdSdk::show_interstitial(InterstitialHandle h) {
  std::lock_guard lock(mutex_);
  Interstitial* i = find_interstitial(h);
  if (i == nullptr) {
    record(unknown("show_interstitial", h.id));
    return;
  }
  if (!i->loaded) {
    record(fmt::format("show_interstitial {}: not loaded", i->unit));
    return;
  }
  // Refused before `loaded` is cleared, so the ad can be shown later without another load.
  if (open_) {
    record(fmt::format("show_interstitial {}: another ad is open", i->unit));
    return;
  }
  i->loaded = false;  // one show per load
  // Holds a copy of the unit and the id, so the open ad outlives its record. The empty last field
  // is the reward callback, which an interstitial has no use for.
  open_ = OpenAd{FullscreenKind::interstitial, h.id, i->unit, now_, {}};
  record(fmt::format("show_interstitial {}", i->unit));
  log_.infof("ads: showing interstitial {}", i->unit);
}

// Handlers add up and run in the order they were added, at each closing. An unknown handle or an
// empty function is ignored without an event, as calling an empty one would throw.
void AdSdk::on_interstitial_closed(InterstitialHandle h, std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  Interstitial* i = find_interstitial(h);
  if (i == nullptr || !handler) return;
  i->closed_handlers.push_back(std::move(handler));
}

void AdSdk::destroy_interstitial(InterstitialHandle h) {
  std::lock_guard lock(mutex_);
  Interstitial* i = find_interstitial(h);
  if (i == nullptr) {
    record(unknown("destroy_interstitial", h.id));
    return;
  }
  record(fmt::format("destroy_interstitial {}", i->unit));
  // An ad that is on screen stays open until its time is up, but its closed handlers are gone.
  std::erase_if(interstitials_, [&](const Interstitial& x) { return x.id == h.id; });
}

// --- Rewarded interstitials ----------------------------------------------------------------

AdSdk::Rewarded* AdSdk::find_rewarded(RewardedHandle h) {
  return h.valid() ? find_by_id(rewarded_, h.id) : nullptr;
}

const AdSdk::Rewarded* AdSdk::find_rewarded(RewardedHandle h) const {
  return const_cast<AdSdk*>(this)->find_rewarded(h);
}

// Returns no handle: a successful load delivers it through `on_loaded`, from a later advance.
// Without that callback the outcome appears just in the events.
void AdSdk::load_rewarded_interstitial(std::string unit, const AdRequest& /*request*/,
                                       RewardedLoaded on_loaded) {
  std::lock_guard lock(mutex_);
  record(fmt::format("load_rewarded_interstitial {}", unit));
  PendingLoad load;
  load.kind = LoadKind::rewarded;
  load.unit = std::move(unit);
  load.on_loaded = std::move(on_loaded);
  load.due = now_ + std::max(0.0, settings_.load_delay);
  load.fills = dice_.fills(settings_.fill_rate);
  pending_.push_back(std::move(load));
}

// The three refusals record an event and drop `on_reward` uncalled.
void AdSdk::show_rewarded_interstitial(RewardedHandle h, std::function<void(Reward)> on_reward) {
  std::lock_guard lock(mutex_);
  Rewarded* r = find_rewarded(h);
  if (r == nullptr) {
    record(unknown("show_rewarded_interstitial", h.id));
    return;
  }
  if (r->shown) {
    record(fmt::format("show_rewarded_interstitial {}: already shown", r->unit));
    return;
  }
  if (open_) {
    record(fmt::format("show_rewarded_interstitial {}: another ad is open", r->unit));
    return;
  }
  // Never reset, so each loaded ad is shown once and another show needs a new load. Set after the
  // check for an open ad, so that refusal does not use it up.
  r->shown = true;
  open_ = OpenAd{FullscreenKind::rewarded_interstitial, h.id, r->unit, now_, std::move(on_reward)};
  record(fmt::format("show_rewarded_interstitial {}", r->unit));
  log_.infof("ads: showing rewarded interstitial {}", r->unit);
}

bool AdSdk::rewarded_interstitial_ready(RewardedHandle h) const {
  std::lock_guard lock(mutex_);
  const Rewarded* r = find_rewarded(h);
  // A record exists only after a fill, so finding one unshown means it is ready.
  return r != nullptr && !r->shown;
}

void AdSdk::destroy_rewarded_interstitial(RewardedHandle h) {
  std::lock_guard lock(mutex_);
  Rewarded* r = find_rewarded(h);
  if (r == nullptr) {
    record(unknown("destroy_rewarded_interstitial", h.id));
    return;
  }
  record(fmt::format("destroy_rewarded_interstitial {}", r->unit));
  // An ad already open keeps its own unit and reward callback, so it still pays out if it runs to
  // its end.
  std::erase_if(rewarded_, [&](const Rewarded& x) { return x.id == h.id; });
}

}  // namespace hollyfen
