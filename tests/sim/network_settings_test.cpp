/*
 * Checks how network settings are accepted and stored. AcceptedNetworkValue decides which eth_
 * values pass and in what form. PrinterEngine stores an accepted value at once through its save
 * sink, and a refused value leaves the setting unchanged. In profiles whose parameter block holds
 * the network fields, the named values and the block are two views of one configuration: setting
 * either one changes the other, and a block write survives a reset.
 */
#include "sim/network_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/bytes.h"
#include "sim/param_block.h"
#include "sim/printer_engine.h"

namespace vorn::sim {
namespace {

TEST(SimNetworkSettings, TheInterfaceKeepsCheckedValuesInTheirPlainForm) {
  // One row: the setting name, the text sent, and the form AcceptedNetworkValue returns, or
  // nullopt when it refuses the value.
  struct Case {
    const char* name;
    const char* value;
    std::optional<std::string> kept;
  };
  const Case cases[] = {
      {"eth_dhcp", "on", "on"},
      {"eth_dhcp", "off", "off"},
      {"eth_dhcp", "OFF", std::nullopt},
      {"eth_dhcp", "", std::nullopt},
      {"eth_ip", "192.0.2.7.", "192.0.2.7"},
      {"eth_ip", "192.0.2.7", "192.0.2.7"},
      {"eth_mask", "255.255.255.000.", "255.255.255.0"},
      {"eth_gateway", "010.0.0.1", "10.0.0.1"},
      {"eth_ip", "192.0.2.256.", std::nullopt},
      {"eth_ip", "192.0.2.", std::nullopt},
      {"eth_ip", "192.0..7.", std::nullopt},
      {"eth_ip", "192.0.2.7..", std::nullopt},
      {"eth_ip", "192.0.2.7.8", std::nullopt},
      {"eth_ip", "1920.0.2.7", std::nullopt},
      {"eth_ip", " 192.0.2.7", std::nullopt},
      {"eth_ip", "a.b.c.d", std::nullopt},
      {"eth_mac", "00:1A:2B:10:00:01", std::nullopt},
  };
  for (const Case& c : cases) {
    // The streamed name and value identify the failing row, because the loop hides which case
    // failed.
    EXPECT_EQ(AcceptedNetworkValue(c.name, c.value), c.kept) << c.name << "=" << c.value;
  }
  EXPECT_TRUE(IsNetworkSetting("eth_gateway"));
  EXPECT_FALSE(IsNetworkSetting("wlan_ip"));
}

// Wraps one command text in the key-command prefix and a CR LF end, so the engine receives a
// complete line it can act on.
Bytes keyLine(const std::string& text) { return TextBytes("\x1B\x1C& V1 " + text + "\r\n"); }

TEST(SimNetworkSettings, ASetAddressIsSavedAtOnceAndARefusedOneChangesNothing) {
  PrinterEngine engine(*FindProfile("Hornbeam"));
  int saves = 0;
  engine.setSaveSink([&saves](const PrinterSettings&) { ++saves; });
  // The profile starts with DHCP off and a fixed address, so the setval below really changes a
  // value.
  EXPECT_EQ(engine.value("eth_dhcp"), "off");
  EXPECT_EQ(engine.value("eth_ip"), "192.0.2.87");

  engine.receive(keyLine(R"(setval "eth_ip" "192.0.2.31.")"));
  // The mask has a part over 255, so it is refused.
  engine.receive(keyLine(R"(setval "eth_mask" "255.255.256.0.")"));
  engine.receive(keyLine(R"(do "reset_printer")"));
  EXPECT_EQ(engine.value("eth_ip"), "192.0.2.31") << "kept through a restart without save_param";
  EXPECT_EQ(engine.savedSettings().values.at("eth_ip"), "192.0.2.31");
  // The refused mask left the profile's mask untouched.
  EXPECT_EQ(engine.value("eth_mask"), "255.255.255.0");
  // Exactly one save: the accepted address triggers it, while the refused mask and the reset do
  // not.
  EXPECT_EQ(saves, 1);
}

// The block read or written with the ZZZ letters: the engine's view of the
// parameter-block path.
Bytes blockWrite(Bytes block) {
  // The header is followed directly by the raw block bytes, with no line end.
  Bytes line = TextBytes("ZZZCW ");
  line.insert(line.end(), block.begin(), block.end());
  return line;
}

TEST(SimNetworkSettings, TheBlockAndTheNamedValuesAreOneConfiguration) {
  struct Case {
    const char* model;
    bool shared;
  };
  // The label and Ash layouts hold the network at 84 and 88 to 99; Poplar's
  // block keeps other settings there.
  const Case cases[] = {{"Hornbeam", true}, {"Quince", true}, {"Poplar", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    PrinterEngine engine(*FindProfile(c.model));
    const Bytes before = engine.block();
    if (c.shared) {
      // Bytes 88 to 91 of the block read as the dotted address, one decimal number per byte.
      EXPECT_EQ(engine.value("eth_ip"), std::to_string(before[88]) + "." + std::to_string(before[89]) + "." +
                                            std::to_string(before[90]) + "." + std::to_string(before[91]));
    }

    engine.receive(keyLine(R"(setval "eth_dhcp" "on")"));
    engine.receive(keyLine(R"(setval "eth_ip" "10.20.30.40.")"));
    const Bytes after = engine.block();
    const Bytes address(after.begin() + 88, after.begin() + 92);
    if (c.shared) {
      // Byte 84 holds 0 when DHCP is on, which is why writing 1 there below turns it off.
      EXPECT_EQ(after[84], 0) << "DHCP on";
      EXPECT_EQ(address, (Bytes{10, 20, 30, 40}));
      // Changing the address bytes must leave a block that still passes BlockFault, so the engine
      // reseals it.
      EXPECT_FALSE(BlockFault(after).has_value()) << "sealed again";
      EXPECT_EQ(engine.savedSettings().block, after) << "kept at once, as the value is";
    } else {
      // In Poplar's layout the named setvals leave every block byte as it was.
      EXPECT_EQ(after, before);
    }

    // Setting byte 84 to 1 turns DHCP off, and byte 96 makes the gateway start with 172. SealBlock
    // makes the edited block pass the engine's check, otherwise the write would be rejected.
    Bytes written = after;
    written[84] = 1;
    written[96] = 172;
    SealBlock(written);
    engine.receive(blockWrite(written));
    EXPECT_EQ(engine.block(), written);
    // Only shared layouts take the named values from the block; Poplar keeps the DHCP "on" set by
    // the setval above.
    EXPECT_EQ(engine.value("eth_dhcp"), c.shared ? "off" : "on");
    EXPECT_EQ(engine.value("eth_gateway").value_or("").starts_with("172."), c.shared);
    engine.receive(keyLine(R"(do "reset_printer")"));
    EXPECT_EQ(engine.value("eth_dhcp"), c.shared ? "off" : "on") << "the written block is saved";
  }
}

}  // namespace
}  // namespace vorn::sim
