#include "screens/definition_file.h"

#include "file/file.h"
#include "screens/definition_line.h"
#include "stop/code_locations.h"

namespace talvorik::screens {

// Lines are read whole, whatever their length; the cut comes after.
constexpr std::size_t kWholeLine = std::string::npos;

std::string DefinitionFileName(const std::string& menu_dir, const shared::MenuKind& kind) {
  return menu_dir + kind.definition_file;
}

void CutDefinitionLine(std::string* line) {
  if (line->size() > kDefinitionLineLimit) line->resize(kDefinitionLineLimit);
}

stop::Failure OpenDefinitionFile(const shared::MenuKind& kind, const std::string& menu_dir,
                                 file::TextReader* reader) {
  const std::string path = file::CutFileName(DefinitionFileName(menu_dir, kind));
  return file::FailureOf(file::OpenTextReader(path, reader), stop::kDefinitionOpen, path);
}

stop::Failure NextDefinitionLine(file::TextReader& reader, std::string* line,
                                 file::TextLineEnd* end, bool* have) {
  bool at_end = false;
  *have = false;
  if (stop::Failure failure =
          file::FailureOf(file::AtTextEnd(reader, &at_end), stop::kDefinitionEndTest, reader.path);
      !failure.ok() || at_end)
    return failure;
  *have = true;
  return file::FailureOf(file::ReadTextLine(reader, kWholeLine, line, end), stop::kDefinitionRead,
                         reader.path);
}

stop::Failure NextCutLine(file::TextReader& reader, std::string* line, bool* have) {
  file::TextLineEnd end = file::TextLineEnd::kEndOfFile;
  stop::Failure failure = NextDefinitionLine(reader, line, &end, have);
  CutDefinitionLine(line);
  return failure;
}

stop::Failure CloseDefinitionFile(file::TextReader& reader) {
  return file::FailureOf(file::CloseTextReader(reader), stop::kDefinitionClose, reader.path);
}

stop::Failure ReadDefinitionLines(const shared::MenuKind& kind, const std::string& menu_dir,
                                  std::vector<std::string>* lines) {
  lines->clear();
  file::TextReader reader;
  if (stop::Failure failure = OpenDefinitionFile(kind, menu_dir, &reader); !failure.ok())
    return failure;
  std::string line;
  for (bool have = true;;) {
    if (stop::Failure failure = NextCutLine(reader, &line, &have); !failure.ok()) return failure;
    if (!have) return CloseDefinitionFile(reader);
    lines->push_back(line);
  }
}

}  // namespace talvorik::screens
