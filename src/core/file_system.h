#pragma once

#include <string>

namespace vorn {

// True when `path` names an existing file (a folder of that name does not count).
[[nodiscard]] bool FileExists(const std::string& path);

// True when `path` names an existing folder.
[[nodiscard]] bool FolderExists(const std::string& path);

// The name part of a path: what follows its last "/" (all of it without one).
[[nodiscard]] std::string FileNameOf(const std::string& path);

// Creates each missing folder level of `folder`, one level at a time. Failures
// are not reported: the result only says whether the folder exists afterwards.
[[nodiscard]] bool CreateFolders(const std::string& folder);

// `folder` with exactly one trailing "/", the form every folder value of the
// program has, so paths are built by plain concatenation.
std::string WithTrailingSlash(std::string folder);

}  // namespace vorn
