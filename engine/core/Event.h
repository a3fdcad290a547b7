#pragma once
// Event<Args...>: the game's multicast callback.
//
// Raising calls the handlers that were subscribed when the raise began, in subscription
// order; a handler may subscribe or unsubscribe during a raise, effective from the next
// raise (a handler removed mid-raise is still called by the raise in progress, as with a
// snapshot of the invocation list). Handlers compare like delegates: an (object, member
// function) pair, a free function, or a callable with an explicit token. Subscribing the
// same handler twice adds it twice; unsubscribing removes the last one added and does
// nothing when it is absent. Raising never allocates: slots are marked during a raise and
// swept after the outermost one.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace lv {

template <class... Args>
class Event {
 public:
  Event() = default;
  // Copying an event would duplicate subscriptions silently; events are moved with their owner.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  /// Subscribes `(object, method)`.
  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    Slot s = MakeMember(object, method);
    Add(std::move(s));
  }
  template <class T>
  void Subscribe(const T* object, void (T::*method)(Args...) const) {
    Slot s = MakeMember(object, method);
    Add(std::move(s));
  }
  /// Subscribes a free function.
  void Subscribe(void (*function)(Args...)) {
    Slot s;
    s.object = nullptr;
    s.call = &CallFree;
    std::memcpy(s.method, &function, sizeof function);
    Add(std::move(s));
  }
  /// Subscribes any callable under `token`; unsubscribe with the same token.
  void Subscribe(const void* token, std::function<void(Args...)> callable) {
    Slot s;
    s.object = token;
    s.call = &CallFunctor;
    s.functor = std::make_shared<std::function<void(Args...)>>(std::move(callable));
    Add(std::move(s));
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    Remove(MakeMember(object, method));
  }
  template <class T>
  void Unsubscribe(const T* object, void (T::*method)(Args...) const) {
    Remove(MakeMember(object, method));
  }
  void Unsubscribe(void (*function)(Args...)) {
    Slot s;
    s.call = &CallFree;
    std::memcpy(s.method, &function, sizeof function);
    Remove(s);
  }
  void Unsubscribe(const void* token) {
    Slot s;
    s.object = token;
    s.call = &CallFunctor;
    Remove(s);
  }

  /// Removes every handler.
  void Clear() {
    if (raising_ > 0) {
      for (Slot& s : slots_) MarkRemoved(s);
    } else {
      slots_.clear();
    }
  }

  /// Number of live handlers.
  int Count() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.Live() ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  /// Calls every handler subscribed before this call, in subscription order.
  void Raise(Args... args) {
    if (slots_.empty()) return;
    const uint64_t epoch = ++epoch_;
    // Handlers subscribed during this raise land past `count`; handlers removed during it
    // are only marked, so indices stay put until the outermost raise ends.
    const size_t count = slots_.size();
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
      const Slot& slot = slots_[i];
      if (slot.removedEpoch < epoch) continue;
      // The thunk reads what it needs from the slot before it calls the handler, which may
      // subscribe and so move the slots.
      slot.call(slot, args...);
    }
    if (--raising_ == 0 && dirty_) Sweep();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  static constexpr size_t kMethodSize = 2 * sizeof(void*);

  struct Slot;
  using Thunk = void (*)(const Slot&, Args&...);
  static constexpr uint64_t kLive = UINT64_MAX;

  struct Slot {
    const void* object = nullptr;
    unsigned char method[kMethodSize] = {};
    Thunk call = nullptr;
    std::shared_ptr<std::function<void(Args...)>> functor;
    uint64_t removedEpoch = kLive;  // the epoch of the raise during which it was removed

    bool Live() const { return removedEpoch == kLive; }
    bool SameHandler(const Slot& o) const {
      if (call != o.call || object != o.object) return false;
      if (call == &CallFunctor) return true;  // token identity
      return std::memcmp(method, o.method, kMethodSize) == 0;
    }
  };

  template <class T, class M>
  static Slot MakeMember(T* object, M method) {
    static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
    Slot s;
    s.object = object;
    s.call = &CallMember<T, M>;
    std::memcpy(s.method, &method, sizeof method);
    return s;
  }

  template <class T, class M>
  static void CallMember(const Slot& s, Args&... args) {
    M method;
    std::memcpy(&method, s.method, sizeof method);
    auto* object = const_cast<std::remove_const_t<T>*>(static_cast<const T*>(s.object));
    (object->*method)(args...);
  }
  static void CallFree(const Slot& s, Args&... args) {
    void (*function)(Args...);
    std::memcpy(&function, s.method, sizeof function);
    function(args...);
  }
  static void CallFunctor(const Slot& s, Args&... args) {
    std::function<void(Args...)>* functor = s.functor.get();  // owned on the heap, stays put
    (*functor)(args...);
  }

  void Add(Slot s) { slots_.push_back(std::move(s)); }

  void Remove(const Slot& key) {
    for (size_t i = slots_.size(); i-- > 0;) {
      Slot& s = slots_[i];
      if (!s.Live() || !s.SameHandler(key)) continue;
      if (raising_ > 0) {
        MarkRemoved(s);
      } else {
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  void MarkRemoved(Slot& s) {
    if (s.Live()) s.removedEpoch = epoch_;
    dirty_ = true;
  }

  void Sweep() {
    std::erase_if(slots_, [](const Slot& s) { return !s.Live(); });
    dirty_ = false;
  }

  std::vector<Slot> slots_;
  uint64_t epoch_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace lv
