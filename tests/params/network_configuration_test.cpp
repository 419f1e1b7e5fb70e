// A Hornbeam reaches its network settings two ways: the Ethernet dialog's
// named values and the parameter dialog's block. Against the virtual
// printer both show the one configuration the printer has, and a change made
// either way is what the other way reads next.
#include <gtest/gtest.h>

#include <string>

#include "params/ethernet_settings.h"
#include "params/named_value_fixture.h"

namespace vorn {
namespace {

struct HornbeamNetwork : test::NamedValueFixture {
  HornbeamNetwork() : test::NamedValueFixture("Hornbeam", "T_frmParaSet_Ash") {}

  // What the parameter dialog shows after reading the block.
  EthernetFields fromBlock() {
    EXPECT_FALSE(settings->read().failed);
    const SettingValues& values = family().values();
    const auto address = [&values](const char* prefix) {
      AddressFields fields;
      for (int octet = 0; octet < 4; ++octet) {
        fields[static_cast<std::size_t>(octet)] = values.text(prefix + std::to_string(octet + 1));
      }
      return fields;
    };
    return {values.index("cmbDHCP"), address("txtIP"), address("txtSubnet"), address("txtGateway")};
  }

  // What the Ethernet dialog shows after reading the named values.
  EthernetFields fromNamedValues() {
    EthernetFields fields;
    EXPECT_TRUE(ReadEthernetSettings(parts.channel, "Hornbeam", fields));
    return fields;
  }
};

TEST(NetworkConfiguration, BothDialogsShowThePrintersOneConfiguration) {
  HornbeamNetwork printer;
  const EthernetFields named = printer.fromNamedValues();
  EXPECT_EQ(named,
            (EthernetFields{kDhcpOff, {"192", "0", "2", "87"}, {"255", "255", "255", "0"}, {"192", "0", "2", "254"}}));
  EXPECT_EQ(printer.fromBlock(), named);
}

TEST(NetworkConfiguration, TheEthernetDialogsSetIsWhatTheParameterDialogReads) {
  HornbeamNetwork printer;
  const EthernetFields typed{kDhcpOff, {"10", "20", "30", "40"}, {"255", "255", "0", "0"}, {"10", "20", "0", "1"}};
  ASSERT_TRUE(SetEthernetSettings(printer.parts.channel, "Hornbeam", typed));
  EXPECT_EQ(printer.fromBlock(), typed);

  // DHCP on: the block keeps the address it had, with its switch at the first item.
  ASSERT_TRUE(SetEthernetSettings(printer.parts.channel, "Hornbeam", {kDhcpOn, {}, {}, {}}));
  const EthernetFields block = printer.fromBlock();
  EXPECT_EQ(block.dhcpIndex, kDhcpOn);
  EXPECT_EQ(block.ip, typed.ip);
}

TEST(NetworkConfiguration, TheParameterDialogsSetIsWhatTheEthernetDialogReads) {
  HornbeamNetwork printer;
  printer.fromBlock();
  ASSERT_EQ(printer.settings->change("txtIP4", "99"), std::nullopt);
  ASSERT_EQ(printer.settings->change("txtGateway3", "7"), std::nullopt);
  ASSERT_EQ(printer.settings->write().outcome, WriteOutcome::Sent);
  const EthernetFields named = printer.fromNamedValues();
  EXPECT_EQ(named.ip, (AddressFields{"192", "0", "2", "99"}));
  EXPECT_EQ(named.gateway, (AddressFields{"192", "0", "7", "254"}));
  EXPECT_EQ(named.dhcpIndex, kDhcpOff);
  // The block went to the saved settings, and so did the interface's values.
  EXPECT_EQ(printer.engine.savedSettings().values.at("eth_ip"), "192.0.2.99");
}

}  // namespace
}  // namespace vorn
