#include "engine/core/Routine.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {

namespace {

// Routine frames by size class (64 bytes each) up to 2 KB; larger ones come from the heap.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kPooledClasses = 32;
// A class's frames are carved from blocks, each as large as all the class's frames before
// it, so that a routine whose kind runs more at once than ever before (pop-ups piling up)
// seldom has to wait for the heap: the class's stock doubles instead of growing by one.
constexpr std::size_t kFirstBlockFrames = 8;

struct FreeFrame {
  FreeFrame* next;
};

// A block's header; its frames follow, one frame class on, so they keep the heap's alignment.
struct FrameBlock {
  FrameBlock* next;
};
static_assert(sizeof(FrameBlock) <= kFrameClass);

// Per thread, since routines run on the thread of their engine; the blocks go back to the
// heap when the thread ends.
struct FramePool {
  FreeFrame* free[kPooledClasses] = {};
  std::size_t stock[kPooledClasses] = {};  // frames carved so far, by class
  FrameBlock* blocks = nullptr;
  ~FramePool() {
    while (FrameBlock* b = blocks) {
      blocks = b->next;
      ::operator delete(b);
    }
  }
  void Carve(std::size_t c) {
    const std::size_t frames = std::max(kFirstBlockFrames, stock[c]);
    auto* block = static_cast<FrameBlock*>(::operator new(kFrameClass + frames * c * kFrameClass));
    block->next = blocks;
    blocks = block;
    char* first = reinterpret_cast<char*>(block) + kFrameClass;
    for (std::size_t i = frames; i-- > 0;) {
      auto* f = reinterpret_cast<FreeFrame*>(first + i * c * kFrameClass);
      f->next = free[c];
      free[c] = f;
    }
    stock[c] += frames;
  }
};
thread_local FramePool t_frames;

std::size_t FrameClass(std::size_t size) { return std::max<std::size_t>(1, (size + kFrameClass - 1) / kFrameClass); }

// Under AddressSanitizer every frame is its own allocation, so that a use after the end
// of a routine is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!kPoolFrames || c >= kPooledClasses) return ::operator new(size);
  if (!t_frames.free[c]) t_frames.Carve(c);
  FreeFrame* f = t_frames.free[c];
  t_frames.free[c] = f->next;
  return f;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (!kPoolFrames || c >= kPooledClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = t_frames.free[c];
  t_frames.free[c] = f;
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto parent = h.promise().parent;
  if (parent) parent.promise().wait.kind = RoutineWait::Kind::Ready;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a frame routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("a frame routine stopped on an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}};
  const bool suspended = Engine::Current().Routines().StartChild(child, parent.promise().owner);
  // Linked only once the child really waits: a child that ends in its first segment
  // returns straight into the parent, which must not be resumed from inside this call.
  if (suspended) child.promise().parent = parent;
  return suspended;
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) {
  Engine& engine = Engine::Current();
  const Time& time = engine.GetTime();
  switch (wait.kind) {
    case RoutineWait::Kind::PhysicsStep:
      wait.stamp = engine.PhysicsStepCount();
      engine.Routines().NotePhysicsWait();
      break;
    case RoutineWait::Kind::GameSeconds:
      wait.stamp = time.FrameCount();
      wait.until += time.GameTime();
      break;
    case RoutineWait::Kind::RealSeconds:
      wait.stamp = time.FrameCount();
      wait.until += time.RealTime();
      break;
    default: wait.stamp = time.FrameCount(); break;
  }
  h.promise().wait = std::move(wait);
}

RoutineWaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }
RoutineWaitAwaiter WaitSeconds(float s) { return {RoutineWait{RoutineWait::Kind::GameSeconds, s, 0, {}}}; }
RoutineWaitAwaiter WaitRealSeconds(float s) { return {RoutineWait{RoutineWait::Kind::RealSeconds, s, 0, {}}}; }
RoutineWaitAwaiter WaitPhysicsStep() { return {RoutineWait{RoutineWait::Kind::PhysicsStep, 0, 0, {}}}; }
RoutineWaitAwaiter WaitUntil(std::function<bool()> c) {
  return {RoutineWait{RoutineWait::Kind::Condition, 0, 0, std::move(c)}};
}
RoutineWaitAwaiter WaitWhile(std::function<bool()> c) {
  return WaitUntil([c = std::move(c)] { return !c(); });
}
RoutineWaitAwaiter WaitFor(CustomWait& w) {
  return WaitUntil([&w] { return !w.KeepWaiting(); });
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  h.promise().id = id;
  h.promise().owner = &owner;
  entries_.push_back(Entry{h, id, &owner, false});
  Resume(entries_.size() - 1);
  return RoutineHandle{id};
}

bool RoutineScheduler::StartChild(Routine::Handle child, Component* owner) {
  const uint64_t id = nextId_++;
  child.promise().id = id;
  child.promise().owner = owner;
  entries_.push_back(Entry{child, id, owner, false});
  Resume(entries_.size() - 1);
  return !child.done();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& e : entries_) {
    if (e.id == handle.id && !e.stopped) {
      e.stopped = true;
      dirty_ = true;
    }
  }
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner == &owner && !e.stopped) {
      e.stopped = true;
      dirty_ = true;
    }
  }
  if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

bool RoutineScheduler::IsOwnedBy(RoutineHandle handle, const Component& owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id && !e.stopped && e.owner == &owner; });
}

int RoutineScheduler::Count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::AfterPhysicsStep(uint64_t physicsStep) {
  // No sweep while walking by index: it would shift the entries and skip the next one.
  // Few routines ever wait for a step: with none waiting the walk is skipped. A wait begun
  // during the walk notes itself again.
  if (!physicsWaits_) return;
  physicsWaits_ = false;
  ++depth_;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry& e = entries_[i];
    if (e.stopped) continue;
    const RoutineWait& w = e.handle.promise().wait;
    if (w.kind != RoutineWait::Kind::PhysicsStep) continue;
    if (w.stamp < physicsStep) {
      Resume(i);
    } else {
      physicsWaits_ = true;
    }
  }
  --depth_;
  if (depth_ == 0 && dirty_) Sweep();
}

void RoutineScheduler::AfterFrameHooks(uint64_t frame, double gameTime, double realTime) {
  // Frame times are floats summed into doubles: a wait of exactly n frames may fall short
  // by a rounding error and would otherwise cost a whole extra frame.
  constexpr double kTolerance = 1e-5;
  ++depth_;  // as above: sweep once the walk is over
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry& e = entries_[i];
    if (e.stopped) continue;
    RoutineWait& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::NextFrame: ready = w.stamp < frame; break;
      case RoutineWait::Kind::GameSeconds: ready = w.stamp < frame && gameTime + kTolerance >= w.until; break;
      case RoutineWait::Kind::RealSeconds: ready = w.stamp < frame && realTime + kTolerance >= w.until; break;
      case RoutineWait::Kind::Condition: ready = w.stamp < frame && (!w.condition || w.condition()); break;
      case RoutineWait::Kind::Ready: ready = true; break;
      default: break;
    }
    if (ready) Resume(i);
  }
  --depth_;
  if (depth_ == 0 && dirty_) Sweep();
}

void RoutineScheduler::Resume(size_t index) {
  Routine::Handle h = entries_[index].handle;
  h.promise().wait = RoutineWait{};
  ++depth_;
  h.resume();
  --depth_;
  if (h.done()) {
    // Look the entry up again: the segment may have started routines and moved the vector.
    for (Entry& e : entries_) {
      if (e.handle == h) e.stopped = true;
    }
    dirty_ = true;
    // A parent awaiting this routine goes on in the same frame, as if the child's last
    // segment had returned into it.
    if (Routine::Handle parent = h.promise().parent) {
      for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& p = entries_[i];
        if (p.handle == parent && !p.stopped && p.handle.promise().wait.kind == RoutineWait::Kind::Ready) {
          Resume(i);
          break;
        }
      }
    }
  }
  if (depth_ == 0 && dirty_) Sweep();
}

void RoutineScheduler::Sweep() {
  // A stopped parent takes its children with it: a child must never finish into a dead frame.
  bool cascaded = true;
  while (cascaded) {
    cascaded = false;
    for (Entry& e : entries_) {
      if (e.stopped) continue;
      auto parent = e.handle.promise().parent;
      if (!parent) continue;
      for (const Entry& p : entries_) {
        if (p.handle == parent && p.stopped && !parent.done()) {
          e.stopped = true;
          cascaded = true;
        }
      }
    }
  }
  // Taken out while in use (destroying a frame may sweep again), and as long as the list
  // of routines, so that it grows only when that list has grown.
  std::vector<Routine::Handle> dead;
  dead.swap(spareDead_);
  dead.reserve(entries_.capacity());
  for (const Entry& e : entries_) {
    if (e.stopped) dead.push_back(e.handle);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
  dirty_ = false;
  for (Routine::Handle h : dead) h.destroy();
  dead.clear();
  if (dead.capacity() > spareDead_.capacity()) spareDead_.swap(dead);
}

}  // namespace lv
