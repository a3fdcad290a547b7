#pragma once
// RunGuarded: the level events and frame hooks drive generation from inside the frame loop,
// where a failure of the pipeline (an empty piece list, an operation the parts in use do
// not support) must not unwind through the engine. It is logged against the component
// instead, and the rest of the frame goes on.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lv {

/// Runs `action`; returns false, after logging "<what> failed: <reason>", when it threw.
template <class Action>
bool RunGuarded(const Component& where, std::string_view what, Action&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    Log::Write(LogLevel::Error, std::string(what) + " failed: " + e.what(), where.Owner().Name());
    return false;
  }
}

}  // namespace lv
