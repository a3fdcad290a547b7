#pragma once
// Template: a named builder of a scene-object hierarchy with a stable int identity.
// Instantiating one builds a fresh copy; the builder wires the references inside it.
// Lifecycle hooks of the new components run once the whole hierarchy is built and placed.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace lv {

class SceneObject;

class Template {
 public:
  /// Fills `root` (already named after the template) with components and children.
  using Builder = std::function<void(SceneObject& root)>;

  /// Identity from a stable hash of the name, the same on every run.
  Template(std::string name, Builder builder);
  Template(int id, std::string name, Builder builder);

  int Id() const { return id_; }
  const std::string& Name() const { return name_; }

  /// A fresh copy as a child of `parent` (a root of the active scene when null), with the
  /// placement the builder gave it taken as local (`worldPositionStays` false) or world.
  SceneObject& Instantiate(SceneObject* parent = nullptr, bool worldPositionStays = false) const;
  /// A fresh copy at a world position and rotation.
  SceneObject& Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr) const;

  static int StableId(const std::string& name);

 private:
  int id_;
  std::string name_;
  Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

/// Convenience for building templates in code.
TemplateRef MakeTemplate(std::string name, Template::Builder builder);

}  // namespace lv
