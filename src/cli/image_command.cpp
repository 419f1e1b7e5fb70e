/*
 * Runs "image convert" without a printer. parse reads the source, --out, --scale and --dither
 * words into a ConvertRequest, and the conversion writes the target bitmap. The target is then
 * read back from disk and decoded again. The reported size and image-record length come from that
 * reread bitmap, so they describe the file as written.
 */
#include "cli/image_command.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/bytes.h"
#include "image/image_conversion.h"
#include "image/image_record.h"
#include "image/mono_bmp.h"

namespace vorn::cli {

namespace {

struct ConvertRequest {
  std::string source;
  std::string target;
  double scale = 1.0;
  image::Colouring colouring = image::Colouring::Threshold;
};

// The scale factors the file manager offers.
bool offeredScale(double scale) {
  // The exact comparison works because each offered factor is exactly representable, and strtod of
  // "1.5" or "2.50" yields that same value. "1.25" is refused.
  for (const double offered : {1.0, 1.5, 2.0, 2.5, 3.0}) {
    if (scale == offered) return true;
  }
  return false;
}

std::optional<ConvertRequest> parse(const std::vector<std::string>& words, std::string& error) {
  ConvertRequest request;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    // --out and --scale take the next word only when one exists. As the last word they fall
    // through to the final branch and are rejected as words the command does not take.
    const bool hasValue = i + 1 < words.size();
    if (word == "--out" && hasValue) {
      request.target = words[++i];
    } else if (word == "--scale" && hasValue) {
      char* end = nullptr;
      const std::string& value = words[++i];
      request.scale = std::strtod(value.c_str(), &end);
      // value.empty() catches an empty word, where end stays at the start and already points at
      // the terminator. Trailing text such as "2x" leaves end on 'x'.
      if (value.empty() || *end != '\0' || !offeredScale(request.scale)) {
        error = "--scale takes 1.0, 1.5, 2.0, 2.5 or 3.0, not '" + value + "'";
        return std::nullopt;
      }
    } else if (word == "--dither") {
      request.colouring = image::Colouring::Dither;
    } else if (request.source.empty() && !word.starts_with("--")) {
      request.source = word;
    } else {
      error = "image convert does not take '" + word + "'";
      return std::nullopt;
    }
  }
  if (request.source.empty() || request.target.empty()) {
    error = "image convert needs FILE and --out OUT.bmp";
    return std::nullopt;
  }
  return request;
}

// The English words of a conversion's outcome.
std::string reasonOf(const image::ConversionResult& result, const std::string& source) {
  switch (result.code) {
    case image::ConversionCode::FileNotExist:
      return source + ": no such file";
    case image::ConversionCode::UnknownKind:
      return source + ": not a .bmp, .jpg, .jpeg, .png or .gif file";
    case image::ConversionCode::NotConvertible:
      return result.detail;
    // TooWide and Ok have no reason words here, so they give just the source name.
    case image::ConversionCode::TooWide:
    case image::ConversionCode::Ok:
      break;
  }
  return source;
}

}  // namespace

int RunImageCommand(const std::vector<std::string>& words, VornctlContext& context) {
  if (words.size() < 2 || words[1] != "convert") {
    std::fprintf(context.err, "vornctl: image needs convert (see vornctl --help)\n");
    return kExitUsage;
  }
  std::string error;
  const auto request = parse(words, error);
  if (!request) {
    std::fprintf(context.err, "vornctl: %s (see vornctl --help)\n", error.c_str());
    return kExitUsage;
  }
  const image::ConversionResult converted =
      image::ConvertToMonoBitmap(request->source, request->target, request->scale, request->colouring);
  if (!converted.ok()) {
    std::fprintf(context.err, "vornctl: %s\n", reasonOf(converted, request->source).c_str());
    return kExitPrinterError;
  }
  const std::optional<Bytes> written = ReadFileBytes(request->target);
  // When the target cannot be read, a default MonoBitmapRead takes its place, so the one check
  // below covers both kinds of failure.
  const image::MonoBitmapRead bitmap = written ? image::ReadMonoBitmap(*written) : image::MonoBitmapRead{};
  if (!written || !bitmap.ok()) {
    std::fprintf(context.err, "vornctl: %s: the bitmap written cannot be read back\n", request->target.c_str());
    return kExitPrinterError;
  }
  context.report.set("file", request->source);
  context.report.set("out", request->target);
  context.report.set("width", bitmap.bitmap.width);
  context.report.set("height", bitmap.bitmap.height);
  context.report.set("record_bytes", image::ImageRecord(bitmap.bitmap).size());
  std::fprintf(context.out, "%u x %u dots, %zu bytes of image record\n", bitmap.bitmap.width, bitmap.bitmap.height,
               image::ImageRecord(bitmap.bitmap).size());
  return kExitOk;
}

}  // namespace vorn::cli
