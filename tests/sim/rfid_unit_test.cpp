/*
 * Drives the simulated RFID unit on its own, command by command, and inside a PrinterEngine whose
 * profile carries one. talk feeds bytes to the engine and joins every answer it has queued.
 * faultsOf builds a fault set from the same option strings the program takes. The unit-level cases
 * each start a fresh unit, so a write in one case never shows in another.
 */
#include "sim/rfid_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"

namespace vorn::sim {
namespace {

// The tag the unit starts with, as hex text; reads return its leading digits.
const std::string kTag = "E28011606000020A4C5B3F17";

std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }
// A tag command travels as a setval of rfid_wr that carries the command text.
std::string tagCommand(const std::string& value) { return key("setval \"rfid_wr\" \"" + value + "\""); }

// Everything the engine answers to `input`, parts joined, and the delay of the
// first part of the last answer.
struct Talk {
  std::string answered;
  // -1 when nothing was answered; a later answer overwrites an earlier one's delay.
  int delayMs = -1;
};
Talk talk(PrinterEngine& engine, const std::string& input) {
  engine.receive(TextBytes(input));
  Talk talked;
  for (const auto& answer : engine.takeAnswers()) {
    for (const auto& part : answer.parts) talked.answered.append(part.bytes.begin(), part.bytes.end());
    // Reads the first part, so every answer taken here must have at least one part.
    talked.delayMs = answer.parts.front().delayMs;
  }
  return talked;
}

SimFaults faultsOf(std::initializer_list<const char*> options) {
  SimFaults faults;
  // EXPECT rather than ASSERT, since fatal assertions need a void function; a refused option is
  // reported and left out.
  for (const char* option : options) EXPECT_TRUE(AddFault(faults, option)) << option;
  return faults;
}

// Every answer form of the unit, command by command, on a unit that answers at once.
TEST(SimRfidUnit, TagCommandsAndTheirAnswers) {
  struct Case {
    const char* what;
    std::vector<std::string> commands;
    SimFaults faults;
    std::string answer;
    std::string tagAfter;
  };
  // Read lengths count bytes: 4 gives 8 hex digits of the tag, and 16, more than the tag's 12
  // bytes, gives the whole tag. A write replaces the whole tag with the written value, and s reads
  // back that many bytes of what it wrote.
  const Case cases[] = {
      {"read", {"r,h,2,1,4"}, {}, "E2801160", kTag},
      {"read more than the tag holds", {"r,h,2,1,16"}, {}, kTag, kTag},
      {"write", {"w,h,2,1,ABCD"}, {}, std::string("ok\0ok\0", 6), "ABCD"},
      {"write, then read", {"w,h,2,1,00112233", "r,h,2,1,2"}, {}, "0011", "00112233"},
      {"write and read back", {"s,h,2,1,2,A1B2C3"}, {}, "A1B2", "A1B2C3"},
      {"no tag: read", {"r,h,2,1,4"}, faultsOf({"rfid-no-tag"}), "error", kTag},
      {"no tag: write", {"w,h,2,1,AB"}, faultsOf({"rfid-no-tag"}), "error", kTag},
      {"failing tag: read", {"r,h,2,1,4"}, faultsOf({"rfid-ng"}), std::string("NG\0", 3), kTag},
      {"failing tag: write", {"w,h,2,1,AB"}, faultsOf({"rfid-ng"}), std::string("NG\0NG\0", 6), kTag},
      {"failing tag: write and read", {"s,h,2,1,2,AB"}, faultsOf({"rfid-ng"}), std::string("NG\0", 3), kTag},
      {"short answer", {"w,h,2,1,AB"}, faultsOf({"short-answer=2"}), "ok", "AB"},
      {"unknown command", {"x,h,2,1,2"}, {}, std::string("NG\0", 3), kTag},
      {"no length", {"r,h,2,1,"}, {}, std::string("NG\0", 3), kTag},
  };
  for (const Case& c : cases) {
    RfidUnit unit({false, "RF 1", kTag});
    std::string answered;
    for (const std::string& command : c.commands) {
      const auto answer = unit.command(command, c.faults);
      ASSERT_TRUE(answer) << c.what;
      answered = std::string(answer->begin(), answer->end());
    }
    // The unit's answer is cut to shortAt here, so with short-answer=2 a write's "ok\0ok\0"
    // compares as "ok".
    if (c.faults.shortAnswer) answered.resize(c.faults.shortAt);
    EXPECT_EQ(answered, c.answer) << c.what;
    EXPECT_EQ(unit.tag(), c.tagAfter) << c.what;
  }
}

// The line-up's RFID printer runs a job on "PRINT" and answers once, for the
// job's last command, after the unit's time.
TEST(SimRfidUnit, PrinterRunsTheJobWhenTheLabelPrints) {
  // rfid-delay=700 shows up as the delay of the answer given when the label prints.
  PrinterEngine engine(*FindProfile("Rowan-R"), faultsOf({"rfid-delay=700"}));
  ASSERT_NE(engine.rfid(), nullptr);
  // Commands before PRINT are held with the job and answer nothing yet.
  EXPECT_EQ(talk(engine, key("do \"rfid_print\"") + tagCommand("w,h,2,1,ABCD0123") + tagCommand("r,h,2,1,4")).answered,
            "");
  const Talk printed = talk(engine, "! 0 200 200 240 1\r\nPRINT\r\n");
  // The answer belongs to the last command, a 4-byte read of the freshly written ABCD0123.
  EXPECT_EQ(printed.answered, "ABCD0123");
  EXPECT_EQ(printed.delayMs, 700);
  // A job that never printed is dropped when the next one starts.
  talk(engine, key("do \"rfid_print\"") + tagCommand("w,h,2,1,FFFF"));
  // This job is a 2-byte read that returns ABCD, and the tag is still ABCD0123, so the FFFF write
  // of the unprinted job never reached it.
  EXPECT_EQ(talk(engine, key("do \"rfid_print\"") + tagCommand("r,h,2,1,2") + "PRINT\r\n").answered, "ABCD");
  EXPECT_EQ(engine.rfid()->tag(), "ABCD0123");
}

TEST(SimRfidUnit, LevelsVersionAndCalibration) {
  PrinterEngine engine(*FindProfile("Rowan-R"));
  const std::string ok("ok\0", 3);
  const std::string ng("NG\0", 3);
  // 150 is accepted and 151 refused, and 255 accepted and -1 refused, fixing both edges of the
  // checked ranges.
  EXPECT_EQ(talk(engine, key("setval \"rfid_power_level\" \"150\"")).answered, ok);
  EXPECT_EQ(talk(engine, key("setval \"rfid_power_level\" \"151\"")).answered, ng);
  EXPECT_EQ(talk(engine, key("setval \"rfid_rssi_level\" \"255\"")).answered, ok);
  EXPECT_EQ(talk(engine, key("setval \"rfid_rssi_level\" \"-1\"")).answered, ng);
  EXPECT_EQ(talk(engine, key("getval \"rfid_power_level\"")).answered, std::string("150\0", 4));
  EXPECT_EQ(talk(engine, key("getval \"rfid_rssi_level\"")).answered, std::string("255\0", 4));
  EXPECT_EQ(talk(engine, key("getval \"rfid_version\"")).answered, std::string("RF 2.1.0\0", 9));
  talk(engine, key("do \"rfid_calibrate\""));
  EXPECT_EQ(engine.rfid()->calibrations(), 1);
  // A printer without the unit keeps the values as any other.
  PrinterEngine plain(*FindProfile("Rowan"));
  EXPECT_EQ(plain.rfid(), nullptr);
  // Without the unit, the value is stored as a plain setting with no answer, even outside the
  // unit's range.
  EXPECT_EQ(talk(plain, key("setval \"rfid_power_level\" \"999\"")).answered, "");
}

}  // namespace
}  // namespace vorn::sim
