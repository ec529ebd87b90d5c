// pulsoria: a BMS player.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gfx/convert_tool.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/app.h"
#include "shell/cmdline.h"

// Parses the command line first: an exit request prints its message to stdout and returns 0, and
// an error goes to stderr with status 2. A non-empty conversion input runs the image conversion
// instead, before any backend is installed, and returns its status. Otherwise headless mode reads
// and parses the optional script, with the current directory as its base, into the backend's
// events (none without a script), returning 2 if either step fails; without headless the SDL
// backend is used. The backend is installed before RunGame and uninstalled after it, and RunGame's
// status is the exit status.
int main(int argc, char** argv) {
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

  if (!commandLine.convertIn.empty()) {
    int status = ConvertImageFile(commandLine.convertIn, commandLine.convertOut, commandLine.convertBga, &message);
    if (status != 0) std::fprintf(stderr, "pulsoria: %s\n", message.c_str());
    return status;
  }

  if (commandLine.headless) {
    std::vector<plat::ScriptEvent> script;
    if (!commandLine.script.empty()) {
      std::vector<uint8_t> text;
      if (!plat::ReadWholeFile(commandLine.script, &text)) {
        std::fprintf(stderr, "pulsoria: cannot read the script %s\n", commandLine.script.c_str());
        return 2;
      }
      std::string error;
      std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
      if (!plat::ParseScript(view, plat::CurrentDirectory(), &script, &error)) {
        std::fprintf(stderr, "pulsoria: %s: %s\n", commandLine.script.c_str(), error.c_str());
        return 2;
      }
    }
    plat::Install(std::make_unique<plat::HeadlessBackend>(std::move(script)));
  } else {
    plat::Install(std::make_unique<plat::SdlBackend>());
  }
  int status = RunGame(commandLine);
  plat::Uninstall();
  return status;
}
