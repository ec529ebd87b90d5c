// Helpers shared by the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace testing_support {

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends in "/"
  // Creates a file (and its folders) below the folder; returns its full path.
  std::string Write(const std::string& relative, const std::string& content) const;

 private:
  std::string path_;
};

// Makes a folder the current one for the object's lifetime, then goes back.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  bool entered() const { return entered_; }

 private:
  std::string old_;
  bool entered_;
};

// Installs a headless backend for the test's lifetime and puts every clock back.
class HeadlessScope {
 public:
  explicit HeadlessScope(std::vector<plat::ScriptEvent> script = {});
  ~HeadlessScope();
  plat::HeadlessBackend& backend() { return *backend_; }

 private:
  plat::HeadlessBackend* backend_;
};

// The folder of real-world test data written by others, or "" when this
// machine has none.
std::string TestDataDir();

std::string ReadFile(const std::string& path);

}  // namespace testing_support
