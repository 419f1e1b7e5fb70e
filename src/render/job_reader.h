#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/label_drawing.h"
#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// What every language's job reader shares: the job's text, the reading
// position with the line it stands on, and the result the notes go to.
class JobReader {
 protected:
  JobReader(std::string_view job, const RenderSettings& settings) : job_(job), settings_(settings) {}

  // The line the reading position stands on: where it ends, and its text
  // without the spaces around it.
  struct JobLine {
    std::size_t end;
    std::string_view text;
  };

  // Whether there is more to read: not at the job's end, the job not refused.
  [[nodiscard]] bool reading() const { return at_ < job_.size() && !result_.refused; }
  [[nodiscard]] JobLine currentLine() const;
  // The `count` values from `from` on, each ended by a comma on the same
  // line, and in `dataAt` where the data after the last comma starts; nothing
  // when the line holds fewer commas (noted, and reading goes on after it).
  [[nodiscard]] std::optional<std::vector<std::string_view>> commaValues(std::string_view command, std::size_t from,
                                                                         std::size_t count, std::size_t& dataAt);

  // Moves the reading position forward, counting the lines passed.
  void moveTo(std::size_t position);
  // Moves past the end of the line that holds `position`.
  void skipLine(std::size_t position);

  void note(std::string text) { result_.note(line_, std::move(text)); }
  // Notes a text only the first time it comes up in the job.
  void noteOnce(const std::string& text);
  void badValue(std::string_view command, std::string_view value);
  // Whole numbers from the first `count` values; false (noted) when there are
  // fewer or one is not a whole number.
  [[nodiscard]] bool wholes(std::string_view command, const std::vector<std::string_view>& values, std::size_t count,
                            long long* out);

  // The result once the whole job is read: a refused job keeps no labels; a
  // label drawn but never printed is kept with 0 copies, for a preview, and
  // noted with `notPrinted`.
  [[nodiscard]] RenderResult ending(std::optional<LabelImage> unprinted, std::string notPrinted);

  std::string_view job_;
  const RenderSettings& settings_;
  RenderResult result_;
  std::size_t at_ = 0;
  int line_ = 1;

 private:
  std::set<std::string> noted_;
};

// A reader for languages that draw straight onto one label at a time, sized
// by the job, turned as a whole and shifted by a reference point.
class LabelJobReader : public JobReader {
 protected:
  // `sizeCommands` names the commands that size the label, for the note when
  // a job draws before them.
  LabelJobReader(std::string_view job, const RenderSettings& settings, std::string_view sizeCommands)
      : JobReader(job, settings), sizeCommands_(sizeCommands) {}

  // The label being drawn, made blank at its size (4 × 6 inches for a side
  // the job has not sized, noted) on the first drawing.
  LabelImage& label();
  // Notes a drawing of `command` that falls partly off the label.
  void clipNote(std::string_view command, long long x, long long y, long long w, long long h);
  // Stamps the picture on the label with its top left at (left, top).
  void stampOn(std::string_view command, const LabelImage& picture, long long left, long long top, StampMode mode);
  // Draws a box from the corner (left, top) to (right, bottom), both dots of
  // the box, from the reference point, with borders `thickness` dots inside it.
  void drawBox(std::string_view command, long long left, long long top, long long right, long long bottom,
               long long thickness);

  // The label as it comes out of the printer.
  [[nodiscard]] LabelImage finished() const { return turned_ ? label_->turnedHalf() : *label_; }
  // The drawn label, unless nothing was drawn on it since the last print.
  [[nodiscard]] std::optional<LabelImage> unprinted() const;
  // Prints the label (blank when nothing is drawn) copies × sets times, at
  // most kMaxJobDots; `counts` are the copies and sets read from `values`, a
  // count below 1 is a bad value. The next drawing starts the next label's
  // content.
  void printCopies(std::string_view command, const std::vector<std::string_view>& values, const long long (&counts)[2]);

  int width_ = 0;
  int height_ = 0;
  std::optional<LabelImage> label_;
  bool drawn_ = false;
  bool turned_ = false;
  long long referenceX_ = 0;
  long long referenceY_ = 0;

 private:
  std::string_view sizeCommands_;
};

}  // namespace vorn::render
