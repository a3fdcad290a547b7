/*
 * Keeps a veil segment's visuals in step with its `_active` flag and turns an obstacle's touch
 * into a cut. The controller enables and disables segments. A contact on an active, visible one
 * goes back to it through Cut, which decides what is hidden.
 */
#include "game/gameplay/CutPart.h"

#include "engine/physics/ContactShape.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/gameplay/CuttingController.h"
#include "game/level/PlayMoments.h"

namespace lv {

void CutPart::ShowVisuals(bool shown) {
  if (_body) _body->Owner().SetActive(shown);
  for (const auto& part : _enableParts) {
    if (part) part->SetActive(shown);
  }
}

void CutPart::EnablePart() {
  SceneObject& bone = Bone();
  // DisablePart leaves a running tween alone, so an earlier one could still be driving this bone's
  // scale.
  _scaleTweener.Kill();
  bone.SetLocalScale(_minScale);
  _active = true;
  ShowVisuals(true);
  _scaleTweener = TweenLocalScale(bone, Vec3(1), _doScaleDuration);
}

void CutPart::DisablePart() {
  _active = false;
  ShowVisuals(false);
}

void CutPart::OnFirstFrame() {
  // The head is spared once the controller has marked it as the end.
  if (!_isEnd) DisablePart();
}

void CutPart::OnTriggerContact(const Contact& contact) {
  if (!_active || !_body || !_body->IsVisible()) return;
  if (!contact.other || !contact.other->CompareTag(_obstacleTag)) return;
  ContactShape* shape = contact.otherShape ? contact.otherShape : contact.other->GetComponent<ContactShape>();
  // Contacts of one step arrive together: an obstacle that touched two segments cuts once.
  if (shape && !shape->Enabled()) return;
  if (shape) shape->SetEnabled(false);
  PlayMoments::Of(GetEngine()).ObstacleHit();
  if (_cuttingController) _cuttingController->Cut(*this);
}

}  // namespace lv
