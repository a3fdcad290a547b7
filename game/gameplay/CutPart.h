#pragma once
// CutPart: one segment of the bride's veil (and the veil's head). It shows and hides its
// visuals, grows in with a scale tween when shown, and cuts the veil when an obstacle
// touches it while it is visible on screen.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace lv {

class CuttingController;

class CutPart : public Component {
 public:
  Ref<SkinnedMeshRenderer> _body;
  Ref<SceneObject> _bone;                    // = this segment's own object when not set
  std::vector<Ref<SceneObject>> _enableParts;
  Vec3 _minScale{1, 0, 1};
  float _doScaleDuration = 0.5f;
  std::string _obstacleTag = "Obstacle";

  SkinnedMeshRenderer* Body() const { return _body.Get(); }
  SceneObject& Bone() const { return _bone ? *_bone : Owner(); }
  bool IsEnd() const { return _isEnd; }
  void SetIsEnd(bool isEnd) { _isEnd = isEnd; }
  bool Active() const { return _active; }

  /// Shows the segment, growing its bone in from `_minScale`.
  void EnablePart();
  /// Hides the segment; the bone keeps its scale.
  void DisablePart();

  void OnFirstFrame() override;
  void OnTriggerContact(const Contact& contact) override;

 private:
  friend class CuttingController;
  void ShowVisuals(bool shown);

  Ref<CuttingController> _cuttingController;
  TweenHandle _scaleTweener;
  bool _isEnd = false;
  bool _active = false;
};

}  // namespace lv
