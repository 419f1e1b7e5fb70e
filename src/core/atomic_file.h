#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vorn {

// The outcome of replacing a file: 0 or the errno of the step that failed, and
// the stat of the new file after a success (zeroed when it cannot be had,
// which matches no file).
struct [[nodiscard]] FileReplaceResult {
  int error = 0;
  struct stat written {};

  [[nodiscard]] bool ok() const { return error == 0; }
};

// The file a write to `path` must replace: `path` itself, or the end of the
// chain of symbolic links starting there (which need not exist yet), so that
// the link stays a link. Nothing for a loop of links.
std::optional<std::filesystem::path> WriteTarget(const std::string& path);

// Replaces `target` with `bytes` so that readers see either the old or the new
// content, never a mix, and a failure leaves the old content: a temporary file
// beside the target, written, given the target's permission bits (new files:
// 0666 less the umask), flushed, then renamed over it. A target that exists
// but is not a regular file is refused (EISDIR for a folder, EINVAL
// otherwise). On failure the temporary file is removed.
FileReplaceResult ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// WriteTarget, then ReplaceFileAtomically (ELOOP for a loop of links).
FileReplaceResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace vorn
