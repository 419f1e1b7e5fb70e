#pragma once

#include <string>

#include "sim/file_storage.h"
#include "sim/printer_settings.h"

namespace vorn::sim {

// The file that keeps a virtual printer's saved settings from one run of the
// program to the next. It is text, one entry a line, names and values in
// hexadecimal so any byte survives:
//   vorn-printer-sim state 1
//   value NAME-HEX VALUE-HEX
//   key NUMBER VALUE-HEX
//   block BLOCK-HEX
//   files
//   file CLASS R|E NAME-HEX SIZE
//   fontlib CHARSET-HEX SIZE
// The stored files keep their names and sizes, not their bytes. "files"
// says the list of stored files follows: it then replaces the files the model
// starts with, even when no file follows.

// Lays the entries of the file over `settings` (a model's settings gained
// since the file was written stay) and `storage`. True without change when
// there is no file; false, with `error` set, when it cannot be read or is not
// a state file.
[[nodiscard]] bool LoadState(const std::string& path, PrinterSettings& settings, FileStorage& storage,
                             std::string& error);

// Writes the settings beside the file and renames them over it, so a reader
// (or a crash) sees the old file or the new one, never a part.
[[nodiscard]] bool SaveState(const std::string& path, const PrinterSettings& settings, const FileStorage& storage,
                             std::string& error);

}  // namespace vorn::sim
