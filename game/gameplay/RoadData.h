#pragma once
// RoadData: one piece of a level's road: the scene object of its road mesh (which carries
// the ground contact shape) and the spline that runs along it.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"

namespace lv {

struct RoadData {
  Ref<SceneObject> RoadMesh;  // a ground probe that hits its shape is over this piece
  Ref<Spline> Path;           // what the path follower runs along on this piece
};

}  // namespace lv
