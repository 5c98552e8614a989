#include "entry_layout.h"

#include "definition_line.h"
#include "failure_stop.h"
#include "file.h"

namespace {

// n - width spaces, never fewer than one.
std::string Gap(long n, long width) {
  return std::string(static_cast<std::size_t>(n - width > 1 ? n - width : 1),
                     ' ');
}

// "<" + key + ">.. " + description with their colours; unframed entries
// end their colours right after the description.
std::string KeyAndDescription(const char* opening, const std::string& key,
                              const std::string& description,
                              const FrameSet& frame,
                              const ScreenColors& colors) {
  std::string bytes = colors.bracket + opening + colors.key + key +
                      colors.bracket + ">.. " + colors.text + description;
  if (!frame.framed) bytes += colors.reset;
  return bytes;
}

// The start of a line that an entry opens: the left side of the frame, or
// six spaces without one.
std::string LineStart(const FrameSet& frame, const ScreenColors& colors) {
  if (!frame.framed) return std::string(6, ' ');
  return std::string(5, ' ') + colors.frame + frame.side;
}

// The end of a line: the right side of the frame, then CR LF.
std::string LineEnd(const FrameSet& frame, const ScreenColors& colors) {
  if (!frame.framed) return "\r\n";
  return colors.frame + frame.side + "\r\n";
}

void AppendTo(const std::string& path, const std::string& bytes,
              CodeLocation open, CodeLocation write, CodeLocation close) {
  File file;
  CheckFile(OpenForAppending(path, &file), open);
  CheckFile(WriteBytes(file, bytes), write);
  CheckFile(CloseFile(file), close);
}

}  // namespace

std::string EntryBytes(const std::string& key, const std::string& description,
                       const FrameSet& frame, const ScreenColors& colors,
                       const LayoutState& layout) {
  const long width = static_cast<long>(key.size() + description.size());
  if (layout.column != '1') {
    return KeyAndDescription("<", key, description, frame, colors) +
           Gap(24, width) + LineEnd(frame, colors);
  }
  std::string bytes = LineStart(frame, colors) +
                      KeyAndDescription("  <", key, description, frame, colors);
  if (layout.last_entry != 3) return bytes + Gap(30, width);
  return bytes + Gap(59, width) + LineEnd(frame, colors);
}

void WriteEntry(const ScreenNames& names, const std::string& line,
                const ScreenColors& colors, const FrameSet& frame,
                const LayoutState& layout) {
  const std::string key = CommandKey(line);
  const std::string description = CommandDescription(line);
  AppendTo(names.color, EntryBytes(key, description, frame, colors, layout),
           kColorOpenEntry, kColorWriteEntry, kColorCloseEntry);
  AppendTo(names.plain,
           EntryBytes(key, description, frame, PlainColors(), layout),
           kPlainOpenEntry, kPlainWriteEntry, kPlainCloseEntry);
}
