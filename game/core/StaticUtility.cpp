/*
 * Both arguments stay unnamed because neither is read: the call ends in the exception whatever is
 * passed.
 */
#include "game/core/StaticUtility.h"

#include "engine/core/NotImplementedError.h"

namespace lv {

void StaticUtility::InvokeStaticConstructor(std::type_index, const std::vector<std::any>&) {
  throw NotImplementedError(
      "There is some kind of problem. Not a problem to call base class static constructor though. Weird.");
}

}  // namespace lv
