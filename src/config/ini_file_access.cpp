/*
 * Keeps a per-path cache of parsed INI documents under one mutex, checked against a stat() stamp
 * on every call. Each public method takes the lock and calls current, which drops the entry of a
 * file that stat cannot reach, reuses an entry whose stamp matches, or calls load. load reads and
 * decodes the bytes; a file it cannot open, read or decode is cached as an entry with no document.
 * Writes edit the cached document, encode the result in the file's own format, pass it to
 * ReplaceFileAtomically and cache the written text with its new stamp.
 */
#include "config/ini_file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <vector>

#include "core/atomic_file.h"
#include "core/file_descriptor.h"

namespace vorn {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// The whole content of an open file; nothing when reading fails or the
// content grows past the cap while it is read.
std::optional<std::vector<std::uint8_t>> ReadAll(int fd, std::size_t expectedSize) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(expectedSize);
  std::size_t used = 0;
  // Reads until read returns 0 rather than trusting expectedSize, so a file that grew after fstat
  // is still read whole, up to the cap.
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
    // Checked after each chunk, so at most the cap plus one chunk is ever held.
    if (used > kMaxIniFileBytes) {
      return std::nullopt;
    }
    if (count == 0) {
      bytes.resize(used);
      return bytes;
    }
  }
}

}  // namespace

bool IniFiles::FileStamp::operator==(const FileStamp& other) const {
  const auto sameTime = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  // The change time is compared too; it also moves when the modification time is set back, so such
  // an edit still causes a reload.
  return device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified) &&
         sameTime(changed, other.changed);
}

IniFiles::FileStamp IniFiles::stampOf(const struct stat& status) {
  return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

IniFiles::IniFiles() : IniFiles(SystemAnsiCodePage()) {}

IniFiles::IniFiles(int ansiCodePage) : ansiCodePage_(ansiCodePage) {}

IniFiles::CachedFile IniFiles::load(const std::string& path, const FileStamp& stamp) const {
  // Starts with the stamp from current's stat and takes fstat's once the file is open, so the
  // cached stamp describes the file actually read.
  CachedFile undecodable{stamp, std::nullopt, {}};
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || fstat(file.get(), &status) != 0) {
    return undecodable;
  }
  undecodable.stamp = stampOf(status);
  // Folders, devices and files over the cap are cached with no document: reads are empty and
  // writes refused until the stamp changes.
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
  // Any stat failure, not only a missing file, drops the entry and reads as missing.
  if (stat(path.c_str(), &status) != 0) {
    files_.erase(path);
    return nullptr;
  }
  const FileStamp stamp = stampOf(status);
  const auto cached = files_.find(path);
  if (cached != files_.end() && cached->second.stamp == stamp) {
    return &cached->second;
  }
  // A new or changed file is loaded while the lock is held; insert_or_assign replaces a stale
  // entry in place.
  return &files_.insert_or_assign(path, load(path, stamp)).first->second;
}

std::string IniFiles::ReadIniValue(const std::string& path, std::string_view section, std::string_view key) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  if (file == nullptr || !file->document) {
    return {};
  }
  // Copied out before the lock is released, since the view points into the cached text.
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
  // A single pair goes through WriteIniValues, so both follow the same refusal rules.
  return WriteIniValues(path, section, {{std::string(key), std::string(value)}});
}

bool IniFiles::WriteIniValues(const std::string& path, std::string_view section,
                              const std::vector<std::pair<std::string, std::string>>& values) {
  const std::lock_guard lock(mutex_);
  const CachedFile* file = current(path);
  // A file cached with no document is never overwritten.
  if (file != nullptr && !file->document) {
    return false;
  }
  // A missing file starts empty and is created as UTF-8 without byte-order mark.
  const IniDocument missing{std::string()};
  const IniDocument& document = file != nullptr ? *file->document : missing;
  const IniTextFormat format = file != nullptr ? file->format : IniTextFormat{IniEncoding::kUtf8, ansiCodePage_};

  std::optional<std::string> text;
  for (const auto& [key, value] : values) {
    // Each edit after the first parses the previous result again, so a later key can land in a
    // section an earlier one created.
    text =
        text ? IniDocument(std::move(*text)).withValue(section, key, value) : document.withValue(section, key, value);
    if (!text) {
      return false;
    }
  }
  // An empty list leaves text unset and is refused instead of rewriting the file unchanged.
  if (!text) {
    return false;
  }
  const auto bytes = EncodeIniText(*text, format);
  const auto target = WriteTarget(path);
  if (!bytes || !target) {
    return false;
  }
  const auto written = ReplaceFileAtomically(*target, *bytes);
  if (!written.ok()) {
    return false;
  }
  // With the written stamp cached, the next current call finds the file unchanged and reuses this
  // document without parsing.
  files_.insert_or_assign(path, CachedFile{stampOf(written.written), IniDocument(std::move(*text)), format});
  return true;
}

}  // namespace vorn
