/*
 * Finds a parameter by linear scan; the first of duplicate keys wins.
 */
#include "game/services/EventParameters.h"

namespace lv {

const EventValue* EventParameters::Find(const std::string& key) const {
  for (const auto& [k, v] : items_) {
    if (k == key) return &v;
  }
  return nullptr;
}

}  // namespace lv
