/*
 * Tests how the Ethernet settings of the "Hornbeam" model are turned into values to send, parsed
 * from the printer's answers and exchanged over a channel. The pure helpers are checked first from
 * case tables: which named values are sent, how an address answer splits into four octets, and how
 * the DHCP word maps to an index. The read and set calls then run against HornbeamPrinter, a
 * simulated printer whose engine holds the starting values and journals every command. A
 * ScriptedChannel stands in where the port must fail to open or a write must fail.
 */
#include "params/ethernet_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/channel_fixture.h"

namespace vorn {
namespace {

using test::KeyLine;

// Four filled octets per address, so any case that empties one octet differs from these in that
// field alone.
const AddressFields kFilledIp = {"192", "0", "2", "7"};
const AddressFields kFilledMask = {"255", "255", "255", "0"};
const AddressFields kFilledGateway = {"192", "0", "2", "1"};

TEST(EthernetSettings, ValuesToSendFollowTheDhcpStateAndTheFilledFields) {
  struct Case {
    const char* what;
    EthernetFields fields;
    std::vector<NamedValueToSend> sent;
  };
  // With DHCP on or off, the eth_dhcp value is expected in every case, even when nothing else is
  // filled.
  const NamedValueToSend dhcpOn{"\"eth_dhcp\"", "ON", true};
  const NamedValueToSend dhcpOff{"\"eth_dhcp\"", "OFF", true};
  // Each address is expected with a point after every octet, including the last: "192.0.2.7.".
  const NamedValueToSend ip{"\"eth_ip\"", "192.0.2.7."};
  const NamedValueToSend mask{"\"eth_mask\"", "255.255.255.0."};
  const NamedValueToSend gateway{"\"eth_gateway\"", "192.0.2.1."};
  // With DHCP on, the IP address is left out but the mask and gateway are still sent. An empty or
  // blank octet drops only its own address, and the others keep their order.
  const Case cases[] = {
      {"DHCP on: no address, mask and gateway",
       {kDhcpOn, kFilledIp, kFilledMask, kFilledGateway},
       {dhcpOn, mask, gateway}},
      {"DHCP off: every address", {kDhcpOff, kFilledIp, kFilledMask, kFilledGateway}, {dhcpOff, ip, mask, gateway}},
      {"an empty IP octet", {kDhcpOff, {"192", "0", "", "7"}, kFilledMask, kFilledGateway}, {dhcpOff, mask, gateway}},
      {"a blank IP octet", {kDhcpOff, {"192", "0", "2", "  "}, kFilledMask, kFilledGateway}, {dhcpOff, mask, gateway}},
      {"an empty mask octet, DHCP on",
       {kDhcpOn, kFilledIp, {"255", "", "255", "0"}, kFilledGateway},
       {dhcpOn, gateway}},
      {"an empty gateway octet, DHCP off",
       {kDhcpOff, kFilledIp, kFilledMask, {"", "0", "2", "1"}},
       {dhcpOff, ip, mask}},
      {"nothing filled", {kDhcpOff, {}, {}, {}}, {dhcpOff}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EthernetValuesToSend(c.fields), c.sent) << c.what;
  }
}

// An answer is accepted only when it is longer than six characters and splits into exactly four
// parts on points. "1.2.3." has six characters and is refused, and "192.0.2.87." has an empty
// fifth part and is refused. "1..2.3456" is accepted with an empty second part, so the parts
// themselves are not checked.
TEST(EthernetSettings, AnAddressAnswerFillsTheFieldsOnlyWhenLongerThanSixAndInFourParts) {
  struct Case {
    std::string_view answer;
    std::optional<AddressFields> fields;
  };
  const Case cases[] = {
      {"192.0.2.87", AddressFields{"192", "0", "2", "87"}},
      {"1.2.3.4", AddressFields{"1", "2", "3", "4"}},
      {"1.2.3.", std::nullopt},
      {"1.2.34", std::nullopt},
      {"", std::nullopt},
      {"192.0.2", std::nullopt},
      {"192.0.2.87.", std::nullopt},
      {"10.0.0.1.5", std::nullopt},
      {"no address", std::nullopt},
      {"1..2.3456", AddressFields{"1", "", "2", "3456"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitAddressAnswer(c.answer), c.fields) << c.answer;
  }
}

// Only the exact lowercase word "off" selects OFF: "OFF", "off " and "" all fall back to ON. The
// address fields are enabled only while DHCP is off.
TEST(EthernetSettings, TheDhcpWordSelectsOffOnlyWhenItIsOff) {
  EXPECT_EQ(DhcpIndexOfWord("on"), kDhcpOn);
  EXPECT_EQ(DhcpIndexOfWord("off"), kDhcpOff);
  for (std::string_view other : {"", "OFF", "auto", "off "}) EXPECT_EQ(DhcpIndexOfWord(other), kDhcpOn) << other;
  EXPECT_FALSE(AddressFieldsEnabled(kDhcpOn));
  EXPECT_TRUE(AddressFieldsEnabled(kDhcpOff));
}

// The Ethernet model's virtual printer, with the values the tests start from.
struct HornbeamPrinter : test::SimChannel {
  // The engine starts with DHCP off and all three addresses set, so a read has a value for every
  // field.
  HornbeamPrinter() : test::SimChannel(*sim::FindProfile("Hornbeam")) {
    parts.selected.PrtBasName = "Hornbeam";
    engine.setValue("eth_dhcp", "off");
    engine.setValue("eth_ip", "192.0.2.87");
    engine.setValue("eth_mask", "255.255.255.0");
    engine.setValue("eth_gateway", "192.0.2.254");
  }
  // Keeps only the SetVal commands, as name=value in journal order, so the other traffic on the
  // channel does not enter the comparison.
  std::vector<std::string> setVals() const {
    std::vector<std::string> sent;
    for (const sim::JournalEntry& entry : engine.journal().commands()) {
      if (entry.kind == sim::CommandKind::SetVal) sent.push_back(entry.name + "=" + entry.value);
    }
    return sent;
  }
};

TEST(EthernetSettings, ReadsThePrintersSettingsIntoTheFields) {
  HornbeamPrinter printer;
  EthernetFields fields;
  ASSERT_TRUE(ReadEthernetSettings(printer.channel, "Hornbeam", fields));
  EXPECT_EQ(fields,
            (EthernetFields{kDhcpOff, {"192", "0", "2", "87"}, {"255", "255", "255", "0"}, {"192", "0", "2", "254"}}));
  EXPECT_TRUE(printer.parts.errorBoxes().empty());
}

// Each answer is checked on its own: the rejected IP and mask leave their fields unchanged, while
// the gateway is still read and overwritten.
TEST(EthernetSettings, ShortOrMalformedAnswersLeaveTheirFieldsAsTheyWere) {
  HornbeamPrinter printer;
  printer.engine.setValue("eth_dhcp", "dynamic");
  printer.engine.setValue("eth_ip", "1.2.3.");
  printer.engine.setValue("eth_mask", "255.255.255.0.0");
  const EthernetFields before{kDhcpOff, {"10", "0", "0", "5"}, {"255", "0", "0", "0"}, {"10", "0", "0", "1"}};
  EthernetFields fields = before;
  ASSERT_TRUE(ReadEthernetSettings(printer.channel, "Hornbeam", fields));
  EXPECT_EQ(fields.dhcpIndex, kDhcpOn) << "a word other than \"off\" selects ON";
  EXPECT_EQ(fields.ip, before.ip) << "6 characters hold no address";
  EXPECT_EQ(fields.mask, before.mask) << "five parts are no address";
  EXPECT_EQ(fields.gateway, (AddressFields{"192", "0", "2", "254"}));
}

// With DHCP on, exactly three command lines go out, in the order dhcp, mask, gateway. The DHCP
// word travels in lowercase here.
TEST(EthernetSettings, SetSendsTheValuesOnTheWireAndTheyReadBack) {
  HornbeamPrinter printer;
  const EthernetFields typed{kDhcpOn, {"10", "1", "1", "9"}, {"255", "255", "0", "0"}, {"10", "1", "1", "1"}};
  ASSERT_TRUE(SetEthernetSettings(printer.channel, "Hornbeam", typed));
  Bytes expected = KeyLine("setval \"eth_dhcp\" \"on\"\r\n");
  AppendBytes(expected, KeyLine("setval \"eth_mask\" \"255.255.0.0.\"\r\n"));
  AppendBytes(expected, KeyLine("setval \"eth_gateway\" \"10.1.1.1.\"\r\n"));
  EXPECT_EQ(printer.engine.journal().received(), expected) << "with DHCP on the IP address is not sent";

  EthernetFields reread;
  ASSERT_TRUE(ReadEthernetSettings(printer.channel, "Hornbeam", reread));
  EXPECT_EQ(reread,
            (EthernetFields{kDhcpOn, {"192", "0", "2", "87"}, {"255", "255", "0", "0"}, {"10", "1", "1", "1"}}));
}

// The mask with one empty octet and the all-empty gateway are both dropped, so only two SetVals
// remain. The engine stores the IP without its trailing point.
TEST(EthernetSettings, SetWithDhcpOffSendsTheIpAddressWithAPointAfterEveryOctet) {
  HornbeamPrinter printer;
  const EthernetFields typed{kDhcpOff, {"10", "1", "1", "9"}, {"255", "255", "0", ""}, {"", "", "", ""}};
  ASSERT_TRUE(SetEthernetSettings(printer.channel, "Hornbeam", typed));
  EXPECT_EQ(printer.setVals(), (std::vector<std::string>{"eth_dhcp=off", "eth_ip=10.1.1.9."}));
  EXPECT_EQ(printer.engine.value("eth_ip"), "10.1.1.9");
}

// A model name other than "Hornbeam" makes both calls return false before anything reaches the
// printer, and the fields stay as they were.
TEST(EthernetSettings, AnotherModelExchangesNothing) {
  HornbeamPrinter printer;
  EthernetFields fields{kDhcpOff, kFilledIp, kFilledMask, kFilledGateway};
  EXPECT_FALSE(ReadEthernetSettings(printer.channel, "Hawthorn", fields));
  EXPECT_FALSE(SetEthernetSettings(printer.channel, "Hawthorn", fields));
  EXPECT_EQ(fields, (EthernetFields{kDhcpOff, kFilledIp, kFilledMask, kFilledGateway}));
  EXPECT_TRUE(printer.engine.journal().received().empty());
}

// The port fails to open on both calls, and each call adds exactly one error box, two in all. The
// fields stay untouched and no bytes are written.
TEST(EthernetSettings, APortThatDoesNotOpenIsReportedOnceAndChangesNothing) {
  test::ScriptedChannel printer;
  printer.script.openResult = kPrtPortBusy;
  EthernetFields fields{kDhcpOff, kFilledIp, kFilledMask, kFilledGateway};
  EXPECT_FALSE(ReadEthernetSettings(printer.channel, "Hornbeam", fields));
  EXPECT_FALSE(SetEthernetSettings(printer.channel, "Hornbeam", fields));
  EXPECT_EQ(fields, (EthernetFields{kDhcpOff, kFilledIp, kFilledMask, kFilledGateway}));
  EXPECT_EQ(printer.parts.errorBoxes(), (std::vector<std::string>{"_Err_OpenPort:-4", "_Err_OpenPort:-4"}));
  EXPECT_TRUE(printer.script.writes.empty());
}

// A write failure only makes the set call return false; unlike an open failure, it shows no error
// box.
TEST(EthernetSettings, AFailedSendIsToldToTheCaller) {
  test::ScriptedChannel printer;
  printer.script.writeResult = kPrtDisconnected;
  EXPECT_FALSE(SetEthernetSettings(printer.channel, "Hornbeam", {kDhcpOff, kFilledIp, kFilledMask, kFilledGateway}));
  EXPECT_TRUE(printer.parts.errorBoxes().empty()) << "setting reports nothing itself";
}

}  // namespace
}  // namespace vorn
