#pragma once
// SimplePool: reuses instances of templates instead of building and destroying them
// again. One pool per template (the object, not its name or id: two templates are two
// pools); despawned instances wait deactivated for reuse.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace lv {

class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  /// Makes sure at least `qty` inactive instances of `templ` wait in its pool.
  static void Preload(const TemplateRef& templ, SceneObject* parent, int qty);
  static void Preload(const TemplateRef& templ, int qty) { Preload(templ, nullptr, qty); }
  /// An instance of `templ` under `parent`: a waiting one, or a new "<name> (<n>)".
  static SceneObject* Spawn(const TemplateRef& templ, SceneObject* parent = nullptr);
  static SceneObject* Spawn(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                            SceneObject* parent = nullptr);
  /// Returns the object to the pool that made it; an object no pool made is destroyed.
  static void Despawn(SceneObject& object);

  /// Drops the template's pool (a template made for one level goes with it). Its instances
  /// are left as they are; one handed back later is destroyed as no pool's.
  static void Forget(const Template& templ);

  /// Number of instances waiting in the template's pool (0 when it has none).
  static int InactiveCount(const Template& templ);

 private:
  class Pool {
   public:
    Pool(TemplateRef templ, int initialQty);
    SceneObject* Spawn(SceneObject* parent, const Vec3* position, const Quat* rotation);
    void Despawn(SceneObject& object);
    bool IsMember(const SceneObject& object) const;
    int InactiveCount() const { return static_cast<int>(_inactive.size()); }

   private:
    int _nextId = 1;
    std::vector<Ref<SceneObject>> _inactive;  // a stack: the last despawned is reused first
    std::vector<Ref<SceneObject>> MemberIDs;  // every instance made here; dead ones read null
    TemplateRef _template;
  };

  static void Init(const TemplateRef& templ, int qty);
  static SceneObject* SpawnFrom(const TemplateRef& templ, SceneObject* parent, const Vec3* position,
                                const Quat* rotation);

  // Pools live as long as the engine: the engine's static reset clears them.
  // Each pool holds its template, so a key never outlives the template it names.
  static inline std::unique_ptr<std::map<const Template*, Pool>> _pools;
};

/// The shortcut for scene objects: `Despawn(coin)` returns it to its pool.
inline void Despawn(SceneObject& object) { SimplePool::Despawn(object); }

}  // namespace lv
