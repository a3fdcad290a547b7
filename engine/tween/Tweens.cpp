#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

// Steps of 1/60 s summed in floats land a hair short of a whole second; a tween that is
// within this of its end is treated as finished, so 60 such steps finish a 1 s tween.
constexpr float kEndTolerance = 1e-5f;

// Tweens there is room to run and release from the start.
constexpr size_t kReleaseRoom = 256;

// Offset factor of a punch at progress t: `vibrato` swings that shrink linearly to nothing,
// the first one towards the punch; swings back past the base are scaled by `elasticity`.
float PunchFactor(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  const float swing = (1 - t) * std::sin(2 * math::Pi * static_cast<float>(std::max(vibrato, 1)) * t);
  return swing >= 0 ? swing : swing * std::clamp(elasticity, 0.0f, 1.0f);
}

}  // namespace

// ---- handle -------------------------------------------------------------------------------

bool TweenHandle::IsActive() const { return tweens_ && tweens_->Find(index_, generation_); }

bool TweenHandle::IsPlaying() const {
  const Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr;
  return r && (r->flags & Tweens::kPlaying);
}

float TweenHandle::Elapsed() const {
  const Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr;
  return r ? std::min(r->elapsed, r->duration) : 0.0f;
}

float TweenHandle::Duration() const {
  const Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr;
  return r ? r->duration : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
  if (Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr) {
    r->flags = realTime ? r->flags | Tweens::kRealTime : r->flags & ~Tweens::kRealTime;
  }
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->autoKill = autoKill;
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(InlineFunction<void()> callback) {
  if (Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr) {
    r->flags = callback ? r->flags | Tweens::kHasOnUpdate : r->flags & ~Tweens::kHasOnUpdate;
    tweens_->slots_[static_cast<size_t>(index_)].onUpdate = std::move(callback);
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> callback) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::ChangePacked(const Vec4& start, const Vec4& end, float duration) {
  if (Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr) {
    r->duration = std::max(duration, 0.0f);
    r->elapsed = 0;
    tweens_->SetValues(index_, start, end);
  }
  return *this;
}

TweenHandle& TweenHandle::Restart() {
  if (Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr) {
    r->elapsed = 0;
    r->flags |= Tweens::kPlaying;
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  Tweens::Run* r = tweens_ ? tweens_->RunOf(index_, generation_) : nullptr;
  if (!r) return;
  Tweens& tweens = *tweens_;
  // A tween whose owner has gone writes nothing more, not even its end value: its target
  // may have gone with the owner.
  if (complete && !tweens.OwnerGone(*r)) {
    ++tweens.busy_;
    tweens.Write(*r, 1);
    tweens.Complete(index_);
    --tweens.busy_;
  }
  // Completion may have killed it already (auto-kill) or restarted it; kill what is left.
  if (tweens.Find(index_, generation_)) tweens.KillSlot(index_);
  if (tweens.busy_ == 0) tweens.ReleaseGraveyard();
}

// ---- service ------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine) : engine_(engine), stage_(engine_.TweenStage.Subscribe(this, &Tweens::Update)) {
  // Room for the tweens a game runs at once (pop-ups, panels), to run them and release
  // their slots, before the first one ends; more slots make more room as they are made.
  runs_.reserve(kReleaseRoom);
  free_.reserve(kReleaseRoom);
  graveyard_.reserve(kReleaseRoom);
}

Tweens::Slot* Tweens::Find(int index, uint32_t generation) {
  if (index < 0 || index >= static_cast<int>(slots_.Size())) return nullptr;
  Slot& s = slots_[static_cast<size_t>(index)];
  return s.live && s.generation == generation ? &s : nullptr;
}

const Tweens::Slot* Tweens::Find(int index, uint32_t generation) const {
  return const_cast<Tweens*>(this)->Find(index, generation);
}

Tweens::Run* Tweens::RunOf(int index, uint32_t generation) {
  const Slot* s = Find(index, generation);
  return s ? &runs_[s->run] : nullptr;
}

const Tweens::Run* Tweens::RunOf(int index, uint32_t generation) const {
  return const_cast<Tweens*>(this)->RunOf(index, generation);
}

TweenHandle Tweens::Start(Ref<Object> owner, const Vec4& start, const Vec4& end, float duration, Kind kind,
                          InlineFunction<void(const Vec4&)> setter, float* target) {
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(slots_.Size());
    slots_.Grow();
    setters_.Grow();
    owners_.Grow();
    // Room to release every slot there is, at once or from inside callbacks, so that a
    // tween's end never allocates.
    if (free_.capacity() < slots_.Size()) free_.reserve(2 * slots_.Size());
    if (graveyard_.capacity() < slots_.Size()) graveyard_.reserve(2 * slots_.Size());
  }
  // Reuse the places of killed runs before growing the list (not while the step walks it).
  if (died_ && busy_ == 0 && runs_.size() == runs_.capacity()) EraseDead();
  Slot& s = slots_[static_cast<size_t>(index)];
  s.live = true;
  s.autoKill = true;
  s.elasticity = 1;
  s.vibrato = 10;
  s.start = start;
  s.end = end;
  const bool owned = owner != nullptr;
  owners_[static_cast<size_t>(index)] = std::move(owner);
  setters_[static_cast<size_t>(index)] = std::move(setter);
  s.run = static_cast<uint32_t>(runs_.size());
  const uint8_t path = kind != Kind::Scalar ? kShaped | kCalled : target ? 0 : kCalled;
  runs_.push_back(Run{.elapsed = 0,
                      .duration = std::max(duration, 0.0f),
                      .startX = start.x,
                      .endX = end.x,
                      .target = target,
                      .slot = static_cast<uint32_t>(index),
                      .ease = kDefaultEase,
                      .kind = kind,
                      .flags = static_cast<uint8_t>(kPlaying | (owned ? kOwned : 0) | path)});
  ++liveCount_;
  return TweenHandle(this, index, s.generation);
}

void Tweens::SetPunch(const TweenHandle& h, int vibrato, float elasticity) {
  if (Slot* s = Find(h.index_, h.generation_)) {
    s->vibrato = vibrato;
    s->elasticity = elasticity;
  }
}

void Tweens::SetValues(int index, const Vec4& start, const Vec4& end) {
  Slot& s = slots_[static_cast<size_t>(index)];
  s.start = start;
  s.end = end;
  Run& r = runs_[s.run];
  r.startX = start.x;
  r.endX = end.x;
}

// Reads all it needs from the run before the setter runs: the setter may start tweens,
// which can move the list.
void Tweens::Write(const Run& r, float progress) {
  const float e = EaseValueInline(r.ease, progress);
  Vec4 value;
  if (r.kind == Kind::Scalar) {
    value = Vec4(r.startX + (r.endX - r.startX) * e, 0, 0, 0);
    if (r.target) {
      *r.target = value.x;
      return;
    }
  } else {
    value = Shaped(r, e);
  }
  if (const auto& setter = setters_[r.slot]) setter(value);
}

Vec4 Tweens::Shaped(const Run& r, float e) const {
  const Slot& s = slots_[r.slot];
  if (r.kind == Kind::Blend) return s.start + (s.end - s.start) * e;
  if (r.kind == Kind::Rotation) {
    const Quat a = TweenValue<Quat>::Unpack(s.start);
    Quat b = TweenValue<Quat>::Unpack(s.end);
    if (glm::dot(a, b) < 0) b = -b;  // the shortest way round
    return TweenValue<Quat>::Pack(glm::normalize(glm::slerp(a, b, e)));
  }
  return s.start + s.end * PunchFactor(e, s.vibrato, s.elasticity);
}

void Tweens::Complete(int index) {
  const uint32_t generation = slots_[static_cast<size_t>(index)].generation;
  runs_[slots_[static_cast<size_t>(index)].run].flags &= ~kPlaying;
  if (const auto& onComplete = slots_[static_cast<size_t>(index)].onComplete) onComplete();
  // The callback may have killed or restarted this tween, or started others.
  const Run* r = RunOf(index, generation);
  if (r && !(r->flags & kPlaying) && slots_[static_cast<size_t>(index)].autoKill) KillSlot(index);
}

void Tweens::KillSlot(int index) {
  Slot& s = slots_[static_cast<size_t>(index)];
  s.live = false;
  ++s.generation;
  runs_[s.run].flags = kDead;
  --liveCount_;
  died_ = true;
  // A kill from inside a callable (of this tween or another) must not destroy callables
  // that are running: those are released once no callback runs.
  if (busy_ > 0) {
    graveyard_.push_back(index);
  } else {
    Release(index);
  }
}

void Tweens::Release(int index) {
  Slot& s = slots_[static_cast<size_t>(index)];
  owners_[static_cast<size_t>(index)].Reset();
  s.onUpdate.Reset();
  s.onComplete.Reset();
  setters_[static_cast<size_t>(index)].Reset();
  free_.push_back(index);
}

void Tweens::ReleaseGraveyard() {
  for (int index : graveyard_) Release(index);
  graveyard_.clear();
}

// Moves a one-number blend on by this frame into `x`, unless this step ends it (Step ends
// it). Not at its end, its progress lies in 0..1: times only grow.
[[gnu::always_inline]] inline bool Tweens::Advance(Run& r, float& x) {
  const float elapsed = r.elapsed + DeltaOf(r);
  if (!(elapsed < r.duration - kEndTolerance)) return false;
  r.elapsed = elapsed;
  x = r.startX + (r.endX - r.startX) * EaseValueWithin(r.ease, elapsed / r.duration);
  return true;
}

void Tweens::Update() {
  deltas_[0] = engine_.GetTime().DeltaTime();
  deltas_[1] = engine_.GetTime().UnscaledDeltaTime();
  ++busy_;
  // Tweens started from callbacks during the step are listed after `count`: they take their
  // first step next frame.
  const size_t count = runs_.size();
  Run* runs = runs_.data();
  for (size_t k = 0; k < count; ++k) {
    // A one-number blend not at its end, nearly every tween, is stepped here: stored into
    // its float or handed to its setter. Its last step and every other kind of tween go
    // through Step.
    Run& r = runs[k];
    const uint8_t path = r.flags & kPathMask;
    float x;
    if (path == kPlaying && !OwnerGone(r) && Advance(r, x)) {
      *r.target = x;
      continue;
    }
    if (path == (kPlaying | kCalled) && !OwnerGone(r) && Advance(r, x)) {
      if (const auto& setter = setters_[r.slot]) setter(Vec4(x, 0, 0, 0));
    } else {
      Step(k);
    }
    runs = runs_.data();  // callbacks may have started tweens and so moved the list
  }
  --busy_;
  if (died_) EraseDead();
  ReleaseGraveyard();
}

void Tweens::Step(size_t k) {
  Run& r = runs_[k];
  if (!(r.flags & kPlaying)) return;  // stopped (auto-kill off) or killed
  const int index = static_cast<int>(r.slot);
  if (OwnerGone(r)) {
    KillSlot(index);  // the owner is gone: die silently
    return;
  }
  r.elapsed += DeltaOf(r);
  const bool done = r.elapsed >= r.duration - kEndTolerance;
  const bool hasOnUpdate = r.flags & kHasOnUpdate;
  const uint32_t generation = slots_[r.slot].generation;
  Write(r, done ? 1.0f : r.elapsed / r.duration);
  // Callbacks may kill this tween or start others (which can move the list): look it up again.
  if (hasOnUpdate && Find(index, generation)) {
    if (const auto& onUpdate = slots_[static_cast<size_t>(index)].onUpdate) onUpdate();
  }
  if (!done) return;
  const Run* now = RunOf(index, generation);
  if (now && (now->flags & kPlaying)) Complete(index);
}

// Drops killed runs, keeping the order of the others; only runs after the first dropped
// one move, and their slots learn their new places.
void Tweens::EraseDead() {
  died_ = false;
  size_t out = 0;
  while (out < runs_.size() && !(runs_[out].flags & kDead)) ++out;
  for (size_t k = out; k < runs_.size(); ++k) {
    if (runs_[k].flags & kDead) continue;
    runs_[out] = runs_[k];
    slots_[runs_[out].slot].run = static_cast<uint32_t>(out);
    ++out;
  }
  runs_.resize(out);
}

}  // namespace lv
