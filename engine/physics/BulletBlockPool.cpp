#include "engine/physics/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace lv::BulletBlockPool {

namespace {

// Blocks by size class, 16 bytes each, up to 512 bytes; each has a 16-byte header before
// it that says its class, so that a free needs no search.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32;
constexpr std::uint32_t kLarge = 0xFFFFFFFFu;
// Every class starts with this many bytes of blocks, carved as the pool is installed, so
// that the first time Bullet needs a size (a solver list grown, the first tumble of a
// compound) is no different from the next. A class that runs out grows by as many blocks
// as it has, so that a level busier than any before seldom waits for the heap.
constexpr std::size_t kFirstCarveBytes = 8192;

// GCC says AddressSanitizer is on with a macro, clang with a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LV_ADDRESS_SANITIZER)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct alignas(kGrain) Header {
  std::uint32_t sizeClass;  // kLarge: `heap` is what the heap gave
  void* heap;
};
static_assert(sizeof(Header) == kGrain);

struct FreeBlock {
  FreeBlock* next;
};

// Process-wide, as Bullet's allocator is; the stock is never handed back, since Bullet
// objects may be let go by static destructors that run after this pool's would.
struct Stock {
  std::mutex lock;
  FreeBlock* free[kClasses] = {};
  std::size_t carved[kClasses] = {};
  std::atomic<long long> requests{0}, heapAllocations{0};

  void Carve(std::size_t c) {
    const std::size_t stride = sizeof(Header) + (c + 1) * kGrain;
    const std::size_t blocks = std::max(kFirstCarveBytes / stride, carved[c]);
    char* memory = static_cast<char*>(std::aligned_alloc(kGrain, blocks * stride));
    if (!memory) return;
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    for (std::size_t i = blocks; i-- > 0;) {
      char* at = memory + i * stride;
      reinterpret_cast<Header*>(at)->sizeClass = static_cast<std::uint32_t>(c);
      auto* block = reinterpret_cast<FreeBlock*>(at + sizeof(Header));
      block->next = free[c];
      free[c] = block;
    }
    carved[c] += blocks;
  }
};

Stock& TheStock() {
  static Stock* stock = new Stock;  // see Stock: never destroyed
  return *stock;
}

void* AllocateLarge(std::size_t size, std::size_t alignment) {
  // The block starts one alignment step in, so that its header fits before it.
  const std::size_t step = std::max(alignment, kGrain);
  const std::size_t total = (step + size + step - 1) / step * step;
  char* heap = static_cast<char*>(std::aligned_alloc(step, total));
  if (!heap) return nullptr;
  TheStock().heapAllocations.fetch_add(1, std::memory_order_relaxed);
  char* block = heap + step;
  Header* header = reinterpret_cast<Header*>(block) - 1;
  header->sizeClass = kLarge;
  header->heap = heap;
  return block;
}

void* Allocate(std::size_t size, int alignment) {
  Stock& stock = TheStock();
  stock.requests.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : kGrain;
  const std::size_t c = size == 0 ? 0 : (size - 1) / kGrain;
  if (!kPooled || align > kGrain || c >= kClasses) return AllocateLarge(size, align);
  std::lock_guard<std::mutex> guard(stock.lock);
  if (!stock.free[c]) stock.Carve(c);
  FreeBlock* block = stock.free[c];
  if (!block) return nullptr;
  stock.free[c] = block->next;
  return block;
}

void Free(void* memory) {
  if (!memory) return;
  const Header& header = *(static_cast<Header*>(memory) - 1);
  if (header.sizeClass == kLarge) {
    std::free(header.heap);
    return;
  }
  Stock& stock = TheStock();
  std::lock_guard<std::mutex> guard(stock.lock);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = stock.free[header.sizeClass];
  stock.free[header.sizeClass] = block;
}

}  // namespace

void Install() {
  static const bool installed = [] {
    if (kPooled) {
      Stock& stock = TheStock();
      for (std::size_t c = 0; c < kClasses; ++c) stock.Carve(c);
    }
    btAlignedAllocSetCustomAligned(Allocate, Free);
    return true;
  }();
  (void)installed;
}

bool Pooled() { return kPooled; }
long long Requests() { return TheStock().requests.load(std::memory_order_relaxed); }
long long HeapAllocations() { return TheStock().heapAllocations.load(std::memory_order_relaxed); }

}  // namespace lv::BulletBlockPool
