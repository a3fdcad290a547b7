#pragma once
// The failure of an operation that a concrete type does not support.

#include <stdexcept>
#include <string>

namespace lv {

class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace lv
