#pragma once
// DataAsset: base of plain authored records (settings, level lists, skin sets) that are
// built in code or loaded from JSON and shared by reference; never a scene object.

#include <string>

namespace lv {

class DataAsset {
 public:
  DataAsset() = default;
  virtual ~DataAsset() = default;
  DataAsset(const DataAsset&) = default;
  DataAsset& operator=(const DataAsset&) = default;

  /// The asset's name (its file stem when loaded), for messages.
  std::string name;
};

}  // namespace lv
