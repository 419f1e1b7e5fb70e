/*
 * Checks the per-model key rules. A setkey whose value is outside a key's list or range is refused
 * and keeps the old value. Each model's defaults lie inside its own rules. Models differ in
 * whether a set key lasts through a reset without a save command. Keys go in as records built by
 * setkey and come back through engine.key, and the journal's last command shows whether a set was
 * taken. The last test carries settings from one engine to the next through a state file written
 * by the save sink.
 */
#include "sim/key_families.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/printer_engine.h"
#include "sim/state_file.h"
#include "support/temp_dir.h"

namespace vorn::sim {
namespace {

// Builds one key record. It is the key-command line with the verb, then a 0x01 byte, the key
// number in two bytes low byte first, one length byte, and then the data. For example, number 208
// with two data bytes gives D0 00 02 followed by those bytes.
std::string record(const char* verb, std::uint16_t number, std::uint8_t length, const std::string& data = {}) {
  std::string bytes = std::string("\x1B\x1C& V1 ").append(verb).append("\r\n");
  bytes.push_back('\x01');
  bytes.push_back(static_cast<char>(number & 0xFF));
  bytes.push_back(static_cast<char>(number >> 8));
  bytes.push_back(static_cast<char>(length));
  return bytes + data;
}

std::string setkey(std::uint16_t number, const std::string& data) {
  return record("setkey", number, static_cast<std::uint8_t>(data.size()), data);
}

std::string doAction(const char* action) { return std::string("\x1B\x1C& V1 do \"").append(action).append("\"\r\n"); }

// Returns the built-in profile of that name and marks the test failed when there is none.
const ModelProfile& profile(const char* name) {
  const ModelProfile* found = FindProfile(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// One setkey attempt: the model, the key number, the raw value bytes, and whether that model
// should take them.
struct KeyCase {
  const char* model;
  std::uint16_t number;
  std::string data;
  bool taken;
};

TEST(SimKeyFamilies, AKeyKeepsItsValueWhenSentOneOutsideItsList) {
  // Key 208 takes two bytes, low byte first, as a signed value, so E8 FF is -24. The same bytes
  // can be taken by Alder and refused by Alder-C, and a one-byte value sent to a two-byte key is
  // refused. The NUL case passes an explicit length so its zero byte is kept.
  const KeyCase cases[] = {
      {"Rowan", 202, "\x07", true},
      {"Rowan", 202, "\x08", false},
      {"Rowan", 202, "\x03", false},
      {"Laurel", 202, "\x02", true},
      {"Rowan", 208, "\xE8\xFF", true},
      {"Rowan", 208, std::string("\xAF\xFF", 2), false},  // -81 dots
      {"Rowan", 208, "\x08", false},                      // a word key sent one byte
      {"Rowan", 240, "\x31", false},
      {"Rowan", 104, "twelve chars", true},
      {"Rowan", 416, "\xFF", true},
      {"Laurel", 416, "\x80", false},
      {"Alder", 202, "\x04", false},
      {"Alder", 202, "\x0A", true},
      {"Alder", 208, "\x9C\xFF", true},     // -99 sent as -100
      {"Alder-C", 208, "\x9C\xFF", false},  // the plain form ends at -99
      {"Alder", 238, std::string("\x07\x00", 2), false},
      {"Alder", 238, "\xE7\x03", true},
      {"Alder", 108, "\x06", false},
      {"Hawthorn", 202, "\x63", true},  // a model without key rules takes anything
  };
  for (const auto& c : cases) {
    PrinterEngine engine(profile(c.model));
    // The value is read before the send so that a refused set can be shown to leave it unchanged.
    const Bytes before = *engine.key(c.number);
    engine.receive(TextBytes(setkey(c.number, c.data)));
    // The last journal entry is the setkey itself: SetKey when taken, SetKeyRefused when not.
    const auto& last = engine.journal().commands().back();
    EXPECT_EQ(last.kind, c.taken ? CommandKind::SetKey : CommandKind::SetKeyRefused) << c.model << " " << c.number;
    EXPECT_EQ(*engine.key(c.number), c.taken ? TextBytes(c.data) : before) << c.model << " " << c.number;
  }
}

// For every listed model, each ruled key must have a default that its own rule accepts. The bounds
// of key 202's rule must match the max_speed and min_speed texts.
TEST(SimKeyFamilies, DefaultsLieInsideTheListsAndTheSpeedRangeIsAnswered) {
  for (const char* name : {"Rowan", "Rowan-R", "Laurel", "Mahogany", "Fir", "Fir-P", "Fir-BT", "Alder", "Alder-C",
                           "Alder BT", "Alder-C BT"}) {
    const ModelProfile& model = profile(name);
    for (const auto& [number, rule] : model.keyRules.rules) {
      ASSERT_TRUE(model.settings.keys.contains(number)) << name << " " << number;
      EXPECT_TRUE(model.keyRules.accepts(number, model.settings.keys.at(number))) << name << " " << number;
    }
    const KeyRule& speed = model.keyRules.rules.at(202);
    EXPECT_EQ(model.settings.values.at("max_speed"), std::to_string(speed.maximum)) << name;
    EXPECT_EQ(model.settings.values.at("min_speed"), std::to_string(speed.minimum)) << name;
  }
}

TEST(SimKeyFamilies, AlderKeepsKeysAsSetWhileRowanNeedsItsSaveCommand) {
  for (const char* name : {"Alder", "Rowan"}) {
    PrinterEngine engine(profile(name));
    int saves = 0;
    // The sink counts saves. After reset_printer without a save, Alder has saved once and keeps 3,
    // while Rowan has not saved and shows its profile default for key 203 again.
    engine.setSaveSink([&saves](const PrinterSettings&) { ++saves; });
    engine.receive(TextBytes(setkey(203, "\x03") + doAction("reset_printer")));
    const bool alder = std::string(name) == "Alder";
    EXPECT_EQ(engine.key(203), alder ? Bytes{3} : profile(name).settings.keys.at(203)) << name;
    EXPECT_EQ(saves, alder ? 1 : 0) << name;
    // With save_param_zone sent before the reset, both models keep the value 4.
    engine.receive(TextBytes(setkey(203, "\x04") + doAction("save_param_zone") + doAction("reset_printer")));
    EXPECT_EQ(engine.key(203), Bytes{4}) << name;
    const auto actions = engine.journal().actions();
    EXPECT_EQ(actions.back(), "reset_printer") << name;
  }
}

TEST(SimKeyFamilies, AnAlderStartedAgainFromItsStateFileHasTheKeysAsSet) {
  test::TempDir folder;
  const std::string path = (folder / "alder.state").string();
  {
    PrinterEngine first(profile("Alder"));
    // Each save writes the settings and this engine's storage to the state file, so the file
    // outlives the first engine's scope.
    first.setSaveSink([&path, &first](const PrinterSettings& saved) {
      std::string error;
      EXPECT_TRUE(SaveState(path, saved, first.storage(), error)) << error;
    });
    first.receive(TextBytes(setkey(208, "\xFE\xFF") + setkey(202, "\x09") + doAction("reset_printer")));
  }
  // The file is loaded into a copy of the profile's defaults, and restoreSaved then puts those
  // settings into the new engine.
  PrinterSettings saved = profile("Alder").settings;
  PrinterEngine second(profile("Alder"));
  std::string error;
  ASSERT_TRUE(LoadState(path, saved, second.storage(), error)) << error;
  second.restoreSaved(saved);
  EXPECT_EQ(second.key(208), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ(second.key(202), Bytes{9});
}

}  // namespace
}  // namespace vorn::sim
