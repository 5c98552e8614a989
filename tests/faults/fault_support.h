// What the fault and hostile-input tests share: a board (configuration and
// definition files) written into a directory, the exact sequence of writes a
// whole run of it makes, and snapshots of a directory tree to compare the
// files left behind with that sequence cut at the fault.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "stop/code_locations.h"
#include "support/board.h"
#include "support/test_support.h"

// Every entry under a directory, by its path relative to that directory:
// "f:" + the bytes of a regular file, "d:" for a directory, "l:" + the
// target of a symbolic link, "p:" for a FIFO.
using Tree = std::map<std::string, std::string>;

Tree Snapshot(const std::string& root);

// Success when both trees hold the same paths with the same entries;
// otherwise the paths missing, the paths added and a byte diff of each
// entry that differs.
testing::AssertionResult SameTree(const Tree& expected, const Tree& actual);

// The failure report the tool writes for an error number at a location.
std::string Report(int error_number, talvorik::stop::CodeLocation where);

// The lines of a menu definition file as the scan reads them: a line ends at
// CR, one LF right after it belongs to the line end, a byte 26 or the end of
// the file ends the text, and a line keeps its first 255 bytes.
std::vector<std::string> TextLines(const std::string& bytes);

// One write of a run: the bytes that reach path, which the step creates
// (emptying it) or appends to. A screen header or bottom line is one step,
// each line of the run record is one.
struct Step {
  std::string path;
  std::string bytes;
  bool creates = false;
};

// Every write that a complete run of the board makes, in the order of the
// run. The configuration is taken line by line as given: a test that needs
// capacities applied states the cut values itself.
std::vector<Step> RunSteps(const Board& board);

// The index of the nth step that writes to path (0: the one that creates
// it); a negative nth counts from the last one (-1).
std::size_t StepIndex(const std::vector<Step>& steps, const std::string& path,
                      int nth);

// The number of bytes path holds once its nth step is done.
std::size_t BytesThrough(const std::vector<Step>& steps,
                         const std::string& path, int nth);

inline constexpr std::size_t kNothingKept = static_cast<std::size_t>(-1);

// base with steps [from, to) applied, then, unless kept is kNothingKept,
// the first kept bytes of step `to` (a write that stopped part-way).
Tree Apply(Tree base, const std::vector<Step>& steps, std::size_t from,
           std::size_t to, std::size_t kept = kNothingKept);

// A file's entry in a Tree.
inline std::string FileEntry(const std::string& bytes) { return "f:" + bytes; }
