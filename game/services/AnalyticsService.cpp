#include "game/services/AnalyticsService.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lv {
namespace {

// A float as the double with the same shortest decimal form, so that 6.3f is written as
// 6.3 and not as 6.300000190734863.
double Decimal(float value) {
  // The fewest digits that read back as the same float (9 always do).
  char buffer[32];
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
  }
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return std::strtod(buffer, nullptr);
}

}  // namespace

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string path) : path_(std::move(path)) {}

void JsonLinesAnalyticsService::Initialize() {
  if (out_.is_open()) return;
  std::error_code ec;
  const auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  out_.open(path_, std::ios::app);
  if (!out_) Log::Error("analytics: cannot open '" + path_ + "' for writing; events are not recorded");
}

void JsonLinesAnalyticsService::LogEvent(const std::string& name, const EventParameters& parameters) {
  if (!out_.is_open()) return;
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
  out_.flush();
}

AnalyticsService& Analytics::Install(std::unique_ptr<AnalyticsService> service) {
  service_ = service ? std::move(service) : std::make_unique<NullAnalyticsService>();
  return *service_;
}

}  // namespace lv
