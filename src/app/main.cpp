// pulsoria: a BMS player.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/cmdline.h"
#include "app/convert_image.h"
#include "app/convert_sound.h"
#include "app/dump_chart.h"
#include "app/game.h"
#include "gfx/builtin_pictures.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// How long a headless run goes on after its script's last event: longer
// than any chart, short enough that a script without its quit still ends.
constexpr uint64_t kScriptIdleLimitUs = uint64_t{30} * 60 * 1000000;

}  // namespace

// The tools that return before any backend is installed run first, in this order: --dump-chart,
// --convert-sound, --convert-image. Only after them is a headless or SDL backend installed and the
// game run.
int main(int argc, char** argv) {
  InstallBuiltInPictures();
  CommandLine commandLine;
  std::string message;
  switch (ParseCommandLine(argc, argv, &commandLine, &message)) {
    case CommandLineAction::kExit:
      std::fputs(message.c_str(), stdout);
      return 0;
    case CommandLineAction::kError:
      std::fprintf(stderr, "pulsoria: %s\n", message.c_str());
      return 2;
    case CommandLineAction::kRun:
      break;
  }

  if (!commandLine.dumpChart.empty()) {
    // An empty --dir falls back to the executable's folder, the same choice RunGame makes.
    std::string dir = commandLine.dir.empty() ? plat::ExecutableDirectory() : commandLine.dir;
    return RunDumpChart(dir, commandLine.dumpChart, commandLine.sets, commandLine.hasSeed, commandLine.seed);
  }

  if (!commandLine.soundIn.empty()) {
    std::string error;
    // Any non-zero code from ConvertSound, whether -1 or a load's failure code, ends the program
    // with status 1 here.
    if (ConvertSound(commandLine.soundIn.c_str(), commandLine.soundOut.c_str(), &error) != 0) {
      std::fprintf(stderr, "pulsoria: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }

  if (!commandLine.imageIn.empty()) {
    int status = ConvertImageFile(commandLine.imageIn, commandLine.imageOut, commandLine.imageBga, &message);
    if (status != 0) std::fprintf(stderr, "pulsoria: %s\n", message.c_str());
    return status;
  }

  plat::HeadlessBackend* headless = nullptr;
  if (commandLine.headless) {
    std::vector<plat::ScriptEvent> script;
    // Without --script, the headless backend starts with an empty event list.
    if (!commandLine.script.empty()) {
      std::vector<uint8_t> text;
      if (!plat::ReadWholeFile(commandLine.script, &text)) {
        std::fprintf(stderr, "pulsoria: cannot read the script %s\n", commandLine.script.c_str());
        return 2;
      }
      std::string error;
      std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
      // The current directory is handed to ParseScript now, before RunGame changes into the
      // program folder.
      if (!plat::ParseScript(view, plat::CurrentDirectory(), &script, &error)) {
        std::fprintf(stderr, "pulsoria: %s: %s\n", commandLine.script.c_str(), error.c_str());
        return 2;
      }
    }
    auto backend = std::make_unique<plat::HeadlessBackend>(std::move(script));
    // Only what is written is kept; --render writes the chart's sound.
    backend->KeepAudio(!commandLine.audioOut.empty() || !commandLine.renderChart.empty());
    // A run its script has left running ends by itself (a render ends when
    // the chart has gone silent).
    if (commandLine.renderChart.empty()) backend->EndAfterScript(kScriptIdleLimitUs);
    // headless is a non-owning pointer, kept so the audio can be written after RunGame; ownership
    // passes to plat::Install.
    headless = backend.get();
    plat::Install(std::move(backend));
  } else {
    plat::Install(std::make_unique<plat::SdlBackend>());
  }
  int status = RunGame(commandLine);
  // The WAV is written only for a headless run given an audio output path. A write failure turns
  // status 0 into 1 but keeps any earlier non-zero status.
  if (headless != nullptr && !commandLine.audioOut.empty() && !headless->WriteAudioWav(commandLine.audioOut)) {
    std::fprintf(stderr, "pulsoria: cannot write %s\n", commandLine.audioOut.c_str());
    if (status == 0) status = 1;
  }
  plat::Uninstall();
  return status;
}
