/*
 * Builds small boards, runs the built lint on them and spells out the text expected from it. The
 * clean configuration is the base: CleanBoard adds definition files to it, and WithConfig swaps
 * single lines. A test writes the board into a temporary directory, and Lint runs there, so
 * relative names resolve inside it. TreeOf is taken before and after a run and compared.
 */
#include "lint/lint_run.h"

#include <filesystem>

std::string LintPath() { return TALVORIK_LINT_BINARY; }

std::vector<std::string> CleanConfigLines() {
  auto lines = SampleConfigLines();
  lines[5] = "Main Board";
  lines[12] = "File Areas";
  lines[19] = "Message Base";
  return lines;
}

Board CleanBoard() {
  Board board;
  board.config = CleanConfigLines();
  board.main_menu = CrLfLines({DefinitionLineText('A', "Alpha", "0"), DefinitionLineText('B', "Beta", "10")});
  board.file_menu = CrLfLines({DefinitionLineText('F', "Files", "0")});
  board.message_menu = CrLfLines({DefinitionLineText('M', "Mail", "0", 35)});
  return board;
}

Board WithConfig(const std::vector<std::pair<int, std::string>>& changes) {
  auto lines = CleanConfigLines();
  // Callers count configuration lines from 1, so {2, "screens"} lands in lines[1]. A number
  // outside the configuration would write out of bounds.
  for (const auto& [line, value] : changes) lines[static_cast<std::size_t>(line - 1)] = value;
  Board board = CleanBoard();
  board.config = lines;
  return board;
}

RunResult Lint(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv{LintPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  RunOptions options;
  options.cwd = dir;
  return RunProgram(argv, options);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string Findings(const std::vector<std::string>& findings) {
  const std::size_t n = findings.size();
  return Lines(findings) + "talvorik-lint: " + std::to_string(n) +
         (n == 1 ? " warning" : " warnings") + "\n";
}

std::map<std::string, std::string> TreeOf(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string().substr(root.size());
    tree[path] = entry.is_directory() ? "directory" : "file:" + ReadFile(entry.path());
  }
  return tree;
}

// Filled by a call at program start, so initialisers at namespace scope in other source files
// cannot rely on it; test bodies run later and can.
const std::string kNotes20 = Lines({
    "menus/SFMAIN.MNU: note: at level 20 the main menu shows 2 entries (of 2 lines)",
    "menus/SFFILE.MNU: note: at level 20 the file menu shows 1 entry (of 1 line)",
    "menus/SFMSG.MNU: note: at level 20 the message menu shows 1 entry (of 1 line)",
});

std::string InDirectory(std::string text, const std::string& dir) {
  const std::string mark = "@CWD@";
  const std::string real = std::filesystem::canonical(dir).string();
  // The search resumes behind the inserted path, so a path that itself held the mark would not be
  // replaced again without end.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + real.size()))
    text.replace(at, mark.size(), real);
  return text;
}
