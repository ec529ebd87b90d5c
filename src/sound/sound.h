// The sound device: our own mixer behind the platform's audio output, and the
// table of sample slots it plays.
//
// Every slot holds one preloaded sample in the file's own format and rate and
// has one voice: starting a slot that still sounds cuts it and restarts it
// from the beginning. The mixer resamples each voice to the output rate with
// linear interpolation, sums them and clips to 16-bit stereo.
//
// Timing: a start may be stamped with the clock time it belongs to (a tick's
// time, a press's time). It sounds at output frame OutputFrameAt(time) +
// OutputLatencyFrames(), the same frame whenever the call is made, as long as
// it is made before that frame is mixed; the mixer starts the voice at that
// very frame inside the block it is mixing. A start that comes too late
// starts at once and is counted (LateStarts). Unstamped starts (the menus')
// begin at the next frame mixed.
//
// Threads: every call here comes from the game's thread. The device mixes on
// its own thread (or, headless, while virtual time advances) and never waits
// for the game: starts go through a lock-free queue (one writer, one reader)
// that the mixer empties at the start of each device buffer; stops and
// frequency changes are posted to per-slot mailboxes it reads then too; and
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
// back first (x1.6). The voice starts at the next frame mixed.
bool PlaySample(int slot);
// As PlaySample, but at 0.625 of the slot's rate; twice in a row lowers it once.
bool PlaySampleSlowed(int slot);

// The output latency in frames: a start stamped with clock time t sounds at
// OutputFrameAt(t) + this. Fixed while the device is open (0 while closed):
// the smallest delay at which a start posted once its time has come is never
// late, at most two device buffers on a real device; headless, one 60 Hz
// refresh plus one buffer (991 frames at 44.1 kHz, 496 at 22.05 kHz).
int OutputLatencyFrames();
// The output frame that clock time `timeUs` (plat::MicroTime()) maps to: the
// device's frame counter locked to the game clock. Headless: round(timeUs x
// rate / 1e6), a tie to the earlier frame, the rule the virtual device renders
// by (plat::TimeToFrame). 0 while no device is open.
int64_t OutputFrameAt(uint64_t timeUs);
// As PlaySample / PlaySampleSlowed, but the voice starts at output frame
// OutputFrameAt(timeUs) + OutputLatencyFrames(). Same rate rules (slowed /
// restore) as the plain calls, applied in call order. True when the slot holds
// a sample and a device is open (and the queue had room).
bool PlaySampleAt(int slot, uint64_t timeUs);
bool PlaySampleSlowedAt(int slot, uint64_t timeUs);
// Starts that reached the mixer after their frame had been mixed (started at
// once instead); 0 on a healthy run.
uint64_t LateStarts();
// Multiplies the slot's frequency by `factor` (clamped to 100..200000 Hz);
// a sounding voice changes pitch at the next buffer.
void ScaleSampleRate(int slot, float factor);
// 1 from a start until its voice has ended (a start still waiting for its
// frame counts as playing).
bool IsSamplePlaying(int slot);
// Stops the voice at the next frame mixed, and every start of the slot still
// waiting for its frame; nothing when the slot is empty.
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

// The device's work for one buffer: mixes the next `frames` stereo frames at
// the output rate. Called by the platform's audio thread (or the headless clock).
void MixAudio(int16_t* out, int frames);

// For the MIDI player, which hands its sequences to the mixer the same way:
// a mark taken after publishing a change, and whether every buffer the mixer
// had begun by then is finished (always true while no device is open).
uint64_t MixerPassMark();
bool MixerPassDone(uint64_t mark);
// The MIDI player's play and stop orders go through the mixer's queue too, to
// take effect at output frame `frame` (kNextMixedFrame: the next frame mixed);
// the mixer hands each back to ApplyMidiOrder at its frame. `sequence` names
// the sequence the order is for. False when the queue is full.
constexpr int64_t kNextMixedFrame = INT64_MIN;
bool PostMidiOrder(bool play, uint32_t sequence, int64_t frame);
// The frame a start stamped with `timeUs` sounds at.
int64_t StartFrameAt(uint64_t timeUs);

// Back to the start state: device closed, every slot empty.
void ResetSound();
