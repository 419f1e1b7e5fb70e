/*
 * Turns printed jobs and stored files into PNG labels in the print folder and into journal
 * entries. printJob, refuseJob and printStored each take the next number from the shared counter
 * jobs_. A renderer is chosen by the job's kind or by the language in a template's name, and its
 * result goes to write, which names and writes each label file. notWritten stands for a job with
 * nothing written. Every public path passes its entries through reported, so the report callback
 * sees the same outcomes the journal gets, and settingsFor builds the text rasteriser once and
 * keeps it for later jobs.
 */
#include "sim/label_output.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/code_page.h"
#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/font_files.h"
#include "render/label_drawing.h"
#include "render/label_png.h"
#include "render/tspl_renderer.h"
#include "render/zpl_graphic.h"
#include "render/zpl_renderer.h"
#include "sim/file_storage.h"

namespace vorn::sim {

namespace {

constexpr int kDefaultDpi = 203;
constexpr int kLowestDpi = 100;
constexpr int kHighestDpi = 600;
// Image records count rows in groups of eight; GraphicImageRecord pads the last group up to this
// many rows.
constexpr std::size_t kRowsPerGroup = 8;
// The largest row width and group count the record's two-byte fields hold.
constexpr std::size_t kMostRecordNumber = 0xFFFF;

using Renderer = render::RenderResult (*)(std::string_view, const render::RenderSettings&);

// Only print job kinds have renderers; any other kind gives nothing, which printJob turns into a
// job not written.
std::optional<Renderer> RendererOfJob(CommandKind kind) {
  switch (kind) {
    case CommandKind::TsplJob:
      return render::RenderTspl;
    case CommandKind::CpclPage:
      return render::RenderCpcl;
    case CommandKind::ZplLabel:
      return render::RenderZpl;
    case CommandKind::EplJob:
      return render::RenderEpl;
    case CommandKind::TextPrinted:
      return render::RenderPlainText;
    default:
      return std::nullopt;
  }
}

// The language of a template named NAME.LANGUAGE.prn.
std::optional<Renderer> RendererOfTemplate(const std::string& name) {
  // Takes the language from between the last two dots: label.zpl.prn gives zpl, which is
  // upper-cased to ZPL. "a.prn" has no second dot, and a name whose only dot comes first is
  // rejected before last - 1 is taken.
  const std::size_t last = name.rfind('.');
  if (last == std::string::npos || last == 0) return std::nullopt;
  const std::size_t before = name.rfind('.', last - 1);
  if (before == std::string::npos) return std::nullopt;
  std::string language = name.substr(before + 1, last - before - 1);
  for (char& c : language) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (language == "TSPL") return render::RenderTspl;
  if (language == "ZPL") return render::RenderZpl;
  if (language == "EPL") return render::RenderEpl;
  if (language == "CPCL") return render::RenderCpcl;
  return std::nullopt;
}

// The name a stored file is kept under: without its storage prefix.
std::string KeptName(const std::string& name) {
  // A name that SplitStoredName cannot split is used as given.
  const std::optional<PrefixedName> split = SplitStoredName(name);
  return split ? split->name : name;
}

JournalEntry Entry(CommandKind kind, std::string name, std::string value, std::string reason) {
  JournalEntry entry;
  entry.kind = kind;
  entry.name = std::move(name);
  entry.value = std::move(value);
  entry.reason = std::move(reason);
  return entry;
}

}  // namespace

int ProfileDpi(const ModelProfile& profile) {
  const auto found = profile.settings.values.find("dpi");
  if (found == profile.settings.values.end()) return kDefaultDpi;
  int dpi = 0;
  const std::string& text = found->second;
  // The whole text must be a number: "300dpi" or "abc" fall back to 203, as do 50 and 1200, which
  // lie outside 100 to 600.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && dpi >= kLowestDpi && dpi <= kHighestDpi ? dpi : kDefaultDpi;
}

std::string FileNamePart(const std::string& text) {
  std::string part = text;
  for (char& c : part) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '.') c = '_';
  }
  return part;
}

std::string LabelFileName(const std::string& printer, int job, int label, const std::string& model, int dpi) {
  char number[16];
  // %04d pads to four digits, so job 7 becomes 0007, while job 12345 keeps all five.
  std::snprintf(number, sizeof number, "%04d", job);
  std::string name = printer.empty() ? std::string() : printer + "-";
  name += std::string("job-") + number + "-";
  // Only labels after the first carry their number, so label 1 of job 7 is
  // job-0007-MODEL-203dpi.png.
  if (label > 1) name += std::to_string(label) + "-";
  return name + FileNamePart(model) + "-" + std::to_string(dpi) + "dpi.png";
}

Bytes GraphicImageRecord(std::string_view hex, std::size_t total, std::size_t rowBytes) {
  // Gives an empty record when rowBytes is zero or too wide for its two-byte field, or when the
  // rows of `total` bytes, counted in groups of eight, would reach 0xFFFF groups.
  if (rowBytes == 0 || rowBytes > kMostRecordNumber || total / rowBytes / kRowsPerGroup >= kMostRecordNumber) return {};
  const render::HexGraphic graphic = render::DecodeHexGraphic(hex, total, rowBytes);
  // Rows and groups round up: 20 decoded bytes at rowBytes 3 give 7 rows and one group of 8, so
  // the record is 4 + 24 bytes, with the unfilled bytes left zero.
  const std::size_t rows = (graphic.bytes.size() + rowBytes - 1) / rowBytes;
  const std::size_t groups = (rows + kRowsPerGroup - 1) / kRowsPerGroup;
  // Sized once and filled in place: the record's four header bytes, then the
  // rows, the last group padded with white.
  Bytes record(4 + groups * kRowsPerGroup * rowBytes, 0);
  record[0] = static_cast<std::uint8_t>(rowBytes);
  record[1] = static_cast<std::uint8_t>(rowBytes >> 8);
  record[2] = static_cast<std::uint8_t>(groups);
  record[3] = static_cast<std::uint8_t>(groups >> 8);
  // Copies no more than the record holds, so decoded bytes never overrun it.
  std::copy_n(graphic.bytes.begin(), std::min(graphic.bytes.size(), record.size() - 4), record.begin() + 4);
  return record;
}

LabelOutput::LabelOutput(PrintDir dir, const ModelProfile& profile)
    : dir_(std::move(dir)), model_(profile.name), dpi_(ProfileDpi(profile)) {}

LabelOutput::~LabelOutput() = default;

render::RenderSettings LabelOutput::settingsFor(const render::StoredFiles& stored) {
  // The fonts load on the first render only, so missing font files are reported once, since text_
  // is kept afterwards.
  if (!text_) {
    text_ = std::make_unique<render::TextRasteriser>(render::InstalledFontFiles());
    for (const render::MissingFontFile& missing : render::MissingInstalledFontFiles()) {
      if (dir_.report)
        dir_.report(missing.path + " is missing (Debian package " + missing.package + "): its text is not drawn");
    }
  }
  render::RenderSettings settings;
  settings.dpi = dpi_;
  settings.codePage = SystemAnsiCodePage();
  settings.text = text_.get();
  // The settings point at `stored` and at text_, so they must not be used after either one is
  // gone.
  settings.stored = &stored;
  return settings;
}

std::vector<JournalEntry> LabelOutput::printJob(CommandKind kind, std::string_view job,
                                                const render::StoredFiles& stored) {
  // The number is taken before rendering, so refused and failed jobs also use up a number.
  const int number = ++jobs_;
  const std::optional<Renderer> renderer = RendererOfJob(kind);
  if (!renderer) return reported(notWritten(number, "not a print job"));
  const render::RenderResult result = (*renderer)(job, settingsFor(stored));
  // A ZPL label that yields no label, no note and no refusal, such as a format definition, hands
  // its number back so the next job reuses it.
  if (kind == CommandKind::ZplLabel && result.labels.empty() && result.notes.empty() && !result.refused) {
    --jobs_;
    return {};
  }
  return reported(write(number, result));
}

std::vector<JournalEntry> LabelOutput::refuseJob(std::string reason) {
  return reported(notWritten(++jobs_, std::move(reason)));
}

std::vector<JournalEntry> LabelOutput::printStored(const std::string& fileClass, const std::string& name,
                                                   const render::StoredFiles& stored, int printWidth) {
  return reported(drawStored(fileClass, name, stored, printWidth, ++jobs_));
}

std::vector<JournalEntry> LabelOutput::drawStored(const std::string& fileClass, const std::string& name,
                                                  const render::StoredFiles& stored, int printWidth, int number) {
  const auto file = stored.find(KeptName(name));
  // The lookup uses the name without its storage prefix, but the message quotes the name as sent.
  if (file == stored.end()) return notWritten(number, "the printer keeps no content of " + name + " to print");
  // Anything other than bitmaps is treated as a template and drawn by the renderer for the
  // language in its name.
  if (fileClass != "bitmaps") {
    const std::optional<Renderer> renderer = RendererOfTemplate(name);
    if (!renderer) return notWritten(number, "no renderer for the language of " + name);
    const std::string_view job(reinterpret_cast<const char*>(file->second.data()), file->second.size());
    return write(number, (*renderer)(job, settingsFor(stored)));
  }
  const std::optional<render::LabelImage> picture = render::StoredPicture(&stored, file->first);
  if (!picture) return notWritten(number, name + " is no image the printer reads");
  // The label is at least as wide as the print head and exactly as high as the picture; Blank
  // gives nothing when those sizes are too large.
  std::optional<render::LabelImage> label =
      render::LabelImage::Blank(std::max(printWidth, picture->width()), picture->height());
  if (!label) return notWritten(number, name + " is larger than a label may be");
  render::Stamp(*label, *picture, 0, 0, render::StampMode::kOverwrite);
  render::RenderResult result;
  result.labels.push_back(render::RenderedLabel{std::move(*label), 1});
  return write(number, result);
}

std::vector<JournalEntry> LabelOutput::write(int job, const render::RenderResult& result) {
  std::string notes = render::NotesText(result.notes);
  if (!notes.empty()) notes.pop_back();  // the last line's end
  // A refused render writes no file, and its notes become the reason.
  if (result.refused) return notWritten(job, notes);
  std::vector<JournalEntry> entries;
  int label = 0;
  for (const render::RenderedLabel& rendered : result.labels) {
    // Labels with zero copies get no file and no number, so file numbers run on over the labels
    // that are printed.
    if (rendered.copies == 0) continue;
    const std::string path =
        (std::filesystem::path(dir_.folder) / LabelFileName(dir_.printer, job, ++label, model_, dpi_)).string();
    // The number was taken before the write, so a failed label keeps it and later labels are not
    // renumbered; the error number becomes the reason.
    if (const int failed = render::WriteLabelPng(path, rendered.image); failed != 0) {
      entries.push_back(Entry(CommandKind::LabelNotWritten, path, notes, std::strerror(failed)));
      continue;
    }
    JournalEntry entry = Entry(CommandKind::LabelWritten, path, notes, {});
    // For a written label, size holds its copies, not a byte count.
    entry.size = static_cast<std::uint64_t>(rendered.copies);
    entries.push_back(std::move(entry));
  }
  // `label` counts files attempted, so only a job with no label of one or more copies ends here;
  // failed writes already produced entries of their own.
  if (label == 0) return notWritten(job, notes.empty() ? "the job prints no label" : notes);
  return entries;
}

std::vector<JournalEntry> LabelOutput::notWritten(int job, std::string reason) const {
  // The path is the one label 1 would have had, so the reason can name a file even though none was
  // written.
  return {
      Entry(CommandKind::LabelNotWritten, LabelFileName(dir_.printer, job, 1, model_, dpi_), {}, std::move(reason))};
}

}  // namespace vorn::sim

namespace vorn::sim {

std::vector<JournalEntry> LabelOutput::reported(std::vector<JournalEntry> entries) const {
  // Without a report callback the entries pass through unchanged.
  if (!dir_.report) return entries;
  for (const JournalEntry& entry : entries) {
    if (entry.kind == CommandKind::LabelWritten) {
      // Any notes follow the path on lines of their own.
      dir_.report("printed " + entry.name + (entry.value.empty() ? "" : "\n" + entry.value));
    } else {
      dir_.report("not printed " + entry.name + ": " + entry.reason);
    }
  }
  return entries;
}

}  // namespace vorn::sim
