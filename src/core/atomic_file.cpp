#include "core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <string_view>

#include "core/file_descriptor.h"
#include "core/write_all.h"

namespace vorn {
namespace {

// Links are followed at most this often before a write gives up (as the kernel's ELOOP).
constexpr int kMaxSymlinkHops = 40;
constexpr mode_t kDefaultUmask = 022;

// The process's file creation mask, read without changing it (umask() can
// only be read by setting it, which would race with other threads).
mode_t ProcessUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    const std::string_view field = "Umask:";
    if (line.starts_with(field)) {
      std::string_view digits = std::string_view(line).substr(field.size());
      digits.remove_prefix(std::min(digits.find_first_not_of(" \t"), digits.size()));
      unsigned mask = 0;
      const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), mask, 8);
      return parsed.ec == std::errc() ? static_cast<mode_t>(mask) : kDefaultUmask;
    }
  }
  return kDefaultUmask;
}

// errno of the step that just failed; never 0, so a failure is never taken for success.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

std::optional<std::filesystem::path> WriteTarget(const std::string& path) {
  std::filesystem::path target = path;
  for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) {
      return target;
    }
    const std::filesystem::path linked = std::filesystem::read_symlink(target, error);
    if (error) {
      return std::nullopt;
    }
    // A relative link is relative to the folder holding it; "/" keeps an absolute one.
    target = target.parent_path() / linked;
  }
  return std::nullopt;
}

FileReplaceResult ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  FileReplaceResult result;
  struct stat existing {};
  mode_t mode = 0666 & ~ProcessUmask();
  if (stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      result.error = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
      return result;
    }
    mode = existing.st_mode & 07777;
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // Hidden and named after the target, so a leftover is easy to place.
  std::string temporary = (folder / std::string(".").append(target.filename().string()).append(".XXXXXX")).string();
  errno = 0;
  const FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) {
    result.error = LastError();
    return result;
  }
  const bool replaced = WriteAllBytes(file.get(), bytes) && fchmod(file.get(), mode) == 0 && fsync(file.get()) == 0 &&
                        rename(temporary.c_str(), target.c_str()) == 0;
  if (!replaced) {
    result.error = LastError();
    unlink(temporary.c_str());
    return result;
  }
  if (fstat(file.get(), &result.written) != 0) {
    result.written = {};
  }
  // The rename itself lasts only once the folder is on disk; the new content
  // is complete either way, so a failure here does not fail the write.
  const FileDescriptor folderFile(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFile.valid()) {
    fsync(folderFile.get());
  }
  return result;
}

FileReplaceResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const auto target = WriteTarget(path);
  if (!target) {
    FileReplaceResult looped;
    looped.error = ELOOP;
    return looped;
  }
  return ReplaceFileAtomically(*target, bytes);
}

}  // namespace vorn
