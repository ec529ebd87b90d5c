// The MIDI file reader on any bytes: events in time order with channel
// messages only, never a read outside the file.
#include <cstdlib>

#include "sound/midi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MidiSequence seq;
  bool ok = ParseMidiFile(data, size, &seq);
  if (!ok && !seq.events.empty()) std::abort();
  if (seq.events.size() > kMaxMidiEvents) std::abort();
  for (size_t i = 0; i < seq.events.size(); ++i) {
    const MidiEvent& e = seq.events[i];
    if (e.status < 0x80 || e.status >= 0xF0 || e.data1 > 0x7F || e.data2 > 0x7F) std::abort();
    if (i > 0 && e.timeUs < seq.events[i - 1].timeUs) std::abort();
    if (e.timeUs > seq.lengthUs) std::abort();
  }
  return 0;
}
