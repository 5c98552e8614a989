#include "screens/screen_writer.h"

#include <span>

#include "file/file.h"
#include "file/replacement.h"
#include "screens/definition_file.h"
#include "screens/screen_composition.h"
#include "stop/code_locations.h"

namespace talvorik::screens {

namespace {

using stop::CodeLocation;

// One screen on the disk while it is written: its name, the replacement its bytes go to, and its
// file, open during one step.
struct ScreenFile {
  std::string path;
  file::Replacement replacement;
  file::File file;
};

// The file operations on one screen, in the order its steps make them (kPlaces): each step opens
// it, writes its pieces and closes it.
enum Place { kCreate = 0, kOpenEntry = 5, kOpenBottom = 8, kRename = 11 };

// Where each operation reports its failure: the colour screen, the plain screen.
constexpr CodeLocation kPlaces[2][12] = {
    {stop::kColorCreate, stop::kColorWriteTop, stop::kColorWriteTitle, stop::kColorWriteRule,
     stop::kColorCloseHeader, stop::kColorOpenEntry, stop::kColorWriteEntry, stop::kColorCloseEntry,
     stop::kColorOpenBottom, stop::kColorWriteBottom, stop::kColorCloseBottom, stop::kColorRename},
    {stop::kPlainCreate, stop::kPlainWriteTop, stop::kPlainWriteTitle, stop::kPlainWriteRule,
     stop::kPlainCloseHeader, stop::kPlainOpenEntry, stop::kPlainWriteEntry, stop::kPlainCloseEntry,
     stop::kPlainOpenBottom, stop::kPlainWriteBottom, stop::kPlainCloseBottom, stop::kPlainRename}};

// The step from the operation first on screen i (0 colour, 1 plain): the header creates it under
// its temporary name, the bottom is flushed with the close.
stop::Failure WriteOne(ScreenFile* screen, std::size_t i, Place first,
                       std::span<const ScreenBytes> pieces) {
  const CodeLocation* at = kPlaces[i] + first;
  const file::Status opened =
      first == kCreate ? file::StartReplacement(screen->path, &screen->replacement, &screen->file)
                       : file::ReopenReplacement(screen->replacement, &screen->file);
  if (stop::Failure failure = file::FailureOf(opened, at[0], screen->path); !failure.ok())
    return failure;
  for (std::size_t k = 0; k < pieces.size(); ++k)
    if (stop::Failure failure = file::FailureOf(
            file::WriteBytes(screen->file, i == 0 ? pieces[k].color : pieces[k].plain), at[1 + k],
            screen->path);
        !failure.ok())
      return failure;
  file::Status closed;
  if (first == kOpenBottom) closed = file::FlushReplacement(screen->file, screen->replacement);
  if (closed.ok()) closed = file::CloseFile(screen->file);
  return file::FailureOf(closed, at[1 + pieces.size()], screen->path);
}

// The step on both screens, colour screen first.
stop::Failure WriteBoth(ScreenFile* pair, Place first, std::span<const ScreenBytes> pieces) {
  for (std::size_t i = 0; i < 2; ++i)
    if (stop::Failure failure = WriteOne(&pair[i], i, first, pieces); !failure.ok()) return failure;
  return stop::NoFailure();
}

// Reads the definition file and appends the entry of every line that the level selects to both
// screens.
stop::Failure ScanDefinitions(const std::string& menu_dir, Composition* composition,
                              ScreenFile* pair) {
  file::TextReader reader;
  if (stop::Failure failure = OpenDefinitionFile(*composition->kind, menu_dir, &reader);
      !failure.ok())
    return failure;
  std::string line;
  for (bool have = true;;) {
    if (stop::Failure failure = NextCutLine(reader, &line, &have); !failure.ok()) return failure;
    if (!have) return CloseDefinitionFile(reader);
    if (!SelectsLine(line, *composition->kind, composition->user_level)) continue;
    bool last = false;
    if (stop::Failure failure =
            file::FailureOf(file::AtTextEnd(reader, &last), stop::kDefinitionLastTest, reader.path);
        !failure.ok())
      return failure;
    const ScreenBytes entry = NextEntry(composition, line, last);
    if (stop::Failure failure = WriteBoth(pair, kOpenEntry, {&entry, 1}); !failure.ok())
      return failure;
  }
}

}  // namespace

stop::Failure WriteScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                           const shared::RunConfig& config, const std::string& level_text) {
  const ScreenNames names = MakeScreenNames(config.ScreenDir, kind.stem, level_text);
  ScreenFile pair[2] = {{names.color, {}, {}}, {names.plain, {}, {}}};
  Composition composition = StartComposition(kind, block, level_text);
  if (stop::Failure failure = WriteBoth(pair, kCreate, HeaderOf(composition)); !failure.ok())
    return failure;
  if (stop::Failure failure = ScanDefinitions(config.MenuDir, &composition, pair); !failure.ok())
    return failure;
  const ScreenBytes footer = FooterOf(composition);
  if (stop::Failure failure = WriteBoth(pair, kOpenBottom, {&footer, 1}); !failure.ok())
    return failure;
  // Both screens are whole before either replaces its old file; where both have one name, the plain
  // screen's rename comes last and stays.
  for (std::size_t i = 0; i < 2; ++i)
    if (stop::Failure failure = file::FailureOf(file::CommitReplacement(&pair[i].replacement),
                                                kPlaces[i][kRename], pair[i].path);
        !failure.ok())
      return failure;
  return stop::NoFailure();
}

stop::Failure FlushScreenDirectory(const shared::MenuKind& kind, const shared::RunConfig& config,
                                   const std::string& level_text) {
  const std::string directory =
      file::DirectoryPart(MakeScreenNames(config.ScreenDir, kind.stem, level_text).plain);
  return file::FailureOf(file::FlushDirectory(directory), stop::kScreenDirFlush, directory);
}

}  // namespace talvorik::screens
