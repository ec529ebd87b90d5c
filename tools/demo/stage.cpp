/*
 * Layers a 640 x 480 stage picture: the sky gradient, the song's motif, a dark band from y 356
 * under a 3-pixel accent line, then the title and the artist/genre lettering. If Text draws
 * nothing for either line, a warning names the file.
 */
#include <cstdio>

#include "demo/songs.h"

namespace demo {

PictureFile StagePicture(const std::string& file, const Song& song, const std::vector<uint32_t>& sky,
                         uint32_t accent, const std::function<void(Canvas&)>& motif) {
  constexpr const char* kFace = "Liberation Sans";
  Canvas c(640, 480);
  c.VerticalGradient(sky, 60);
  motif(c);
  c.FillRect(0, 356, 640, 124, Rgb(14, 16, 30));
  c.FillRect(0, 356, 640, 3, accent);
  int drawn = c.Text(36, 364, 44, song.title, Rgb(255, 255, 255), kFace);
  drawn += c.Text(38, 414, 20, song.artist + "   /   " + song.genre, Rgb(200, 204, 226), kFace);
  if (drawn == 0) std::fprintf(stderr, "pulsoria_demo_gen: no font for the lettering of %s\n", file.c_str());
  return {file, BmpFile(c)};
}

}  // namespace demo
