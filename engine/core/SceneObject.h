#pragma once
// SceneObject: a node of the scene hierarchy with a placement, a name, a tag, a layer and
// an active flag; it owns its components and its children (in order).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace lv {

class Scene;
class Engine;
class SceneObject;

/// Told when an object's world placement may have changed (its own placement or an
/// ancestor's was set). It hears of an object once until the object's world placement is
/// read again, so an observer reads the placement of every object it is told about.
class PlacementObserver {
 public:
  virtual void OnPlacementChanged(SceneObject& object) = 0;

 protected:
  ~PlacementObserver() = default;
};

/// Who watches an object's placement. Each has its own place on the object, so that the
/// physics world, the renderer's culling index and the game's own index of far things
/// never displace each other.
enum class PlacementWatcher : uint8_t { Physics, Drawing, Gameplay };

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  // ---- identity ------------------------------------------------------------------------
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  /// 0..31; values outside are clamped.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  Scene* GetScene() const { return scene_; }
  Engine& GetEngine() const;

  // ---- activation ----------------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Runs the enable/disable steps of every component whose state changes, down the tree.
  void SetActive(bool active);

  // ---- hierarchy -----------------------------------------------------------------------
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  /// The first child (or deeper descendant with a path "a/b") with that name.
  SceneObject* FindChild(const std::string& nameOrPath) const;
  /// Moves under `parent` (to the scene root when null), keeping the world placement or
  /// keeping the local values.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const SceneObject& ancestor) const;
  SceneObject& Root();

  /// A new active child built at once (outside a construction scope its components' hooks
  /// run as they are added).
  SceneObject& CreateChild(std::string name = "Object");

  // ---- placement -----------------------------------------------------------------------
  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r) { AssignLocalRotation(glm::normalize(r)); }
  void SetLocalScale(const Vec3& s);
  Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { AssignLocalRotation(math::FromEuler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& r);

  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;
  /// The world placement is kept until this object's or an ancestor's placement changes.
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;
  /// Moves by `delta` in world space.
  void Translate(const Vec3& delta) { SetPosition(Position() + delta); }
  /// Turns so that +z points at `target`.
  void LookAt(const Vec3& target, const Vec3& up = Vec3{0, 1, 0});

  /// The observer of `watcher` told of this object's placement changes (null for none).
  PlacementObserver* GetPlacementObserver(PlacementWatcher watcher = PlacementWatcher::Physics) const {
    return placementObservers_[static_cast<int>(watcher)];
  }
  void SetPlacementObserver(PlacementObserver* observer, PlacementWatcher watcher = PlacementWatcher::Physics) {
    placementObservers_[static_cast<int>(watcher)] = observer;
  }

  // ---- components ----------------------------------------------------------------------
  /// Adds a component built from `args`. Its OnCreate/OnEnabled run at once when the
  /// object is active and no construction scope is open.
  template <class T, class... A>
  T& AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// This object's, or its nearest ancestor's (active ones unless `includeInactive`).
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// This object's, or the first in its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// The same, added to the end of `out`: a caller that searches again and again keeps the
  /// room its last search made, and the walk itself allocates nothing once it has seen a
  /// scene that deep.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Queues destruction of this object, its children and components at the end of the frame.
  void Destroy();

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  void AttachComponent(std::unique_ptr<Component> component, uint8_t hooks);
  void RefreshActiveInHierarchy();
  void SetSceneRecursive(Scene* scene);
  void MarkDestroying();
  void AssignLocalRotation(const Quat& r);
  /// Drops the kept world placement of this object and its descendants.
  void PlacementChanged();
  void RefreshWorld() const;
  // The objects a GetComponentsInChildren walk has still to visit, one list per thread.
  static std::vector<const SceneObject*>& VisitStack();

  template <class T>
  static uint8_t HooksOf();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when placed in a scene
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  // The world placement as last worked out; an object is stale whenever its parent is.
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  mutable bool worldStale_ = true;
  PlacementObserver* placementObservers_[3] = {nullptr, nullptr, nullptr};
};

// ---- template members ---------------------------------------------------------------------

template <class T>
uint8_t SceneObject::HooksOf() {
  // A hook is "overridden" when naming it through T no longer yields Component's member.
  uint8_t hooks = 0;
  if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= Component::kFrameHook;
  if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) hooks |= Component::kPhysicsHook;
  if (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>) hooks |= Component::kAfterFrameHook;
  return hooks;
}

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component), HooksOf<T>());
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  // Depth first without recursion: an explicit stack of objects still to visit, the
  // thread's own, kept between walks. Nothing the walk calls starts another walk.
  std::vector<const SceneObject*>& stack = VisitStack();
  stack.assign(1, this);
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy_) continue;
    o->GetComponents(out);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace lv
