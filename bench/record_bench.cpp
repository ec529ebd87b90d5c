// Writing a ranking record after the name entry: encoding the table and the
// durable replacement of the 160-byte file (temporary file, flush, rename,
// folder flush), the wait the player sees between Enter and the wipe.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/random.h"
#include "library/ranking.h"

namespace {

void FillTable() {
  for (int i = 0; i < kRankEntries; ++i) {
    RankEntry& e = g_ranking[i];
    e = RankEntry{};
    std::memcpy(e.name, "BNCH", 4);
    e.score = 200000 - 1000 * i;
    e.cool = 700 - i;
    e.exScore = 2 * e.cool;
  }
}

void BM_EncodeSongBlock(benchmark::State& state) {
  SeedRandom(1);
  FillTable();
  uint8_t block[kRankingBlockSize];
  std::memset(block, 0xFF, sizeof block);
  for (auto _ : state) {
    EncodeSongBlock(block, 0x5A);
    benchmark::DoNotOptimize(block);
  }
}
BENCHMARK(BM_EncodeSongBlock);

void BM_WriteRecordFile(benchmark::State& state) {
  SeedRandom(1);
  FillTable();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pulsoria-bench-record";
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "song.QZR").string();
  uint8_t block[kRankingBlockSize];
  std::memset(block, 0xFF, sizeof block);
  EncodeSongBlock(block, 0x5A);
  for (auto _ : state) {
    if (!WriteRecordFile(name, block)) state.SkipWithError("the record could not be written");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteRecordFile)->Unit(benchmark::kMillisecond);

}  // namespace
