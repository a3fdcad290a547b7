#pragma once
// The engine log: messages, warnings and errors delivered to any number of sinks.
// The console sink is installed by default; tests attach a LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

enum class LogLevel { Message, Warning, Error };

const char* ToString(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
  std::string context;  ///< name of the scene object the entry points to; empty when none
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Message(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  /// An entry that points to a scene object, named by `context`.
  static void Write(LogLevel level, std::string_view text, std::string_view context);

  /// Adds a sink; returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  /// Turns the built-in console sink (stderr) on or off.
  static void SetConsoleEnabled(bool enabled);
  /// The last lines written, newest last (bounded), for the in-game console.
  static const std::vector<LogEntry>& Recent();
};

/// Captures every entry written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// True when an entry of `level` contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int token_;
};

}  // namespace lv
