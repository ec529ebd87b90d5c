/*
 * Test helpers that tie a resource to an object's lifetime. A temporary folder is made with
 * mkdtemp and removed recursively, a change of current folder is undone on destruction, and a
 * headless platform backend is installed with reset clocks and uninstalled afterwards. TestDataDir
 * returns the first existing folder among the environment variable, the build-time path and a
 * fixed path. ReadFile returns a file's whole contents as bytes.
 */
#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <cctype>
#include <sstream>

#include "platform/files.h"
#include "platform/clock.h"

namespace testing_support {

TempDir::TempDir() {
  const std::string pattern = (std::filesystem::temp_directory_path() / "pulsoria-test-XXXXXX").string();
  // The game refuses to run below a path holding "emu" in any letter case,
  // and the random part of the name holds it now and then: such a folder is
  // dropped for another.
  for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    char* made = ::mkdtemp(buffer.data());
    // If mkdtemp fails, or all 100 names are rejected, path_ stays empty and the destructor
    // removes nothing.
    if (made == nullptr) return;
    std::string lower(made);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("emu") != std::string::npos) {
      ::rmdir(made);
      continue;
    }
    // The trailing "/" lets callers append file names directly.
    path_ = std::string(made) + "/";
  }
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // Folders a test made unwritable must be made writable again to be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Errors land in ec instead of throwing, so the destructor goes on even when part of the tree
    // can't be read.
    if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(path_.c_str(), 0755);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::path full = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out << content;
  return full.string();
}

// old_ is declared before entered_, so the previous folder is read before the change. The
// destructor goes back only if entering worked.
InDirectory::InDirectory(const std::string& dir)
    : old_(plat::CurrentDirectory()), entered_(plat::ChangeDirectory(dir)) {}

InDirectory::~InDirectory() {
  if (entered_) plat::ChangeDirectory(old_);
}

HeadlessScope::HeadlessScope(std::vector<plat::ScriptEvent> script) {
  auto backend = std::make_unique<plat::HeadlessBackend>(std::move(script));
  // The raw pointer is kept before ownership moves into Install, and it serves backend() while the
  // backend stays installed.
  backend_ = backend.get();
  plat::Install(std::move(backend));
  ResetClocks();
}

HeadlessScope::~HeadlessScope() {
  // Clocks are reset while the headless backend is still installed, then the backend is removed.
  ResetClocks();
  plat::Uninstall();
}

std::string TestDataDir() {
  const char* env = std::getenv("PULSORIA_TESTDATA");
  std::vector<std::string> candidates;
  if (env != nullptr && *env != 0) candidates.emplace_back(env);
  candidates.emplace_back(PULSORIA_TESTDATA);
  candidates.emplace_back("/work/shared/testdata");
  for (const std::string& c : candidates) {
    if (std::filesystem::is_directory(c)) return c + "/";
  }
  // An empty result means none of the candidates exists as a folder.
  return std::string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  // A file that fails to open gives no characters, so the result is an empty string.
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
