#pragma once
// Object: the base of everything the engine owns (scene objects and components), and
// Ref<T>, the non-owning handle that reads as null once its object is destroyed.

#include <memory>
#include <type_traits>

namespace lv {

class Object;

/// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectAnchor {
  Object* object;
};

class Object {
 public:
  Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
  virtual ~Object() { anchor_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// True from Destroy until the end of the frame, when the object really goes.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class SceneObject;
  friend class Component;
  template <class T>
  friend class Ref;

  std::shared_ptr<ObjectAnchor> anchor_;
  bool destroying_ = false;
};

/// Non-owning handle to an engine object. Equal to null once the object is destroyed;
/// until the end of the frame in which Destroy was called it still reads as alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) anchor_ = static_cast<const Object*>(object)->anchor_;
  }
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The object, or null when it was never set or has been destroyed.
  T* Get() const {
    return anchor_ && anchor_->object ? static_cast<T*>(anchor_->object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }

  void Reset() { anchor_.reset(); }

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
};

/// The liveness test: true while the object behind `ref` exists.
template <class T>
bool IsAlive(const Ref<T>& ref) {
  return ref.Get() != nullptr;
}

}  // namespace lv
