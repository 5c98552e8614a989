// The configuration reader over arbitrary bytes. Each input is the whole
// configuration file; every value ReadConfig yields must respect its
// capacity, hold no CR and no byte 26, and agree with the value that the
// text rule gives for its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "run/config_reader.h"

using namespace talvorik::shared;
using namespace talvorik::run;
using namespace talvorik::stop;

namespace {

using fuzz::Require;

// The next line of the model, checked against the value read for it.
void Expect(fuzz::TextModel& model, const char* field,
            const std::string& value, std::size_t capacity) {
  const std::string name(field);
  Require(value.size() <= capacity, name + " is longer than its capacity");
  Require(value.find('\r') == std::string::npos, name + " holds a CR");
  Require(value.find('\x1a') == std::string::npos, name + " holds byte 26");
  Require(value == model.Line(capacity), name + " differs from its line");
}

// A switch line: on exactly when the line is the keyword.
void ExpectSwitch(fuzz::TextModel& model, const char* field, char value,
                  const char* keyword) {
  const std::string name(field);
  Require(value == 'Y' || value == 'N', name + " is neither Y nor N");
  const bool on = model.Line(kTextCapacity) == keyword;
  Require((value == 'Y') == on, name + " does not follow its keyword line");
}

void ExpectBlock(fuzz::TextModel& model, const char* menu,
                 const MenuBlock& block) {
  const std::string prefix(menu);
  Expect(model, (prefix + " title").c_str(), block.title, kTitleCapacity);
  Expect(model, (prefix + " frame style").c_str(), block.frame_style,
         kNameCapacity);
  Expect(model, (prefix + " title colour").c_str(), block.title_color,
         kNameCapacity);
  Expect(model, (prefix + " frame colour").c_str(), block.frame_color,
         kNameCapacity);
  Expect(model, (prefix + " text colour").c_str(), block.text_color,
         kNameCapacity);
  Expect(model, (prefix + " key colour").c_str(), block.key_color,
         kNameCapacity);
  Expect(model, (prefix + " bracket colour").c_str(), block.bracket_color,
         kNameCapacity);
}

void ExpectConfig(std::string_view bytes, const RunConfig& config) {
  fuzz::TextModel model(bytes);
  Expect(model, "MenuDir", config.MenuDir, kTextCapacity);
  Expect(model, "ScreenDir", config.ScreenDir, kTextCapacity);
  ExpectSwitch(model, "MainSwitch", config.MainSwitch, "MAIN");
  ExpectSwitch(model, "FileSwitch", config.FileSwitch, "FILE");
  ExpectSwitch(model, "MessageSwitch", config.MessageSwitch, "MESSAGE");
  ExpectBlock(model, "MainBlock", config.MainBlock);
  ExpectBlock(model, "FileBlock", config.FileBlock);
  ExpectBlock(model, "MessageBlock", config.MessageBlock);
  Expect(model, "CheckExisting", config.CheckExisting, 1);
  Expect(model, "NodeTag", config.NodeTag, kTextCapacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static fuzz::ScratchDir dir("config");
  static const std::string path = dir / "talvorik.cfg";
  // ReadConfig cuts longer names; the file would then not be found.
  Require(path.size() <= 79, "temporary path too long, set a shorter TMPDIR");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteOrFail(path, bytes);

  // A readable regular file never makes ReadConfig fail.
  RunConfig config;
  const Failure failure = ReadConfig(path, &config);
  Require(failure.ok(), "ReadConfig failed on a readable file with error " +
                            std::to_string(failure.error));
  ExpectConfig(bytes, config);
  return 0;
}
