// TEMPORARY: immediate starts until the scheduled mixer lands.
#include "sound/midi.h"
#include "sound/sound.h"

// The latency is 0, so OutputFrameAt(time) is itself the start frame these calls give.
int OutputLatencyFrames() { return 0; }
// Truncates toward zero: 1,000,000 µs at 44100 Hz gives frame 44100. While closed the rate is 0,
// so every time maps to 0.
int64_t OutputFrameAt(uint64_t timeUs) {
  return static_cast<int64_t>(timeUs * static_cast<uint64_t>(SoundOutputRate()) / 1000000);
}
// The stamp is not read. The start goes through PlaySample and sounds at the next frame mixed.
bool PlaySampleAt(int slot, uint64_t) { return PlaySample(slot); }
bool PlaySampleSlowedAt(int slot, uint64_t) { return PlaySampleSlowed(slot); }
uint64_t LateStarts() { return 0; }
bool PlayMidiAt(uint64_t) { return PlayMidi(); }
bool StopMidiAt(uint64_t) { return StopMidi(); }
