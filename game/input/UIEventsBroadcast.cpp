#include "game/input/UIEventsBroadcast.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SmallList.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/CompositeFormat.h"

namespace lv {

void UIEventsBroadcast::RegisterReset() {
  // Receivers are components of one engine; the next engine (the next test) starts clean.
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::AddStaticReset([] {
    recievers.clear();
    referenceScreenCorelation = Vec2{0, 0};
  });
}

void UIEventsBroadcast::RegisterReciever(IEventReciever* reciever) {
  RegisterReset();
  if (!reciever || std::find(recievers.begin(), recievers.end(), reciever) != recievers.end()) return;
  recievers.push_back(reciever);
}

void UIEventsBroadcast::UnRegisterReciever(IEventReciever* reciever) { std::erase(recievers, reciever); }

void UIEventsBroadcast::OnEnabled() {
  RegisterReset();
  const Input& input = Input::Of(GetEngine());
  referenceScreenCorelation = Vec2{refScreenResolution.x / static_cast<float>(input.ScreenWidth()),
                                   refScreenResolution.y / static_cast<float>(input.ScreenHeight())};
  Log::Warning(FormatComposite("ReferenceScreenCorelation: ({0}, {1})",
                               {double{referenceScreenCorelation.x}, double{referenceScreenCorelation.y}}));
}

void UIEventsBroadcast::OnBeginDrag(const PointerEventData&) {}

void UIEventsBroadcast::OnDrag(const PointerEventData& event) {
  // A snapshot: a receiver may register or unregister others while it handles the drag; one
  // removed meanwhile is skipped. It is kept in place for the few receivers there are, so a
  // drag allocates nothing, and a broadcast from inside a receiver takes its own.
  SmallList<IEventReciever*, 8> snapshot;
  for (IEventReciever* reciever : recievers) snapshot.Add(reciever);
  for (size_t i = snapshot.Size(); i-- > 0;) {
    if (std::find(recievers.begin(), recievers.end(), snapshot[i]) != recievers.end()) snapshot[i]->OnDrag(event);
  }
}

void UIEventsBroadcast::OnEndDrag(const PointerEventData&) {}

}  // namespace lv
