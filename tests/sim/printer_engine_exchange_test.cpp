/*
 * Checks PrinterEngine's binary and fixed-text exchanges. These cover block reads and writes in
 * two forms, the getkey and setkey records, commands that are only journaled, and saving and reset
 * of settings. A block write must pass BlockFault before it replaces the engine's block and is
 * saved, and block bytes that look like commands must never be acted on. Setting changes survive a
 * reset only after a save command. SimFaults options spoil or cut the block answer in set ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/param_block.h"
#include "sim/printer_engine.h"

namespace vorn::sim {
namespace {

std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

// A key record is the verb line followed by four binary bytes: the mode, the key number low byte
// first, and the length. Any data follows those four bytes.
std::string record(const char* verb, std::uint8_t mode, std::uint16_t number, std::uint8_t length,
                   const std::string& data = {}) {
  std::string bytes = std::string("\x1B\x1C& V1 ").append(verb).append("\r\n");
  bytes.push_back(static_cast<char>(mode));
  bytes.push_back(static_cast<char>(number & 0xFF));
  bytes.push_back(static_cast<char>(number >> 8));
  bytes.push_back(static_cast<char>(length));
  return bytes + data;
}

// A getkey sends only the length wanted; the answer is cut or zero-padded to that length.
std::string getkey(std::uint16_t number, std::uint8_t length, std::uint8_t mode = 1) {
  return record("getkey", mode, number, length);
}

std::string setkey(std::uint16_t number, const std::string& data, std::uint8_t mode = 1) {
  // The length byte is data.size() cut to 8 bits.
  return record("setkey", mode, number, static_cast<std::uint8_t>(data.size()), data);
}

std::vector<ScheduledAnswer> send(PrinterEngine& engine, const std::string& input) {
  engine.receive(TextBytes(input));
  // Taking the answers clears them, so each call sees only what its input produced.
  return engine.takeAnswers();
}

// Everything the engine answers to `input`, parts joined, as text.
std::string talk(PrinterEngine& engine, const std::string& input) {
  std::string answered;
  for (const auto& answer : send(engine, input)) {
    for (const auto& part : answer.parts) {
      answered.append(part.bytes.begin(), part.bytes.end());
    }
  }
  return answered;
}

std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The block as text, used as the expected answer to a block read.
std::string blockOf(const PrinterEngine& engine) { return asText(engine.block()); }

// A sound block whose data bytes look like commands the printer knows.
Bytes trickyBlock() {
  const std::string lookalikes = "\x1B\x1B\x08ZZZCR\n\x1B\x1C& V1 do \"factory_default\"\r\n\x12\x62";
  Bytes block(kBlockSize);
  for (std::size_t at = 0; at < block.size(); ++at) {
    // The lookalike text repeats across the whole block. SealBlock then makes it pass BlockFault,
    // so only its content is unusual.
    block[at] = static_cast<std::uint8_t>(lookalikes[at % lookalikes.size()]);
  }
  SealBlock(block);
  return block;
}

struct AnswerCase {
  const char* name;
  std::string input;
  std::string answer;
};

TEST(SimPrinterEngineExchanges, AnswersEachCommand) {
  // A fresh default engine's block is what every block read below must return.
  const std::string block = blockOf(PrinterEngine(DefaultProfile()));
  const AnswerCase cases[] = {
      {"printed length, most significant byte first", "ZZZGETJOURNEY\r\n", std::string("\x00\x02\x53\x50", 4)},
      {"front sensor learning", "ZZZFRONT\r\n", std::string("128\0", 4)},
      {"block read, TSPL form", "ZZZCR\n", block},
      {"block read, other form", "\x12\x62", block},
      {"getkey, byte key", getkey(312, 1), "\x01"},
      {"getkey, word key", getkey(322, 2), std::string("\xB5\x01", 2)},
      {"getkey, text key padded with zero bytes", getkey(104, 12), std::string("Hawthorn\0\0\0\0", 12)},
      {"getkey, text key cut to the length", getkey(104, 4), "Hawt"},
      {"getkey, factory mode", getkey(206, 1, 0), "\x01"},
      {"getkey, unknown key", getkey(9999, 1), ""},
      {"setkey", setkey(202, "\x05"), ""},
      {"commands that only print or switch",
       "SELFTEST\r\nZZZLEARN\r\nZZZDENSITYTST\r\nZZZDFUMODE\r\n\x1D\x75\x55\xAA" +
           std::string("\x1D\x28\x41\x02\x00\x00\x02\x12\x56\x1B\x1B\x04", 12),
       ""},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(DefaultProfile());
    EXPECT_EQ(talk(engine, c.input), c.answer) << c.name;
  }
}

TEST(SimPrinterEngineExchanges, EveryModelAnswersASoundBlock) {
  for (const auto& profile : BuiltInProfiles()) {
    PrinterEngine engine(profile);
    const std::string answer = talk(engine, "ZZZCR\n");
    // Every built-in profile must have a block of exactly kBlockSize bytes that passes BlockFault.
    ASSERT_EQ(answer.size(), kBlockSize) << profile.name;
    EXPECT_EQ(BlockFault(TextBytes(answer)), std::nullopt) << profile.name;
  }
}

TEST(SimPrinterEngineExchanges, StoresASoundBlockInEitherFormWhateverItsBytes) {
  const Bytes block = trickyBlock();
  for (const std::string& header : {std::string("ZZZCW "), std::string("\x12\x63")}) {
    PrinterEngine engine(DefaultProfile());
    const std::string sent = header + asText(block);
    // In pieces, so the block's command-like bytes straddle the reads.
    for (std::size_t at = 0; at < sent.size(); at += 7) {
      // No piece may produce an answer, so none of the command-like bytes inside the block was
      // acted on.
      EXPECT_EQ(talk(engine, sent.substr(at, 7)), "") << header;
    }
    EXPECT_EQ(talk(engine, "ZZZCR\n"), asText(block)) << header;
    EXPECT_EQ(engine.savedSettings().block, block) << header << ": a block write is saved at once";
    // Two entries: the block write and the read that follows, nothing for the bytes inside.
    ASSERT_EQ(engine.journal().commands().size(), 2u) << header;
    EXPECT_EQ(engine.journal().commands()[0].kind, CommandKind::BlockWrite) << header;
  }
}

TEST(SimPrinterEngineExchanges, RejectsABlockWithAWrongMarkerOrChecksum) {
  struct Case {
    const char* fault;
    std::size_t at;
  };
  // Flipping one bit at index 0 spoils the marker. Flipping one at the checksum's second byte, or
  // at data byte 100, makes the checksum fail.
  for (const auto& c : {Case{"marker", 0}, Case{"checksum", kBlockChecksumAt + 1}, Case{"checksum", 100}}) {
    PrinterEngine engine(DefaultProfile());
    const Bytes before = engine.block();
    Bytes block = trickyBlock();
    block[c.at] ^= 0x01;
    talk(engine, "ZZZCW " + asText(block));
    // A rejected block leaves the engine's block unchanged.
    EXPECT_EQ(engine.block(), before) << c.at;
    ASSERT_EQ(engine.journal().commands().size(), 1u) << c.at;
    EXPECT_EQ(engine.journal().commands()[0].kind, CommandKind::BlockRejected) << c.at;
    // The journal's value names which check failed.
    EXPECT_EQ(engine.journal().commands()[0].value, c.fault) << c.at;
  }
}

struct RecordCase {
  const char* name;
  std::uint16_t number;
  std::string data;
  std::uint8_t length;  // asked for when reading back
  std::string answer;
};

TEST(SimPrinterEngineExchanges, ReadsBackWhatASetkeyStoredForEachKindOfKey) {
  const RecordCase cases[] = {
      {"byte key", 203, "\x0C", 1, "\x0C"},
      {"word key, low byte first", 208, std::string("\xFE\xFF", 2), 2, std::string("\xFE\xFF", 2)},
      {"text key, zero-padded by the utility", 104, std::string("Shop\0\0\0\0\0\0\0\0", 12), 12,
       std::string("Shop\0\0\0\0\0\0\0\0", 12)},
      {"text key shorter than asked for", 105, "1234", 6, std::string("1234\0\0", 6)},
      {"new key", 700, std::string("\x00\x1B\x0A", 3), 3, std::string("\x00\x1B\x0A", 3)},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(DefaultProfile());
    EXPECT_EQ(talk(engine, setkey(c.number, c.data)), "") << c.name;
    EXPECT_EQ(talk(engine, getkey(c.number, c.length)), c.answer) << c.name;
    // key() returns the bytes as stored, so "1234" stays four bytes; the zero padding happens only
    // in the answer.
    EXPECT_EQ(engine.key(c.number), TextBytes(c.data)) << c.name;
  }
}

TEST(SimPrinterEngineExchanges, JournalsModeBytesAndFixedCommands) {
  PrinterEngine engine(DefaultProfile());
  // Eight commands in one write give ten entries, because the download and delete lines are each
  // also journaled as refused.
  talk(engine, setkey(202, "\x06", 0) + getkey(206, 1, 1) + "SELFTEST\r\n" +
                   std::string("\x1D\x28\x41\x02\x00\x00\x01", 7) + "\x1B\x1B\x20" + "ZZZDFUMODE\r\n" +
                   key(R"(do "download" "name.bmp" 120)") + key(R"(do "delete" a "b c")"));
  const auto& commands = engine.journal().commands();
  ASSERT_EQ(commands.size(), 10u);
  EXPECT_EQ(commands[0].kind, CommandKind::SetKey);
  EXPECT_EQ(commands[0].name, "202");
  EXPECT_EQ(commands[0].mode, 0);
  EXPECT_EQ(commands[1].kind, CommandKind::GetKey);
  EXPECT_EQ(commands[1].name, "206");
  EXPECT_EQ(commands[1].mode, 1);
  EXPECT_EQ(commands[2].kind, CommandKind::SelfTest);
  EXPECT_EQ(commands[3].kind, CommandKind::EscSelfTest);
  EXPECT_EQ(commands[3].value, "1");
  EXPECT_EQ(commands[4].kind, CommandKind::EscFactoryReset);
  EXPECT_EQ(commands[5].kind, CommandKind::DfuMode);
  EXPECT_EQ(commands[6].name, "download");
  EXPECT_EQ(commands[6].value, R"("name.bmp" 120)");
  // The announcement has no class and no storage prefix, so it is refused.
  EXPECT_EQ(commands[7].kind, CommandKind::AnnouncementRefused) << "no class, no storage prefix";
  EXPECT_EQ(commands[8].name, "delete");
  EXPECT_EQ(commands[8].value, R"(a "b c")");
  EXPECT_EQ(commands[9].kind, CommandKind::DeleteRefused);
  // The mode-0 setkey had stored 6 in key 202; the factory reset three commands later restored the
  // profile's 4.
  EXPECT_EQ(engine.key(202), Bytes{4}) << "the ESC factory reset brought the profile's keys back";
}

TEST(SimPrinterEngineExchanges, AResetKeepsOnlyWhatWasSaved) {
  PrinterEngine engine(DefaultProfile());
  std::vector<PrinterSettings> saves;
  engine.setSaveSink([&saves](const PrinterSettings& saved) { saves.push_back(saved); });

  // save_param_zone saves density 12 and key 202; the density 3 and key 203 changes come after it
  // and are not saved.
  talk(engine, key(R"(setval "density" "12")") + setkey(202, "\x06") + key(R"(do "save_param_zone")") +
                   key(R"(setval "density" "3")") + setkey(203, "\x02") + key(R"(do "reset_printer")"));
  EXPECT_EQ(engine.value("density"), "12");
  EXPECT_EQ(engine.key(202), Bytes{6});
  // Key 203 is back to the profile's value.
  EXPECT_EQ(engine.key(203), Bytes{8}) << "an unsaved change is lost on a reset";
  ASSERT_EQ(saves.size(), 1u);
  // The settings after the reset equal the one saved copy.
  EXPECT_EQ(saves[0], engine.settings());

  // save_param saves too, making the second save.
  talk(engine, key(R"(setval "density" "5")") + key(R"(do "save_param")") + key(R"(do "reset_printer")"));
  EXPECT_EQ(engine.value("density"), "5");

  talk(engine, key(R"(do "factory_default")"));
  EXPECT_EQ(engine.settings(), DefaultProfile().settings);
  EXPECT_EQ(engine.savedSettings(), DefaultProfile().settings);
  // factory_default is the third save: it stores the profile's defaults as the saved settings.
  EXPECT_EQ(saves.size(), 3u);
}

SimFaults faultsOf(std::initializer_list<const char*> options) {
  SimFaults faults;
  for (const char* option : options) {
    // AddFault returns false for an option it cannot parse, which fails the test at the option.
    EXPECT_TRUE(AddFault(faults, option)) << option;
  }
  return faults;
}

TEST(SimPrinterEngineExchanges, SpoilsTheBlockAnswerAsTheFaultsSay) {
  const Bytes sound = PrinterEngine(DefaultProfile()).block();

  PrinterEngine checksum(DefaultProfile(), faultsOf({"wrong-checksum"}));
  const Bytes badSum = TextBytes(talk(checksum, "ZZZCR\n"));
  ASSERT_EQ(badSum.size(), kBlockSize);
  // All bytes but the last match the sound block.
  EXPECT_TRUE(std::equal(sound.begin(), sound.end() - 1, badSum.begin())) << "only the high byte differs";
  EXPECT_NE(badSum.back(), sound.back());

  PrinterEngine marker(DefaultProfile(), faultsOf({"wrong-marker"}));
  const Bytes badMarker = TextBytes(talk(marker, "ZZZCR\n"));
  EXPECT_EQ(BlockFault(badMarker), "marker");
  Bytes remarked = badMarker;
  remarked[0] = kBlockMarker;
  StoreChecksum(remarked);
  // Restoring the marker and recomputing the checksum gives back the sound block, so no other byte
  // was changed.
  EXPECT_EQ(remarked, sound) << "the checksum fits the bytes sent";

  PrinterEngine cut(DefaultProfile(), faultsOf({"short-answer=200"}));
  // The block answer is cut to its first 200 bytes.
  EXPECT_EQ(TextBytes(talk(cut, "ZZZCR\n")), Bytes(sound.begin(), sound.begin() + 200));

  PrinterEngine split(DefaultProfile(), faultsOf({"split-answer=200"}));
  const auto answers = send(split, "ZZZCR\n");
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].parts.size(), 2u);
  EXPECT_EQ(answers[0].parts[0].bytes, Bytes(sound.begin(), sound.begin() + 200));
  EXPECT_EQ(answers[0].parts[1].bytes, Bytes(sound.begin() + 200, sound.end()));
  // The answer splits at byte 200; the second part follows after kSplitGapMs.
  EXPECT_EQ(answers[0].parts[1].delayMs, kSplitGapMs);
}

}  // namespace
}  // namespace vorn::sim
