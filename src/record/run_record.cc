#include "record/run_record.h"

#include "file/file.h"
#include "file/replacement.h"
#include "file/temporary_files.h"
#include "stop/failure_stop.h"

namespace {

// Stops the run when error_number is not 0, after removing the record's
// temporary file: the old run record stays as it was.
void CheckRecordFile(int error_number, CodeLocation where) {
  if (error_number == 0) return;
  talvorik::file::RemoveTemporaryFiles();
  FailureStop(error_number, where);
}

}  // namespace

std::string UncutRunRecordName(const std::string& node_tag) {
  return "TALV" + node_tag + ".DAT";
}

std::string RunRecordName(const std::string& node_tag) {
  return CutFileName(UncutRunRecordName(node_tag));
}

void WriteRunRecord(char main_switch, char file_switch, char message_switch,
                    const RunConfig& config, const std::string& level_text) {
  const struct {
    std::string value;
    CodeLocation where;
  } lines[] = {
      {config.ScreenDir, kRecordWriteScreenDir},
      {level_text, kRecordWriteLevel},
      {std::string(1, main_switch), kRecordWriteMain},
      {std::string(1, file_switch), kRecordWriteFile},
      {std::string(1, message_switch), kRecordWriteMessage},
  };
  File file;
  talvorik::file::Replacement record;
  CheckRecordFile(
      talvorik::file::StartReplacement(RunRecordName(config.NodeTag), &record, &file),
      kRecordCreate);
  for (const auto& line : lines)
    CheckRecordFile(WriteBytes(file, line.value + "\r\n"), line.where);
  CheckRecordFile(talvorik::file::FlushReplacement(file, record), kRecordClose);
  CheckRecordFile(CloseFile(file), kRecordClose);
  CheckRecordFile(talvorik::file::CommitReplacement(&record), kRecordRename);
}
