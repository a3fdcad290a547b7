#pragma once
// Event<Owner, Args...>: the game's multicast callback. Everyone subscribes through its
// public face, EventSink<Args...>; only `Owner` raises it.
//
// Raising calls the handlers that were subscribed when the raise began, in subscription
// order; a handler may subscribe or unsubscribe during a raise, effective from the next
// raise (a handler removed mid-raise is still called by the raise in progress, as with a
// snapshot of the invocation list). Handlers compare like delegates: an (object, member
// function) pair, a free function, or a callable with an explicit token. Subscribing the
// same handler twice adds it twice; unsubscribing removes the last one added and does
// nothing when it is absent. Raising never allocates: slots are marked during a raise and
// swept after the outermost one.
//
// A handler is never called after its subscriber is gone. When the subscriber (or the
// token of a callable) is an engine object, the slot holds a Ref to it and dies with it.
// Any other subscriber gets a Subscription back and keeps it as long as it listens; the
// handler ends with the Subscription.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace lv {

/// A subscriber whose lifetime the engine tracks (scene objects, components).
template <class T>
concept EngineObject = std::is_base_of_v<Object, std::remove_cv_t<T>>;

template <class... Args>
class EventSink {
 public:
  EventSink() = default;
  // Copying an event would duplicate subscriptions silently; events are moved with their owner.
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;
  EventSink(EventSink&&) noexcept = default;
  EventSink& operator=(EventSink&&) noexcept = default;

  /// Subscribes `(object, method)` of an engine object, until Unsubscribe or its destruction.
  template <EngineObject T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    Add(MakeMember(object, method), object);
  }
  template <EngineObject T>
  void Subscribe(const T* object, void (T::*method)(Args...) const) {
    Add(MakeMember(object, method), object);
  }
  /// Subscribes `(object, method)` of any other object, until Unsubscribe or the end of the
  /// returned Subscription.
  template <class T>
    requires(!EngineObject<T>)
  Subscription Subscribe(T* object, void (T::*method)(Args...)) {
    return Connect(MakeMember(object, method));
  }
  template <class T>
    requires(!EngineObject<T>)
  Subscription Subscribe(const T* object, void (T::*method)(Args...) const) {
    return Connect(MakeMember(object, method));
  }
  /// Subscribes a free function.
  void Subscribe(void (*function)(Args...)) { Add(MakeFree(function), nullptr); }
  /// Subscribes any callable under `token`; unsubscribe with the same token. An engine
  /// object as token also bounds the callable's life; any other token gets a Subscription.
  template <EngineObject T>
  void Subscribe(T* token, std::function<void(Args...)> callable) {
    Add(MakeFunctor(token, std::move(callable)), token);
  }
  template <class T>
    requires(!EngineObject<T>)
  Subscription Subscribe(T* token, std::function<void(Args...)> callable) {
    return Connect(MakeFunctor(token, std::move(callable)));
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    Remove(MakeMember(object, method));
  }
  template <class T>
  void Unsubscribe(const T* object, void (T::*method)(Args...) const) {
    Remove(MakeMember(object, method));
  }
  void Unsubscribe(void (*function)(Args...)) { Remove(MakeFree(function)); }
  void Unsubscribe(const void* token) {
    Slot s;
    s.object = token;
    s.call = &CallFunctor;
    Remove(s);
  }

  /// Number of live handlers.
  int Count() const {
    int n = 0;
    if (slots_) {
      for (const Slot& s : slots_->list) n += s.Live() ? 1 : 0;
    }
    return n;
  }
  bool Empty() const { return Count() == 0; }

 protected:
  /// Calls every handler subscribed before this call, in subscription order.
  void Raise(Args... args) {
    Slots* slots = slots_.get();
    if (!slots || slots->list.empty()) return;
    const uint64_t epoch = ++slots->epoch;
    // Handlers subscribed during this raise land past `count`; handlers removed during it
    // are only marked, so indices stay put until the outermost raise ends.
    const size_t count = slots->list.size();
    ++slots->raising;
    for (size_t i = 0; i < count; ++i) {
      Slot& slot = slots->list[i];
      if (slot.removedEpoch < epoch) continue;
      if (slot.tied && !slot.subscriber) {
        // Its subscriber was destroyed without unsubscribing: the slot goes with it.
        slot.removedEpoch = 0;
        slots->dirty = true;
        continue;
      }
      // The thunk reads what it needs from the slot before it calls the handler, which may
      // subscribe and so move the slots.
      slot.call(slot, args...);
    }
    if (--slots->raising == 0 && slots->dirty) slots->Sweep();
  }

  /// Removes every handler.
  void Clear() {
    if (!slots_) return;
    if (slots_->raising > 0) {
      for (Slot& s : slots_->list) slots_->MarkRemoved(s);
    } else {
      slots_->list.clear();
    }
  }

 private:
  static constexpr size_t kMethodSize = 2 * sizeof(void*);

  struct Slot;
  using Thunk = void (*)(const Slot&, Args&...);
  static constexpr uint64_t kLive = UINT64_MAX;

  struct Slot {
    const void* object = nullptr;
    unsigned char method[kMethodSize] = {};
    Thunk call = nullptr;
    std::unique_ptr<std::function<void(Args...)>> functor;  // on the heap, so it stays put
    Ref<const Object> subscriber;                           // set when `tied`
    bool tied = false;
    uint64_t id = 0;
    uint64_t removedEpoch = kLive;  // the epoch of the raise during which it was removed

    bool Live() const { return removedEpoch == kLive && !(tied && !subscriber); }
    bool SameHandler(const Slot& o) const {
      if (call != o.call || object != o.object) return false;
      if (call == &CallFunctor) return true;  // token identity
      return std::memcmp(method, o.method, kMethodSize) == 0;
    }
  };

  // The slot list lives on the heap so that a Subscription can find it (or see it gone)
  // whatever happens to the event that holds it.
  struct Slots {
    std::vector<Slot> list;
    uint64_t epoch = 0;
    uint64_t lastId = 0;
    int raising = 0;
    bool dirty = false;

    void Remove(size_t i) {
      if (raising > 0) {
        MarkRemoved(list[i]);
      } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    void MarkRemoved(Slot& s) {
      if (s.Live()) s.removedEpoch = epoch;
      dirty = true;
    }
    void Sweep() {
      std::erase_if(list, [](const Slot& s) { return !s.Live(); });
      dirty = false;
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
  static Slot MakeFree(void (*function)(Args...)) {
    Slot s;
    s.call = &CallFree;
    std::memcpy(s.method, &function, sizeof function);
    return s;
  }
  static Slot MakeFunctor(const void* token, std::function<void(Args...)> callable) {
    Slot s;
    s.object = token;
    s.call = &CallFunctor;
    s.functor = std::make_unique<std::function<void(Args...)>>(std::move(callable));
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
    std::function<void(Args...)>* functor = s.functor.get();
    (*functor)(args...);
  }

  Slots& Storage() {
    if (!slots_) slots_ = std::make_shared<Slots>();
    return *slots_;
  }

  uint64_t Add(Slot s, const Object* subscriber) {
    Slots& slots = Storage();
    if (subscriber) {
      s.subscriber = subscriber;
      s.tied = true;
    }
    s.id = ++slots.lastId;
    slots.list.push_back(std::move(s));
    return slots.lastId;
  }

  Subscription Connect(Slot s) {
    const uint64_t id = Add(std::move(s), nullptr);
    return Subscription(std::weak_ptr<void>(slots_), id, &DropById);
  }

  static void DropById(void* storage, uint64_t id) {
    Slots& slots = *static_cast<Slots*>(storage);
    for (size_t i = slots.list.size(); i-- > 0;) {
      if (slots.list[i].id != id) continue;
      if (slots.list[i].Live()) slots.Remove(i);
      return;
    }
  }

  void Remove(const Slot& key) {
    if (!slots_) return;
    for (size_t i = slots_->list.size(); i-- > 0;) {
      const Slot& s = slots_->list[i];
      if (!s.Live() || !s.SameHandler(key)) continue;
      slots_->Remove(i);
      return;
    }
  }

  std::shared_ptr<Slots> slots_;
};

/// The event itself: its owner raises and clears it, everyone else only subscribes.
template <class Owner, class... Args>
class Event : public EventSink<Args...> {
  friend Owner;
  using EventSink<Args...>::Raise;
  using EventSink<Args...>::Clear;
};

}  // namespace lv
