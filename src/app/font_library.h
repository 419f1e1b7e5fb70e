#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/app.h"
#include "core/bytes.h"
#include "protocol/key_channel.h"

namespace vorn {

// The largest font library the printer takes: 3060 KB.
inline constexpr std::uintmax_t kFontLibraryLimit = 3133440;

// The character sets a font library is offered for, in list order.
inline constexpr const char* kFontLibraryCharsets[] = {"GBK", "BIG5", "JIS", "EUC", "ASCII"};

// True when a font-library file of `size` bytes is taken.
[[nodiscard]] inline bool FontLibraryFits(std::uintmax_t size) { return size <= kFontLibraryLimit; }

// The start of a font-library download: the port a failed transfer left
// open is closed; a failed printer creation is
// reported and the start goes on; the TSPL port opened (any result but 0
// shows "_Err_OpenPort" and stops); the file read; `do "userfont_download"
// CHARSET` with the character set in lower case; the printer's "OK" read
// (anything else shows "FormDownloadFont_ErrIO"; the port stays open until
// the dialog closes or starts again). The file's bytes with the port open for
// the transfer; nothing when a step failed.
std::optional<Bytes> AnnounceFontLibrary(App& app, KeyChannel& channel, const std::string& path,
                                         const std::string& charset);

}  // namespace vorn
