/*
 * Tests ConvertImageFile and its command line. A picture-format file is placed in the 640x480 slot
 * and written as PNG. A chart image becomes 256 wide and tall, with the picture centred across and
 * black around it. An unreadable input or an unwritable output returns 1 with a message, and --bga
 * may stand anywhere among the two file names.
 */
#include "app/convert_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "gfx/pic_format.h"
#include "gfx/picture_fixtures.h"
#include "platform/image_file.h"
#include "app/cmdline.h"
#include "test_support.h"

namespace {

class ConvertToolTest : public PictureTest {};

TEST_F(ConvertToolTest, APictureFormatFileBecomesThe640x480SlotAsPng) {
  testing_support::TempDir dir;
  // Channel values 0xF8 and 0xFC fit RGB565 exactly (5 and 6 bits) and come back widened to 0xFF.
  std::vector<uint32_t> px(30 * 20, 0x00FC00);
  px[0] = 0xF80000;
  std::vector<uint8_t> pic;
  ASSERT_TRUE(EncodePicture(px.data(), 30, 20, &pic));
  std::string in = dir.Write("skin/title.pic", fixtures::AsString(pic));
  std::string out = dir.path() + "title.png", message;
  // false converts it as a picture, not a chart image; 0 means success.
  ASSERT_EQ(ConvertImageFile(in, out, false, &message), 0) << message;
  int w = 0, h = 0;
  std::vector<uint32_t> got;
  ASSERT_TRUE(plat::DecodeImageFile(out, 1 << 20, &w, &h, &got));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(got[0], 0xFF0000u);     // RGB565 widened back: full red
  EXPECT_EQ(got[1], 0x00FF00u);
  EXPECT_EQ(got[30], 0u);           // black past the picture
  EXPECT_EQ(g_surfaceSlots[0].loaded, 0);  // the tool leaves no slot behind
}

TEST_F(ConvertToolTest, AsAChartImageAndFailures) {
  testing_support::TempDir dir;
  std::string in = dir.Write("bmp01.bmp", fixtures::AsString(fixtures::SolidBmp(128, 128, 0xFFFFFF)));
  std::string out = dir.path() + "bga.png", message;
  ASSERT_EQ(ConvertImageFile(in, out, true, &message), 0) << message;
  int w = 0, h = 0;
  std::vector<uint32_t> got;
  ASSERT_TRUE(plat::DecodeImageFile(out, 1 << 20, &w, &h, &got));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  // Row 0 of the output: columns 64 to 191 hold the 128-wide white image, (256 - 128) / 2 = 64 in
  // from the left, and everything else is black.
  EXPECT_EQ(got[63], 0u);
  EXPECT_EQ(got[64], 0xFFFFFFu);
  EXPECT_EQ(got[191], 0xFFFFFFu);
  EXPECT_EQ(got[192], 0u);
  // A "BM" start followed by junk: loading fails, and the message names the input path.
  std::string bad = dir.Write("bad.bmp", "BM not really");
  EXPECT_EQ(ConvertImageFile(bad, dir.path() + "bad.png", false, &message), 1);
  EXPECT_NE(message.find("cannot load the picture " + bad), std::string::npos);
  // A missing output folder also returns 1, with "cannot write" in the message.
  EXPECT_EQ(ConvertImageFile(in, dir.path() + "no/such/folder/x.png", false, &message), 1);
  EXPECT_NE(message.find("cannot write"), std::string::npos);
}

TEST_F(ConvertToolTest, CommandLine) {
  CommandLine c;
  std::string m;
  // The flag may stand anywhere around the two files.
  const std::vector<std::vector<const char*>> orders = {
      {"pulsoria", "--convert-image", "in.bmp", "out.png", "--bga"},
      {"pulsoria", "--convert-image", "--bga", "in.bmp", "out.png"},
      {"pulsoria", "--bga", "--convert-image", "in.bmp", "out.png"},
      {"pulsoria", "--convert-image", "in.bmp", "--bga", "out.png"},
  };
  for (const std::vector<const char*>& args : orders) {
    SCOPED_TRACE(args[2]);
    ASSERT_EQ(ParseCommandLine(static_cast<int>(args.size()), args.data(), &c, &m), CommandLineAction::kRun) << m;
    EXPECT_EQ(c.imageIn, "in.bmp");
    EXPECT_EQ(c.imageOut, "out.png");
    EXPECT_TRUE(c.imageBga);
    // Both file names are consumed by --convert-image, so none is left over to become a chart.
    EXPECT_TRUE(c.chart.empty());
  }
  std::vector<const char*> missing = {"pulsoria", "--convert-image", "in.bmp"};
  EXPECT_EQ(ParseCommandLine(static_cast<int>(missing.size()), missing.data(), &c, &m), CommandLineAction::kError);
  EXPECT_NE(m.find("--convert-image needs"), std::string::npos);
  // --bga without --convert-image is refused.
  std::vector<const char*> alone = {"pulsoria", "--bga"};
  EXPECT_EQ(ParseCommandLine(static_cast<int>(alone.size()), alone.data(), &c, &m), CommandLineAction::kError);
}

}  // namespace
