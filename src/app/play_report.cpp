/*
 * Builds the JSON report of one play from the global run and play state, each player's counts and
 * the press log. WritePlayReport then writes it to a file as a single line.
 */
#include "app/play_report.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/files.h"
#include "play/play_state.h"
#include "play/run_state.h"
#include "play/score.h"
#include "screens/result_screen.h"
#include "sound/sound.h"

std::string PlayReportJson(const std::string& chart, PlayLoopResult result) {
  using Json = nlohmann::ordered_json;
  Json j = Json::object();
  j["chart"] = chart;
  j["playMode"] = g_run.playMode;
  j["endCode"] = g_run.playEndCode;
  j["loopResult"] = static_cast<int>(result);
  j["hacked"] = g_play.hacked != 0;
  // A negative measure0Us means there is no measure-0 time and is written as null. Otherwise
  // microseconds become milliseconds: 1500250 gives 1500.25.
  j["measure0Ms"] = g_play.measure0Us < 0 ? Json(nullptr) : Json(g_play.measure0Us / 1000.0);
  j["outputLatencyFrames"] = OutputLatencyFrames();
  j["sampleRate"] = SoundOutputRate();
  j["lateSoundStarts"] = LateStarts();
  // The judgement offset the play used: each press was judged at ms - this.
  j["timingOffsetMs"] = static_cast<int>(std::lround(g_play.judgeOffsetUs / 1000.0));
  Json players = Json::array();
  for (int player = 0; player < kPlayers; ++player) {
    const PlayerState& p = g_play.players[player];
    // The gauge is rounded to four decimals, so 0.123456 becomes 0.1235.
    players.push_back(Json{{"notes", p.notes},     {"cool", p.cool},   {"great", p.great},
                           {"good", p.good},       {"bad", p.bad},     {"miss", p.miss},
                           {"score", p.score},     {"combo", p.combo}, {"maxCombo", p.maxCombo},
                           {"gauge", std::round(static_cast<double>(p.gauge) * 1e4) / 1e4},
                           {"cleared", PlayerCleared(player)},
                           {"grade", PlayerGrade(player)}});
  }
  j["players"] = std::move(players);
  Json presses = Json::array();
  // Press times are microseconds turned into fractional milliseconds and are not rounded.
  for (const PressReport& r : g_pressReports) {
    presses.push_back(Json{{"ms", static_cast<double>(r.timeUs) / 1000.0},
                           {"lane", r.lane},
                           {"absTick", r.absTick},
                           {"judgement", r.judgement},
                           {"noteAbsTick", r.noteAbsTick},
                           {"distance", r.distance}});
  }
  j["presses"] = std::move(presses);
  // The report is a compact single line ending in a newline. Invalid UTF-8, such as in the chart
  // path, is replaced instead of making the dump throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool WritePlayReport(const std::string& path, const std::string& chart, PlayLoopResult result) {
  const std::string text = PlayReportJson(chart, result);
  return plat::WriteWholeFile(path, text.data(), text.size());
}
