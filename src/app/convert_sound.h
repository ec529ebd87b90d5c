// The sound tool of the command line: a sound file loaded as the game loads
// it, written as the PCM it plays.
#pragma once

#include <string>

// Loads `in` through LoadSample and writes the slot's PCM as a WAV file in
// the sample's own format and rate. 0 on success; otherwise the load's
// failure code (or -1 when the output cannot be written), with the reason in
// `message`.
int ConvertSound(const char* in, const char* out, std::string* message);
