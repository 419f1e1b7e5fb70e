/*
 * Thin wrappers over std::filesystem that answer yes or no and never throw. Each call passes an
 * error_code, so any failure simply reads as "no". Folder values are kept with one trailing slash,
 * so callers build paths by concatenation.
 */
#include "core/file_system.h"

#include <filesystem>

namespace vorn {

bool FileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool FolderExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool CreateFolders(const std::string& folder) {
  std::error_code error;
  std::filesystem::path level;
  for (const auto& part : std::filesystem::path(folder)) {
    level /= part;
    // Skips the empty part a trailing "/" yields and the root part a leading "/" yields, and
    // leaves an existing level alone, so only missing levels are created.
    if (!part.empty() && part != "/" && !std::filesystem::is_directory(level, error)) {
      std::filesystem::create_directory(level, error);
    }
  }
  return std::filesystem::is_directory(folder, error);
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty()) {
    return folder;
  }
  // Example: "data//" loses both slashes and becomes "data/"; "///" stops shrinking at "/", which
  // gets no second slash.
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  if (folder != "/") {
    folder.push_back('/');
  }
  return folder;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vorn
