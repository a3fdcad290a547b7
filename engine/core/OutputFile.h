#pragma once
// Files the game writes for the player or a script (screenshots, event logs): written
// under a temporary name beside the target and renamed over it only when complete, so a
// full disk or a killed run never leaves a truncated file under the real name.

#include <string>
#include <string_view>

namespace lv {

/// The temporary name `path` is written under: "<path>.part".
std::string PartName(const std::string& path);
/// Writes `bytes` to `path` whole or not at all. On failure `path` is as it was, the
/// temporary file is removed, and `error` names the file and the cause.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
/// Renames the finished temporary file over `path`; on failure removes it and fills `error`.
bool CommitPart(const std::string& path, std::string& error);

}  // namespace lv
