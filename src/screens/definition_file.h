// The one reader of a menu definition file: its lines whole, with what ended each, or cut to what
// the generator takes of them.
#pragma once

#include <string>
#include <vector>

#include "file/text_reader.h"
#include "shared/menu_kind.h"
#include "stop/failure.h"

namespace talvorik::screens {

// MenuDir + the menu's file name, before the cut to 79 bytes.
std::string DefinitionFileName(const std::string& menu_dir, const shared::MenuKind& kind);

// Cuts a line to what the generator takes of it: kDefinitionLineLimit bytes.
void CutDefinitionLine(std::string* line);

// Opens the menu's definition file (DefinitionFileName, cut to 79 bytes) into *reader; fails at the
// definition file's open.
stop::Failure OpenDefinitionFile(const shared::MenuKind& kind, const std::string& menu_dir,
                                 file::TextReader* reader);

// Reads the next line whole into *line, and what ended it into *end; *have is false, and nothing is
// read, at the end of the text (no byte left, or a byte 26 next). Fails at the end test or at the
// read.
stop::Failure NextDefinitionLine(file::TextReader& reader, std::string* line,
                                 file::TextLineEnd* end, bool* have);

// NextDefinitionLine, the line then cut (CutDefinitionLine).
stop::Failure NextCutLine(file::TextReader& reader, std::string* line, bool* have);

// Closes the definition file; fails at its close.
stop::Failure CloseDefinitionFile(file::TextReader& reader);

// Every line of the menu's definition file, cut (NextCutLine), into *lines; the first failure of
// the reader is returned.
stop::Failure ReadDefinitionLines(const shared::MenuKind& kind, const std::string& menu_dir,
                                  std::vector<std::string>* lines);

}  // namespace talvorik::screens
