#pragma once
// The game as a headless run plays it, inside a benchmark: the authored content (or a copy
// whose only level is an authored level repeated end to end), played by the autopilot at
// a fixed step, frame by frame, with each frame's time taken.

#include <filesystem>
#include <memory>
#include <vector>

namespace lv::bench {

/// A content folder beside the authored one whose level list holds only `level` laid end to
/// end `times` times (its road sections and items repeated), the finish after the last.
std::filesystem::path RepeatedLevelContent(const std::string& level, int times);

/// Frame times of one game, and how much game time went by for how much CPU time.
struct PlayRecord {
  std::vector<double> playingFrameMicros;  ///< frames while a level was in play
  double gameSeconds = 0;
  double cpuSeconds = 0;                   ///< of this thread, over every frame
  int levelsCompleted = 0;
};

class GamePlay {
 public:
  /// Starts the game of `content` as a headless run does: autopilot, fixed step, an
  /// in-memory store, the font's metrics for layout. `drawn` also draws every frame
  /// offscreen through the game's renderer.
  GamePlay(const std::filesystem::path& content, int levels, bool drawn = false);
  ~GamePlay();

  /// Plays until `levels` levels are done, the game quits or `maxFrames` went by.
  PlayRecord Play(int maxFrames);
  /// Plays frames until the first level is in play; then `frames` frames of it (fewer if
  /// it ends first), each timed.
  PlayRecord PlayFirstLevel(int frames);

  bool Ready() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

/// The `q` quantile (0..1) of `values` (reordered).
double Quantile(std::vector<double>& values, double q);

}  // namespace lv::bench
