/*
 * Turns the program's arguments into a CommandLine record plus an action: run, exit with a message
 * (help, version), or fail with a message. ParseCommandLine walks argv once. It splits
 * "--name=value" forms, sends bare words to the single chart slot and options to their fields, and
 * makes paths absolute through plat::AbsolutePath. Rules that involve two options are checked only
 * after the whole list, so option order does not matter for them. ParseSeed is the strict decimal
 * reader behind --seed.
 */
#include "shell/cmdline.h"

#include <cstring>

#include "platform/files.h"

namespace {

// Accepts only 1 to 10 decimal digits whose value fits in 32 bits; at 10 digits the 64-bit
// accumulator cannot overflow. "4294967295" gives 0xFFFFFFFF, "4294967296" passes the length test
// but fails the range test, and "" or "+5" fail. *out is written only on success.
bool ParseSeed(const char* s, uint32_t* out) {
  if (*s == 0 || std::strlen(s) > 10) return false;
  uint64_t v = 0;
  for (; *s != 0; ++s) {
    if (*s < '0' || *s > '9') return false;
    v = v * 10 + static_cast<uint64_t>(*s - '0');
  }
  if (v > 0xFFFFFFFFu) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

const char* UsageText() {
  return "Usage: pulsoria [OPTIONS] [CHART]\n"
         "Plays BMS charts. With CHART, plays that one chart (single-chart mode).\n"
         "\n"
         "  --dir DIR       use DIR as the program folder (settings, skins, songs)\n"
         "  --windowed      play in a 640 x 480 window whatever WINDOW says\n"
         "  --headless      no window: virtual clock, scripted input\n"
         "  --script FILE   headless input script (implies --headless)\n"
         "  --seed N        fix the random seed (0..4294967295)\n"
         "  --dump-chart CHART  print CHART as a play would load it (JSON), then end;\n"
         "                  --set KEY=VALUE overrides a QZ.CFG setting for it\n"
         "  --audio-out FILE.wav  write the sound of a headless run (implies --headless)\n"
         "  --convert-sound IN OUT.wav  load the sound file IN as the game does and\n"
         "                  write the PCM it plays as a WAV file, then exit\n"
         "  --convert-image IN OUT.png\n"
         "                  load the picture IN as the game does and write it as PNG\n"
         "  --bga           with --convert-image: load it as a chart's BGA image\n"
         "  --help          show this text\n"
         "  --version       show the version\n";
}

CommandLineAction ParseCommandLine(int argc, const char* const* argv, CommandLine* out,
                                   std::string* message) {
  *out = CommandLine{};
  // Set by a bare "--"; after it every argument, even one starting with '-', is taken as the
  // chart.
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInlineValue = false;
    // Only long options are split, at the first '=': "--seed=7" becomes arg "--seed" with value
    // "7". "-h" and "--" itself are never split.
    if (!optionsEnded && arg.rfind("--", 0) == 0 && arg.size() > 2) {
      size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        hasInlineValue = true;
      }
    }
    // Uses the inline value if there is one, else consumes the next argument even when it looks
    // like an option, so "--dir --windowed" sets dir to "--windowed".
    auto takeValue = [&](std::string* into) {
      if (hasInlineValue) {
        *into = value;
        return true;
      }
      if (i + 1 >= argc) {
        *message = "option " + arg + " needs a value\n" + "Try 'pulsoria --help'.";
        return false;
      }
      *into = argv[++i];
      return true;
    };
    // A lone "-" and an empty argument count as chart names, not options.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (!out->chart.empty()) {
        *message = "only one chart can be given (" + out->chart + ", " + arg + ")";
        return CommandLineAction::kError;
      }
      out->chart = plat::AbsolutePath(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      *message = UsageText();
      return CommandLineAction::kExit;
    } else if (arg == "--version") {
      *message = "Pulsoria Ver 1.6 final\n";
      return CommandLineAction::kExit;
    } else if (arg == "--headless") {
      out->headless = true;
    } else if (arg == "--windowed") {
      out->windowed = true;
    } else if (arg == "--dir") {
      if (!takeValue(&out->dir)) return CommandLineAction::kError;
      // Needed because "--dir=" gives an empty inline value.
      if (out->dir.empty()) {
        *message = "--dir needs a folder";
        return CommandLineAction::kError;
      }
      out->dir = plat::AbsolutePath(out->dir);
      // Keeps dir ending in '/'; dir is non-empty here, so back() is valid.
      if (out->dir.back() != '/') out->dir.push_back('/');
    } else if (arg == "--script") {
      if (!takeValue(&out->script)) return CommandLineAction::kError;
      out->script = plat::AbsolutePath(out->script);
      out->headless = true;
    } else if (arg == "--dump-chart") {
      std::string chart;
      if (!takeValue(&chart)) return CommandLineAction::kError;
      out->dumpChart = plat::AbsolutePath(chart);
    } else if (arg == "--set") {
      std::string set;
      if (!takeValue(&set)) return CommandLineAction::kError;
      // Repeated --set values accumulate in order instead of overwriting.
      out->sets.push_back(set);
    } else if (arg == "--audio-out") {
      if (!takeValue(&out->audioOut)) return CommandLineAction::kError;
      if (out->audioOut.empty()) {
        *message = "--audio-out needs a file name";
        return CommandLineAction::kError;
      }
      out->audioOut = plat::AbsolutePath(out->audioOut);
      out->headless = true;
    } else if (arg == "--convert-sound") {
      // Takes the next two arguments as given, not made absolute, and refuses an inline value.
      // With argc 4 and the option at i 1, i + 2 is 3 < 4, so argv[2] and argv[3] are used.
      if (hasInlineValue || i + 2 >= argc) {
        *message = "--convert-sound needs two files: IN OUT.wav";
        return CommandLineAction::kError;
      }
      out->soundIn = argv[++i];
      out->soundOut = argv[++i];
    } else if (arg == "--seed") {
      std::string seed;
      if (!takeValue(&seed)) return CommandLineAction::kError;
      if (!ParseSeed(seed.c_str(), &out->seed)) {
        *message = "--seed needs a number from 0 to 4294967295, not '" + seed + "'";
        return CommandLineAction::kError;
      }
      out->hasSeed = true;
    } else if (arg == "--convert-image") {
      if (hasInlineValue || i + 2 >= argc) {
        *message = "--convert-image needs a picture and a PNG file to write";
        return CommandLineAction::kError;
      }
      out->imageIn = argv[++i];
      out->imageOut = argv[++i];
    } else if (arg == "--bga") {
      out->imageBga = true;
    } else {
      *message = "unknown option '" + arg + "'\nTry 'pulsoria --help'.";
      return CommandLineAction::kError;
    }
  }
  // Checked after the loop so these pairings hold in any argument order.
  if (!out->sets.empty() && out->dumpChart.empty()) {
    *message = "--set goes with --dump-chart";
    return CommandLineAction::kError;
  }
  if (out->imageBga && out->imageIn.empty()) {
    *message = "--bga goes with --convert-image";
    return CommandLineAction::kError;
  }
  return CommandLineAction::kRun;
}
