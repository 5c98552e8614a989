#include "run/config_reader.h"

#include <utility>

#include "file/file.h"
#include "stop/code_locations.h"

namespace talvorik::run {

namespace {

// Lines are read whole, whatever their length; each value is cut after.
constexpr std::size_t kWholeLine = std::string::npos;

}  // namespace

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
  shared::RunConfig config;
  for (int n = 1; n <= kConfigLines; ++n) {
    // A menu switch is on only when its line is exactly its keyword.
    const ConfigSlot slot = ConfigSlotOf(n, &config);
    std::string value = lines[static_cast<std::size_t>(n - 1)].whole.substr(0, slot.capacity);
    if (slot.on != nullptr)
      *slot.on = value == slot.keyword ? shared::kSwitchOn : shared::kSwitchOff;
    else if (slot.text != nullptr)
      *slot.text = std::move(value);
  }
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
