// longveil: the game executable. With a display it opens a portrait window; headless, or
// where no display answers, it plays by itself and prints one line per level event.

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const lv::ParseOutcome parsed = lv::ParseOptions(args, argc > 0 ? argv[0] : "");
  if (!parsed.options) {
    std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return lv::RunGame(*parsed.options);
}
