#include "record/run_record.h"

#include "file/file.h"
#include "stop/failure_stop.h"

namespace talvorik::record {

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
  stop::CheckFile(file::CreateOrReplace(RunRecordName(config.NodeTag), &file),
            stop::kRecordCreate);
  for (const auto& line : lines)
    stop::CheckFile(file::WriteBytes(file, line.value + "\r\n"), line.where);
  stop::CheckFile(file::CloseFile(file), stop::kRecordClose);
}

}  // namespace talvorik::record
