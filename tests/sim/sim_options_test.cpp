/*
 * Checks how ParseSimOptions turns a command line into SimOptions, or into nothing plus one exact
 * error message. The tests compare messages word for word, so any change to a message's text shows
 * here. The cases cover a serve command using every option, the one-shot actions, several printers
 * by repeated address or by count, and each refusal.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

namespace vorn::sim {
namespace {

std::optional<SimOptions> parse(std::vector<std::string> arguments, std::string& error) {
  // Takes the vector by value so tests can pass braced lists directly.
  return ParseSimOptions(arguments, error);
}

TEST(SimOptions, ReadsAFullServeCommand) {
  std::string error;
  // --fault may be given more than once, and each one adds a fault.
  const auto options = parse({"--listen", "127.0.0.1:0", "--model", "laurel", "--journal", "/tmp/j.bin", "--state",
                              "/tmp/p.state", "--fault", "split-answer=200", "--fault", "wrong-checksum", "--fault",
                              "delay=30", "--exit-after-idle", "20", "--print-dir", "/tmp/labels"},
                             error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->action, SimOptions::Action::Serve);
  EXPECT_EQ(options->listen, (std::vector<SimOptions::ListenAddress>{{"127.0.0.1", 0}}));
  // One printer unless --count says otherwise.
  EXPECT_EQ(options->count, 1);
  EXPECT_FALSE(options->pty);
  // The model was given as "laurel"; the stored name takes the profile's own spelling.
  EXPECT_EQ(options->model, "Laurel");
  EXPECT_EQ(options->journalPath, "/tmp/j.bin");
  EXPECT_EQ(options->statePath, "/tmp/p.state");
  EXPECT_EQ(options->printDir, "/tmp/labels");
  EXPECT_TRUE(options->faults.splitAnswer);
  EXPECT_EQ(options->faults.splitAt, 200u);
  EXPECT_TRUE(options->faults.wrongChecksum);
  EXPECT_EQ(options->faults.delayMs, 30);
  EXPECT_EQ(options->exitAfterIdleSeconds, 20);
}

TEST(SimOptions, FirmwareTakesThreeOrFourNumbers) {
  std::string error;
  // Each number of the version becomes one byte, and a leading zero as in 09 is accepted.
  const auto three = parse({"--pty", "--firmware", "1.2.9"}, error);
  ASSERT_TRUE(three.has_value()) << error;
  EXPECT_EQ(three->firmware, (Bytes{1, 2, 9}));
  const auto four = parse({"--pty", "--firmware", "0.09.6.2"}, error);
  ASSERT_TRUE(four.has_value()) << error;
  EXPECT_EQ(four->firmware, (Bytes{0, 9, 6, 2}));
}

struct ActionCase {
  std::vector<std::string> arguments;
  SimOptions::Action action;
};

TEST(SimOptions, HelpVersionAndListNeedNoFrontEnd) {
  // --version together with --pty still gives Version, so a one-shot action wins over serving; a
  // lone --pty serves.
  const ActionCase cases[] = {
      {{"--help"}, SimOptions::Action::Help},
      {{"--pty", "--version"}, SimOptions::Action::Version},
      {{"--list-models"}, SimOptions::Action::ListModels},
      {{"--man"}, SimOptions::Action::Manual},
      {{"--pty"}, SimOptions::Action::Serve},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto options = parse(c.arguments, error);
    ASSERT_TRUE(options.has_value()) << c.arguments[0] << ": " << error;
    EXPECT_EQ(options->action, c.action) << c.arguments[0];
  }
}

struct ErrorCase {
  std::vector<std::string> arguments;
  const char* error;
};

TEST(SimOptions, ManyPrintersByAddressOrCount) {
  std::string error;
  // --listen may repeat, keeping the given order; --count instead runs several printers from one
  // address.
  const auto repeated = parse({"--listen", "127.0.0.1:0", "--listen", "127.0.0.1:9101"}, error);
  ASSERT_TRUE(repeated.has_value()) << error;
  EXPECT_EQ(repeated->listen, (std::vector<SimOptions::ListenAddress>{{"127.0.0.1", 0}, {"127.0.0.1", 9101}}));
  const auto counted = parse({"--listen", "127.0.0.1:9100", "--count", "32"}, error);
  ASSERT_TRUE(counted.has_value()) << error;
  EXPECT_EQ(counted->count, 32);
}

TEST(SimOptions, RefusesWhatItCannotCarryOut) {
  // --count takes 1 to 256 and exactly one --listen, and with port 65535 a second printer would
  // pass 65535. Firmware numbers above 255 are refused, as are versions with fewer than three
  // numbers, more than four, or an empty one.
  const ErrorCase cases[] = {
      {{}, "choose --listen HOST:PORT or --pty"},
      {{"--listen", "127.0.0.1:9100", "--pty"}, "--listen and --pty exclude each other"},
      {{"--listen", "127.0.0.1"}, "--listen needs HOST:PORT, not 127.0.0.1"},
      {{"--listen", ":9100"}, "--listen needs HOST:PORT, not :9100"},
      {{"--listen", "127.0.0.1:65536"}, "--listen needs HOST:PORT, not 127.0.0.1:65536"},
      {{"--pty", "--model", "Oak"}, "unknown model Oak (see --list-models)"},
      {{"--pty", "--fault", "slow"}, "unknown fault slow"},
      {{"--pty", "--exit-after-idle", "0"}, "--exit-after-idle needs a number of seconds, not 0"},
      {{"--pty", "--journal"}, "--journal needs a value"},
      {{"--pty", "--state"}, "--state needs a value"},
      {{"--pty", "--print-dir"}, "--print-dir needs a value"},
      {{"--pty", "--colour"}, "unknown option --colour"},
      {{"--pty", "--firmware", "1.2"}, "--firmware needs a version such as 1.2.9, not 1.2"},
      {{"--pty", "--firmware", "1.256.0"}, "--firmware needs a version such as 1.2.9, not 1.256.0"},
      {{"--pty", "--firmware", "1..0"}, "--firmware needs a version such as 1.2.9, not 1..0"},
      {{"--pty", "--firmware", "1.2.3.4.5"}, "--firmware needs a version such as 1.2.9, not 1.2.3.4.5"},
      {{"--listen", "127.0.0.1:0", "--count", "0"}, "--count needs a number of printers from 1 to 256, not 0"},
      {{"--pty", "--count", "2"}, "--count needs exactly one --listen HOST:PORT"},
      {{"--listen", "127.0.0.1:0", "--listen", "127.0.0.1:0", "--count", "2"},
       "--count needs exactly one --listen HOST:PORT"},
      {{"--listen", "127.0.0.1:65535", "--count", "2"}, "--count runs past port 65535"},
  };
  for (const auto& c : cases) {
    std::string error;
    // On a refusal no options come back, and error holds the exact message.
    EXPECT_FALSE(parse(c.arguments, error).has_value()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace vorn::sim
