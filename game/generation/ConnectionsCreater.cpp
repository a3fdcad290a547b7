/*
 * Makes one spline connection per authored pair at creation; a pair that fails does not stop those
 * after it.
 */
#include "game/generation/ConnectionsCreater.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lv {

void ConnectionsCreater::OnCreate() {
  for (size_t i = 0; i < _connections.size(); ++i) {
    const Connection& c = _connections[i];
    if (!SplineConnection::Create({c.PointA, c.PointB})) {
      // The index counts from zero, so the first pair is connection 0.
      Log::Warning("ConnectionsCreater on \"" + Owner().Name() + "\": connection " + std::to_string(i) +
                   " does not join two valid control points; skipped");
    }
  }
}

}  // namespace lv
