#include "run/config_reader.h"

#include <utility>

#include "file/text_reader.h"
#include "stop/failure_stop.h"

namespace {

// The configuration file being read, with its first failure. Once a file
// operation has failed no further one is made.
struct ConfigInput {
  TextReader reader;
  ConfigFailure failure;
};

std::string ReadValue(ConfigInput& input, std::size_t capacity) {
  std::string value;
  if (input.failure.error != 0) return value;
  if (int error = ReadTextLine(input.reader, capacity, &value); error != 0)
    input.failure = {error, kConfigRead, input.reader.file.os_errno};
  return value;
}

// Reads line n into its slot. A menu switch is on only when its line is
// exactly its keyword.
void ReadLine(ConfigInput& input, int n, RunConfig* config) {
  const ConfigSlot slot = ConfigSlotOf(n, config);
  std::string value = ReadValue(input, slot.capacity);
  if (slot.on != nullptr)
    *slot.on = value == slot.keyword ? 'Y' : 'N';
  else if (slot.text != nullptr)
    *slot.text = std::move(value);
}

}  // namespace

ConfigFailure TryReadConfig(const std::string& file_name, RunConfig* config) {
  ConfigInput input;
  if (int error = OpenTextReader(CutFileName(file_name), &input.reader);
      error != 0)
    return {error, kConfigOpen, input.reader.file.os_errno};
  *config = RunConfig{};
  for (int n = 1; n <= kConfigLines; ++n) ReadLine(input, n, config);
  if (input.failure.error != 0) {
    // The read failure is what counts; the descriptor is only released.
    ReleaseTextReader(input.reader);
    return input.failure;
  }
  if (int error = CloseTextReader(input.reader); error != 0)
    return {error, kConfigClose, input.reader.file.os_errno};
  return input.failure;
}

RunConfig ReadConfig(const std::string& file_name) {
  RunConfig config;
  const ConfigFailure failure = TryReadConfig(file_name, &config);
  CheckFile(failure.error, failure.where);
  return config;
}

std::string LevelTextOf(const std::string& argument) {
  return argument.substr(0, kTextCapacity);
}
