// For targets that feed the game's loaders a file by name: a private folder
// under /tmp, and the input written into it before each run.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_file {

// A fresh folder of its own ("/tmp/pulsoria-fuzz-NAME-XXXXXX"), without a trailing "/".
inline std::string MakeFolder(const char* name) {
  std::string pattern = std::string("/tmp/pulsoria-fuzz-") + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// Replaces the file's contents with the input.
inline void Write(const std::string& path, const uint8_t* data, size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < size) {
    ssize_t w = ::write(fd, data + done, size - done);
    if (w <= 0) std::abort();
    done += static_cast<size_t>(w);
  }
  ::close(fd);
}

}  // namespace fuzz_file
