// The command line: pulsoria [CHART] and the options around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CommandLine {
  std::string chart;   // a chart to play alone (single-chart mode), absolute
  std::string dir;     // the program folder instead of the executable's, absolute, ends in "/"
  bool headless = false;
  bool windowed = false;
  bool hasSeed = false;
  uint32_t seed = 0;
  std::string script;  // headless input script, absolute
  std::string dumpChart;          // --dump-chart: print this chart as JSON and end
  std::vector<std::string> sets;  // --set KEY=VALUE: a setting for this run
  std::string play;          // --play CHART: play it at once, absolute
  std::string result;        // --result OUT.json: the report of each play, absolute
  std::string renderChart;   // --render CHART OUT.wav: the chart's autoplay as sound
  std::string renderOut;
  std::string audioOut;      // headless: write the sound output here as WAV, absolute
  std::string soundIn;       // --convert-sound IN OUT.wav: load IN as the game would ...
  std::string soundOut;      // ... and write the PCM it plays here as WAV
  std::string imageIn;       // --convert-image IN OUT.png: the picture tool
  std::string imageOut;
  bool imageBga = false;     // --bga: load it as a chart image
  std::string screen;        // --screen NAME: one option screen alone (a tool for tests)
  bool hasTimingOffset = false;  // --timing-offset MS: the judgement offset for this run
  int32_t timingOffsetMs = 0;
};

// The screens --screen runs: the main and system options, the key and
// joypad definitions and the timing calibration.
constexpr const char* kToolScreens[] = {"options", "system", "keys", "joypad", "calibrate"};

enum class CommandLineAction { kRun, kExit, kError };

// Fills `out`. kExit: --help or --version, whose text is in `message`;
// kError: `message` says what is wrong (the caller exits with status 2).
CommandLineAction ParseCommandLine(int argc, const char* const* argv, CommandLine* out,
                                   std::string* message);

const char* UsageText();
