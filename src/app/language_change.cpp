/*
 * Switches the interface language from the selection box, stores or re-reads the choice in the
 * settings file, and applies a stored one at start-up; each path that applies a language goes
 * through one helper that updates the id, the plug-in, the common texts and, when present, the
 * const-text object.
 */
#include "app/language_change.h"

#include "core/text_helpers.h"

namespace vorn {

namespace {

void applyLanguageId(App& app, const std::string& id) {
  app.language.LanguageID = id;
  app.langPlugin.LangSetLanguageID(id);
  app.loadCommonTexts();
  if (app.constLangV) {
    app.constLangV->LanguageID = id;
    app.constLangV->ReloadConstTexts();
  }
}

}  // namespace

bool ChangeLanguage(App& app, const std::vector<OfferedLanguage>& offered, std::string_view selectedName) {
  const std::string id = OfferedLanguageId(offered, selectedName);
  // An empty id, from the empty entry or a name not offered, leaves every language setting as it
  // was.
  if (id.empty()) return false;
  applyLanguageId(app, id);
  return true;
}

bool StoreToolLanguage(App& app, const std::vector<OfferedLanguage>& offered, std::string_view selectedName) {
  TVornVar& vornVar = *app.vornVar;
  vornVar.ToolLang = OfferedLanguageId(offered, selectedName);
  if (!vornVar.WriteSysPmValue(vornVar.SettingsSection, vornVar.LanguageKey, vornVar.ToolLang)) {
    app.messages.ShowErrorBox(ReplaceFirst(app.ReadLangText(kToolLangSaveErrorKey), "{0}", vornVar.SysPmIniPath));
  }
  return ChangeLanguage(app, offered, selectedName);
}

std::optional<std::size_t> ReadBackToolLanguage(App& app, const std::vector<OfferedLanguage>& offered) {
  TVornVar& vornVar = *app.vornVar;
  // ToolLang in memory is replaced by the file's value even when that value is not offered.
  vornVar.ToolLang = vornVar.ReadSysPmValue(vornVar.SettingsSection, vornVar.LanguageKey);
  return OfferedLanguageIndex(offered, vornVar.ToolLang);
}

std::optional<std::size_t> ApplyStoredToolLanguage(App& app, const std::vector<OfferedLanguage>& offered) {
  const std::optional<std::size_t> index = OfferedLanguageIndex(offered, app.vornVar->ToolLang);
  if (index) applyLanguageId(app, offered[*index].id);
  return index;
}

std::vector<OfferedLanguage> OfferedLanguages(App& app, const LanguageEnabled& enabled) {
  return BuildOfferedLanguages([&app](std::string_view key) { return app.texts.text(key); }, enabled);
}

}  // namespace vorn
