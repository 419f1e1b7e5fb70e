#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/data_files.h"
#include "config/ini_file_access.h"
#include "models/commands_plugin.h"
#include "models/type_list.h"
#include "params/settings_engine.h"
#include "protocol/channel_fixture.h"
#include "sim/journal.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"

namespace vorn::test {

// A named-value family of one model against the virtual printer of that
// model, over the shipped type list (with keys a test overrides), with the
// port open as the main window leaves it. Texts are their keys.
struct NamedValueFixture {
  NamedValueFixture(std::string_view model, std::string_view dialog,
                    std::map<std::string, std::string, std::less<>> typeListKeys = {})
      : engine(*sim::FindProfile(model)), overrides(std::move(typeListKeys)) {
    files.addHook(std::make_unique<TypeListHook>());
    parts.selected.PrtDefName = std::string(model);
    parts.selected.PrtBasName = std::string(model);
    context = std::make_unique<FamilyContext>(FamilyContext{std::string(model),
                                                            std::string(model),
                                                            [this](std::string_view key) {
                                                              const auto found = overrides.find(key);
                                                              return found != overrides.end()
                                                                         ? found->second
                                                                         : ReadTypeListKey(files, key);
                                                            },
                                                            [](std::string_view key) { return std::string(key); },
                                                            plugin,
                                                            FeatureFlags{},
                                                            false,
                                                            {}});
    settings = std::make_unique<SettingsEngine>(MakeSettingsFamily(dialog, *context), parts.channel);
    // The main window leaves the port open when it opens the dialog.
    static_cast<void>(parts.channel.KeyOpen());
  }

  SettingsFamily& family() { return settings->family(); }

  // "setval NAME VALUE" (refused ones marked "refused") and "do NAME" the
  // printer received from `from` on, in order.
  std::vector<std::string> setSequence(std::size_t from = 0) const {
    std::vector<std::string> sequence;
    const auto& commands = engine.journal().commands();
    for (std::size_t i = from; i < commands.size(); ++i) {
      const auto& command = commands[i];
      if (command.kind == sim::CommandKind::SetVal) sequence.push_back(command.name + "=" + command.value);
      if (command.kind == sim::CommandKind::SetValRefused) sequence.push_back(command.name + " refused");
      if (command.kind == sim::CommandKind::Do) sequence.push_back("do " + command.name);
    }
    return sequence;
  }
  // The names asked with "getval", in order.
  std::vector<std::string> asked() const {
    std::vector<std::string> names;
    for (const auto& command : engine.journal().commands()) {
      if (command.kind == sim::CommandKind::GetVal) names.push_back(command.name);
    }
    return names;
  }
  std::size_t journalSize() const { return engine.journal().commands().size(); }

  sim::PrinterEngine engine;
  SimTransportFactory transports{engine};
  ChannelParts parts{transports};
  CommandsPlugin plugin{"/nonexistent/"};
  IniFiles ini;
  FilesIni files{ini, std::string(VORN_SOURCE_DIR) + "/data/files/"};
  std::map<std::string, std::string, std::less<>> overrides;
  std::unique_ptr<FamilyContext> context;
  std::unique_ptr<SettingsEngine> settings;
};

}  // namespace vorn::test
