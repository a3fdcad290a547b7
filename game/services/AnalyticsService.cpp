/*
 * Records analytics events as one JSON object per line. Initialize opens a separate part file,
 * LogEvent appends to it, and Finish commits it to the real path or discards it. The failed_ flag
 * links the three: once set, it stops recording and makes Finish report an error. The destructor
 * calls Finish for owners that did not.
 */
#include "game/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/Quote.h"

namespace lv {
namespace {

// A float as the double with the same shortest decimal form, so that 6.3f is written as
// 6.3 and not as 6.300000190734863.
double Decimal(float value) {
  // The fewest digits that read back as the same float (9 always do).
  char buffer[32];
  // For 6.3f, one digit prints "6", which reads back as a different float; two digits print "6.3",
  // which matches, so the double 6.3 is returned.
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
  }
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return std::strtod(buffer, nullptr);
}

}  // namespace

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string path) : path_(std::move(path)) {}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
  std::string error;
  // After an earlier Finish this returns true, so a failure already handed to a caller is not
  // logged again.
  if (!Finish(error)) Log::Error("analytics: " + error);
}

void JsonLinesAnalyticsService::Initialize() {
  if (out_.is_open() || finished_) return;
  std::error_code ec;
  const auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::string part = PartName(path_);
  // Earlier runs' lines stay: the part starts as a copy of the file.
  if (std::filesystem::exists(path_, ec)) {
    std::filesystem::copy_file(path_, part, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      failed_ = true;
      Log::Error("analytics: cannot write " + Quoted(part) + ": " + ec.message() + "; events are not recorded");
      // Removes a half-made copy. The message is built first because this call overwrites ec.
      std::filesystem::remove(part, ec);
      return;
    }
  }
  // Append mode keeps the lines just copied from earlier runs.
  out_.open(part, std::ios::app);
  if (!out_) {
    failed_ = true;
    Log::Error("analytics: cannot open " + Quoted(part) + " for writing; events are not recorded");
  }
}

void JsonLinesAnalyticsService::LogEvent(const std::string& name, const EventParameters& parameters) {
  // Events logged before Initialize, after Finish or after a failure are dropped silently.
  if (!out_.is_open() || failed_) return;
  // ordered_json keeps "event" first and the parameters in the order they were added.
  nlohmann::ordered_json line;
  line["event"] = name;
  for (const auto& item : parameters.Items()) {
    const auto& value = item.second;
    auto& field = line[item.first];
    if (const float* f = std::get_if<float>(&value)) {
      field = Decimal(*f);
    } else {
      std::visit([&field](const auto& v) { field = v; }, value);
    }
  }
  out_ << line.dump() << '\n';
  // Flushing each line brings a write error to light at the event that hit it.
  out_.flush();
  if (!out_) {
    failed_ = true;
    Log::Error("analytics: cannot write " + Quoted(PartName(path_)) + "; later events are not recorded");
  }
}

bool JsonLinesAnalyticsService::Finish(std::string& error) {
  if (finished_) return true;
  // Set before the work, so the file is committed or discarded at most once.
  finished_ = true;
  if (!out_.is_open()) {
    if (failed_) error = "cannot write " + Quoted(path_) + "; its events were not recorded";
    // Never having been initialised counts as success, with nothing written.
    return !failed_;
  }
  out_.close();
  // Closing can itself fail, so the stream is tested afterwards. One failed write discards the
  // whole part, including this run's earlier events.
  if (failed_ || out_.fail()) {
    std::error_code ec;
    std::filesystem::remove(PartName(path_), ec);
    error = "cannot write " + Quoted(path_) + " (disk full or failing?); it is left as it was";
    return false;
  }
  return CommitPart(path_, error);
}

AnalyticsService& Analytics::Install(std::unique_ptr<AnalyticsService> service) {
  service_ = service ? std::move(service) : std::make_unique<NullAnalyticsService>();
  return *service_;
}

}  // namespace lv
