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

// One write of a run: the bytes that reach the file written for path,
// which the step starts (the first step of that file) or appends to. A
// screen header or bottom line is one step, each line of the run record is
// one. Every file is written under its temporary name and renamed over
// path once its group is finished: the run record alone, then both screens
// of each menu, colour screen first.
struct Step {
  std::string path;
  std::string bytes;
  bool creates = false;
  int file = 0;   // which file of the run: the record 0, then 1, 2, ... for
                  // the colour and plain screen of each menu
  int group = 0;  // the record 0, each menu 1, 2, 3 in the order of the run
};

// Every write that a complete run of the board makes, in the order of the
// run. The configuration is taken line by line as given: a test that needs
// capacities applied states the cut values itself. Put together file by
// file, the steps of every golden board are its committed screens
// (run_steps_test.cc).
std::vector<Step> RunSteps(const Board& board);

// The file of the run written for path (Step::file): the first one where
// the cut to 79 bytes gives several files that name.
int FileOf(const std::vector<Step>& steps, const std::string& path);

// The index of the nth step of the run's file `file` (0: the one that
// creates it); a negative nth counts from the last one (-1).
std::size_t StepIndex(const std::vector<Step>& steps, int file, int nth);

// The number of bytes that file holds once its nth step is done.
std::size_t BytesThrough(const std::vector<Step>& steps, int file, int nth);

inline constexpr std::size_t kNothingKept = static_cast<std::size_t>(-1);

// base with every file renamed into place that the first `done` steps
// finish: each group whose last step is among them, its files whole, in
// the order of their renames (where two screens share one name, the plain
// one stays). A path that base holds as a symbolic link keeps the link;
// the file it names is replaced.
Tree Finished(Tree base, const std::vector<Step>& steps, std::size_t done);

// The same, and beside it the temporary file of every file that a group
// not yet finished has started, named for process pid, holding what its
// steps among the first `done` wrote, and, unless kept is kNothingKept,
// the first kept bytes of step `done`: what the run's files are while it
// is held, or where its writes stop.
Tree Written(Tree base, const std::vector<Step>& steps, std::size_t done, int pid,
             std::size_t kept = kNothingKept);

// The tree without the temporary files of any run that it holds as files
// or links: what a run that removes its temporary files leaves.
Tree WithoutTemporaries(Tree tree);

// A file's entry in a Tree.
inline std::string FileEntry(const std::string& bytes) { return "f:" + bytes; }
