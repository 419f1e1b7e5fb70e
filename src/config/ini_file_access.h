#pragma once

#include <sys/types.h>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ini_document.h"
#include "config/ini_text.h"

struct stat;

namespace vorn {

// The program's access to its INI files (reading rules: see IniDocument).
//
// Each file is parsed once and kept in memory by path; a read costs one
// stat() and a hash lookup, and the file is parsed again only when its
// identity or modification changes (device, inode, size, modification and
// change times to the nanosecond). A file that is missing reads empty.
//
// A file whose bytes cannot be decoded (see DecodeIniText), or that cannot be
// opened, reads empty, and writes to it are refused and leave it untouched.
//
// Writes keep the file's encoding and every line they do not change, and are
// atomic: the new content goes to a temporary file beside the target, is
// flushed to disk and renamed over it, with the target's permission bits.
// A symbolic link is written through (the link stays, its target changes).
// Missing folders are not created. Ownership is that of the writing process.
//
// Safe to use from several threads.
class IniFiles {
 public:
  // Files that are neither UTF-8 nor UTF-16 with a byte-order mark are read in
  // the system's ANSI code page.
  IniFiles();
  explicit IniFiles(int ansiCodePage);

  // The value of `key` in `section`, empty when the file, section or key is missing.
  std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key);
  // Sets `key` in `section` (see IniDocument::withValue), creating the section
  // and the file when missing. False, leaving the file untouched, when the
  // names or value are refused, the file is undecodable, the value cannot be
  // stored in the file's ANSI code page, or the file cannot be replaced.
  [[nodiscard]] bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                                   std::string_view value);
  // Sets several keys of `section` in one replacement of the file: all of them
  // or, when any is refused, none.
  [[nodiscard]] bool WriteIniValues(const std::string& path, std::string_view section,
                                    const std::vector<std::pair<std::string, std::string>>& values);
  // True when `section` has a key spelled exactly `key` (the section name
  // still matches without regard to case).
  [[nodiscard]] bool IniKeyExists(const std::string& path, std::string_view section, std::string_view key);
  // True when `section` has a key matching `key` without regard to case, as the reader matches it.
  [[nodiscard]] bool IniKeyExistsIgnoreCase(const std::string& path, std::string_view section, std::string_view key);
  // The keys of `section` in file order (see IniDocument::keys); empty when
  // the file or section is missing or the file is undecodable.
  std::vector<std::string> ReadSectionKeys(const std::string& path, std::string_view section);

 private:
  // What tells one state of a file from another.
  struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const;
  };

  static FileStamp stampOf(const struct stat& status);

  struct CachedFile {
    FileStamp stamp;
    std::optional<IniDocument> document;  // nothing: undecodable
    IniTextFormat format;
  };

  // The file's current content, loaded again when it changed on disk; nullptr
  // when the file is missing. Called with mutex_ held.
  const CachedFile* current(const std::string& path);
  CachedFile load(const std::string& path, const FileStamp& stamp) const;

  const int ansiCodePage_;
  std::mutex mutex_;
  std::unordered_map<std::string, CachedFile> files_;
};

}  // namespace vorn
