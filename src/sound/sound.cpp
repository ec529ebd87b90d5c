#include "sound/sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/platform.h"
#include "sound/midi.h"

namespace {

// What the game's thread knows of each slot.
struct SoundSlotTable {
  SampleBuffer* sample[kSoundSlots];
  int32_t loaded[kSoundSlots];
  int32_t slowed[kSoundSlots];
  uint32_t frequency[kSoundSlots];
  uint32_t starts[kSoundSlots];           // starts posted: each is numbered by the count before it
  uint32_t frequencySerial[kSoundSlots];  // frequency changes posted
  bool stopped[kSoundSlots];              // no start since the last stop
};

// Per slot, between the game and the mixer. Counters wrap; they are only
// ever compared for equality or by their difference.
struct Mailbox {
  std::atomic<uint32_t> stopBefore;  // the game's: every start numbered below this is stopped
  std::atomic<uint64_t> frequency;   // the game's: serial << 32 | hertz of the latest change
  std::atomic<uint32_t> ended;       // the mixer's: starts that are over (ran out, cut, stopped, empty)
};

enum class CommandKind : uint8_t { kStart, kMidiPlay, kMidiStop };

// One order in the queue, and in the mixer's schedule once it has taken it.
struct Command {
  int64_t frame;               // output frame to act at (kNextMixedFrame in the queue: at once)
  uint64_t place;              // place in the queue: orders for one frame keep their posting order
  const SampleBuffer* sample;  // a start: the slot's sample when it was posted
  uint32_t frequency;          // a start: the rate it plays at
  uint32_t frequencySerial;    // a start: the frequency changes posted before it
  uint32_t number;             // a start: its number in the slot; MIDI: the sequence
  int16_t slot;
  CommandKind kind;
};

// The game writes, the mixer reads; neither ever waits for the other. A full
// queue refuses the order (it would take 8192 orders within one device buffer).
constexpr uint64_t kQueueCapacity = 8192;
struct CommandQueue {
  Command items[kQueueCapacity];
  alignas(64) std::atomic<uint64_t> written{0};
  alignas(64) std::atomic<uint64_t> taken{0};
};

// The mixer's own state, touched only inside MixAudio.
struct Voice {
  const SampleBuffer* sample;
  uint64_t position;  // source frames, 32.32 fixed point
  uint64_t step;      // source frames per output frame, 32.32
  uint32_t frequency;
  uint32_t frequencySerial;
  uint32_t number;
  int cursor;  // frames of the chunk being mixed that this voice has mixed already
};

// Orders taken but not yet due: a heap, earliest first.
constexpr int kScheduleCapacity = 8192;

struct MixerState {
  Voice voices[kSoundSlots];
  uint32_t stopBefore[kSoundSlots];  // the mailboxes' as last read
  uint32_t ended[kSoundSlots];
  int16_t activeIndex[kSoundSlots];  // place in `active`, -1 when silent
  int16_t active[kSoundSlots];
  int activeCount;
  uint32_t seenStops;
  int64_t frame;  // the output frame mixed next
  Command schedule[kScheduleCapacity];
  int scheduled;
};

constexpr int kMixChunk = 1024;  // frames mixed in one go

SoundSlotTable g_slots;
Mailbox g_mailbox[kSoundSlots];
CommandQueue g_queue;
MixerState g_mixer;
float g_mix[kMixChunk * 2];

std::atomic<uint32_t> g_stops{0};          // bumped after every stop
std::atomic<uint64_t> g_passStarted{0};    // mixer buffers begun
std::atomic<uint64_t> g_passFinished{0};   // mixer buffers finished
std::atomic<uint32_t> g_outputRate{0};     // read by the mixer
std::atomic<uint64_t> g_lateStarts{0};     // written by the mixer
bool g_deviceOpen = false;
int g_bufferFrames = 0;
int g_latencyFrames = 0;

// Samples given up while the mixer may still read them.
struct Retired {
  SampleBuffer* sample;
  uint64_t mark;
};
std::vector<Retired> g_retired;

bool ValidSlot(int slot) { return slot >= 0 && slot < kSoundSlots; }

uint32_t ClampFrequency(double f) {
  if (!(f >= kMinFrequency)) return kMinFrequency;  // NaN too
  if (f >= kMaxFrequency) return kMaxFrequency;
  return static_cast<uint32_t>(f);
}

void FreeFinishedRetired() {
  size_t kept = 0;
  for (const Retired& r : g_retired) {
    if (MixerPassDone(r.mark)) {
      delete r.sample;
    } else {
      g_retired[kept++] = r;
    }
  }
  g_retired.resize(kept);
}

// ---- the game's side ----

bool QueueHasRoom() {
  return g_queue.written.load(std::memory_order_relaxed) - g_queue.taken.load(std::memory_order_acquire) <
         kQueueCapacity;
}

// Only after QueueHasRoom().
void Post(const Command& command) {
  uint64_t w = g_queue.written.load(std::memory_order_relaxed);
  g_queue.items[w % kQueueCapacity] = command;
  g_queue.written.store(w + 1, std::memory_order_release);
}

void PostStop(int slot) {
  g_slots.stopped[slot] = true;
  g_mailbox[slot].stopBefore.store(g_slots.starts[slot], std::memory_order_release);
  g_stops.fetch_add(1, std::memory_order_release);
}

bool Start(int slot, double rateFactor, bool slow, int64_t frame) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot] || !g_deviceOpen || !QueueHasRoom()) return false;
  if (slow && !g_slots.slowed[slot]) {
    g_slots.slowed[slot] = 1;
    g_slots.frequency[slot] = ClampFrequency(g_slots.frequency[slot] * rateFactor);
  } else if (!slow && g_slots.slowed[slot]) {
    g_slots.slowed[slot] = 0;
    g_slots.frequency[slot] = ClampFrequency(g_slots.frequency[slot] * rateFactor);
  }
  Post(Command{frame, 0, g_slots.sample[slot], g_slots.frequency[slot], g_slots.frequencySerial[slot],
               g_slots.starts[slot], static_cast<int16_t>(slot), CommandKind::kStart});
  ++g_slots.starts[slot];
  g_slots.stopped[slot] = false;
  return true;
}

void ClearSlot(int slot) {
  SampleBuffer* old = g_slots.sample[slot];
  g_slots.sample[slot] = nullptr;
  g_slots.loaded[slot] = 0;
  g_slots.slowed[slot] = 0;
  g_slots.frequency[slot] = 0;
  if (old == nullptr) return;
  // Every start of the old sample is stopped before it is given up: the
  // mixer never reads a sample from an order numbered below the stop.
  PostStop(slot);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  g_retired.push_back(Retired{old, MixerPassMark()});
  FreeFinishedRetired();
}

// ---- mixing ----

template <SampleEncoding E>
inline float ReadValue(const uint8_t* p) {
  // Every format in units of a 16-bit sample.
  if constexpr (E == SampleEncoding::kU8) {
    return static_cast<float>((static_cast<int>(p[0]) - 128) * 256);
  } else if constexpr (E == SampleEncoding::kS16) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return static_cast<float>(v);
  } else if constexpr (E == SampleEncoding::kS24) {
    int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                     (static_cast<uint32_t>(p[2]) << 24));
    return static_cast<float>(v) * (1.0f / 65536.0f);
  } else if constexpr (E == SampleEncoding::kS32) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<float>(v) * (1.0f / 65536.0f);
  } else {
    float v;
    std::memcpy(&v, p, 4);
    return v * 32768.0f;
  }
}

constexpr float kFraction = 1.0f / 4294967296.0f;

// Adds one voice to the mix; false once the voice has run out.
template <SampleEncoding E, int C>
bool MixVoice(Voice& v, float* mix, int frames) {
  constexpr int kBytes = (E == SampleEncoding::kU8) ? 1 : (E == SampleEncoding::kS16) ? 2 : (E == SampleEncoding::kS24) ? 3 : 4;
  constexpr int kFrameBytes = kBytes * C;
  const SampleBuffer& s = *v.sample;
  const uint8_t* data = s.data.data();
  const uint64_t held = s.frames;
  const uint64_t total = s.totalFrames;
  uint64_t pos = v.position;
  const uint64_t step = v.step;
  int i = 0;
  // Both neighbours inside the data.
  for (; i < frames; ++i) {
    uint64_t idx = pos >> 32;
    if (idx + 1 >= held) break;
    float f = static_cast<float>(pos & 0xFFFFFFFFu) * kFraction;
    const uint8_t* p = data + idx * kFrameBytes;
    if constexpr (C == 1) {
      float a = ReadValue<E>(p);
      float b = ReadValue<E>(p + kFrameBytes);
      float x = a + (b - a) * f;
      mix[2 * i] += x;
      mix[2 * i + 1] += x;
    } else {
      float al = ReadValue<E>(p), ar = ReadValue<E>(p + kBytes);
      float bl = ReadValue<E>(p + kFrameBytes), br = ReadValue<E>(p + kFrameBytes + kBytes);
      mix[2 * i] += al + (bl - al) * f;
      mix[2 * i + 1] += ar + (br - ar) * f;
    }
    pos += step;
  }
  // The last frame fades towards silence; past the data the sample is silent
  // until its stated length.
  for (; i < frames; ++i) {
    uint64_t idx = pos >> 32;
    if (idx >= total) break;
    if (idx < held) {
      float g = 1.0f - static_cast<float>(pos & 0xFFFFFFFFu) * kFraction;
      const uint8_t* p = data + idx * kFrameBytes;
      if constexpr (C == 1) {
        float x = ReadValue<E>(p) * g;
        mix[2 * i] += x;
        mix[2 * i + 1] += x;
      } else {
        mix[2 * i] += ReadValue<E>(p) * g;
        mix[2 * i + 1] += ReadValue<E>(p + kBytes) * g;
      }
    }
    pos += step;
  }
  v.position = pos;
  return (pos >> 32) < total;
}

template <SampleEncoding E>
bool MixVoiceChannels(Voice& v, float* mix, int frames) {
  return v.sample->channels == 1 ? MixVoice<E, 1>(v, mix, frames) : MixVoice<E, 2>(v, mix, frames);
}

bool MixOne(Voice& v, float* mix, int frames) {
  switch (v.sample->encoding) {
    case SampleEncoding::kU8: return MixVoiceChannels<SampleEncoding::kU8>(v, mix, frames);
    case SampleEncoding::kS16: return MixVoiceChannels<SampleEncoding::kS16>(v, mix, frames);
    case SampleEncoding::kS24: return MixVoiceChannels<SampleEncoding::kS24>(v, mix, frames);
    case SampleEncoding::kS32: return MixVoiceChannels<SampleEncoding::kS32>(v, mix, frames);
    case SampleEncoding::kF32: return MixVoiceChannels<SampleEncoding::kF32>(v, mix, frames);
  }
  return false;
}

// A start is over: the counter IsSamplePlaying compares with.
void EndStart(int slot) {
  MixerState& m = g_mixer;
  g_mailbox[slot].ended.store(++m.ended[slot], std::memory_order_release);
}

void EndVoice(int slot) {
  MixerState& m = g_mixer;
  int at = m.activeIndex[slot];
  if (at < 0) return;
  int last = m.active[m.activeCount - 1];
  m.active[at] = static_cast<int16_t>(last);
  m.activeIndex[last] = static_cast<int16_t>(at);
  m.activeIndex[slot] = -1;
  --m.activeCount;
  m.voices[slot].sample = nullptr;
  EndStart(slot);
}

bool IsStopped(int slot, uint32_t number) {
  return static_cast<int32_t>(number - g_mixer.stopBefore[slot]) < 0;
}

uint64_t StepFor(uint32_t frequency, uint32_t rate) {
  return rate == 0 ? 0 : (static_cast<uint64_t>(frequency) << 32) / rate;
}

// A frequency change posted after the voice's start reaches it.
void FollowFrequency(int slot, Voice& v, uint32_t rate) {
  uint64_t word = g_mailbox[slot].frequency.load(std::memory_order_acquire);
  uint32_t serial = static_cast<uint32_t>(word >> 32);
  if (serial == v.frequencySerial) return;
  v.frequencySerial = serial;
  v.frequency = static_cast<uint32_t>(word);
  v.step = StepFor(v.frequency, rate);
}

void TakeStops() {
  MixerState& m = g_mixer;
  uint32_t stops = g_stops.load(std::memory_order_acquire);
  if (stops == m.seenStops) return;
  m.seenStops = stops;
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    uint32_t before = g_mailbox[slot].stopBefore.load(std::memory_order_acquire);
    if (before == m.stopBefore[slot]) continue;
    m.stopBefore[slot] = before;
    if (m.activeIndex[slot] >= 0 && IsStopped(slot, m.voices[slot].number)) EndVoice(slot);
  }
}

bool Later(const Command& a, const Command& b) { return a.frame != b.frame ? a.frame > b.frame : a.place > b.place; }

// Moves the queue into the schedule. An order whose frame has been mixed
// already is due at once, and counted.
void TakeCommands() {
  MixerState& m = g_mixer;
  uint64_t r = g_queue.taken.load(std::memory_order_relaxed);
  const uint64_t w = g_queue.written.load(std::memory_order_acquire);
  for (; r != w && m.scheduled < kScheduleCapacity; ++r) {
    Command c = g_queue.items[r % kQueueCapacity];
    c.place = r;
    if (c.frame == kNextMixedFrame) {
      c.frame = m.frame;
    } else if (c.frame < m.frame) {
      c.frame = m.frame;
      g_lateStarts.fetch_add(1, std::memory_order_relaxed);
    }
    m.schedule[m.scheduled++] = c;
    std::push_heap(m.schedule, m.schedule + m.scheduled, Later);
  }
  g_queue.taken.store(r, std::memory_order_release);
}

// A start at frame `at` of the chunk: the slot's sounding voice plays up to
// that frame and is cut there.
void ApplyStart(const Command& c, int at, uint32_t rate) {
  MixerState& m = g_mixer;
  const int slot = c.slot;
  if (IsStopped(slot, c.number)) {
    EndStart(slot);
    return;
  }
  Voice& v = m.voices[slot];
  if (m.activeIndex[slot] >= 0) {
    if (at > v.cursor) MixOne(v, g_mix + 2 * v.cursor, at - v.cursor);
    EndVoice(slot);
  }
  if (c.sample == nullptr || c.sample->totalFrames == 0) {
    EndStart(slot);
    return;
  }
  v.sample = c.sample;
  v.position = 0;
  v.frequency = c.frequency;
  v.frequencySerial = c.frequencySerial;
  v.step = StepFor(v.frequency, rate);
  FollowFrequency(slot, v, rate);
  v.number = c.number;
  v.cursor = at;
  m.activeIndex[slot] = static_cast<int16_t>(m.activeCount);
  m.active[m.activeCount++] = static_cast<int16_t>(slot);
}

inline int16_t Clip(float x) {
  if (x >= 32767.0f) return 32767;
  if (x <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(x));
}

// One chunk of at most kMixChunk frames: the orders due inside it at their
// frames, then every voice to the chunk's end.
void MixChunk(int16_t* out, int n, uint32_t rate) {
  MixerState& m = g_mixer;
  std::memset(g_mix, 0, sizeof(float) * 2 * static_cast<size_t>(n));
  for (int k = 0; k < m.activeCount; ++k) FollowFrequency(m.active[k], m.voices[m.active[k]], rate);
  const int64_t end = m.frame + n;
  int midiDone = 0;
  while (m.scheduled > 0 && m.schedule[0].frame < end) {
    std::pop_heap(m.schedule, m.schedule + m.scheduled, Later);
    const Command c = m.schedule[--m.scheduled];
    const int at = c.frame > m.frame ? static_cast<int>(c.frame - m.frame) : 0;
    if (c.kind == CommandKind::kStart) {
      ApplyStart(c, at, rate);
      continue;
    }
    RenderMidi(g_mix + 2 * midiDone, at - midiDone, rate);
    midiDone = at;
    ApplyMidiOrder(c.kind == CommandKind::kMidiPlay, c.number, rate);
  }
  for (int k = 0; k < m.activeCount;) {
    int slot = m.active[k];
    Voice& v = m.voices[slot];
    bool sounding = v.cursor >= n || MixOne(v, g_mix + 2 * v.cursor, n - v.cursor);
    v.cursor = 0;
    if (sounding) {
      ++k;
    } else {
      EndVoice(slot);  // the last active voice moves into place k
    }
  }
  RenderMidi(g_mix + 2 * midiDone, n - midiDone, rate);
  for (int i = 0; i < 2 * n; ++i) out[i] = Clip(g_mix[i]);
  m.frame = end;
}

void MixCallback(void*, int16_t* out, int frames, int64_t firstFrame) {
  g_mixer.frame = firstFrame;
  MixAudio(out, frames);
}

}  // namespace

int BytesPerSample(SampleEncoding encoding) {
  switch (encoding) {
    case SampleEncoding::kU8: return 1;
    case SampleEncoding::kS16: return 2;
    case SampleEncoding::kS24: return 3;
    case SampleEncoding::kS32: return 4;
    case SampleEncoding::kF32: return 4;
  }
  return 0;
}

int ChartSampleSlot(int number) {
  if (number < 0 || number >= kChartSampleNumbers) return -1;
  if (number < kLowChartSlots) return number;
  return kFirstExtraSlot + (number - kLowChartSlots);
}

bool IsChartSlot(int slot) {
  return (slot >= 0 && slot < kLowChartSlots) || (slot >= kFirstExtraSlot && slot < kSoundSlots);
}

void MixAudio(int16_t* out, int frames) {
  g_passStarted.fetch_add(1, std::memory_order_seq_cst);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  const uint32_t rate = g_outputRate.load(std::memory_order_relaxed);
  TakeStops();
  TakeCommands();
  while (frames > 0) {
    int n = frames < kMixChunk ? frames : kMixChunk;
    MixChunk(out, n, rate);
    out += 2 * n;
    frames -= n;
  }
  g_passFinished.fetch_add(1, std::memory_order_release);
}

uint64_t MixerPassMark() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return g_passStarted.load(std::memory_order_seq_cst);
}

bool MixerPassDone(uint64_t mark) {
  return !g_deviceOpen || g_passFinished.load(std::memory_order_acquire) >= mark;
}

namespace {

// The mixer starts from silence with no order pending: every start posted so
// far is over. Only while the device is closed.
void RestartMixer() {
  MixerState& m = g_mixer;
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    m.voices[slot].sample = nullptr;
    m.activeIndex[slot] = -1;
    m.stopBefore[slot] = g_mailbox[slot].stopBefore.load(std::memory_order_relaxed);
    m.ended[slot] = g_slots.starts[slot];
    g_mailbox[slot].ended.store(m.ended[slot], std::memory_order_relaxed);
  }
  m.activeCount = 0;
  m.seenStops = g_stops.load(std::memory_order_relaxed);
  m.scheduled = 0;
  m.frame = 0;
  g_queue.taken.store(g_queue.written.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace

bool InitSound(int soundMode) {
  if (!plat::HasBackend()) return false;
  if (g_deviceOpen) {
    plat::Current().CloseAudio();
    g_deviceOpen = false;
    ShutdownMidi();  // the synthesizer runs at the old rate
  }
  int rate = soundMode == kSoundRate44k ? 44100 : soundMode == kSoundRateDevice ? 0 : 22050;
  // About 6 ms per buffer: a key press is heard within that of its sample's start.
  int frames = rate == 22050 ? 128 : 256;
  RestartMixer();
  plat::AudioFormat got{};
  g_outputRate.store(rate > 0 ? static_cast<uint32_t>(rate) : 44100, std::memory_order_relaxed);
  if (!plat::Current().OpenAudio(rate, frames, &MixCallback, nullptr, &got)) return false;
  g_outputRate.store(static_cast<uint32_t>(got.rate), std::memory_order_relaxed);
  g_bufferFrames = got.frames;
  g_latencyFrames = got.latencyFrames;
  g_deviceOpen = true;
  return true;
}

void ShutdownSound() {
  if (g_deviceOpen && plat::HasBackend()) plat::Current().CloseAudio();
  g_deviceOpen = false;
  g_bufferFrames = 0;
  g_latencyFrames = 0;
  CloseAllMidi();
  ShutdownMidi();
  for (int slot = 0; slot < kSoundSlots; ++slot) ClearSlot(slot);
  FreeFinishedRetired();
}

int SoundOutputRate() { return g_deviceOpen ? static_cast<int>(g_outputRate.load()) : 0; }
int SoundBufferFrames() { return g_bufferFrames; }
int OutputLatencyFrames() { return g_latencyFrames; }

int64_t OutputFrameAt(uint64_t timeUs) { return g_deviceOpen ? plat::Current().AudioFrameAt(timeUs) : 0; }
int64_t StartFrameAt(uint64_t timeUs) { return OutputFrameAt(timeUs) + g_latencyFrames; }

bool PlaySample(int slot) { return Start(slot, 1.6, false, kNextMixedFrame); }
bool PlaySampleSlowed(int slot) { return Start(slot, 0.625, true, kNextMixedFrame); }
bool PlaySampleAt(int slot, uint64_t timeUs) { return Start(slot, 1.6, false, StartFrameAt(timeUs)); }
bool PlaySampleSlowedAt(int slot, uint64_t timeUs) { return Start(slot, 0.625, true, StartFrameAt(timeUs)); }

uint64_t LateStarts() { return g_lateStarts.load(std::memory_order_relaxed); }

bool PostMidiOrder(bool play, uint32_t sequence, int64_t frame) {
  if (!g_deviceOpen || !QueueHasRoom()) return false;
  Post(Command{frame, 0, nullptr, 0, 0, sequence, -1, play ? CommandKind::kMidiPlay : CommandKind::kMidiStop});
  return true;
}

void ScaleSampleRate(int slot, float factor) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot]) return;
  // The rate is a whole number of hertz, scaled in single precision.
  g_slots.frequency[slot] = ClampFrequency(static_cast<float>(g_slots.frequency[slot]) * factor);
  uint64_t serial = ++g_slots.frequencySerial[slot];
  g_mailbox[slot].frequency.store(serial << 32 | g_slots.frequency[slot], std::memory_order_release);
}

bool IsSamplePlaying(int slot) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot] || !g_deviceOpen || g_slots.stopped[slot]) return false;
  return g_mailbox[slot].ended.load(std::memory_order_acquire) != g_slots.starts[slot];
}

void StopSample(int slot) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot] || g_slots.stopped[slot]) return;
  PostStop(slot);
}

void StopChartSamples() {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (IsChartSlot(slot)) StopSample(slot);
  }
}

void ReleaseChartSamples() {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (IsChartSlot(slot)) ClearSlot(slot);
  }
}

bool IsSampleLoaded(int slot) { return ValidSlot(slot) && g_slots.loaded[slot] != 0; }
bool IsSampleSlowed(int slot) { return ValidSlot(slot) && g_slots.slowed[slot] != 0; }
uint32_t SampleFrequency(int slot) { return ValidSlot(slot) ? g_slots.frequency[slot] : 0; }
const SampleBuffer* SlotSample(int slot) { return ValidSlot(slot) ? g_slots.sample[slot] : nullptr; }

void InstallSample(int slot, SampleBuffer* sample) {
  if (!ValidSlot(slot)) {
    delete sample;
    return;
  }
  ClearSlot(slot);
  if (sample == nullptr) return;
  g_slots.sample[slot] = sample;
  g_slots.loaded[slot] = 1;
  g_slots.slowed[slot] = 0;
  g_slots.frequency[slot] = ClampFrequency(sample->rate);
}

void ReleaseSample(int slot) {
  if (ValidSlot(slot)) ClearSlot(slot);
}

void ResetSound() {
  ShutdownSound();
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    g_slots.starts[slot] = 0;
    g_slots.frequencySerial[slot] = 0;
    g_slots.stopped[slot] = true;
    g_mailbox[slot].stopBefore.store(0);
    g_mailbox[slot].frequency.store(0);
  }
  g_stops.store(0);
  g_queue.written.store(0);
  RestartMixer();
  g_passStarted.store(0);
  g_passFinished.store(0);
  g_outputRate.store(0);
  g_lateStarts.store(0);
}
