#include "screens/entry_layout.h"

#include <algorithm>

#include "screens/entry_widths.h"

namespace talvorik::screens {

std::string EntryBytes(const std::string& key, const std::string& description,
                       const shared::FrameSet& frame, const ScreenColors& colors,
                       const shared::LayoutState& layout) {
  const bool opens = shared::OpensLine(layout);
  std::string bytes;
  bytes.reserve(128 + description.size());
  // A line that an entry opens starts with the left side of the frame, or six spaces without one.
  if (opens && frame.framed)
    bytes.append(kFramedLineIndent, ' ').append(colors.frame) += frame.side;
  if (opens && !frame.framed) bytes.append(kUnframedLineIndent, ' ');
  bytes.append(colors.bracket).append(opens ? kLeftOpening : kRightOpening).append(colors.key);
  bytes.append(key).append(colors.bracket).append(kKeyClosing);
  bytes.append(colors.text).append(description);
  // Unframed entries end their colours right after the description.
  if (!frame.framed) bytes.append(colors.reset);
  // The gap: n - width spaces, never fewer than one.
  const long n = !opens ? kRightEntryWidth
                        : (shared::StandsAlone(layout) ? kAloneEntryWidth : kLeftEntryWidth);
  const long width = static_cast<long>(key.size() + description.size());
  bytes.append(static_cast<std::size_t>(std::max(n - width, 1L)), ' ');
  if (shared::LeftLineOpen(layout)) return bytes;
  if (frame.framed) bytes.append(colors.frame) += frame.side;
  bytes += "\r\n";
  return bytes;
}

}  // namespace talvorik::screens
