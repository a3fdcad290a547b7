#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

// Steps of 1/60 s summed in floats land a hair short of a whole second; a tween that is
// within this of its end is treated as finished, so 60 such steps finish a 1 s tween.
constexpr float kEndTolerance = 1e-5f;

// Offset factor of a punch at progress t: `vibrato` swings that shrink linearly to nothing,
// the first one towards the punch; swings back past the base are scaled by `elasticity`.
float PunchFactor(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  const float swing = (1 - t) * std::sin(2 * math::Pi * static_cast<float>(std::max(vibrato, 1)) * t);
  return swing >= 0 ? swing : swing * std::clamp(elasticity, 0.0f, 1.0f);
}

}  // namespace

// Defined first, so that every step of the tween stage can have it in place.
[[gnu::always_inline]] inline void Tweens::Write(int index, float progress) {
  const Slot& s = slots_[index];
  const float e = EaseValueInline(s.ease, progress);
  // Plain blends are nearly every tween, most of them of one number: kept short so that
  // the step inlines them.
  const Vec4 value = s.kind == Kind::Scalar ? Vec4(s.startX + (s.endX - s.startX) * e, 0, 0, 0) : Shaped(index, e);
  if (const auto& setter = setters_[static_cast<size_t>(index)]) setter(value);
}

// ---- handle -------------------------------------------------------------------------------

bool TweenHandle::IsActive() const { return tweens_ && tweens_->Find(index_, generation_); }

bool TweenHandle::IsPlaying() const {
  const Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr;
  return s && s->playing;
}

float TweenHandle::Elapsed() const {
  const Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr;
  return s ? std::min(s->elapsed, s->duration) : 0.0f;
}

float TweenHandle::Duration() const {
  const Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr;
  return s ? s->duration : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->realTime = realTime;
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->autoKill = autoKill;
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(InlineFunction<void()> callback) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) {
    s->hasOnUpdate = static_cast<bool>(callback);
    tweens_->ExtraOf(index_).onUpdate = std::move(callback);
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> callback) {
  if (tweens_ && tweens_->Find(index_, generation_)) tweens_->ExtraOf(index_).onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::ChangePacked(const Vec4& start, const Vec4& end, float duration) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) {
    tweens_->SetValues(index_, start, end);
    s->duration = std::max(duration, 0.0f);
    s->elapsed = 0;
  }
  return *this;
}

TweenHandle& TweenHandle::Restart() {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) {
    s->elapsed = 0;
    tweens_->Play(index_);
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr;
  if (!s) return;
  Tweens& tweens = *tweens_;
  if (complete) {
    ++tweens.busy_;
    tweens.Write(index_, 1);
    tweens.Complete(index_);
    --tweens.busy_;
  }
  // Completion may have killed it already (auto-kill) or restarted it; kill what is left.
  if (tweens.Find(index_, generation_)) tweens.KillSlot(index_);
  if (tweens.busy_ == 0) tweens.ReleaseGraveyard();
}

// ---- service ------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine) : engine_(engine), stage_(engine_.TweenStage.Subscribe(this, &Tweens::Update)) {}

Tweens::Slot* Tweens::Find(int index, uint32_t generation) {
  if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
  Slot& s = slots_[index];
  return s.live && s.generation == generation ? &s : nullptr;
}

const Tweens::Slot* Tweens::Find(int index, uint32_t generation) const {
  return const_cast<Tweens*>(this)->Find(index, generation);
}

TweenHandle Tweens::Start(Ref<Object> owner, const Vec4& start, const Vec4& end, float duration, Kind kind,
                          InlineFunction<void(const Vec4&)> setter) {
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(slots_.size());
    slots_.emplace_back();
    setters_.Grow();
    extras_.Grow();
  }
  Slot& s = slots_[index];
  SetValues(index, start, end);
  s.elapsed = 0;
  s.duration = std::max(duration, 0.0f);
  s.ease = kDefaultEase;
  s.kind = kind;
  s.live = true;
  s.realTime = false;
  s.autoKill = true;
  s.hasOwner = owner != nullptr;
  s.hasOnUpdate = false;
  Extra& x = ExtraOf(index);
  x.elasticity = 1;
  x.vibrato = 10;
  x.owner = std::move(owner);
  setters_[static_cast<size_t>(index)] = std::move(setter);
  ++liveCount_;
  Play(index);
  return TweenHandle(this, index, s.generation);
}

void Tweens::SetPunch(const TweenHandle& h, int vibrato, float elasticity) {
  if (Find(h.index_, h.generation_)) {
    ExtraOf(h.index_).vibrato = vibrato;
    ExtraOf(h.index_).elasticity = elasticity;
  }
}

void Tweens::Play(int index) {
  Slot& s = slots_[index];
  s.playing = true;
  Extra& x = ExtraOf(index);
  if (x.listedGeneration != s.generation) {
    x.listedGeneration = s.generation;
    active_.push_back({index, s.generation});
  }
}

void Tweens::SetValues(int index, const Vec4& start, const Vec4& end) {
  Slot& s = slots_[index];
  s.startX = start.x;
  s.endX = end.x;
  Extra& x = ExtraOf(index);
  x.start = start;
  x.end = end;
}

Vec4 Tweens::Shaped(int index, float e) const {
  const Slot& s = slots_[index];
  const Extra& x = extras_[static_cast<size_t>(index)];
  if (s.kind == Kind::Blend) return x.start + (x.end - x.start) * e;
  if (s.kind == Kind::Rotation) {
    const Quat a = TweenValue<Quat>::Unpack(x.start);
    Quat b = TweenValue<Quat>::Unpack(x.end);
    if (glm::dot(a, b) < 0) b = -b;  // the shortest way round
    return TweenValue<Quat>::Pack(glm::normalize(glm::slerp(a, b, e)));
  }
  return x.start + x.end * PunchFactor(e, x.vibrato, x.elasticity);
}

void Tweens::Complete(int index) {
  const uint32_t generation = slots_[index].generation;
  slots_[index].playing = false;
  stopped_ = true;
  if (const auto& onComplete = ExtraOf(index).onComplete) onComplete();
  // The callback may have killed or restarted this tween, or grown the pool.
  Slot* s = Find(index, generation);
  if (s && !s->playing && s->autoKill) KillSlot(index);
}

void Tweens::KillSlot(int index) {
  Slot& s = slots_[index];
  s.live = false;
  s.playing = false;
  ++s.generation;
  --liveCount_;
  stopped_ = true;
  // A kill from inside a callable (of this tween or another) must not destroy callables
  // that are running: those are released once no callback runs.
  if (busy_ > 0) {
    graveyard_.push_back(index);
  } else {
    Release(index);
  }
}

void Tweens::Release(int index) {
  Extra& x = ExtraOf(index);
  x.owner.Reset();
  x.onUpdate.Reset();
  x.onComplete.Reset();
  setters_[static_cast<size_t>(index)].Reset();
  free_.push_back(index);
}

void Tweens::ReleaseGraveyard() {
  for (int index : graveyard_) Release(index);
  graveyard_.clear();
}

void Tweens::Update() {
  const float gameDelta = engine_.GetTime().DeltaTime();
  const float realDelta = engine_.GetTime().UnscaledDeltaTime();
  ++busy_;
  const size_t count = active_.size();
  for (size_t k = 0; k < count; ++k) {
    const Entry entry = active_[k];
    const int index = entry.index;
    Slot& s = slots_[index];
    if (s.generation != entry.generation || !s.playing) continue;
    if (s.hasOwner && !ExtraOf(index).owner) {
      KillSlot(index);  // the owner is gone: die silently
      continue;
    }
    s.elapsed += s.realTime ? realDelta : gameDelta;
    const bool done = s.elapsed >= s.duration - kEndTolerance;
    const bool hasOnUpdate = s.hasOnUpdate;
    Write(index, done ? 1.0f : s.elapsed / s.duration);
    // Callbacks may kill this tween or start others (which can move the pool): look it up again.
    if (hasOnUpdate && Find(index, entry.generation)) {
      if (const auto& onUpdate = ExtraOf(index).onUpdate) onUpdate();
    }
    if (done && Find(index, entry.generation) && slots_[index].playing) Complete(index);
  }
  --busy_;
  // Drop the entries of tweens that stopped or died; a stopped tween is listed again on replay.
  // Nothing stopped: nothing to drop, and the list need not be walked again.
  if (stopped_) EraseStopped();
  ReleaseGraveyard();
}

void Tweens::EraseStopped() {
  stopped_ = false;
  std::erase_if(active_, [this](const Entry& e) {
    const Slot& s = slots_[e.index];
    if (s.generation != e.generation) return true;
    if (s.live && s.playing) return false;
    ExtraOf(e.index).listedGeneration = 0;
    return true;
  });
}

}  // namespace lv
