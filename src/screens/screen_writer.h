// The two screens of one menu for one security level, written onto the disk as talvorik writes
// them.
#pragma once

#include <string>

#include "shared/menu_block.h"
#include "shared/menu_kind.h"
#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::screens {

// Writes the colour and plain screens of one menu for the level text, the composition's steps
// streamed as the definition file is read: each screen is created under a temporary name with its
// header and closed, reopened and closed for every entry and for its bottom line (flushed first),
// colour screen before plain screen at every step. Then the colour screen and the plain screen are
// renamed over their names. The first file operation that fails is returned, with its own code
// location and file name; none follows it but the removal of the temporary files.
stop::Failure WriteScreens(const shared::MenuKind& kind, const shared::MenuBlock& block,
                           const shared::RunConfig& config, const std::string& level_text);

// Flushes the directory that the screens of kind at level_text are renamed into, so that the
// renames survive a power cut; fails at kScreenDirFlush.
stop::Failure FlushScreenDirectory(const shared::MenuKind& kind, const shared::RunConfig& config,
                                   const std::string& level_text);

}  // namespace talvorik::screens
