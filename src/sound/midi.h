// MIDI background music: one sequence at a time, read from a standard MIDI
// file, sequenced by the mixer and played by a FluidSynth synthesizer with a
// General MIDI soundfont into the same mix as the samples.
//
// The file is read and parsed on the game's thread when it is opened; the
// mixer only walks the parsed event list and drives the synthesizer, which it
// alone touches once it exists. Without a soundfont (or a sound device) the
// open fails and the game goes on without music.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One channel message at its time from the start of the sequence.
struct MidiEvent {
  uint64_t timeUs;
  uint8_t status;  // 0x80..0xEF
  uint8_t data1;
  uint8_t data2;
};

struct MidiSequence {
  std::vector<MidiEvent> events;  // in time order
  uint64_t lengthUs;              // time of the last event (of any kind)
};

constexpr size_t kMaxMidiFileBytes = size_t{16} << 20;
constexpr size_t kMaxMidiEvents = size_t{1} << 21;

// Parses a standard MIDI file (formats 0, 1 and 2, tempo changes, running
// status, SMPTE time division). False when the header is not a MIDI header;
// a damaged track ends where the damage starts.
bool ParseMidiFile(const uint8_t* data, size_t size, MidiSequence* out);

// The General MIDI soundfont: $PULSORIA_SOUNDFONT when it is set (and then
// only that file), else the first of the usual Debian places. False when
// there is none.
bool FindSoundFont(std::string* path);

// Closes what is open, then opens the file (a name as a chart writes it) as
// the background sequence, stopped at its start. False when there is
// no sound device, no soundfont, or the file is missing or not MIDI. A
// relative name is found in `folder` (empty: the current folder).
bool OpenMidi(const char* fileName, const std::string& folder = {});
// Plays the open sequence from its start, at the next frame mixed. False when
// nothing is open.
bool PlayMidi();
// Stops the open sequence and rewinds it, at the next frame mixed. False when
// nothing is open.
bool StopMidi();
// As PlayMidi / StopMidi, at output frame OutputFrameAt(timeUs) +
// OutputLatencyFrames(): the sequence's own clock starts (or the music stops)
// at that very frame.
bool PlayMidiAt(uint64_t timeUs);
bool StopMidiAt(uint64_t timeUs);
// Closes the sequence if one is open.
void CloseAllMidi();
bool IsMidiOpen();

// The mixer's part: adds `frames` stereo frames of music to `mix` (16-bit
// units) at the output rate; and carries out a play or stop order for sequence
// number `sequence` at the frame it has reached (an order for a sequence that
// is no longer open does nothing).
void RenderMidi(float* mix, int frames, uint32_t rate);
void ApplyMidiOrder(bool play, uint32_t sequence, uint32_t rate);
// Frees the synthesizer; only while the device is closed.
void ShutdownMidi();
