/*
 * Finds a piece's entry and exit points by child name and measures between them. Initialize fills
 * the references, while the vector and distance methods read positions afresh through EndPosition
 * and PivotPosition, so they follow objects that move after it ran.
 */
#include "game/core/DoublePointInterval.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lv {
namespace {

std::string TrimmedLower(const std::string& name) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(name.begin(), name.end(), isSpace);
  // The backward search stops at the first non-blank character, so a name made of blanks gives an
  // empty string.
  auto end = std::find_if_not(name.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
  std::string out(begin, end);
  // Plain ASCII folding, as the C locale does, without a library call per letter: every
  // generated piece runs this over all of its children.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

}  // namespace

DoublePointInterval::DoublePointInterval(SceneObject* pivot) : Pivot(pivot) { Initialize(); }

DoublePointInterval::DoublePointInterval(SceneObject* pivot, SceneObject* beginning, SceneObject* ending)
    : Pivot(pivot), Beginning(beginning), Ending(ending) {}

void DoublePointInterval::Initialize() {
  SceneObject* pivot = Pivot.Get();
  if (!pivot) return;
  if (Beginning && Ending) return;
  // With one end already set the scan still runs, and a child with a matching name replaces that
  // end. The pivot stands in after the loop, once no child can match any more.
  for (const auto& child : pivot->Children()) {
    const std::string name = TrimmedLower(child->Name());
    if (name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE || name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE) {
      Beginning = child.get();
    } else if (name == DEFAULT_ENDING_POINT_NAME_LOWERCASE || name == DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE) {
      Ending = child.get();
    }
  }
  if (!Beginning) Beginning = pivot;
  if (!Ending) Ending = pivot;
}

Vec3 DoublePointInterval::PivotPosition() const {
  const SceneObject* pivot = Pivot.Get();
  return pivot ? pivot->Position() : Vec3{0};
}

Vec3 DoublePointInterval::EndPosition(const Ref<SceneObject>& end) const {
  const SceneObject* o = end.Get();
  return o ? o->Position() : PivotPosition();
}

// With the pivot at z 0 and Beginning at z -5 this is +5: after an Ending at z 20 the piece goes
// to 25, and its Beginning lands on 20.
Vec3 DoublePointInterval::VectorFromBeginningToPivot() const { return PivotPosition() - EndPosition(Beginning); }

Vec3 DoublePointInterval::VectorFromPivotToEnding() const { return EndPosition(Ending) - PivotPosition(); }

float DoublePointInterval::Distance() const { return glm::length(EndPosition(Ending) - EndPosition(Beginning)); }

}  // namespace lv
