#pragma once
// IGenerationManager: what modifiers and other components see of a generation manager,
// whatever its provider and generator are. Found with GetComponent<IGenerationManager>().

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/generation/IGenerator.h"

namespace lv {

class Collector;

class IGenerationManager : public IGenerator<> {
 public:
  /// Raised before every generation through the manager's events.
  virtual EventSink<>& OnBeforeGenerate() = 0;
  /// One generation: OnBeforeGenerate, provider's choice, generator, OnGenerate.
  void Generate() override = 0;
  /// Generate() `quantity` times; nothing for 0 or less.
  virtual void Generate(int quantity) = 0;
  /// The same with a template chosen by the caller instead of the provider; returns the
  /// instance (null when nothing could be made).
  virtual SceneObject* Generate(const TemplateRef& object) = 0;
  virtual Collector* BaseCollector() const = 0;
  /// Removes everything generated, now.
  virtual void Clear() = 0;
  /// Removes everything generated after `seconds` of game time (including what is made
  /// in between); returns at once.
  virtual void Clear(float seconds) = 0;
  virtual void Clear(const Ref<SceneObject>& object) = 0;
  /// The manager's own scene object.
  virtual SceneObject& Self() const = 0;
  /// Where the next piece would attach.
  virtual SceneObject* EndPoint() = 0;
};

}  // namespace lv
