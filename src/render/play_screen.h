// The play screen: what the player sees while a chart plays, drawn from the
// play state by one of three renderers chosen by the play style:
// - the key renderer (play styles 0 to 3: five and seven keys, each in two
//   note forms) for one player, two players or double play;
// - the scan renderer (play styles 4 and 5), whose notes stand still while a
//   scan line sweeps up through them;
// - the listen renderer (play style 6), which shows only the BGA.
//
// They share the preparation (the work surfaces, the skin sheet of the style
// and the first font sheet, the play background or listen picture, a first
// touch of every chart picture), the title card of the first frame and the
// frame clock. Drawing is copies from the surface slots into the back
// buffer; the play loop presents each frame. Nothing is allocated while
// frames are drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/song_entry.h"
#include "play/play_loop.h"

// Display steps: the counters the screen advances by time (the poor picture,
// the RANDOM speed's change, FREE speed keys, the notes' wobble) move this
// many steps a second of the play clock, whatever the frame rate.
constexpr int kDisplayStepsPerSecond = 60;

struct PlayScreenState {
  int16_t framePhase;    // 0, 1, 2, 0 ... once per drawn frame
  int64_t displaySteps;  // display steps of the play clock up to this frame
  int32_t newSteps;      // of those, the ones since the last frame
};
extern PlayScreenState g_playScreen;

// Back to the start state (also the start of every play).
void ResetPlayScreen();

// The judgement messages flicker: hidden on every third display step.
inline bool JudgementMessagesShown() { return g_playScreen.displaySteps % 3 != 0; }

// What every renderer shares: Prepare, the title card, the frame clock.
class PlayScreen : public PlayRenderer {
 public:
  // The play screen's surfaces and pictures for the chart of `entry`; false
  // after "Offscr error!!" or "Bmp load error!!".
  bool Prepare(const SongEntry& entry) override;
  // The chart's title (the listen style: genre, title and artist) under a
  // full redraw of the screen.
  void TitleCard(const SongEntry& entry) override;

 protected:
  // The frame's time: display steps, then the frame phase moves on (the
  // value before is returned).
  int BeginFrame(double tickFraction);
  // The title caption of the first frames: taken away (black) once the
  // chart's first measure has begun, before anything is drawn; drawn over the
  // frame until then.
  void BeginCaption();
  void EndCaption();

 private:
  bool titleCard_ = false;  // the title card's frame counts no display steps
};

class KeyRenderer : public PlayScreen {
 public:
  void Frame(bool fullRedraw, double tickFraction) override;
};

class ScanRenderer : public PlayScreen {
 public:
  void Frame(bool fullRedraw, double tickFraction) override;
};

class ListenRenderer : public PlayScreen {
 public:
  void Frame(bool fullRedraw, double tickFraction) override;
};

// The renderer of a play style: keys for 0 to 3, scan for 4 and 5, listen
// for 6 (and for anything else).
std::unique_ptr<PlayRenderer> MakePlayRenderer(int playStyle);

// Loads the skin's play sheet of the style (BSTYLE, 7STYLE or SSTYLE; none
// for listen) into slot 1 and its first font sheet (FONT) into slot 3; with a full-screen BGA and BLACKSCR 0 the
// scan styles' lane background gets every other row black, so the BGA shows
// through. False when a picture cannot be loaded.
bool LoadPlaySkin(int playStyle);
