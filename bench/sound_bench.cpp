// The sound device's costs: mixing, posting timed starts, loading a chart's
// samples one by one and in parallel, the real device's buffer and callback
// period, and its timed starts against the locked frame counter.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wav_file.h"
#include "sound/sample_load.h"
#include "sound/sound.h"

namespace {

// `seconds` of a tone as 16-bit PCM.
std::vector<int16_t> Tone(int channels, int rate, double hz, int seconds = 1) {
  std::vector<int16_t> pcm(static_cast<size_t>(channels * rate * seconds));
  for (int i = 0; i < rate * seconds; ++i) {
    auto v = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * hz * i / rate));
    for (int c = 0; c < channels; ++c) pcm[static_cast<size_t>(i * channels + c)] = v;
  }
  return pcm;
}

// A tone in the slot: 16-bit PCM of `channels` channels at `rate`, lasting
// `seconds`.
void InstallTone(int slot, int channels, int rate, double hz, int seconds) {
  std::vector<int16_t> pcm = Tone(channels, rate, hz, seconds);
  auto frames = static_cast<uint32_t>(rate * seconds);
  auto* s = new SampleBuffer{SampleEncoding::kS16, static_cast<uint8_t>(channels), static_cast<uint16_t>(2 * channels),
                             static_cast<uint32_t>(rate), frames, frames, {}};
  const auto* bytes = reinterpret_cast<const uint8_t*>(pcm.data());
  s->data.assign(bytes, bytes + pcm.size() * 2);
  InstallSample(slot, s);
}

// `voices` slots sounding at once, in the formats and rates charts use, each
// outlasting the second mixed: mixing one second of 44.1 kHz stereo output
// as the device asks for it, 256 frames at a time.
void BM_MixOneSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  plat::Install(std::make_unique<plat::HeadlessBackend>());
  ResetSound();
  InitSound(kSoundRate44k);
  const int rates[] = {44100, 22050, 48000, 44100};
  for (int v = 0; v < voices; ++v) InstallTone(v, 1 + v % 2, rates[v % 4], 200.0 + v * 10, 2);
  std::vector<int16_t> out(2 * 44100);
  for (auto _ : state) {
    for (int v = 0; v < voices; ++v) PlaySample(v);
    for (int done = 0; done < 44100; done += 256) MixAudio(out.data() + 2 * done, std::min(256, 44100 - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices_sounding_at_end"] = 0;
  for (int v = 0; v < voices; ++v) state.counters["voices_sounding_at_end"] += IsSamplePlaying(v);
  state.SetItemsProcessed(state.iterations() * voices);  // voice-seconds mixed
  ResetSound();
  plat::Uninstall();
}
// 64 voices; every classic slot (0..588); every slot.
BENCHMARK(BM_MixOneSecond)->Arg(64)->Arg(kClassicSlots)->Arg(kSoundSlots)->Unit(benchmark::kMillisecond);

// The game's side of 10,000 timed starts (what a dense chart posts in a
// minute), spread over one second of output across the chart slots. The
// mixer takes them between batches, outside the timing.
void BM_Post10000TimedStarts(benchmark::State& state) {
  auto backend = std::make_unique<plat::HeadlessBackend>();
  plat::HeadlessBackend* b = backend.get();
  plat::Install(std::move(backend));
  ResetSound();
  InitSound(kSoundRate44k);
  for (int v = 0; v < 64; ++v) InstallTone(v, 1, 44100, 300.0 + v, 1);
  constexpr int kStarts = 10000;
  constexpr int kBatch = 2500;
  int posted = 0;
  for (auto _ : state) {
    const uint64_t base = b->MicroTime() + 10000;
    for (int i = 0; i < kStarts; i += kBatch) {
      for (int k = i; k < i + kBatch; ++k) {
        posted += PlaySampleAt(k % 64, base + static_cast<uint64_t>(k) * 100) ? 1 : 0;
      }
      state.PauseTiming();
      b->WaitUntil(base + static_cast<uint64_t>(i + kBatch) * 100);  // the mixer takes the batch
      state.ResumeTiming();
    }
  }
  if (posted != kStarts * static_cast<int>(state.iterations())) state.SkipWithError("a start was refused");
  state.counters["late_starts"] = static_cast<double>(LateStarts());
  state.SetItemsProcessed(state.iterations() * kStarts);
  ResetSound();
  plat::Uninstall();
}
BENCHMARK(BM_Post10000TimedStarts)->Unit(benchmark::kMicrosecond);

// A folder of 500 one-second samples, as WAV (16-bit stereo 44.1 kHz) or as
// OGG Vorbis, made once per process.
const std::string& SampleFolder(bool ogg) {
  static std::string folders[2];
  std::string& folder = folders[ogg ? 1 : 0];
  if (!folder.empty()) return folder;
  folder = (std::filesystem::temp_directory_path() / (ogg ? "pulsoria-bench-ogg" : "pulsoria-bench-wav")).string() + "/";
  std::filesystem::create_directories(folder);
  static bool cleanup = false;
  if (!cleanup) {
    cleanup = true;
    std::atexit([] {
      std::error_code ec;
      for (const std::string& f : folders) {
        if (!f.empty()) std::filesystem::remove_all(f, ec);
      }
    });
  }
  for (int i = 0; i < 500; ++i) {
    std::vector<int16_t> pcm = Tone(2, 44100, 110.0 + i);
    std::string name = folder + "s" + std::to_string(i) + (ogg ? ".ogg" : ".wav");
    if (!ogg) {
      plat::WriteWavFile(name, {plat::kWavePcm, 2, 44100, 16}, pcm.data(), pcm.size() * 2);
      continue;
    }
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(name.c_str(), SFM_WRITE, &info);
    if (f == nullptr) std::abort();
    sf_writef_short(f, pcm.data(), 44100);
    sf_close(f);
  }
  return folder;
}

void LoadFolder(benchmark::State& state, bool ogg, bool parallel) {
  ResetSound();
  ResetSettings(g_settings);
  const std::string& folder = SampleFolder(ogg);
  std::string old = plat::CurrentDirectory();
  plat::ChangeDirectory(folder);
  std::vector<std::string> names;
  std::vector<SampleLoad> loads;
  for (int i = 0; i < 500; ++i) names.push_back("s" + std::to_string(i) + ".wav");  // as a chart names them
  for (int i = 0; i < 500; ++i) loads.push_back({ChartSampleSlot(i), names[static_cast<size_t>(i)].c_str()});
  std::vector<int> results(500);
  for (auto _ : state) {
    if (parallel) {
      LoadSamples(loads.data(), 500, results.data(), SampleRoad::kWhole);
    } else {
      for (int i = 0; i < 500; ++i) results[static_cast<size_t>(i)] = LoadSample(loads[static_cast<size_t>(i)].slot, loads[static_cast<size_t>(i)].fileName, SampleRoad::kWhole);
    }
    state.PauseTiming();
    for (int r : results) {
      if (r != kLoadOk) state.SkipWithError("a sample did not load");
    }
    ReleaseChartSamples();
    state.ResumeTiming();
  }
  state.counters["cores"] = std::thread::hardware_concurrency();
  plat::ChangeDirectory(old);
  ResetSound();
}

void BM_Load500Wav_OneByOne(benchmark::State& state) { LoadFolder(state, false, false); }
void BM_Load500Wav_Parallel(benchmark::State& state) { LoadFolder(state, false, true); }
void BM_Load500Ogg_OneByOne(benchmark::State& state) { LoadFolder(state, true, false); }
void BM_Load500Ogg_Parallel(benchmark::State& state) { LoadFolder(state, true, true); }
BENCHMARK(BM_Load500Wav_OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load500Wav_Parallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load500Ogg_OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Load500Ogg_Parallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The SDL device as the game opens it (SOUND44K 1): the buffer it granted and
// the time between its callbacks, measured over one second. Without a sound
// card this is SDL's silent device.
struct PeriodProbe {
  std::chrono::steady_clock::time_point first, last;
  int calls = 0;
  int frames = 0;
};

void ProbeCallback(void* user, int16_t* out, int frames, int64_t) {
  auto* p = static_cast<PeriodProbe*>(user);
  auto now = std::chrono::steady_clock::now();
  if (p->calls == 0) p->first = now;
  p->last = now;
  ++p->calls;
  p->frames = frames;
  std::fill(out, out + 2 * frames, 0);
}

void BM_DeviceCallbackPeriod(benchmark::State& state) {
  plat::SdlBackend backend;
  for (auto _ : state) {
    PeriodProbe probe;
    plat::AudioFormat got{};
    if (!backend.OpenAudio(44100, 256, &ProbeCallback, &probe, &got)) {
      state.SkipWithError("no audio device");
      return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    backend.LockAudio();
    PeriodProbe seen = probe;
    backend.UnlockAudio();
    backend.CloseAudio();
    double period = seen.calls > 1 ? std::chrono::duration<double, std::milli>(seen.last - seen.first).count() / (seen.calls - 1) : 0.0;
    state.SetIterationTime(period / 1000.0);
    state.counters["rate"] = got.rate;
    state.counters["buffer_frames"] = got.frames;
    state.counters["frames_per_call"] = seen.frames;
    state.counters["period_ms"] = period;
    state.counters["buffer_ms"] = 1000.0 * got.frames / got.rate;
  }
}
BENCHMARK(BM_DeviceCallbackPeriod)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The SDL device as the game opens it, its frame counter locked to the clock:
// the latency it chose, and the starts that came late while a poster stamped
// one start every 0.5 to 2 ms with the time it posted it, for three seconds.
void BM_DeviceTimedStarts(benchmark::State& state) {
  plat::Install(std::make_unique<plat::SdlBackend>());
  ResetSound();
  if (!InitSound(kSoundRate44k)) {
    state.SkipWithError("no audio device");
    plat::Uninstall();
    return;
  }
  InstallTone(1, 1, 44100, 440.0, 1);
  uint64_t starts = 0;
  uint32_t random = 1;
  for (auto _ : state) {
    const uint64_t end = plat::MicroTime() + 3000000;
    uint64_t next = plat::MicroTime();
    while (next < end) {
      plat::Current().WaitUntil(next);
      starts += PlaySampleAt(1, plat::MicroTime()) ? 1 : 0;
      random = random * 1103515245u + 12345u;
      next += 500 + (random >> 8) % 1500;
    }
  }
  state.counters["rate"] = SoundOutputRate();
  state.counters["buffer_frames"] = SoundBufferFrames();
  state.counters["latency_frames"] = OutputLatencyFrames();
  state.counters["latency_ms"] = 1000.0 * OutputLatencyFrames() / SoundOutputRate();
  state.counters["starts"] = static_cast<double>(starts);
  state.counters["late_starts"] = static_cast<double>(LateStarts());
  ResetSound();
  plat::Uninstall();
}
BENCHMARK(BM_DeviceTimedStarts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
