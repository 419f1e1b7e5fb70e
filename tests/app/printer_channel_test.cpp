/*
 * Checks protocol detection for four models on a network port. Opening the key channel and
 * detecting must give each model its language and store it as the current protocol. Redetection
 * must then report a pair of language names. Each loop pass builds its own engine, transport
 * factory and program, torn down at the end of the pass.
 */
#include "app/printer_channel.h"

#include <gtest/gtest.h>

#include "app/printer_selection.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

struct ProtocolCase {
  const char* model;
  int protocol;
  const char* name;
};

// Single-language models take their configured language; two-language models
// are asked on the open port (Laurel answers the protocol question, Hawthorn
// names its language through "ppl").
TEST(PrinterChannel, SelectedModelsSpeakTheirLanguage) {
  for (const ProtocolCase c :
       {ProtocolCase{"Laurel", kProtocolCpcl, "CPCL"}, ProtocolCase{"Hawthorn", kProtocolTspl, "TSPL"},
        ProtocolCase{"Pine", kProtocolEsc, "ESC"}, ProtocolCase{"Juniper", kProtocolZpl, "ZPL"}}) {
    SCOPED_TRACE(c.model);
    const sim::ModelProfile* profile = sim::FindProfile(c.model);
    ASSERT_NE(profile, nullptr);
    sim::PrinterEngine engine(*profile);
    test::SimTransportFactory transports(engine);
    test::AppFixture fixture;
    fixture.transports = &transports;
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({c.model, "NET", "NET,127.0.0.1:9100", "0"});
    const auto channel = MakeKeyChannel(app);
    // Detection asks over the channel, so it must be open first.
    ASSERT_TRUE(channel->KeyOpen());
    EXPECT_EQ(DetectCurrentProtocol(app, *channel), c.protocol);
    EXPECT_EQ(app.printer.CurProtocolType, c.protocol);
    // The first name is the same for every model; only the second follows the detected language.
    EXPECT_EQ(RedetectProtocolType(app, *channel),
              (std::pair<std::string, std::string>{"TSPL,ProtocolType(03_01)",
                                                   std::string(c.name) + ",ProtocolType(03_02)"}));
  }
}

}  // namespace
}  // namespace vorn
