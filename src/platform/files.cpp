#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "base/encoding.h"

namespace plat {
namespace {

constexpr const char* kSoundExtensions[] = {".wav", ".ogg", ".flac", ".mp3"};
constexpr const char* kImageExtensions[] = {".bmp", ".png", ".jpg", ".jpeg"};

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

bool LessFolded(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(Fold(a[i]));
    unsigned char y = static_cast<unsigned char>(Fold(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out = folder;
  if (out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

// The folder above, taken from the name as on Windows ("a/b/.." is "a").
std::string Up(const std::string& folder) {
  size_t slash = folder.find_last_of('/', folder.size() > 1 ? folder.size() - 2 : 0);
  std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
  if (folder.empty() || last == ".." || last == "../") return Join(folder, "..");
  if (folder == "/") return folder;
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : folder.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The spellings a name may have on disk: itself and, when it is not UTF-8,
// its readings as CP932 and CP949 text.
std::vector<std::string> Spellings(std::string_view name) {
  std::vector<std::string> forms;
  forms.emplace_back(name);
  if (!IsValidUtf8(name)) {
    std::string converted;
    if (ConvertToUtf8(name, Codepage::kCp932, &converted)) forms.push_back(converted);
    if (ConvertToUtf8(name, Codepage::kCp949, &converted)) forms.push_back(converted);
  }
  return forms;
}

bool AnyEqual(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (const std::string& x : a) {
    for (const std::string& y : b) {
      if (EqualFolded(x, y)) return true;
    }
  }
  return false;
}

enum class Want { kAny, kDir, kFile };

bool Satisfies(const std::string& path, Want want) {
  switch (want) {
    case Want::kAny: return Exists(path);
    case Want::kDir: return IsDirectory(path);
    case Want::kFile: return IsRegularFile(path);
  }
  return false;
}

// One component: as written, else the first entry of the folder (in sorted
// order, so the choice does not depend on the file system) that matches it.
bool Step(const std::string& folder, std::string_view component, Want want, std::string* next) {
  std::string direct = Join(folder, component);
  if (Satisfies(direct, want)) {
    *next = direct;
    return true;
  }
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  const std::vector<std::string> wanted = Spellings(component);
  std::string best;
  bool found = false;
  while (dirent* e = ::readdir(dir)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (!AnyEqual(wanted, Spellings(entry))) continue;
    std::string candidate = Join(folder, entry);
    if (!Satisfies(candidate, want)) continue;
    if (!found || std::string(entry) < best) {
      best = std::string(entry);
      found = true;
    }
  }
  ::closedir(dir);
  if (found) *next = Join(folder, best);
  return found;
}

}  // namespace

bool PathExists(const std::string& path) { return Exists(path); }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ResolvePath(std::string_view name, FileKind kind, std::string* path) {
  return ResolvePathIn(std::string(), name, kind, path);
}

bool ResolvePathIn(const std::string& base, std::string_view name, FileKind kind, std::string* path) {
  std::string n(name);
  std::replace(n.begin(), n.end(), '\\', '/');
  if (n.empty()) return false;
  const bool absolute = n[0] == '/';

  std::vector<std::string_view> parts;
  std::string_view rest(n);
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (parts.empty()) {
    if (kind != FileKind::kAny) return false;
    if (absolute) {
      path->assign("/");
    } else if (base.empty()) {
      path->assign(".");
    } else {
      path->assign(base);
    }
    return true;
  }

  std::string folder = absolute ? "/" : base;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == "..") {
      folder = Up(folder);
      continue;
    }
    std::string next;
    if (!Step(folder, parts[i], Want::kDir, &next)) return false;
    folder = next;
  }

  const std::string_view last = parts.back();
  const Want want = kind == FileKind::kAny ? Want::kAny : Want::kFile;
  if (last == "..") {
    std::string up = Up(folder);
    if (!Satisfies(up, want)) return false;
    *path = up;
    return true;
  }
  if (Step(folder, last, want, path)) return true;

  const char* const* extensions = nullptr;
  size_t count = 0;
  if (kind == FileKind::kSound) {
    extensions = kSoundExtensions;
    count = std::size(kSoundExtensions);
  } else if (kind == FileKind::kImage) {
    extensions = kImageExtensions;
    count = std::size(kImageExtensions);
  }
  if (count == 0) return false;
  size_t dot = last.rfind('.');
  std::string_view stem = (dot == std::string_view::npos || dot == 0) ? last : last.substr(0, dot);
  std::string_view ownExtension = stem.size() == last.size() ? "" : last.substr(dot);
  for (size_t i = 0; i < count; ++i) {
    if (EqualFolded(ownExtension, extensions[i])) continue;
    std::string other(stem);
    other += extensions[i];
    if (Step(folder, other, want, path)) return true;
  }
  return false;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative match with one backtracking point for the last "*".
  size_t p = 0, s = 0, starP = std::string_view::npos, starS = 0;
  while (s < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[s]))) {
      ++p;
      ++s;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starS = s;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      s = ++starS;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool ListDir(std::string_view pattern, std::vector<DirEntry>* entries) {
  entries->clear();
  std::string p(pattern);
  std::replace(p.begin(), p.end(), '\\', '/');
  size_t slash = p.rfind('/');
  std::string folderName = slash == std::string::npos ? "." : p.substr(0, slash);
  if (folderName.empty()) folderName = "/";
  std::string filePattern = slash == std::string::npos ? p : p.substr(slash + 1);
  std::string folder;
  if (!ResolvePath(folderName, FileKind::kAny, &folder) || !IsDirectory(folder)) return false;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    if (!WildcardMatch(filePattern, name)) continue;
    entries->push_back({std::string(name), IsDirectory(Join(folder, name))});
  }
  ::closedir(dir);
  std::sort(entries->begin(), entries->end(),
            [](const DirEntry& a, const DirEntry& b) { return LessFolded(a.name, b.name); });
  return true;
}

namespace {

// What a file of this mode is, for the messages.
const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

void Say(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
}

std::string SystemError(const char* doing, const std::string& path, int error) {
  return std::string("cannot ") + doing + " " + path + ": " + std::strerror(error);
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string* why) {
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
  // For a regular file the flag changes nothing, and reads never see it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Say(why, SystemError("open", path, errno));
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    Say(why, SystemError("examine", path, errno));
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    Say(why, path + " is " + KindOfFile(st.st_mode) + ", not a file that can be read");
    ::close(fd);
    return -1;
  }
  return fd;
}

std::FILE* OpenRegularFileStream(const std::string& path, std::string* why) {
  int fd = OpenRegularFile(path, why);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    Say(why, SystemError("open", path, errno));
    ::close(fd);
  }
  return f;
}

std::string NoFileReason(const std::string& name, const std::string& otherwise) {
  std::string why;
  if (name.empty() || !Exists(name)) return otherwise;
  int fd = OpenRegularFile(name, &why);
  if (fd < 0) return why;
  ::close(fd);
  return otherwise;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data, size_t maxBytes, std::string* why) {
  data->clear();
  int fd = OpenRegularFile(path, why);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
    Say(why, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    ::close(fd);
    return false;
  }
  data->resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < data->size()) {
    ssize_t r = ::read(fd, data->data() + done, data->size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      Say(why, SystemError("read", path, errno));
      data->clear();
      ::close(fd);
      return false;
    }
    if (r == 0) break;  // the file shrank under us: keep what was there
    done += static_cast<size_t>(r);
  }
  data->resize(done);
  ::close(fd);
  return true;
}

namespace {

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the folder stick across a power cut. Some file systems
// cannot flush a folder (EINVAL): their renames need nothing more.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TemporaryName(const std::string& path) { return path + ".new"; }

// A temporary name left by a killed run is taken over; anything there that
// is no file (a folder, say) is not ours to remove.
bool ClearTemporary(const std::string& temp, std::string* why) {
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    Say(why, temp + " is " + KindOfFile(st.st_mode) + ", in the way of writing " + temp.substr(0, temp.size() - 4));
    return false;
  }
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    Say(why, SystemError("remove", temp, errno));
    return false;
  }
  return true;
}

// Whether what stands at `path` (if anything) may be replaced by a file.
bool ReplaceableName(const std::string& path, std::string* why, struct stat* st, bool* exists) {
  *exists = ::stat(path.c_str(), st) == 0;
  if (*exists && !S_ISREG(st->st_mode)) {
    Say(why, path + " is " + KindOfFile(st->st_mode) + ", not a file that can be written");
    return false;
  }
  return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* why) {
  // The rename would put a file in place of a FIFO or a device, and fails on
  // a folder only after the work: such a name is refused first.
  struct stat st;
  bool exists = false;
  if (!ReplaceableName(path, why, &st, &exists)) return false;
  const std::string temp = TemporaryName(path);
  if (!ClearTemporary(temp, why)) return false;
  // O_EXCL | O_NOFOLLOW: the file we write is the one we made, never a link
  // someone put in its place.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    Say(why, SystemError("create", temp, errno));
    return false;
  }
  // A replaced file keeps its permissions (a private record stays private).
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  const char* p = static_cast<const char*>(data);
  size_t done = 0;
  bool ok = true;
  while (done < size) {
    ssize_t w = ::write(fd, p + done, size - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      Say(why, SystemError("write", temp, w < 0 ? errno : ENOSPC));
      ok = false;
      break;
    }
    done += static_cast<size_t>(w);
  }
  // On the disk before the name points at it: a power cut after the rename
  // must not find an empty file under the name.
  if (ok && ::fsync(fd) != 0) {
    Say(why, SystemError("write", temp, errno));
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Say(why, SystemError("write", temp, errno));
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    Say(why, SystemError("replace", path, errno));
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

bool CanReplaceFile(const std::string& path, std::string* why) {
  struct stat st;
  bool exists = false;
  if (!ReplaceableName(path, why, &st, &exists)) return false;
  // A file the player made read-only is kept as it is.
  if (exists && ::access(path.c_str(), W_OK) != 0) {
    Say(why, SystemError("write", path, errno));
    return false;
  }
  struct stat tempStat;
  const std::string temp = TemporaryName(path);
  if (::lstat(temp.c_str(), &tempStat) == 0 && !S_ISREG(tempStat.st_mode) && !S_ISLNK(tempStat.st_mode)) {
    Say(why, temp + " is " + KindOfFile(tempStat.st_mode) + ", in the way of writing " + path);
    return false;
  }
  const std::string folder = FolderOf(path);
  // The real test: make a file there. O_TMPFILE makes one without a name.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  const int error = errno;
  if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL) {
    // A file system without unnamed files: ask for the permission instead.
    if (::access(folder.c_str(), W_OK | X_OK) == 0 && IsDirectory(folder)) return true;
    Say(why, SystemError("write into", folder, errno != 0 ? errno : ENOTDIR));
    return false;
  }
  Say(why, SystemError("write into", folder, error));
  return false;
}

bool ResolveWritePath(std::string_view name, std::string* path) {
  if (ResolvePath(name, FileKind::kFile, path)) return true;
  std::string n(name);
  std::replace(n.begin(), n.end(), '\\', '/');
  const size_t slash = n.rfind('/');
  const std::string last = slash == std::string::npos ? n : n.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") return false;
  if (slash == std::string::npos) {
    *path = last;
    return true;
  }
  std::string folder;
  const std::string folderName = slash == 0 ? "/" : n.substr(0, slash);
  if (!ResolvePath(folderName, FileKind::kAny, &folder) || !IsDirectory(folder)) return false;
  *path = Join(folder, last);
  return true;
}

std::string ExecutableDirectory() {
  char buffer[PATH_MAX + 1];
  ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  if (n <= 0) return std::string();
  std::string exe(buffer, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return exe.substr(0, slash + 1);
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX + 1];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return std::string();
  std::string dir(buffer);
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

bool ChangeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool MakeDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return CurrentDirectory() + path;
}

}  // namespace plat
