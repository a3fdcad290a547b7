#pragma once
// Connection: an authored pair of spline control points that ConnectionsCreater joins when
// the scene starts (a fork, or the hand-over from one road spline to the next).

#include "engine/spline/Spline.h"

namespace lv {

struct Connection {
  ControlPoint PointA;
  ControlPoint PointB;
};

}  // namespace lv
