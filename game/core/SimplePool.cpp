/*
 * Recycles template instances through one static map of pools, created on first use and dropped by
 * the engine's static reset. Spawning takes a waiting instance from the template's pool or
 * instantiates a new one; despawning searches the pools for the one that made the object and puts
 * it back. Components hear of both through ISpawnable.
 */
#include "game/core/SimplePool.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ISpawnable.h"

namespace lv {
namespace {

// Only the first matching component on the object itself is found; children are not searched.
ISpawnable* FindSpawnable(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (auto* s = dynamic_cast<ISpawnable*>(c.get())) return s;
  }
  return nullptr;
}

}  // namespace

// The quantity only reserves room in the list; no instance is built here.
SimplePool::Pool::Pool(TemplateRef templ, int initialQty) : _template(std::move(templ)) {
  _inactive.reserve(initialQty > 0 ? static_cast<size_t>(initialQty) : 0);
}

SceneObject* SimplePool::Pool::Spawn(SceneObject* parent, const Vec3* position, const Quat* rotation) {
  SceneObject* instance = nullptr;
  // Each pass either pops one waiting entry or builds a new instance, so the loop ends even if
  // every waiting entry is dead.
  while (!instance) {
    if (_inactive.empty()) {
      instance = &_template->Instantiate(parent);
      instance->SetName(_template->Name() + " (" + std::to_string(_nextId) + ")");
      ++_nextId;
      MemberIDs.emplace_back(instance);
      break;
    }
    // An instance someone else destroyed meanwhile reads null: skip it.
    instance = _inactive.back().Get();
    _inactive.pop_back();
    if (instance && instance->IsDestroying()) instance = nullptr;
  }
  instance->SetParent(parent, true);
  instance->SetActive(true);
  if (position && rotation) {
    instance->SetPosition(*position);
    instance->SetRotation(*rotation);
  }
  // Called last, so OnSpawn sees the object already parented, activated and, when both position
  // and rotation were given, placed.
  if (ISpawnable* spawnable = FindSpawnable(*instance)) spawnable->OnSpawn();
  return instance;
}

void SimplePool::Pool::Despawn(SceneObject& object) {
  // OnDespawn runs before this call deactivates the object.
  if (ISpawnable* spawnable = FindSpawnable(object)) spawnable->OnDespawn();
  object.SetActive(false);
  _inactive.emplace_back(&object);
}

bool SimplePool::Pool::IsMember(const SceneObject& object) const {
  for (const auto& member : MemberIDs) {
    if (member.Get() == &object) return true;
  }
  return false;
}

void SimplePool::Init(const TemplateRef& templ, int qty) {
  if (!_pools) {
    _pools = std::make_unique<std::map<const Template*, Pool>>();
    Engine::AddStaticReset([] { _pools.reset(); });
  }
  // An existing pool is kept as it is, and `qty` is then ignored.
  if (!templ || _pools->count(templ.get())) return;
  _pools->emplace(templ.get(), Pool(templ, qty));
}

SceneObject* SimplePool::SpawnFrom(const TemplateRef& templ, SceneObject* parent, const Vec3* position,
                                   const Quat* rotation) {
  Init(templ, DEFAULT_POOL_SIZE);
  if (!templ) return nullptr;
  // Init has just ensured the entry exists, so at() finds it.
  return _pools->at(templ.get()).Spawn(parent, position, rotation);
}

void SimplePool::Preload(const TemplateRef& templ, SceneObject* parent, int qty) {
  Init(templ, qty);
  if (!templ) return;
  std::vector<SceneObject*> spawned;
  for (int i = 0; i < qty; ++i) spawned.push_back(SpawnFrom(templ, parent, nullptr, nullptr));
  // Returned only after all are spawned; despawning inside the loop would hand out the same
  // instance again. With 2 waiting and `qty` 3, both are taken and one is built, leaving 3.
  for (SceneObject* o : spawned) Despawn(*o);
}

SceneObject* SimplePool::Spawn(const TemplateRef& templ, SceneObject* parent) {
  return SpawnFrom(templ, parent, nullptr, nullptr);
}

SceneObject* SimplePool::Spawn(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                               SceneObject* parent) {
  return SpawnFrom(templ, parent, &position, &rotation);
}

void SimplePool::Despawn(SceneObject& object) {
  if (_pools) {
    for (auto& [templ, pool] : *_pools) {
      if (pool.IsMember(object)) {
        pool.Despawn(object);
        return;
      }
    }
  }
  Log::Message("Object '" + object.Name() + "' wasn't spawned from a pool. Destroying it instead.");
  object.Destroy();
}

void SimplePool::Forget(const Template& templ) {
  if (_pools) _pools->erase(&templ);
}

int SimplePool::InactiveCount(const Template& templ) {
  if (!_pools) return 0;
  auto it = _pools->find(&templ);
  return it == _pools->end() ? 0 : it->second.InactiveCount();
}

}  // namespace lv
