#include "record/run_record.h"

#include "file/file.h"
#include "stop/failure_stop.h"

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
  CheckFile(CreateOrReplace(RunRecordName(config.NodeTag), &file),
            kRecordCreate);
  for (const auto& line : lines)
    CheckFile(WriteBytes(file, line.value + "\r\n"), line.where);
  CheckFile(CloseFile(file), kRecordClose);
}
