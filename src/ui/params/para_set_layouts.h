#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::ui {

// Where the controls of a parameter dialog stand and what their captions say:
// the window's pages, the groups on them and the lines of each group. Which
// settings exist, their values and whether they are read is the settings
// family's; this is only the drawing.

// A caption is made of catalogue keys joined in order; a part that begins
// with '=' is literal text (the rest of the part).
using CaptionParts = std::vector<std::string>;

enum class WidgetKind {
  Setting,       // the control of one of the family's settings
  Caption,       // a label (the family may give it a text of its own)
  ReadOnlyEdit,  // a read-only field whose text the window fills (the anti-stick tip)
  Note,          // a read-only note beside an optional setting: what it supports
};

struct LayoutWidget {
  std::string name;
  WidgetKind kind = WidgetKind::Setting;
  // The caption of a label, or of a setting that carries its own (a radio
  // group's title, a check box's text).
  CaptionParts caption{};
  // A note's setting: the note tells whether that setting can be set.
  std::string noteFor{};
};

// One line of a group: a caption label and the widgets beside it. On a page
// that stacks its rows the line is one row, named for the layout log.
struct LayoutLine {
  std::vector<LayoutWidget> widgets;
  std::string rowName{};
};

struct LayoutGroup {
  // Empty: the lines stand on the page itself.
  std::string name;
  CaptionParts caption{};
  std::vector<LayoutLine> lines{};
  // The column of the page the group stands in, left to right.
  int column = 0;
};

struct LayoutPage {
  std::string name;
  CaptionParts caption{};
  std::vector<LayoutGroup> groups{};
  // The lines are rows stacked by the row layout (and the page sized to them).
  bool stacksRows = false;
};

struct DialogLayout {
  // A dialog of one page without a name has no tabs.
  std::vector<LayoutPage> pages;
  // The group whose top the stacked rows start from.
  std::string rowsTopGroup{};
  // The window's caption when it is not the common "_ParaSet".
  CaptionParts windowCaption{};
};

// The layout of a parameter dialog by its class name ("T_frmParaSet_Oak");
// null for a dialog drawn by hand.
const DialogLayout* ParaSetLayout(std::string_view dialog);

}  // namespace vorn::ui
