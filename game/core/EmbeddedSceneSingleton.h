#pragma once
// EmbeddedSceneSingleton<T>: the static instance slot of a manager type T. The first live
// candidate wins: it is moved to the hierarchy root and persists across scene loads; a
// later candidate built while the winner lives has its whole scene object destroyed.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/core/SingletonUtility.h"

namespace lv {

template <class T>
class EmbeddedSceneSingleton {
 public:
  /// Adopts `creator` (possibly null) when no live instance is held, else destroys the
  /// creator's scene object unless it already is the held instance.
  explicit EmbeddedSceneSingleton(T* creator) {
    SingletonUtility::WarningMessage(creator);
    RegisterReset();
    if (!IsAlive(S_Instance_)) {
      S_Instance_ = Ref<T>(creator);
      if (creator) creator->GetEngine().Scenes().Persist(creator->Owner());
      return;
    }
    if (S_Instance_.Get() != creator && creator) creator->Owner().Destroy();
  }

  /// The adopted instance (shared by every wrapper of T); null before the first adoption
  /// and once the adopted instance has been destroyed.
  T* _Instance() const { return S_Instance_.Get(); }

 private:
  static void RegisterReset() {
    // The slot lives for the process; each engine (each test) must start with it empty.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddStaticReset([] { S_Instance_.Reset(); });
  }

  static inline Ref<T> S_Instance_;
};

}  // namespace lv
