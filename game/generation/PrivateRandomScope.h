#pragma once
// PrivateRandomScope: swaps a private random state into the shared generator for the
// length of a scope, so that a choice which must repeat draws from its own sequence and
// nothing else sees a difference: on leaving, the private state is saved back and the
// shared one restored (also when the choice fails).

#include <cstdint>

#include "engine/core/Random.h"

namespace lv {

class PrivateRandomScope {
 public:
  PrivateRandomScope(Random& shared, Random::State& own) : shared_(shared), own_(own), saved_(shared.GetState()) {
    shared_.SetState(own_);
  }
  ~PrivateRandomScope() {
    own_ = shared_.GetState();
    shared_.SetState(saved_);
  }
  PrivateRandomScope(const PrivateRandomScope&) = delete;
  PrivateRandomScope& operator=(const PrivateRandomScope&) = delete;

  /// The state the shared generator gets from `seed`, leaving the shared one as it was.
  static Random::State Seeded(Random& shared, uint32_t seed) {
    const Random::State saved = shared.GetState();
    shared.InitState(seed);
    const Random::State seeded = shared.GetState();
    shared.SetState(saved);
    return seeded;
  }

 private:
  Random& shared_;
  Random::State& own_;
  Random::State saved_;
};

}  // namespace lv
