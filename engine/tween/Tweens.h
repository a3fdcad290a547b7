#pragma once
// Tweens: the engine's tween system, an engine service (`engine.Service<Tweens>()`) that
// animates values over time in the frame's tween stage.
//
// A tween drives one value from a start to an end over a duration, eased (quadratic
// ease-out by default), in game time unless SetUpdate(true) asks for real time. Any value
// that can be read and written through callables can be tweened: To/FromTo take a setter
// (and a getter for the start value) of float, int, Vec2, Vec3, Color or Quat (rotations
// turn the shortest way), so a new kind of target needs no change here. A float that
// nothing needs to hear about can be given as a float* instead: stored into directly, the
// cheapest tween. Shortcuts for scene objects (position, rotation, scale, punch) live in
// TweenShortcuts.h.
//
// Lifetime:
//  - A tween bound to an owner (a scene object or component) is killed silently, without
//    completion, once the owner is destroyed; it looks at its owner before every write, so
//    callables may use the owner freely and a float* may point into it.
//  - When a tween completes it writes its end value, runs OnUpdate then OnComplete, and is
//    killed, unless SetAutoKill(false): then it stays, stopped, and can be given new values
//    (ChangeValues) and replayed (Restart).
//  - Kill() stops a tween where it stands (its last written value stays) without completion.
// Tweens live in a pool: after warm-up, starting one allocates nothing as long as its
// callables fit in an InlineFunction (kInlineCapacity bytes of captures). Handles are
// generation-checked and do nothing once their tween died.
//
// Within a frame, tweens update in the order they were started (a replay keeps its place);
// a tween started during the tween stage (e.g. from a completion callback) takes its first
// step in the next frame. The start value of To is read when the tween is created.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/ChunkedArray.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace lv {

class Tweens;

/// How a tweenable type travels through the tween system: packed into four floats.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static Vec4 Pack(float v) { return {v, 0, 0, 0}; }
  static float Unpack(const Vec4& v) { return v.x; }
};
template <>
struct TweenValue<int> {  // blended as a float, written rounded to the nearest whole number
  static Vec4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  static int Unpack(const Vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct TweenValue<Vec2> {
  static Vec4 Pack(const Vec2& v) { return {v.x, v.y, 0, 0}; }
  static Vec2 Unpack(const Vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<Vec3> {
  static Vec4 Pack(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
  static Vec3 Unpack(const Vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<Color> {
  static Vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color Unpack(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct TweenValue<Quat> {  // spherical blend, the shortest way round
  static Vec4 Pack(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
  static Quat Unpack(const Vec4& v) { return Quat{v.w, v.x, v.y, v.z}; }
};

/// A generation-checked reference to a running (or stopped, not auto-killed) tween. Every
/// call does nothing once the tween died. Valid while the engine that made it lives.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// True until the tween is killed (a stopped tween with auto-kill off stays active).
  bool IsActive() const;
  /// True while it advances (false once completed or killed).
  bool IsPlaying() const;
  float Elapsed() const;
  float Duration() const;

  TweenHandle& SetEase(Ease ease);
  /// true: advance by real time, unaffected by the time scale; false (default): game time.
  TweenHandle& SetUpdate(bool realTime);
  /// false: keep the tween after it completes, for ChangeValues and Restart.
  TweenHandle& SetAutoKill(bool autoKill);
  /// Called after every step, once the value has been written.
  TweenHandle& OnUpdate(InlineFunction<void()> callback);
  /// Called once when the tween reaches its end (not when killed).
  TweenHandle& OnComplete(InlineFunction<void()> callback);
  /// New start, end and duration; rewinds to the start without changing whether it plays.
  template <class T>
  TweenHandle& ChangeValues(const T& start, const T& end, float duration);
  /// Plays again from the start value (also after completion when auto-kill is off).
  TweenHandle& Restart();
  /// Stops the tween where it stands; with `complete` it first jumps to the end value and
  /// runs its completion (not once its owner is gone: it dies silently then).
  void Kill(bool complete = false);

  /// Forgets the tween (does not kill it).
  void Reset() { tweens_ = nullptr; }

 private:
  friend class Tweens;
  TweenHandle(Tweens* tweens, int index, uint32_t generation)
      : tweens_(tweens), index_(index), generation_(generation) {}
  TweenHandle& ChangePacked(const Vec4& start, const Vec4& end, float duration);

  Tweens* tweens_ = nullptr;
  int index_ = -1;
  uint32_t generation_ = 0;
};

class Tweens : public EngineService {
 public:
  explicit Tweens(Engine& engine);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// The tween system of the current engine.
  static Tweens& Current() { return Engine::Current().Service<Tweens>(); }

  /// Tweens a value from `start` to `end`, writing it through `setter(T)`. `owner` may be
  /// null (then the tween lives until it completes or is killed).
  template <class T, class S>
    requires std::invocable<S&, const T&>
  TweenHandle FromTo(Ref<Object> owner, S&& setter, const T& start, const T& end, float duration) {
    return Start(std::move(owner), TweenValue<T>::Pack(start), TweenValue<T>::Pack(end), duration, KindOf<T>(),
                 [s = std::forward<S>(setter)](const Vec4& v) mutable { s(TweenValue<T>::Unpack(v)); }, nullptr);
  }
  /// Tweens the float at `target` from `start` to `end`, storing each step straight into it
  /// (no call: the cheapest tween, for a field nothing needs to hear about). `target` must
  /// live as long as the tween: inside `owner` or something it owns (the tween dies with
  /// the owner and never writes after), or, without an owner, in storage that outlives it.
  template <class T>
    requires std::same_as<T, float>
  TweenHandle FromTo(Ref<Object> owner, T* target, std::type_identity_t<T> start, std::type_identity_t<T> end,
                     float duration) {
    return Start(std::move(owner), TweenValue<T>::Pack(start), TweenValue<T>::Pack(end), duration, Kind::Scalar,
                 nullptr, target);
  }
  /// Tweens from the value `getter()` returns now to `end`.
  template <class T, class G, class S>
    requires std::invocable<G&> && std::invocable<S&, const T&>
  TweenHandle To(Ref<Object> owner, G&& getter, S&& setter, const T& end, float duration) {
    const T start = getter();
    return FromTo<T>(std::move(owner), std::forward<S>(setter), start, end, duration);
  }
  /// Tweens the float at `target` from its value now to `end` (see FromTo for `target`).
  template <class T>
    requires std::same_as<T, float>
  TweenHandle To(Ref<Object> owner, T* target, std::type_identity_t<T> end, float duration) {
    return FromTo<T>(std::move(owner), target, *target, end, duration);
  }
  /// Pushes a value away from `base` by `punch` and lets it oscillate back: `vibrato`
  /// oscillations over the duration, shrinking to nothing at the end; `elasticity` (0..1)
  /// scales the swings past `base` on the way back. Ends exactly on `base`.
  template <class S>
  TweenHandle Punch(Ref<Object> owner, S&& setter, const Vec3& base, const Vec3& punch, float duration, int vibrato,
                    float elasticity) {
    TweenHandle h = Start(std::move(owner), TweenValue<Vec3>::Pack(base), TweenValue<Vec3>::Pack(punch), duration,
                          Kind::Punch,
                          [s = std::forward<S>(setter)](const Vec4& v) mutable { s(TweenValue<Vec3>::Unpack(v)); },
                          nullptr);
    SetPunch(h, vibrato, elasticity);
    return h;
  }

  /// Tweens that are still alive (playing or stopped with auto-kill off).
  int ActiveCount() const { return liveCount_; }
  /// Slots in the pool (live or free), for tests and benchmarks of reuse.
  int PoolSize() const { return static_cast<int>(slots_.Size()); }

 private:
  friend class TweenHandle;
  enum class Kind : uint8_t { Scalar, Blend, Rotation, Punch };  // Scalar: a blend of x alone

  // A live tween's place in the per-frame step: exactly what a step of a one-number tween
  // reads and writes, packed into half a cache line and kept in start order, so that
  // stepping thousands of tweens walks one array front to back. Everything else (the
  // four-float values, callables, owner) sits in the tween's Slot.
  struct Run {
    float elapsed = 0;
    float duration = 0;
    float startX = 0;
    float endX = 0;
    float* target = nullptr;  // stored into directly; null: the slot's setter is called
    uint32_t slot = 0;
    Ease ease = kDefaultEase;
    Kind kind = Kind::Scalar;
    uint8_t flags = 0;
  };
  // Run::flags
  static constexpr uint8_t kPlaying = 1;
  static constexpr uint8_t kRealTime = 2;
  static constexpr uint8_t kOwned = 4;
  static constexpr uint8_t kHasOnUpdate = 8;
  static constexpr uint8_t kCalled = 16;  // written through its setter (no float target)
  static constexpr uint8_t kShaped = 32;  // not a one-number blend
  static constexpr uint8_t kDead = 64;    // killed: dropped when the runs are next compacted
  // What picks a step's path (the owner, checked apart, takes no part).
  static constexpr uint8_t kPathMask = kPlaying | kHasOnUpdate | kCalled | kShaped;

  // A tween's lasting record, addressed by handles (index and generation); read on start,
  // completion, kill, by handles and by the steps of anything but a plain float store. Its
  // setter and owner are kept apart (setters_, owners_), each next to those of the tweens
  // started with it, for the steps that read only them.
  struct Slot {
    uint32_t generation = 1;
    uint32_t run = 0;  // its place in runs_ while live
    bool live = false;
    bool autoKill = true;
    int vibrato = 10;
    float elasticity = 1;
    Vec4 start{0};
    Vec4 end{0};
    InlineFunction<void()> onUpdate;
    InlineFunction<void()> onComplete;
  };

  template <class T>
  static constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, Quat>) return Kind::Rotation;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) return Kind::Scalar;
    return Kind::Blend;
  }

  TweenHandle Start(Ref<Object> owner, const Vec4& start, const Vec4& end, float duration, Kind kind,
                    InlineFunction<void(const Vec4&)> setter, float* target);
  void SetPunch(const TweenHandle& h, int vibrato, float elasticity);
  Slot* Find(int index, uint32_t generation);
  const Slot* Find(int index, uint32_t generation) const;
  Run* RunOf(int index, uint32_t generation);
  const Run* RunOf(int index, uint32_t generation) const;
  bool OwnerGone(const Run& r) const { return (r.flags & kOwned) && !owners_[r.slot]; }
  void Update();
  float DeltaOf(const Run& r) const { return deltas_[(r.flags & kRealTime) ? 1 : 0]; }
  bool Advance(Run& r, float& x);
  void Step(size_t k);
  void Write(const Run& r, float progress);
  Vec4 Shaped(const Run& r, float eased) const;  // blends of more than one number, rotations, punches
  void SetValues(int index, const Vec4& start, const Vec4& end);
  void Complete(int index);
  void KillSlot(int index);
  void Release(int index);
  void ReleaseGraveyard();
  void EraseDead();

  Engine& engine_;
  Subscription stage_;
  // By slot. Chunked, because a running callable lives in them: a tween started from inside
  // it grows them, and growing them moves nothing.
  ChunkedArray<Slot> slots_;
  ChunkedArray<InlineFunction<void(const Vec4&)>> setters_;
  ChunkedArray<Ref<Object>> owners_;
  std::vector<Run> runs_;       // live tweens in start order; killed ones dropped after each step
  std::vector<int> free_;       // slots ready for reuse
  std::vector<int> graveyard_;  // killed while callbacks ran: released once none runs
  // This frame's game and real seconds, read from memory by each step so that no number
  // has to be kept across the setters' calls.
  float deltas_[2] = {0, 0};
  int liveCount_ = 0;
  int busy_ = 0;                // > 0 while the step or a completion runs user callables
  bool died_ = false;           // runs_ holds killed runs
};

template <class T>
TweenHandle& TweenHandle::ChangeValues(const T& start, const T& end, float duration) {
  return ChangePacked(TweenValue<T>::Pack(start), TweenValue<T>::Pack(end), duration);
}

}  // namespace lv
