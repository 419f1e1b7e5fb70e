#include "sim/key_families.h"

#include <string_view>

#include "core/bytes.h"

namespace vorn::sim {

namespace {

enum class Family { Rowan, Alder };

// A model of the numeric-key families: its speed range, the highest
// anti-stick count and, for Alder, whether the stop position is kept in the
// plain form (so -99 is the lowest value) or one lower for negative numbers.
struct KeyModel {
  std::string_view name;
  Family family;
  int minSpeed;
  int maxSpeed;
  int maxAntiStick;
  bool plainStop = false;
};

constexpr KeyModel kKeyModels[] = {
    {"Rowan", Family::Rowan, 4, 7, 255},
    {"Rowan-R", Family::Rowan, 4, 7, 255},
    {"Laurel", Family::Rowan, 2, 7, 127},
    {"Mahogany", Family::Rowan, 2, 7, 127},
    {"Fir", Family::Rowan, 4, 5, 127},
    {"Fir-P", Family::Rowan, 4, 7, 127},
    {"Fir-BT", Family::Rowan, 4, 7, 127},
    {"Alder", Family::Alder, 5, 10, 127},
    {"Alder-C", Family::Alder, 5, 10, 127, true},
    {"Alder BT", Family::Alder, 5, 10, 127},
    {"Alder-C BT", Family::Alder, 5, 10, 127, true},
};

using Form = KeyRule::Form;

KeyRule byteRule(int minimum, int maximum) { return {Form::Byte, minimum, maximum, 0}; }
KeyRule wordRule(int minimum, int maximum) { return {Form::Word, minimum, maximum, 0}; }
KeyRule textRule(std::uint8_t size) { return {Form::Text, 0, 0, size}; }

Bytes word(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

// Rowan keeps the stop position in dots, 8 to the millimetre, up to 10 mm
// either way; its code pages are numbered from 0.
void makeRowan(ModelProfile& profile, const KeyModel& model) {
  profile.keyRules.rules = {
      {104, textRule(12)},      {105, textRule(6)},
      {106, byteRule(0, 255)},  {202, byteRule(model.minSpeed, model.maxSpeed)},
      {203, byteRule(0, 15)},   {206, byteRule(0, 2)},
      {208, wordRule(-80, 80)}, {240, byteRule(50, 130)},
      {322, wordRule(0, 255)},  {416, byteRule(0, model.maxAntiStick)},
  };
  auto& keys = profile.settings.keys;
  keys.insert_or_assign(202, Bytes{static_cast<std::uint8_t>(model.minSpeed)});
  keys.insert_or_assign(240, Bytes{100});
  keys.insert_or_assign(322, word(0));
  auto& values = profile.settings.values;
  values.insert_or_assign("max_speed", std::to_string(model.maxSpeed));
  values.insert_or_assign("min_speed", std::to_string(model.minSpeed));
}

// Alder takes the stop position in millimetres, a negative one sent one
// lower unless the model keeps the plain form, and applies every key as it
// arrives: the utility restarts it without a save command.
void makeAlder(ModelProfile& profile, const KeyModel& model) {
  profile.keyRules.savedOnSet = true;
  profile.keyRules.rules = {
      {108, byteRule(0, 5)},
      {202, byteRule(model.minSpeed, model.maxSpeed)},
      {203, byteRule(0, 15)},
      {206, byteRule(0, 2)},
      {208, wordRule(model.plainStop ? -99 : -100, 99)},
      {213, byteRule(0, 1)},
      {236, byteRule(0, 1)},
      {238, wordRule(8, 999)},
      {404, byteRule(0, 3)},
      {414, byteRule(0, 3)},
      {416, byteRule(0, model.maxAntiStick)},
  };
  auto& keys = profile.settings.keys;
  keys.insert_or_assign(202, Bytes{6});
  keys.insert_or_assign(236, Bytes{1});
  keys.insert_or_assign(238, word(40));
  auto& values = profile.settings.values;
  values.insert_or_assign("max_speed", std::to_string(model.maxSpeed));
  values.insert_or_assign("min_speed", std::to_string(model.minSpeed));
}

}  // namespace

void ApplyKeyFamily(ModelProfile& profile) {
  for (const KeyModel& model : kKeyModels) {
    if (model.name != profile.name) continue;
    if (model.family == Family::Rowan) {
      makeRowan(profile, model);
    } else {
      makeAlder(profile, model);
    }
    return;
  }
}

}  // namespace vorn::sim
