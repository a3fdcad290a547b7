#pragma once
// Template: a named builder of a scene-object hierarchy with a stable int identity.
// Instantiating one builds a fresh copy; the builder wires the references inside it.
// Lifecycle hooks of the new components run once the whole hierarchy is built and placed.
//
// Identity: each template object is a template of its own (pools and piece selection go
// by the object, whatever the name). Its id, the same on every run, hashes the name with
// the template's source: the asset and position it was read from, or the line of code
// that made it. Templates built again from one source share the id; two live templates
// of different sources whose ids meet are a clash, reported, and the newer one moves to
// the next free id.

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

  /// Identity from a stable hash of the name and `source` (empty: the name alone).
  Template(std::string name, std::string source, Builder builder);
  /// An explicit id, kept as given; another live template holding it is reported.
  Template(int id, std::string name, Builder builder);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  int Id() const { return id_; }
  const std::string& Name() const { return name_; }
  /// Where the template comes from, e.g. "generation pieces[3]" or "EffectsRig.cpp:37".
  const std::string& Source() const { return source_; }

  /// A fresh copy as a child of `parent` (a root of the active scene when null), with the
  /// placement the builder gave it taken as local (`worldPositionStays` false) or world.
  SceneObject& Instantiate(SceneObject* parent = nullptr, bool worldPositionStays = false) const;
  /// A fresh copy at a world position and rotation.
  SceneObject& Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr) const;

  /// The id a template of this name and source gets when no live template clashes with it.
  static int StableId(const std::string& name, const std::string& source = {});

 private:
  int id_;
  std::string name_;
  std::string source_;
  Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

/// Builds a template in code; its source is the calling line (file name and line). The
/// compiler's builtins name the caller, as std::source_location would; the standard
/// libraries of the fuzzing and browser toolchains do not have that yet.
TemplateRef MakeTemplate(std::string name, Template::Builder builder, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE());
/// Builds a template read from an asset; `source` names the asset and the position in it.
TemplateRef MakeTemplate(std::string name, std::string source, Template::Builder builder);

}  // namespace lv
