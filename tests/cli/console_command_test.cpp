/*
 * Runs the console command against a simulated printer, once per case, and checks three things:
 * its exit code, its error stream, and whether the printer received any byte. Each case builds its
 * own temporary directory, printer engine, transport factory, port registry and virtual clock, so
 * no case sees another's state. Stdout and stderr go to temporary files that are read back after
 * the run.
 */
#include "cli/console_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/ini_file_access.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"

namespace vorn::cli {
namespace {

// Reads the whole stream from its start. The command has written to it and left the position at
// the end, so without the rewind nothing would be read.
std::string contentOf(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  return text;
}

// vornctl console's exit code follows what became of its bytes: a write the
// printer never took is a printer error, with or without a read after it.
TEST(VornctlConsole, ExitCodeFollowsTheWrite) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool dropped;  // the printer closes the connection before any byte arrives
    int exitCode;
    const char* inError;
  };
  const Case cases[] = {
      {"sent", {"console", "1B", "40"}, false, kExitOk, ""},
      {"sent and answered", {"console", "1B", "1B", "08", "--read", "4"}, false, kExitOk, ""},
      {"write failed", {"console", "1B", "40"}, true, kExitPrinterError, "sending failed with result"},
      {"write failed, then read",
       {"console", "1B", "1B", "08", "--read", "4"},
       true,
       kExitPrinterError,
       "sending failed with result"},
      {"text write failed", {"console", "--text", "SELFTEST"}, true, kExitPrinterError, "sending failed with result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    sim::SimFaults faults;
    // With disconnectAfter at 0 the engine drops the connection before receiving anything, which
    // the last check sees as an empty journal.
    if (c.dropped) faults.disconnectAfter = 0;
    sim::PrinterEngine engine(*sim::FindProfile("Linden"), faults);
    test::SimTransportFactory transports(engine);
    IniFiles ini;
    ComPortRegistry registry(ini, dir.dir() + "ComPorts.ini");
    VirtualClock clock;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> err(std::tmpfile(), std::fclose);
    VornctlContext context{out.get(), err.get(), transports, registry, clock, dir.dir()};

    EXPECT_EQ(RunConsoleCommand(c.words, "NET,192.0.2.1", context), c.exitCode);
    const std::string error = contentOf(err.get());
    // An empty inError is found at position 0 of any text, so for the successful cases this check
    // always passes.
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    EXPECT_EQ(engine.journal().received().empty(), c.dropped);
  }
}

}  // namespace
}  // namespace vorn::cli
