#include "screens/entry_layout.h"

#include "screens/entry_widths.h"

namespace talvorik::screens {

namespace {

// n - width spaces, never fewer than one.
void AppendGap(long n, long width, std::string* bytes) {
  bytes->append(static_cast<std::size_t>(n - width > 1 ? n - width : 1), ' ');
}

// "<" + key + ">.. " + description with their colours; unframed entries
// end their colours right after the description.
void AppendKeyAndDescription(std::string_view opening, const std::string& key,
                             const std::string& description, const shared::FrameSet& frame,
                             const ScreenColors& colors, std::string* bytes) {
  bytes->append(colors.bracket).append(opening).append(colors.key);
  bytes->append(key).append(colors.bracket).append(kKeyClosing);
  bytes->append(colors.text).append(description);
  if (!frame.framed) bytes->append(colors.reset);
}

// The start of a line that an entry opens: the left side of the frame, or
// six spaces without one.
void AppendLineStart(const shared::FrameSet& frame, const ScreenColors& colors,
                     std::string* bytes) {
  if (!frame.framed) {
    bytes->append(kUnframedLineIndent, ' ');
    return;
  }
  bytes->append(kFramedLineIndent, ' ').append(colors.frame).push_back(frame.side);
}

// The end of a line: the right side of the frame, then CR LF.
void AppendLineEnd(const shared::FrameSet& frame, const ScreenColors& colors, std::string* bytes) {
  if (frame.framed) bytes->append(colors.frame).push_back(frame.side);
  bytes->append("\r\n");
}

}  // namespace

std::string EntryBytes(const std::string& key, const std::string& description,
                       const shared::FrameSet& frame, const ScreenColors& colors,
                       const shared::LayoutState& layout) {
  const long width = static_cast<long>(key.size() + description.size());
  std::string bytes;
  bytes.reserve(128 + description.size());
  if (!shared::OpensLine(layout)) {
    AppendKeyAndDescription(kRightOpening, key, description, frame, colors, &bytes);
    AppendGap(kRightEntryWidth, width, &bytes);
    AppendLineEnd(frame, colors, &bytes);
    return bytes;
  }
  AppendLineStart(frame, colors, &bytes);
  AppendKeyAndDescription(kLeftOpening, key, description, frame, colors, &bytes);
  if (!shared::StandsAlone(layout)) {
    AppendGap(kLeftEntryWidth, width, &bytes);
    return bytes;
  }
  AppendGap(kAloneEntryWidth, width, &bytes);
  AppendLineEnd(frame, colors, &bytes);
  return bytes;
}

}  // namespace talvorik::screens
