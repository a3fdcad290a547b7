#pragma once
// AnalyticsService: where the game's analytics events go. The default sends nothing; the
// JSON-lines implementation appends one line per event to a file, for players' own
// records and for tests.

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/services/EventParameters.h"

namespace lv {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Starts the service; events before this are the implementation's to keep or drop.
  virtual void Initialize() = 0;
  virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
  /// Ends the service as the game quits. False, with `error` naming what was lost, when
  /// what it recorded did not all reach its destination.
  virtual bool Finish(std::string& error) {
    (void)error;
    return true;
  }
};

/// Sends nothing.
class NullAnalyticsService final : public AnalyticsService {
 public:
  void Initialize() override {}
  void LogEvent(const std::string&, const EventParameters&) override {}
};

/// Appends {"event": name, <parameters in order>} as one line per event to a file. The
/// lines go to "<file>.part" (which starts as a copy of the file), flushed at once so a
/// killed game loses no finished line there; Finish renames it over the file, so the file
/// itself is only ever replaced by a complete one.
class JsonLinesAnalyticsService final : public AnalyticsService {
 public:
  explicit JsonLinesAnalyticsService(std::string path);
  ~JsonLinesAnalyticsService() override;
  void Initialize() override;
  void LogEvent(const std::string& name, const EventParameters& parameters) override;
  bool Finish(std::string& error) override;
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
  bool finished_ = false;
};

/// Engine-wide slot for the analytics implementation; the null one until another is installed.
class Analytics : public EngineService {
 public:
  explicit Analytics(Engine&) : service_(std::make_unique<NullAnalyticsService>()) {}
  AnalyticsService& Service() { return *service_; }
  /// Installs `service` (null puts the null implementation back).
  AnalyticsService& Install(std::unique_ptr<AnalyticsService> service);

 private:
  std::unique_ptr<AnalyticsService> service_;
};

}  // namespace lv
