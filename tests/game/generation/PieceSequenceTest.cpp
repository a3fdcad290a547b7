// Piece and level choices go by the template itself: two templates of one name are two
// candidates, each chosen before either repeats.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/generation/PieceSequence.h"

namespace lv {
namespace {

// Templates of one name and one source, so of one id.
TemplateRef Level(const char* name) { return MakeTemplate(name, {}); }

TEST(PieceSequenceTest, TwoTemplatesOfOneNameAreBothChosenBeforeARepeat) {
  for (const PieceSequence::Rule rule : {PieceSequence::Rule::Pieces, PieceSequence::Rule::Levels}) {
    const std::vector<TemplateRef> ordinary{Level("Level"), Level("Level"), Level("Other")};
    ASSERT_EQ(ordinary[0]->Id(), ordinary[1]->Id()) << "the choice must not go by the id either";
    PieceSequence sequence;
    Random random(7);
    sequence.FillUpTo(3, ordinary, {}, random, rule);
    const std::set<const Template*> chosen{sequence.map[0].get(), sequence.map[1].get(), sequence.map[2].get()};
    EXPECT_EQ(chosen.size(), 3u) << "each of the three once, rule " << static_cast<int>(rule);
  }
}

}  // namespace
}  // namespace lv
