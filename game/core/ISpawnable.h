#pragma once
// ISpawnable: a component on a pooled object that wants to hear when the pool hands the
// object out (OnSpawn) and takes it back (OnDespawn).

namespace lv {

class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

}  // namespace lv
