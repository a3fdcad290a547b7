#pragma once
// AuthoredEvent<Args...>: an event with two listener lists, the listeners bound when the
// scene or template was authored (`persistentListeners`) and those added and removed in
// code (AddListener / RemoveListener). Invoking calls the authored ones first.

#include <utility>

#include "engine/core/Event.h"

namespace lv {

template <class... Args>
class AuthoredEvent {
 public:
  /// Bound by scene and template builders; called before the code listeners.
  Event<Args...> persistentListeners;

  /// Same forms as Event::Subscribe: (object, method), a free function, or (token, callable).
  template <class... S>
  void AddListener(S&&... handler) {
    listeners_.Subscribe(std::forward<S>(handler)...);
  }
  /// Same forms as Event::Unsubscribe; removing an absent listener does nothing.
  template <class... S>
  void RemoveListener(S&&... handler) {
    listeners_.Unsubscribe(std::forward<S>(handler)...);
  }
  void RemoveAllListeners() { listeners_.Clear(); }
  /// Listeners added in code (the authored ones not counted).
  int ListenerCount() const { return listeners_.Count(); }

  void Invoke(Args... args) {
    persistentListeners.Raise(args...);
    listeners_.Raise(args...);
  }

 private:
  Event<Args...> listeners_;
};

}  // namespace lv
