#include "sound/sound.h"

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
  uint32_t order[kSoundSlots];  // the last order posted, see Mailbox
};

// What the game posts for the mixer, one per slot. An order word is a serial
// number (bits 1..31, one more for every order) and the order in bit 0:
// 1 play from the start, 0 stop. Only the latest order counts, which is what a
// device does with calls made within one of its buffers anyway.
struct Mailbox {
  std::atomic<const SampleBuffer*> sample;
  std::atomic<uint32_t> order;
  std::atomic<uint32_t> frequency;
  std::atomic<uint32_t> ended;  // written by the mixer: the order whose voice ran out
};

// The mixer's own state, touched only inside MixAudio.
struct Voice {
  const SampleBuffer* sample;
  uint64_t position;  // source frames, 32.32 fixed point
  uint64_t step;      // source frames per output frame, 32.32
  uint32_t frequency;
  uint32_t order;
};

struct MixerState {
  Voice voices[kSoundSlots];
  uint32_t seenOrder[kSoundSlots];
  int16_t activeIndex[kSoundSlots];  // place in `active`, -1 when silent
  int16_t active[kSoundSlots];
  int activeCount;
  uint32_t seenChanges;
};

constexpr int kMixChunk = 1024;  // frames mixed in one go

SoundSlotTable g_slots;
Mailbox g_mailbox[kSoundSlots];
MixerState g_mixer;
float g_mix[kMixChunk * 2];

std::atomic<uint32_t> g_changes{0};        // bumped after every order
std::atomic<uint64_t> g_passStarted{0};    // mixer buffers begun
std::atomic<uint64_t> g_passFinished{0};   // mixer buffers finished
std::atomic<uint32_t> g_outputRate{0};     // read by the mixer
bool g_deviceOpen = false;
int g_bufferFrames = 0;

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

void PostOrder(int slot, bool play) {
  uint32_t next = (((g_slots.order[slot] >> 1) + 1) << 1) | (play ? 1u : 0u);
  g_slots.order[slot] = next;
  g_mailbox[slot].order.store(next, std::memory_order_release);
  g_changes.fetch_add(1, std::memory_order_release);
}

void PostFrequency(int slot) {
  g_mailbox[slot].frequency.store(g_slots.frequency[slot], std::memory_order_relaxed);
}

bool Start(int slot, double rateFactor, bool slow) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot] || !g_deviceOpen) return false;
  if (slow && !g_slots.slowed[slot]) {
    g_slots.slowed[slot] = 1;
    g_slots.frequency[slot] = ClampFrequency(g_slots.frequency[slot] * rateFactor);
  } else if (!slow && g_slots.slowed[slot]) {
    g_slots.slowed[slot] = 0;
    g_slots.frequency[slot] = ClampFrequency(g_slots.frequency[slot] * rateFactor);
  }
  PostFrequency(slot);
  PostOrder(slot, true);
  return true;
}

void ClearSlot(int slot) {
  SampleBuffer* old = g_slots.sample[slot];
  g_slots.sample[slot] = nullptr;
  g_slots.loaded[slot] = 0;
  g_slots.slowed[slot] = 0;
  g_slots.frequency[slot] = 0;
  g_mailbox[slot].sample.store(nullptr, std::memory_order_release);
  if (old == nullptr) return;
  PostOrder(slot, false);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  g_retired.push_back(Retired{old, MixerPassMark()});
  FreeFinishedRetired();
}

void MixCallback(void*, int16_t* out, int frames) { MixAudio(out, frames); }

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

void Silence(int slot) {
  MixerState& m = g_mixer;
  int at = m.activeIndex[slot];
  if (at < 0) return;
  int last = m.active[m.activeCount - 1];
  m.active[at] = static_cast<int16_t>(last);
  m.activeIndex[last] = static_cast<int16_t>(at);
  m.activeIndex[slot] = -1;
  --m.activeCount;
  m.voices[slot].sample = nullptr;
}

uint64_t StepFor(uint32_t frequency, uint32_t rate) {
  return rate == 0 ? 0 : (static_cast<uint64_t>(frequency) << 32) / rate;
}

void TakeOrders(uint32_t rate) {
  MixerState& m = g_mixer;
  uint32_t changes = g_changes.load(std::memory_order_acquire);
  if (changes == m.seenChanges) return;
  m.seenChanges = changes;
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    uint32_t order = g_mailbox[slot].order.load(std::memory_order_acquire);
    if (order == m.seenOrder[slot]) continue;
    m.seenOrder[slot] = order;
    const SampleBuffer* sample = (order & 1) ? g_mailbox[slot].sample.load(std::memory_order_acquire) : nullptr;
    if (sample == nullptr || sample->totalFrames == 0) {
      Silence(slot);
      if (order & 1) g_mailbox[slot].ended.store(order, std::memory_order_release);
      continue;
    }
    Voice& v = m.voices[slot];
    v.sample = sample;
    v.position = 0;
    v.frequency = g_mailbox[slot].frequency.load(std::memory_order_relaxed);
    v.step = StepFor(v.frequency, rate);
    v.order = order;
    if (m.activeIndex[slot] < 0) {
      m.activeIndex[slot] = static_cast<int16_t>(m.activeCount);
      m.active[m.activeCount++] = static_cast<int16_t>(slot);
    }
  }
}

inline int16_t Clip(float x) {
  if (x >= 32767.0f) return 32767;
  if (x <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(x));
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
  TakeOrders(rate);
  MixerState& m = g_mixer;
  while (frames > 0) {
    int n = frames < kMixChunk ? frames : kMixChunk;
    std::memset(g_mix, 0, sizeof(float) * 2 * static_cast<size_t>(n));
    for (int k = 0; k < m.activeCount;) {
      int slot = m.active[k];
      Voice& v = m.voices[slot];
      uint32_t f = g_mailbox[slot].frequency.load(std::memory_order_relaxed);
      if (f != v.frequency) {
        v.frequency = f;
        v.step = StepFor(f, rate);
      }
      if (MixOne(v, g_mix, n)) {
        ++k;
      } else {
        g_mailbox[slot].ended.store(v.order, std::memory_order_release);
        Silence(slot);  // the last active voice moves into place k
      }
    }
    RenderMidi(g_mix, n, rate);
    for (int i = 0; i < 2 * n; ++i) out[i] = Clip(g_mix[i]);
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
  // The mixer starts from silence with no order pending.
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    g_mixer.seenOrder[slot] = g_mailbox[slot].order.load(std::memory_order_relaxed);
    g_mixer.activeIndex[slot] = -1;
    g_mixer.voices[slot].sample = nullptr;
  }
  g_mixer.activeCount = 0;
  g_mixer.seenChanges = g_changes.load(std::memory_order_relaxed);
  plat::AudioFormat got{};
  g_outputRate.store(rate > 0 ? static_cast<uint32_t>(rate) : 44100, std::memory_order_relaxed);
  if (!plat::Current().OpenAudio(rate, frames, &MixCallback, nullptr, &got)) return false;
  g_outputRate.store(static_cast<uint32_t>(got.rate), std::memory_order_relaxed);
  g_bufferFrames = got.frames;
  g_deviceOpen = true;
  return true;
}

void ShutdownSound() {
  if (g_deviceOpen && plat::HasBackend()) plat::Current().CloseAudio();
  g_deviceOpen = false;
  g_bufferFrames = 0;
  CloseAllMidi();
  ShutdownMidi();
  for (int slot = 0; slot < kSoundSlots; ++slot) ClearSlot(slot);
  FreeFinishedRetired();
}

int SoundOutputRate() { return g_deviceOpen ? static_cast<int>(g_outputRate.load()) : 0; }
int SoundBufferFrames() { return g_bufferFrames; }

bool PlaySample(int slot) { return Start(slot, 1.6, false); }
bool PlaySampleSlowed(int slot) { return Start(slot, 0.625, true); }

void ScaleSampleRate(int slot, float factor) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot]) return;
  // The rate is a whole number of hertz, scaled in single precision.
  g_slots.frequency[slot] = ClampFrequency(static_cast<float>(g_slots.frequency[slot]) * factor);
  PostFrequency(slot);
}

bool IsSamplePlaying(int slot) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot] || !g_deviceOpen) return false;
  uint32_t order = g_slots.order[slot];
  if ((order & 1) == 0) return false;
  return g_mailbox[slot].ended.load(std::memory_order_acquire) != order;
}

void StopSample(int slot) {
  if (!ValidSlot(slot) || !g_slots.loaded[slot]) return;
  if ((g_slots.order[slot] & 1) == 0) return;  // already stopped
  PostOrder(slot, false);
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
  PostFrequency(slot);
  g_mailbox[slot].sample.store(sample, std::memory_order_release);
}

void ReleaseSample(int slot) {
  if (ValidSlot(slot)) ClearSlot(slot);
}

void ResetSound() {
  ShutdownSound();
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    g_slots.order[slot] = 0;
    g_mailbox[slot].order.store(0);
    g_mailbox[slot].ended.store(0);
    g_mailbox[slot].frequency.store(0);
    g_mixer.seenOrder[slot] = 0;
    g_mixer.activeIndex[slot] = -1;
  }
  g_mixer.activeCount = 0;
  g_changes.store(0);
  g_mixer.seenChanges = 0;
  g_passStarted.store(0);
  g_passFinished.store(0);
  g_outputRate.store(0);
}
