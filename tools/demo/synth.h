// The demo songs' instruments: every sound is computed here, mono at 44.1 kHz,
// from oscillators, envelopes and a seeded noise source, so the same build
// writes the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

constexpr int kRate = 44100;

// A sound being made, as floats roughly in -1..1.
using Sound = std::vector<float>;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midi);
// "C4", "F#5", "Bb2": the MIDI number of a note name.
int NoteNumber(const std::string& name);
// A MIDI note number as a file name part: "c5", "cs5" for C sharp.
std::string NoteName(int midi);

// Drums. `tone` shifts the drum's pitch (1.0 is the kit's own), `length` in seconds.
Sound Kick(double tone, double length, uint32_t seed);
Sound Snare(double tone, double length, uint32_t seed);
Sound Clap(double length, uint32_t seed);
Sound HiHat(bool open, uint32_t seed);
Sound Crash(double length, uint32_t seed);
Sound Tom(int midi, double length);

// Pitched instruments, one note each.
Sound PluckBass(int midi, double length);   // saw through a closing low-pass
Sound SubBass(int midi, double length);     // round sine with a little drive
Sound PluckLead(int midi, double length);   // bright saw pluck
Sound SquareLead(int midi, double length);  // square lead with a late vibrato
Sound Bell(int midi, double length);        // two-operator FM bell
// Chords: an electric piano voicing of the given notes, or a soft pad.
Sound EPianoChord(const std::vector<int>& notes, double length);
Sound PadChord(const std::vector<int>& notes, double length);
Sound Arp(int midi, double length);         // short square blip for arpeggios

// Scales the sound so its peak is `peak` (0..1), then converts it to 16-bit
// PCM with a short fade at the end so no sample stops with a click.
std::vector<int16_t> ToPcm16(const Sound& sound, double peak);

}  // namespace demo
