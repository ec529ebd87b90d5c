/*
 * Loads sound files into numbered sample slots. Each request is first prepared without touching
 * the slot table, by one of two roads. The buffered road walks RIFF chunks with stdio and falls
 * back to libsndfile on a file descriptor. The other reads the whole file, tries the mixer's WAV
 * decoder, then libsndfile over the bytes in memory through a virtual-I/O wrapper. Install then
 * fills the slot, empties it, or leaves it alone. LoadSamples prepares many requests on several
 * threads but installs them on the calling thread in request order.
 */
#include "sound/sample_load.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/wav_file.h"

namespace {

// ---- libsndfile over memory ----

struct MemoryFile {
  const uint8_t* data;
  sf_count_t size;
  sf_count_t pos;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // Clamps the target into 0..size instead of failing: with size 100, SEEK_END with offset -4
  // gives 96, and offset 10 gives 100.
  sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
  sf_count_t to = base + offset;
  if (to < 0) to = 0;
  if (to > f->size) to = f->size;
  f->pos = to;
  return to;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // Reads at most what remains; at pos == size, n is 0 and nothing is copied.
  sf_count_t n = std::min(count, f->size - f->pos);
  if (n <= 0) return 0;
  std::memcpy(out, f->data + f->pos, static_cast<size_t>(n));
  f->pos += n;
  return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// Encodings wider than 16 bits and floating-point ones are read as float so no precision is lost;
// every other encoding is read as 16-bit.
bool NeedsFloat(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_ALAC_24:
    case SF_FORMAT_ALAC_32:
      return true;
    default:
      return false;
  }
}

// Reads every frame of an open file as 16-bit or float PCM, folding more
// than two channels to stereo (even channels left, odd ones right).
template <typename T>
int ReadAllFrames(SNDFILE* file, const SF_INFO& info, SampleEncoding encoding,
                  std::unique_ptr<SampleBuffer>* sample, std::string* why) {
  const int inChannels = info.channels;
  const int outChannels = inChannels > 2 ? 2 : inChannels;
  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<T> chunk(static_cast<size_t>(kChunkFrames * inChannels));
  auto out = std::make_unique<SampleBuffer>();
  out->encoding = encoding;
  out->channels = static_cast<uint8_t>(outChannels);
  out->bytesPerFrame = static_cast<uint16_t>(sizeof(T) * static_cast<size_t>(outChannels));
  out->rate = static_cast<uint32_t>(info.samplerate);
  // Reserves only when libsndfile reports a frame count below the slot limit; otherwise data grows
  // chunk by chunk.
  if (info.frames > 0 && info.frames < kMaxSampleBytes / out->bytesPerFrame) {
    out->data.reserve(static_cast<size_t>(info.frames) * out->bytesPerFrame);
  }
  std::vector<T> folded(static_cast<size_t>(kChunkFrames * outChannels));
  for (;;) {
    sf_count_t got;
    if constexpr (sizeof(T) == 2) {
      got = sf_readf_short(file, chunk.data(), kChunkFrames);
    } else {
      got = sf_readf_float(file, chunk.data(), kChunkFrames);
    }
    if (got <= 0) break;
    const T* from = chunk.data();
    if (inChannels > 2) {
      for (sf_count_t i = 0; i < got; ++i) {
        float side[2] = {0.0f, 0.0f};
        for (int c = 0; c < inChannels; ++c) side[c & 1] += static_cast<float>(chunk[static_cast<size_t>(i * inChannels + c)]);
        for (int c = 0; c < 2; ++c) {
          // Averages each side over its own channel count. With 5 channels, left sums channels 0,
          // 2, 4 and divides by (5+1)/2 = 3, and right sums 1, 3 and divides by 5/2 = 2.
          float v = side[c] / static_cast<float>((inChannels + 1 - c) / 2);
          folded[static_cast<size_t>(i * 2 + c)] = static_cast<T>(v);
        }
      }
      from = folded.data();
    }
    size_t bytes = static_cast<size_t>(got) * out->bytesPerFrame;
    // Tested before each append, so data never passes kMaxSampleBytes; a longer sound is refused,
    // not cut short.
    if (out->data.size() + bytes > kMaxSampleBytes) {
      *why = "the sound is longer than a slot holds (" + std::to_string(kMaxSampleBytes) + " bytes)";
      return kLoadRefused;
    }
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(from);
    out->data.insert(out->data.end(), raw, raw + bytes);
  }
  out->frames = static_cast<uint32_t>(out->data.size() / out->bytesPerFrame);
  out->totalFrames = out->frames;
  // An empty result is refused, with libsndfile's error text added when it reports an error.
  if (out->frames == 0) {
    const char* error = sf_strerror(file);
    *why = std::string("libsndfile reads no sound from it") +
           (sf_error(file) != SF_ERR_NO_ERROR && error != nullptr ? std::string(": ") + error : std::string());
    return kLoadRefused;
  }
  *sample = std::move(out);
  return 1;
}

int DecodeOpenFile(SNDFILE* file, const SF_INFO& info, std::unique_ptr<SampleBuffer>* sample, std::string* why) {
  // Rejected before reading, since zero channels would make bytesPerFrame 0 and the later frame
  // division invalid.
  if (info.channels < 1 || info.samplerate <= 0) {
    *why = "libsndfile gives it no channels or no rate";
    return kLoadRefused;
  }
  if (NeedsFloat(info.format)) {
    return ReadAllFrames<float>(file, info, SampleEncoding::kF32, sample, why);
  }
  return ReadAllFrames<int16_t>(file, info, SampleEncoding::kS16, sample, why);
}

// libsndfile keeps the reason an open failed in one place for the whole
// program; loads run on several threads, so opens take turns.
std::mutex g_sndfileOpen;

// Opens through `open` (which returns the file or null) and decodes; on
// failure `why` gets libsndfile's own words.
template <typename Open>
int DecodeWithSndfile(Open open, std::unique_ptr<SampleBuffer>* sample, std::string* why) {
  SF_INFO info{};
  SNDFILE* file;
  {
    // Held only for the open and the reading of sf_strerror(nullptr), so the reason read belongs
    // to this open; decoding itself runs unlocked and in parallel.
    std::lock_guard<std::mutex> lock(g_sndfileOpen);
    file = open(&info);
    if (file == nullptr) {
      *why = std::string("libsndfile says: ") + sf_strerror(nullptr);
      return kLoadRefused;
    }
  }
  int code = DecodeOpenFile(file, info, sample, why);
  sf_close(file);
  return code;
}

int DecodeCompressedFile(const std::string& path, std::unique_ptr<SampleBuffer>* sample, std::string* why) {
  int fd = plat::OpenRegularFile(path, why);
  // kLoadCannotOpen only for a file that cannot be opened; any libsndfile failure after that is
  // kLoadRefused.
  if (fd < 0) return kLoadCannotOpen;
  // libsndfile closes the descriptor with the file, or at once when it fails.
  return DecodeWithSndfile([fd](SF_INFO* info) { return sf_open_fd(fd, SFM_READ, info, SF_TRUE); }, sample, why);
}

// ---- names ----

// The file a name means. Windows ignores blanks and dots at the end of a
// name, so names written with them still find their file.
bool FindSoundFile(const std::string& folder, const char* name, std::string* path) {
  if (name == nullptr || *name == 0) return false;
  if (plat::ResolvePathIn(folder, name, plat::FileKind::kSound, path)) return true;
  std::string trimmed(name);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '.')) trimmed.pop_back();
  // Retries only when trimming removed something and left something: "kick.wav. " retries as
  // "kick.wav", while "kick.wav" or "..." stop here.
  if (trimmed.empty() || trimmed.size() == std::strlen(name)) return false;
  return plat::ResolvePathIn(folder, trimmed, plat::FileKind::kSound, path);
}

const char kNoSoundFile[] = "no such file (nor one of that name ending in .wav .ogg .flac .mp3)";

bool FileSize(const std::string& path, uint64_t* size) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

// ---- the buffered road ----

bool ReadExactly(std::FILE* file, void* to, size_t bytes) { return std::fread(to, 1, bytes, file) == bytes; }

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Walks the file's chunks with buffered reads: the RIFF WAVE header, then
// "fmt " and "data" wherever they are.
std::unique_ptr<SampleBuffer> ReadWaveBuffered(const std::string& path, std::string* why) {
  std::FILE* file = plat::OpenRegularFileStream(path, why);
  if (file == nullptr) return nullptr;
  *why = "our RIFF reader finds no sound it plays in it";
  std::unique_ptr<SampleBuffer> result;
  uint8_t header[12];
  bool haveFormat = false;
  WaveFormat format{};
  if (ReadExactly(file, header, 12) && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0) {
    uint8_t chunk[8];
    while (ReadExactly(file, chunk, 8)) {
      uint32_t size = Le32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        uint8_t record[40] = {};
        // Reads at most 40 bytes but passes the declared size on, then skips the rest plus the pad
        // byte that keeps chunks at even offsets: size 41 reads 40 and skips 1 + 1.
        size_t take = size < sizeof record ? size : sizeof record;
        if (!ReadExactly(file, record, take)) break;
        format = ReadFormatRecord(record, size);
        haveFormat = true;
        if (std::fseek(file, static_cast<long>(size - take + (size & 1)), SEEK_CUR) != 0) break;
        continue;
      }
      if (std::memcmp(chunk, "data", 4) == 0) {
        SampleEncoding encoding;
        // A data chunk before any fmt chunk, an encoding the mixer cannot play, or a size over the
        // slot limit ends the walk with no sample.
        if (!haveFormat || !PlayableEncoding(format, &encoding) || size > kMaxSampleBytes) break;
        // A data chunk longer than the file: what the file holds, then
        // silence. Room is made only for what the file can hold, so a few
        // bytes claiming 256 MB cost a few bytes.
        struct stat st;
        const long at = std::ftell(file);
        uint64_t left = size;
        if (at >= 0 && ::fstat(::fileno(file), &st) == 0) {
          left = st.st_size > at ? static_cast<uint64_t>(st.st_size - at) : 0;
        }
        // Allocates the smaller of the declared size and the bytes left in the file; MakeSample
        // gets both the count read and the declared size.
        std::vector<uint8_t> block(static_cast<size_t>(std::min<uint64_t>(size, left)));
        size_t got = std::fread(block.data(), 1, block.size(), file);
        result = MakeSample(format, encoding, block.data(), got, size);
        // Only the first data chunk is used, whether or not MakeSample built a sample.
        break;
      }
      // Other chunks are skipped along with their pad byte when the size is odd.
      if (std::fseek(file, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0) break;
    }
  }
  std::fclose(file);
  if (result != nullptr) why->clear();
  return result;
}

// ---- one request ----

struct PreparedSample {
  int code = kLoadOk;
  bool keepSlot = false;  // WAVLOAD: a failure leaves the slot as it was
  std::unique_ptr<SampleBuffer> sample;
  std::string why;  // what went wrong, in words
};

// Builds silence from SilenceImage with the same WAV decoder a file uses; any failure is reported
// as kLoadNoSilenceMemory.
PreparedSample Silence() {
  PreparedSample p;
  std::vector<uint8_t> image = SilenceImage();
  p.code = DecodeWaveImage(image.data(), image.size(), &p.sample);
  if (p.code != kLoadOk) {
    p.code = kLoadNoSilenceMemory;
    p.why = WaveFailureText(p.code);
  }
  return p;
}

// Everything of a load that does not touch the slot table, so that it can
// run on any thread.
PreparedSample PrepareSample(int slot, const std::string& folder, const char* fileName, bool bufferedRoad) {
  PreparedSample p;
  if (slot < 0 || slot >= kSoundSlots) {
    p.code = kLoadRefused;
    p.why = "no such sound slot";
    return p;
  }
  // The silence slot ignores the file name.
  if (slot == kSilenceSlot) return Silence();
  std::string path;
  if (bufferedRoad) {
    // On this road the code stays kLoadOk even on failure; keepSlot carries the failure instead,
    // so the slot keeps its old sound.
    p.code = kLoadOk;
    p.why = plat::NoFileReason(fileName != nullptr ? fileName : "", kNoSoundFile);
    if (FindSoundFile(folder, fileName, &path)) {
      p.sample = ReadWaveBuffered(path, &p.why);
      std::string sndfile;
      // The libsndfile reason is appended only when libsndfile got as far as opening the file.
      if (p.sample == nullptr && DecodeCompressedFile(path, &p.sample, &sndfile) != kLoadCannotOpen) {
        p.why += ", and " + sndfile;
      }
      if (p.sample != nullptr) p.why.clear();
    }
    p.keepSlot = p.sample == nullptr;
    return p;
  }
  uint64_t size = 0;
  if (!FindSoundFile(folder, fileName, &path)) {
    p.code = kLoadCannotOpen;
    p.why = plat::NoFileReason(fileName != nullptr ? fileName : "", kNoSoundFile);
    return p;
  }
  // Oversized files are refused before any read; if stat fails, the read below enforces the same
  // limit.
  if (FileSize(path, &size) && size > kMaxSoundFileBytes) {
    p.code = kLoadNoFileMemory;
    p.why = "the file is larger than " + std::to_string(kMaxSoundFileBytes) + " bytes";
    return p;
  }
  std::vector<uint8_t> image;
  if (!plat::ReadWholeFile(path, &image, kMaxSoundFileBytes, &p.why)) {
    p.code = kLoadCannotOpen;
    return p;
  }
  p.code = DecodeWaveImage(image.data(), image.size(), &p.sample);
  if (p.code == kLoadOk) return p;
  // Not a WAV our mixer plays: a compressed file, another codec inside a
  // RIFF file, or a file named for one format holding another.
  std::string sndfile;
  // On failure the code stays the WAV decoder's, and the reason combines both decoders'
  // complaints.
  if (DecodeCompressedImage(image.data(), image.size(), &p.sample, &sndfile) == 1) {
    p.code = kLoadOk;
  } else {
    p.why = std::string(WaveFailureText(p.code)) + ", and " + sndfile;
  }
  return p;
}

int Install(int slot, PreparedSample& p) {
  // On the whole-image road a missing sample empties the slot, so a failed load leaves no old
  // sound behind.
  if (p.keepSlot) return p.code;
  if (p.sample != nullptr) {
    InstallSample(slot, p.sample.release());
  } else {
    ReleaseSample(slot);
  }
  return p.code;
}

}  // namespace

int DecodeCompressedImage(const uint8_t* image, size_t size, std::unique_ptr<SampleBuffer>* sample,
                          std::string* why) {
  // Cleared first, so a failure never leaves an older buffer in *sample.
  sample->reset();
  // memory and io live on this frame; that is enough because DecodeWithSndfile closes the file
  // before it returns.
  MemoryFile memory{image, static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
  std::string reason;
  int code = DecodeWithSndfile([&](SF_INFO* info) { return sf_open_virtual(&io, SFM_READ, info, &memory); }, sample,
                               &reason);
  if (why != nullptr) *why = code == 1 ? std::string() : reason;
  return code;
}

int LoadSample(int slot, const char* fileName, SampleRoad road, const std::string& folder, std::string* why) {
  PreparedSample p = PrepareSample(slot, folder, fileName, road == SampleRoad::kBuffered);
  if (why != nullptr) *why = p.why;
  return Install(slot, p);
}

// Only the buffered RIFF reader, with an empty folder and no libsndfile fallback; any failure,
// including a bad slot, returns false and leaves the slot unchanged.
bool LoadWaveDirect(int slot, const char* fileName) {
  if (slot < 0 || slot >= kSoundSlots) return false;
  std::string path;
  if (!FindSoundFile(std::string(), fileName, &path)) return false;
  std::string why;
  std::unique_ptr<SampleBuffer> sample = ReadWaveBuffered(path, &why);
  if (sample == nullptr) return false;
  InstallSample(slot, sample.release());
  return true;
}

void LoadSamples(const SampleLoad* loads, int count, int* results, SampleRoad road, const std::string& folder,
                 std::string* reasons) {
  if (count <= 0) return;
  const bool bufferedRoad = road == SampleRoad::kBuffered;
  // Sized up front, so each worker writes only its own element and the vector never reallocates
  // while threads run.
  std::vector<PreparedSample> prepared(static_cast<size_t>(count));
  std::atomic<int> next{0};
  auto work = [&]() {
    // fetch_add hands each index to exactly one worker; a worker stops once the counter passes
    // count.
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      prepared[static_cast<size_t>(i)] = PrepareSample(loads[i].slot, folder, loads[i].fileName, bufferedRoad);
    }
  };
  unsigned cores = std::thread::hardware_concurrency();
  // One helper per extra core, capped at count - 1 because the caller works too: 8 cores and 3
  // loads give 2 helpers plus the caller. A hardware_concurrency of 0 or 1 leaves everything to
  // the caller.
  int helpers = static_cast<int>(cores > 1 ? cores - 1 : 0);
  if (helpers > count - 1) helpers = count - 1;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(helpers));
  for (int t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // The slot table is filled here, on the game's thread, in request order.
  for (int i = 0; i < count; ++i) {
    if (reasons != nullptr) reasons[i] = prepared[static_cast<size_t>(i)].why;
    // results must hold count entries; reasons may be null.
    results[i] = Install(loads[i].slot, prepared[static_cast<size_t>(i)]);
  }
}
