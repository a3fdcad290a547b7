#pragma once
// EffectsRig: the feedback every playable scene carries — text pop-ups and reward
// entities shown in a screen layer, and camera shakes of three strengths on the
// rendering camera.

namespace lv {

class Camera;
class SceneObject;
class UIRect;

/// The pop-up manager, the effects manager with its default templates and the reward
/// machine on `managers`, showing in `layer`; rewards fly to `rewardTarget`.
void AddEffects(SceneObject& managers, UIRect& layer, UIRect* rewardTarget);
/// The camera-shake controller on `managers`, shaking `camera`.
void AddCameraShakes(SceneObject& managers, Camera& camera);

}  // namespace lv
