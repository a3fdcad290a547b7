/*
 * Writes bytes to a part file and then renames it onto the target, which stays untouched until
 * that last step. WriteWholeFile finishes through CommitPart, and a failed write or rename deletes
 * the part file.
 */
#include "engine/core/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Quote.h"

namespace lv {

std::string PartName(const std::string& path) { return path + ".part"; }

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string part = PartName(path);
  errno = 0;
  FILE* file = std::fopen(part.c_str(), "wb");
  if (!file) {
    error = "cannot write " + Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // Saved before fclose, which may overwrite errno; zero here means the cause must come from the
  // close.
  const int cause = errno;
  // Closing flushes what the C library still holds; a full disk may only show here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write " + Quoted(path) + ": " + std::strerror(cause ? cause : errno);
    std::error_code ec;
    std::filesystem::remove(part, ec);
    return false;
  }
  return CommitPart(path, error);
}

bool CommitPart(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(PartName(path), path, ec);
  if (!ec) return true;
  error = "cannot write " + Quoted(path) + ": " + ec.message();
  // This call overwrites ec, so the message has to be built from the rename's code first.
  std::filesystem::remove(PartName(path), ec);
  return false;
}

}  // namespace lv
