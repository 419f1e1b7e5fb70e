/*
 * Holds the shared machinery of the job readers. The reading position only moves forward, through
 * moveTo, which counts newlines so each note carries its line. The value helpers note each problem
 * before returning. LabelJobReader creates the label on its first drawing. drawn_ marks drawing
 * since the last print, and ending() builds the result.
 */
#include "render/job_reader.h"

#include <algorithm>

#include "render/job_values.h"

namespace vorn::render {

namespace {

// The label a job draws on before its size is given: 4 × 6 inches.
constexpr int kDefaultWidthInches = 4;
constexpr int kDefaultHeightInches = 6;

}  // namespace

JobReader::JobLine JobReader::currentLine() const {
  // find gives npos when no newline follows; min turns that into the job's end.
  const std::size_t end = std::min(job_.find('\n', at_), job_.size());
  return JobLine{end, TrimField(job_.substr(at_, end - at_))};
}

std::optional<std::vector<std::string_view>> JobReader::commaValues(std::string_view command, std::size_t from,
                                                                    std::size_t count, std::size_t& dataAt) {
  std::vector<std::string_view> values;
  while (values.size() < count) {
    const std::size_t comma = job_.find(',', from);
    const std::size_t lineEnd = job_.find('\n', from);
    // The comma must come before the line's end. On the last line lineEnd is npos, so any comma
    // found counts.
    if (comma == std::string_view::npos || comma > lineEnd) {
      // count + 1 because the data after the last comma is a value too: GW needs 5.
      note(std::string(command) + ": fewer than " + std::to_string(count + 1) + " values");
      // `from` has moved past only commas on this line, so this skips the line being read.
      skipLine(from);
      return std::nullopt;
    }
    values.push_back(job_.substr(from, comma - from));
    from = comma + 1;
  }
  dataAt = from;
  return values;
}

void JobReader::moveTo(std::size_t position) {
  position = std::min(position, job_.size());
  for (; at_ < position; ++at_) {
    // Each newline passed is counted, so notes name the line the command stands on.
    if (job_[at_] == '\n') ++line_;
  }
}

void JobReader::skipLine(std::size_t position) {
  const std::size_t lineEnd = job_.find('\n', position);
  moveTo(lineEnd == std::string_view::npos ? job_.size() : lineEnd + 1);
}

void JobReader::noteOnce(const std::string& text) {
  if (noted_.insert(text).second) note(text);
}

void JobReader::badValue(std::string_view command, std::string_view value) {
  note(std::string(command) + ": bad value \"" + ShownWord(TrimField(value)) + "\"");
}

bool JobReader::wholes(std::string_view command, const std::vector<std::string_view>& values, std::size_t count,
                       long long* out) {
  // Values beyond `count` are left for the caller; only too few is an error.
  if (values.size() < count) {
    note(std::string(command) + ": " + std::to_string(values.size()) + " values where " + std::to_string(count) +
         " are needed");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<long long> value = JobWhole(values[i]);
    if (!value) {
      badValue(command, values[i]);
      return false;
    }
    out[i] = *value;
  }
  return true;
}

RenderResult JobReader::ending(std::optional<LabelImage> unprinted, std::string notPrinted) {
  if (result_.refused) {
    // A refused job drops even the labels P already printed.
    result_.labels.clear();
  } else if (unprinted) {
    note(std::move(notPrinted));
    result_.labels.push_back(RenderedLabel{std::move(*unprinted), 0});
  }
  return std::move(result_);
}

LabelImage& LabelJobReader::label() {
  if (!label_) {
    // Only an unset side takes the default: at 203 dpi, 812 × 1218 dots.
    if (width_ == 0 || height_ == 0) {
      if (width_ == 0) width_ = settings_.dpi * kDefaultWidthInches;
      if (height_ == 0) height_ = settings_.dpi * kDefaultHeightInches;
      note("no " + std::string(sizeCommands_) + " before the first drawing: the label is taken as " +
           std::to_string(width_) + " x " + std::to_string(height_) + " dots");
    }
    label_ = LabelImage::Blank(width_, height_);
  }
  // Any call marks the label drawn, clipNote's included, so even a drawing wholly off the label
  // makes it unprinted.
  drawn_ = true;
  return *label_;
}

void LabelJobReader::clipNote(std::string_view command, long long x, long long y, long long w, long long h) {
  if (!label().contains(x, y, w, h)) note(std::string(command) + ": partly outside the label, clipped");
}

void LabelJobReader::stampOn(std::string_view command, const LabelImage& picture, long long left, long long top,
                             StampMode mode) {
  // clipNote calls label() first, so the label exists before Stamp draws on it.
  clipNote(command, left, top, picture.width(), picture.height());
  Stamp(label(), picture, left, top, mode);
}

void LabelJobReader::drawBox(std::string_view command, long long left, long long top, long long right, long long bottom,
                             long long thickness) {
  // The reference point is added here, so callers pass the command's own corners.
  const long long x = left + referenceX_;
  const long long y = top + referenceY_;
  const long long w = right - left + 1;
  const long long h = bottom - top + 1;
  clipNote(command, x, y, w, h);
  DrawBox(label(), x, y, w, h, thickness);
}

std::optional<LabelImage> LabelJobReader::unprinted() const {
  if (!label_ || !drawn_) return std::nullopt;
  return finished();
}

void LabelJobReader::printCopies(std::string_view command, const std::vector<std::string_view>& values,
                                 const long long (&counts)[2]) {
  if (counts[0] < 1) return badValue(command, values[0]);
  if (counts[1] < 1) return badValue(command, values[1]);
  // Makes sure a label exists, so a P with nothing drawn prints a blank one at the current size.
  label();
  result_.labels.push_back(RenderedLabel{finished(), static_cast<int>(std::min(counts[0] * counts[1], kMaxJobDots))});
  // The image itself is kept, and later drawings add to it until N or a new size drops it. This
  // flag only keeps ending() from showing it again.
  drawn_ = false;
}

}  // namespace vorn::render
