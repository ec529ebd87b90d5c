// The demo jukebox's songs and their charts.
#pragma once

#include <string>
#include <vector>

#include "demo/picture.h"
#include "demo/song.h"

namespace demo {

struct DemoSong {
  Song song;
  std::vector<ChartSpec> charts;
};

// 128 BPM pop in C major, 69 seconds: a 5-key, a 7-key and a two-player chart.
DemoSong FirstLight();
// E minor at 150, 112.5 and 175 BPM, a 3/4 bar and a #RANDOM section: a hard 7-key chart.
DemoSong Gearshift();
// City pop at 104 BPM with a picture show and a Japanese title.
DemoSong Yoake();

// A 640 x 480 stage picture: a gradient sky, the song's motif, and its title
// and artist on a dark band.
PictureFile StagePicture(const std::string& file, const Song& song, const std::vector<uint32_t>& sky,
                         uint32_t accent, const std::function<void(Canvas&)>& motif);

}  // namespace demo
