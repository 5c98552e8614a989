// The two screens of one menu for one security level, written onto the
// disk as talvorik writes them.
#pragma once

#include <string>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::screens {

// Writes the colour and plain screens of one menu anew under the names
// that ScreenDir, the menu's stem and the level text make, the
// composition's steps (screen_composition.h) streamed as the definition
// file MenuDir + its name (cut to 79 bytes) is read. Each screen is
// started under a temporary name with its header and closed, reopened and
// closed for every entry and once more for its bottom line (flushed before
// that close), colour screen before plain screen at every step; the
// definition file is open only during its scan, after both headers. Once
// both are finished, the colour screen and then the plain screen is
// renamed over its name, so that each name keeps its old file until its
// new one is whole. The first file operation that fails is returned, with
// its own code location and the screen's or the definition file's name,
// and none is made after it but the removal of both screens' temporary
// files.
stop::Failure WriteScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                           const shared::RunConfig& config, const std::string& level_text);

// Flushes the directory that the screens of kind at level_text are renamed
// into (ScreenDir's directory part), once after the last rename of a run,
// so that its renames survive a power cut. Its failure is kScreenDirFlush
// on that directory.
stop::Failure FlushScreenDirectory(const shared::MenuKind& kind, const shared::RunConfig& config,
                                   const std::string& level_text);

}  // namespace talvorik::screens
