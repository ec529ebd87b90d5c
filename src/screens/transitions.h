// The small screens between the others: the song loading screen, the wipe,
// the notice at start-up, the progress of a jukebox scan and the message of
// a chart that cannot be loaded.
//
// The loading screen, the wipe and the notice share one blind effect: 24
// line positions start at 479 + 23 k and move up 24 lines on every second
// 12 ms step of the menu clock, each drawing its line while it is on the
// screen, so the 480 lines are covered bottom up, interleaved. SCREENSKIP
// turns it off for the loading screen and the wipe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kBlindLines = 24;

struct Blind {
  int32_t y[kBlindLines];
  bool flag;  // alternates every step; a sweep runs on the steps that set it
};

// The start positions.
void StartBlind(Blind& blind);
// One 12 ms step: on every second one, each line on the screen is handed to
// `line` and every position moves up by 24. Returns whether it swept.
template <typename Line>
bool BlindStep(Blind& blind, Line line) {
  blind.flag = !blind.flag;
  if (!blind.flag) return false;
  for (int32_t& y : blind.y) {
    if (y >= 0 && y < 480) line(static_cast<int>(y));
    y -= kBlindLines;
  }
  return true;
}
// Whether the last position has passed `limit`.
inline bool BlindDone(const Blind& blind, int limit) { return blind.y[kBlindLines - 1] < limit; }

// Each returns 1, or 0 when the quit message came.

// The chosen chart's stage picture, or (without one) the skin's LOAD picture
// with its genre, title and artist, swept in line by line.
int RunSongLoading(int songIndex);
// The screen on show turned black line by line.
int RunWipe();
// The built-in notice, swept in whatever SCREENSKIP says, until a key is
// down; then the wipe.
int RunNotice();
// The texts of a chart that could not be loaded on a black screen, and
// "PUSH ANY KEY TO CONTINUE..." until a key is pressed.
int RunLoadFailure(const std::vector<std::string>& texts);

// The progress of a jukebox scan on the skin's LOAD picture: the jukebox,
// the charts scanned so far and the song folder being read. Shown once the
// scan has gone on for a while (every 32 charts, or every 33 ms after the
// first 100 ms), so a small jukebox never flashes it.
class ScanProgressScreen {
 public:
  explicit ScanProgressScreen(std::string jukeboxName);
  // For ScanJukebox: pumps, draws when due; false once the quit message came.
  bool Report(int scanned, const std::string& folder);
  bool Quit() const { return quit_; }
  // Whether it was ever drawn.
  bool Shown() const { return shown_; }

 private:
  void Draw(int scanned, const std::string& folder);

  std::string name_;
  uint64_t startUs_;
  uint64_t lastDrawUs_ = 0;
  int lastDrawn_ = 0;
  bool shown_ = false;
  bool quit_ = false;
};
