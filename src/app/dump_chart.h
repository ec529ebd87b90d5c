// pulsoria --dump-chart CHART [--set KEY=VALUE ...]: the chart as a play would
// load it, printed as one JSON object, without a window and without loading
// samples or pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Returns the exit status: 0 printed, 1 the chart cannot be read, 2 a bad --set.
int RunDumpChart(const std::string& programDirectory, const std::string& chartPath,
                 const std::vector<std::string>& sets, bool hasSeed, uint32_t seed);
