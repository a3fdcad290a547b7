/*
 * Passes short log calls on to the engine log and refuses the logger interface. The static
 * overloads go through Write, which adds the context object's name when there is one. The const
 * members and setters end in Unsupported, which throws, so a caller of those gets an exception
 * instead of a silent default.
 */
#include "game/core/Debug.h"

#include "engine/core/Log.h"
#include "engine/core/NotImplementedError.h"
#include "engine/core/SceneObject.h"

namespace lv {
namespace {

// A null context is allowed and gives a plain message, which is how the overloads without an
// object use it.
void Write(LogLevel level, const std::string& message, const SceneObject* context) {
  if (context) {
    lv::Log::Write(level, message, context->Name());
  } else {
    lv::Log::Write(level, message);
  }
}

// Being noreturn lets members with a return type consist of this call alone. A getter and its
// setter pass the same name, so the message does not tell which of them was called.
[[noreturn]] void Unsupported(const char* member) {
  throw NotImplementedError(std::string("Debug::") + member + " is not implemented");
}

}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Message, message, nullptr); }
void Debug::Log(const std::string& message, const SceneObject* context) { Write(LogLevel::Message, message, context); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message, nullptr); }
void Debug::LogWarning(const std::string& message, const SceneObject* context) {
  Write(LogLevel::Warning, message, context);
}
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message, nullptr); }
void Debug::LogError(const std::string& message, const SceneObject* context) { Write(LogLevel::Error, message, context); }

bool Debug::IsLogTypeAllowed(LogType) const { Unsupported("IsLogTypeAllowed"); }
bool Debug::logEnabled() const { Unsupported("logEnabled"); }
void Debug::setLogEnabled(bool) { Unsupported("logEnabled"); }
Debug::LogType Debug::filterLogType() const { Unsupported("filterLogType"); }
void Debug::setFilterLogType(LogType) { Unsupported("filterLogType"); }
void Debug::Log(LogType, const std::string&) const { Unsupported("Log"); }
void Debug::Log(LogType, const std::string&, const std::string&) const { Unsupported("Log"); }
void Debug::LogFormat(LogType, const std::string&) const { Unsupported("LogFormat"); }
void Debug::LogException(const std::exception&) const { Unsupported("LogException"); }
void Debug::LogException(const std::exception&, const SceneObject*) const { Unsupported("LogException"); }

}  // namespace lv
