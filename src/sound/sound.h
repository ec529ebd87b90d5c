// The sound device: our own mixer behind the platform's audio output, and the
// table of sample slots it plays.
//
// Every slot holds one preloaded sample in the file's own format and rate and
// has one voice: starting a slot that still sounds restarts it from the
// beginning. The mixer resamples each voice to the output rate with linear
// interpolation, sums them and clips to 16-bit stereo.
//
// Threads: every call here comes from the game's thread. The device mixes on
// its own thread (or, headless, while virtual time advances) and never waits
// for the game: play, stop and frequency changes are posted to per-slot
// mailboxes that the mixer reads at the start of each device buffer, and
// sample memory given up by the game is freed only once the mixer has
// finished every buffer that might still read it. Nothing is allocated, and
// no file is touched, on the mixing side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/sound_slots.h"


// Frequencies a voice can take; settings outside are clamped to these.
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

// SOUND44K: 0 22050 Hz, 1 44100 Hz, 2 the device's own rate.
constexpr int kSoundRate22k = 0;
constexpr int kSoundRate44k = 1;
constexpr int kSoundRateDevice = 2;

enum class SampleEncoding : uint8_t {
  kU8,   // 8-bit unsigned, 128 is silence
  kS16,  // 16-bit signed little-endian
  kS24,  // 24-bit signed little-endian, packed in 3 bytes
  kS32,  // 32-bit signed little-endian
  kF32,  // 32-bit IEEE float, full scale at 1.0
};

int BytesPerSample(SampleEncoding encoding);

// One loaded sample. Filled by the loader, then never changed while any
// slot or voice refers to it.
struct SampleBuffer {
  SampleEncoding encoding;
  uint8_t channels;         // 1 or 2; a mono sample sounds on both sides
  uint16_t bytesPerFrame;
  uint32_t rate;            // the file's own frames per second
  uint32_t frames;          // frames held in `data`
  uint32_t totalFrames;     // frames the sample lasts: past `frames` it is silent
  std::vector<uint8_t> data;
};

// The slot of a chart sample number (the base-36 value of a #WAV index):
// 0..575 -> 0..575, 576..1295 -> 589..1308; -1 for any other number.
int ChartSampleSlot(int number);
// True for the slots a chart owns: 0..575 and the extra slots.
bool IsChartSlot(int slot);

// Opens the device: 16-bit stereo at the SOUND44K rate with a small buffer.
// False when no device could be opened.
bool InitSound(int soundMode);
// Stops the device, then releases every slot and the MIDI sequence.
void ShutdownSound();
// Output rate and device buffer in frames (0 while the device is closed).
int SoundOutputRate();
int SoundBufferFrames();

// True when the slot holds a sample and was started (a sounding slot
// restarts), false when it holds none or no device is open. A slowed slot gets its rate
// back first (x1.6).
bool PlaySample(int slot);
// As PlaySample, but at 0.625 of the slot's rate; twice in a row lowers it once.
bool PlaySampleSlowed(int slot);
// Multiplies the slot's frequency by `factor` (clamped to 100..200000 Hz).
void ScaleSampleRate(int slot, float factor);
// 1 while the slot's voice sounds.
bool IsSamplePlaying(int slot);
// Stops the voice and rewinds it; nothing when the slot is empty.
void StopSample(int slot);

// Stops every chart slot (0..575 and the extra slots).
void StopChartSamples();
// The sound half of releasing a chart: empties every chart slot.
void ReleaseChartSamples();

// Slot contents, for the loader, the converter and tests.
bool IsSampleLoaded(int slot);
bool IsSampleSlowed(int slot);
uint32_t SampleFrequency(int slot);  // 0 when empty
const SampleBuffer* SlotSample(int slot);

// Puts a sample into a slot (taking ownership; the previous one is stopped
// and given up): loaded, not slowed, frequency = the sample's rate clamped.
void InstallSample(int slot, SampleBuffer* sample);
// Empties a slot.
void ReleaseSample(int slot);

// The device's work for one buffer: mixes `frames` stereo frames at the
// output rate. Called by the platform's audio thread (or the headless clock).
void MixAudio(int16_t* out, int frames);

// For the MIDI player, which hands its sequences to the mixer the same way:
// a mark taken after publishing a change, and whether every buffer the mixer
// had begun by then is finished (always true while no device is open).
uint64_t MixerPassMark();
bool MixerPassDone(uint64_t mark);

// Back to the start state: device closed, every slot empty.
void ResetSound();
