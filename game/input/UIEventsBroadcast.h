#pragma once
// UIEventsBroadcast: a UI element that takes the drags of the UI event system and hands
// each one to every registered IEventReciever, the last registered first. It also keeps
// ReferenceScreenCorelation, the reference pixels per screen pixel on each axis, so that
// receivers move by the same share of the screen on any phone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/input/IEventReciever.h"

namespace lv {

class UIEventsBroadcast : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Vec2 refScreenResolution{1080, 1920};  ///< the reference screen, pixels

  /// Appends `reciever` unless it is registered already.
  static void RegisterReciever(IEventReciever* reciever);
  /// Removes `reciever` when it is registered.
  static void UnRegisterReciever(IEventReciever* reciever);
  static const std::vector<IEventReciever*>& Recievers() { return recievers; }

  /// (0, 0) until a broadcast component is enabled.
  static Vec2 ReferenceScreenCorelation() { return referenceScreenCorelation; }
  static void SetReferenceScreenCorelation(Vec2 value) { referenceScreenCorelation = value; }

  void OnEnabled() override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 private:
  static void RegisterReset();

  // Process-wide: shared by every broadcast component and kept across scene changes.
  static inline std::vector<IEventReciever*> recievers;
  static inline Vec2 referenceScreenCorelation{0, 0};
};

}  // namespace lv
