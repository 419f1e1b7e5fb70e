#include "app/font_library.h"

#include "app/stored_files.h"
#include "core/text_helpers.h"
#include "device/result_codes.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

std::optional<Bytes> AnnounceFontLibrary(App& app, KeyChannel& channel, const std::string& path,
                                         const std::string& charset) {
  // A failed transfer leaves the port open for the dialog. The printer object
  // is made afresh below, and the old object's open port would stay open
  // beside the new one (a serial line or USB port then answers busy), so it
  // is closed first.
  app.printerLib.TsplClosePort();
  const int created = app.printerLib.TsplCreatePrinter(app.printer.SdkModelName);
  if (created != kPrtOk)
    app.messages.ShowErrorBox(app.texts.text("_Err_CreatePrinter") + ":" + std::to_string(created));
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  app.printer.LastPortError = opened;
  if (opened != kPrtOk) {
    app.messages.ShowErrorBox(app.texts.text("_Err_OpenPort"));
    return std::nullopt;
  }
  std::optional<Bytes> file = ReadFileBytes(path);
  if (!file) {
    app.messages.ShowErrorBox(app.texts.text("_Err_FileNotExist"));
    return std::nullopt;
  }
  if (KeyDoArg(channel, kValUserfontDownload, AsciiLower(charset)) || !ReadDownloadReady(channel)) {
    app.messages.ShowErrorBox(app.ReadLangText("FormDownloadFont_ErrIO"));
    return std::nullopt;
  }
  return file;
}

}  // namespace vorn
