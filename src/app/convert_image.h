// The picture tool of the command line: a picture loaded as the game loads it,
// written as PNG.
#pragma once

#include <string>

// Loads `in` as LoadImageToSlot would into a 640 x 480 slot (or, with `bga`,
// as LoadBgaImage would for a chart image of 256 x 256) and writes what the
// game would show as PNG to `out`. Returns the exit status: 0, or 1 with
// `message` saying what went wrong.
int ConvertImageFile(const std::string& in, const std::string& out, bool bga, std::string* message);
