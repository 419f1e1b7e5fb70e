/*
 * Builds the text of the font manager's test print job in one of three forms and decides, by
 * command language, whether the test controls and the size fields are offered.
 */
#include "app/font_test_job.h"

#include <initializer_list>

#include "core/selected_printer.h"

namespace vorn {

namespace {

std::string lines(std::initializer_list<std::string> each) {
  std::string job;
  // Every line, the last included, ends with CR LF; an empty list gives an empty job.
  for (const std::string& line : each) job.append(line).append("\r\n");
  return job;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool FontTestOffered(int protocolType) { return protocolType == kProtocolTspl || protocolType == kProtocolZpl; }

bool FontTestSizeShown(int protocolType) { return protocolType == kProtocolTspl; }

std::optional<std::string> BuildFontTestJob(const FontTestRequest& request) {
  const std::string field = "^FD" + request.text + "^FS";
  // Checked before the protocol type, so a Sumac model gets this ZPL form even when it speaks
  // TSPL; its font follows "E:" with no storage prefix.
  if (request.sumacModel) {
    return lines({"^XA", "^CI28", "^FO50,50", "^A@N,40,40,E:" + request.font, field, "^XZ"});
  }
  if (request.protocolType == kProtocolTspl) {
    return lines({"SIZE " + request.width + " mm," + request.height + " mm", "CLS",
                  "TEXT 10,10," + quoted(request.font) + ",0,48,48," + quoted(request.text), "PRINT 1,1"});
  }
  if (request.protocolType == kProtocolZpl) {
    return lines({"^XA", "^A@N,50,50," + request.prefix + request.font, "^FO100,100", field, "^XZ"});
  }
  return std::nullopt;
}

}  // namespace vorn
