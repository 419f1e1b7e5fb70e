/*
 * Tests the diagnostic command console against a simulated printer and against scripted
 * transports. sendOnce and repeatTick write a byte page, then wait a fixed time and read up to a
 * requested length. read drains the port and closes it. SimConsole wires one engine, a transport
 * factory, the selected printer, a virtual clock that records sleeps, and the printer library into
 * a console, and create() must succeed before any send. The tests check what the engine journaled,
 * which sleeps were recorded, how many opens happened and whether the port is held between calls.
 */
#include "diag/command_console.h"

#include <gtest/gtest.h>

#include <optional>

#include "device/result_codes.h"
#include "diag/console_input.h"
#include "protocol/channel_fixture.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

using sim::CommandKind;

// The console on the virtual printer of an ESC model, through the ESC
// back-end's own printer object.
struct SimConsole {
  // EXPECT_EQ is non-fatal, so a failed create() is reported here but the test goes on and its
  // later expectations show the effects.
  SimConsole() { EXPECT_EQ(console.create(), kPrtOk); }

  // The lookup result is dereferenced without a check, so the fixture relies on the named profile
  // being found.
  sim::PrinterEngine engine{*sim::FindProfile("Linden")};
  test::SimTransportFactory transports{engine};
  SelectedPrinter selected;
  VirtualClock clock;
  // Members are initialized in declaration order, so the engine, transports, selection and clock
  // already exist when printers and console take references to them.
  PrinterLib printers{transports, selected, clock};
  CommandConsole console{printers, selected, clock};
};

TEST(CommandConsole, SendsThePageAndShowsTheAnswerAfterItsWait) {
  SimConsole sim;
  // One page may mix 0x-prefixed, comma-separated items with space-separated ones; this page
  // yields six bytes: 1B 1B 08 10 04 01.
  const HexPage page = CreateSendByteArray("0x1B,0x1B,0x08 10 04 01");
  ASSERT_FALSE(page.error);
  const CommandConsole::Step step = sim.console.sendOnce(page.bytes, true, 256);
  ASSERT_TRUE(step.opened());
  // The protocol question answers the ESC code, the status request one byte.
  EXPECT_EQ(BytesToHex(step.received), "00 12 ");
  // With reading requested, exactly one sleep of kSendReadWaitMs lies between the write and the
  // read.
  EXPECT_EQ(sim.clock.sleeps(), std::vector<int>{CommandConsole::kSendReadWaitMs});
  EXPECT_EQ(sim.engine.journal().received(), page.bytes);
  // A successful send leaves the port open for the next call.
  EXPECT_TRUE(sim.console.portOpen());
}

TEST(CommandConsole, ReadsNoMoreThanTheReadLength) {
  SimConsole sim;
  // The read length of 2 cuts the answer to the dpi key query to two bytes.
  const CommandConsole::Step step = sim.console.sendOnce(BuildKeyGetVal("\"dpi\""), true, 2);
  EXPECT_EQ(step.received.size(), 2u);
}

TEST(CommandConsole, UnknownBytesAreDataAndBringNothing) {
  SimConsole sim;
  // ESC @ followed by 'A' is recorded by the engine as plain data and gets no answer, yet the send
  // still counts as opened.
  const CommandConsole::Step step = sim.console.sendOnce(Bytes{0x1B, 0x40, 0x41}, true, 256);
  EXPECT_TRUE(step.opened());
  EXPECT_TRUE(step.received.empty());
  ASSERT_FALSE(sim.engine.journal().commands().empty());
  EXPECT_EQ(sim.engine.journal().commands().back().kind, CommandKind::Data);
}

// The window confirms a send (and counts a repeat) as soon as the bytes are
// out, before the wait for the answer.
TEST(CommandConsole, ConfirmsTheWriteBeforeWaitingForTheAnswer) {
  struct Case {
    const char* name;
    bool repeat;
    int wait;
  };
  const Case cases[] = {
      {"single send", false, CommandConsole::kSendReadWaitMs},
      {"repeat tick", true, CommandConsole::kRepeatReadWaitMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimConsole sim;
    std::optional<std::size_t> waitsWhenWritten;
    Bytes receivedWhenWritten;
    // The console calls this once the bytes are written; it snapshots the sleep count and the
    // journal so the test can prove the write came before any wait.
    const auto written = [&] {
      waitsWhenWritten = sim.clock.sleeps().size();
      receivedWhenWritten = sim.engine.journal().received();
    };
    const Bytes status{0x10, 0x04, 0x02};
    const CommandConsole::Step step = c.repeat ? sim.console.repeatTick(status, true, 256, written)
                                               : sim.console.sendOnce(status, true, 256, written);
    // Zero sleeps at the callback means the confirmation came before the read wait.
    EXPECT_EQ(waitsWhenWritten, std::optional<std::size_t>{0});
    EXPECT_EQ(receivedWhenWritten, status);
    EXPECT_EQ(sim.clock.sleeps(), std::vector<int>{c.wait});
    EXPECT_EQ(BytesToHex(step.received), "12 ");
  }
}

// The port a send opened stays open for the next send and for the repeat; the
// read button and a stop close it.
TEST(CommandConsole, HoldsThePortFromASendUntilAReadOrAStop) {
  SimConsole sim;
  // Without reading there is no wait, and the second send reuses the held port, so two sends cost
  // one open.
  static_cast<void>(sim.console.sendOnce(Bytes{0x1B, 0x40}, false, 256));
  static_cast<void>(sim.console.sendOnce(Bytes{0x1B, 0x40}, false, 256));
  EXPECT_EQ(sim.transports.opens(), 1);
  EXPECT_TRUE(sim.clock.sleeps().empty());

  for (int tick = 0; tick < 3; ++tick) {
    const CommandConsole::Step step = sim.console.repeatTick(Bytes{0x10, 0x04, 0x02}, true, 256);
    EXPECT_EQ(BytesToHex(step.received), "12 ");
  }
  EXPECT_EQ(sim.console.repeatCount(), 3);
  EXPECT_EQ(sim.transports.opens(), 1);
  // Each repeat tick waits the 100 ms repeat time once.
  EXPECT_EQ(sim.clock.sleeps(), (std::vector<int>{100, 100, 100}));

  // read closes the held port, so the following send must open again, which brings the open count
  // to 2.
  const CommandConsole::Step read = sim.console.read(256);
  EXPECT_TRUE(read.received.empty());
  EXPECT_FALSE(sim.console.portOpen());
  static_cast<void>(sim.console.sendOnce(Bytes{0x1B, 0x40}, false, 256));
  EXPECT_EQ(sim.transports.opens(), 2);
  // close() is the stop path and also leaves the port closed.
  sim.console.close();
  EXPECT_FALSE(sim.console.portOpen());
}

// The read button reads twice, waiting 100 ms after each read that falls short.
TEST(CommandConsole, ReadButtonTriesTwiceAndClosesThePort) {
  test::ScriptedFactory transports;
  // Each read takes the next scripted piece: the first gets two bytes and the second gets none;
  // the third piece stays unread because the button stops after two reads.
  transports.script->pieces = {Bytes{0x01, 0x02}, Bytes{}, Bytes{0x03}};
  SelectedPrinter selected;
  VirtualClock clock;
  PrinterLib printers(transports, selected, clock);
  CommandConsole console(printers, selected, clock);
  ASSERT_EQ(console.create(), kPrtOk);
  const CommandConsole::Step step = console.read(4);
  EXPECT_EQ(step.received, (Bytes{0x01, 0x02}));
  EXPECT_EQ(transports.script->reads, 2);
  // Both reads fell short of the four bytes asked for (2 and then 0), so each one is followed by a
  // 100 ms wait.
  EXPECT_EQ(clock.sleeps(), (std::vector<int>{100, 100}));
  EXPECT_FALSE(console.portOpen());
}

TEST(CommandConsole, APortThatDoesNotOpenIsReportedAndNothingIsSent) {
  test::ScriptedFactory transports;
  // The scripted port refuses to open with kPrtPortBusy.
  transports.script->openResult = kPrtPortBusy;
  SelectedPrinter selected;
  VirtualClock clock;
  PrinterLib printers(transports, selected, clock);
  CommandConsole console(printers, selected, clock);
  ASSERT_EQ(console.create(), kPrtOk);
  const CommandConsole::Step step = console.sendOnce(Bytes{0x1B, 0x40}, true, 256);
  // The open failure is carried in Step::openResult; no write happens, no wait happens and the
  // port stays closed.
  EXPECT_EQ(step.openResult, kPrtPortBusy);
  EXPECT_TRUE(transports.script->writes.empty());
  EXPECT_TRUE(clock.sleeps().empty());
  EXPECT_FALSE(console.portOpen());
}

}  // namespace
}  // namespace vorn
