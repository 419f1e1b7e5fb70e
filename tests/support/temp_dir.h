#pragma once

#include <filesystem>
#include <string>

namespace vorn::test {

// A fresh folder under the system's temporary folder, removed with its content
// when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the program writes folders: with a trailing separator.
  std::string dir() const { return path_.string() + "/"; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes `content` to `path` as it stands, creating missing folders.
void WriteFile(const std::filesystem::path& path, const std::string& content);
// Reads a whole file as bytes in a string; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace vorn::test
