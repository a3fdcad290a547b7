#pragma once
// Runs a shell command as a user would and keeps what it printed and how it ended: the
// executables' tests check messages and exit codes.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace lv {

struct CommandOutcome {
  int exitCode = -1;   ///< -1 when the command could not run or did not exit
  std::string output;  ///< stdout and stderr together
};

inline CommandOutcome RunCommand(const std::string& command) {
  CommandOutcome run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace lv
