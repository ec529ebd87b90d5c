// The review pictures: contact sheets (every layout rectangle of a sheet
// outlined and numbered) and whole-screen mock-ups (the sheet pieces placed
// as the screens place them), as PNG files.
#pragma once

#include <string>

namespace skin {

struct SkinPictures;

// Writes contact-*.png and mockup-*.png into `dir` (which must exist).
bool WriteReview(const SkinPictures& pictures, const std::string& dir);

}  // namespace skin
