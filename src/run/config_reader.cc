#include "run/config_reader.h"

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

// A menu switch is on only when its line is exactly its keyword.
char ReadSwitch(ConfigInput& input, const char* keyword) {
  return ReadValue(input, kTextCapacity) == keyword ? 'Y' : 'N';
}

MenuBlock ReadMenuBlock(ConfigInput& input) {
  MenuBlock block;
  block.title = ReadValue(input, kTitleCapacity);
  block.frame_style = ReadValue(input, kNameCapacity);
  block.title_color = ReadValue(input, kNameCapacity);
  block.frame_color = ReadValue(input, kNameCapacity);
  block.text_color = ReadValue(input, kNameCapacity);
  block.key_color = ReadValue(input, kNameCapacity);
  block.bracket_color = ReadValue(input, kNameCapacity);
  return block;
}

}  // namespace

ConfigFailure TryReadConfig(const std::string& file_name, RunConfig* config) {
  ConfigInput input;
  if (int error = OpenTextReader(CutFileName(file_name), &input.reader);
      error != 0)
    return {error, kConfigOpen, input.reader.file.os_errno};
  *config = RunConfig{};
  config->MenuDir = ReadValue(input, kTextCapacity);
  config->ScreenDir = ReadValue(input, kTextCapacity);
  config->MainSwitch = ReadSwitch(input, kMainKeyword);
  config->FileSwitch = ReadSwitch(input, kFileKeyword);
  config->MessageSwitch = ReadSwitch(input, kMessageKeyword);
  config->MainBlock = ReadMenuBlock(input);
  config->FileBlock = ReadMenuBlock(input);
  config->MessageBlock = ReadMenuBlock(input);
  config->CheckExisting = ReadValue(input, 1);
  config->NodeTag = ReadValue(input, kTextCapacity);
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
