// What the end-to-end tests of talvorik-lint share: the boards the built
// tool runs on, the run itself, and its output written out as expected.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/board.h"
#include "support/test_support.h"

// The summary line of a run without findings.
inline const std::string kSummaryClean = "talvorik-lint: 0 warnings";

// The path of the built talvorik-lint.
std::string LintPath();

// SampleConfigLines with titles of even length, so that a framed title
// closes under the frame's corner: a board that lints clean.
std::vector<std::string> CleanConfigLines();

// A small board that lints clean: the clean configuration, two main
// entries, one file and one message entry.
Board CleanBoard();

// The board with configuration lines replaced: {line number, value}.
Board WithConfig(const std::vector<std::pair<int, std::string>>& changes);

// Runs the built talvorik-lint in dir with the arguments (argv[0] excluded).
RunResult Lint(const std::string& dir, const std::vector<std::string>& args);

// Lines each followed by "\n".
std::string Lines(const std::vector<std::string>& lines);

// The findings as the tool prints them, then the summary for that many.
std::string Findings(const std::vector<std::string>& findings);

// The expected text with each "@CWD@" replaced by dir's real path: the
// current directory as a run in dir reports it.
std::string InDirectory(std::string text, const std::string& dir);

// Every entry under root with the bytes of each file, to show that a run
// wrote nothing.
std::map<std::string, std::string> TreeOf(const std::string& root);

// The notes of a run of the clean board at level 20.
extern const std::string kNotes20;
