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
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> callback) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) s->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::ChangePacked(const Vec4& start, const Vec4& end, float duration) {
  if (Tweens::Slot* s = tweens_ ? tweens_->Find(index_, generation_) : nullptr) {
    s->start = start;
    s->end = end;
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
  if (complete) {
    tweens_->Write(index_, 1);
    tweens_->Complete(index_);
  }
  // Completion may have killed it already (auto-kill) or restarted it; kill what is left.
  if (tweens_->Find(index_, generation_)) tweens_->KillSlot(index_);
}

// ---- service ------------------------------------------------------------------------------

Tweens::Tweens(Engine& engine) : engine_(engine) {
  engine_.TweenStage.Subscribe(this, [this] { Update(); });
}

Tweens::~Tweens() { engine_.TweenStage.Unsubscribe(this); }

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
  }
  Slot& s = slots_[index];
  s.start = start;
  s.end = end;
  s.elapsed = 0;
  s.duration = std::max(duration, 0.0f);
  s.elasticity = 1;
  s.vibrato = 10;
  s.ease = kDefaultEase;
  s.kind = kind;
  s.live = true;
  s.realTime = false;
  s.autoKill = true;
  s.hasOwner = owner != nullptr;
  s.owner = std::move(owner);
  s.setter = std::move(setter);
  ++liveCount_;
  Play(index);
  return TweenHandle(this, index, s.generation);
}

void Tweens::SetPunch(const TweenHandle& h, int vibrato, float elasticity) {
  if (Slot* s = Find(h.index_, h.generation_)) {
    s->vibrato = vibrato;
    s->elasticity = elasticity;
  }
}

void Tweens::Play(int index) {
  Slot& s = slots_[index];
  s.playing = true;
  if (!s.listed) {
    s.listed = true;
    active_.push_back(index);
  }
}

void Tweens::Write(int index, float progress) {
  Slot& s = slots_[index];
  const float e = EaseValue(s.ease, progress);
  Vec4 value;
  switch (s.kind) {
    case Kind::Blend: value = s.start + (s.end - s.start) * e; break;
    case Kind::Rotation: {
      const Quat a = TweenValue<Quat>::Unpack(s.start);
      Quat b = TweenValue<Quat>::Unpack(s.end);
      if (glm::dot(a, b) < 0) b = -b;  // the shortest way round
      value = TweenValue<Quat>::Pack(glm::normalize(glm::slerp(a, b, e)));
      break;
    }
    case Kind::Punch: value = s.start + s.end * PunchFactor(e, s.vibrato, s.elasticity); break;
  }
  if (s.setter) s.setter(value);
}

void Tweens::Complete(int index) {
  const uint32_t generation = slots_[index].generation;
  slots_[index].playing = false;
  if (slots_[index].onComplete) slots_[index].onComplete();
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
  // Callables are released at the sweep: this kill may come from inside one of them.
  graveyard_.push_back(index);
  if (!updating_) Sweep();
}

void Tweens::Update() {
  const float gameDelta = engine_.GetTime().DeltaTime();
  const float realDelta = engine_.GetTime().UnscaledDeltaTime();
  updating_ = true;
  const size_t count = active_.size();
  for (size_t k = 0; k < count; ++k) {
    const int index = active_[k];
    Slot& s = slots_[index];
    if (!s.playing) continue;
    if (s.hasOwner && !s.owner) {
      KillSlot(index);  // the owner is gone: die silently
      continue;
    }
    const uint32_t generation = s.generation;
    s.elapsed += s.realTime ? realDelta : gameDelta;
    const bool done = s.elapsed >= s.duration - kEndTolerance;
    Write(index, done ? 1.0f : s.elapsed / s.duration);
    // Callbacks may kill this tween or start others (which can move the pool): look it up again.
    Slot* after = Find(index, generation);
    if (after && after->onUpdate) after->onUpdate();
    if (done && Find(index, generation) && slots_[index].playing) Complete(index);
  }
  updating_ = false;
  Sweep();
}

void Tweens::Sweep() {
  if (updating_) return;
  for (int index : graveyard_) {
    Slot& s = slots_[index];
    s.owner.Reset();
    s.setter.Reset();
    s.onUpdate.Reset();
    s.onComplete.Reset();
  }
  std::erase_if(active_, [this](int index) {
    Slot& s = slots_[index];
    if (s.live && s.playing) return false;
    s.listed = false;
    return true;
  });
  for (int index : graveyard_) free_.push_back(index);
  graveyard_.clear();
}

}  // namespace lv
