// The run record: which screen directory, level and menus a run generated.
#pragma once

#include <string>

#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::record {

// The run record's file name, "TALV" + NodeTag + ".DAT" cut to 79 bytes, in
// the current directory.
std::string RunRecordName(const std::string& node_tag);

// The same name before the cut to 79 bytes.
std::string UncutRunRecordName(const std::string& node_tag);

// Writes the run record anew and whole: its five lines, each ended by CR LF
// and each write checked on its own (ScreenDir, the level text, then the
// main, file and message switches) go to a temporary file, which is
// flushed, closed and renamed over the record's name (file/replacement.h).
// The first failure is returned and nothing more is done; the old record
// then stays as it was, and the temporary file is gone.
stop::Failure WriteRunRecord(const shared::RunConfig& config, const std::string& level_text);

}  // namespace talvorik::record
