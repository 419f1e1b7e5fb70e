/*
 * Maps the linear barcode type names of three label languages to a symbology plus check-digit and
 * GS1 flags, and builds a barcode request from such a type. It also turns a QR error-correction
 * letter into a level number. Every lookup trims and upper-cases the name first, so matching
 * ignores case and surrounding blanks.
 */
#include "render/tspl_codes.h"

#include <utility>

#include "render/job_values.h"

namespace vorn::render {

namespace {

// One table row: the upper-case name and the type it stands for.
struct NamedType {
  std::string_view name;
  LinearCodeType type;
};

// Linear search that returns the first exact match; an unknown or empty name gives nothing.
std::optional<LinearCodeType> Find(std::string_view name, std::initializer_list<NamedType> types) {
  const std::string upper = UpperAscii(TrimField(name));
  for (const NamedType& named : types) {
    if (named.name == upper) return named.type;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LinearCodeType> TsplCodeType(std::string_view name) {
  // Rows are {symbology, checkDigit, gs1}: "39C" adds the check digit, and "EAN128" marks the data
  // as GS1.
  return Find(name, {{"128", {Symbology::kCode128}},
                     {"128M", {Symbology::kCode128}},
                     {"EAN128", {Symbology::kCode128, false, true}},
                     {"25", {Symbology::kInterleaved2of5}},
                     {"25C", {Symbology::kInterleaved2of5, true}},
                     {"39", {Symbology::kCode39}},
                     {"39S", {Symbology::kCode39}},
                     {"39C", {Symbology::kCode39, true}},
                     {"93", {Symbology::kCode93}},
                     {"EAN13", {Symbology::kEan13}},
                     {"EAN8", {Symbology::kEan8}},
                     {"CODA", {Symbology::kCodabar}},
                     {"UPCA", {Symbology::kUpcA}},
                     {"UPCE", {Symbology::kUpcE}}});
}

// Several EPL names share one type here, so a type can't be mapped back to a single name.
std::optional<LinearCodeType> EplCodeType(std::string_view name) {
  return Find(name, {{"0", {Symbology::kCode128}},
                     {"1", {Symbology::kCode128}},
                     {"1A", {Symbology::kCode128}},
                     {"1B", {Symbology::kCode128B}},
                     {"1C", {Symbology::kCode128}},
                     {"1E", {Symbology::kCode128, false, true}},
                     {"3", {Symbology::kCode39}},
                     {"3C", {Symbology::kCode39, true}},
                     {"9", {Symbology::kCode93}},
                     {"E30", {Symbology::kEan13}},
                     {"E80", {Symbology::kEan8}},
                     {"UA0", {Symbology::kUpcA}},
                     {"UE0", {Symbology::kUpcE}},
                     {"2", {Symbology::kInterleaved2of5}},
                     {"2C", {Symbology::kInterleaved2of5, true}},
                     {"K", {Symbology::kCodabar}}});
}

// Same row layout as the TSPL table; each name appears once.
std::optional<LinearCodeType> CpclCodeType(std::string_view name) {
  return Find(name, {{"128", {Symbology::kCode128}},
                     {"UPCA", {Symbology::kUpcA}},
                     {"UPCE", {Symbology::kUpcE}},
                     {"EAN13", {Symbology::kEan13}},
                     {"EAN8", {Symbology::kEan8}},
                     {"39", {Symbology::kCode39}},
                     {"39C", {Symbology::kCode39, true}},
                     {"F39", {Symbology::kCode39}},
                     {"F39C", {Symbology::kCode39, true}},
                     {"93", {Symbology::kCode93}},
                     {"I2OF5", {Symbology::kInterleaved2of5}},
                     {"I2OF5C", {Symbology::kInterleaved2of5, true}},
                     {"CODABAR", {Symbology::kCodabar}}});
}

// Any request field not set here keeps BarcodeRequest's default.
BarcodeRequest LinearRequest(const LinearCodeType& type, std::string data, int narrow, int wide, int height) {
  BarcodeRequest request;
  request.symbology = type.symbology;
  request.narrow = narrow;
  request.wide = wide;
  request.height = height;
  // The check digit is requested through option2 = 1.
  if (type.checkDigit) request.option2 = 1;
  if (type.gs1) {
    request.gs1 = true;
    // GS1 data written with bracketed application identifiers, such as "(01)12345", is flagged so
    // that it is read in that form; empty data or data starting with anything else is not flagged.
    request.gs1Parentheses = !data.empty() && data[0] == '(';
  }
  request.data = std::move(data);
  return request;
}

std::optional<int> QrLevel(std::string_view letter) {
  const std::string upper = UpperAscii(TrimField(letter));
  const std::string_view levels = "LMQH";
  // Exactly one letter is accepted after trimming: "m" gives 2, while "MM" or an empty field gives
  // nothing.
  if (upper.size() != 1 || levels.find(upper[0]) == std::string_view::npos) return std::nullopt;
  // The letter's position in "LMQH" plus one: L is 1, M 2, Q 3 and H 4.
  return static_cast<int>(levels.find(upper[0])) + 1;
}

}  // namespace vorn::render
