// Turning sound files into the samples of the slots.
//
// A name from a chart or the sound configuration is found through the
// resolver (any letter case, backslashes, Shift-JIS names, and the same stem
// as .wav .ogg .flac .mp3 when the named file is missing), then:
// - the default road reads the file whole and gives it to our RIFF reader;
// - WAVLOAD 1 reads RIFF files chunk by chunk through buffered file reads and
//   reports nothing;
// - whatever our reader cannot play (OGG Vorbis, FLAC, MP3, ADPCM and other
//   WAV codecs, or a file whose name says one format while it holds another)
//   is decoded to PCM by libsndfile.
// Slot 587 always gets the built-in second of silence.
#pragma once

#include <memory>
#include <string>

#include "sound/sound.h"
#include "sound/wave.h"

// The largest sound file read into memory.
constexpr size_t kMaxSoundFileBytes = size_t{1} << 30;

// How a sound file is read (the WAVLOAD setting): whole and decoded by our
// RIFF reader or libsndfile, or chunk by chunk through buffered reads.
enum class SampleRoad : uint8_t { kWhole, kBuffered };

// Loads a file into a slot: kLoadOk, or a failure code of wave.h (the slot is
// then empty). On the buffered road 0 whatever happened, and a file that
// cannot be read leaves the slot as it was. A
// relative name is found in `folder` (empty: the current folder). `why`, when
// given, says in words what went wrong (the file, our RIFF reader's and
// libsndfile's reasons), or is empty after a load.
int LoadSample(int slot, const char* fileName, SampleRoad road, const std::string& folder = {},
               std::string* why = nullptr);

// One request of a batch.
struct SampleLoad {
  int slot;
  const char* fileName;
};

// Loads a chart's samples: the files are read and decoded in parallel on the
// machine's cores, then the slots are filled in the order of the requests,
// with exactly the results LoadSample would give one by one (a later request
// for the same slot wins). `results` gets one code per request, and
// `reasons` (when given) the words LoadSample would give for each.
void LoadSamples(const SampleLoad* loads, int count, int* results, SampleRoad road,
                 const std::string& folder = {}, std::string* reasons = nullptr);

// The buffered road on its own: true when the slot was filled; on false the
// slot is as it was.
bool LoadWaveDirect(int slot, const char* fileName);

// libsndfile over a file image: 1 with the decoded sample, kLoadRefused when
// it cannot read it (with libsndfile's words in `why`). Formats are kept as
// close to the file as our mixer plays: 16-bit for 8- and 16-bit sources and lossy codecs, float for the
// rest; more than two channels are folded to stereo.
int DecodeCompressedImage(const uint8_t* image, size_t size, std::unique_ptr<SampleBuffer>* sample,
                          std::string* why = nullptr);
