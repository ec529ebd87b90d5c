/*
 * Reads the system-sound file into pairs of key index and file name, keeping the file's line order
 * and any repeats. When the file cannot be read, it writes the blank template in its place so the
 * player has one to fill in.
 */
#include "config/sound_config.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/files.h"

const char* const kSystemSoundKeys[10] = {
    "TITLEMUSIC", "TITLECURSOR", "TITLECHECK",  "SELECTMUSIC", "SELECTCURSOR",
    "SELECTMODE", "SELECTCHECK", "RESULTMUSIC", "RESULTSOUND", "RESULTCHECK",
};

// Written with Windows line ends, like the settings file, so the file is the
// same on both systems.
const char* const kSoundConfigTemplate =
    "- pulsoria ver 1.6 sound config file -\r\n"
    "\r\n"
    "TITLEMUSIC\r\n"
    "TITLECURSOR\r\n"
    "TITLECHECK\r\n"
    "SELECTMUSIC\r\n"
    "SELECTCURSOR\r\n"
    "SELECTMODE\r\n"
    "SELECTCHECK\r\n"
    "RESULTMUSIC\r\n"
    "RESULTSOUND\r\n"
    "RESULTCHECK\r\n";

bool ReadSoundConfig(std::vector<SoundConfigLine>* lines) {
  lines->clear();
  std::vector<uint8_t> data;
  if (!plat::ReadWholeFile(kSoundConfigFile, &data, size_t{16} << 20)) {
    // First start: leave a file to fill in.
    plat::WriteWholeFile(kSoundConfigFile, kSoundConfigTemplate, std::strlen(kSoundConfigTemplate));
    // The result is false even when the template was written, since no sound names were read.
    return false;
  }
  TextStream stream{data.data(), data.size(), 0};
  LineBuffer line{};
  char word[kLineBufferSize];
  char name[kLineBufferSize];
  int more;
  // A do-while loop, so the line read by the call that reports no more text is still examined;
  // this covers a last line without a line end.
  do {
    more = ReadLine(stream, line);
    const char* text = line.text;
    size_t skipped = 0;
    while (text[skipped] == ' ') ++skipped;
    int length = ReadWordSkipSpaces(text, word, sizeof word) - 1;
    ToUpperAscii(word);
    // Lines whose first word is no key, such as the title line, are dropped.
    for (int key = 0; key < 10; ++key) {
      if (std::strcmp(word, kSystemSoundKeys[key]) != 0) continue;
      // The name starts after the leading spaces and after the key word, as ReadWordSkipSpaces
      // measured it.
      ReadRest(text + skipped + static_cast<size_t>(length), name, sizeof name);
      lines->push_back(SoundConfigLine{key, name});
      break;
    }
  } while (more);
  return true;
}
