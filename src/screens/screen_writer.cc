#include "screens/screen_writer.h"

#include <string_view>

#include "file/file.h"
#include "file/replacement.h"
#include "file/text_reader.h"
#include "screens/definition_file.h"
#include "screens/screen_composition.h"
#include "stop/code_locations.h"

namespace talvorik::screens {

namespace {

// One screen on the disk while it is written: its name, the replacement
// its bytes go to, and its file, open during one step.
struct ScreenFile {
  std::string path;
  file::Replacement replacement;
  file::File file;
};

// One screen of the pair: its bytes of each step of the composition, and
// where its own file operations report their failures.
struct PairedScreen {
  std::string ScreenBytes::*bytes;
  stop::CodeLocation create, top, title, rule, close_header;
  stop::CodeLocation open_entry, entry, close_entry;
  stop::CodeLocation open_bottom, bottom, close_bottom, rename;
};

constexpr PairedScreen kColor{
    &ScreenBytes::color,    stop::kColorCreate,      stop::kColorWriteTop,
    stop::kColorWriteTitle, stop::kColorWriteRule,   stop::kColorCloseHeader,
    stop::kColorOpenEntry,  stop::kColorWriteEntry,  stop::kColorCloseEntry,
    stop::kColorOpenBottom, stop::kColorWriteBottom, stop::kColorCloseBottom,
    stop::kColorRename};

constexpr PairedScreen kPlain{
    &ScreenBytes::plain,    stop::kPlainCreate,      stop::kPlainWriteTop,
    stop::kPlainWriteTitle, stop::kPlainWriteRule,   stop::kPlainCloseHeader,
    stop::kPlainOpenEntry,  stop::kPlainWriteEntry,  stop::kPlainCloseEntry,
    stop::kPlainOpenBottom, stop::kPlainWriteBottom, stop::kPlainCloseBottom,
    stop::kPlainRename};

stop::Failure Write(ScreenFile* screen, std::string_view bytes, stop::CodeLocation where) {
  return file::FailureOf(file::WriteBytes(screen->file, bytes), where, screen->path);
}

stop::Failure Close(ScreenFile* screen, stop::CodeLocation where) {
  return file::FailureOf(file::CloseFile(screen->file), where, screen->path);
}

// Starts a screen under its temporary name with its header lines.
stop::Failure WriteHeader(ScreenFile* screen, const std::array<ScreenBytes, 3>& header,
                          const PairedScreen& at) {
  if (stop::Failure failure =
          file::FailureOf(file::StartReplacement(screen->path, &screen->replacement, &screen->file),
                          at.create, screen->path);
      !failure.ok())
    return failure;
  const stop::CodeLocation where[3] = {at.top, at.title, at.rule};
  for (std::size_t i = 0; i < header.size(); ++i)
    if (stop::Failure failure = Write(screen, header[i].*at.bytes, where[i]); !failure.ok())
      return failure;
  return Close(screen, at.close_header);
}

// Reopens a screen, appends an entry and closes it.
stop::Failure WriteEntry(ScreenFile* screen, const ScreenBytes& entry, const PairedScreen& at) {
  if (stop::Failure failure = file::FailureOf(
          file::ReopenReplacement(screen->replacement, &screen->file), at.open_entry, screen->path);
      !failure.ok())
    return failure;
  if (stop::Failure failure = Write(screen, entry.*at.bytes, at.entry); !failure.ok())
    return failure;
  return Close(screen, at.close_entry);
}

// Reopens a screen and finishes it with its footer, flushed to the medium
// with the close.
stop::Failure WriteFooter(ScreenFile* screen, const ScreenBytes& footer, const PairedScreen& at) {
  if (stop::Failure failure =
          file::FailureOf(file::ReopenReplacement(screen->replacement, &screen->file),
                          at.open_bottom, screen->path);
      !failure.ok())
    return failure;
  if (stop::Failure failure = Write(screen, footer.*at.bytes, at.bottom); !failure.ok())
    return failure;
  if (stop::Failure failure = file::FailureOf(
          file::FlushReplacement(screen->file, screen->replacement), at.close_bottom, screen->path);
      !failure.ok())
    return failure;
  return Close(screen, at.close_bottom);
}

// Reads the definition file and appends the entry of every line that the
// level selects to both screens, colour screen first.
stop::Failure ScanDefinitions(const std::string& menu_dir, Composition* composition,
                              ScreenFile* color, ScreenFile* plain) {
  file::TextReader reader;
  if (stop::Failure failure = OpenDefinitionFile(*composition->kind, menu_dir, &reader);
      !failure.ok())
    return failure;
  std::string line;
  file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
  bool have = false;
  while (true) {
    if (stop::Failure failure = NextDefinitionLine(reader, &line, &end, &have); !failure.ok())
      return failure;
    if (!have) break;
    CutDefinitionLine(&line);
    if (!SelectsLine(line, *composition->kind, composition->user_level)) continue;
    bool last = false;
    if (stop::Failure failure =
            file::FailureOf(file::AtTextEnd(reader, &last), stop::kDefinitionLastTest, reader.path);
        !failure.ok())
      return failure;
    const ScreenBytes entry = NextEntry(composition, line, last);
    if (stop::Failure failure = WriteEntry(color, entry, kColor); !failure.ok()) return failure;
    if (stop::Failure failure = WriteEntry(plain, entry, kPlain); !failure.ok()) return failure;
  }
  return CloseDefinitionFile(reader);
}

}  // namespace

stop::Failure WriteScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                           const shared::RunConfig& config, const std::string& level_text) {
  const ScreenNames names = MakeScreenNames(config.ScreenDir, kind.stem, level_text);
  ScreenFile color{names.color, {}, {}};
  ScreenFile plain{names.plain, {}, {}};
  Composition composition = StartComposition(kind, block, level_text);
  const std::array<ScreenBytes, 3> header = HeaderOf(composition);
  if (stop::Failure failure = WriteHeader(&color, header, kColor); !failure.ok()) return failure;
  if (stop::Failure failure = WriteHeader(&plain, header, kPlain); !failure.ok()) return failure;
  if (stop::Failure failure = ScanDefinitions(config.MenuDir, &composition, &color, &plain);
      !failure.ok())
    return failure;
  const ScreenBytes footer = FooterOf(composition);
  if (stop::Failure failure = WriteFooter(&color, footer, kColor); !failure.ok()) return failure;
  if (stop::Failure failure = WriteFooter(&plain, footer, kPlain); !failure.ok()) return failure;
  // Both screens are whole before either replaces its old file; where both
  // have one name, the plain screen's rename comes last and stays.
  if (stop::Failure failure =
          file::FailureOf(file::CommitReplacement(&color.replacement), kColor.rename, color.path);
      !failure.ok())
    return failure;
  return file::FailureOf(file::CommitReplacement(&plain.replacement), kPlain.rename, plain.path);
}

stop::Failure FlushScreenDirectory(const shared::MenuKind& kind, const shared::RunConfig& config,
                                   const std::string& level_text) {
  const ScreenNames names = MakeScreenNames(config.ScreenDir, kind.stem, level_text);
  const std::string directory = file::DirectoryPart(names.plain);
  return file::FailureOf(file::FlushDirectory(directory), stop::kScreenDirFlush, directory);
}

}  // namespace talvorik::screens
