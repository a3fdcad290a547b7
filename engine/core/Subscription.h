#pragma once
// Subscription: the handle of one event handler whose subscriber is not an engine object.
// It ends the subscription when it goes (or at Disconnect), so a subscriber that keeps it
// as a member is never called after its destruction. It may outlive its event safely.

#include <cstdint>
#include <memory>
#include <utility>

namespace lv {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  ~Subscription() { Disconnect(); }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)), drop_(other.drop_) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slots_ = std::move(other.slots_);
      id_ = std::exchange(other.id_, 0);
      drop_ = other.drop_;
    }
    return *this;
  }

  /// Removes the handler from its event; nothing happens when either is already gone.
  void Disconnect() {
    if (id_ == 0) return;
    if (std::shared_ptr<void> slots = slots_.lock()) drop_(slots.get(), id_);
    slots_.reset();
    id_ = 0;
  }

 private:
  template <class... Args>
  friend class EventSink;
  using Drop = void (*)(void* slots, uint64_t id);

  Subscription(std::weak_ptr<void> slots, uint64_t id, Drop drop) : slots_(std::move(slots)), id_(id), drop_(drop) {}

  std::weak_ptr<void> slots_;
  uint64_t id_ = 0;
  Drop drop_ = nullptr;
};

}  // namespace lv
