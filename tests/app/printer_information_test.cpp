/*
 * Checks the text shown by the printer information and status dialogs. It tests the pure
 * converters from raw answers to text first, then reads both dialogs from a virtual printer. One
 * fixture uses a model answering the version command with four bytes. The other uses a CPCL model
 * after a quick action asked its language over a port only one opener may hold; it checks the
 * reads still succeed without a box and free the port.
 */
#include "app/printer_information.h"

#include <gtest/gtest.h>

#include "app/printer_channel.h"
#include "app/printer_selection.h"
#include "app/quick_action.h"
#include "app/quick_commands.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

TEST(PrinterInformationText, VersionAnswers) {
  struct Case {
    Bytes answer;
    std::optional<std::string> shown;
  };
  // Three or four bytes form a version; a nonzero fourth byte adds ".Beta" and its value, while 0
  // adds nothing. Any other length gives no text.
  for (const Case& c : {Case{{1, 2, 3, 0}, "V 1.2.3"}, Case{{1, 2, 3, 5}, "V 1.2.3.Beta5"}, Case{{1, 2, 3}, "V 1.2.3"},
                        Case{{10, 0, 255}, "V 10.0.255"}, Case{{1, 2}, std::nullopt}, Case{{}, std::nullopt},
                        Case{{1, 2, 3, 4, 5}, std::nullopt}}) {
    EXPECT_EQ(VersionAnswerText(c.answer), c.shown) << c.answer.size();
  }
}

TEST(PrinterInformationText, JourneyInMetres) {
  // Read as four big-endian bytes, this is 10000.
  const Bytes tenThousand = {0x00, 0x00, 0x27, 0x10};
  // With true the count is millimetres, so 10000 gives 10 m; with false it is tripled first,
  // giving 30 m.
  EXPECT_EQ(JourneyText(tenThousand, true), "10 (m)");
  EXPECT_EQ(JourneyText(tenThousand, false), "30 (m)");
  EXPECT_EQ(JourneyText(Bytes{0, 0, 0, 0}, false), "0 (m)");
  EXPECT_EQ(JourneyText(Bytes{0, 0, 0, 1}, true), "0.001 (m)");
  // The largest four-byte count, 4294967295, keeps all three decimals.
  EXPECT_EQ(JourneyText(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, true), "4294967.295 (m)");
  EXPECT_EQ(JourneyText(Bytes{0x27, 0x10}, true), std::nullopt) << "fewer than four bytes are no length";
}

TEST(PrinterInformationText, MileageInMetres) {
  struct Case {
    std::string answer;
    std::optional<std::string> shown;
  };
  // The count is multiplied by 0.0254 and shown with at most two decimals, with trailing zeros
  // dropped. For example, 1000 gives 25.4, 152 gives 3.8608 shown as 3.86, and 1 gives 0.0254
  // shown as 0.03. Anything other than plain digits gives no text.
  for (const Case& c : {Case{"1000", "25.4m"}, Case{"0", "0m"}, Case{"1", "0.03m"}, Case{"152", "3.86m"},
                        Case{"", std::nullopt}, Case{"12a", std::nullopt}, Case{"1.5", std::nullopt}}) {
    EXPECT_EQ(MileageText(c.answer), c.shown) << c.answer;
  }
}

TEST(PrinterStatusText, SetBitsInTheTablesOrder) {
  // Only bytes 17 and 18 of the 20 are read, and byte 18's bits are listed before byte 17's.
  Bytes block(20, 0);
  block[18] = 0x06;
  block[17] = 0x30;
  EXPECT_EQ(StatusTextKeys(block),
            (std::vector<std::string>{"FormPrinterStatus_StandBy", "FormPrinterStatus_Printing",
                                      "FormPrinterStatus_IllegalCommand", "FormPrinterStatus_CoverOpen"}));
  block[17] = 0xC0;
  block[18] = 0x00;
  block[16] = 0xFF;
  block[19] = 0xFF;
  EXPECT_EQ(StatusTextKeys(block), std::vector<std::string>{}) << "bits 40 and 80 of byte 17 and other bytes";
  // A block of any length other than 20 is refused, whatever its bits.
  EXPECT_EQ(StatusTextKeys(Bytes(19, 0xFF)), std::nullopt);
  EXPECT_EQ(StatusTextKeys(Bytes(21, 0xFF)), std::nullopt);
}

// Every condition of the status block, in the order the list shows them: each
// bit alone gives its own text and nothing else, and all of them together
// give the whole list in this order.
TEST(PrinterStatusText, EveryBitHasItsTextInItsPlace) {
  struct Bit {
    std::size_t byte;
    std::uint8_t mask;
    const char* key;
  };
  // clang-format off
  const Bit table[] = {
      {18, 0x01, "FormPrinterStatus_HeadTooHot"},       {18, 0x02, "FormPrinterStatus_StandBy"},
      {18, 0x04, "FormPrinterStatus_Printing"},         {18, 0x08, "FormPrinterStatus_TOF_Error"},
      {18, 0x10, "FormPrinterStatus_LabelEnd"},         {18, 0x20, "FormPrinterStatus_RibbonEnd"},
      {18, 0x40, "FormPrinterStatus_LabelSeizing"},     {18, 0x80, "FormPrinterStatus_LabelJumpping"},
      {17, 0x01, "FormPrinterStatus_LabelCalibrating"}, {17, 0x02, "FormPrinterStatus_CutterError"},
      {17, 0x04, "FormPrinterStatus_FormError"},        {17, 0x08, "FormPrinterStatus_MemoryWriteError"},
      {17, 0x10, "FormPrinterStatus_IllegalCommand"},   {17, 0x20, "FormPrinterStatus_CoverOpen"},
  };
  // clang-format on
  Bytes all(20, 0);
  // Keys are collected in the table's order, so the combined block must list them in that same
  // order.
  std::vector<std::string> allKeys;
  for (const Bit& bit : table) {
    Bytes block(20, 0);
    block[bit.byte] = bit.mask;
    EXPECT_EQ(StatusTextKeys(block), std::vector<std::string>{bit.key}) << bit.key;
    all[bit.byte] |= bit.mask;
    allKeys.emplace_back(bit.key);
  }
  EXPECT_EQ(StatusTextKeys(all), allKeys);
}

// Both dialogs against a virtual Hornbeam: the version command's four bytes,
// the journey, the status block.
class PrinterInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.transports = &transports;
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({"Hornbeam", "NET", "NET,127.0.0.1:9100", "0"});
    channel = MakeKeyChannel(app);
  }
  std::string text(std::string_view key) { return fixture.app().ReadLangText(key); }

  // Declared before transports, which takes a reference to it, so member order makes the engine
  // exist first.
  sim::PrinterEngine engine{*sim::FindProfile("Hornbeam")};
  test::SimTransportFactory transports{engine};
  test::AppFixture fixture;
  std::unique_ptr<KeyChannel> channel;
};

TEST_F(PrinterInformationTest, ReadsVersionAndLengthAndClosesThePort) {
  const auto information = ReadPrinterInformation(fixture.app(), *channel, ShowsProduceDate(fixture.app()));
  ASSERT_TRUE(information.has_value());
  EXPECT_EQ(information->firmwareVersion, "V 2.0.3.Beta1");
  EXPECT_EQ(information->printLength, "120.63 (m)");
  EXPECT_TRUE(information->produceDate.empty());
  EXPECT_TRUE(fixture.boxes.shown().empty());
}

TEST_F(PrinterInformationTest, StatusListsTheSetConditionsOrTheReadError) {
  // "3006" yields the same four keys as the block with 0x30 in byte 17 and 0x06 in byte 18 above;
  // each key is followed by CR LF.
  engine.setValue("printer_status", "3006");
  EXPECT_EQ(ReadPrinterStatusText(fixture.app(), *channel),
            text("FormPrinterStatus_StandBy") + "\r\n" + text("FormPrinterStatus_Printing") + "\r\n" +
                text("FormPrinterStatus_IllegalCommand") + "\r\n" + text("FormPrinterStatus_CoverOpen") + "\r\n");
  // With the short-answer fault the status read fails, and the text becomes the read-error message
  // instead of a list.
  sim::SimFaults faults;
  ASSERT_TRUE(sim::AddFault(faults, "short-answer"));
  engine.setFaults(faults);
  EXPECT_EQ(ReadPrinterStatusText(fixture.app(), *channel), fixture.app().texts.text("_Err_ReadData"))
      << "19 bytes are no status";
}

// A printer speaking CPCL through the key channel: the quick action's common
// start asked its command language on the TSPL port, over a port only one
// opener may hold. The information and the status are read all the same,
// without an error box, and the port is free afterwards.
class CpclPrinterAfterAQuickAction : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only one opener may hold the port, so anything the quick action or a read leaves open would
    // make later opens fail.
    transports.setExclusive(true);
    fixture.transports = &transports;
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({"Laurel", "NET", "NET,127.0.0.1:9100", "0"});
    channel = MakeKeyChannel(app);
    // Both tests build on this state: the quick action's common start went ahead and left CPCL as
    // the current protocol.
    ASSERT_TRUE(StartQuickAction(app, *channel).proceed);
    ASSERT_EQ(app.printer.CurProtocolType, kProtocolCpcl);
  }
  // A fresh transport opening with kPrtOk shows nobody still holds the port.
  bool portReleased() { return transports.create(PortSpec{})->open() == kPrtOk; }

  sim::PrinterEngine engine{*sim::FindProfile("Laurel")};
  test::SimTransportFactory transports{engine};
  test::AppFixture fixture;
  std::unique_ptr<KeyChannel> channel;
};

TEST_F(CpclPrinterAfterAQuickAction, InformationReadsEveryRow) {
  ASSERT_TRUE(PrinterInformationAllowed(fixture.app()));
  const auto information = ReadPrinterInformation(fixture.app(), *channel, ShowsProduceDate(fixture.app()));
  ASSERT_TRUE(information.has_value());
  EXPECT_EQ(information->firmwareVersion, "Laurel 1.05.0");
  // The length comes in the mileage format: "m" without a space, two decimals.
  EXPECT_EQ(information->printLength, "3.86m");
  // The streamed text is only evaluated when the expectation fails, which is exactly when a box
  // exists.
  EXPECT_TRUE(fixture.boxes.shown().empty()) << fixture.boxes.shown().front().text;
  // No port error is left behind by the reads.
  EXPECT_EQ(fixture.app().printer.LastPortError, kPrtOk);
  EXPECT_TRUE(portReleased());
}

TEST_F(CpclPrinterAfterAQuickAction, StatusReadsTheBlock) {
  ASSERT_TRUE(PrinterInformationAllowed(fixture.app()));
  // "2002" sets only the stand-by and cover-open conditions.
  engine.setValue("printer_status", "2002");
  EXPECT_EQ(ReadPrinterStatusText(fixture.app(), *channel),
            fixture.app().ReadLangText("FormPrinterStatus_StandBy") + "\r\n" +
                fixture.app().ReadLangText("FormPrinterStatus_CoverOpen") + "\r\n");
  EXPECT_TRUE(fixture.boxes.shown().empty()) << fixture.boxes.shown().front().text;
  EXPECT_TRUE(portReleased());
}

}  // namespace
}  // namespace vorn
