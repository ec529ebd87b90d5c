// The report of one play as JSON (--result): the outcome, the counts of both
// players, the judgement offset used and every press with its own time and
// judgement.
#pragma once

#include <string>

#include "play/play_loop.h"

// The report of the play that just returned `result`, for the chart at
// `chart`. Times are milliseconds of the program's clock.
std::string PlayReportJson(const std::string& chart, PlayLoopResult result);
// Writes it to `path` (replacing an earlier play's); false when it cannot.
bool WritePlayReport(const std::string& path, const std::string& chart, PlayLoopResult result);
