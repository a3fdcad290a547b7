/*
 * Sends each log line to stderr, to a bounded list of recent lines and to the registered sinks.
 * The level functions all end in the three-argument Write, which works on one state object shared
 * by the whole program. LogCapture is a sink with a scope: it collects entries from its
 * construction until its destructor removes it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace lv {
namespace {

constexpr size_t kRecentLines = 200;

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextToken = 1;
  bool console = true;
  std::vector<LogEntry> recent;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Message: return "message";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) { Write(level, text, {}); }

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
  LogState& s = State();
  LogEntry entry{level, std::string(text), std::string(context)};
  if (s.console) {
    const std::string where = context.empty() ? "" : " (on '" + entry.context + "')";
    if (level == LogLevel::Message) {
      std::fprintf(stderr, "%s%s\n", entry.text.c_str(), where.c_str());
    } else {
      std::fprintf(stderr, "%s: %s%s\n", ToString(level), entry.text.c_str(), where.c_str());
    }
  }
  // Drops the oldest line at 200, so the list never grows past that.
  if (s.recent.size() >= kRecentLines) s.recent.erase(s.recent.begin());
  s.recent.push_back(entry);
  // Sinks may add or remove sinks; walk a copy of the keys.
  std::vector<int> tokens;
  tokens.reserve(s.sinks.size());
  for (auto& [token, sink] : s.sinks) tokens.push_back(token);
  // Each token is looked up again because an earlier sink may have removed it; a sink added during
  // the walk first hears the next line. Tokens only grow, so sinks run in the order they were
  // added.
  for (int token : tokens) {
    auto it = s.sinks.find(token);
    if (it != s.sinks.end()) it->second(entry);
  }
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int token = s.nextToken++;
  s.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) { State().sinks.erase(token); }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
const std::vector<LogEntry>& Log::Recent() { return State().recent; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so it must be removed before the object goes.
  token_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

// Searches the text only, not the context; an empty fragment matches every entry of the level.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace lv
