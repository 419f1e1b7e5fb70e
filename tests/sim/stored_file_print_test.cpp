/*
 * Tests that the printer engine prints files held in its storage and keeps ZPL ~DG graphics as
 * bitmaps. Results are checked through the engine's command journal and through the getval listing
 * of a file class. send feeds raw bytes to receive, key wraps a line in the prefix and CRLF that
 * the key-value commands use, and entries filters the journal to chosen command kinds in order.
 * Each case starts a fresh engine from the Hawthorn profile, so no stored file or journal entry
 * carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"

namespace vorn::sim {
namespace {

// Wraps a command line in the ESC FS & V1 prefix and the CRLF terminator that every key-value
// command in these tests carries.
std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

void send(PrinterEngine& engine, const std::string& text) { engine.receive(Bytes(text.begin(), text.end())); }

std::string listOf(PrinterEngine& engine, const char* fileClass) {
  // The parts of all answers taken from the engine are joined, and the listing is cut at the first
  // NUL byte.
  send(engine, key(std::string("getval \"") + fileClass + "\""));
  std::string answered;
  for (const auto& answer : engine.takeAnswers()) {
    for (const auto& part : answer.parts) answered.append(part.bytes.begin(), part.bytes.end());
  }
  // find returns npos when there is no NUL, and substr then keeps the whole string.
  return answered.substr(0, answered.find('\0'));
}

struct Entry {
  CommandKind kind;
  std::string name;
  std::string value;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// The journal's entries of these kinds, in order.
std::vector<Entry> entries(const PrinterEngine& engine, std::initializer_list<CommandKind> kinds) {
  std::vector<Entry> found;
  for (const auto& command : engine.journal().commands()) {
    if (std::find(kinds.begin(), kinds.end(), command.kind) != kinds.end()) {
      found.push_back({command.kind, command.name, command.value});
    }
  }
  return found;
}

// Hawthorn starts with simhei.ttf and LOGO.GRF in flash.
TEST(StoredFilePrint, PrintsWhatIsStoredAndRefusesTheRest) {
  PrinterEngine engine(*FindProfile("Hawthorn"));
  // The bare name and the E_-prefixed name both print the same stored bitmap. The right name in
  // the wrong class and an unknown name are refused, and each refusal is journaled with the class
  // and name as sent.
  send(engine, key("do \"print\" \"bitmaps\" \"LOGO.GRF\""));
  send(engine, key("do \"print\" \"bitmaps\" \"E_LOGO.GRF\""));
  send(engine, key("do \"print\" \"labels\" \"E_LOGO.GRF\""));
  send(engine, key("do \"print\" \"bitmaps\" \"missing.GRF\""));
  const std::vector<Entry> expected = {
      {CommandKind::FilePrinted, "bitmaps", "LOGO.GRF"},
      {CommandKind::FilePrinted, "bitmaps", "E_LOGO.GRF"},
      {CommandKind::PrintRefused, "labels", "E_LOGO.GRF"},
      {CommandKind::PrintRefused, "bitmaps", "missing.GRF"},
  };
  EXPECT_EQ(entries(engine, {CommandKind::FilePrinted, CommandKind::PrintRefused}), expected);
}

struct GraphicCase {
  const char* name;
  std::string sent;
  std::vector<Entry> journaled;
  bool listed;
};

// A ZPL graphic arrives whole, in pieces or not at all; what it carries is
// kept as an image in flash, and whatever follows it is a command of its own.
TEST(StoredFilePrint, KeepsAZplGraphicAsAnImage) {
  // Each case sends ~DGE: with a name, a total byte count, a bytes-per-row count and hex data; in
  // the first case, 4 bytes at 2 per row are the 8 hex digits FF00A5C3. Text after the last digit
  // is left for the next command. Non-hex data is refused but still journaled, and an empty total
  // produces no entry at all.
  const GraphicCase cases[] = {
      {"two rows of two bytes",
       "~DGE:dot.GRF,4,2,FF00A5C3",
       {{CommandKind::GraphicStored, "bitmaps", "dot.GRF"}},
       true},
      {"then a command", "~DGE:dot.GRF,1,1,80SELFTEST\r\n", {{CommandKind::GraphicStored, "bitmaps", "dot.GRF"}}, true},
      {"not hex", "~DGE:dot.GRF,2,1,ZZ00", {{CommandKind::GraphicRefused, "bitmaps", "dot.GRF"}}, false},
      {"no total", "~DGE:dot.GRF,,1,", {}, false},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(*FindProfile("Hawthorn"));
    send(engine, c.sent);
    EXPECT_EQ(entries(engine, {CommandKind::GraphicStored, CommandKind::GraphicRefused}), c.journaled) << c.name;
    // listed tells whether getval on bitmaps names the graphic afterwards.
    EXPECT_EQ(listOf(engine, "bitmaps").find("dot.GRF") != std::string::npos, c.listed) << c.name;
  }
  // Sent in pieces, it waits for its last digit.
  PrinterEngine engine(*FindProfile("Hawthorn"));
  // The header is split inside the name and the data inside its digits. Nothing is stored until
  // the fourth hex digit for a total of 2 bytes arrives.
  send(engine, "~DGE:dot.GR");
  send(engine, "F,2,1,FF");
  EXPECT_TRUE(entries(engine, {CommandKind::GraphicStored}).empty());
  send(engine, "00");
  EXPECT_EQ(entries(engine, {CommandKind::GraphicStored}),
            (std::vector<Entry>{{CommandKind::GraphicStored, "bitmaps", "dot.GRF"}}));
  std::uint64_t size = 0;
  for (const auto& file : engine.storage().files()) {
    if (file.name == "dot.GRF") size = file.size;
  }
  // The stored size is the total of 2 bytes, not the 4 hex digits that carried it.
  EXPECT_EQ(size, 2u);
}

}  // namespace
}  // namespace vorn::sim
