// Our RIFF reader on any bytes: a failure code or a sample whose every frame
// lies inside the image, never a read outside it.
#include <cstdlib>
#include <memory>

#include "sound/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveLayout layout;
  int code = ParseWave(data, size, &layout);
  if (code == kLoadOk && (layout.dataOffset > size || layout.dataHeld > size - layout.dataOffset)) std::abort();
  std::unique_ptr<SampleBuffer> sample;
  int decoded = DecodeWaveImage(data, size, &sample);
  if ((decoded == kLoadOk) != (sample != nullptr)) std::abort();
  if (sample != nullptr) {
    if (sample->channels < 1 || sample->channels > 2) std::abort();
    if (sample->data.size() != static_cast<size_t>(sample->frames) * sample->bytesPerFrame) std::abort();
    if (sample->data.size() > size || sample->totalFrames < sample->frames || sample->totalFrames == 0) std::abort();
    if (sample->bytesPerFrame != sample->channels * BytesPerSample(sample->encoding)) std::abort();
  }
  return 0;
}
