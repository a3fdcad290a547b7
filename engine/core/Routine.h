#pragma once
// Frame routines: C++20 coroutines that suspend and resume across frames.
//
//   Routine Blink(float seconds) {
//     co_await WaitSeconds(seconds);     // game time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return done; });
//     co_await OtherRoutine();           // runs it, resumes when it has finished
//   }
//   RoutineHandle h = component.StartRoutine(Blink(2));
//
// The first segment runs inside StartRoutine. A wait begun in one frame is satisfied at the
// earliest in the next one (physics-step waits: after the next physics step). A routine is
// dropped, its frame destroyed, when its component's object is deactivated or destroyed,
// or when it is stopped through its handle.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace lv {

class Component;
class Engine;

struct RoutineHandle {
  uint64_t id = 0;
  bool Valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, PhysicsStep, Condition, Child, Ready };
  Kind kind = Kind::None;
  double until = 0;                 // seconds, for the timed waits
  uint64_t stamp = 0;               // frame (or physics step) at which the wait began
  std::function<bool()> condition;  // true when the routine may go on
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<promise_type> parent;  // a routine awaiting this one

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from free lists by size, so that starting a routine allocates nothing
    // once a routine of that size has run before (pop-ups, fades and delays start often).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Awaiting a routine from another one runs it as a child on the same component.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() noexcept {}
  };
  ChildAwaiter operator co_await() &&;

  /// Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// ---- awaitables -------------------------------------------------------------------------

/// Sets the current routine's wait; shared by all awaitables below.
struct RoutineWaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() noexcept {}
};

RoutineWaitAwaiter NextFrame();
RoutineWaitAwaiter WaitSeconds(float gameSeconds);
RoutineWaitAwaiter WaitRealSeconds(float realSeconds);
RoutineWaitAwaiter WaitPhysicsStep();
RoutineWaitAwaiter WaitUntil(std::function<bool()> condition);
RoutineWaitAwaiter WaitWhile(std::function<bool()> condition);

/// A wait of the game's own, polled once a frame until KeepWaiting() turns false.
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool KeepWaiting() = 0;
};
/// `wait` must outlive the routine's suspension.
RoutineWaitAwaiter WaitFor(CustomWait& wait);

// ---- scheduler (owned by the Engine) -----------------------------------------------------

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  /// Registers and runs the first segment of a child; false when it finished at once.
  bool StartChild(Routine::Handle child, Component* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  /// True while the routine behind `handle` runs on `owner`.
  bool IsOwnedBy(RoutineHandle handle, const Component& owner) const;
  int Count() const;

  /// Resumes the routines waiting for the physics step just taken.
  void AfterPhysicsStep(uint64_t physicsStep);
  /// A routine began to wait for a physics step.
  void NotePhysicsWait() { physicsWaits_ = true; }
  /// Resumes the routines whose frame, time or condition wait is over.
  void AfterFrameHooks(uint64_t frame, double gameTime, double realTime);

 private:
  struct Entry {
    Routine::Handle handle;
    uint64_t id;
    Component* owner;
    bool stopped;
  };
  void Resume(size_t index);
  void Sweep();

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<Routine::Handle> spareDead_;  // the sweep's list, kept so that sweeping allocates nothing
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
  bool physicsWaits_ = false;  // some routine may be waiting for a physics step
};

}  // namespace lv
