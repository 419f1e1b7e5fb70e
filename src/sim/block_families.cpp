#include "sim/block_families.h"

#include <span>
#include <string_view>

#include "sim/param_block.h"
#include "sim/profile_defaults.h"

namespace vorn::sim {

namespace {

// The kinds of block, by the places the printer keeps its settings in.
enum class BlockKind { Hazel, Elm, Label, Ash, Poplar, Walnut, Yew, Spruce };

struct BlockModel {
  std::string_view name;
  BlockKind kind;
  bool bluetooth = false;
};

// clang-format off
constexpr BlockModel kBlockModels[] = {
    {"Hazel", BlockKind::Hazel},       {"TamarackBT", BlockKind::Hazel, true},
    {"TamarackD", BlockKind::Hazel},   {"TamarackX", BlockKind::Hazel},
    {"Elm", BlockKind::Elm, true},
    {"Larch", BlockKind::Label},       {"Linden", BlockKind::Label},        {"Willow", BlockKind::Label},
    {"Sequoia", BlockKind::Label},     {"Sequoia-BT", BlockKind::Label},    {"Teak", BlockKind::Label},
    {"Magnolia", BlockKind::Label},    {"Cypress", BlockKind::Label},       {"Cypress Lite", BlockKind::Label},
    {"Quince", BlockKind::Label},      {"Pine", BlockKind::Label},
    {"Hornbeam", BlockKind::Ash},      {"Beech", BlockKind::Ash},
    {"Poplar", BlockKind::Poplar},     {"Olive", BlockKind::Poplar},        {"Ebony", BlockKind::Poplar},
    {"Ebony-BT", BlockKind::Poplar},   {"Fig", BlockKind::Poplar},
    {"Walnut", BlockKind::Walnut},     {"Walnut BT", BlockKind::Walnut, true},
    {"Yew", BlockKind::Yew},           {"Cedar", BlockKind::Yew},           {"Cedar-BT", BlockKind::Yew},
    {"Spruce", BlockKind::Spruce},     {"Spruce BT", BlockKind::Spruce, true}, {"Sycamore", BlockKind::Spruce},
};

// Millimetres as the printer keeps them: dots (8 a millimetre), low byte first.
constexpr std::uint8_t lowDots(int mm) { return static_cast<std::uint8_t>((mm * 8) & 0xFF); }
constexpr std::uint8_t highDots(int mm) { return static_cast<std::uint8_t>((mm * 8) >> 8); }

// Most dialogs: baud 19200, density 3, code page 33 (WPC775), character set
// Germany, label paper, second command language, longest black mark 60 mm,
// longest label 120 mm, thermal transfer, positioning at power-up, DHCP on a
// fixed address, reprint after error, small labels, odd parity, two stop
// bits, reprint notice, anti-stick 30 minutes, heat -3, speed 3, shortest
// label 40 mm. No byte is 0, so that a dialog without one of these settings
// still finds every byte it does not show non-zero.
constexpr BlockBytes kLabelBlock[] = {
    {4, {1}},    {34, {3}},    {55, {33}},   {56, {2}},   {58, {1}},
    {61, {1}},   {68, {lowDots(60), highDots(60)}},       {70, {lowDots(120), highDots(120)}},
    {76, {1}},   {83, {1}},    {84, {1}},    {88, {172, 16, 5, 40}},  {92, {255, 255, 255, 192}},
    {96, {172, 16, 5, 1}},     {100, {1}},   {101, {1}},  {105, {1}}, {107, {1}},
    {113, {1}},  {114, {30}},  {130, {0xFD, 0xFF}},       {132, {3}},
    {134, {lowDots(40), highDots(40)}},
};

// The Ash dialogs: density 2, label paper (kind 1, item 1), direct thermal,
// DHCP, speed 3 at 126, heat -2 at 128, anti-stick 20 at 104.
constexpr BlockBytes kAshBlock[] = {
    {34, {2}},   {55, {33}},   {58, {1, 1}}, {70, {lowDots(100), highDots(100)}},
    {76, {1}},   {83, {1}},    {84, {1}},    {88, {172, 16, 5, 41}},  {92, {255, 255, 255, 192}},
    {96, {172, 16, 5, 1}},     {100, {1}},   {101, {1}},  {104, {20}},
    {126, {3}},  {128, {0xFE, 0xFF}},
};

// Poplar and its kin: baud 19200, code page 16 (WPC1252), label paper (kind
// 1, item 1), the ESC language, gap voltage 1.6 V, tolerance 50, speed 3 at
// 92, heat 1 at 90.
constexpr BlockBytes kPoplarBlock[] = {
    {4, {1}},    {34, {4}},    {55, {16}},   {56, {3}},   {58, {1, 1}},
    {61, {0}},   {62, {0xC2, 0x07}},         {64, {lowDots(40), highDots(40)}},
    {66, {50}},  {68, {lowDots(60), highDots(60)}},       {70, {lowDots(150), highDots(150)}},
    {82, {1}},   {90, {1, 0}}, {92, {3}},
};

// Walnut: label paper at 58, the TSPL language, character mode "Codepage".
constexpr BlockBytes kWalnutBlock[] = {
    {34, {5}},   {55, {16}},   {56, {1}},    {58, {1}},   {61, {1}},   {67, {1}},
    {82, {1}},   {90, {0xFE, 0xFF}},         {92, {4}},
};
// Walnut's name is followed by zeros up to byte 25, the password over 20 to 23.
constexpr BlockBytes kWalnutBluetooth[] = {
    {10, {'W', 'a', 'l', 'n', 'u', 't', 0, 0, 0, 0, '1', '2', '3', '4', 0, 0}},
};

// The Yew and Spruce dialogs: baud 115200, stop position 10, starts 5 and 3,
// density 2, code page 33, second detection mode, buzzer 2, backlight 1,
// reprint after error, speed 3, second sensor place, reprint notice, power
// protection, anti-stick 15, heat -2.
constexpr BlockBytes kYewBlock[] = {
    {52, {4}},   {8, {10}},    {12, {5}},    {14, {3}},   {57, {2}},   {58, {33}},
    {60, {1}},   {68, {2}},    {69, {1}},    {76, {1}},   {78, {3}},   {79, {1}},
    {80, {1}},   {81, {1}},    {82, {15}},   {84, {0xFE, 0xFF}},
};

constexpr BlockBytes kHazelBluetooth[] = {
    {9, {'T', 'a', 'm', 'a', 'r', 'a', 'c', 'k', 0, 0, 0, 0, 0, 0, 0, 0, '5', '6', '7', '8'}},
    {31, {1}},
};
constexpr BlockBytes kElmBluetooth[] = {
    {199, {'E', 'l', 'm', '-', 'B', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {20, {'0', '0', '0', '0'}},
    {162, {1}},
};
constexpr BlockBytes kSpruceBluetooth[] = {
    {215, {'S', 'p', 'r', 'u', 'c', 'e', '-', 'B', 'T', 0, 0, 0, 0, 0, 0, 0, '1', '2', '3', '4'}},
    {236, {1}},
};
// clang-format on

// A byte the printer keeps for itself: never 0.
std::uint8_t unknownByte(std::size_t at) { return static_cast<std::uint8_t>((at * 29 + 17) % 255 + 1); }

std::span<const BlockBytes> settingsOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::Ash:
      return kAshBlock;
    case BlockKind::Poplar:
      return kPoplarBlock;
    case BlockKind::Walnut:
      return kWalnutBlock;
    case BlockKind::Yew:
    case BlockKind::Spruce:
      return kYewBlock;
    default:
      return kLabelBlock;
  }
}

std::span<const BlockBytes> bluetoothOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::Hazel:
      return kHazelBluetooth;
    case BlockKind::Elm:
      return kElmBluetooth;
    case BlockKind::Walnut:
      return kWalnutBluetooth;
    case BlockKind::Spruce:
      return kSpruceBluetooth;
    default:
      return {};
  }
}

const BlockModel* blockModelOf(std::string_view name) {
  for (const BlockModel& model : kBlockModels) {
    if (model.name == name) return &model;
  }
  return nullptr;
}

}  // namespace

bool BlockHoldsNetwork(std::string_view name) {
  const BlockModel* model = blockModelOf(name);
  return model != nullptr && (model->kind == BlockKind::Label || model->kind == BlockKind::Ash);
}

void ApplyBlockFamily(ModelProfile& profile) {
  const BlockModel* model = blockModelOf(profile.name);
  if (model == nullptr) return;
  Bytes& block = profile.settings.block;
  block.assign(kBlockSize, 0);
  for (std::size_t at = 1; at < kBlockChecksumAt; ++at) block[at] = unknownByte(at);
  for (const BlockBytes& place : settingsOf(model->kind)) PutBlockBytes(block, place);
  if (model->bluetooth) {
    for (const BlockBytes& place : bluetoothOf(model->kind)) PutBlockBytes(block, place);
  }
  SealBlock(block);
}

}  // namespace vorn::sim
