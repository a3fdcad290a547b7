#include "game/gameplay/PickUpReach.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "game/gameplay/PikupClosePart.h"

namespace lv {

namespace {

// Patches as wide as the reach: whatever is within reach of the camera stands on the
// camera's patch or on one of the eight around it.
constexpr float kPatch = PickUpReach::kDistance;

bool Near(const Vec3& camera, const Vec3& at) {
  const Vec3 toCamera = camera - at;
  return !(glm::dot(toCamera, toCamera) > PickUpReach::kDistance * PickUpReach::kDistance);
}

// A patch's index along one axis, kept in range for any position.
int32_t PatchIndex(float coordinate) {
  const float index = std::floor(coordinate / kPatch);
  if (!(index > -1e9f)) return std::isnan(index) ? 0 : -1000000000;
  return static_cast<int32_t>(std::min(index, 1e9f));
}

int64_t PatchKey(int32_t x, int32_t z) {
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(z));
}

}  // namespace

PickUpReach::PickUpReach(Engine& engine)
    : engine_(engine), stage_(engine_.CameraStage.Subscribe(this, &PickUpReach::Update)) {}

PickUpReach::~PickUpReach() {
  for (auto& [key, held] : patches_) {
    for (Held& h : held) {
      PikupClosePart* pickUp = h.pickUp.Get();
      if (!pickUp) continue;
      pickUp->reach_.filed = false;
      if (pickUp->Owner().GetPlacementObserver(PlacementWatcher::Gameplay) == this) {
        pickUp->Owner().SetPlacementObserver(nullptr, PlacementWatcher::Gameplay);
      }
    }
  }
}

const Vec3* PickUpReach::CameraPosition() {
  if (!brain_) brain_ = engine_.FindService<CameraBrain>();
  const Camera* camera = brain_ ? brain_->MainCamera() : nullptr;
  if (!camera) return nullptr;
  camera_ = camera->Owner().Position();
  return &camera_;
}

bool PickUpReach::InReach(const Vec3& at) {
  const Vec3* camera = CameraPosition();
  return !camera || Near(*camera, at);
}

int64_t PickUpReach::PatchOf(const Vec3& at) { return PatchKey(PatchIndex(at.x), PatchIndex(at.z)); }

void PickUpReach::File(PikupClosePart& pickUp) {
  if (pickUp.reach_.filed) return;
  Add(pickUp, pickUp.Owner().Position());
  Watch(pickUp.Owner(), true);
  // Room to hand back every one at once, so that the frames they come near allocate nothing.
  woken_.reserve(static_cast<size_t>(count_));
}

void PickUpReach::Withdraw(PikupClosePart& pickUp) {
  if (!pickUp.reach_.filed) return;
  Remove(pickUp);
  Watch(pickUp.Owner(), false);
}

bool PickUpReach::Holds(const PikupClosePart& pickUp) const { return pickUp.reach_.filed; }

void PickUpReach::Add(PikupClosePart& pickUp, const Vec3& at) {
  const int64_t patch = PatchOf(at);
  patches_[patch].push_back(Held{Ref<PikupClosePart>(pickUp), at});
  pickUp.reach_.patch = patch;
  pickUp.reach_.filed = true;
  ++count_;
}

void PickUpReach::Remove(PikupClosePart& pickUp) {
  auto it = patches_.find(pickUp.reach_.patch);
  if (it != patches_.end()) {
    std::vector<Held>& held = it->second;
    for (size_t i = 0; i < held.size(); ++i) {
      if (held[i].pickUp.Get() != &pickUp) continue;
      held[i] = std::move(held.back());
      held.pop_back();
      break;
    }
  }
  pickUp.reach_.filed = false;
  --count_;
}

void PickUpReach::Watch(SceneObject& object, bool watch) {
  if (!watch) {
    // Another pick-up on the same object may still be held.
    for (const auto& component : object.Components()) {
      const auto* other = dynamic_cast<const PikupClosePart*>(component.get());
      if (other && other->reach_.filed) return;
    }
  }
  object.SetPlacementObserver(watch ? this : nullptr, PlacementWatcher::Gameplay);
  // Being told of a move needs the placement read since the last one.
  if (watch) object.Position();
}

void PickUpReach::OnPlacementChanged(SceneObject& object) { moved_.emplace_back(&object); }

void PickUpReach::Refile(SceneObject& object) {
  const Vec3 at = object.Position();
  for (const auto& component : object.Components()) {
    auto* pickUp = dynamic_cast<PikupClosePart*>(component.get());
    if (!pickUp || !pickUp->reach_.filed) continue;
    Remove(*pickUp);
    Add(*pickUp, at);
  }
}

void PickUpReach::Update() {
  for (const Ref<SceneObject>& object : moved_) {
    if (SceneObject* o = object.Get()) Refile(*o);
  }
  moved_.clear();
  if (count_ == 0) return;

  woken_.clear();
  const auto take = [this](std::vector<Held>& held, size_t i) {
    if (PikupClosePart* pickUp = held[i].pickUp.Get()) pickUp->reach_.filed = false;
    woken_.push_back(std::move(held[i].pickUp));
    held[i] = std::move(held.back());
    held.pop_back();
    --count_;
  };
  if (const Vec3* camera = CameraPosition()) {
    const int32_t x = PatchIndex(camera->x), z = PatchIndex(camera->z);
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dz = -1; dz <= 1; ++dz) {
        auto it = patches_.find(PatchKey(x + dx, z + dz));
        if (it == patches_.end()) continue;
        std::vector<Held>& held = it->second;
        for (size_t i = held.size(); i-- > 0;) {
          if (Near(*camera, held[i].at)) take(held, i);
        }
      }
    }
  } else {
    // Without a camera every pick-up is within reach.
    for (auto& [key, held] : patches_) {
      for (size_t i = held.size(); i-- > 0;) take(held, i);
    }
  }
  // By index: a pick-up handed back may be filed again at once.
  for (size_t i = 0; i < woken_.size(); ++i) {
    PikupClosePart* pickUp = woken_[i].Get();
    if (!pickUp) continue;
    Watch(pickUp->Owner(), false);
    pickUp->OnReach();
  }
  woken_.clear();
}

}  // namespace lv
