#pragma once
// ConnectionsCreater: joins its authored control-point pairs into spline connections when
// it is created, so that path followers can move from one spline to another there.

#include <vector>

#include "engine/core/Component.h"
#include "game/generation/Connection.h"

namespace lv {

class ConnectionsCreater : public Component {
 public:
  ConnectionsCreater() = default;
  explicit ConnectionsCreater(std::vector<Connection> connections) : _connections(std::move(connections)) {}

  /// Joins each pair, in order. A pair that does not name two valid points of live splines
  /// is skipped with a warning naming its place in the list.
  void OnCreate() override;

  std::vector<Connection> _connections;  ///< authored
};

}  // namespace lv
