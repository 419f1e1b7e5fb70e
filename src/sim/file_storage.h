#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::sim {

// Where a printer keeps a downloaded file; a stored name begins with "R_" or
// "E_" to say which.
enum class Storage { Ram, Flash };

// A stored file: its class ("fonts", "bitmaps", "labels", "autoform"), its
// storage, its name without the storage prefix and its size in bytes. Only
// the size is kept, not the bytes.
struct StoredFile {
  std::string fileClass;
  Storage storage = Storage::Flash;
  std::string name;
  std::uint64_t size = 0;

  friend bool operator==(const StoredFile&, const StoredFile&) = default;
};

// What a model's storage holds when it leaves the factory.
struct StorageProfile {
  std::uint64_t ramCapacity = 0;
  std::uint64_t flashCapacity = 0;
  std::vector<StoredFile> files;

  friend bool operator==(const StorageProfile&, const StorageProfile&) = default;
};

// A name with its storage prefix taken apart; nothing without "R_" or "E_" or
// without a name after it.
struct PrefixedName {
  Storage storage = Storage::Flash;
  std::string name;
};
std::optional<PrefixedName> SplitStoredName(std::string_view prefixed);

// The classes a download may be announced for.
[[nodiscard]] bool IsFileClass(std::string_view fileClass);

// The printer's RAM and flash: each stored file uses its size of its
// storage's capacity, so storing shrinks the room left and deleting gives it
// back. The font library, one file per character set, has an area of its own.
class FileStorage {
 public:
  // The largest font library a character set takes (3060 KB).
  static constexpr std::uint64_t kFontLibraryCapacity = 3133440;

  explicit FileStorage(const StorageProfile& profile = {});

  // Files and font libraries kept by an earlier run take the place of the
  // ones the model started with.
  void restore(std::vector<StoredFile> files, std::map<std::string, std::uint64_t> fontLibraries);

  std::uint64_t used(Storage storage) const;
  std::uint64_t remaining(Storage storage) const;
  // The bytes a file of that class and name may have: the room left in its
  // storage and that of the stored file it would replace.
  std::uint64_t roomFor(std::string_view fileClass, Storage storage, std::string_view name) const;
  // True when the file fits, counting the room a stored file of the same
  // class and name would give back when replaced.
  [[nodiscard]] bool fits(const StoredFile& file) const;
  // Stores the file in place of one with the same class and name; false,
  // storing nothing, when it does not fit.
  [[nodiscard]] bool store(const StoredFile& file);
  // False when no such file is stored.
  [[nodiscard]] bool remove(std::string_view fileClass, Storage storage, std::string_view name);
  // The list a getval of the class answers: "E_NAME" or "R_NAME" entries
  // separated by commas, in storing order; empty when there is none.
  std::string list(std::string_view fileClass) const;
  const std::vector<StoredFile>& files() const { return files_; }

  // The font library of a character set (lower case, e.g. "gbk"), replacing
  // the one before.
  void storeFontLibrary(const std::string& charset, std::uint64_t size);
  const std::map<std::string, std::uint64_t>& fontLibraries() const { return fontLibraries_; }

  friend bool operator==(const FileStorage&, const FileStorage&) = default;

 private:
  std::vector<StoredFile>::const_iterator find(std::string_view fileClass, Storage storage,
                                               std::string_view name) const;

  std::uint64_t ramCapacity_ = 0;
  std::uint64_t flashCapacity_ = 0;
  std::vector<StoredFile> files_;
  std::map<std::string, std::uint64_t> fontLibraries_;
};

// "E_" + name for flash, "R_" + name for RAM.
std::string PrefixedStoredName(Storage storage, std::string_view name);

}  // namespace vorn::sim
