#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/StableHash.h"

namespace lv {

int Template::StableId(const std::string& name) { return StableHash(name) & 0x7FFFFFFF; }

Template::Template(std::string name, Builder builder)
    : id_(StableId(name)), name_(std::move(name)), builder_(std::move(builder)) {}

Template::Template(int id, std::string name, Builder builder)
    : id_(id), name_(std::move(name)), builder_(std::move(builder)) {}

SceneObject& Template::Instantiate(SceneObject* parent, bool worldPositionStays) const {
  Engine& engine = Engine::Current();
  Engine::ConstructionScope scope(engine);
  SceneObject& root = engine.CreateObject(name_);
  if (builder_) builder_(root);
  if (parent) root.SetParent(parent, worldPositionStays);
  return root;
}

SceneObject& Template::Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent) const {
  Engine& engine = Engine::Current();
  Engine::ConstructionScope scope(engine);
  SceneObject& root = engine.CreateObject(name_);
  if (builder_) builder_(root);
  if (parent) root.SetParent(parent, false);
  root.SetPositionAndRotation(position, rotation);
  return root;
}

TemplateRef MakeTemplate(std::string name, Template::Builder builder) {
  return std::make_shared<const Template>(std::move(name), std::move(builder));
}

}  // namespace lv
