// The run record: which screen directory, level and menus a run generated.
#pragma once

#include <string>

#include "shared/run_config.h"

namespace talvorik::record {

// The run record's file name, "TALV" + NodeTag + ".DAT" cut to 79 bytes, in
// the current directory.
std::string RunRecordName(const std::string& node_tag);

// The same name before the cut, for tools that tell when the cut happens.
std::string UncutRunRecordName(const std::string& node_tag);

// Writes the run record anew and whole: its five lines, each ended by CR LF
// and each write checked on its own (ScreenDir, the level text, then the
// main, file and message switches) go to a temporary file, which is
// flushed, closed and renamed over the record's name (file/replacement.h).
// A failure ends the run through the failure stop, after removing the
// temporary file: the old record stays as it was.
void WriteRunRecord(char main_switch, char file_switch, char message_switch,
                    const shared::RunConfig& config, const std::string& level_text);

}  // namespace talvorik::record
