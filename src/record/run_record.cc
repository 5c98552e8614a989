/*
 * Names the run record and replaces it as a whole. WriteRunRecord keeps to a fixed order: start
 * the replacement, write the lines, flush, close, and only then commit, so the record's name never
 * stands for a half-written file. A failing step returns at once with its own code location.
 */
#include "record/run_record.h"

#include "file/file.h"
#include "file/replacement.h"

namespace talvorik::record {

std::string UncutRunRecordName(const std::string& node_tag) { return "TALV" + node_tag + ".DAT"; }

std::string RunRecordName(const std::string& node_tag) {
  return file::CutFileName(UncutRunRecordName(node_tag));
}

stop::Failure WriteRunRecord(const shared::RunConfig& config, const std::string& level_text) {
  // Pairs each value with the location reported when its write fails. The order here is the order
  // of the lines in the file.
  const struct {
    std::string value;
    stop::CodeLocation where;
  } lines[] = {
      {config.ScreenDir, stop::kRecordWriteScreenDir},
      {level_text, stop::kRecordWriteLevel},
      {std::string(1, config.MainSwitch), stop::kRecordWriteMain},
      {std::string(1, config.FileSwitch), stop::kRecordWriteFile},
      {std::string(1, config.MessageSwitch), stop::kRecordWriteMessage},
  };
  const std::string name = RunRecordName(config.NodeTag);
  file::Replacement record;
  file::File file;
  if (stop::Failure failure =
          file::FailureOf(file::StartReplacement(name, &record, &file), stop::kRecordCreate, name);
      !failure.ok())
    return failure;
  for (const auto& line : lines)
    if (stop::Failure failure =
            file::FailureOf(file::WriteBytes(file, line.value + "\r\n"), line.where, name);
        !failure.ok())
      return failure;
  // Flush and close report under one location; the close is skipped after a failed flush, so the
  // flush's error is the one returned.
  file::Status closed = file::FlushReplacement(file, record);
  if (closed.ok()) closed = file::CloseFile(file);
  if (stop::Failure failure = file::FailureOf(closed, stop::kRecordClose, name); !failure.ok())
    return failure;
  return file::FailureOf(file::CommitReplacement(&record), stop::kRecordRename, name);
}

}  // namespace talvorik::record
