// Composite formatting of authored UI texts.
#include <gtest/gtest.h>

#include "game/core/CompositeFormat.h"
#include "tests/TestName.h"

namespace lv {
namespace {

struct FormatCase {
  // Also printed when a case fails and used to build the test's name.
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

class CompositeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTest, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatComposite(c.format, c.args), c.expected) << c.format;
}

// Halves round away from zero: 0.5 gives 01 and 2.25 gives 2.3. A negative value that rounds to
// zero loses its sign, so -0.04 gives 0.0. A positive width pads on the left and a negative one on
// the right. Doubled braces give literal ones, and an index without an argument or a non-numeric
// one is left in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatTest,
    ::testing::Values(FormatCase{"{0:0}:{1:00}", {1, 5.2}, "1:05"}, FormatCase{"{0:0}:{1:00}", {0, 3.4}, "0:03"},
                      FormatCase{"{0:0}:{1:00}", {2, 59.4}, "2:59"}, FormatCase{"{0:0}:{1:00}", {0, 0.5}, "0:01"},
                      FormatCase{"Best: {0}", {12}, "Best: 12"}, FormatCase{"Level {0}", {3}, "Level 3"},
                      FormatCase{"{0}{1}", {std::string(" "), std::string("1:05")}, " 1:05"},
                      FormatCase{"{1:0.0} s", {0, 2.25}, "2.3 s"}, FormatCase{"{0:0.##}", {1.5}, "1.5"},
                      FormatCase{"{0:D3}", {7}, "007"}, FormatCase{"{0:F1}", {-0.04}, "0.0"},
                      FormatCase{"{0:N0}", {1234567.0}, "1,234,567"}, FormatCase{"[{0,4}]", {42}, "[  42]"},
                      FormatCase{"[{0,-4}]", {42}, "[42  ]"}, FormatCase{"{{0}}", {1}, "{0}"},
                      FormatCase{"{2} {x}", {1}, "{2} {x}"}, FormatCase{"{0:0}%", {-3}, "-3%"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
      // Googletest takes only letters, digits and underscores in a parameter name and needs the
      // names to be unique, hence the helper and the use of both format and result.
      return testing_names::TestName(std::string(info.param.format) + " gives " + info.param.expected);
    });

}  // namespace
}  // namespace lv
