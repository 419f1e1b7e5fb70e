#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/commands_plugin.h"
#include "models/product_data.h"
#include "params/feature_flags.h"
#include "params/settings_engine.h"
#include "protocol/channel_fixture.h"
#include "sim/journal.h"

namespace vorn::test {

// Transports to a virtual printer whose opens can be made to fail: a printer
// that went away while its dialog was open.
class FailingOpensFactory : public TransportFactory {
 public:
  explicit FailingOpensFactory(TransportFactory& inner) : inner_(inner) {}
  std::unique_ptr<Transport> create(const PortSpec& port) override;
  // Lets `skip` more opens through, then fails every later one.
  void failOpensAfter(int skip) { failFrom_ = opens_ + skip + 1; }

 private:
  class Door;
  TransportFactory& inner_;
  int opens_ = 0;
  int failFrom_ = 0;
};

// A numeric-key family against the virtual printer of `model`, listed as
// `listed`. Texts are their keys; the type list knows "Rowan_WithBT".
struct KeyFamilyFixture {
  explicit KeyFamilyFixture(const char* model, const char* listed = nullptr);
  // The printer of `profile` (a model's, changed) as the model `model`.
  KeyFamilyFixture(const sim::ModelProfile& profile, const char* model, const char* listed);

  FamilyContext context() const;
  void setFeature(std::string_view code);
  // The key records and commands the printer received, one line each:
  // "getkey 206 z1 len 1", "setkey 208 z1 E8 FF", "do save_param_zone",
  // "getval max_speed".
  std::vector<std::string> exchanges() const;
  // The exchanges after the first `count` (those of the read, say).
  std::vector<std::string> exchangesAfter(std::size_t count) const;
  // The selected printer in factory mode: KeyRecordMode is 0.
  void factoryMode();
  // The boxes shown: "error: text" or "info: text".
  std::vector<std::string> boxes() const;
  // A report's messages in the same form.
  static std::vector<std::string> texts(const std::vector<ParaMessage>& messages);

  sim::PrinterEngine engine;
  SimTransportFactory simTransports{engine};
  FailingOpensFactory transports{simTransports};
  ChannelParts parts{transports};
  CommandsPlugin plugin{"/nonexistent/"};
  FeatureFlags flags;
};

}  // namespace vorn::test
