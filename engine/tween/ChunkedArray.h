#pragma once
// ChunkedArray<T>: an array that grows at its end in fixed chunks, so that elements never
// move: a callable stored in one may run while the array grows. Indexing is a shift and a
// mask, as cheap as a vector's for a loop that walks it in order.

#include <cstddef>
#include <memory>
#include <vector>

namespace lv {

template <class T>
class ChunkedArray {
 public:
  T& operator[](size_t i) { return chunks_[i >> kShift][i & kMask]; }
  const T& operator[](size_t i) const { return chunks_[i >> kShift][i & kMask]; }
  size_t Size() const { return size_; }

  /// Adds a default-constructed element at the end (allocates only when a chunk fills up).
  T& Grow() {
    if (size_ == chunks_.size() << kShift) chunks_.push_back(std::make_unique<T[]>(kChunk));
    return (*this)[size_++];
  }

 private:
  static constexpr size_t kShift = 10;
  static constexpr size_t kChunk = size_t{1} << kShift;
  static constexpr size_t kMask = kChunk - 1;

  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

}  // namespace lv
