#pragma once
// Tag sets shared by several modules: one colour tag (`colorType`), and the base and
// emission colour pair of the material-colouring modules with their property names.

#include <string>

#include "game/skins/SkinSetterModule.h"

namespace lv {

template <class T>
class SkinSetterModuleColorTag : public SkinSetterModule<T> {
 public:
  SkinTag colorType = SkinTag::NotSetColor;  ///< authored

  const SkinTag& ColorType() const { return colorType; }
};

template <class T>
class SkinSetterModuleBaseEmissionTags : public SkinSetterModule<T> {
 public:
  SkinTag baseColorType = SkinTag::NotSetColor;      ///< authored
  SkinTag emissionColorType = SkinTag::NotSetColor;  ///< authored
  std::string baseColorReferenceTag = "_BaseColor";
  std::string emissionColorReferenceTag = "_EmissionColor";

  const SkinTag& BaseColorType() const { return baseColorType; }
  void SetBaseColorType(const SkinTag& tag) { this->SetTag(baseColorType, tag); }
  const SkinTag& EmissionColorType() const { return emissionColorType; }
  void SetEmissionColorType(const SkinTag& tag) { this->SetTag(emissionColorType, tag); }
};

}  // namespace lv
