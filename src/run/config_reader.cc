#include "run/config_reader.h"

#include "file/file.h"
#include "stop/code_locations.h"

namespace talvorik::run {

// Lines are read whole, whatever their length; each value is cut after.
constexpr std::size_t kWholeLine = std::string::npos;

stop::Failure ReadConfigLines(const std::string& file_name, std::vector<ConfigFileLine>* lines) {
  lines->assign(kConfigLines, ConfigFileLine{});
  file::TextReader reader;
  const std::string path = file::CutFileName(file_name);
  if (stop::Failure failure =
          file::FailureOf(file::OpenTextReader(path, &reader), stop::kConfigOpen, path);
      !failure.ok())
    return failure;
  for (ConfigFileLine& line : *lines)
    // After a failed read the reader only releases its file.
    if (stop::Failure failure =
            file::FailureOf(file::ReadTextLine(reader, kWholeLine, &line.whole, &line.end),
                            stop::kConfigRead, path);
        !failure.ok())
      return failure;
  return file::FailureOf(file::CloseTextReader(reader), stop::kConfigClose, path);
}

shared::RunConfig ConfigOf(const std::vector<ConfigFileLine>& lines) {
  const auto value = [&lines](int n, std::size_t capacity) {
    return lines[static_cast<std::size_t>(n - 1)].whole.substr(0, capacity);
  };
  shared::RunConfig config;
  config.MenuDir = value(kMenuDirLine, kTextCapacity);
  config.ScreenDir = value(kScreenDirLine, kTextCapacity);
  for (const MenuConfigLines& menu : kMenuConfigLines) {
    // A menu switch is on only when its line is exactly its keyword.
    config.*menu.on = value(menu.switch_line, kTextCapacity) == menu.keyword ? shared::kSwitchOn
                                                                             : shared::kSwitchOff;
    for (std::size_t i = 0; i < std::size(kBlockLines); ++i)
      (config.*menu.block).*kBlockLines[i].field =
          value(BlockLineOf(menu, i), kBlockLines[i].capacity);
  }
  config.CheckExisting = value(kCheckLine, kCharacterCapacity);
  config.NodeTag = value(kNodeTagLine, kTextCapacity);
  return config;
}

stop::Failure ReadConfig(const std::string& file_name, shared::RunConfig* config) {
  std::vector<ConfigFileLine> lines;
  if (stop::Failure failure = ReadConfigLines(file_name, &lines); !failure.ok()) return failure;
  *config = ConfigOf(lines);
  return stop::NoFailure();
}

std::string LevelTextOf(const std::string& argument) { return argument.substr(0, kTextCapacity); }

}  // namespace talvorik::run
