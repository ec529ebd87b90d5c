/*
 * Generates the demo's sounds one sample at a time at kRate: drums from seeded noise, sines and
 * metallic square partials, and pitched tones from saw, square and phase-modulated sine
 * oscillators. Oscillator holds a phase in [0, 1) and advances it once per call. Filter is a
 * two-integrator state-variable filter that returns its low, band and high outputs together. Ad
 * shapes the loudness. Every generator is deterministic, so the same arguments and seed give the
 * same samples. ToPcm16 then scales a finished Sound to a peak and fades its last 4 ms to zero.
 */
#include "demo/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kRate;

// A small seeded noise source (xorshift): the same seed, the same hiss.
class Noise {
 public:
  // Xorshift stays at zero forever once there, so a zero seed is replaced by a non-zero constant.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Divides the unsigned state by 2^31 and subtracts 1, giving values from -1 up to just under
    // 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Band-limits the corners of saw and square waves.
double PolyBlep(double t, double dt) {
  // t is the phase in [0, 1) and dt the phase step. Within one step either side of the wrap it
  // returns a small polynomial residual; elsewhere it returns 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}
  // Advances by one sample at `hz`; returns the wave at the old phase.
  double Saw(double hz) {
    const double dt = hz * kDt;
    // 2p - 1 ramps from -1 to 1 and drops at the wrap; subtracting the residual smooths that drop.
    const double v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
    Step(dt);
    return v;
  }
  double Square(double hz) {
    const double dt = hz * kDt;
    double v = phase_ < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(phase_, dt);
    // The square also jumps at phase 0.5, so the residual is applied again, with the opposite
    // sign, on the phase shifted by half.
    v -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
    Step(dt);
    return v;
  }
  double Sine(double hz) {
    const double v = std::sin(2.0 * kPi * phase_);
    Step(hz * kDt);
    return v;
  }
  double phase() const { return phase_; }

 private:
  void Step(double dt) {
    phase_ += dt;
    // Subtracting the floor keeps the phase in [0, 1) even when dt is 1 or more.
    phase_ -= std::floor(phase_);
  }
  double phase_;
};

// A state-variable filter (trapezoidal form): stable whatever the cutoff does.
class Filter {
 public:
  struct Out {
    double low, band, high;
  };
  Out Run(double x, double cutoff, double q) {
    // The clamp keeps pi * cutoff / kRate below pi / 2, where tan grows without bound.
    cutoff = std::clamp(cutoff, 20.0, kRate * 0.45);
    const double g = std::tan(kPi * cutoff / kRate);
    // A lower q means more damping: q 0.8 gives k = 1.25.
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    // ic1_ and ic2_ are the two integrator states. Each call solves the step directly and then
    // updates them, so no iteration is needed.
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // high is what is left of the input once the damped band and the low are taken away.
    return {v2, v1, x - k * v1 - v2};
  }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

// Rounds to the nearest frame rather than truncating.
size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Attack from 0 to 1 in `attack` seconds, then an exponential decay with time
// constant `decay`.
double Ad(double t, double attack, double decay) {
  // An attack of 0 would divide by zero here; every caller in this file passes a positive attack.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Metallic partials (ratios of a struck plate) for cymbals and hats.
double Metal(Oscillator* osc, double base) {
  // Six square waves at these ratios of base; averaging keeps the level near that of one square.
  static constexpr double kRatios[6] = {1.0, 1.4828, 1.8005, 2.5465, 2.6319, 3.8973};
  double v = 0.0;
  for (int i = 0; i < 6; ++i) v += osc[i].Square(base * kRatios[i]);
  return v / 6.0;
}

}  // namespace

// Equal temperament around A4: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int NoteNumber(const std::string& name) {
  // These are the semitones above C for the letters A to G, indexed from 'A'. For F#5, F is 5, the
  // sharp makes it 6, and (5 + 1) * 12 + 6 = 78.
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  size_t i = 0;
  int step = kSteps[(name[i++] - 'A') % 7];
  if (i < name.size() && name[i] == '#') {
    ++step;
    ++i;
  } else if (i < name.size() && name[i] == 'b') {
    --step;
    ++i;
  }
  // atoi reads a leading minus and stops at the first non-digit, so the octave is the number that
  // follows the letter and accidental.
  const int octave = std::atoi(name.c_str() + i);
  // The +1 puts C4 at 60, matching NoteHz, where A4 is 69.
  return (octave + 1) * 12 + step;
}

std::string NoteName(int midi) {
  static const char* const kNames[12] = {"c", "cs", "d", "ds", "e", "f", "fs", "g", "gs", "a", "as", "b"};
  // Names are lower case, use sharps only, and write a sharp as 's': 66 gives "fs4". The song
  // files build sample file names from these.
  return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

Sound Kick(double tone, double length, uint32_t seed) {
  Sound s(Frames(length));
  Noise noise(seed);
  Oscillator body;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // The pitch falls from tone * 159 Hz toward tone * 44 with a 32 ms time constant, while a 2.5
    // ms noise burst adds the click; tanh softens the peaks.
    const double hz = tone * (44.0 + 115.0 * std::exp(-t / 0.032));
    double v = body.Sine(hz) * Ad(t, 0.001, 0.2);
    v += noise.Next() * 0.25 * std::exp(-t / 0.0025);
    s[n] = static_cast<float>(std::tanh(1.6 * v));
  }
  return s;
}

Sound Snare(double tone, double length, uint32_t seed) {
  Sound s(Frames(length));
  Noise noise(seed);
  Oscillator a, b;
  Filter hiss;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // Two sine bodies at 185 and 330 times tone decay with 55 ms and 35 ms constants, under
    // filtered noise that decays with a 100 ms constant.
    double v = a.Sine(tone * 185.0) * 0.55 * Ad(t, 0.001, 0.055);
    v += b.Sine(tone * 330.0) * 0.25 * Ad(t, 0.001, 0.035);
    const Filter::Out f = hiss.Run(noise.Next(), 2600.0 * tone, 0.8);
    v += (f.high * 0.7 + f.band * 0.5) * Ad(t, 0.001, 0.1);
    s[n] = static_cast<float>(std::tanh(1.3 * v));
  }
  return s;
}

Sound Clap(double length, uint32_t seed) {
  Sound s(Frames(length));
  Noise noise(seed);
  Filter band;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // Three quick hands, then the room.
    double env = 0.0;
    for (int hand = 0; hand < 3; ++hand) {
      // Hands fall 11 ms apart and each fades with a 6 ms constant; taking the max keeps whichever
      // is louder.
      const double th = t - hand * 0.011;
      if (th >= 0.0) env = std::max(env, std::exp(-th / 0.006));
    }
    // The room starts 22 ms in, after the third hand, at 0.6 of full level, and decays with a 110
    // ms constant.
    env = std::max(env, 0.6 * Ad(std::max(t - 0.022, 0.0), 0.002, 0.11) * (t >= 0.022 ? 1.0 : 0.0));
    // Only the band output of a 1300 Hz filter is kept.
    s[n] = static_cast<float>(band.Run(noise.Next(), 1300.0, 1.4).band * env * 1.6);
  }
  return s;
}

Sound HiHat(bool open, uint32_t seed) {
  // Open hats last 0.42 s with a 160 ms decay; closed hats last 0.09 s with a 22 ms decay.
  Sound s(Frames(open ? 0.42 : 0.09));
  Noise noise(seed);
  Oscillator osc[6];
  Filter high;
  const double decay = open ? 0.16 : 0.022;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    const double x = Metal(osc, 410.0) * 0.6 + noise.Next() * 0.5;
    // The 7200 Hz high-pass keeps only the top of the metal-and-noise mix.
    s[n] = static_cast<float>(high.Run(x, 7200.0, 0.9).high * Ad(t, 0.0005, decay));
  }
  return s;
}

Sound Crash(double length, uint32_t seed) {
  Sound s(Frames(length));
  Noise noise(seed);
  Oscillator osc[6];
  Filter high;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    const double x = Metal(osc, 280.0) * 0.45 + noise.Next() * 0.7;
    // A 0.55 s decay at 0.8 plus a 50 ms burst at 0.2, so the crash starts at full level and rings
    // on.
    const double env = Ad(t, 0.002, 0.55) * 0.8 + 0.2 * std::exp(-t / 0.05);
    s[n] = static_cast<float>(high.Run(x, 4200.0, 0.7).high * env);
  }
  return s;
}

Sound Tom(int midi, double length) {
  Sound s(Frames(length));
  Oscillator body;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // Starts at 1.5 times the note's frequency and settles to it with a 40 ms constant.
    const double f = hz * (1.0 + 0.5 * std::exp(-t / 0.04));
    s[n] = static_cast<float>(std::tanh(1.4 * body.Sine(f) * Ad(t, 0.001, 0.22)));
  }
  return s;
}

Sound PluckBass(int midi, double length) {
  Sound s(Frames(length));
  Oscillator saw, sub;
  Filter low;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // The low-pass opens to hz * 2.5 + 2200 Hz on the attack and closes toward hz * 2.5. For midi
    // 36 (about 65 Hz), that is about 2364 Hz falling toward 164.
    const double cutoff = hz * 2.5 + 2200.0 * std::exp(-t / 0.07);
    const double x = saw.Saw(hz) * 0.7 + sub.Sine(hz) * 0.6;
    const double env = Ad(t, 0.003, 0.6);
    s[n] = static_cast<float>(std::tanh(1.2 * low.Run(x, cutoff, 1.1).low * env));
  }
  return s;
}

Sound SubBass(int midi, double length) {
  Sound s(Frames(length));
  Oscillator a, b;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    const double x = a.Sine(hz) + 0.25 * b.Sine(2.0 * hz);
    s[n] = static_cast<float>(std::tanh(1.8 * x) * Ad(t, 0.006, 0.7));
  }
  return s;
}

Sound PluckLead(int midi, double length) {
  Sound s(Frames(length));
  Oscillator a, b(0.37);
  Filter low;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // Two saws, the second 0.45% sharp and started at another phase, beat against each other,
    // about twice a second at 440 Hz.
    const double x = a.Saw(hz) * 0.5 + b.Saw(hz * 1.0045) * 0.5;
    const double cutoff = hz * 1.8 + 5200.0 * std::exp(-t / 0.11);
    s[n] = static_cast<float>(low.Run(x, cutoff, 1.3).low * Ad(t, 0.002, 0.32));
  }
  return s;
}

Sound SquareLead(int midi, double length) {
  Sound s(Frames(length));
  Oscillator sq, saw(0.25), lfo;
  Filter low;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // Vibrato stays off for 120 ms, then grows over 150 ms to 0.6% of the pitch, at 5.6 Hz.
    const double depth = t < 0.12 ? 0.0 : std::min((t - 0.12) / 0.15, 1.0) * 0.006;
    const double f = hz * (1.0 + depth * lfo.Sine(5.6));
    const double x = sq.Square(f) * 0.6 + saw.Saw(f * 2.0) * 0.2;
    // A 4 ms attack, then a fall toward 0.75 with an 80 ms constant; the tail then fades
    // everything with a 0.9 s constant.
    const double env = t < 0.004 ? t / 0.004 : 0.75 + 0.25 * std::exp(-(t - 0.004) / 0.08);
    const double tail = std::exp(-t / 0.9);
    s[n] = static_cast<float>(low.Run(x, 3800.0, 0.9).low * env * tail);
  }
  return s;
}

Sound Bell(int midi, double length) {
  Sound s(Frames(length));
  Oscillator carrier, mod, shimmer;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    // The modulation index starts at 2.5 and falls toward 0.3, so the bright attack mellows.
    const double index = 2.2 * std::exp(-t / 0.25) + 0.3;
    // Phase modulation: the modulator bends the carrier's phase.
    const double m = mod.Sine(hz * 2.0) * index;
    // The carrier's phase is read before it advances. The Sine call on the next line serves only
    // to step the phase; its return value is dropped.
    const double c = std::sin(2.0 * kPi * carrier.phase() + m);
    carrier.Sine(hz);
    const double x = c + 0.12 * shimmer.Sine(hz * 4.01) * std::exp(-t / 0.08);
    s[n] = static_cast<float>(x * Ad(t, 0.002, 0.55));
  }
  return s;
}

Sound EPianoChord(const std::vector<int>& notes, double length) {
  // Zero-filled, because every note is added into the same buffer.
  Sound s(Frames(length), 0.0f);
  for (size_t k = 0; k < notes.size(); ++k) {
    // Voices start at phases 0, 0.1, 0.2 and so on, so the notes do not begin in phase.
    Oscillator carrier(0.1 * static_cast<double>(k)), mod, tine;
    const double hz = NoteHz(notes[k]);
    for (size_t n = 0; n < s.size(); ++n) {
      const double t = n * kDt;
      const double m = mod.Sine(hz) * (1.1 * std::exp(-t / 0.22) + 0.15);
      const double c = std::sin(2.0 * kPi * carrier.phase() + m);
      carrier.Sine(hz);
      // A tine at 14 times the pitch adds a click that decays with a 15 ms constant.
      const double x = c + 0.06 * tine.Sine(hz * 14.0) * std::exp(-t / 0.015);
      // Each note is divided by the square root of the note count, so with four notes each is
      // scaled by 0.5.
      s[n] += static_cast<float>(x * Ad(t, 0.003, 0.85) / std::sqrt(static_cast<double>(notes.size())));
    }
  }
  return s;
}

Sound PadChord(const std::vector<int>& notes, double length) {
  Sound s(Frames(length), 0.0f);
  const double release = 0.25;
  for (size_t k = 0; k < notes.size(); ++k) {
    Oscillator a(0.13 * static_cast<double>(k)), b(0.5 + 0.07 * static_cast<double>(k));
    Filter low;
    const double hz = NoteHz(notes[k]);
    for (size_t n = 0; n < s.size(); ++n) {
      const double t = n * kDt;
      double env = std::min(t / 0.09, 1.0);
      // Fades linearly to zero over the last 0.25 s of length; the max stops the factor from going
      // negative.
      if (t > length - release) env *= std::max((length - t) / release, 0.0);
      // Two saws, 0.3% flat and 0.3% sharp, give the pad its slow beating.
      const double x = a.Saw(hz * 0.997) + b.Saw(hz * 1.003);
      const double cutoff = 900.0 + 900.0 * std::exp(-t / 0.4);
      s[n] += static_cast<float>(low.Run(x, cutoff, 0.8).low * env * 0.5 /
                                 std::sqrt(static_cast<double>(notes.size())));
    }
  }
  return s;
}

Sound Arp(int midi, double length) {
  Sound s(Frames(length));
  Oscillator sq;
  Filter low;
  const double hz = NoteHz(midi);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n * kDt;
    s[n] = static_cast<float>(low.Run(sq.Square(hz), 2600.0, 0.8).low * Ad(t, 0.001, 0.07));
  }
  return s;
}

std::vector<int16_t> ToPcm16(const Sound& sound, double peak) {
  // Finds the largest absolute sample. An all-silent sound gets a scale of 0 instead of a division
  // by zero.
  float most = 0.0f;
  for (float v : sound) most = std::max(most, std::fabs(v));
  const double scale = most > 0.0f ? peak / most : 0.0;
  // The fade covers the last 4 ms, or the whole sound if it is shorter.
  const size_t fade = std::min<size_t>(sound.size(), Frames(0.004));
  std::vector<int16_t> pcm(sound.size());
  for (size_t n = 0; n < sound.size(); ++n) {
    double v = sound[n] * scale;
    const size_t left = sound.size() - n;
    // left - 1 makes the final sample exactly 0, because left = 1 multiplies by 0.
    if (left <= fade) v *= static_cast<double>(left - 1) / static_cast<double>(fade);
    // The clamp keeps the rounded value within int16 range when peak is above 1.
    pcm[n] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
  }
  return pcm;
}

}  // namespace demo
