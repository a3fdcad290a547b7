/*
 * Keeps one theme's colours, gradients and sprites in three lists, with lookup and replacement by
 * tag and blending by position. Create makes a skin and lets InitializeIfEmpty fill it from the
 * registry; Lerp starts from such a skin and writes its blended entries over the defaults.
 * Initialize discards what the skin held, whereas UpdateSkin carries over entries whose tags are
 * still registered. Gradients are held by shared reference, so copying an entry shares its
 * gradient.
 */
#include "game/skins/Skin.h"

#include "game/skins/SkinsManager.h"

namespace lv {
namespace {

// The six key times of a blended gradient: 0, then (k + 1) / 6 for k = 1..5.
constexpr float kBlendKeyTimes[6] = {0, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 1};

// The result points into the vector, so it is valid only until the vector is resized or
// reassigned. It is null when no entry has the tag.
template <class Entry>
const Entry* FindFirst(const std::vector<Entry>& entries, const SkinTag& tag) {
  for (const Entry& e : entries)
    if (e.SkinTag == tag) return &e;
  return nullptr;
}

template <class Entry>
Entry* FindFirst(std::vector<Entry>& entries, const SkinTag& tag) {
  for (Entry& e : entries)
    if (e.SkinTag == tag) return &e;
  return nullptr;
}

// Walks a typed container from position 1 (position 0 is its not-set tag).
template <class F>
void ForEachTag(const SkinsTagsContainer& container, F&& f) {
  const auto& tags = container.Tags();
  for (size_t i = 1; i < tags.size(); ++i) f(tags[i]);
}

// Each call allocates a new gradient, so default entries do not share one object with each other
// or with DefaultGradient.
GradientRef NewDefaultGradient() { return std::make_shared<Gradient>(); }

}  // namespace

std::shared_ptr<Skin> Skin::Create() {
  auto skin = std::make_shared<Skin>();
  skin->InitializeIfEmpty();
  return skin;
}

const GradientRef& Skin::DefaultGradient() {
  static const GradientRef gradient = NewDefaultGradient();
  return gradient;
}

Color Skin::GetColor(const SkinTag& skinTag) const {
  const SkinColor* e = FindFirst(Colors, skinTag);
  return e ? e->Color : Color::Clear();
}

const GradientRef& Skin::GetGradient(const SkinTag& skinTag) const {
  const SkinGradient* e = FindFirst(Gradients, skinTag);
  // The returned reference may point into this skin's list, so it must not be kept across a change
  // to Gradients.
  return e && e->Gradient ? e->Gradient : DefaultGradient();
}

// Unlike GetGradient, this collects every match in list order and passes empty gradients through
// without substituting the default.
std::vector<GradientRef> Skin::GetGradients(const SkinTag& skinTag) const {
  std::vector<GradientRef> out;
  for (const SkinGradient& e : Gradients)
    if (e.SkinTag == skinTag) out.push_back(e.Gradient);
  return out;
}

SpriteRef Skin::GetSprite(const SkinTag& skinTag) const {
  const SkinSprite* e = FindFirst(Sprites, skinTag);
  return e ? e->Sprite : nullptr;
}

std::vector<SpriteRef> Skin::GetSprites(const SkinTag& skinTag) const {
  std::vector<SpriteRef> out;
  for (const SkinSprite& e : Sprites)
    if (e.SkinTag == skinTag) out.push_back(e.Sprite);
  return out;
}

void Skin::SetColor(const SkinTag& skinTag, const Color& color) {
  // A missing tag adds no entry, which keeps the list lined up with the registry.
  if (SkinColor* e = FindFirst(Colors, skinTag)) *e = SkinColor(skinTag, color);
}

void Skin::SetGradient(const SkinTag& skinTag, GradientRef gradient) {
  if (SkinGradient* e = FindFirst(Gradients, skinTag)) *e = SkinGradient(skinTag, std::move(gradient));
}

void Skin::SetSprite(const SkinTag& skinTag, SpriteRef sprite) {
  if (SkinSprite* e = FindFirst(Sprites, skinTag)) *e = SkinSprite(skinTag, std::move(sprite));
}

// Pairs entries by position and takes each tag from `left`, so both skins need the same registry
// order for the blend to make sense. Positions beyond the shorter source keep whatever Create put
// there.
std::shared_ptr<Skin> Skin::Lerp(const Skin& left, const Skin& right, float t) {
  t = math::Clamp01(t);
  std::shared_ptr<Skin> blended = Create();
  // Without a registry the new skin is empty: positions both sources share are appended,
  // so a blend never writes past the end of its own lists.
  const size_t colors = std::min(left.Colors.size(), right.Colors.size());
  for (size_t i = 0; i < colors; ++i) {
    // At t = 0.25 a channel going from 0.2 to 0.6 becomes 0.3.
    SkinColor entry(left.Colors[i].SkinTag, Color::LerpUnclamped(left.Colors[i].Color, right.Colors[i].Color, t));
    if (i < blended->Colors.size()) blended->Colors[i] = std::move(entry);
    else blended->Colors.push_back(std::move(entry));
  }
  const size_t gradients = std::min(left.Gradients.size(), right.Gradients.size());
  for (size_t i = 0; i < gradients; ++i) {
    // An empty gradient is replaced by the default so that Evaluate has an object to work on.
    const Gradient& a = left.Gradients[i].Gradient ? *left.Gradients[i].Gradient : *DefaultGradient();
    const Gradient& b = right.Gradients[i].Gradient ? *right.Gradients[i].Gradient : *DefaultGradient();
    std::vector<GradientColorKey> keys;
    keys.reserve(6);
    for (float time : kBlendKeyTimes) {
      // Sampling both gradients at fixed times avoids having to match their keys, which may differ
      // in number and position.
      Color c = Color::LerpUnclamped(a.Evaluate(time), b.Evaluate(time), t);
      // The sources' alpha is dropped here; the blended colour keys are opaque.
      c.a = 1;
      keys.push_back({c, time});
    }
    SkinGradient entry(left.Gradients[i].SkinTag,
                       std::make_shared<Gradient>(std::move(keys), std::vector<GradientAlphaKey>{{1, 0}, {1, 1}}));
    if (i < blended->Gradients.size()) blended->Gradients[i] = std::move(entry);
    else blended->Gradients.push_back(std::move(entry));
  }
  return blended;
}

void Skin::Initialize(const SkinsTagManager& registry) {
  std::vector<SkinColor> colors;
  std::vector<SkinGradient> gradients;
  std::vector<SkinSprite> sprites;
  // The reserve counts include the not-set tag, so each is one more than the entries added.
  colors.reserve(registry.ColorSkinTagsContainer().Tags().size());
  gradients.reserve(registry.GradientSkinTagsContainer().Tags().size());
  sprites.reserve(registry.SpriteSkinTagsContainer().Tags().size());
  ForEachTag(registry.ColorSkinTagsContainer(), [&](const SkinTag& tag) { colors.emplace_back(tag, Color::White()); });
  ForEachTag(registry.GradientSkinTagsContainer(),
             [&](const SkinTag& tag) { gradients.emplace_back(tag, NewDefaultGradient()); });
  ForEachTag(registry.SpriteSkinTagsContainer(), [&](const SkinTag& tag) { sprites.emplace_back(tag, nullptr); });
  Colors = std::move(colors);
  Gradients = std::move(gradients);
  Sprites = std::move(sprites);
}

void Skin::UpdateSkin(const SkinsTagManager& registry) {
  std::vector<SkinColor> colors;
  std::vector<SkinGradient> gradients;
  std::vector<SkinSprite> sprites;
  ForEachTag(registry.ColorSkinTagsContainer(), [&](const SkinTag& tag) {
    // Searches by tag, so an entry keeps its value even when the registry has moved its tag to
    // another position.
    const SkinColor* e = FindFirst(Colors, tag);
    colors.push_back(e ? *e : SkinColor(tag, Color::White()));
  });
  ForEachTag(registry.GradientSkinTagsContainer(), [&](const SkinTag& tag) {
    const SkinGradient* e = FindFirst(Gradients, tag);
    gradients.push_back(e ? *e : SkinGradient(tag, NewDefaultGradient()));
  });
  ForEachTag(registry.SpriteSkinTagsContainer(), [&](const SkinTag& tag) {
    const SkinSprite* e = FindFirst(Sprites, tag);
    sprites.push_back(e ? *e : SkinSprite(tag, nullptr));
  });
  // The old lists are replaced only now because the lookups above still read them.
  Colors = std::move(colors);
  Gradients = std::move(gradients);
  Sprites = std::move(sprites);
}

void Skin::InitializeIfEmpty() {
  if (!Colors.empty() && !Gradients.empty() && !Sprites.empty()) return;
  SkinsManager* manager = SkinsManager::Instance();
  // Without a manager or registry the skin stays as it is, and a later call can still fill it.
  if (!manager || !manager->SkinsTagManager()) return;
  // Initialize overwrites all three lists, so it runs on a temporary skin from which only the
  // needed lists are taken.
  Skin defaults;
  defaults.Initialize(*manager->SkinsTagManager());
  // A list with entries is what was made or stored; only an empty one takes the defaults.
  if (Colors.empty()) Colors = std::move(defaults.Colors);
  if (Gradients.empty()) Gradients = std::move(defaults.Gradients);
  if (Sprites.empty()) Sprites = std::move(defaults.Sprites);
}

}  // namespace lv
