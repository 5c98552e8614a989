/*
 * Turns one parsed configuration into warnings, each tied to the line of the file that causes it
 * and worded with what the generator will do because of it. CheckConfig is the main path: it runs
 * the text, switch, menu block, check line, directory, file name and run place checks in turn, and
 * passes the joined list through WithLoneLfsTold at the end. Names, frames and title lines are
 * built with the screens, record and file code and then measured, so a message quotes what those
 * functions give. CheckOtherNodes compares this configuration with others that share its screen
 * directory. No state is kept between calls, though the directory checks look at the disk and the
 * current directory.
 */
#include "lint/config_checks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "file/file.h"
#include "lint/line_ends.h"
#include "lint/run_places.h"
#include "lint/spelling_help.h"
#include "lint/terminal_bytes.h"
#include "record/existing_screens.h"
#include "record/run_record.h"
#include "screens/definition_file.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "screens/style_tables.h"
#include "shared/run_menus.h"
#include "terminal/caller_screen.h"

namespace talvorik::lint {

namespace {

// A configuration value starts in the first column of its line.
constexpr std::size_t kFirstColumn = 1;

// Whether a menu that is off was meant to be on, so that its block is checked as if it were: its
// switch line holds its keyword in another case, with blanks around it, with a typo, or as the
// menu's screen stem.
bool MeantOn(const LintedConfig& linted, const run::MenuConfigLines& at) {
  // The folded text is compared with the keyword, the stem and near misses of the keyword, while
  // MenuIsOn judges the configuration itself. A menu that is really on gives false here, so a
  // caller that wants both kinds has to ask both questions, as CheckConfig does.
  const std::string folded = Folded(ConfigLine(linted, at.switch_line));
  return !run::MenuIsOn(linted.config, at) && (folded == at.keyword || folded == at.kind->stem ||
                                               WithinKeywordTypos(folded, at.keyword));
}

// Gives at most one finding. A near miss of the menu's own keyword is looked for first, so a text
// close to two keywords is told as a misspelling of this line's own.
std::vector<Finding> CheckSwitchLine(const LintedConfig& linted, const run::MenuConfigLines& at) {
  const std::string value = ConfigLine(linted, at.switch_line);
  if (run::MenuIsOn(linted.config, at) || value.empty()) return {};
  const std::string stays_off = "so the " + std::string(at.name) + " menu stays off";
  if (MeantOn(linted, at))
    return {{linted.file, at.switch_line,
             Quoted(value) + " is not the keyword \"" + at.keyword +
                 "\": it must match exactly (upper case, no blanks), " + stays_off}};
  // Menus are told apart by address, which works because CheckMenuSwitches passes elements of this
  // same table and not copies.
  for (const run::MenuConfigLines& other : run::kMenuConfigLines)
    if (&other != &at && Folded(value) == other.keyword)
      return {{linted.file, at.switch_line,
               Quoted(value) + " is the " + other.name + " menu's keyword, but line " +
                   std::to_string(at.switch_line) + " switches only the " + at.name +
                   " menu (with \"" + at.keyword + "\"), " + stays_off}};
  // Other text gets no finding of its own, as it simply leaves the menu off. If that leaves no
  // menu on at all, CheckMenuSwitches says so.
  return {};
}

// " (this counts once A and B)" for the mends a finding waits for, if any.
std::string Counts(const std::string& first, const std::string& second = "") {
  const std::string joined = first + (first.empty() || second.empty() ? "" : " and ") + second;
  return joined.empty() ? std::string() : " (this counts once " + joined + ")";
}

// ": did you mean "NAME"?" for a nearest name, if any.
std::string DidYouMean(const std::string& nearest) {
  return nearest.empty() ? std::string() : ": did you mean \"" + nearest + "\"?";
}

// A name from the configuration quoted as read, and as cut to its capacity.
std::string QuotedName(const std::string& line, const std::string& value) {
  // The value is the line cut to the field's capacity, so equal lengths mean that nothing was lost
  // and the text needs quoting only once.
  if (line.size() == value.size()) return Quoted(value);
  return Quoted(line) + " (cut to " + Quoted(value) + ")";
}

// The cases go from the most exact advice to the least: an empty value, the table's own spelling
// of magenta, a nearest name, and the whole table only when no name is near. Reordering them would
// hide the magenta wording behind the general "did you mean".
std::string ColorMessage(const std::string& subject, const std::string& line,
                         const std::string& value) {
  const std::string nothing = "so no colour sequence is written for it";
  if (value.empty()) return subject + " is empty, " + nothing;
  const std::string named = subject + " " + QuotedName(line, value);
  const std::string nearest =
      NearestName(value, screens::kColorTable, std::size(screens::kColorTable));
  if (Folded(value) == "MAGENTA" && !nearest.empty())
    return named + " is not in the colour table, which spells it \"" + nearest + "\", " + nothing;
  if (!nearest.empty())
    return named + " is not in the colour table, " + nothing + DidYouMean(nearest);
  return named + " is not in the colour table (" +
         NameList(screens::kColorTable, std::size(screens::kColorTable)) + "), " + nothing;
}

// Unlike ColorMessage, this lists the whole table every time and adds the nearest name, if there
// is one, after it.
std::string FrameStyleMessage(const std::string& subject, const std::string& line,
                              const std::string& value) {
  const std::string nearest =
      NearestName(value, screens::kFrameStyleTable, std::size(screens::kFrameStyleTable));
  return subject + " " + QuotedName(line, value) + " is not one of " +
         NameList(screens::kFrameStyleTable, std::size(screens::kFrameStyleTable)) +
         ", so the menu is drawn without a frame" + DidYouMean(nearest);
}

// The terminal columns that the generator's title line takes for a title of this length (NUL bytes,
// the sides of an unframed menu, take none).
std::size_t TitleLineColumns(std::size_t length, const shared::FrameSet& frame) {
  // The real title line is built and counted, so the width follows the generator's layout without
  // a second formula here. The filler letter does not matter, only the length does, and
  // PlainColors is used so that colours do not enter the count.
  const std::string line =
      screens::TitleLine(std::string(length, 'x'), frame, screens::PlainColors());
  return static_cast<std::size_t>(std::count_if(
      line.begin(), line.end(), [](char c) { return c != '\r' && c != '\n' && c != '\0'; }));
}

// The longest title whose title line takes at most columns.
std::size_t LongestTitleWithin(std::size_t columns, const shared::FrameSet& frame) {
  // Counts down from the capacity, so the first length that fits is the longest, even if the width
  // does not grow evenly with the length. Zero is returned without being measured: it can also
  // mean that no title fits.
  std::size_t length = run::kTitleCapacity;
  while (length > 0 && TitleLineColumns(length, frame) > columns) --length;
  return length;
}

// A title cut, or one that wraps, grows past the frame or closes short.
std::vector<Finding> CheckTitle(const LintedConfig& linted, const run::MenuConfigLines& at) {
  std::vector<Finding> findings;
  // Every title finding is placed on the block's first line, which holds the title.
  const int title_line = at.block_line;
  const auto add = [&](const std::string& message) {
    findings.push_back({linted.file, title_line, message});
  };
  const std::string subject = std::string(at.name) + " menu title";
  const shared::MenuBlock& block = linted.config.*at.block;
  const std::string& title = block.title;
  const std::string line = ConfigLine(linted, title_line);
  const std::string length = std::to_string(title.size());
  // The title is the front part of the line, so what lies past its size is exactly the text that
  // was dropped. The checks below measure the cut title, since that is what gets drawn.
  if (line.size() > title.size())
    add(subject + " is " + std::to_string(line.size()) + " bytes long: only its first " +
        std::to_string(run::kTitleCapacity) + " are read, so " + Quoted(line.substr(title.size())) +
        " is lost");
  // The resolved style decides which frame is measured, so a frame style that names no style is
  // measured as the unframed menu it becomes.
  const shared::FrameSet frame = screens::ResolveMenuStyle(block).frame;
  const std::size_t width = TitleLineColumns(title.size(), frame);
  const std::string fits = "the longest title that fits is " +
                           std::to_string(LongestTitleWithin(terminal::kTerminalColumns, frame)) +
                           " bytes";
  const std::string wraps = "line is " + std::to_string(width) +
                            " columns wide, so it wraps on an " +
                            std::to_string(terminal::kTerminalColumns) + "-column terminal";
  // Without a frame there is no corner to line up with, so wrapping is the only thing left to
  // check.
  if (!frame.framed) {
    if (width > terminal::kTerminalColumns)
      add(subject + " is " + length + " bytes long: its title " + wraps + "; " + fits);
    return findings;
  }
  // The last column of the top line is the yardstick for the title line's closing side. With the
  // corner in column 40, a closing side in column 42 has grown past the frame and one in column 39
  // stops short of it; only an equal column gives no finding.
  const std::size_t corner = screens::LastColumn(screens::TopLine(frame, screens::PlainColors()));
  const std::size_t closing =
      screens::LastColumn(screens::TitleLine(title, frame, screens::PlainColors()));
  const std::string whole_frame = "the longest that keeps the frame whole is " +
                                  std::to_string(LongestTitleWithin(corner, frame)) + " bytes";
  // Wrapping is told inside this finding and not as a second one, so a framed title that is too
  // long gets both limits in one message: the longest that fits the terminal and the longest that
  // keeps the frame whole.
  if (closing > corner)
    add(subject + " is " + length +
        " bytes long: the title line grows past the frame, its closing side standing in column " +
        std::to_string(closing) + " instead of " + std::to_string(corner) +
        (width > terminal::kTerminalColumns
             ? ", and the " + wraps + "; " + fits + ", " + whole_frame
             : "; " + whole_frame));
  else if (closing < corner)
    add(subject + " has an odd length (" + length + " bytes): its closing side stands in column " +
        std::to_string(closing) + ", left of the frame's corner in column " +
        std::to_string(corner));
  return findings;
}

// The current directory, quoted; "(unknown)" when it cannot be told.
std::string CurrentDirectory() {
  // The overload with an error code does not throw, so a current directory that has been removed
  // or cannot be read costs the message its path and does not end the lint.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string("(unknown)") : Quoted(here.string());
}

// " (cd DIR, where "menus/" is)" when the configuration's directory has it.
std::string BoardDirectoryHint(const std::string& config_file, const std::string& directory) {
  // A configuration named without a "/" stands in the current directory already, so there is no
  // other directory to change to.
  if (config_file.find('/') == std::string::npos) return std::string();
  const std::string board = file::DirectoryPart(config_file);
  // The hint is given only when the directory really exists beside the configuration. For
  // "boards/a.cfg" and "menus/" it looks for "boards/menus/", and only if that is a directory does
  // it suggest changing to "boards".
  if (!file::QueryAttributes(board + "/" + directory).is_directory) return std::string();
  return " (cd " + ShellWord(board) + ", where " + Quoted(directory) + " is)";
}

// "mkdir screens" for "screens/"; -p when it lies in another one.
std::string MakeDirectoryCommand(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  // The closing slashes have to be gone before this test, or "screens/" would count as nested.
  // "screens/" gives "mkdir screens" and "out/screens/" gives "mkdir -p out/screens"; a lone "/"
  // is kept by the size test in the loop.
  const bool nested = directory.find('/') != std::string::npos;
  return std::string(nested ? "mkdir -p " : "mkdir ") + ShellWord(directory);
}

// A missing directory of a prefix; one that starts empty is only to be made where the configuration
// stands in it, which says this is the board's.
std::vector<Finding> CheckMissingDirectory(const LintedConfig& linted, int line, const char* field,
                                           const std::string& prefix, const char* consequence,
                                           bool made_empty) {
  // An empty result means that the prefix names no directory, so none can be missing. Otherwise
  // one finding is given, in one of three wordings that depend on made_empty, on whether the path
  // is absolute and on where the configuration stands.
  const std::string directory = file::DirectoryPrefix(prefix);
  if (directory.empty() || file::QueryAttributes(directory).is_directory) return {};
  const std::string named =
      std::string(field) + " " + Quoted(prefix) + ": there is no directory " + Quoted(directory);
  const bool absolute = directory.starts_with('/');
  const std::string here = " in the current directory, " + CurrentDirectory();
  // Making the directory is advised only for one that may start empty, which the callers here say
  // of ScreenDir and not of MenuDir. A relative one also needs the configuration in the current
  // directory; otherwise the command could make a stray directory away from the board.
  if (made_empty && (absolute || linted.file.find('/') == std::string::npos))
    return {{linted.file, line,
             named + (absolute ? "" : here) + ", so " + consequence + ": " +
                 MakeDirectoryCommand(directory) + " makes it"}};
  // An absolute path does not depend on where the run starts, so the advice about changing
  // directory would not help here.
  if (absolute) return {{linted.file, line, named + ", so " + consequence}};
  return {{linted.file, line,
           named + here + ", so " + consequence +
               ": names are taken from the directory the run starts in, not from the configuration "
               "file's; change to the board's directory first" +
               BoardDirectoryHint(linted.file, directory)}};
}

// Compares the name the screens are written under with the name the existing-screen check looks
// for, as the two treat ScreenDir differently. It gives at most one finding, and ";" comes first
// because it changes how the whole value is read, whatever the last character is.
std::vector<Finding> CheckScreenDirSeparator(const LintedConfig& linted,
                                             const shared::MenuKind& kind,
                                             const std::string& level_text) {
  const std::string& screen_dir = linted.config.ScreenDir;
  if (screen_dir.empty()) return {};
  const std::string written = screens::UncutScreenNames(screen_dir, kind.stem, level_text).color;
  const std::string named = "ScreenDir " + Quoted(screen_dir);
  if (screen_dir.find(';') != std::string::npos)
    return {{linted.file, run::kScreenDirLine,
             named + " holds \";\": the screens are written under the whole text as one prefix (" +
                 Quoted(written) +
                 "), while the existing-screen check reads it as a list of directories"}};
  if (screen_dir.back() == '/') return {};
  // The search name is built by the record code, so the message shows a difference only where
  // there is one. When both names agree, it explains instead that "\" and ":" do not count as
  // separators.
  const std::string searched =
      record::SearchCandidate(screen_dir, record::ScreenSearchName(kind, level_text));
  return {
      {linted.file, run::kScreenDirLine,
       named + " does not end in \"/\": screen names are glued to it, so the " + kind.name +
           " colour screen is written as " + Quoted(written) +
           (written != searched ? ", while the existing-screen check looks for " + Quoted(searched)
                                : " (\"\\\" and \":\" separate no directories here)")}};
}

// A byte-order mark, a byte 26 before line 28, fewer than 28 lines.
std::vector<Finding> CheckConfigText(const LintedConfig& linted) {
  std::vector<Finding> findings;
  const std::vector<std::string>& lines = linted.lines;
  // Zero means that the text holds no byte 26; otherwise this is the number of the line it stands
  // on, counted from 1.
  const int stop = linted.end_of_text_line;
  if (!lines.empty() && StartsWithByteOrderMark(lines.front()))
    findings.push_back(
        {linted.file, 1,
         ByteOrderMarkMessage(linted.file,
                              "MenuDir reads as " + Quoted(linted.config.MenuDir) +
                                  " and every definition file name begins with these bytes",
                              stop != 0)});
  const int count = static_cast<int>(lines.size());
  const std::string all = std::to_string(run::kConfigLines);
  // Lone LFs are told with their own consequences (WithLoneLfsTold).
  const bool lone_lf = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find('\n') != std::string::npos;
  });
  if (stop > 0 && stop < run::kConfigLines)
    findings.push_back({linted.file, stop,
                        "byte 26 (end of text) on this line: nothing after it is read, so this "
                        "value ends in front of it and " +
                            ReadAsEmpty(stop + 1, run::kConfigLines)});
  else if (stop == 0 && count == 0)
    findings.push_back({linted.file, 1, "empty file: all " + all + " values read as empty"});
  else if (stop == 0 && count < run::kConfigLines && !lone_lf)
    findings.push_back({linted.file, count,
                        "only " + std::to_string(count) + " of " + all +
                            " lines: " + ReadAsEmpty(count + 1, run::kConfigLines)});
  return findings;
}

// Line 27 that begins with a lower-case "y" or a blank.
std::vector<Finding> CheckExistingCheckLine(const LintedConfig& linted) {
  const std::string line = ConfigLine(linted, run::kCheckLine);
  // Only two beginnings are told, those that look like an attempt to turn the check on. An empty
  // line or any other first character, such as "N", leaves it off without a finding.
  if (shared::CheckIsOn(linted.config) || line.empty() || (line[0] != 'y' && !IsBlank(line[0])))
    return {};
  return {{linted.file, run::kCheckLine,
           "line " + std::to_string(run::kCheckLine) + " begins with " +
               (line[0] == 'y' ? "a lower-case \"y\"" : "a blank") +
               ": only an upper-case \"Y\" as its first character turns the existing-screen check "
               "on, so the check stays off"}};
}

// MenuDir and ScreenDir missing, without their "/", or with ";".
std::vector<Finding> CheckDirectories(const LintedConfig& linted, const std::string& level_text) {
  const std::vector<shared::RunMenu> menus = shared::MenusOfRun(linted.config);
  // With no menu on, neither directory is used, and CheckMenuSwitches has already told that. The
  // front element read next also needs the list not to be empty.
  if (menus.empty()) return {};
  // The first menu that is on stands for all of them in the example names, so a wrong prefix is
  // told once and not once for each menu.
  const shared::MenuKind& first = *menus.front().kind;
  std::vector<Finding> findings;
  const std::string& menu_dir = linted.config.MenuDir;
  // A byte-order mark before MenuDir is told as the cause (CheckConfigText).
  if (!StartsWithByteOrderMark(menu_dir)) {
    findings = CheckMissingDirectory(linted, run::kMenuDirLine, "MenuDir", menu_dir,
                                     "the definition files cannot be opened", false);
    // Told only when the text names an existing directory, because a prefix without a closing "/"
    // can also be the beginning of file names. CheckScreenDirSeparator is stricter and tells a
    // missing "/" on ScreenDir in either case.
    if (!menu_dir.empty() && menu_dir.back() != '/' && file::QueryAttributes(menu_dir).is_directory)
      findings.push_back(
          {linted.file, run::kMenuDirLine,
           "MenuDir " + Quoted(menu_dir) +
               " names a directory but does not end in \"/\": definition file names are glued to "
               "it, so the generator reads " +
               Quoted(screens::DefinitionFileName(menu_dir, first))});
  }
  Append(&findings,
         CheckMissingDirectory(linted, run::kScreenDirLine, "ScreenDir", linted.config.ScreenDir,
                               "the screens cannot be created", true));
  Append(&findings, CheckScreenDirSeparator(linted, first, level_text));
  return findings;
}

// Definition, screen and run record file names that are cut at 79 bytes.
std::vector<Finding> CheckFileNames(const LintedConfig& linted, const LintLevel& level) {
  std::vector<Finding> findings;
  const shared::RunConfig& config = linted.config;
  const std::string limit = std::to_string(file::kFileNameLimit);
  // Without a level the names are built with an empty one, so a name found too long here is too
  // long before a level adds anything. CheckDirectories is given the placeholder "<level>"
  // instead, which would distort the length count here.
  const std::string level_text = level.given ? level.text : std::string();
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    const shared::MenuKind& kind = *menu.kind;
    const std::string subject = "the " + std::string(kind.name) + " menu's ";
    const std::string definition = screens::DefinitionFileName(config.MenuDir, kind);
    // The limit itself still fits: a name of 79 bytes is kept whole and one of 80 loses its last
    // byte.
    if (definition.size() > file::kFileNameLimit)
      findings.push_back({linted.file, run::kMenuDirLine,
                          subject + "definition file name " + Quoted(definition) + " is " +
                              std::to_string(definition.size()) +
                              " bytes long: the generator cuts it to its first " + limit +
                              " bytes and opens " + Quoted(file::CutFileName(definition))});
    const std::size_t whole =
        screens::UncutScreenNames(config.ScreenDir, kind.stem, level_text).color.size();
    if (whole <= file::kFileNameLimit) continue;
    // Cutting can remove the very part in which the colour and plain names differ. Both then
    // become the same name, which the message below tells as both screens going into one file.
    const screens::ScreenNames cut =
        screens::MakeScreenNames(config.ScreenDir, kind.stem, level_text);
    findings.push_back({linted.file, run::kScreenDirLine,
                        (level.given ? AtLevel(level_text) + " " : std::string()) + subject +
                            "screen names are " + std::to_string(whole) + " bytes long" +
                            (level.given ? "" : " even without a level") +
                            ": they are cut to their first " + limit + " bytes, " +
                            Quoted(cut.color) + " and " + Quoted(cut.plain) +
                            (cut.color == cut.plain
                                 ? ", one name for both, so both screens are written into one file"
                                 : "")});
  }
  // The record name depends on the node tag and not on a menu, so it is checked once, outside the
  // loop, and only when the existing-screen check is on.
  const std::string record = record::UncutRunRecordName(config.NodeTag);
  if (shared::CheckIsOn(config) && record.size() > file::kFileNameLimit)
    findings.push_back({linted.file, run::kNodeTagLine,
                        "the run record name " + Quoted(record) + " is " +
                            std::to_string(record.size()) + " bytes long: it is cut to its first " +
                            limit + " bytes, " + Quoted(record::RunRecordName(config.NodeTag))});
  return findings;
}

}  // namespace

std::vector<Finding> CheckConfigName(const std::string& file_name) {
  const std::string opened = file::CutFileName(file_name);
  if (opened == file_name) return {};
  return {{file_name, 1,
           "the file name is " + std::to_string(file_name.size()) +
               " bytes long: the generator opens only its first " +
               std::to_string(file::kFileNameLimit) + ", " + Quoted(opened)}};
}

// The finding that no menu is on comes in addition to those for single lines, so a misspelled
// keyword is told both as the cause on its own line and as the result for the whole run. The
// keywords are gathered in the same pass to be listed in that message.
std::vector<Finding> CheckMenuSwitches(const LintedConfig& linted) {
  std::vector<Finding> findings;
  std::string keywords;
  for (const run::MenuConfigLines& at : run::kMenuConfigLines) {
    Append(&findings, CheckSwitchLine(linted, at));
    keywords += std::string(keywords.empty() ? "" : ", ") + "\"" + at.keyword + "\"";
  }
  if (!shared::MenusOfRun(linted.config).empty()) return findings;
  // The line range is taken from the table's first and last entries, so it is right only while the
  // table is in the order of the switch lines.
  const int first = std::begin(run::kMenuConfigLines)->switch_line;
  const int last = std::rbegin(run::kMenuConfigLines)->switch_line;
  findings.push_back({linted.file, first,
                      "no menu is switched on (lines " + std::to_string(first) + " to " +
                          std::to_string(last) + " hold none of " + keywords +
                          " exactly): the generator writes no screen"});
  return findings;
}

// May also be called for a menu that is off. Each message then ends with the switch line that has
// to be mended first, since nothing in the block takes effect before that.
std::vector<Finding> CheckMenuBlock(const LintedConfig& linted, const run::MenuConfigLines& menu) {
  const std::string switched_on =
      run::MenuIsOn(linted.config, menu)
          ? std::string()
          : "line " + std::to_string(menu.switch_line) + " switches the " + menu.name + " menu on";
  const shared::MenuBlock& block = linted.config.*menu.block;
  std::vector<Finding> findings = CheckTitle(linted, menu);
  // CheckTitle knows nothing of the switch, so its messages get the condition here; those made
  // below get it through add.
  for (Finding& finding : findings) finding.message += Counts(switched_on);
  const auto add = [&](int line, const std::string& message, const std::string& also = "") {
    findings.push_back({linted.file, line, message + Counts(switched_on, also)});
  };
  // Without a frame the frame colour is replaced by black, whatever it says; a frame style that
  // names no style is taken as one meant, so the frame colour is checked for when it is mended.
  const bool framed = screens::ResolveMenuStyle(block).frame.framed;
  const bool style_known = screens::IsFrameStyleName(block.frame_style);
  int style_line = 0;
  for (std::size_t i = 0; i < std::size(run::kBlockLines); ++i) {
    const run::BlockLine& at = run::kBlockLines[i];
    const std::string& value = block.*at.field;
    const int line = run::BlockLineOf(menu, i);
    const std::string subject = std::string(menu.name) + " menu " + at.what;
    if (at.value == run::BlockValue::kTitle)
      for (const std::string& message : TerminalByteMessages(subject, value, kFirstColumn))
        add(line, message);
    if (at.value == run::BlockValue::kFrameStyle) style_line = line;
    if (at.value == run::BlockValue::kFrameStyle && !style_known)
      add(line, FrameStyleMessage(subject, ConfigLine(linted, line), value));
    if (at.value != run::BlockValue::kColor || screens::IsColorName(value)) continue;
    const bool frame_color = at.field == &shared::MenuBlock::frame_color;
    // A known style without a frame makes the frame colour irrelevant, so a wrong name there is
    // not told.
    if (frame_color && !framed && style_known) continue;
    // A wrong frame colour under an unknown frame style waits for that style to be mended too. In
    // a menu that is off as well, the message ends with both conditions, joined by "and".
    add(line, ColorMessage(subject, ConfigLine(linted, line), value),
        frame_color && !framed ? "line " + std::to_string(style_line) + " names a frame style"
                               : "");
  }
  return findings;
}

std::vector<Finding> CheckConfig(const LintedConfig& linted, const LintLevel& level) {
  std::vector<Finding> findings = CheckConfigText(linted);
  Append(&findings, CheckMenuSwitches(linted));
  for (const run::MenuConfigLines& at : run::kMenuConfigLines) {
    const bool on = run::MenuIsOn(linted.config, at);
    // A menu that seems meant to be on has its block checked too, so the faults in it show up
    // together with the misspelled keyword and not only after that is mended.
    if (!on && !MeantOn(linted, at)) continue;
    Append(&findings, CheckMenuBlock(linted, at));
  }
  Append(&findings, CheckExistingCheckLine(linted));
  // Without a level the example names carry the text "<level>" in its place, so the reader can see
  // where the level goes.
  Append(&findings, CheckDirectories(linted, level.given ? level.text : "<level>"));
  Append(&findings, CheckFileNames(linted, level));
  Append(&findings, CheckRunPlaces(linted, level));
  // This has to come last, because it takes the whole list of findings and returns the one to
  // report.
  return WithLoneLfsTold(std::move(findings), linted.file, linted.lines,
                         linted.end_of_text_line != 0, TextKind::kConfiguration);
}

std::vector<Finding> CheckOtherNodes(const LintedConfig& linted,
                                     const std::vector<LintedConfig>& others) {
  const std::string directory = ScreenDirectoryPath(linted.config);
  std::vector<Finding> findings;
  for (const LintedConfig& other : others) {
    std::error_code error;
    // Equal texts settle it without touching the disk, so the comparison also works before the
    // directory exists. Otherwise the file system decides, which finds one directory behind two
    // spellings or a link; the error is read after the call that sets it, and a failure counts as
    // a different directory.
    if (linted.config.ScreenDir != other.config.ScreenDir &&
        !(std::filesystem::equivalent(directory, ScreenDirectoryPath(other.config), error) &&
          !error))
      continue;
    for (int n = 1; n <= run::kConfigLines; ++n) {
      // The screen directory is the same, however its line names it.
      if (n == run::kNodeTagLine || n == run::kScreenDirLine) continue;
      // The lines are compared as text, so a difference counts even where both values would have
      // the same effect.
      const std::string here = ConfigLine(linted, n);
      const std::string there = ConfigLine(other, n);
      if (here == there) continue;
      findings.push_back({linted.file, n,
                          Shown(other.file) + " names the same screen directory, " +
                              Quoted(directory) + ", but holds " + Quoted(there) + " on line " +
                              std::to_string(n) + ", not " + Quoted(here) +
                              ": both nodes write the same screens, so each level's screens are "
                              "what the node that wrote them last gives; make line " +
                              std::to_string(n) + " the same in both (only line " +
                              std::to_string(run::kNodeTagLine) +
                              ", the node tag, is each node's own)"});
    }
  }
  return findings;
}

}  // namespace talvorik::lint
