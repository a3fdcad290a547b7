#pragma once
// CameraImpulseController: shakes the camera when the effects manager asks: picks the
// signal shape of the requested strength and fires the impulse source once.

#include "engine/camera/ImpulseSignal.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/EffectsManager.h"

namespace lv {

class CameraImpulseController : public SceneSingleton<CameraImpulseController> {
 public:
  Ref<ImpulseSource> impulseSource;
  ImpulseSignalRef lightSignal;
  ImpulseSignalRef mediumSignal;
  ImpulseSignalRef heavySignal;

  ImpulseSource* GetImpulseSource() const { return impulseSource.Get(); }

  /// Sets the source's signal for `impulseType` and fires it with its own strength.
  void GenerateImpulse(EffectsManager::ImpulseType impulseType);

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace lv
