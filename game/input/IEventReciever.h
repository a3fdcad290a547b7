#pragma once
// IEventReciever: a receiver of the drags that UIEventsBroadcast hands out. It combines the
// UI's begin-drag, drag and end-drag handlers; only the drag is broadcast.

#include "engine/ui/PointerHandlers.h"

namespace lv {

class IEventReciever : public IBeginDragHandler, public IDragHandler, public IEndDragHandler {};

}  // namespace lv
