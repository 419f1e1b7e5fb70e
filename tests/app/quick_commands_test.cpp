#include "app/quick_commands.h"

#include <gtest/gtest.h>

#include "app/printer_channel.h"
#include "app/printer_selection.h"
#include "app/quick_action.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

// One quick action on a virtual printer of `model` reached over a port only
// one opener may hold, as a USB printer or a serial line is.
class QuickCommandRun {
 public:
  explicit QuickCommandRun(const std::string& model) : engine_(*sim::FindProfile(model)), transports_(engine_) {
    transports_.setExclusive(true);
    fixture_.transports = &transports_;
    fixture_.copyShippedData();
    App& app = fixture_.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({model, "NET", "NET,127.0.0.1:9100", "0"});
    channel_ = MakeKeyChannel(app);
  }

  // Runs the common start and the command; the journal from the command on.
  std::vector<sim::JournalEntry> run(QuickCommand command, std::initializer_list<bool> answers = {}) {
    fixture_.boxes.answerQuestions(answers);
    if (!StartQuickAction(fixture_.app(), *channel_).proceed) return {};
    engine_.setFaults(commandFaults_);
    const std::size_t from = engine_.journal().commands().size();
    RunQuickCommand(fixture_.app(), *channel_, command);
    const auto& commands = engine_.journal().commands();
    return {commands.begin() + static_cast<std::ptrdiff_t>(from), commands.end()};
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> shown;
    for (const auto& box : fixture_.boxes.shown()) {
      if (box.kind == ScriptedMessageBoxes::Kind::Error) shown.push_back(box.text);
    }
    return shown;
  }
  const std::vector<ScriptedMessageBoxes::Shown>& shown() const { return fixture_.boxes.shown(); }
  // The connection drops before the button's own step.
  void dropConnectionAtTheCommand() { commandFaults_.disconnectAfter = 0; }
  // Another opener can take the port: the action left it closed.
  bool portReleased() { return transports_.create(PortSpec{})->open() == kPrtOk; }

 private:
  sim::PrinterEngine engine_;
  test::SimTransportFactory transports_;
  test::AppFixture fixture_;
  std::unique_ptr<KeyChannel> channel_;
  sim::SimFaults commandFaults_;
};

std::string Raw(const sim::JournalEntry& entry) { return std::string(entry.raw.begin(), entry.raw.end()); }

// A printer outside every list gets the fixed commands; an ESC printer of
// the Poplar family its own bytes; the named-value printers and the Rowan
// families their key actions.
TEST(QuickCommands, SendTheCommandTheModelCallsFor) {
  struct Case {
    std::string model;
    QuickCommand command;
    std::string sent;
  };
  const Case cases[] = {
      {"Hornbeam", QuickCommand::kPrintConfigInfo, "SELFTEST\r\n"},
      {"Hornbeam", QuickCommand::kStartLearn, "ZZZLEARN\r\n"},
      {"Hornbeam", QuickCommand::kModelTest, "ZZZDENSITYTST\r\n"},
      {"Hornbeam", QuickCommand::kFactorySetting, "\x1B\x21\x52"},
      {"Poplar", QuickCommand::kPrintConfigInfo, std::string("\x1D\x28\x41\x02\x00\x00\x01", 7)},
      {"Poplar", QuickCommand::kFactorySetting, "\x1B\x1B\x20"},
      {"Poplar", QuickCommand::kModelTest, "\x1B\x1B\x04"},
      {"Hornbeam", QuickCommand::kFrontLearn, "\x1B\x1C& V1 getval \"front_ad\"\r\n"},
      {"Hawthorn", QuickCommand::kPrintConfigInfo, "\x1B\x1C& V1 do \"configguration_page\"\r\n"},
      {"Hawthorn", QuickCommand::kStartLearn, "\x1B\x1C& V1 do \"calibrate_sensor\"\r\n"},
      {"Hawthorn", QuickCommand::kModelTest, "\x1B\x1C& V1 do \"tph_test_page\"\r\n"},
      {"Laurel", QuickCommand::kPrintConfigInfo, "\x1B\x1C& V1 do \"configguration_page\"\r\n"},
      {"Laurel", QuickCommand::kFactorySetting, "\x1B\x1C& V1 do \"factory_default\"\r\n"},
      {"Laurel", QuickCommand::kFrontLearn, "\x1B\x1C& V1 getval \"front_ad\"\r\n"},
  };
  for (const Case& c : cases) {
    QuickCommandRun run(c.model);
    const auto sent = run.run(c.command, {true});
    ASSERT_EQ(sent.size(), 1u) << c.model << " " << static_cast<int>(c.command) << " "
                               << (run.errors().empty() ? "" : run.errors()[0]);
    EXPECT_EQ(Raw(sent[0]), c.sent) << c.model << " " << static_cast<int>(c.command);
    // Laurel speaks CPCL: its key action opens the port through another
    // back-end, which an exclusive port refuses while the TSPL port is held.
    EXPECT_TRUE(run.errors().empty()) << c.model << ": " << (run.errors().empty() ? "" : run.errors()[0]);
    EXPECT_TRUE(run.portReleased()) << c.model << " " << static_cast<int>(c.command);
  }
}

// Front learning that never reached the printer is not reported as complete.
TEST(QuickCommands, FrontLearningThatCouldNotBeSentSaysSo) {
  for (const char* model : {"Hornbeam", "Laurel"}) {
    QuickCommandRun run(model);
    run.dropConnectionAtTheCommand();
    EXPECT_TRUE(run.run(QuickCommand::kFrontLearn, {true}).empty()) << model;
    ASSERT_EQ(run.errors().size(), 1u) << model;
    EXPECT_EQ(run.errors()[0].rfind("Sending data to the printer failed", 0), 0u) << model << ": " << run.errors()[0];
    for (const auto& box : run.shown()) EXPECT_NE(box.text, "Front sensor learning is complete.") << model;
    EXPECT_TRUE(run.portReleased()) << model;
  }
}

TEST(QuickCommands, ACancelledFactoryResetSendsNothingAndClosesThePort) {
  QuickCommandRun run("Hornbeam");
  EXPECT_TRUE(run.run(QuickCommand::kFactorySetting, {false}).empty());
  EXPECT_TRUE(run.portReleased());
}

TEST(QuickCommands, ButtonNamesMapToTheirCommands) {
  EXPECT_EQ(QuickCommandOf("btnPrintConfigInfo"), QuickCommand::kPrintConfigInfo);
  EXPECT_EQ(QuickCommandOf("btnFactorySetting"), QuickCommand::kFactorySetting);
  EXPECT_EQ(QuickCommandOf("btnPrintText"), std::nullopt);
}

}  // namespace
}  // namespace vorn
