// Any bytes as a sound file, through LoadSample as the game calls it: our
// RIFF reader, then libsndfile (OGG Vorbis, FLAC, MP3, WAV codecs...), on the
// default road (the file read whole) and the WAVLOAD road (buffered reads).
// A load fills the slot with a consistent sample or reports a failure code
// with a reason in words.
#include <cstdlib>
#include <string>

#include "config/settings.h"
#include "fuzz_file.h"
#include "sound/sample_load.h"
#include "sound/sound.h"

namespace {

std::string g_path;

void CheckSlot(int slot) {
  const SampleBuffer* s = SlotSample(slot);
  if (s == nullptr) return;
  // frames may be 0: a data chunk stated longer than its file plays as silence.
  if (s->channels < 1 || s->channels > 2 || s->totalFrames == 0 || s->totalFrames < s->frames) std::abort();
  if (s->data.size() != static_cast<size_t>(s->frames) * s->bytesPerFrame) std::abort();
  if (s->bytesPerFrame != s->channels * BytesPerSample(s->encoding)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_path = fuzz_file::MakeFolder("sound") + "/in.wav";
  ResetSound();
  ResetSettings(g_settings);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kSlot = 1;
  fuzz_file::Write(g_path, data, size);

  std::string why;
  const int code = LoadSample(kSlot, g_path.c_str(), SampleRoad::kWhole, {}, &why);
  if ((code == kLoadOk) != (SlotSample(kSlot) != nullptr)) std::abort();
  if ((code == kLoadOk) != why.empty()) std::abort();
  CheckSlot(kSlot);
  ReleaseSample(kSlot);

  if (LoadSample(kSlot, g_path.c_str(), SampleRoad::kBuffered, {}, &why) != kLoadOk) std::abort();  // this road reports nothing
  if ((SlotSample(kSlot) != nullptr) != why.empty()) std::abort();
  CheckSlot(kSlot);
  ReleaseSample(kSlot);
  return 0;
}
