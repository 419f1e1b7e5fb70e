#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/key_channel.h"

namespace vorn {

// The Ethernet settings dialog's logic: the printer's DHCP switch and its
// fixed IP address, subnet mask and gateway, exchanged as the named values
// "eth_dhcp", "eth_ip", "eth_mask" and "eth_gateway".

// The items of the DHCP list; the printer's word is the item in lower case.
inline constexpr std::array<std::string_view, 2> kDhcpItems = {"ON", "OFF"};
inline constexpr int kDhcpOn = 0;
inline constexpr int kDhcpOff = 1;

// The four fields of one address, as typed (at most 3 characters each).
using AddressFields = std::array<std::string, 4>;

// What the dialog shows: the DHCP list's index and the twelve address fields.
struct EthernetFields {
  int dhcpIndex = kDhcpOn;
  AddressFields ip;
  AddressFields mask;
  AddressFields gateway;

  bool operator==(const EthernetFields&) const = default;
};

// Only this model reaches the Ethernet dialog and exchanges its settings.
bool IsEthernetDialogModel(std::string_view prtBasName);

// The printer's DHCP word as the list's index: "on" 0, "off" 1, any other 0.
int DhcpIndexOfWord(std::string_view word);

// The address fields can be typed into exactly when DHCP is off.
bool AddressFieldsEnabled(int dhcpIndex);

// An address answer split at its points into the four fields: only an answer
// longer than 6 characters that gives exactly four parts; nothing otherwise,
// and the fields stay as they are.
std::optional<AddressFields> SplitAddressAnswer(std::string_view answer);

// The value the printer takes for an address: each field followed by a point,
// the last one included ("192.0.2.7."). Nothing when a field is empty after
// trimming: the address is then not sent.
std::optional<std::string> JoinAddressFields(const AddressFields& fields);

// One named value to send; `lowerCase` sends the value in lower case.
struct NamedValueToSend {
  std::string_view key;
  std::string value;
  bool lowerCase = false;

  bool operator==(const NamedValueToSend&) const = default;
};

// What the set button sends, in order: "eth_dhcp" with the list's item (in
// lower case); "eth_ip" only with DHCP off and all four fields filled; then,
// whatever the DHCP state, "eth_mask" and "eth_gateway", each when its four
// fields are filled.
std::vector<NamedValueToSend> EthernetValuesToSend(const EthernetFields& fields);

// Reads the printer's settings into `fields` on the selected port: the DHCP
// word always sets the index; each address changes its fields only when its
// answer splits into four parts. Nothing is exchanged for another model.
// False when nothing was read: another model, or the port did not open (the
// channel has shown its error box).
bool ReadEthernetSettings(KeyChannel& channel, std::string_view prtBasName, EthernetFields& fields);

// Sends EthernetValuesToSend on the selected port, opened and closed around
// them; nothing for another model. Reports nothing: a failed open has shown
// the channel's error box. True when every value went out.
bool SetEthernetSettings(KeyChannel& channel, std::string_view prtBasName, const EthernetFields& fields);

}  // namespace vorn
