#include "sound/midi.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/files.h"
#include "platform/platform.h"
#include "sound/sound.h"

namespace {

// ---- the standard MIDI file ----

uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// A variable-length number of at most four bytes; false past the end.
bool ReadVarLen(const uint8_t* data, size_t end, size_t* pos, uint32_t* value) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    if (*pos >= end) return false;
    uint8_t b = data[(*pos)++];
    v = (v << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) {
      *value = v;
      return true;
    }
  }
  return false;
}

struct RawEvent {
  uint64_t tick;
  uint32_t tempo;  // microseconds per quarter note for a tempo change, else 0
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

// Reads one track into `raw` from tick `start`; returns the tick of its end.
uint64_t ReadTrack(const uint8_t* data, size_t pos, size_t end, uint64_t start, std::vector<RawEvent>* raw) {
  uint64_t tick = start;
  uint8_t running = 0;
  while (pos < end && raw->size() < kMaxMidiEvents) {
    uint32_t delta;
    if (!ReadVarLen(data, end, &pos, &delta)) break;
    tick += delta;
    if (pos >= end) break;
    uint8_t b = data[pos];
    if (b == 0xFF) {
      if (pos + 2 > end) break;
      uint8_t type = data[pos + 1];
      pos += 2;
      uint32_t len;
      if (!ReadVarLen(data, end, &pos, &len) || len > end - pos) break;
      if (type == 0x2F) break;  // end of track
      if (type == 0x51 && len == 3) {
        uint32_t tempo = (static_cast<uint32_t>(data[pos]) << 16) | (data[pos + 1] << 8) | data[pos + 2];
        if (tempo > 0) raw->push_back(RawEvent{tick, tempo, 0, 0, 0});
      }
      pos += len;
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      ++pos;
      uint32_t len;
      if (!ReadVarLen(data, end, &pos, &len) || len > end - pos) break;
      pos += len;
      running = 0;
      continue;
    }
    uint8_t status;
    if (b & 0x80) {
      if (b >= 0xF0) break;  // system messages have no place in a file
      status = b;
      ++pos;
      running = b;
    } else {
      if (running == 0) break;
      status = running;
    }
    int count = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
    if (end - pos < static_cast<size_t>(count)) break;
    uint8_t d1 = data[pos] & 0x7F;
    uint8_t d2 = count == 2 ? (data[pos + 1] & 0x7F) : 0;
    pos += static_cast<size_t>(count);
    raw->push_back(RawEvent{tick, 0, status, d1, d2});
  }
  return tick;
}

// ---- the player ----

constexpr double kTailSeconds = 2.0;  // released notes and reverb ring on after the end
constexpr double kMusicGain = 0.8;

// A sequence as it is handed to the mixer, numbered so that an order posted
// for one never plays the next.
struct OpenSequence {
  MidiSequence sequence;
  uint32_t number;
};

// The game's side.
fluid_settings_t* g_fluidSettings = nullptr;
fluid_synth_t* g_synth = nullptr;
uint32_t g_synthRate = 0;
OpenSequence* g_sequence = nullptr;  // open sequence, owned
uint32_t g_sequencesOpened = 0;
struct RetiredSequence {
  OpenSequence* sequence;
  uint64_t mark;
};
std::vector<RetiredSequence> g_retiredSequences;

// Shared with the mixer.
std::atomic<fluid_synth_t*> g_liveSynth{nullptr};
std::atomic<const OpenSequence*> g_liveSequence{nullptr};

// The mixer's side.
struct PlayerState {
  const OpenSequence* sequence;
  bool playing;
  uint64_t frame;  // output frames since the start of the sequence
  size_t next;     // next event to send
  uint64_t tailFrames;
  uint64_t pulled;  // frames taken from the synthesizer, ever
};
PlayerState g_player;
constexpr int kRenderFrames = 1024;
float g_render[2 * kRenderFrames];

bool PostOrder(bool play, int64_t frame) {
  return g_sequence != nullptr && PostMidiOrder(play, g_sequence->number, frame);
}

void FreeRetiredSequences() {
  size_t kept = 0;
  for (const RetiredSequence& r : g_retiredSequences) {
    if (MixerPassDone(r.mark)) {
      delete r.sequence;
    } else {
      g_retiredSequences[kept++] = r;
    }
  }
  g_retiredSequences.resize(kept);
}

void QuietLog(int, const char*, void*) {}

bool EnsureSynth() {
  uint32_t rate = static_cast<uint32_t>(SoundOutputRate());
  if (rate == 0) return false;
  if (g_synth != nullptr) return g_synthRate == rate;
  std::string font;
  if (!FindSoundFont(&font)) return false;
  // FluidSynth's notes about presets and file quirks would only clutter the
  // console; real failures show in the result codes.
  fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
  fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
  fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return false;
  fluid_settings_setnum(settings, "synth.sample-rate", static_cast<double>(rate));
  fluid_settings_setnum(settings, "synth.gain", kMusicGain);
  // Only the mixer calls the synthesizer once it is handed over.
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr || fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return false;
  }
  g_fluidSettings = settings;
  g_synth = synth;
  g_synthRate = rate;
  g_liveSynth.store(synth, std::memory_order_release);
  return true;
}

void Send(fluid_synth_t* synth, const MidiEvent& e) {
  int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, e.data1); break;
    case 0x90: fluid_synth_noteon(synth, channel, e.data1, e.data2); break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, e.data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, e.data1 | (e.data2 << 7)); break;
    default: break;
  }
}

void Pull(fluid_synth_t* synth, int frames) {
  fluid_synth_write_float(synth, frames, g_render, 0, 2, g_render, 1, 2);
  g_player.pulled += static_cast<uint64_t>(frames);
}

// Back to the start, every note cut. The synthesizer runs on for a moment so
// that its reverb dies away now instead of when the music plays again.
void Rewind(fluid_synth_t* synth, uint32_t rate) {
  fluid_synth_all_sounds_off(synth, -1);
  fluid_synth_system_reset(synth);
  g_player.frame = 0;
  g_player.next = 0;
  g_player.tailFrames = static_cast<uint64_t>(kTailSeconds * rate);
}

}  // namespace

bool ParseMidiFile(const uint8_t* data, size_t size, MidiSequence* out) {
  out->events.clear();
  out->lengthUs = 0;
  if (size < 14 || Be32(data) != 0x4D546864) return false;  // "MThd"
  uint32_t headerSize = Be32(data + 4);
  if (headerSize < 6 || headerSize > size - 8) return false;
  uint16_t format = Be16(data + 8);
  uint16_t tracks = Be16(data + 10);
  uint16_t division = Be16(data + 12);
  // Microseconds per tick: fixed for SMPTE time, else the tempo over the
  // ticks per quarter note.
  double smpteTickUs = 0.0;
  uint32_t ticksPerQuarter = 0;
  if (division & 0x8000) {
    int fps = -static_cast<int8_t>(division >> 8);
    int perFrame = division & 0xFF;
    if (fps <= 0 || perFrame == 0) return false;
    smpteTickUs = 1e6 / ((fps == 29 ? 29.97 : fps) * perFrame);
  } else {
    ticksPerQuarter = division;
    if (ticksPerQuarter == 0) return false;
  }

  std::vector<RawEvent> raw;
  size_t pos = 8 + static_cast<size_t>(headerSize);
  uint64_t start = 0;
  int found = 0;
  while (found < tracks && size - pos >= 8) {
    uint32_t id = Be32(data + pos);
    uint32_t length = Be32(data + pos + 4);
    size_t body = pos + 8;
    size_t end = length > size - body ? size : body + length;
    if (id == 0x4D54726B) {  // "MTrk"
      uint64_t trackEnd = ReadTrack(data, body, end, start, &raw);
      ++found;
      if (format == 2) start = trackEnd;  // independent patterns, one after the other
    }
    if (length > size - body) break;
    pos = body + length;
  }
  std::stable_sort(raw.begin(), raw.end(), [](const RawEvent& a, const RawEvent& b) { return a.tick < b.tick; });

  double us = 0.0;
  uint64_t lastTick = 0;
  uint32_t tempo = 500000;
  constexpr double kLongestUs = 24.0 * 3600.0 * 1e6;
  out->events.reserve(raw.size());
  for (const RawEvent& r : raw) {
    double tickUs = ticksPerQuarter != 0 ? static_cast<double>(tempo) / ticksPerQuarter : smpteTickUs;
    us += static_cast<double>(r.tick - lastTick) * tickUs;
    lastTick = r.tick;
    if (us > kLongestUs) break;
    if (r.tempo != 0) {
      tempo = r.tempo;
      continue;
    }
    out->events.push_back(MidiEvent{static_cast<uint64_t>(us), r.status, r.data1, r.data2});
  }
  out->lengthUs = static_cast<uint64_t>(us);
  return true;
}

bool FindSoundFont(std::string* path) {
  const char* env = std::getenv("PULSORIA_SOUNDFONT");
  if (env != nullptr && *env != 0) {
    // Named by the player: that one or none.
    if (!plat::IsRegularFile(env)) return false;
    *path = env;
    return true;
  }
  static const char* const kPlaces[] = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
  };
  for (const char* place : kPlaces) {
    if (plat::IsRegularFile(place)) {
      *path = place;
      return true;
    }
  }
  return false;
}

bool OpenMidi(const char* fileName, const std::string& folder) {
  CloseAllMidi();
  if (fileName == nullptr || *fileName == 0) return false;
  if (!EnsureSynth()) return false;
  std::string path;
  if (!plat::ResolvePathIn(folder, fileName, plat::FileKind::kFile, &path)) return false;
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, &bytes, kMaxMidiFileBytes)) return false;
  auto* sequence = new OpenSequence{{}, ++g_sequencesOpened};
  if (!ParseMidiFile(bytes.data(), bytes.size(), &sequence->sequence)) {
    delete sequence;
    return false;
  }
  g_sequence = sequence;
  g_liveSequence.store(g_sequence, std::memory_order_release);
  return true;
}

bool PlayMidi() { return PostOrder(true, kNextMixedFrame); }
bool StopMidi() { return PostOrder(false, kNextMixedFrame); }
bool PlayMidiAt(uint64_t timeUs) { return PostOrder(true, StartFrameAt(timeUs)); }
bool StopMidiAt(uint64_t timeUs) { return PostOrder(false, StartFrameAt(timeUs)); }

void CloseAllMidi() {
  if (g_sequence != nullptr) {
    // The mixer stops the music when it sees the sequence gone.
    g_liveSequence.store(nullptr, std::memory_order_release);
    g_retiredSequences.push_back(RetiredSequence{g_sequence, MixerPassMark()});
    g_sequence = nullptr;
  }
  FreeRetiredSequences();
}

bool IsMidiOpen() { return g_sequence != nullptr; }

namespace {

// The mixer's view of the open sequence: a new one (or none) stops the music.
fluid_synth_t* FollowSequence(uint32_t rate) {
  fluid_synth_t* synth = g_liveSynth.load(std::memory_order_acquire);
  if (synth == nullptr || rate == 0) return nullptr;
  const OpenSequence* sequence = g_liveSequence.load(std::memory_order_acquire);
  if (sequence != g_player.sequence) {
    g_player.sequence = sequence;
    g_player.playing = false;
    Rewind(synth, rate);
  }
  return synth;
}

}  // namespace

void ApplyMidiOrder(bool play, uint32_t sequence, uint32_t rate) {
  fluid_synth_t* synth = FollowSequence(rate);
  PlayerState& p = g_player;
  if (synth == nullptr || p.sequence == nullptr || p.sequence->number != sequence) return;
  // The synthesizer renders whole blocks ahead: drop what is left of the one
  // under way, so that the rewind and the first notes sound from this very frame.
  int block = fluid_synth_get_internal_bufsize(synth);
  if (block > 0 && block <= kRenderFrames) {
    int left = static_cast<int>((static_cast<uint64_t>(block) - p.pulled % static_cast<uint64_t>(block)) %
                                static_cast<uint64_t>(block));
    if (left > 0) Pull(synth, left);
  }
  Rewind(synth, rate);
  p.playing = play;
}

void RenderMidi(float* mix, int frames, uint32_t rate) {
  fluid_synth_t* synth = FollowSequence(rate);
  if (synth == nullptr) return;
  PlayerState& p = g_player;
  if (!p.playing && p.tailFrames == 0) return;

  int done = 0;
  while (done < frames) {
    int n = frames - done;
    if (n > kRenderFrames) n = kRenderFrames;
    if (p.playing) {
      const std::vector<MidiEvent>& events = p.sequence->sequence.events;
      auto frameOf = [&](const MidiEvent& e) {
        return static_cast<uint64_t>(plat::TimeToFrame(e.timeUs, static_cast<int>(rate)));
      };
      while (p.next < events.size() && frameOf(events[p.next]) <= p.frame) Send(synth, events[p.next++]);
      if (p.next < events.size()) {
        uint64_t due = frameOf(events[p.next]) - p.frame;
        if (due < static_cast<uint64_t>(n)) n = static_cast<int>(due);
      } else {
        p.playing = false;
        p.tailFrames = static_cast<uint64_t>(kTailSeconds * rate);
      }
    } else {
      if (p.tailFrames < static_cast<uint64_t>(n)) n = static_cast<int>(p.tailFrames);
      if (n == 0) break;
      p.tailFrames -= static_cast<uint64_t>(n);
    }
    Pull(synth, n);
    float* m = mix + 2 * done;
    for (int i = 0; i < 2 * n; ++i) m[i] += g_render[i] * 32768.0f;
    p.frame += static_cast<uint64_t>(n);
    done += n;
  }
}

void ShutdownMidi() {
  CloseAllMidi();
  FreeRetiredSequences();
  g_liveSynth.store(nullptr);
  if (g_synth != nullptr) delete_fluid_synth(g_synth);
  if (g_fluidSettings != nullptr) delete_fluid_settings(g_fluidSettings);
  g_synth = nullptr;
  g_fluidSettings = nullptr;
  g_synthRate = 0;
  g_player = PlayerState{};
}
