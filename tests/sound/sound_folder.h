// Sound tests that run in a fresh folder (the chart's folder while a chart
// loads), with every slot empty and the default settings.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "config/settings.h"
#include "sound/sound.h"
#include "test_support.h"

class SoundFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSound();
    ResetSettings(g_settings);
    in_.emplace(dir_.path());
    ASSERT_TRUE(in_->entered());
  }
  void TearDown() override {
    in_.reset();
    ResetSound();
    ResetSettings(g_settings);
  }

  testing_support::TempDir dir_;
  std::optional<testing_support::InDirectory> in_;
};
