#include "engine/physics/MovingObjectsWorld.h"

#include <algorithm>

namespace lv {

namespace {

/// Whether Bullet's step would ever touch `object` beyond reading it: a static object
/// asleep has a fixed box, never gets an island of its own and has no velocity to keep.
bool StaysStill(const btCollisionObject& object) {
  return object.isStaticObject() && object.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

MovingObjectsWorld::MovingObjectsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase_(*broadphase) {
  // Bullet made an island manager of its own in its constructor; ours replaces it.
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
  // Room for the bodies that can move (the runner, what she carries, pieces falling away),
  // so that the first pieces dropped in a run do not grow Bullet's list mid-frame.
  m_nonStaticRigidBodies.reserve(kReservedMovingBodies);
  walked_.reserve(kReservedMovingBodies);
}

MovingObjectsWorld::~MovingObjectsWorld() = default;

void MovingObjectsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (!StaysStill(*object)) {
    walked_.push_back(object);  // last in the object array as well, so the order holds
    return;
  }
  // What Bullet's island passes would leave on a static object after a step.
  object->setIslandTag(-1);
  object->setCompanionId(-2);
  object->setHitFraction(1);
  if (parking_) parking_->Join(*object);
}

void MovingObjectsWorld::removeCollisionObject(btCollisionObject* object) {
  // Bullet hands rigid bodies on to removeRigidBody, which forgets them itself.
  if (!btRigidBody::upcast(object)) Forget(object);
  if (parking_) parking_->Leave(*object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void MovingObjectsWorld::removeRigidBody(btRigidBody* body) {
  Forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void MovingObjectsWorld::Forget(btCollisionObject* object) {
  if (const auto at = std::find(walked_.begin(), walked_.end(), object); at != walked_.end()) walked_.erase(at);
  // Bullet fills the hole an object leaves with the last one, which may be walked.
  sorted_ = false;
}

const std::vector<btCollisionObject*>& MovingObjectsWorld::Walked() {
  if (!sorted_) {
    std::sort(walked_.begin(), walked_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    sorted_ = true;
  }
  return walked_;
}

void MovingObjectsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* object : Walked()) {
    if (object->isActive()) updateSingleAabb(object);
  }
}

void MovingObjectsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : Walked()) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
      body->saveKinematicState(timeStep);
    }
  }
}

// The two island passes do what Bullet's do for every object; static ones keep the tags
// set when they joined.
void MovingObjectsWorld::Islands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  int index = 0;
  for (btCollisionObject* object : world_.Walked()) {
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    object->setCompanionId(-1);
    object->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void MovingObjectsWorld::Islands::storeIslandActivationState(btCollisionWorld*) {
  btUnionFind& unions = getUnionFind();
  int index = 0;
  for (btCollisionObject* object : world_.Walked()) {
    if (!object->isStaticOrKinematicObject()) {
      object->setIslandTag(unions.find(index));
      // Islands are built from the object array, so the element names the object by its place there.
      unions.getElement(index).m_sz = object->getWorldArrayIndex();
      object->setCompanionId(-1);
      ++index;
    } else {
      object->setIslandTag(-1);
      object->setCompanionId(-2);
    }
  }
}

void MovingObjectsWorld::rayTest(const btVector3& from, const btVector3& to, RayResultCallback& callback) const {
  btDiscreteDynamicsWorld::rayTest(from, to, callback);
  if (parking_) parking_->RayTest(from, to, callback);
}

void MovingObjectsWorld::EnableParking() {
  if (!parking_) parking_ = std::make_unique<StillObjectParking>(*this, broadphase_);
}

void MovingObjectsWorld::UpdateParking() {
  if (parking_) parking_->Update(walked_);
}

void MovingObjectsWorld::RefreshBox(btCollisionObject& object) {
  if (parking_ && StaysStill(object) && parking_->Moved(object)) return;
  if (object.getBroadphaseHandle()) updateSingleAabb(&object);
}

bool MovingObjectsWorld::IsParked(const btCollisionObject& object) const {
  return parking_ && parking_->IsParked(object);
}

int MovingObjectsWorld::ParkedCount() const { return parking_ ? parking_->ParkedCount() : 0; }

}  // namespace lv
