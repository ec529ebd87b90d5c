/*
 * Turns the program's words into a CommandLine and an action: kRun, kExit with a message (the help
 * or version text), or kError with one line saying what was wrong. ParseCommandLine first scans
 * the raw words by hand for "--", a trailing --screen and "--tool=" forms, then builds a CLI11 app
 * through Configure and DescribeOptions and parses the words before any "--". After parsing it
 * checks each value, moves free words into the file tools that lack them, and makes paths
 * absolute. UsageText builds the same table to render the help, so help and parsing cannot drift
 * apart. MissingValue and Explain turn parser errors into the program's own wording.
 */
#include "app/cmdline.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace {

constexpr const char* kVersionText = "Pulsoria Ver 1.6 final\n";

bool ParseSeed(const std::string& s, uint32_t* out) {
  // At most 10 digits and no sign, so v stays far below uint64 overflow; "4294967296" passes the
  // loop but is refused by the range check.
  if (s.empty() || s.size() > 10) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > 0xFFFFFFFFu) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

// The values the option table fills, before they are checked and made absolute.
struct RawOptions {
  // Every free word lands here, the words after "--" are appended later, and the file tools take
  // their missing files from the front.
  std::vector<std::string> charts;
  std::string dir, script, seed, dumpChart, audioOut;
  // The three tool lists hold zero to two words each, as their expected(0, 2) allows.
  std::vector<std::string> sets, sound, image, render;
  std::string play, result, screen, timingOffset;
  bool headless = false, windowed = false, bga = false, version = false;
};

// A judgement offset: a whole number of milliseconds in its range.
bool ParseTimingOffsetMs(const std::string& s, int32_t* out) {
  // A sign counts only when more words follow it, and at most two digits follow, which keeps the
  // range at -99..99. "-7" gives -7, while "+" alone, "" and "100" are refused.
  size_t i = s.size() > 1 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size() || s.size() - i > 2) return false;
  int32_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = s[0] == '-' ? -v : v;
  return true;
}

// The option table: parsing and the --help text both come from it.
void DescribeOptions(CLI::App& app, RawOptions& raw) {
  app.set_help_flag("-h,--help", "show this text");
  // An empty type name makes HelpFormat print nothing after CHART.
  app.add_option("CHART", raw.charts, "a chart to play alone (single-chart mode)")->type_name("");
  app.add_option("--dir", raw.dir, "use DIR as the program folder (settings, skins, songs)")->type_name("DIR");
  app.add_flag("--windowed", raw.windowed, "play in a 640 x 480 window whatever WINDOW says");
  app.add_flag("--headless", raw.headless, "no window: virtual clock, scripted input");
  app.add_option("--script", raw.script, "headless input script (implies --headless)")->type_name("FILE");
  app.add_option("--seed", raw.seed, "fix the random seed (0..4294967295)")->type_name("N");
  app.add_option("--dump-chart", raw.dumpChart, "print CHART as a play would load it (JSON), then end")
      ->type_name("CHART");
  app.add_option("--play", raw.play, "play CHART at once (no title or select screen), then end")->type_name("CHART");
  app.add_option("--result", raw.result, "write the report of each play as JSON")->type_name("OUT.json");
  // With expected(0, 2), --render may take fewer words here; the loop after parsing fills the gap
  // from the free words.
  app.add_option("--render", raw.render, "the chart's autoplay as a WAV file, as fast as the machine can")
      ->type_name("CHART OUT.wav")
      ->expected(0, 2);
  // Each --set takes exactly one word, and take_all keeps the values of every occurrence in order.
  app.add_option("--set", raw.sets, "override a QZ.CFG setting for this run (repeatable)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->take_all();
  app.add_option("--audio-out", raw.audioOut, "write the sound of a headless run (implies --headless)")
      ->type_name("FILE.wav");
  app.add_option("--convert-sound", raw.sound, "load the sound file IN as the game does and write the PCM it plays")
      ->type_name("IN OUT.wav")
      ->expected(0, 2);
  app.add_option("--convert-image", raw.image, "load the picture IN as the game does and write it as PNG")
      ->type_name("IN OUT.png")
      ->expected(0, 2);
  app.add_flag("--bga", raw.bga, "with --convert-image: load it as a chart's BGA image");
  app.add_option("--timing-offset", raw.timingOffset,
                 "judge each press as if it came MS earlier (-99..99; this run only, the saved offset stays)")
      ->type_name("MS");
  // A tool for tests, not for players: left out of --help.
  app.add_option("--screen", raw.screen, "run one option screen alone")->group("");
  app.add_flag("--version", raw.version, "show the version");
}

constexpr const char* kDescription = "Plays BMS charts. With CHART, plays that one chart (single-chart mode).";

// The help text: each option with the words it takes, one chart at most.
class HelpFormat : public CLI::Formatter {
 public:
  // Adds the option's value words after its name, e.g. "--seed N", or nothing when there are none.
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_name().empty() ? std::string() : " " + option->get_type_name();
  }
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: pulsoria [OPTIONS] [CHART]\n";
  }
};

void Configure(CLI::App& app) {
  app.formatter(std::make_shared<HelpFormat>());
  // Unknown words go to app.remaining() instead of throwing, so ParseCommandLine can name the
  // first one itself.
  app.allow_extras(true);  // unknown options are reported in our own words below
  // Free words may stand between options, not only after them.
  app.positionals_at_end(false);
}

constexpr const char* kSeeHelp = " (see pulsoria --help)";

// What an option without its value(s) is told.
std::string MissingValue(const std::string& option) {
  static const std::pair<const char*, const char*> kSaid[] = {
      {"--dir", "--dir needs a folder"},
      {"--audio-out", "--audio-out needs a file name"},
      {"--convert-sound", "--convert-sound needs two files: IN OUT.wav"},
      {"--convert-image", "--convert-image needs a picture and a PNG file to write"},
      {"--render", "--render needs a chart and a WAV file to write: CHART OUT.wav"},
      {"--play", "--play needs a chart"},
      {"--result", "--result needs a file name"},
      {"--timing-offset", "--timing-offset needs a number of milliseconds from -99 to 99"},
      {"--screen", "--screen needs one of options, system, keys, joypad, calibrate"},
  };
  // An exact name match picks the tailored sentence; any other option gets the generic line.
  for (const auto& [name, said] : kSaid) {
    if (option == name) return said;
  }
  return "option " + option + " needs a value" + kSeeHelp;
}

// One line for what the parser refused, naming the option.
std::string Explain(const CLI::ParseError& e) {
  std::string what = e.what();
  const size_t colon = what.find(':');
  // Only the part of the message before the first colon is treated as the option name.
  const std::string option = colon == std::string::npos ? std::string() : what.substr(0, colon);
  // A missing value for a "--" option is rewritten by MissingValue; every other error is kept,
  // flattened to one line.
  if (e.get_name() == "ArgumentMismatch" && option.rfind("--", 0) == 0) return MissingValue(option);
  for (char& c : what) {
    if (c == '\n') c = ' ';
  }
  return what + kSeeHelp;
}

}  // namespace

const char* UsageText() {
  // Built on the first call only; the RawOptions it binds to is thrown away.
  static std::string text;
  if (text.empty()) {
    CLI::App app(kDescription, "pulsoria");
    Configure(app);
    RawOptions raw;
    DescribeOptions(app, raw);
    text = app.help();
  }
  return text.c_str();
}

CommandLineAction ParseCommandLine(int argc, const char* const* argv, CommandLine* out,
                                   std::string* message) {
  *out = CommandLine{};
  // Words after "--" are charts, whatever they look like; the two-file tools
  // take their files as two words, never "--tool=IN".
  int optionWords = argc;
  std::vector<std::string> chartsAfterDashes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      optionWords = i;
      for (int j = i + 1; j < argc; ++j) chartsAfterDashes.emplace_back(argv[j]);
      break;
    }
    // The hidden option's name is not in the parser's own message.
    if (std::strcmp(argv[i], "--screen") == 0 && i + 1 == argc) {
      *message = MissingValue("--screen");
      return CommandLineAction::kError;
    }
    // "--render=a.bms" is refused before parsing, because these tools take their files as separate
    // words.
    for (const char* tool : {"--convert-sound", "--convert-image", "--render"}) {
      const size_t n = std::strlen(tool);
      if (std::strncmp(argv[i], tool, n) == 0 && argv[i][n] == '=') {
        *message = MissingValue(tool);
        return CommandLineAction::kError;
      }
    }
  }

  CLI::App app(kDescription, "pulsoria");
  Configure(app);
  RawOptions raw;
  DescribeOptions(app, raw);
  try {
    // CLI11 skips argv[0] as the program name.
    app.parse(optionWords, argv);
  } catch (const CLI::CallForHelp&) {
    *message = app.help();
    return CommandLineAction::kExit;
  } catch (const CLI::ParseError& e) {
    *message = Explain(e);
    return CommandLineAction::kError;
  }
  // Appended after parsing, these also count toward the one-chart limit and can supply a tool's
  // files.
  raw.charts.insert(raw.charts.end(), chartsAfterDashes.begin(), chartsAfterDashes.end());
  // --version wins before unknown words are checked, so "--version --bogus" still prints the
  // version.
  if (raw.version) {
    *message = kVersionText;
    return CommandLineAction::kExit;
  }
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty()) {
    *message = "unknown option '" + extras.front() + "'" + kSeeHelp;
    return CommandLineAction::kError;
  }
  // A tool's two files may stand apart from it ("--convert-image --bga IN
  // OUT"): the words it did not take come from the free words after it.
  for (auto [name, files] : {std::pair{"--convert-sound", &raw.sound}, std::pair{"--convert-image", &raw.image},
                             std::pair{"--render", &raw.render}}) {
    if (app.count(name) == 0) continue;
    // The tool given without a word of its own leaves one empty value.
    std::erase(*files, std::string());
    while (files->size() < 2 && !raw.charts.empty()) {
      files->push_back(raw.charts.front());
      raw.charts.erase(raw.charts.begin());
    }
    if (files->size() != 2) {
      *message = MissingValue(name);
      return CommandLineAction::kError;
    }
  }
  // Checked after the tools took their files, so only words no tool claimed count as charts.
  if (raw.charts.size() > 1) {
    *message = "only one chart can be given (" + raw.charts[0] + ", " + raw.charts[1] + ")";
    return CommandLineAction::kError;
  }
  if (!raw.charts.empty()) {
    // A path inside double quotes (as a Windows shortcut passes it) is the
    // path between them.
    std::string chart = raw.charts[0];
    // The size of at least 2 keeps a lone '"' from being stripped to nothing: "\"a b.bms\""
    // becomes a b.bms.
    if (chart.size() >= 2 && chart.front() == '"' && chart.back() == '"') chart = chart.substr(1, chart.size() - 2);
    out->chart = plat::AbsolutePath(chart);
  }

  out->headless = raw.headless;
  out->windowed = raw.windowed;
  if (app.count("--dir") > 0) {
    if (raw.dir.empty()) {
      *message = "--dir needs a folder";
      return CommandLineAction::kError;
    }
    out->dir = plat::AbsolutePath(raw.dir);
    // The folder is stored ending in '/'.
    if (out->dir.back() != '/') out->dir.push_back('/');
  }
  if (app.count("--script") > 0) {
    out->script = plat::AbsolutePath(raw.script);
    // --script, --audio-out and --render each turn headless on, whatever --headless said.
    out->headless = true;
  }
  if (app.count("--seed") > 0) {
    if (!ParseSeed(raw.seed, &out->seed)) {
      *message = "--seed needs a number from 0 to 4294967295, not '" + raw.seed + "'";
      return CommandLineAction::kError;
    }
    out->hasSeed = true;
  }
  if (app.count("--dump-chart") > 0) out->dumpChart = plat::AbsolutePath(raw.dumpChart);
  out->sets = raw.sets;
  if (app.count("--audio-out") > 0) {
    if (raw.audioOut.empty()) {
      *message = "--audio-out needs a file name";
      return CommandLineAction::kError;
    }
    out->audioOut = plat::AbsolutePath(raw.audioOut);
    out->headless = true;
  }
  // The converter files are kept as given, unlike the render files, which are made absolute.
  if (raw.sound.size() == 2) {
    out->soundIn = raw.sound[0];
    out->soundOut = raw.sound[1];
  }
  if (raw.image.size() == 2) {
    out->imageIn = raw.image[0];
    out->imageOut = raw.image[1];
  }
  out->imageBga = raw.bga;
  if (app.count("--play") > 0) {
    if (raw.play.empty()) {
      *message = MissingValue("--play");
      return CommandLineAction::kError;
    }
    out->play = plat::AbsolutePath(raw.play);
  }
  if (app.count("--result") > 0) {
    if (raw.result.empty()) {
      *message = MissingValue("--result");
      return CommandLineAction::kError;
    }
    out->result = plat::AbsolutePath(raw.result);
  }
  if (raw.render.size() == 2) {
    out->renderChart = plat::AbsolutePath(raw.render[0]);
    out->renderOut = plat::AbsolutePath(raw.render[1]);
    out->headless = true;
  }
  if (app.count("--timing-offset") > 0) {
    if (!ParseTimingOffsetMs(raw.timingOffset, &out->timingOffsetMs)) {
      *message = MissingValue("--timing-offset") + ", not '" + raw.timingOffset + "'";
      return CommandLineAction::kError;
    }
    out->hasTimingOffset = true;
  }
  if (app.count("--screen") > 0) {
    // Only a name listed in kToolScreens is accepted; the refused word is quoted back.
    if (std::find(std::begin(kToolScreens), std::end(kToolScreens), raw.screen) == std::end(kToolScreens)) {
      *message = MissingValue("--screen") + ", not '" + raw.screen + "'";
      return CommandLineAction::kError;
    }
    out->screen = raw.screen;
  }
  // Checked last, so any earlier error is reported first.
  if (out->imageBga && out->imageIn.empty()) {
    *message = "--bga goes with --convert-image";
    return CommandLineAction::kError;
  }
  return CommandLineAction::kRun;
}
