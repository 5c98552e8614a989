// Records as the lint's readers make them, for the in-process tests of its
// checks: a configuration read from lines written into a temporary
// directory, and a definition file's lines.
#pragma once

#include <string>
#include <vector>

#include "lint/finding.h"
#include "lint/lint_readers.h"
#include "support/test_support.h"

// Writes lines (each ended by CR LF) as talvorik.cfg into dir and reads it
// with the lint's configuration reader; fails the test when it cannot.
talvorik::lint::LintedConfig ReadLines(const TempDir& dir,
                                       const std::vector<std::string>& lines);

// A definition file named file holding lines, each as the scan reads it.
talvorik::lint::DefinitionText DefinitionOf(const std::string& file,
                                            const std::vector<std::string>& lines);

// The findings as the lint prints them, one line each.
std::vector<std::string> LinesOf(const std::vector<talvorik::lint::Finding>& findings);
