#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/barcode.h"

namespace vorn::render {

// ^BYw,r,h: the module width, the wide-to-narrow ratio and the height the
// barcode commands take when they leave them out; kept from field to field.
struct ZplBarDefaults {
  int moduleWidth = 2;
  double ratio = 3.0;
  int height = 10;
};
// Reads ^BY's values into `defaults`; a value out of range is named in
// `problems` and leaves its default.
void ReadZplBarDefaults(const std::vector<std::string_view>& fields, ZplBarDefaults& defaults,
                        std::vector<std::string>& problems);

// A field's barcode command as read; the field's data completes it.
struct ZplBarcode {
  std::string command;     // "^BC"
  BarcodeRequest request;  // without data
  ReadableLine line = ReadableLine::kNone;
  int turns = 0;
  char mode = 'N';   // ^BC: N, U, A or D
  char start = 'A';  // ^BK's start and stop characters
  char stop = 'A';
  char escape = '~';  // ^BX: the escape character of its data
};

// Whether `name` (without its caret) is a barcode command that makes the
// field a barcode.
[[nodiscard]] bool IsZplBarcodeCommand(std::string_view name);

// Reads a barcode command's values; `fieldTurns` is the field's orientation
// (^FW) for an orientation left out. Bad values are named in `problems` and
// leave their defaults.
[[nodiscard]] ZplBarcode ReadZplBarcode(std::string_view name, const std::vector<std::string_view>& fields,
                                        const ZplBarDefaults& defaults, int fieldTurns, int dpi,
                                        std::vector<std::string>& problems);

// The request with the field's data as the command reads it: ^BC's
// invocation codes, ^BQ's "QA," prefix, ^BK's start and stop, ^BD's primary
// message, ^BX's FNC1. What cannot be carried over is named in `problems`.
[[nodiscard]] BarcodeRequest ZplBarcodeRequest(const ZplBarcode& barcode, std::string_view data,
                                               std::vector<std::string>& problems);

}  // namespace vorn::render
