#include "run/config_reader.h"

#include <utility>

#include "file/text_reader.h"
#include "stop/failure_stop.h"

namespace talvorik::run {

namespace {

// The configuration file being read, with its first failure. Once a file
// operation has failed no further one is made.
struct ConfigInput {
  file::TextReader reader;
  ConfigFailure failure;
};

std::string ReadValue(ConfigInput& input, std::size_t capacity) {
  std::string value;
  if (input.failure.error != 0) return value;
  if (int error = file::ReadTextLine(input.reader, capacity, &value); error != 0)
    input.failure = {error, stop::kConfigRead, input.reader.file.os_errno};
  return value;
}

// Reads line n into its slot. A menu switch is on only when its line is
// exactly its keyword.
void ReadLine(ConfigInput& input, int n, shared::RunConfig* config) {
  const ConfigSlot slot = ConfigSlotOf(n, config);
  std::string value = ReadValue(input, slot.capacity);
  if (slot.on != nullptr)
    *slot.on = value == slot.keyword ? 'Y' : 'N';
  else if (slot.text != nullptr)
    *slot.text = std::move(value);
}

}  // namespace

ConfigFailure TryReadConfig(const std::string& file_name, shared::RunConfig* config) {
  ConfigInput input;
  if (int error = file::OpenTextReader(file::CutFileName(file_name), &input.reader);
      error != 0)
    return {error, stop::kConfigOpen, input.reader.file.os_errno};
  *config = shared::RunConfig{};
  for (int n = 1; n <= kConfigLines; ++n) ReadLine(input, n, config);
  if (input.failure.error != 0) {
    // The read failure is what counts; the descriptor is only released.
    file::ReleaseTextReader(input.reader);
    return input.failure;
  }
  if (int error = file::CloseTextReader(input.reader); error != 0)
    return {error, stop::kConfigClose, input.reader.file.os_errno};
  return input.failure;
}

shared::RunConfig ReadConfig(const std::string& file_name) {
  shared::RunConfig config;
  const ConfigFailure failure = TryReadConfig(file_name, &config);
  stop::CheckFile(failure.error, failure.where);
  return config;
}

std::string LevelTextOf(const std::string& argument) {
  return argument.substr(0, kTextCapacity);
}

}  // namespace talvorik::run
