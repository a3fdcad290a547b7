#pragma once
// SmallList: a list that keeps its first N items in place (on the stack, as a local) and
// goes to the heap only beyond them. For the snapshots of a few items taken every frame
// (the handlers of one object, the modules of one setter), which must not allocate.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace lv {

template <class T, std::size_t N>
class SmallList {
 public:
  void Add(T item) {
    if (size_ < N) {
      inPlace_[size_] = std::move(item);
    } else {
      beyond_.push_back(std::move(item));
    }
    ++size_;
  }
  std::size_t Size() const { return size_; }
  T& operator[](std::size_t i) { return i < N ? inPlace_[i] : beyond_[i - N]; }

 private:
  std::array<T, N> inPlace_{};
  std::vector<T> beyond_;
  std::size_t size_ = 0;
};

}  // namespace lv
