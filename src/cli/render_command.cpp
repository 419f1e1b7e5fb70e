/*
 * Implements the render command. The words are parsed into a request, the job file is read, and
 * installed fonts and an optional folder of stored files are loaded. The job text then goes to the
 * renderer that --language picks. The result is put in the --json report first, then its notes are
 * printed, and each label is written as a PNG named by LabelPath from --out. Usage errors return
 * kExitUsage; an unreadable job, a refused or empty result, or a failed write returns
 * kExitPrinterError.
 */
#include "cli/render_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/json_value.h"
#include "core/bytes.h"
#include "core/code_page.h"
#include "params/key_codecs.h"
#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/font_files.h"
#include "render/label_png.h"
#include "render/tspl_renderer.h"
#include "render/zpl_renderer.h"

namespace vorn::cli {

namespace {

// Inclusive bounds for --dpi; the --dpi error message repeats them as text.
constexpr int kLowestDpi = 100;
constexpr int kHighestDpi = 600;

struct RenderRequest {
  std::string job;
  std::string language;
  std::string out;
  std::string storedFolder;
  // These are the defaults when --dpi or --code-page is absent. Language has no default, so Parse
  // rejects a request without --language.
  int dpi = 203;
  int codePage = SystemAnsiCodePage();
};

using Renderer = render::RenderResult (*)(std::string_view, const render::RenderSettings&);

// The renderer of a --language word; nothing for an unknown word.
std::optional<Renderer> RendererOf(const std::string& language) {
  if (language == "TSPL") return render::RenderTspl;
  if (language == "ZPL") return render::RenderZpl;
  if (language == "CPCL") return render::RenderCpcl;
  if (language == "EPL") return render::RenderEpl;
  if (language == "TEXT") return render::RenderPlainText;
  return std::nullopt;
}

// Gives the whole number in text only if it lies in [least, most]; with 100..600, for example,
// '700' gives nothing.
std::optional<int> NumberIn(const std::string& text, int least, int most) {
  const std::optional<int> value = WholeNumber(text);
  if (!value || *value < least || *value > most) return std::nullopt;
  return value;
}

std::optional<RenderRequest> Parse(const std::vector<std::string>& words, std::string& error) {
  RenderRequest request;
  // Starts at 1 because words[0] is the command word. An option with no following word falls
  // through to the last branch, since it starts with '--', and is refused as an unknown word.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    // A repeated option overwrites the earlier value.
    if (word == "--language" && hasValue) {
      request.language = words[++i];
    } else if (word == "--out" && hasValue) {
      request.out = words[++i];
    } else if (word == "--stored" && hasValue) {
      request.storedFolder = words[++i];
    } else if (word == "--dpi" && hasValue) {
      const std::optional<int> dpi = NumberIn(words[++i], kLowestDpi, kHighestDpi);
      if (!dpi) {
        error = "--dpi takes a resolution from 100 to 600, not '" + words[i] + "'";
        return std::nullopt;
      }
      request.dpi = *dpi;
    } else if (word == "--code-page" && hasValue) {
      const std::optional<int> codePage = NumberIn(words[++i], 1, 65535);
      if (!codePage) {
        error = "--code-page takes a code page number, not '" + words[i] + "'";
        return std::nullopt;
      }
      request.codePage = *codePage;
    } else if (request.job.empty() && !word.starts_with("--")) {
      request.job = word;
    } else {
      error = "render does not take '" + word + "'";
      return std::nullopt;
    }
  }
  // The required parts are checked only after every word is read, so the order of the options does
  // not matter.
  if (request.job.empty() || request.out.empty()) {
    error = "render needs JOB and --out LABEL.png";
    return std::nullopt;
  }
  if (!RendererOf(request.language)) {
    error = "--language takes TSPL, ZPL, CPCL, EPL or TEXT";
    return std::nullopt;
  }
  return request;
}

// The files of the folder by name, as a printer's storage.
render::StoredFiles StoredFolder(const std::string& folder) {
  render::StoredFiles stored;
  if (folder.empty()) return stored;
  // An unopenable folder, or an entry whose type cannot be read, is skipped quietly through the
  // error_code overloads. A file that ReadFileBytes cannot read is skipped too. Files are keyed by
  // bare file name.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    if (std::optional<Bytes> bytes = ReadFileBytes(entry.path().string())) {
      stored.emplace(entry.path().filename().string(), std::move(*bytes));
    }
  }
  return stored;
}

// LABEL.png for the first label, LABEL-N.png for label N after it.
std::string LabelPath(const std::string& out, std::size_t index) {
  if (index == 0) return out;
  const std::filesystem::path path(out);
  // Label index 2 of 'out/lab.png' becomes 'out/lab-3.png': the number counts labels from 1 and
  // goes before the extension.
  const std::filesystem::path name = path.stem().string() + "-" + std::to_string(index + 1) + path.extension().string();
  return (path.parent_path() / name).string();
}

// The --json data: the job, the labels with the files they go to, the notes.
void ReportRender(const RenderRequest& request, const render::RenderResult& result, JsonValue& report) {
  report.set("file", request.job);
  report.set("language", request.language);
  report.set("dpi", request.dpi);
  report.set("refused", result.refused);
  JsonValue labels = JsonValue::array();
  for (std::size_t i = 0; i < result.labels.size(); ++i) {
    const render::RenderedLabel& label = result.labels[i];
    JsonValue entry = JsonValue::object();
    // The same LabelPath and index as the write loop, so the report names the files written.
    entry.set("out", LabelPath(request.out, i));
    entry.set("width", label.image.width());
    entry.set("height", label.image.height());
    entry.set("copies", label.copies);
    labels.push(std::move(entry));
  }
  report.set("labels", std::move(labels));
  JsonValue notes = JsonValue::array();
  for (const render::RenderNote& note : result.notes) {
    JsonValue entry = JsonValue::object();
    entry.set("line", note.line);
    entry.set("text", note.text);
    notes.push(std::move(entry));
  }
  report.set("notes", std::move(notes));
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& words, VornctlContext& context) {
  std::string error;
  const std::optional<RenderRequest> request = Parse(words, error);
  if (!request) {
    std::fprintf(context.err, "vornctl: %s (see vornctl --help)\n", error.c_str());
    return kExitUsage;
  }
  const std::optional<Bytes> job = ReadFileBytes(request->job);
  if (!job) {
    std::fprintf(context.err, "vornctl: %s: the job cannot be read\n", request->job.c_str());
    return kExitPrinterError;
  }
  // Each missing font file is warned about but does not stop the render.
  render::TextRasteriser text(render::InstalledFontFiles());
  for (const render::MissingFontFile& missing : render::MissingInstalledFontFiles()) {
    std::fprintf(context.err, "vornctl: %s is missing (Debian package %s): its text is not drawn\n",
                 missing.path.c_str(), missing.package.c_str());
  }
  const render::StoredFiles stored = StoredFolder(request->storedFolder);
  render::RenderSettings settings;
  settings.dpi = request->dpi;
  settings.codePage = request->codePage;
  settings.text = &text;
  settings.stored = &stored;
  // The job bytes are viewed as text without copying. job, text and stored outlive the renderer
  // call, as settings holds only pointers to the last two.
  const std::string_view jobText(reinterpret_cast<const char*>(job->data()), job->size());
  // Parse has already rejected any language RendererOf does not know, so the optional holds a
  // renderer here.
  const render::RenderResult result = (*RendererOf(request->language))(jobText, settings);
  // The report is filled before any outcome check, so --json data exists for refused and empty
  // results as well.
  ReportRender(*request, result, context.report);

  std::FILE* notes = result.refused ? context.err : context.out;
  std::fputs(render::NotesText(result.notes).c_str(), notes);
  if (result.refused) return kExitPrinterError;
  if (result.labels.empty()) {
    std::fprintf(context.err, "vornctl: %s: the job prints no label\n", request->job.c_str());
    return kExitPrinterError;
  }
  for (std::size_t i = 0; i < result.labels.size(); ++i) {
    const render::RenderedLabel& label = result.labels[i];
    const std::string path = LabelPath(request->out, i);
    // WriteLabelPng returns an errno value, 0 on success. The first failure stops the loop, and
    // labels written before it remain.
    if (const int written = render::WriteLabelPng(path, label.image); written != 0) {
      std::fprintf(context.err, "vornctl: %s: %s\n", path.c_str(), std::strerror(written));
      return kExitPrinterError;
    }
    std::fprintf(context.out, "%s: %d x %d dots, %d %s\n", path.c_str(), label.image.width(), label.image.height(),
                 label.copies, label.copies == 1 ? "copy" : "copies");
  }
  return kExitOk;
}

}  // namespace vorn::cli
