#pragma once
// InlineFunction<R(A...)>: a move-only callable that keeps small callables (up to
// kInlineCapacity bytes, e.g. a lambda capturing `this` and a few values) inside itself,
// so that starting a tween with callbacks does not touch the heap. Larger callables still
// work; they are boxed on the heap.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace lv {

inline constexpr std::size_t kInlineCapacity = 48;

template <class Signature>
class InlineFunction;

template <class R, class... A>
class InlineFunction<R(A...)> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>>>
  InlineFunction(F&& f) {
    Emplace<D>(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  R operator()(A... args) const { return invoke_(const_cast<void*>(static_cast<const void*>(storage_)), args...); }

  void Reset() {
    if (manage_) manage_(storage_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  template <class D>
  static constexpr bool kFits = sizeof(D) <= kInlineCapacity && alignof(D) <= alignof(std::max_align_t) &&
                                std::is_nothrow_move_constructible_v<D>;

  template <class D, class F>
  void Emplace(F&& f) {
    if constexpr (kFits<D>) {
      new (storage_) D(std::forward<F>(f));
      invoke_ = [](void* s, A... args) -> R { return (*static_cast<D*>(s))(args...); };
      // manage(dst, src): move src into dst and destroy src; with src null, destroy dst.
      manage_ = [](void* dst, void* src) {
        if (src) {
          new (dst) D(std::move(*static_cast<D*>(src)));
          static_cast<D*>(src)->~D();
        } else {
          static_cast<D*>(dst)->~D();
        }
      };
    } else {
      *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
      invoke_ = [](void* s, A... args) -> R { return (**static_cast<D**>(s))(args...); };
      manage_ = [](void* dst, void* src) {
        if (src) {
          *static_cast<D**>(dst) = *static_cast<D**>(src);
        } else {
          delete *static_cast<D**>(dst);
        }
      };
    }
  }

  void MoveFrom(InlineFunction& other) {
    if (other.manage_) other.manage_(storage_, other.storage_);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }

  // The call pointer first: with a small capture it shares a cache line with the storage.
  R (*invoke_)(void*, A...) = nullptr;
  void (*manage_)(void*, void*) = nullptr;
  alignas(std::max_align_t) unsigned char storage_[kInlineCapacity];
};

}  // namespace lv
