// Oak's set ends with "save_param", then a second for the printer to store
// its settings before the port is closed and "reset_printer" restarts it.
// Pinned on the virtual clock against the virtual printer: what happens on
// the port from "save_param" on, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/data_files.h"
#include "config/ini_file_access.h"
#include "models/commands_plugin.h"
#include "models/type_list.h"
#include "params/settings_engine.h"
#include "protocol/channel_fixture.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/timed_transport.h"

namespace vorn {
namespace {

using test::PortEvent;

TEST(OakSaveWait, TheSaveIsGivenASecondBeforeThePortClosesAndThePrinterRestarts) {
  sim::PrinterEngine engine(*sim::FindProfile("Hawthorn"));
  test::SimTransportFactory transports(engine);
  test::TimedTransportFactory timed(transports);
  test::ChannelParts parts(timed);
  parts.selected.PrtDefName = "Hawthorn";
  parts.selected.PrtBasName = "Hawthorn";
  IniFiles ini;
  FilesIni files(ini, std::string(VORN_SOURCE_DIR) + "/data/files/");
  files.addHook(std::make_unique<TypeListHook>());
  const CommandsPlugin plugin("/nonexistent/");
  const FamilyContext context{.prtDefName = "Hawthorn",
                              .prtBasName = "Hawthorn",
                              .typeList = [&files](std::string_view key) { return ReadTypeListKey(files, key); },
                              .langText = [](std::string_view key) { return std::string(key); },
                              .plugin = plugin,
                              .flags = FeatureFlags{},
                              .debugMode = false,
                              .detectProtocol = {}};
  SettingsEngine settings(MakeSettingsFamily("T_frmParaSet_Oak", context), parts.channel);
  // The main window leaves the port open when it opens the dialog.
  ASSERT_TRUE(parts.channel.KeyOpen());
  ASSERT_TRUE(settings.read().opened);

  timed.watch(parts.clock);
  ASSERT_EQ(settings.write().outcome, WriteOutcome::Sent);
  const std::vector<PortEvent>& events = timed.events();
  const auto save = std::find_if(events.begin(), events.end(),
                                 [](const PortEvent& event) { return event.what == R"(write do "save_param")"; });
  ASSERT_NE(save, events.end());
  std::vector<PortEvent> fromSave;
  for (auto event = save; event != events.end(); ++event) fromSave.push_back({event->atMs - save->atMs, event->what});
  EXPECT_EQ(fromSave, (std::vector<PortEvent>{{0, R"(write do "save_param")"},
                                              {1000, "close"},
                                              {1000, "open"},
                                              {1000, R"(write do "reset_printer")"},
                                              {1000, "close"}}));
  EXPECT_EQ(engine.savedSettings(), engine.settings()) << "the printer restarted from what it saved";
}

}  // namespace
}  // namespace vorn
