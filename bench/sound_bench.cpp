// The sound device's costs: mixing, loading a chart's samples one by one and
// in parallel, and the real device's buffer and callback period.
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

// 64 voices sounding at once, in the formats and rates charts use: mixing
// one second of 44.1 kHz stereo output.
void BM_MixOneSecond64Voices(benchmark::State& state) {
  plat::Install(std::make_unique<plat::HeadlessBackend>());
  ResetSound();
  InitSound(kSoundRate44k);
  const int rates[] = {44100, 22050, 48000, 44100};
  for (int v = 0; v < 64; ++v) {
    int channels = 1 + v % 2;
    int rate = rates[v % 4];
    std::vector<int16_t> pcm = Tone(channels, rate, 200.0 + v * 10, 2);  // outlasts the second mixed
    auto* s = new SampleBuffer{SampleEncoding::kS16, static_cast<uint8_t>(channels),
                               static_cast<uint16_t>(2 * channels), static_cast<uint32_t>(rate),
                               static_cast<uint32_t>(2 * rate), static_cast<uint32_t>(2 * rate), {}};
    const auto* bytes = reinterpret_cast<const uint8_t*>(pcm.data());
    s->data.assign(bytes, bytes + pcm.size() * 2);
    InstallSample(v, s);
  }
  std::vector<int16_t> out(2 * 44100);
  for (auto _ : state) {
    for (int v = 0; v < 64; ++v) PlaySample(v);
    // As the device asks for it: 256 frames at a time.
    for (int done = 0; done < 44100; done += 256) MixAudio(out.data() + 2 * done, std::min(256, 44100 - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices_sounding_at_end"] = 0;
  for (int v = 0; v < 64; ++v) state.counters["voices_sounding_at_end"] += IsSamplePlaying(v);
  ResetSound();
  plat::Uninstall();
}
BENCHMARK(BM_MixOneSecond64Voices)->Unit(benchmark::kMillisecond);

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
      LoadSamples(loads.data(), 500, results.data(), false);
    } else {
      for (int i = 0; i < 500; ++i) results[static_cast<size_t>(i)] = LoadSample(loads[static_cast<size_t>(i)].slot, loads[static_cast<size_t>(i)].fileName, false);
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

}  // namespace
