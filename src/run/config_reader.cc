#include "config_reader.h"

#include "failure_stop.h"
#include "text_reader.h"

namespace {

std::string ReadValue(TextReader& reader, std::size_t capacity) {
  std::string value;
  CheckFile(ReadTextLine(reader, capacity, &value), kConfigRead);
  return value;
}

// A menu switch is on only when its line is exactly its keyword.
char ReadSwitch(TextReader& reader, const char* keyword) {
  return ReadValue(reader, kTextCapacity) == keyword ? 'Y' : 'N';
}

MenuBlock ReadMenuBlock(TextReader& reader) {
  MenuBlock block;
  block.title = ReadValue(reader, kTitleCapacity);
  block.frame_style = ReadValue(reader, kNameCapacity);
  block.title_color = ReadValue(reader, kNameCapacity);
  block.frame_color = ReadValue(reader, kNameCapacity);
  block.text_color = ReadValue(reader, kNameCapacity);
  block.key_color = ReadValue(reader, kNameCapacity);
  block.bracket_color = ReadValue(reader, kNameCapacity);
  return block;
}

}  // namespace

RunConfig ReadConfig(const std::string& file_name) {
  TextReader reader;
  CheckFile(OpenTextReader(CutFileName(file_name), &reader), kConfigOpen);
  RunConfig config;
  config.MenuDir = ReadValue(reader, kTextCapacity);
  config.ScreenDir = ReadValue(reader, kTextCapacity);
  config.MainSwitch = ReadSwitch(reader, "MAIN");
  config.FileSwitch = ReadSwitch(reader, "FILE");
  config.MessageSwitch = ReadSwitch(reader, "MESSAGE");
  config.MainBlock = ReadMenuBlock(reader);
  config.FileBlock = ReadMenuBlock(reader);
  config.MessageBlock = ReadMenuBlock(reader);
  config.CheckExisting = ReadValue(reader, 1);
  config.NodeTag = ReadValue(reader, kTextCapacity);
  CheckFile(CloseTextReader(reader), kConfigClose);
  return config;
}
