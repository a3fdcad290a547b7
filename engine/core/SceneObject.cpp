/*
 * Implements a tree whose nodes own their children and components, with activity, scene and world
 * placement flowing from parent to child. RefreshActiveInHierarchy pushes activity down at once
 * and tells the engine of each change. Placement is lazy: the local setters mark the subtree stale
 * through PlacementChanged, and the next read works it out in RefreshWorld, parents first. World
 * setters convert to local values and go through the local ones. An object must be in a scene
 * before it uses the engine, which it reaches through scene_.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace lv {

std::vector<const SceneObject*>& SceneObject::VisitStack() {
  // One list serves the walks for every component type on a thread, so a walk started inside
  // another would overwrite it.
  thread_local std::vector<const SceneObject*> stack;
  return stack;
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go with their owner; components first so none of them sees
  // a half-destroyed hierarchy.
  components_.clear();
  children_.clear();
}

Engine& SceneObject::GetEngine() const { return scene_->GetEngine(); }

void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // The flag is kept even under an inactive parent, where it changes nothing yet; it counts once
  // the parent becomes active.
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
  const bool now = activeSelf_ && parentActive && !destroying_;
  // Stopping here skips the children too, as their state depends on this one only through
  // activeInHierarchy_. It also keeps a new object without a scene from reaching GetEngine.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = GetEngine();
  if (now) {
    engine.ObjectActivated(*this);
  } else {
    engine.ObjectDeactivated(*this);
  }
  // Index walk: hooks may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string::npos) return child.get();
    // On a miss the loop goes on to the next child of the same name: for "a/b" with two children
    // "a", the second is searched if the first has no "b".
    if (SceneObject* deeper = child->FindChild(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  // Moving under itself or a descendant would make a cycle of ownership, so such calls do nothing.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before the links change. The read also clears worldStale_, without which PlacementChanged
  // below would return early and tell no observer.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = scene_->Release(*this);
  }

  parent_ = parent;
  PlacementChanged();
  if (parent) {
    parent->children_.push_back(std::move(self));
    // The scene must be right before RefreshActiveInHierarchy runs, because the engine is reached
    // through it.
    SetSceneRecursive(parent->scene_);
  } else {
    scene_->Adopt(std::move(self));
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1};
    // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local 0.5.
    // On an axis where the parent's scale is 0, the world value is taken as it is.
    SetLocalScale(Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z});
  }
  RefreshActiveInHierarchy();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  if (from < 0) return;
  // The index is the final position, counted after the removal. In a list of 4, index 9 becomes 3,
  // which is the end of the 3 entries left after the erase.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *child;
  child->parent_ = this;
  child->scene_ = scene_;
  children_.push_back(std::move(child));
  // The child starts inactive and stale, so this call announces it if the parent is active, and
  // its placement needs no invalidation.
  ref.RefreshActiveInHierarchy();
  return ref;
}

// ---- placement ----------------------------------------------------------------------------

void SceneObject::SetLocalPosition(const Vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  PlacementChanged();
}

void SceneObject::AssignLocalRotation(const Quat& r) {
  if (r == localRotation_) return;
  localRotation_ = r;
  PlacementChanged();
}

void SceneObject::SetLocalScale(const Vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  PlacementChanged();
}

void SceneObject::PlacementChanged() {
  // A stale object's descendants are stale too and their observers have heard of it.
  if (worldStale_) return;
  // Set before the observers are called, so one that reads the placement at once clears it again
  // and will hear of the next change.
  worldStale_ = true;
  for (PlacementObserver* observer : placementObservers_) {
    if (observer) observer->OnPlacementChanged(*this);
  }
  for (const auto& child : children_) child->PlacementChanged();
}

void SceneObject::RefreshWorld() const {
  if (!worldStale_) return;
  Mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the rotation's columns applies scale first, then rotation, then the translation in
  // column 3. A child at local x 1 under an unrotated parent at x 5 with scale 2 lands at 5 + 2 *
  // 1 = 7.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1);
  if (parent_) {
    // The parent must be fresh before its values are used. This also keeps the rule that a fresh
    // object never has a stale parent, on which the early return in PlacementChanged relies.
    parent_->RefreshWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = false;
}

const Mat4& SceneObject::LocalToWorld() const {
  RefreshWorld();
  return world_;
}

Mat4 SceneObject::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 SceneObject::Position() const {
  // Needed even for a root, whose answer is its local position: it clears worldStale_, so that
  // observers hear of the next move.
  RefreshWorld();
  return parent_ ? Vec3(world_[3]) : localPosition_;
}

Quat SceneObject::Rotation() const {
  RefreshWorld();
  return worldRotation_;
}

Vec3 SceneObject::LossyScale() const {
  RefreshWorld();
  return worldScale_;
}

void SceneObject::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(world, 1)) : world);
}

void SceneObject::SetRotation(const Quat& world) {
  // Inverts the product in RefreshWorld: world = parent * local, so local = inverse(parent) *
  // world. Normalizing keeps rounding errors from building up.
  AssignLocalRotation(glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world));
}

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  SetPosition(p);
  SetRotation(r);
}

Vec3 SceneObject::Forward() const { return Rotation() * Vec3{0, 0, 1}; }
Vec3 SceneObject::Right() const { return Rotation() * Vec3{1, 0, 0}; }
Vec3 SceneObject::Up() const { return Rotation() * Vec3{0, 1, 0}; }

// The 1 in w lets the translation apply to points. Directions use the rotation alone, so scale
// does not change their length.
Vec3 SceneObject::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
Vec3 SceneObject::TransformDirection(const Vec3& local) const { return Rotation() * local; }
Vec3 SceneObject::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

void SceneObject::LookAt(const Vec3& target, const Vec3& up) { SetRotation(math::LookRotation(target - Position(), up)); }

// ---- components ---------------------------------------------------------------------------

void SceneObject::AttachComponent(std::unique_ptr<Component> component, uint8_t hooks) {
  Component& c = *component;
  c.owner_ = this;
  c.hooks_ = hooks;
  components_.push_back(std::move(component));
  // Comes last because hooks may run inside it, and they need the owner set and the component
  // findable through GetComponent.
  GetEngine().Attach(c);
}

void SceneObject::Destroy() { GetEngine().Destroy(*this); }

void SceneObject::MarkDestroying() {
  // Only sets flags down the subtree and runs no hooks; activeInHierarchy_ drops at the next
  // RefreshActiveInHierarchy, which reads destroying_.
  destroying_ = true;
  for (auto& c : components_) c->destroying_ = true;
  for (auto& child : children_) child->MarkDestroying();
}

}  // namespace lv
