#include "record/run_record.h"

#include "file/file.h"

namespace talvorik::record {

std::string UncutRunRecordName(const std::string& node_tag) {
  return "TALV" + node_tag + ".DAT";
}

std::string RunRecordName(const std::string& node_tag) {
  return file::CutFileName(UncutRunRecordName(node_tag));
}

stop::Failure WriteRunRecord(const shared::RunConfig& config,
                             const std::string& level_text) {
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
  file::File file;
  if (stop::Failure failure = file::FailureOf(
          file::CreateOrReplace(RunRecordName(config.NodeTag), &file),
          stop::kRecordCreate, file))
    return failure;
  for (const auto& line : lines)
    if (stop::Failure failure = file::FailureOf(
            file::WriteBytes(file, line.value + "\r\n"), line.where, file))
      return failure;
  return file::FailureOf(file::CloseFile(file), stop::kRecordClose, file);
}

}  // namespace talvorik::record
