/*
 * Makes records for the in-process tests: configurations pass through a real file and the lint's
 * reader, while definition texts are filled directly from memory.
 */
#include "lint/lint_records.h"

#include "lint/finding.h"

using namespace talvorik::lint;

LintedConfig ReadLines(const TempDir& dir, const std::vector<std::string>& lines) {
  WriteFile(dir / "talvorik.cfg", CrLfLines(lines));
  LintedConfig linted;
  EXPECT_EQ(0, ReadLintedConfig(dir / "talvorik.cfg", &linted));
  // Replaces the full path used for reading, so that messages do not depend on the temporary
  // directory.
  linted.file = "talvorik.cfg";
  return linted;
}

DefinitionText DefinitionOf(const std::string& file,
                            const std::vector<std::string>& lines) {
  DefinitionText text;
  text.file = file;
  text.lines = lines;
  text.whole = lines;
  return text;
}

std::vector<std::string> LinesOf(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) lines.push_back(FindingLine(finding));
  return lines;
}
