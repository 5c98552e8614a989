#include "record/run_record.h"

#include "file/file.h"
#include "file/replacement.h"
#include "stop/temporary_files.h"
#include "stop/failure_stop.h"

namespace talvorik::record {

namespace {

// Stops the run when error_number is not 0, after removing the record's
// temporary file: the old run record stays as it was.
void CheckRecordFile(int error_number, stop::CodeLocation where) {
  if (error_number == 0) return;
  stop::RemoveTemporaryFiles();
  stop::FailureStop(error_number, where);
}

}  // namespace

std::string UncutRunRecordName(const std::string& node_tag) {
  return "TALV" + node_tag + ".DAT";
}

std::string RunRecordName(const std::string& node_tag) {
  return file::CutFileName(UncutRunRecordName(node_tag));
}

void WriteRunRecord(char main_switch, char file_switch, char message_switch,
                    const shared::RunConfig& config, const std::string& level_text) {
  const struct {
    std::string value;
    stop::CodeLocation where;
  } lines[] = {
      {config.ScreenDir, stop::kRecordWriteScreenDir},
      {level_text, stop::kRecordWriteLevel},
      {std::string(1, main_switch), stop::kRecordWriteMain},
      {std::string(1, file_switch), stop::kRecordWriteFile},
      {std::string(1, message_switch), stop::kRecordWriteMessage},
  };
  file::File file;
  file::Replacement record;
  CheckRecordFile(file::StartReplacement(RunRecordName(config.NodeTag), &record, &file),
                  stop::kRecordCreate);
  for (const auto& line : lines)
    CheckRecordFile(file::WriteBytes(file, line.value + "\r\n"), line.where);
  CheckRecordFile(file::FlushReplacement(file, record), stop::kRecordClose);
  CheckRecordFile(file::CloseFile(file), stop::kRecordClose);
  CheckRecordFile(file::CommitReplacement(&record), stop::kRecordRename);
}

}  // namespace talvorik::record
