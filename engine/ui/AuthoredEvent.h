#pragma once
// AuthoredEvent<Owner, Args...>: an event with two listener lists, the listeners bound when
// the scene or template was authored (`persistentListeners`) and those added and removed in
// code (AddListener / RemoveListener). Invoking calls the authored ones first; only `Owner`
// invokes it.

#include <utility>

#include "engine/core/Event.h"

namespace lv {

template <class Owner, class... Args>
class AuthoredEvent {
 public:
  /// Bound by scene and template builders; called before the code listeners.
  Event<AuthoredEvent, Args...> persistentListeners;

  /// Same forms and results as EventSink::Subscribe: (object, method), a free function, or
  /// (token, callable).
  template <class... S>
  decltype(auto) AddListener(S&&... handler) {
    return listeners_.Subscribe(std::forward<S>(handler)...);
  }
  /// Same forms as EventSink::Unsubscribe; removing an absent listener does nothing.
  template <class... S>
  void RemoveListener(S&&... handler) {
    listeners_.Unsubscribe(std::forward<S>(handler)...);
  }
  void RemoveAllListeners() { listeners_.Clear(); }
  /// Listeners added in code (the authored ones not counted).
  int ListenerCount() const { return listeners_.Count(); }

 private:
  friend Owner;

  void Invoke(Args... args) {
    persistentListeners.Raise(args...);
    listeners_.Raise(args...);
  }

  Event<AuthoredEvent, Args...> listeners_;
};

}  // namespace lv
