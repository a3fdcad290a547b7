#pragma once
// Skin: one colour theme of the game. For every tag of the registry's typed containers
// (after each container's not-set tag) it holds one colour, gradient or sprite, in the
// registry's order, so that all skins of one registry line up entry by entry.

#include <memory>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/skins/SkinValues.h"
#include "game/skins/SkinsTagManager.h"

namespace lv {

class Skin : public DataAsset {
 public:
  /// Three empty lists (what a loader fills).
  Skin() = default;
  /// A new skin as the game makes one: empty, so it fills itself with the default entries
  /// of the skins manager's registry (and stays empty while there is no manager).
  static std::shared_ptr<Skin> Create();

  std::vector<SkinColor> Colors;
  std::vector<SkinGradient> Gradients;
  std::vector<SkinSprite> Sprites;

  /// The gradient handed out for tags a skin lacks; one, shared by every caller.
  static const GradientRef& DefaultGradient();

  /// The first entry's colour for the tag, or transparent black.
  Color GetColor(const SkinTag& skinTag) const;
  /// The first entry's gradient, or the default gradient (also for an empty entry).
  const GradientRef& GetGradient(const SkinTag& skinTag) const;
  std::vector<GradientRef> GetGradients(const SkinTag& skinTag) const;
  /// The first entry's sprite (may be empty), or none.
  SpriteRef GetSprite(const SkinTag& skinTag) const;
  std::vector<SpriteRef> GetSprites(const SkinTag& skinTag) const;

  /// Replace the first matching entry; a tag the skin does not hold is ignored.
  void SetColor(const SkinTag& skinTag, const Color& color);
  void SetGradient(const SkinTag& skinTag, GradientRef gradient);
  void SetSprite(const SkinTag& skinTag, SpriteRef sprite);

  /// A new skin blending `left` into `right` by t (clamped to 0..1): colours by position,
  /// gradients sampled at six key times, sprites left empty.
  static std::shared_ptr<Skin> Lerp(const Skin& left, const Skin& right, float t);

  /// Re-aligns the lists with the registry: its order, its tags only, defaults for new tags.
  void UpdateSkin(const SkinsTagManager& skinsTagManager);
  /// Replaces the lists by one default entry per registry tag (white, default gradient,
  /// no sprite).
  void Initialize(const SkinsTagManager& skinsTagManager);
  /// Fills each empty list with the default entries of the skins manager's registry; a
  /// list that holds entries keeps them.
  void InitializeIfEmpty();
};

using SkinRef = std::shared_ptr<Skin>;

}  // namespace lv
