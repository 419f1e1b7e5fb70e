/*
 * Wraps the virtual printer's transports so opens can fail on demand, and builds a numeric-key
 * family fixture whose selected printer, feature flags and context come from a model name.
 * exchanges() turns the engine journal into one text line per command, and boxes() and texts()
 * render shown messages with an "error: " or "info: " prefix, so tests compare plain strings.
 */
#include "support/key_family_fixture.h"

#include <algorithm>

#include "core/bytes.h"

namespace vorn::test {

class FailingOpensFactory::Door : public Transport {
 public:
  Door(std::unique_ptr<Transport> inner, FailingOpensFactory& owner) : inner_(std::move(inner)), owner_(owner) {}
  // opens_ counts every open, failed or not. So failOpensAfter(1) at opens_ 2 sets failFrom_ to 4:
  // the third open passes, and the fourth and every later one return kPrtPortNotFound without
  // reaching the inner transport. A failFrom_ of 0 never fails.
  int open() override {
    ++owner_.opens_;
    if (owner_.failFrom_ > 0 && owner_.opens_ >= owner_.failFrom_) return kPrtPortNotFound;
    return inner_->open();
  }
  void close() override { inner_->close(); }
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override { return inner_->write(bytes, sent); }
  int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
           std::optional<std::uint8_t> endByte) override {
    return inner_->read(buffer, received, timing, endByte);
  }
  std::string lastError() const override { return inner_->lastError(); }

 private:
  std::unique_ptr<Transport> inner_;
  FailingOpensFactory& owner_;
};

std::unique_ptr<Transport> FailingOpensFactory::create(const PortSpec& port) {
  return std::make_unique<Door>(inner_.create(port), *this);
}

KeyFamilyFixture::KeyFamilyFixture(const char* model, const char* listed)
    : KeyFamilyFixture(*sim::FindProfile(model), model, listed) {}

KeyFamilyFixture::KeyFamilyFixture(const sim::ModelProfile& profile, const char* model, const char* listed)
    : engine(profile) {
  SelectedPrinter& selected = parts.selected;
  selected.PrtBasName = model;
  // With no listed name, the printer is listed under its model name.
  selected.PrtDefName = listed ? listed : model;
  selected.SdkModelName = kSdkDefaultModelName;
  selected.CurPortString = "NET,127.0.0.1";
  // The flags are computed only after both names are set, since they are derived from them.
  flags = ComputeFeatureFlags(selected.PrtDefName, selected.PrtBasName, plugin);
}

FamilyContext KeyFamilyFixture::context() const {
  return {.prtDefName = parts.selected.PrtDefName,
          .prtBasName = parts.selected.PrtBasName,
          .typeList =
              [](std::string_view key) {
                // Only "Rowan_WithBT" has a type list; any other key gets an empty one.
                return key == "Rowan_WithBT" ? std::string(kModelsRowanWithBluetooth) : std::string();
              },
          .langText = [](std::string_view key) { return std::string(key); },
          .plugin = plugin,
          .flags = flags,
          .debugMode = parts.modes.DebugMode};
}

void KeyFamilyFixture::setFeature(std::string_view code) {
  // Every position holding `code` is set to 1; an unknown code changes nothing.
  for (std::size_t i = 0; i < kFeatureFunctionCodes.size(); ++i) {
    if (kFeatureFunctionCodes[i] == code) flags.values[i] = 1;
  }
}

std::vector<std::string> KeyFamilyFixture::exchanges() const {
  std::vector<std::string> lines;
  for (const sim::JournalEntry& entry : engine.journal().commands()) {
    using sim::CommandKind;
    // The zone suffix appears only when the entry carries a mode; for example, mode 1 gives " z1".
    const std::string zone = entry.mode ? " z" + std::to_string(*entry.mode) : std::string();
    switch (entry.kind) {
      case CommandKind::GetKey:
        lines.push_back("getkey " + entry.name + zone + " len " + entry.value);
        break;
      case CommandKind::SetKey:
      case CommandKind::SetKeyRefused: {
        // The raw record is shown as hex from byte 19 on, with the last character of the hex text
        // dropped; an empty hex text is left as it is.
        std::string hex = BytesToHex(std::span(entry.raw).subspan(19));
        if (!hex.empty()) hex.pop_back();
        lines.push_back((entry.kind == CommandKind::SetKey ? "setkey " : "refused ") + entry.name + zone + " " + hex);
        break;
      }
      case CommandKind::Do:
        lines.push_back("do " + entry.name);
        break;
      case CommandKind::GetVal:
        lines.push_back("getval " + entry.name);
        break;
      default:
        lines.push_back("other");
        break;
    }
  }
  return lines;
}

std::vector<std::string> KeyFamilyFixture::exchangesAfter(std::size_t count) const {
  std::vector<std::string> lines = exchanges();
  // A count beyond the number of exchanges leaves an empty list rather than erasing past the end.
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines.size())));
  return lines;
}

void KeyFamilyFixture::factoryMode() {
  parts.modes.FactoryMode = true;
  parts.modes.KeyRecordMode = 0;
}

std::vector<std::string> KeyFamilyFixture::texts(const std::vector<ParaMessage>& messages) {
  std::vector<std::string> shown;
  for (const ParaMessage& message : messages) shown.push_back((message.isError ? "error: " : "info: ") + message.text);
  return shown;
}

std::vector<std::string> KeyFamilyFixture::boxes() const {
  std::vector<std::string> shown;
  for (const auto& box : parts.boxes.shown()) {
    shown.push_back((box.kind == ScriptedMessageBoxes::Kind::Error ? "error: " : "info: ") + box.text);
  }
  return shown;
}

}  // namespace vorn::test
