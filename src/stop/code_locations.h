// Every place that detects a failed file operation, with the code location its report names; the
// values never change between builds, and the manual page lists them.
#pragma once

#include <cstdint>

namespace talvorik::stop {

// FailureReport prints each half as four upper-case hex digits, so kScreenDirFlush, {0x0002,
// 0x0018}, reads "0002:0018". Place numbers start again at 1 in each unit, so only the pair
// identifies a place: kConfigOpen and kColorCreate are both place 0x0001.
struct CodeLocation {
  std::uint16_t unit;   // 1 configuration, 2 screen writer, 3 entry layout, 4 run record
  std::uint16_t place;  // within that unit
};

// For a failure told in words ("cannot read ..."), never as a runtime error.
inline constexpr CodeLocation kNoCodeLocation{0x0000, 0x0000};

// The text is a phrase such as "closing the menu definition file", without capital or full stop,
// so that it can stand inside a longer sentence.
struct CodeLocationEntry {
  CodeLocation where;
  const char* what;  // what failed there, in the sysop's words
};

// Units 1 to 4 in turn; in 2, the header lines, the definition file, the bottom lines.
inline constexpr CodeLocation kConfigOpen{0x0001, 0x0001};
inline constexpr CodeLocation kConfigRead{0x0001, 0x0002};
inline constexpr CodeLocation kConfigClose{0x0001, 0x0003};
inline constexpr CodeLocation kColorCreate{0x0002, 0x0001};
inline constexpr CodeLocation kColorWriteTop{0x0002, 0x0002};
inline constexpr CodeLocation kColorWriteTitle{0x0002, 0x0003};
inline constexpr CodeLocation kColorWriteRule{0x0002, 0x0004};
inline constexpr CodeLocation kColorCloseHeader{0x0002, 0x0005};
// The plain header repeats the colour header's five steps five places on: its top line is 0x0007
// where the colour screen's is 0x0002.
inline constexpr CodeLocation kPlainCreate{0x0002, 0x0006};
inline constexpr CodeLocation kPlainWriteTop{0x0002, 0x0007};
inline constexpr CodeLocation kPlainWriteTitle{0x0002, 0x0008};
inline constexpr CodeLocation kPlainWriteRule{0x0002, 0x0009};
inline constexpr CodeLocation kPlainCloseHeader{0x0002, 0x000A};
inline constexpr CodeLocation kDefinitionOpen{0x0002, 0x000B};
inline constexpr CodeLocation kDefinitionEndTest{0x0002, 0x000C};
inline constexpr CodeLocation kDefinitionRead{0x0002, 0x000D};
// Differs from kDefinitionEndTest in the question asked: here a line has already been selected,
// and the test is whether another follows it.
inline constexpr CodeLocation kDefinitionLastTest{0x0002, 0x000E};
inline constexpr CodeLocation kDefinitionClose{0x0002, 0x000F};
// Places count in hex, so 0x0010 follows 0x000F and is the sixteenth. The bottom line needs an
// open of its own because the screen is closed after its header and after every entry.
inline constexpr CodeLocation kColorOpenBottom{0x0002, 0x0010};
inline constexpr CodeLocation kColorWriteBottom{0x0002, 0x0011};
// One code covers both the flush and the close. The flush has to come before the rename, or a
// power cut could leave the screen's name on a file whose contents never reached the disk.
inline constexpr CodeLocation kColorCloseBottom{0x0002, 0x0012};
inline constexpr CodeLocation kPlainOpenBottom{0x0002, 0x0013};
inline constexpr CodeLocation kPlainWriteBottom{0x0002, 0x0014};
inline constexpr CodeLocation kPlainCloseBottom{0x0002, 0x0015};
inline constexpr CodeLocation kColorRename{0x0002, 0x0016};
// The colour screen has been renamed by now, so a failure here leaves a new colour screen beside
// the old plain one.
inline constexpr CodeLocation kPlainRename{0x0002, 0x0017};
// Concerns the directory, not a screen: the renames have been made, but may not survive a power
// cut.
inline constexpr CodeLocation kScreenDirFlush{0x0002, 0x0018};
// The six entry codes are shared by every entry of a menu, so a report tells the step and the
// screen but not which entry failed.
inline constexpr CodeLocation kColorOpenEntry{0x0003, 0x0001};
inline constexpr CodeLocation kColorWriteEntry{0x0003, 0x0002};
inline constexpr CodeLocation kColorCloseEntry{0x0003, 0x0003};
inline constexpr CodeLocation kPlainOpenEntry{0x0003, 0x0004};
inline constexpr CodeLocation kPlainWriteEntry{0x0003, 0x0005};
inline constexpr CodeLocation kPlainCloseEntry{0x0003, 0x0006};
inline constexpr CodeLocation kRecordCreate{0x0004, 0x0001};
inline constexpr CodeLocation kRecordWriteScreenDir{0x0004, 0x0002};
inline constexpr CodeLocation kRecordWriteLevel{0x0004, 0x0003};
inline constexpr CodeLocation kRecordWriteMain{0x0004, 0x0004};
inline constexpr CodeLocation kRecordWriteFile{0x0004, 0x0005};
inline constexpr CodeLocation kRecordWriteMessage{0x0004, 0x0006};
inline constexpr CodeLocation kRecordClose{0x0004, 0x0007};
inline constexpr CodeLocation kRecordRename{0x0004, 0x0008};

// Holds one row for each constant above except kNoCodeLocation, in the same order. The array takes
// its size from its rows, so the compiler does not notice a constant without one: a new place
// needs both, with a number not yet used in its unit.
inline constexpr CodeLocationEntry kAllCodeLocations[] = {
    {kConfigOpen, "opening the configuration file"},
    {kConfigRead, "reading the configuration file"},
    {kConfigClose, "closing the configuration file"},
    {kColorCreate, "creating the colour screen (.CLR)"},
    {kColorWriteTop, "writing the top line of the colour screen"},
    {kColorWriteTitle, "writing the title line of the colour screen"},
    {kColorWriteRule, "writing the rule line of the colour screen"},
    {kColorCloseHeader, "closing the colour screen after its header"},
    {kPlainCreate, "creating the plain screen (.BBS)"},
    {kPlainWriteTop, "writing the top line of the plain screen"},
    {kPlainWriteTitle, "writing the title line of the plain screen"},
    {kPlainWriteRule, "writing the rule line of the plain screen"},
    {kPlainCloseHeader, "closing the plain screen after its header"},
    {kDefinitionOpen, "opening the menu definition file (.MNU)"},
    {kDefinitionEndTest, "testing for the end of the menu definition file"},
    {kDefinitionRead, "reading a line of the menu definition file"},
    {kDefinitionLastTest, "testing whether a selected line is the last of the definition file"},
    {kDefinitionClose, "closing the menu definition file"},
    {kColorOpenBottom, "reopening the colour screen for its bottom line"},
    {kColorWriteBottom, "writing the bottom line of the colour screen"},
    {kColorCloseBottom, "flushing and closing the finished colour screen"},
    {kPlainOpenBottom, "reopening the plain screen for its bottom line"},
    {kPlainWriteBottom, "writing the bottom line of the plain screen"},
    {kPlainCloseBottom, "flushing and closing the finished plain screen"},
    {kColorRename, "renaming the finished colour screen over its name"},
    {kPlainRename, "renaming the finished plain screen over its name"},
    {kScreenDirFlush, "flushing the screen directory after the last rename"},
    {kColorOpenEntry, "reopening the colour screen to append an entry"},
    {kColorWriteEntry, "writing an entry to the colour screen"},
    {kColorCloseEntry, "closing the colour screen after an entry"},
    {kPlainOpenEntry, "reopening the plain screen to append an entry"},
    {kPlainWriteEntry, "writing an entry to the plain screen"},
    {kPlainCloseEntry, "closing the plain screen after an entry"},
    {kRecordCreate, "creating the run record (TALV*.DAT)"},
    {kRecordWriteScreenDir, "writing line 1 (screen directory) of the run record"},
    {kRecordWriteLevel, "writing line 2 (level) of the run record"},
    {kRecordWriteMain, "writing line 3 (main switch) of the run record"},
    {kRecordWriteFile, "writing line 4 (file switch) of the run record"},
    {kRecordWriteMessage, "writing line 5 (message switch) of the run record"},
    {kRecordClose, "flushing and closing the run record"},
    {kRecordRename, "renaming the finished run record over its name"},
};

}  // namespace talvorik::stop
