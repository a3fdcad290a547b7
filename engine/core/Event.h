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
    for (const Slot& s : slots_) n += s.removedEpoch == 0 ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  /// Calls every handler subscribed before this call, in subscription order.
  void Raise(Args... args) {
    if (slots_.empty()) return;
    const uint64_t epoch = ++epoch_;
    const size_t count = slots_.size();
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
      // Copy: a handler may subscribe and so move the vector under us.
      const Slot& ref = slots_[i];
      if (ref.addedEpoch >= epoch) continue;
      if (ref.removedEpoch != 0 && ref.removedEpoch < epoch) continue;
      CallData data{ref.object, {}, ref.functor.get()};
      std::memcpy(data.method, ref.method, sizeof data.method);
      auto call = ref.call;
      call(data, args...);
    }
    if (--raising_ == 0 && dirty_) Sweep();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  static constexpr size_t kMethodSize = 2 * sizeof(void*);

  struct CallData {
    const void* object;
    unsigned char method[kMethodSize];
    std::function<void(Args...)>* functor;
  };
  using Thunk = void (*)(const CallData&, Args&...);

  struct Slot {
    const void* object = nullptr;
    unsigned char method[kMethodSize] = {};
    Thunk call = nullptr;
    std::shared_ptr<std::function<void(Args...)>> functor;
    uint64_t addedEpoch = 0;
    uint64_t removedEpoch = 0;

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
  static void CallMember(const CallData& d, Args&... args) {
    M method;
    std::memcpy(&method, d.method, sizeof method);
    (const_cast<std::remove_const_t<T>*>(static_cast<const T*>(d.object))->*method)(args...);
  }
  static void CallFree(const CallData& d, Args&... args) {
    void (*function)(Args...);
    std::memcpy(&function, d.method, sizeof function);
    function(args...);
  }
  static void CallFunctor(const CallData& d, Args&... args) { (*d.functor)(args...); }

  void Add(Slot s) {
    s.addedEpoch = epoch_;
    slots_.push_back(std::move(s));
  }

  void Remove(const Slot& key) {
    for (size_t i = slots_.size(); i-- > 0;) {
      Slot& s = slots_[i];
      if (s.removedEpoch != 0 || !s.SameHandler(key)) continue;
      if (raising_ > 0) {
        MarkRemoved(s);
      } else {
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  void MarkRemoved(Slot& s) {
    if (s.removedEpoch == 0) s.removedEpoch = epoch_;
    dirty_ = true;
  }

  void Sweep() {
    std::erase_if(slots_, [](const Slot& s) { return s.removedEpoch != 0; });
    dirty_ = false;
  }

  std::vector<Slot> slots_;
  uint64_t epoch_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace lv
