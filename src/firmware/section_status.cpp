/*
 * Maps the status byte a printer sends back to a catalogue key and to plain words, both read from
 * the same table row, so the key and the words for a status always match.
 */
#include "firmware/section_status.h"

namespace vorn {

namespace {

struct StatusText {
  const char* key;
  const char* words;
};

// clang-format off
constexpr StatusText kStatusTexts[] = {
    {"", "accepted"},
    {"FormGDL_err_Type", "wrong type"},
    {"FormGDL_err_Head", "bad header"},
    {"FormGDL_err_Crc", "checksum error"},
    // The key ends with one space.
    {"FormGDL_err_Storage ", "storage error"},
    {"FormGDL_err_StorageCheck", "storage check error"},
    {"FormGDL_err_Name", "bad name"},
};
// clang-format on

}  // namespace

// A status of 7 or more lies past the table's seven rows and gets kSectionStatusOther, while the
// words spell the number out, for example "status 9".
std::string SectionStatusTextKey(std::uint8_t status) {
  return status < std::size(kStatusTexts) ? kStatusTexts[status].key : kSectionStatusOther;
}

std::string SectionStatusWords(std::uint8_t status) {
  return status < std::size(kStatusTexts) ? kStatusTexts[status].words : "status " + std::to_string(status);
}

}  // namespace vorn
