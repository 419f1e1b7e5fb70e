/*
 * Checks PrinterEngine's text protocol: answers to key-command lines, the protocol question and
 * the version request, and how partial commands, connections and resets interact. It also checks
 * the journal, which keeps every received byte, each recognized command and the names of do
 * actions. SimFaults options change only how answers are delivered, never whether commands are
 * carried out. A byte-count fault drops the connection until connect() is called again.
 */
#include "sim/printer_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::sim {
namespace {

const std::string kQuestion = "\x1B\x1B\x08";
const std::string kVersion = "ZZZGETVERSION\r\n";

std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

// Everything the engine answers to `input`, parts joined, as text.
std::string talk(PrinterEngine& engine, const std::string& input) {
  engine.receive(TextBytes(input));
  std::string answered;
  for (const auto& answer : engine.takeAnswers()) {
    for (const auto& part : answer.parts) {
      answered.append(part.bytes.begin(), part.bytes.end());
    }
  }
  return answered;
}

std::string text(std::initializer_list<std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(SimPrinterEngine, EveryBuiltInModelAnswersItsProtocolAndVersion) {
  for (const auto& profile : BuiltInProfiles()) {
    PrinterEngine engine(profile);
    // The protocol answer is the profile's protocolCode as a single byte; the version answer is
    // the profile's version bytes as they are.
    EXPECT_EQ(talk(engine, kQuestion), std::string(1, static_cast<char>(profile.protocolCode))) << profile.name;
    EXPECT_EQ(talk(engine, kVersion), std::string(profile.version.begin(), profile.version.end())) << profile.name;
  }
}

struct AnswerCase {
  const char* name;
  std::string input;
  std::string answer;
};

TEST(SimPrinterEngine, AnswersEachCommandOfTheDefaultModel) {
  const AnswerCase cases[] = {
      {"protocol question", kQuestion, text({1})},
      {"version", kVersion, text({1, 2, 7})},
      {"getval, quoted key", key(R"(getval "dpi")"), std::string("203\0", 4)},
      {"getval, bare key", key("getval density"), std::string("8\0", 2)},
      {"getval, unknown key", key(R"(getval "no_such_key")"), std::string(1, '\0')},
      {"getval, longer value", key(R"(getval "bt_mac")"), std::string("00:1A:2B:3C:4D:5E\0", 18)},
      {"setval", key(R"(setval "speed" "5")"), ""},
      {"do", key(R"(do "print_test_page")"), ""},
      {"unknown verb", key(R"(frobnicate "dpi")"), ""},
      {"print data", "PRINT 1,1\r\n", ""},
      {"several commands in one write", kQuestion + key(R"(getval "ppl")") + kVersion,
       text({1}) + std::string("tsc\0", 4) + text({1, 2, 7})},
      {"garbage before a command", std::string("\xFF\xFE\x1B\x00", 4) + kQuestion, text({1})},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(DefaultProfile());
    EXPECT_EQ(talk(engine, c.input), c.answer) << c.name;
  }
}

TEST(SimPrinterEngine, AnswersACommandOnlyOnceItsLastByteArrives) {
  PrinterEngine engine(DefaultProfile());
  const std::string command = key(R"(getval "speed")");
  // Every byte but the last is sent on its own, and none of them gets an answer.
  for (std::size_t i = 0; i + 1 < command.size(); ++i) {
    EXPECT_EQ(talk(engine, command.substr(i, 1)), "") << "after byte " << i;
  }
  // The profile's speed of 4 arrives only with the final byte.
  EXPECT_EQ(talk(engine, command.substr(command.size() - 1)), std::string("4\0", 2));
}

struct SetCase {
  std::string sent;
  std::string stored;
};

TEST(SimPrinterEngine, StoresWhatSetvalSendsForLaterGetvals) {
  const SetCase cases[] = {
      {R"(setval "bt_name" "Shop Floor 2")", "Shop Floor 2"},
      {"setval bt_name plain", "plain"},
      {R"(setval "bt_name" "")", ""},
      {R"(setval "bt_name" "say "hi"")", R"(say "hi")"},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(DefaultProfile());
    talk(engine, key(c.sent));
    EXPECT_EQ(talk(engine, key(R"(getval "bt_name")")), c.stored + '\0') << c.sent;
  }
}

TEST(SimPrinterEngine, ValuesOutliveTheConnectionUntilAFactoryDefault) {
  PrinterEngine engine(DefaultProfile());
  talk(engine, key(R"(setval "density" "12")") + key(R"(setval "custom" "x")"));
  // connect() starts a new connection but keeps the values.
  engine.connect();
  EXPECT_EQ(talk(engine, key(R"(getval "density")")), std::string("12\0", 3));

  talk(engine, key(R"(do "factory_default")"));
  EXPECT_EQ(talk(engine, key(R"(getval "density")")), std::string("8\0", 2));
  // A key added by setval is gone after a factory default.
  EXPECT_EQ(talk(engine, key(R"(getval "custom")")), std::string(1, '\0'));
}

TEST(SimPrinterEngine, AResetOrANewConnectionDropsAnUnfinishedCommand) {
  PrinterEngine reset(DefaultProfile());
  // Bytes after the reset in the same write do not join the next write into a command.
  EXPECT_EQ(talk(reset, key(R"(do "reset_printer")") + "ZZZGETVER"), "");
  EXPECT_EQ(talk(reset, "SION\r\n"), "");
  // The engine still answers afterwards; the reset did not stop it.
  EXPECT_EQ(talk(reset, kQuestion), text({1}));

  PrinterEngine reconnected(DefaultProfile());
  talk(reconnected, "ZZZGETVER");
  // A new connection discards the buffered "ZZZGETVER", so the rest forms no command.
  reconnected.connect();
  EXPECT_EQ(talk(reconnected, "SION\r\n"), "");
}

TEST(SimPrinterEngine, JournalsEveryByteAndWhatItMeant) {
  PrinterEngine engine(DefaultProfile());
  Bytes sunk;
  engine.journal().setByteSink(
      [&sunk](std::span<const std::uint8_t> bytes) { sunk.insert(sunk.end(), bytes.begin(), bytes.end()); });
  const std::string stream = "CLS" + std::string("\r\n") + key(R"(do "wifi_scan" "fast")") +
                             key(R"(setval "speed" "3")") + key(R"(do "calibrate_sensor")") + kQuestion;
  // Five-byte writes split commands across reads, yet the journal must still see whole commands.
  for (std::size_t at = 0; at < stream.size(); at += 5) {
    talk(engine, stream.substr(at, 5));
  }

  EXPECT_EQ(engine.journal().received(), TextBytes(stream));
  EXPECT_EQ(sunk, TextBytes(stream));
  const auto& commands = engine.journal().commands();
  ASSERT_EQ(commands.size(), 5u);
  // Plain print data is journaled as Data with its raw bytes and nothing else set.
  EXPECT_EQ(commands[0],
            (JournalEntry{CommandKind::Data, "", "", TextBytes("CLS\r\n"), std::nullopt, std::nullopt, {}}));
  EXPECT_EQ(commands[1].kind, CommandKind::Do);
  // A do entry's value holds the arguments after the action name, quotes included.
  EXPECT_EQ(commands[1].value, R"("fast")");
  EXPECT_EQ(commands[2].kind, CommandKind::SetVal);
  EXPECT_EQ(commands[2].name, "speed");
  EXPECT_EQ(commands[2].value, "3");
  EXPECT_EQ(commands[4].kind, CommandKind::ProtocolQuestion);
  // actions() lists only do action names, in arrival order.
  EXPECT_EQ(engine.journal().actions(), (std::vector<std::string>{"wifi_scan", "calibrate_sensor"}));
}

// AddFault returns false for an option it cannot parse, which fails the test at the option.
SimFaults faultsOf(std::initializer_list<const char*> options) {
  SimFaults faults;
  for (const char* option : options) {
    EXPECT_TRUE(AddFault(faults, option)) << option;
  }
  return faults;
}

struct FaultCase {
  std::initializer_list<const char*> faults;
  // Each part carries its bytes and a delay in milliseconds.
  std::vector<AnswerPart> parts;  // of the one answer; none when nothing is answered
};

TEST(SimPrinterEngine, HandsOutAnswersAsTheFaultsDeliverThem) {
  const Bytes dpi = {'2', '0', '3', 0};
  const Bytes firstHalf = {'2', '0'};
  const Bytes secondHalf = {'3', 0};
  const FaultCase cases[] = {
      {{}, {{dpi, 0}}},
      {{"no-answer"}, {}},
      {{"split-answer"}, {{firstHalf, 0}, {secondHalf, kSplitGapMs}}},
      {{"delay=250"}, {{dpi, 250}}},
      {{"split-answer", "delay=40"}, {{firstHalf, 40}, {secondHalf, kSplitGapMs}}},
  };
  for (const auto& c : cases) {
    const std::string name = ::testing::PrintToString(std::vector<std::string>(c.faults.begin(), c.faults.end()));
    PrinterEngine engine(DefaultProfile(), faultsOf(c.faults));
    // The setval that follows gives no answer, so the one answer always comes from the getval.
    engine.receive(TextBytes(key(R"(getval "dpi")") + key(R"(setval "dpi" "300")")));
    const auto answers = engine.takeAnswers();
    if (c.parts.empty()) {
      EXPECT_TRUE(answers.empty()) << name;
    } else {
      ASSERT_EQ(answers.size(), 1u) << name;
      EXPECT_EQ(answers[0].parts, c.parts) << name;
    }
    EXPECT_EQ(engine.value("dpi"), "300") << name << ": commands are carried out whatever is answered";
  }
}

TEST(SimPrinterEngine, DropsTheConnectionAfterTheFaultsByteCount) {
  PrinterEngine engine(DefaultProfile(), faultsOf({"disconnect-after=5"}));
  // receive returns how many bytes it took before any drop.
  EXPECT_EQ(engine.receive(TextBytes("AB")), 2u);
  EXPECT_FALSE(engine.connectionDropped());
  // Only 3 of the 6 bytes are taken, reaching the count of 5; that completes one question, but no
  // answer is given.
  EXPECT_EQ(engine.receive(TextBytes(kQuestion + kQuestion)), 3u);
  EXPECT_TRUE(engine.connectionDropped());
  EXPECT_TRUE(engine.takeAnswers().empty()) << "a dropped line carries no answer";
  // A dropped connection takes no further bytes.
  EXPECT_EQ(engine.receive(TextBytes(kQuestion)), 0u);
  // The journal holds exactly the five bytes taken.
  EXPECT_EQ(engine.journal().received(), TextBytes("AB" + kQuestion));

  // connect() clears the drop, and the engine answers again.
  engine.connect();
  EXPECT_FALSE(engine.connectionDropped());
  EXPECT_EQ(talk(engine, kQuestion), text({1}));
}

}  // namespace
}  // namespace vorn::sim
