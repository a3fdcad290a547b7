/*
 * Holds the collected objects in a vector, oldest at the front and newest at the back, and drops
 * an entry whenever it destroys the object behind it.
 */
#include "game/generation/DefaultCollector.h"

#include <algorithm>

namespace lv {
namespace {

// Objects destroyed elsewhere stay in the list as null entries until cleared.
void DestroyIfAlive(const Ref<SceneObject>& object) {
  if (SceneObject* o = object.Get()) o->Destroy();
}

}  // namespace

void DefaultCollector::Clear() {
  for (const Ref<SceneObject>& object : collection) DestroyIfAlive(object);
  collection.clear();
}

void DefaultCollector::Clear(const Ref<SceneObject>& object) {
  if (!object) return;
  auto it = std::find(collection.begin(), collection.end(), object);
  if (it == collection.end()) return;
  // Copied before the erase, which invalidates the iterator and would also change `object` if the
  // caller passed an entry of this very list.
  Ref<SceneObject> found = *it;
  collection.erase(it);
  DestroyIfAlive(found);
}

void DefaultCollector::ClearFirst() {
  if (collection.empty()) return;
  DestroyIfAlive(collection.front());
  collection.erase(collection.begin());
}

void DefaultCollector::ClearLast() {
  if (collection.empty()) return;
  DestroyIfAlive(collection.back());
  collection.pop_back();
}

SceneObject* DefaultCollector::FirstCollectedEntity() const {
  // Null does not prove the list empty: the oldest entry may belong to an object destroyed
  // elsewhere.
  return collection.empty() ? nullptr : collection.front().Get();
}

SceneObject* DefaultCollector::LastCollectedEntity() const {
  return collection.empty() ? nullptr : collection.back().Get();
}

}  // namespace lv
