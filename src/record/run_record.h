// The run record: which screen directory, level and menus a run generated.
#pragma once

#include <string>

#include "shared/run_config.h"
#include "stop/failure.h"

namespace talvorik::record {

// The run record's file name, "TALV" + NodeTag + ".DAT" cut to 79 bytes, in the current directory;
// UncutRunRecordName before the cut.
std::string RunRecordName(const std::string& node_tag);
std::string UncutRunRecordName(const std::string& node_tag);

// Writes the run record whole: its five lines (ScreenDir, the level text, the main, file and
// message switches), each ended by CR LF and written on its own, go to a temporary file, which is
// flushed, closed and renamed over the record's name. The first failure is returned and nothing
// more is done; the old record then stays, and the temporary file is gone.
stop::Failure WriteRunRecord(const shared::RunConfig& config, const std::string& level_text);

}  // namespace talvorik::record
