#include "play/play_flags.h"

PlayFlags g_playFlags;
ReplayCounts g_replayCounts;
