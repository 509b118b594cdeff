/*
 * Drives coroutines and delayed calls from the game clock. Starting a routine gives it a heap
 * record and runs it at once up to its first wait; that wait writes the suspended handle, the wait
 * kind and the wake time into the record. The two frame passes read those fields to choose what to
 * resume, and a routine that ends, fails or is cancelled has its root frame destroyed. Records and
 * calls are only marked as done while a pass is walking the lists, and compact() erases them
 * afterwards.
 */
#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace hollyfen {

namespace {

// The game clock is a sum of frame durations; a microsecond of slack keeps a 1 s wait at 60 fps
// at exactly 60 frames despite rounding.
constexpr double kClockSlack = 1e-6;

// An exception_ptr cannot be inspected directly, so it is rethrown here to reach its message.
std::string describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

// --- Routine plumbing --------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // After a fault the awaiting parents are not resumed: control returns to Scheduler::resume(),
  // which reports the error and destroys the whole chain from its root.
  if (p.record && p.record->error) return std::noop_coroutine();
  if (p.continuation) return p.continuation;
  if (p.record) p.record->finished = true;
  return std::noop_coroutine();
}

// The error is parked in the record the whole chain shares, and the first one is kept. The
// coroutine then goes on to its final suspend, which checks it.
void Routine::promise_type::unhandled_exception() noexcept {
  if (record && !record->error) record->error = std::current_exception();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // The child shares its parent's record, so a wait inside the child parks the whole chain.
  // Returning the child's handle starts it directly; its final suspend hands control back to the
  // parent.
  handle_.promise().record = parent.promise().record;
  handle_.promise().continuation = parent;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  RoutineRecord* r = h.promise().record;
  if (!r) return;  // not run by a scheduler: stays suspended until its owner drops it
  const Time& t = r->scheduler->time();
  // The leaf is the innermost suspended coroutine, which may be a child several levels below the
  // root; it is the one to resume.
  r->leaf = h;
  r->kind = kind;
  r->wake_at = t.time() + seconds;
  // resume_due() skips waits stamped with the current frame, so a wait of 0 begun in frame 10
  // resumes in frame 11.
  r->frame = t.frame_count();
}

// --- Scheduler ---------------------------------------------------------------------------

Scheduler::Scheduler(Time& time, FaultReporter report) : time_(time), report_(std::move(report)) {}

Scheduler::~Scheduler() {
  for (auto& r : routines_) {
    if (r->root) r->root.destroy();
  }
}

void Scheduler::start(Component& owner, Routine routine) {
  // From here this function owns the frame, so the early exit below must destroy it.
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!owner.object().active_in_hierarchy()) {
    report_(&owner, h.promise().name, "cannot start a routine: the object is inactive");
    h.destroy();
    return;
  }
  auto rec = std::make_unique<RoutineRecord>();
  rec->owner = &owner;
  rec->name = h.promise().name;
  rec->root = h;
  rec->leaf = h;
  rec->scheduler = this;
  h.promise().record = rec.get();
  owner.routines_live_ = true;
  // The record is on the heap, so this reference survives growth of the vector when the routine
  // starts others.
  RoutineRecord& r = *rec;
  routines_.push_back(std::move(rec));
  resume(r);
  compact();
}

void Scheduler::resume(RoutineRecord& r) {
  // Cleared first so that the old wait cannot count as due again; a new wait sets it during the
  // call.
  r.kind = WaitKind::none;
  r.running = true;
  r.leaf.resume();
  r.running = false;
  finish_if_done(r);
}

void Scheduler::finish_if_done(RoutineRecord& r) {
  if (r.error) {
    report_(r.owner, r.name, describe(r.error));
  }
  // Destroying the root also destroys children held in its frame. The emptied root is what marks
  // the record for compact().
  if ((r.finished || r.cancelled || r.error) && r.root) {
    r.root.destroy();
    r.root = {};
    r.leaf = {};
  }
}

void Scheduler::cancel_routines(const Component& owner) {
  for (auto& r : routines_) {
    if (r->owner != &owner || !r->root) continue;
    r->cancelled = true;
    // A routine that deactivates its own object ends at its next wait, not under its own feet.
    if (!r->running) {
      r->root.destroy();
      r->root = {};
      r->leaf = {};
    }
  }
  compact();
}

// A routine cancelled while running stops counting at once, although its frame lives until it next
// suspends.
size_t Scheduler::routine_count(const Component* owner) const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& r) {
    return r->root && !r->cancelled && (owner == nullptr || r->owner == owner);
  }));
}

void Scheduler::invoke(Component& owner, std::string name, double seconds,
                       std::function<void()> call) {
  // A negative delay counts as 0, and the frame stamp still holds the call back until a later
  // frame.
  owner.routines_live_ = true;
  delayed_.push_back(Delayed{&owner, std::move(name), time_.time() + std::max(0.0, seconds),
                             time_.frame_count(), std::move(call)});
}

void Scheduler::cancel_invoke(const Component& owner, std::string_view name) {
  for (auto& d : delayed_) {
    // Marked rather than erased, because a running delayed call may cancel others while
    // resume_due() is indexing this list.
    if (d.owner == &owner && d.name == name) d.dead = true;
  }
  compact();
}

void Scheduler::cancel_invokes(const Component& owner) {
  for (auto& d : delayed_) {
    if (d.owner == &owner) d.dead = true;
  }
  compact();
}

bool Scheduler::is_invoking(const Component& owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.dead && d.owner == &owner && d.name == name;
  });
}

void Scheduler::resume_due() {
  const uint64_t frame = time_.frame_count();
  const double now = time_.time() + kClockSlack;
  ++walking_;
  // Indexed, with the size read anew each time, because a resumed routine may start others and
  // reallocate the vector.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineRecord& r = *routines_[i];
    if (!r.root || r.running || r.cancelled || r.frame >= frame) continue;
    if ((r.kind == WaitKind::time && now >= r.wake_at) || r.kind == WaitKind::next_frame) {
      resume(r);
    }
  }
  for (size_t i = 0; i < delayed_.size(); ++i) {
    if (delayed_[i].dead || delayed_[i].frame >= frame || now < delayed_[i].due) continue;
    // Everything needed is taken out of the entry before the call, which may invoke() again and
    // reallocate the list. Being dead already, the entry no longer shows up in is_invoking() and
    // cannot run twice.
    delayed_[i].dead = true;
    auto call = std::move(delayed_[i].call);
    const Component* owner = delayed_[i].owner;
    const std::string name = delayed_[i].name;
    // A throwing call is reported and the rest still run; an escaping exception would also leave
    // walking_ raised and stop all later removals.
    try {
      call();
    } catch (const std::exception& e) {
      report_(owner, name, e.what());
    } catch (...) {
      report_(owner, name, "unknown exception");
    }
  }
  --walking_;
  compact();
}

void Scheduler::resume_end_of_frame() {
  // Only the routines waiting when the pass begins: one that waits for the end of the frame
  // again resumes at the end of the next one.
  std::vector<RoutineRecord*> waiting;
  for (auto& r : routines_) {
    if (r->root && r->kind == WaitKind::end_of_frame) waiting.push_back(r.get());
  }
  ++walking_;
  for (RoutineRecord* r : waiting) {
    // Checked again because a routine resumed earlier in this pass may have cancelled this one.
    // The raw pointers stay valid since compact() does nothing while walking_ is raised.
    if (r->root && !r->running && !r->cancelled && r->kind == WaitKind::end_of_frame) resume(*r);
  }
  --walking_;
  compact();
}

void Scheduler::compact() {
  if (walking_ > 0) return;
  std::erase_if(routines_, [](const auto& r) { return !r->root; });
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
}

}  // namespace hollyfen
