#pragma once
// Debug: short ways to write to the engine log at three levels, optionally pointing at a
// scene object. The logger-interface members carry no behaviour and throw
// NotImplementedError: the engine log has no filter or handler to configure.

#include <exception>
#include <string>

namespace lv {

class SceneObject;

class Debug {
 public:
  enum class LogType { Error, Assert, Warning, Log, Exception };

  static void Log(const std::string& message);
  static void Log(const std::string& message, const SceneObject* context);
  static void LogWarning(const std::string& message);
  static void LogWarning(const std::string& message, const SceneObject* context);
  static void LogError(const std::string& message);
  static void LogError(const std::string& message, const SceneObject* context);

  // ---- logger interface: not supported -----------------------------------------------
  bool IsLogTypeAllowed(LogType logType) const;
  bool logEnabled() const;
  void setLogEnabled(bool enabled);
  LogType filterLogType() const;
  void setFilterLogType(LogType type);
  void Log(LogType logType, const std::string& message) const;
  void Log(LogType logType, const std::string& tag, const std::string& message) const;
  void LogFormat(LogType logType, const std::string& format) const;
  void LogException(const std::exception& exception) const;
  void LogException(const std::exception& exception, const SceneObject* context) const;
};

}  // namespace lv
