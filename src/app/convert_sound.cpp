/*
 * Loads a sound into sample slot 0 with the game's loader. It then writes what that slot would
 * play, silent tail included, as a WAV in the sample's own encoding, channel count and rate.
 */
#include "app/convert_sound.h"

#include <vector>

#include "platform/wav_file.h"
#include "sound/sample_load.h"
#include "sound/sound.h"

int ConvertSound(const char* in, const char* out, std::string* message) {
  const int slot = 0;
  std::string why;
  int code = LoadSample(slot, in, SampleRoad::kWhole, std::string(), &why);
  const SampleBuffer* sample = SlotSample(slot);
  if (code != kLoadOk || sample == nullptr) {
    if (code == kLoadOk) code = kLoadCannotOpen;  // WAVLOAD reports nothing
    *message = std::string("cannot load ") + in + ": " + why + " (failure code " + std::to_string(code) + ")";
    ReleaseSample(slot);
    return code;
  }
  plat::WavFileFormat format{};
  format.tag = sample->encoding == SampleEncoding::kF32 ? plat::kWaveFloat : plat::kWavePcm;
  format.channels = sample->channels;
  format.rate = SampleFrequency(slot);
  format.bits = static_cast<uint16_t>(8 * BytesPerSample(sample->encoding));
  // The PCM as the slot plays it, its silent end included.
  std::vector<uint8_t> pcm(sample->data);
  // totalFrames minus frames is the silent tail in frames. For example, 100 extra frames of stereo
  // 16-bit at 4 bytes a frame add 400 bytes. The padding is 128, the midpoint, for unsigned 8-bit
  // and 0 for every other encoding.
  size_t silent = static_cast<size_t>(sample->totalFrames - sample->frames) * sample->bytesPerFrame;
  pcm.resize(pcm.size() + silent, sample->encoding == SampleEncoding::kU8 ? 128 : 0);
  ReleaseSample(slot);
  if (!plat::WriteWavFile(out, format, pcm.data(), pcm.size())) {
    *message = std::string("cannot write ") + out;
    return -1;
  }
  return 0;
}
