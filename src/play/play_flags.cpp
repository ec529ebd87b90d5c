/*
 * Defines the shared play flags and replay press counts, and zeroes both on reset.
 */
#include "play/play_flags.h"

PlayFlags g_playFlags;
ReplayCounts g_replayCounts;

void ResetPlayFlags() {
  g_playFlags = PlayFlags{};
  g_replayCounts = ReplayCounts{};
}
