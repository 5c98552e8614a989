#include "run/config_reader.h"

#include <utility>

#include "file/text_reader.h"
#include "shared/run_menus.h"

namespace talvorik::run {

namespace {

// The configuration file being read, with its first failure. Once a file
// operation has failed no further one is made.
struct ConfigInput {
  file::TextReader reader;
  stop::Failure failure;
};

std::string ReadValue(ConfigInput& input, std::size_t capacity) {
  std::string value;
  if (!input.failure.ok()) return value;
  input.failure =
      file::FailureOf(file::ReadTextLine(input.reader, capacity, &value),
                      stop::kConfigRead, input.reader.path);
  return value;
}

// Reads line n into its slot. A menu switch is on only when its line is
// exactly its keyword.
void ReadLine(ConfigInput& input, int n, shared::RunConfig* config) {
  const ConfigSlot slot = ConfigSlotOf(n, config);
  std::string value = ReadValue(input, slot.capacity);
  if (slot.on != nullptr)
    *slot.on = value == slot.keyword ? shared::kSwitchOn : shared::kSwitchOff;
  else if (slot.text != nullptr)
    *slot.text = std::move(value);
}

}  // namespace

stop::Failure ReadConfig(const std::string& file_name, shared::RunConfig* config) {
  ConfigInput input;
  const std::string path = file::CutFileName(file_name);
  if (stop::Failure failure =
          file::FailureOf(file::OpenTextReader(path, &input.reader), stop::kConfigOpen, path);
      !failure.ok())
    return failure;
  *config = shared::RunConfig{};
  for (int n = 1; n <= kConfigLines; ++n) ReadLine(input, n, config);
  // After a failed read the reader only releases its file.
  if (!input.failure.ok()) return input.failure;
  return file::FailureOf(file::CloseTextReader(input.reader), stop::kConfigClose,
                         input.reader.path);
}

std::string LevelTextOf(const std::string& argument) {
  return argument.substr(0, kTextCapacity);
}

}  // namespace talvorik::run
