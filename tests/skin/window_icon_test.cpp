// The window takes the program's icon from the built-in pictures; without
// them (as in this test program) it falls back to the drawn stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/builtin_pictures.h"
#include "gfx/image_loader.h"
#include "gfx/pic_format.h"
#include "platform/headless/headless_backend.h"
#include "platform/clock.h"
#include "gfx/game_window.h"
#include "platform/window.h"

namespace {

// A headless backend that keeps the icon it is given.
class IconBackend : public plat::HeadlessBackend {
 public:
  void SetWindowIcon(const uint32_t* argb, int width, int height) override {
    icon.assign(argb, argb + width * height);
    this->width = width;
    this->height = height;
  }
  std::vector<uint32_t> icon;
  int width = 0;
  int height = 0;
};

struct IconCase {
  const char* what;
  bool builtIn;                    // install a built-in icon picture
  int width, height;               // what the window gets
  std::vector<uint32_t> expected;  // ARGB, or empty: the stand-in
};

TEST(WindowIconTest, TheWindowUsesTheBuiltInIcon) {
  // A 3 x 2 picture: red, black, green / blue, white, black. Black becomes
  // transparent, every other colour opaque.
  const uint32_t picture[6] = {0xF80000, 0x000000, 0x00FC00, 0x0000F8, 0xFFFFFF, 0x000000};
  std::vector<uint8_t> file;
  ASSERT_TRUE(EncodePicture(picture, 3, 2, &file));
  const BuiltInPicture table[] = {{"LOGOBITMAP", file.data(), file.size()},
                                  {kProgramIconName, file.data(), file.size()}};

  std::vector<uint32_t> standIn(32 * 32);
  MakeFallbackIcon(standIn.data());
  const IconCase cases[] = {
      {"built in", true, 3, 2, {0xFFF80000, 0, 0xFF00FC00, 0xFF0000F8, 0xFFFFFFFF, 0}},
      {"none built in", false, 32, 32, standIn},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto backend = std::make_unique<IconBackend>();
    IconBackend* seen = backend.get();
    plat::Install(std::move(backend));
    ResetClocks();
    SetBuiltInPictures(c.builtIn ? table : nullptr, c.builtIn ? 2 : 0);
    ASSERT_TRUE(CreateGameWindow());
    EXPECT_EQ(seen->width, c.width);
    EXPECT_EQ(seen->height, c.height);
    EXPECT_EQ(seen->icon, c.expected);
    DestroyGameWindow();
    SetBuiltInPictures(nullptr, 0);
    plat::Uninstall();
  }
}

}  // namespace
