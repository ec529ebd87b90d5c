// Files with Windows-style names.
//
// Charts, skins, course files and settings were written on Windows: they name
// files with backslashes, in any letter case, sometimes in Shift-JIS or the
// Korean code page, and often with an extension the pack no longer uses (a
// "kick.wav" shipped as "kick.ogg"). Every such name goes through
// ResolvePath; every folder listing through ListDir.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class FileKind {
  kAny,    // a file or a folder, no extension fallback
  kFile,   // a regular file, no extension fallback
  kSound,  // a regular file; also the same stem as .wav .ogg .flac .mp3
  kImage,  // a regular file; also the same stem as .bmp .png .jpg .jpeg
};

// Finds the file a Windows-style name means, relative to the current folder
// unless it is absolute: "\" and "/" both separate folders; each component is
// taken as written when it exists, else matched without regard to letter case
// and, for names that are not UTF-8 (in the request or on disk), through their
// CP932 and CP949 readings. Returns false when nothing matches.
bool ResolvePath(std::string_view name, FileKind kind, std::string* path);
// The same relative to the folder `base` instead of the current folder (an
// empty `base` is the current folder).
bool ResolvePathIn(const std::string& base, std::string_view name, FileKind kind, std::string* path);

// Case-insensitive wildcard match of one name: "*" any run, "?" one byte,
// and "*.*" everything (as on Windows).
bool WildcardMatch(std::string_view pattern, std::string_view name);

struct DirEntry {
  std::string name;
  bool isDir;
};

// Lists the entries of a folder whose names match the pattern's last component
// ("songs\*.bms"); the folder part is resolved like any other name. Entries come
// sorted without regard to case, "." and ".." left out. False when the folder
// cannot be listed.
bool ListDir(std::string_view pattern, std::vector<DirEntry>* entries);

// Every file the game reads by name is opened here, and only when it is a
// regular file: the open never waits (a FIFO, a device or a folder in place
// of a file is refused at once, not read). On failure `why` (when given) says
// in words what is wrong, naming the file.

// A descriptor open for reading on a regular file, or -1.
int OpenRegularFile(const std::string& path, std::string* why = nullptr);
// The same as a buffered stream ("rb"), or null.
std::FILE* OpenRegularFileStream(const std::string& path, std::string* why = nullptr);

// Why a name the resolver found no file for cannot be read: what stands at
// that very path instead ("... is a FIFO (named pipe), ..."), or `otherwise`
// when nothing does.
std::string NoFileReason(const std::string& name, const std::string& otherwise);

// Reads a whole regular file (at most maxBytes; larger files fail).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data,
                   size_t maxBytes = size_t{1} << 30, std::string* why = nullptr);

// Writes a file so that, whatever happens on the way (a full disk, the program
// killed, the power gone), the name holds either its old bytes or all the new
// ones: the data goes to a temporary file in the same folder ("<name>.new",
// replacing one a killed run may have left), is flushed to the disk, and is
// renamed over the name; the folder is flushed after it. False when nothing
// could be written (the old file is then untouched); a folder, FIFO or device
// of that name is never replaced.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* why = nullptr);
// Whether WriteWholeFile could put a file at `path` now: its folder takes new
// files (tried with an unnamed file that vanishes when closed, so nothing is
// left behind even by a killed run), and what stands at `path`, if anything,
// is a regular file we may write. False, with the reason in `why`, otherwise.
bool CanReplaceFile(const std::string& path, std::string* why = nullptr);
// Where writing the Windows-style name `name` lands: the regular file the
// resolver finds for it (an existing file keeps its letter case on disk),
// else the resolved folder with the last component as written. False when
// the folder does not exist.
bool ResolveWritePath(std::string_view name, std::string* path);

bool PathExists(const std::string& path);  // anything of that name, followed through links
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// The folder of the running executable, with a trailing "/"; empty when unknown.
std::string ExecutableDirectory();
std::string CurrentDirectory();  // with a trailing "/"
bool ChangeDirectory(const std::string& path);
bool MakeDirectory(const std::string& path);
// `path` made absolute against the current folder (no resolving, no checks).
std::string AbsolutePath(const std::string& path);

}  // namespace plat
