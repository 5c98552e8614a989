// Where the next entry of a screen goes.
#pragma once

namespace talvorik::shared {

// The column indicator's two values.
inline constexpr char kLeftColumn = '1';   // the entry opens a line
inline constexpr char kRightColumn = '2';  // the entry completes the line

// The last-entry marker's two values.
inline constexpr int kNotLastEntry = 0;
inline constexpr int kLastEntry = 3;  // the entry is the file's last line

struct LayoutState {
  char column = kRightColumn;
  int last_entry = kNotLastEntry;
};

// True when the entry starts a screen line in the left column: a left
// entry, or a last entry alone.
inline bool OpensLine(const LayoutState& layout) {
  return layout.column == kLeftColumn;
}

// True when the entry is a last entry alone: it opens a line and, being the
// file's last line, fills the whole width and ends the line.
inline bool StandsAlone(const LayoutState& layout) {
  return OpensLine(layout) && layout.last_entry == kLastEntry;
}

// True when the entry just written left its screen line open: a left entry
// that no right entry completed.
inline bool LeftLineOpen(const LayoutState& layout) {
  return OpensLine(layout) && !StandsAlone(layout);
}

}  // namespace talvorik::shared
