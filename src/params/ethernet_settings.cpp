/*
 * Moves the Ethernet dialog's DHCP index and three addresses to and from the printer's named
 * values over a KeyChannel. Reading opens the channel, asks for each value, turns the DHCP word
 * into an index and splits each address answer into four fields. Sending builds the list of values
 * first, then sends each one and closes the channel. The kIp, kMask and kGateway rows pair each
 * value's name with a member pointer, so both directions loop over the three addresses.
 */
#include "params/ethernet_settings.h"

#include "models/product_data.h"
#include "params/exit_checks.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// An address answer of this length or shorter holds no address.
constexpr std::size_t kShortestAddressAnswer = 6;

// One of the three addresses: its named value and its fields.
struct AddressValue {
  std::string_view key;
  // Selects which of the three arrays in EthernetFields this row reads or fills.
  AddressFields EthernetFields::*fields;
};

constexpr AddressValue kIp{kValEthIp, &EthernetFields::ip};
constexpr AddressValue kMask{kValEthMask, &EthernetFields::mask};
constexpr AddressValue kGateway{kValEthGateway, &EthernetFields::gateway};

}  // namespace

bool IsEthernetDialogModel(std::string_view prtBasName) { return prtBasName == kModelHornbeam; }

// The comparison is exact, so "OFF" in capitals gives kDhcpOn.
int DhcpIndexOfWord(std::string_view word) { return word == "off" ? kDhcpOff : kDhcpOn; }

bool AddressFieldsEnabled(int dhcpIndex) { return dhcpIndex == kDhcpOff; }

std::optional<AddressFields> SplitAddressAnswer(std::string_view answer) {
  if (answer.size() <= kShortestAddressAnswer) return std::nullopt;
  AddressFields fields;
  std::size_t part = 0;
  for (const char c : answer) {
    if (c != '.') {
      fields[part].push_back(c);
    } else if (++part == fields.size()) {
      return std::nullopt;
    }
  }
  if (part != fields.size() - 1) return std::nullopt;
  return fields;
}

// Trimming only decides emptiness; the field is appended untrimmed.
std::optional<std::string> JoinAddressFields(const AddressFields& fields) {
  std::string value;
  for (const std::string& field : fields) {
    if (TrimText(field).empty()) return std::nullopt;
    value.append(field).push_back('.');
  }
  return value;
}

std::vector<NamedValueToSend> EthernetValuesToSend(const EthernetFields& fields) {
  const bool dhcpOff = fields.dhcpIndex == kDhcpOff;
  // Any index other than kDhcpOff counts as on; the item is flagged to go out in lower case.
  std::vector<NamedValueToSend> values = {{kValEthDhcp, std::string(kDhcpItems[dhcpOff ? kDhcpOff : kDhcpOn]), true}};
  for (const AddressValue& address : {kIp, kMask, kGateway}) {
    // The fixed IP address matters only without DHCP.
    if (address.key == kValEthIp && !dhcpOff) continue;
    if (auto value = JoinAddressFields(fields.*address.fields)) values.push_back({address.key, std::move(*value)});
  }
  return values;
}

// Another model returns false before the channel is opened. An address whose answer does not split
// leaves its fields as they were.
bool ReadEthernetSettings(KeyChannel& channel, std::string_view prtBasName, EthernetFields& fields) {
  if (!IsEthernetDialogModel(prtBasName) || !channel.KeyOpen()) return false;
  fields.dhcpIndex = DhcpIndexOfWord(KeyGetVal(channel, kValEthDhcp));
  for (const AddressValue& address : {kIp, kMask, kGateway}) {
    if (auto split = SplitAddressAnswer(KeyGetVal(channel, address.key))) fields.*address.fields = std::move(*split);
  }
  channel.KeyClose();
  return true;
}

bool SetEthernetSettings(KeyChannel& channel, std::string_view prtBasName, const EthernetFields& fields) {
  if (!IsEthernetDialogModel(prtBasName) || !channel.KeyOpen()) return false;
  bool allSent = true;
  for (const NamedValueToSend& value : EthernetValuesToSend(fields)) {
    // The setter's true return is taken as a failure. Every value is still attempted after one
    // fails.
    const bool failed =
        value.lowerCase ? KeySetValLower(channel, value.key, value.value) : KeySetVal(channel, value.key, value.value);
    allSent = allSent && !failed;
  }
  channel.KeyClose();
  return allSent;
}

}  // namespace vorn
