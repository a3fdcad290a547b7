#pragma once
// EventParameters: the parameter set of one analytics event, kept in the order the
// parameters were added (an analytics line lists them in that order).

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lv {

using EventValue = std::variant<int, float, std::string>;

class EventParameters {
 public:
  void Add(std::string key, EventValue value) { items_.emplace_back(std::move(key), std::move(value)); }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  /// The value under `key`, or null.
  const EventValue* Find(const std::string& key) const;
  const std::vector<std::pair<std::string, EventValue>>& Items() const { return items_; }

 private:
  std::vector<std::pair<std::string, EventValue>> items_;
};

}  // namespace lv
