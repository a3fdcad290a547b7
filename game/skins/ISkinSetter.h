#pragma once
// ISkinSetter: something that can take a skin and write its values somewhere.
// ISkinSetterValidatable adds the test of whether a tag is worth applying.

#include "game/skins/SkinTag.h"

namespace lv {

class Skin;

class ISkinSetter {
 public:
  virtual ~ISkinSetter() = default;
  virtual void SetSkin(Skin* skin) = 0;
};

class ISkinSetterValidatable : public ISkinSetter {
 public:
  virtual bool ValidateSet(const SkinTag& skinTag) = 0;
};

}  // namespace lv
