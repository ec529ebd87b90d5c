/*
 * Runs the timing calibration screen as a loop. Each pass takes timed key events, hands upcoming
 * clicks to the mixer ahead of time and draws whenever a frame is due. One Calibration record
 * carries a run: Start begins it, Press handles each Space, PostClicks runs every pass, and Finish
 * ends it once the last click's window closes. Start clears everything except the output latency
 * measured when the screen opened. Distances are taken from each click's scheduled time plus that
 * latency, and MedianOffsetMs turns the kept ones into the offset that Enter stores.
 */
#include "screens/calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/sound_slots.h"
#include "base/surface_slots.h"
#include "config/timing_offset.h"
#include "config/skin.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "play/chart_load.h"
#include "play/input_queue.h"
#include "screens/menu_draw.h"
#include "sound/sound.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kClickRateFallback = 44100;
// The click lasts 0.03 s, which is 1323 frames at 44100.
constexpr double kClickSeconds = 0.03;
constexpr double kClickHz = 1760.0;
// With a 5 ms decay the envelope at 30 ms is e^−6, about 0.25% of its start, so the tone has died
// away before the sample ends.
constexpr double kClickDecaySeconds = 0.005;
constexpr double kClickLevel = 0.7;
// Clicks go to the mixer this far ahead of their time, so a slow pass of the
// loop never makes one late.
constexpr double kPostAheadUs = 250000.0;

enum class Phase { kReady, kRunning, kDone };

// The phase goes from kReady to kRunning on a Space, from kRunning to kDone through Finish, and
// from kDone back to kRunning on another Space.
struct Calibration {
  Phase phase = Phase::kReady;
  double firstClickUs = 0.0;  // the clock time of click 0
  double latencyUs = 0.0;     // from a click's time to when it is heard
  int posted = 0;             // clicks handed to the mixer
  // Indexed by measured beat 0..15, which is the click number minus kCountInClicks.
  bool pressed[kCalibrationBeats] = {};
  double distanceMs[kCalibrationBeats] = {};
  int presses = 0;
  int32_t median = 0;
};

double ClickUs(const Calibration& c, int click) { return c.firstClickUs + kCalibrationBeatUs * click; }
double HeardUs(const Calibration& c, int click) { return ClickUs(c, click) + c.latencyUs; }

void Start(Calibration& c, double atUs) {
  // The latency is measured once per screen, so it is carried across the reset.
  const double latencyUs = c.latencyUs;
  c = Calibration{};
  c.latencyUs = latencyUs;
  c.phase = Phase::kRunning;
  // `atUs` is the Space key event's own time, so the first click comes one second after that
  // press.
  c.firstClickUs = atUs + kFirstClickDelayUs;
}

// A press at `timeUs` goes to the measured beat whose click is heard
// nearest to it, within half a beat; a second press for a beat is let go.
void Press(Calibration& c, double timeUs) {
  // Take a press 2.6 beats after click 0 is heard. lround gives click 3, which the clamp raises to
  // click 4, the first measured one. The distance is −1.4 beats, more than half a beat, so the
  // press is dropped; count-in presses are never kept.
  const double beats = (timeUs - HeardUs(c, 0)) / kCalibrationBeatUs;
  const int click = std::clamp(static_cast<int>(std::lround(beats)), kCountInClicks, kCalibrationClicks - 1);
  const double distanceUs = timeUs - HeardUs(c, click);
  const int beat = click - kCountInClicks;
  // Only the first press in a beat's window counts, even if a later one is closer.
  if (std::fabs(distanceUs) > kCalibrationBeatUs / 2 || c.pressed[beat]) return;
  c.pressed[beat] = true;
  c.distanceMs[beat] = distanceUs / 1000.0;
  ++c.presses;
}

void Finish(Calibration& c) {
  std::vector<double> taken;
  for (int beat = 0; beat < kCalibrationBeats; ++beat) {
    if (c.pressed[beat]) taken.push_back(c.distanceMs[beat]);
  }
  // Any number of presses, including none (which gives 0), still yields a median. EnoughPresses
  // decides whether it is offered.
  c.median = MedianOffsetMs(taken.data(), static_cast<int>(taken.size()));
  c.phase = Phase::kDone;
}

// The clicks due within the post-ahead time, each stamped with its own time.
void PostClicks(Calibration& c, double nowUs) {
  // Posting continues until the next click is more than 250 ms away, so a pass after a stall posts
  // every click it missed.
  while (c.posted < kCalibrationClicks && ClickUs(c, c.posted) <= nowUs + kPostAheadUs) {
    PlaySampleAt(kCalibrationClickSlot, static_cast<uint64_t>(std::llround(ClickUs(c, c.posted))));
    ++c.posted;
  }
}

bool EnoughPresses(const Calibration& c) { return c.presses >= kMinCalibrationPresses; }

void DrawCalibration(const Calibration& c) {
  char line[96], a[16], b[16];
  DrawFullSlot(kBackgroundSlot);
  DrawMenuTextCentred(50, "CALIBRATE TIMING", false);
  DrawMenuTextCentred(100, "PRESS SPACE WITH THE CLICKS YOU HEAR", false);
  std::snprintf(line, sizeof line, "%d CLICKS TO LISTEN  THEN %d BEATS", kCountInClicks, kCalibrationBeats);
  DrawMenuTextCentred(125, line, false);

  if (c.phase != Phase::kReady) {
    for (int beat = 0; beat < kCalibrationBeats; ++beat) {
      // The beats are laid out in two columns of eight; beat 9 (index 8) starts the second column
      // at x 350.
      const int column = beat / 8, row = beat % 8;
      if (c.pressed[beat]) {
        std::snprintf(line, sizeof line, "BEAT %2d  %s MS", beat + 1,
                      SignedMs(static_cast<int32_t>(std::lround(c.distanceMs[beat])), a, sizeof a));
      } else {
        std::snprintf(line, sizeof line, "BEAT %2d", beat + 1);
      }
      DrawMenuText(100 + 250 * column, 170 + 25 * row, line, false);
    }
  }

  SignedMs(g_timingOffsetMs, b, sizeof b);
  switch (c.phase) {
    case Phase::kReady:
      std::snprintf(line, sizeof line, "TIMING OFFSET %s MS", b);
      DrawMenuTextCentred(250, line, false);
      DrawMenuTextCentred(400, "PRESS SPACE TO START", true);
      DrawMenuTextCentred(430, "PRESS ESC TO QUIT", false);
      break;
    case Phase::kRunning:
      std::snprintf(line, sizeof line, "PRESSES %d", c.presses);
      DrawMenuTextCentred(385, line, false);
      DrawMenuTextCentred(430, "PRESS ESC TO QUIT", false);
      break;
    case Phase::kDone:
      if (EnoughPresses(c)) {
        std::snprintf(line, sizeof line, "MEDIAN %s MS", SignedMs(c.median, a, sizeof a));
        DrawMenuTextCentred(385, line, true);
        std::snprintf(line, sizeof line, "ENTER  SET THE OFFSET TO %s MS", a);
        DrawMenuTextCentred(415, line, false);
      } else {
        DrawMenuTextCentred(385, "TOO FEW PRESSES", true);
      }
      std::snprintf(line, sizeof line, "SPACE  AGAIN    ESC  KEEP %s MS", b);
      DrawMenuTextCentred(440, line, false);
      break;
  }
  std::snprintf(line, sizeof line, "FROM THE CLICK AS HEARD: OUTPUT LATENCY %.1f MS ALLOWED FOR", c.latencyUs / 1000.0);
  // The line is centred using its character count times the small font's advance.
  DrawSmallText(kScreenW / 2 - static_cast<int>(std::string_view(line).size()) * kSmallTextAdvance / 2, 466, line);
}

}  // namespace

int32_t MedianOffsetMs(const double* distancesMs, int count) {
  if (count <= 0) return 0;
  std::vector<double> sorted(distancesMs, distancesMs + count);
  std::sort(sorted.begin(), sorted.end());
  // A list like {−20, −10, 5, 30} has an even count, so the two middle values are averaged to
  // −2.5. lround then turns this into −3.
  const double median = count % 2 == 1 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0;
  return ClampTimingOffset(static_cast<int32_t>(std::lround(median)));
}

std::unique_ptr<SampleBuffer> MakeClickSample(int rate) {
  // A rate of zero or less falls back to 44100, so the sample still has frames.
  if (rate <= 0) rate = kClickRateFallback;
  auto sample = std::make_unique<SampleBuffer>();
  const uint32_t frames = static_cast<uint32_t>(std::lround(kClickSeconds * rate));
  sample->encoding = SampleEncoding::kS16;
  sample->channels = 1;
  sample->bytesPerFrame = 2;
  sample->rate = static_cast<uint32_t>(rate);
  sample->frames = frames;
  sample->totalFrames = frames;
  sample->data.resize(static_cast<size_t>(frames) * 2);
  for (uint32_t n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / rate;
    // A cosine starts the click at its full strength: it is heard from its first frame.
    const double v = kClickLevel * std::exp(-t / kClickDecaySeconds) *
                     (0.8 * std::cos(2 * kPi * kClickHz * t) + 0.2 * std::cos(4 * kPi * kClickHz * t));
    // The peak is 0.7 × 32767, within int16. Each value is stored low byte first.
    const auto s = static_cast<int16_t>(std::lround(v * 32767.0));
    sample->data[2 * n] = static_cast<uint8_t>(s & 0xFF);
    sample->data[2 * n + 1] = static_cast<uint8_t>((s >> 8) & 0xFF);
  }
  return sample;
}

void StoreTimingOffset(int32_t ms) {
  g_timingOffsetMs = ClampTimingOffset(ms);
  std::string why;
  // A failed write is only reported; g_timingOffsetMs already holds the new value for this run.
  if (!WriteTimingOffset(&why)) std::fprintf(stderr, "pulsoria: %s\n", why.c_str());
}

int RunCalibration() {
  LoadSkinPicture(kBackgroundSlot, kSkinTitle);
  // The clicks alone: music would cover them.
  const bool music = IsSamplePlaying(kTitleMusicSlot);
  if (music) StopSample(kTitleMusicSlot);
  InstallSample(kCalibrationClickSlot, MakeClickSample(SoundOutputRate()).release());

  Calibration c;
  const int rate = SoundOutputRate();
  // Output latency in frames becomes microseconds: 2048 frames at 48000 Hz is about 42.7 ms.
  c.latencyUs = rate > 0 ? OutputLatencyFrames() * 1e6 / rate : 0.0;
  // Presses come as key events with their own times; the keys held when
  // the screen opened are not presses.
  BeginInput(false);
  int result = -1;
  // `result` stays −1 while the screen runs. It becomes 0 on the quit message and 1 on Esc or on
  // Enter with a median.
  while (result < 0) {
    if (!PumpMessages()) {
      result = 0;
      break;
    }
    const uint64_t nowUs = plat::MicroTime();
    CollectInput(nowUs);
    InputChange change;
    // Events are taken only up to now, and taking stops at the first event that ends the screen.
    while (result < 0 && NextInputUpTo(static_cast<double>(nowUs), &change)) {
      if (change.kind != kKeyChange || !change.down) continue;
      const double atUs = static_cast<double>(change.timeUs);
      if (change.vk == plat::VK_ESCAPE) {
        result = 1;
      } else if (change.vk == plat::VK_SPACE) {
        if (c.phase == Phase::kRunning) {
          Press(c, atUs);
        } else {
          // Before a new run starts, any click still sounding from the last run is stopped.
          StopSample(kCalibrationClickSlot);
          Start(c, atUs);
        }
      } else if (change.vk == plat::VK_RETURN && c.phase == Phase::kDone && EnoughPresses(c)) {
        StoreTimingOffset(c.median);
        result = 1;
      }
    }
    if (result >= 0) break;
    if (c.phase == Phase::kRunning) {
      PostClicks(c, static_cast<double>(nowUs));
      // The last beat's presses are in once half a beat has passed after it.
      if (static_cast<double>(nowUs) > HeardUs(c, kCalibrationClicks - 1) + kCalibrationBeatUs / 2) Finish(c);
    }
    if (FrameDue()) {
      DrawCalibration(c);
      PresentFrame();
    }
  }
  StopSample(kCalibrationClickSlot);
  ReleaseSample(kCalibrationClickSlot);
  // The music resumes only when the screen is left normally; after the quit message it stays
  // stopped.
  if (music && result != 0) PlaySample(kTitleMusicSlot);
  return result;
}
