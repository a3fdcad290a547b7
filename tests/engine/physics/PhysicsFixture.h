#pragma once
// A small physics scene for the tests: an engine on a manual clock, helpers that make
// objects with shapes and bodies, and a probe component that records contacts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CapsuleShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereShape.h"

namespace lv {

/// Records every contact delivered to its object.
class ContactProbe : public Component {
 public:
  struct Entry {
    bool trigger;
    std::string other;
    Contact contact;
  };
  void OnTriggerContact(const Contact& c) override { entries.push_back({true, c.other->Name(), c}); }
  void OnCollisionContact(const Contact& c) override { entries.push_back({false, c.other->Name(), c}); }
  int Count(bool trigger) const {
    int n = 0;
    for (const Entry& e : entries) n += e.trigger == trigger ? 1 : 0;
    return n;
  }
  std::vector<Entry> entries;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsWorld& World() { return engine.Service<PhysicsWorld>(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kStep);
  }
  SceneObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  /// A flat square of custom triangles, `half` units out from the origin in x and z, facing +y.
  static MeshRef Quad(float half) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetGeometry({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
    return mesh;
  }

  Engine engine;
};

}  // namespace lv
