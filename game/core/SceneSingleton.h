#pragma once
// SceneSingleton<T>: base of every manager component; T is the manager class itself, so
// each manager type has its own static slot. `T::Instance()` finds and adopts the first
// active T in the loaded scenes; it never creates one.
//
//   class ScoreManager : public SceneSingleton<ScoreManager> {
//     void OnCreate() override { SceneSingleton::OnCreate(); /* own set-up */ }
//   };

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/core/EmbeddedSceneSingleton.h"

namespace lv {

template <class T>
class SceneSingleton : public Component {
 public:
  /// The adopted manager, or null when none is adopted yet and none is active (the next
  /// read searches again), after shutdown began without one, or once it is destroyed.
  static T* Instance() {
    if (!s_Singleton_ && !shuttingDown) Init();
    return s_Singleton_ ? s_Singleton_->_Instance() : nullptr;
  }

  /// True once any T was destroyed or (unless T replaces OnQuit) the application quit.
  static bool IsShuttingDown() { return shuttingDown; }

  /// Registers this component unless a manager of T is already registered; a duplicate
  /// stays where it is as an ordinary component.
  void OnCreate() override {
    if (s_Singleton_) return;
    Store(static_cast<T*>(this));
  }
  void OnQuit() override { shuttingDown = true; }
  void OnDestroyed() override { shuttingDown = true; }

 private:
  static void Init() {
    if (!Engine::HasCurrent()) return;
    T* found = Engine::Current().FindObjectOfType<T>();
    if (!found) return;  // nothing stored: the next read searches again
    Store(found);
  }

  static void Store(T* creator) {
    RegisterReset();
    s_Singleton_ = std::make_unique<EmbeddedSceneSingleton<T>>(creator);
  }

  static void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddStaticReset([] {
      s_Singleton_.reset();
      shuttingDown = false;
    });
  }

  static inline std::unique_ptr<EmbeddedSceneSingleton<T>> s_Singleton_;
  static inline bool shuttingDown = false;
};

}  // namespace lv
