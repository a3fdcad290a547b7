#pragma once
// SceneObjectProvider: the provider of template objects; SceneObjectSelector is the base of
// its selectors.

#include "engine/core/Template.h"
#include "game/generation/Provider.h"
#include "game/generation/Selector.h"

namespace lv {

class SceneObjectProvider;

using SceneObjectSelector = Selector<SceneObjectProvider, TemplateRef, TemplateRef>;

class SceneObjectProvider : public Provider<SceneObjectProvider, SceneObjectSelector, TemplateRef> {};

}  // namespace lv
