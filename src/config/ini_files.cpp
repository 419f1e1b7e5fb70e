#include "config/ini_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "core/write_all.h"

namespace vorn {
namespace {

// Links are followed at most this often before a write gives up (as the kernel's ELOOP).
constexpr int kMaxSymlinkHops = 40;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr mode_t kDefaultUmask = 022;

// An open file descriptor, closed when the object goes away.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The whole content of an open file; nothing when reading fails or the
// content grows past the cap while it is read.
std::optional<std::vector<std::uint8_t>> ReadAll(int fd, std::size_t expectedSize) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(expectedSize);
  std::size_t used = 0;
  while (true) {
    bytes.resize(used + kReadChunk);
    const ssize_t count = read(fd, bytes.data() + used, kReadChunk);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return std::nullopt;
    }
    used += static_cast<std::size_t>(count);
    if (used > kMaxIniFileBytes) {
      return std::nullopt;
    }
    if (count == 0) {
      bytes.resize(used);
      return bytes;
    }
  }
}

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

// The file a write to `path` must replace: `path` itself, or the end of the
// chain of symbolic links starting there (which need not exist yet), so that
// the link stays a link. Nothing for a loop of links.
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

// Replaces `target` with `bytes` so that readers see either the old or the new
// content, never a mix, and a failure leaves the old content: a temporary file
// beside the target, written, given the target's permission bits (new files:
// 0666 less the umask), flushed, then renamed over it. Returns the stat of
// the new file (zeroed when it cannot be had, which matches no file), or
// nothing on failure with the temporary file removed.
std::optional<struct stat> ReplaceFileAtomically(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes) {
  struct stat existing {};
  mode_t mode = 0666 & ~ProcessUmask();
  if (stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      return std::nullopt;
    }
    mode = existing.st_mode & 07777;
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // Hidden and named after the target, so a leftover is easy to place.
  std::string temporary = (folder / std::string(".").append(target.filename().string()).append(".XXXXXX")).string();
  const FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) {
    return std::nullopt;
  }
  const bool replaced = WriteAllBytes(file.get(), bytes) && fchmod(file.get(), mode) == 0 &&
                        fsync(file.get()) == 0 && rename(temporary.c_str(), target.c_str()) == 0;
  if (!replaced) {
    unlink(temporary.c_str());
    return std::nullopt;
  }
  struct stat written {};
  if (fstat(file.get(), &written) != 0) {
    written = {};
  }
  // The rename itself lasts only once the folder is on disk; the new content
  // is complete either way, so a failure here does not fail the write.
  const FileDescriptor folderFile(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFile.valid()) {
    fsync(folderFile.get());
  }
  return written;
}

}  // namespace

bool IniFiles::FileStamp::operator==(const FileStamp& other) const {
  const auto sameTime = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  return device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

IniFiles::FileStamp IniFiles::stampOf(const struct stat& status) {
  return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

IniFiles::IniFiles() : IniFiles(SystemAnsiCodePage()) {}

IniFiles::IniFiles(int ansiCodePage) : ansiCodePage_(ansiCodePage) {}

IniFiles::CachedFile IniFiles::load(const std::string& path, const FileStamp& stamp) const {
  CachedFile undecodable{stamp, std::nullopt, {}};
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || fstat(file.get(), &status) != 0) {
    return undecodable;
  }
  undecodable.stamp = stampOf(status);
  if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > kMaxIniFileBytes) {
    return undecodable;
  }
  const auto bytes = ReadAll(file.get(), static_cast<std::size_t>(status.st_size));
  if (!bytes) {
    return undecodable;
  }
  auto decoded = DecodeIniText(*bytes, ansiCodePage_);
  if (!decoded) {
    return undecodable;
  }
  return CachedFile{undecodable.stamp, IniDocument(std::move(decoded->text)), decoded->format};
}

const IniFiles::CachedFile* IniFiles::current(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    files_.erase(path);
    return nullptr;
  }
  const FileStamp stamp = stampOf(status);
  const auto cached = files_.find(path);
  if (cached != files_.end() && cached->second.stamp == stamp) {
    return &cached->second;
  }
  return &files_.insert_or_assign(path, load(path, stamp)).first->second;
}

std::string IniFiles::ReadIniValue(const std::string& path, std::string_view section, std::string_view key) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  if (file == nullptr || !file->document) {
    return {};
  }
  return std::string(file->document->value(section, key));
}

bool IniFiles::IniKeyExists(const std::string& path, std::string_view section, std::string_view key) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  return file != nullptr && file->document && file->document->hasKey(section, key);
}

std::vector<std::string> IniFiles::ReadSectionKeys(const std::string& path, std::string_view section) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  return file != nullptr && file->document ? file->document->keys(section) : std::vector<std::string>();
}

bool IniFiles::IniKeyExistsIgnoreCase(const std::string& path, std::string_view section, std::string_view key) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  return file != nullptr && file->document && file->document->hasKeyIgnoreCase(section, key);
}

bool IniFiles::WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view value) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  if (file != nullptr && !file->document) {
    return false;
  }
  // A missing file starts empty and is created as UTF-8 without byte-order mark.
  const IniDocument missing{std::string()};
  const IniDocument& document = file != nullptr ? *file->document : missing;
  const IniTextFormat format = file != nullptr ? file->format : IniTextFormat{IniEncoding::kUtf8, ansiCodePage_};

  auto text = document.withValue(section, key, value);
  if (!text) {
    return false;
  }
  const auto bytes = EncodeIniText(*text, format);
  const auto target = WriteTarget(path);
  if (!bytes || !target) {
    return false;
  }
  const auto written = ReplaceFileAtomically(*target, *bytes);
  if (!written) {
    return false;
  }
  files_.insert_or_assign(path, CachedFile{stampOf(*written), IniDocument(std::move(*text)), format});
  return true;
}

}  // namespace vorn
