#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "render/render_result.h"
#include "render/render_settings.h"
#include "render/text_rasteriser.h"
#include "sim/journal.h"
#include "sim/model_profile.h"

namespace vorn::sim {

// Where a printer puts what it prints: `folder` gets one PNG file per printed
// label; `printer` ("printer-2"), when not empty, starts every file name, so
// the printers of one process keep apart in one folder.
// `report`, when set, is told a line for each label: "printed PATH" (with
// the notes after it), or "not printed PATH: REASON"; and at the first job,
// each font file that is missing.
struct PrintDir {
  std::string folder;
  std::string printer;
  std::function<void(const std::string&)> report;
};

// The resolution a model prints at: its "dpi" setting, 203 when it has none.
[[nodiscard]] int ProfileDpi(const ModelProfile& profile);

// A model name as part of a file name: every character other than a letter,
// digit, "-" or "." becomes "_" ("Juniper Plus" is "Juniper_Plus").
[[nodiscard]] std::string FileNamePart(const std::string& text);

// The file of label `label` (from 1) of job `job`: "job-0007-Hornbeam-300dpi.png"
// for the first label, "job-0007-2-Hornbeam-300dpi.png" for the second, with
// "PRINTER-" in front when the printer has a tag.
[[nodiscard]] std::string LabelFileName(const std::string& printer, int job, int label, const std::string& model,
                                        int dpi);

// The file manager's image record (bytes per row and groups of eight rows,
// two bytes each low byte first, then the rows) of a ZPL graphic's
// hexadecimal data, `total` bytes in rows of `rowBytes`; the last group is
// filled with white rows.
[[nodiscard]] Bytes GraphicImageRecord(std::string_view hex, std::size_t total, std::size_t rowBytes);

// The printer's print head: it draws each printed job with the renderer at
// the model's resolution and writes its labels as PNG files into the print
// folder. Jobs are numbered from 1 in the order they print; each written label
// and each job that could not be drawn or written becomes a journal entry
// (LabelWritten, LabelNotWritten). The fonts are loaded at the first job.
class LabelOutput {
 public:
  LabelOutput(PrintDir dir, const ModelProfile& profile);
  ~LabelOutput();
  LabelOutput(const LabelOutput&) = delete;
  LabelOutput& operator=(const LabelOutput&) = delete;

  // A job the print data held (TsplJob, CpclPage, ZplLabel, EplJob), or the
  // lines of plain text one piece of data held; `stored` are the files a job
  // may print by name. A ZPL job that only defines formats prints nothing
  // and is not counted.
  [[nodiscard]] std::vector<JournalEntry> printJob(CommandKind kind, std::string_view job,
                                                   const render::StoredFiles& stored);
  // Print data that is no job the printer prints, told as a job not printed
  // for `reason`.
  [[nodiscard]] std::vector<JournalEntry> refuseJob(std::string reason);
  // A stored file printed by name: an image ("bitmaps") on a label as wide as
  // the print head (`printWidth` dots) and as high as the image; a template
  // ("labels", "autoform") named NAME.LANGUAGE.prn as the job it holds.
  [[nodiscard]] std::vector<JournalEntry> printStored(const std::string& fileClass, const std::string& name,
                                                      const render::StoredFiles& stored, int printWidth);

 private:
  render::RenderSettings settingsFor(const render::StoredFiles& stored);
  std::vector<JournalEntry> drawStored(const std::string& fileClass, const std::string& name,
                                       const render::StoredFiles& stored, int printWidth, int number);
  std::vector<JournalEntry> write(int job, const render::RenderResult& result);
  std::vector<JournalEntry> notWritten(int job, std::string reason) const;
  std::vector<JournalEntry> reported(std::vector<JournalEntry> entries) const;

  PrintDir dir_;
  std::string model_;
  int dpi_;
  int jobs_ = 0;
  std::unique_ptr<render::TextRasteriser> text_;
};

}  // namespace vorn::sim
