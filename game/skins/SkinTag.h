#pragma once
// SkinTag: names one slot of a skin (the button colour, the slider fill, the sky gradient).
// Tags compare by a 32-bit id hashed from the name, so tags made apart from the same name
// are equal, and authored data that stores the id matches tags made at run time.

#include <cstdint>
#include <string>
#include <string_view>

namespace lv {

class SkinTag {
 public:
  enum class SkinTagType { Undefined = 0, Color = 1, Gradient = 2, Sprite = 3 };

  static constexpr const char* NOT_SET_SKIN_TAG_NAME = "NotSet";

  /// The empty tag: no name, id 0, Undefined (what a tag field holds before authoring).
  SkinTag() = default;
  SkinTag(std::string name, SkinTagType skinTagType);

  /// The tag's id for `name`: two interleaved times-33-xor runs over the UTF-16 code units
  /// of the name, combined in wrapping 32-bit arithmetic.
  static int32_t HashName(std::string_view utf8Name);

  const std::string& Name() const { return name; }
  int32_t Id() const { return id; }
  SkinTagType Type() const { return skinTagType; }

  bool operator==(const SkinTag& other) const { return id == other.id; }
  bool operator!=(const SkinTag& other) const { return id != other.id; }
  /// Compares ids only, as list searches do.
  bool Equals(const SkinTag& other) const { return id == other.id; }
  /// All three fields equal: name by text, id and type (the boxed-object comparison).
  bool EqualsExactly(const SkinTag& other) const {
    return id == other.id && skinTagType == other.skinTagType && name == other.name;
  }
  int32_t GetHashCode() const { return id; }
  /// The name in display form ("SliderBackground" reads "Slider Background").
  std::string ToString() const;

  static const SkinTag NotSet;
  static const SkinTag NotSetColor;
  static const SkinTag NotSetGradient;
  static const SkinTag NotSetSprite;
  static const SkinTag Button;
  static const SkinTag ButtonText;
  static const SkinTag SliderBackground;
  static const SkinTag SliderFill;
  static const SkinTag Text;
  static const SkinTag SliderRace;
  static const SkinTag GradientBackground;

  /// For loading stored tags: a tag whose stored id is kept as given.
  static SkinTag FromStored(std::string name, int32_t id, SkinTagType skinTagType);

 private:
  std::string name;
  int32_t id = 0;
  SkinTagType skinTagType = SkinTagType::Undefined;
};

using SkinTagType = SkinTag::SkinTagType;

inline const SkinTag SkinTag::NotSet{NOT_SET_SKIN_TAG_NAME, SkinTagType::Undefined};
inline const SkinTag SkinTag::NotSetColor{NOT_SET_SKIN_TAG_NAME, SkinTagType::Color};
inline const SkinTag SkinTag::NotSetGradient{NOT_SET_SKIN_TAG_NAME, SkinTagType::Gradient};
inline const SkinTag SkinTag::NotSetSprite{NOT_SET_SKIN_TAG_NAME, SkinTagType::Sprite};
inline const SkinTag SkinTag::Button{"Button", SkinTagType::Undefined};
inline const SkinTag SkinTag::ButtonText{"ButtonText", SkinTagType::Undefined};
inline const SkinTag SkinTag::SliderBackground{"SliderBackground", SkinTagType::Undefined};
inline const SkinTag SkinTag::SliderFill{"SliderFill", SkinTagType::Undefined};
inline const SkinTag SkinTag::Text{"Text", SkinTagType::Undefined};
inline const SkinTag SkinTag::SliderRace{"SliderRace", SkinTagType::Undefined};
inline const SkinTag SkinTag::GradientBackground{"GradientBackground", SkinTagType::Undefined};

}  // namespace lv
