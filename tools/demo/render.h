// Hearing a chart without the game's play loop: every lane note and every
// background sound of a --dump-chart listing, mixed at its time into one WAV,
// one voice per sample number as the game's mixer has (a sample started again
// cuts itself off).
#pragma once

#include <string>

namespace demo {

enum class RenderWhat { kAll, kKeys, kBackground };

// `chart` gives the #WAV names (found beside it), `dump` the times; with
// `only` not empty, just the samples whose names begin with it. Prints what
// it mixed; false when a file cannot be read or written.
bool RenderChart(const std::string& chart, const std::string& dump, const std::string& out, RenderWhat what,
                 const std::string& only = "");

}  // namespace demo
