#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace vorn::sim {

// Protocol codes a printer answers to the protocol question.
inline constexpr int kProtocolEsc = 0;
inline constexpr int kProtocolTspl = 1;
inline constexpr int kProtocolCpcl = 3;
inline constexpr int kProtocolZpl = 4;
inline constexpr int kProtocolEpl = 5;

// What a virtual printer impersonates: its model, its command language, its
// firmware version and the named values it starts with (and returns to on a
// factory default).
struct ModelProfile {
  std::string name;
  int protocolCode = kProtocolTspl;
  // The version answer: major, minor, build; a fourth byte is the beta number.
  Bytes version;
  // Text key channel values, by key name without quotes.
  std::map<std::string, std::string> values;
};

// The profiles the virtual printer knows, in listing order.
const std::vector<ModelProfile>& BuiltInProfiles();

// The profile used when no model is asked for.
const ModelProfile& DefaultProfile();

// The built-in profile of that model name, compared without regard to case;
// nullptr when there is none.
const ModelProfile* FindProfile(std::string_view name);

// "ESC", "TSPL", "CPCL", "ZPL", "EPL", or the decimal code.
std::string ProtocolName(int code);

// The version bytes as text: "1.02.7", with " beta N" for a non-zero fourth byte.
std::string VersionText(const Bytes& version);

}  // namespace vorn::sim
