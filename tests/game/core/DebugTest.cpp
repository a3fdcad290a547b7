// The logging wrapper forwards each call to the engine log once; the debugger hook does
// nothing; the logger-interface members are not implemented.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NotImplementedError.h"
#include "game/core/Debug.h"
#include "game/core/Debugger.h"

namespace lv {
namespace {

TEST(DebugTest, EachLevelWritesExactlyOneEntry) {
  Engine engine;
  SceneObject& bride = engine.CreateObject("Bride");
  // Created after the engine and the object, so nothing logged while they are set up can reach the
  // counts below.
  LogCapture log;
  Debug::LogWarning("veil too short");
  // Asserted rather than expected, because the next lines index the first entry.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, "veil too short");
  Debug::Log("a", &bride);
  Debug::LogError("b");
  Debug::LogError("c", &bride);
  Debug::LogWarning("d", &bride);
  Debug::Log("e");
  // The messages are a and e, the errors b and c; a call that logged twice, with or without a
  // context object, would upset these totals.
  EXPECT_EQ(log.Count(LogLevel::Message), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // Entry 0 is the warning from the start, so entry 1 is the message a, and its context is the
  // object's name.
  EXPECT_EQ(log.Entries()[1].context, "Bride");
}

TEST(DebugTest, DebuggerLeavesTheLogUnchanged) {
  Engine engine;
  Debugger& debugger = engine.CreateObject("Debugger").AddComponent<Debugger>();
  LogCapture log;
  debugger.Debug("anything");
  EXPECT_TRUE(log.Entries().empty());
}

TEST(DebugTest, LoggerInterfaceMembersAreNotImplemented) {
  Debug debug;
  // Throwing makes an accidental use visible, where a default answer such as false would pass for
  // a real setting.
  EXPECT_THROW(debug.IsLogTypeAllowed(Debug::LogType::Warning), NotImplementedError);
  EXPECT_THROW(debug.logEnabled(), NotImplementedError);
  EXPECT_THROW(debug.setFilterLogType(Debug::LogType::Error), NotImplementedError);
  EXPECT_THROW(debug.LogException(std::runtime_error("x")), NotImplementedError);
}

}  // namespace
}  // namespace lv
