#pragma once
// BulletBlockPool: where Bullet takes its memory from. The small blocks Bullet makes and
// frees as objects join and leave its broadphase or start and stop overlapping (entries,
// tree nodes, contact algorithms) come from free lists by size, so that a body joining
// mid-frame or a still object brought back near the runner does not reach the heap.
// Larger blocks (Bullet's growing arrays) come from the heap. The physics library installs
// it as the program starts, before anything of Bullet's is made; under AddressSanitizer
// every block is its own allocation, so that misuse is still caught.

namespace lv::BulletBlockPool {

/// Routes Bullet's allocations through the pool from now on (the first call only).
void Install();
/// False under AddressSanitizer, where every block comes from the heap.
bool Pooled();
/// Blocks Bullet has asked for since the pool was installed.
long long Requests();
/// Allocations the pool made from the heap to serve them (carved stock and large blocks).
long long HeapAllocations();

}  // namespace lv::BulletBlockPool
