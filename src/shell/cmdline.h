// The command line: pulsoria [CHART] and the options of this port.
#pragma once

#include <cstdint>
#include <string>

struct CommandLine {
  std::string chart;   // a chart to play alone (single-chart mode), absolute
  std::string dir;     // the program folder instead of the executable's, absolute, ends in "/"
  bool headless = false;
  bool windowed = false;
  bool hasSeed = false;
  uint32_t seed = 0;
  std::string script;  // headless input script, absolute
  std::string convertIn;   // --convert-image IN OUT.png: the picture tool
  std::string convertOut;
  bool convertBga = false;  // --bga: load it as a chart image
};

enum class CommandLineAction { kRun, kExit, kError };

// Fills `out`. kExit: --help or --version, whose text is in `message`;
// kError: `message` says what is wrong (the caller exits with status 2).
CommandLineAction ParseCommandLine(int argc, const char* const* argv, CommandLine* out,
                                   std::string* message);

const char* UsageText();
