#include "lint/lint.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "file/file.h"
#include "file/text_reader.h"
#include "record/existing_screens.h"
#include "record/run_record.h"
#include "run/config_reader.h"
#include "screens/definition_line.h"
#include "screens/entry_layout.h"
#include "screens/screen_style.h"
#include "screens/screen_writer.h"
#include "screens/style_tables.h"

namespace {

// The lint reads lines whole, to see what the generator's capacities cut.
constexpr std::size_t kWholeLine = std::string::npos;

// The configuration file has this many lines; later ones are never read.
constexpr int kConfigLines = 28;

// Lines of the configuration file format.
constexpr int kMenuDirLine = 1;
constexpr int kScreenDirLine = 2;
constexpr int kCheckLine = 27;
constexpr int kNodeTagLine = 28;

std::string Quoted(const std::string& bytes) {
  return "\"" + Shown(bytes) + "\"";
}

std::string Number(std::size_t n) { return std::to_string(n); }

// "line 28 reads as empty" or "lines 11 to 28 read as empty".
std::string ReadAsEmpty(int from, int to) {
  if (from == to) return "line " + std::to_string(from) + " reads as empty";
  return "lines " + std::to_string(from) + " to " + std::to_string(to) +
         " read as empty";
}

// Line n of the configuration file, whole; empty when the file ended first.
std::string ConfigLine(const LintedConfig& linted, int n) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  return i < linted.text.lines.size() ? linted.text.lines[i] : std::string();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without blanks around it and in upper case: what a sysop who
// typed it most likely meant.
std::string Folded(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string folded = text.substr(begin, end - begin);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

// The number of single-byte insertions, deletions and replacements that
// turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t replace = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, replace});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A name that folds to a table name, or comes within a typo or two of one.
bool NearlyIs(const std::string& folded, const std::string& name) {
  const std::size_t distance = EditDistance(folded, name);
  return distance <= 2 && 2 * distance < folded.size();
}

// The table name that value most likely means, or empty. "LIGHT" is read as
// the table's "LT".
std::string NearestName(const std::string& value, const NamedText* rows,
                        std::size_t count) {
  std::string folded = Folded(value);
  if (folded.rfind("LIGHT", 0) == 0) folded = "LT" + folded.substr(5);
  std::string best;
  std::size_t best_distance = std::string::npos;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t distance = EditDistance(folded, rows[i].name);
    if (distance < best_distance && NearlyIs(folded, rows[i].name)) {
      best = rows[i].name;
      best_distance = distance;
    }
  }
  return best;
}

// "NONE, SINGLE, DOUBLE"
std::string NameList(const NamedText* rows, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i)
    list += std::string(i == 0 ? "" : ", ") + rows[i].name;
  return list;
}

// The frame a menu's screens get, as the screen writer builds it.
FrameSet FrameOf(const MenuBlock& block) {
  std::string frame_color = ColorCode(block.frame_color);
  return BuildFrameSet(SideGlyph(block.frame_style), &frame_color);
}

// The column of the last visible byte of a plain screen line.
std::size_t LastColumn(const std::string& line_with_crlf) {
  return line_with_crlf.size() - 2;
}

// A lone LF is an ordinary byte of a line.
std::string LoneLfMessage(const std::string& line, const char* what) {
  const auto count =
      static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
  const std::string ends =
      count == 1 ? "lone LF line end" : Number(count) + " lone LF line ends";
  return ends + " (Unix style): lines end only at CR, so the text after " +
         (count == 1 ? "it" : "them") + " belongs to " + what;
}

// The menu switch lines of the configuration file.
struct SwitchLine {
  int line;
  const MenuKind* kind;
  const char* name;
  const char* keyword;
  char RunConfig::*on;
};

const SwitchLine kSwitchLines[] = {
    {3, &kMainMenu, "main", kMainKeyword, &RunConfig::MainSwitch},
    {4, &kFileMenu, "file", kFileKeyword, &RunConfig::FileSwitch},
    {5, &kMessageMenu, "message", kMessageKeyword, &RunConfig::MessageSwitch},
};

// A switch line that nearly holds its own keyword: another case, blanks
// around it, a typo, or the menu's screen stem.
bool NearlyOwnKeyword(const std::string& folded, const SwitchLine& at) {
  const std::string keyword = at.keyword;
  if (folded == keyword || folded == at.kind->stem) return true;
  const std::size_t allowed = keyword.size() > 4 ? 2 : 1;
  return EditDistance(folded, keyword) <= allowed;
}

std::vector<Finding> CheckSwitchLine(const LintedConfig& linted,
                                     const SwitchLine& at) {
  if (linted.config.*at.on == 'Y') return {};
  const std::string value = ConfigLine(linted, at.line);
  if (value.empty()) return {};
  const std::string folded = Folded(value);
  const std::string stays_off =
      "so the " + std::string(at.name) + " menu stays off";
  if (NearlyOwnKeyword(folded, at))
    return {{linted.file, at.line,
             Quoted(value) + " is not the keyword \"" + at.keyword +
                 "\": it must match exactly (upper case, no blanks), " +
                 stays_off}};
  for (const SwitchLine& other : kSwitchLines) {
    if (&other == &at || folded != other.keyword) continue;
    return {{linted.file, at.line,
             Quoted(value) + " is the " + other.name +
                 " menu's keyword, but line " + std::to_string(at.line) +
                 " switches only the " + at.name + " menu (with \"" +
                 at.keyword + "\"), " + stays_off}};
  }
  return {};
}

// One colour name of a menu block, on its line.
struct ColorLine {
  const char* what;
  std::string MenuBlock::*name;
};

const ColorLine kColorLines[] = {
    {"title colour", &MenuBlock::title_color},
    {"frame colour", &MenuBlock::frame_color},
    {"text colour", &MenuBlock::text_color},
    {"key colour", &MenuBlock::key_color},
    {"bracket colour", &MenuBlock::bracket_color},
};

// How a name from the configuration is quoted: as read, and as cut when
// the line held more than the name's capacity.
std::string QuotedName(const std::string& line, const std::string& value) {
  if (line.size() == value.size()) return Quoted(value);
  return Quoted(line) + " (cut to " + Quoted(value) + ")";
}

std::string ColorMessage(const std::string& subject, const std::string& line,
                         const std::string& value) {
  const std::string nothing = "so no colour sequence is written for it";
  if (value.empty()) return subject + " is empty, " + nothing;
  const std::string named = subject + " " + QuotedName(line, value);
  const std::string nearest =
      NearestName(value, kColorTable, std::size(kColorTable));
  if (Folded(value) == "MAGENTA" && !nearest.empty())
    return named + " is not in the colour table, which spells it \"" + nearest +
           "\", " + nothing;
  if (!nearest.empty())
    return named + " is not in the colour table, " + nothing +
           ": did you mean \"" + nearest + "\"?";
  return named + " is not in the colour table (" +
         NameList(kColorTable, std::size(kColorTable)) + "), " + nothing;
}

std::string FrameStyleMessage(const std::string& subject,
                              const std::string& line,
                              const std::string& value) {
  const std::string unframed = "so the menu is drawn without a frame";
  const std::string named = subject + " " + QuotedName(line, value);
  const std::string nearest =
      NearestName(value, kFrameStyleTable, std::size(kFrameStyleTable));
  std::string message =
      named + " is not one of " +
      NameList(kFrameStyleTable, std::size(kFrameStyleTable)) + ", " + unframed;
  if (!nearest.empty()) message += ": did you mean \"" + nearest + "\"?";
  return message;
}

std::vector<Finding> CheckTitle(const LintedConfig& linted,
                                const LintMenu& menu) {
  std::vector<Finding> findings;
  const std::string subject = std::string(menu.name) + " menu title";
  const std::string& title = menu.block.title;
  const std::string line = ConfigLine(linted, menu.block_line);
  if (line.size() > title.size())
    findings.push_back({linted.file, menu.block_line,
                        subject + " is " + Number(line.size()) +
                            " characters long: only its first " +
                            Number(kTitleCapacity) + " are read, so " +
                            Quoted(line.substr(title.size())) + " is lost"});
  const FrameSet frame = FrameOf(menu.block);
  if (!frame.framed) return findings;
  const std::size_t corner = LastColumn(TopLine(frame, PlainColors()));
  const std::size_t closing =
      LastColumn(TitleLine(title, frame, PlainColors()));
  if (closing > corner)
    findings.push_back(
        {linted.file, menu.block_line,
         subject + " is " + Number(title.size()) +
             " characters long: the title line grows past the frame, its "
             "closing side standing in column " +
             Number(closing) + " instead of " + Number(corner)});
  else if (closing < corner)
    findings.push_back(
        {linted.file, menu.block_line,
         subject + " has an odd length (" + Number(title.size()) +
             " characters): its closing side stands in column " +
             Number(closing) + ", left of the frame's corner in column " +
             Number(corner)});
  return findings;
}

// The directory part of a name prefix: up to and including its last "/";
// empty when the prefix names no directory.
std::string PrefixDirectory(const std::string& prefix) {
  const std::size_t slash = prefix.rfind('/');
  return slash == std::string::npos ? std::string()
                                    : prefix.substr(0, slash + 1);
}

bool IsDirectoryPath(const std::string& path) {
  return QueryAttributes(path).is_directory;
}

std::vector<Finding> CheckMissingDirectory(const LintedConfig& linted, int line,
                                           const char* field,
                                           const std::string& prefix,
                                           const char* consequence) {
  const std::string directory = PrefixDirectory(prefix);
  if (directory.empty() || IsDirectoryPath(directory)) return {};
  return {{linted.file, line,
           std::string(field) + " " + Quoted(prefix) +
               ": there is no directory " + Quoted(directory) + ", so " +
               consequence}};
}

std::vector<Finding> CheckMenuDirSeparator(const LintedConfig& linted,
                                           const LintMenu& first) {
  const std::string& menu_dir = linted.config.MenuDir;
  if (menu_dir.empty() || menu_dir.back() == '/' || !IsDirectoryPath(menu_dir))
    return {};
  return {{linted.file, kMenuDirLine,
           "MenuDir " + Quoted(menu_dir) +
               " names a directory but does not end in \"/\": definition "
               "file names are glued to it, so the generator reads " +
               Quoted(DefinitionFileName(menu_dir, *first.kind))}};
}

std::vector<Finding> CheckScreenDirSeparator(const LintedConfig& linted,
                                             const LintMenu& first,
                                             const std::string& level_text) {
  const std::string& screen_dir = linted.config.ScreenDir;
  if (screen_dir.empty()) return {};
  const std::string written =
      UncutScreenNames(screen_dir, first.kind->stem, level_text).color;
  if (screen_dir.find(';') != std::string::npos) {
    return {{linted.file, kScreenDirLine,
             "ScreenDir " + Quoted(screen_dir) +
                 " holds \";\": the screens are written under the whole text "
                 "as one prefix (" +
                 Quoted(written) +
                 "), while the existing-screen check reads it as a list of "
                 "directories"}};
  }
  if (screen_dir.back() == '/') return {};
  const std::string searched =
      SearchCandidate(screen_dir, ScreenSearchName(*first.kind, level_text));
  std::string message = "ScreenDir " + Quoted(screen_dir) +
                        " does not end in \"/\": screen names are glued to "
                        "it, so the " +
                        first.name + " colour screen is written as " +
                        Quoted(written);
  if (written != searched)
    message +=
        ", while the existing-screen check looks for " + Quoted(searched);
  else
    message += " (\"\\\" and \":\" separate no directories here)";
  return {{linted.file, kScreenDirLine, message}};
}

void Append(std::vector<Finding>* to, std::vector<Finding> more) {
  to->insert(to->end(), std::make_move_iterator(more.begin()),
             std::make_move_iterator(more.end()));
}

// An errno value to explain a failure by; never 0.
int Cause(int os_errno) { return os_errno != 0 ? os_errno : EIO; }

// Reads the first 28 lines whole. Returns 0, or the errno value of the
// first file operation that failed.
int ReadConfigText(const std::string& path, ConfigText* text) {
  TextReader reader;
  if (OpenTextReader(path, &reader) != 0) return Cause(reader.file.os_errno);
  for (int n = 1; n <= kConfigLines; ++n) {
    std::string line;
    TextLineEnd end = TextLineEnd::kEndOfFile;
    if (ReadTextLineWithEnd(reader, kWholeLine, &line, &end) != 0) {
      const int cause = Cause(reader.file.os_errno);
      ReleaseTextReader(reader);
      return cause;
    }
    if (end == TextLineEnd::kEndOfFile && line.empty()) break;
    text->lines.push_back(line);
    if (end == TextLineEnd::kEndOfTextByte) {
      text->end_of_text_line = n;
      break;
    }
    if (end == TextLineEnd::kEndOfFile) break;
  }
  if (CloseTextReader(reader) != 0) return Cause(reader.file.os_errno);
  return 0;
}

}  // namespace

std::string Shown(const std::string& bytes) {
  std::string shown;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

std::string FindingLine(const Finding& finding) {
  std::string where = Shown(finding.file) + ":";
  if (finding.line > 0) where += std::to_string(finding.line) + ":";
  return where + " warning: " + finding.message;
}

int ReadLintedConfig(const std::string& file_name, LintedConfig* linted) {
  linted->file = file_name;
  linted->text = ConfigText{};
  if (int cause = ReadConfigText(CutFileName(file_name), &linted->text);
      cause != 0)
    return cause;
  const ConfigFailure failure = TryReadConfig(file_name, &linted->config);
  return failure.error == 0 ? 0 : Cause(failure.os_errno);
}

std::vector<LintMenu> EnabledMenus(const RunConfig& config) {
  const LintMenu menus[] = {
      {&kMainMenu, "main", 6, config.MainBlock},
      {&kFileMenu, "file", 13, config.FileBlock},
      {&kMessageMenu, "message", 20, config.MessageBlock},
  };
  const char switches[] = {config.MainSwitch, config.FileSwitch,
                           config.MessageSwitch};
  std::vector<LintMenu> enabled;
  for (std::size_t i = 0; i < std::size(menus); ++i)
    if (switches[i] == 'Y') enabled.push_back(menus[i]);
  return enabled;
}

std::vector<Finding> CheckConfigName(const std::string& file_name) {
  const std::string opened = CutFileName(file_name);
  if (opened == file_name) return {};
  return {{file_name, 1,
           "the file name is " + Number(file_name.size()) +
               " bytes long: the generator opens only its first " +
               Number(kFileNameLimit) + ", " + Quoted(opened)}};
}

std::vector<Finding> CheckConfigText(const LintedConfig& linted) {
  std::vector<Finding> findings;
  const std::vector<std::string>& lines = linted.text.lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find('\n') != std::string::npos)
      findings.push_back({linted.file, static_cast<int>(i + 1),
                          LoneLfMessage(lines[i], "this line's value")});
  const int stop = linted.text.end_of_text_line;
  const int count = static_cast<int>(lines.size());
  if (stop > 0 && stop < kConfigLines)
    findings.push_back({linted.file, stop,
                        "byte 26 (end of text) on this line: nothing after "
                        "it is read, so this value ends in front of it and " +
                            ReadAsEmpty(stop + 1, kConfigLines)});
  else if (stop == 0 && count == 0)
    findings.push_back(
        {linted.file, 1, "empty file: all 28 values read as empty"});
  else if (stop == 0 && count < kConfigLines)
    findings.push_back({linted.file, count,
                        "only " + std::to_string(count) + " of 28 lines: " +
                            ReadAsEmpty(count + 1, kConfigLines)});
  return findings;
}

std::vector<Finding> CheckMenuSwitches(const LintedConfig& linted) {
  std::vector<Finding> findings;
  for (const SwitchLine& at : kSwitchLines)
    Append(&findings, CheckSwitchLine(linted, at));
  if (!EnabledMenus(linted.config).empty()) return findings;
  std::string keywords;
  for (const SwitchLine& at : kSwitchLines)
    keywords +=
        std::string(keywords.empty() ? "" : ", ") + "\"" + at.keyword + "\"";
  findings.push_back({linted.file, kSwitchLines[0].line,
                      "no menu is switched on (lines 3 to 5 hold none of " +
                          keywords +
                          " exactly): the generator writes no screen"});
  return findings;
}

std::vector<Finding> CheckMenuBlock(const LintedConfig& linted,
                                    const LintMenu& menu) {
  std::vector<Finding> findings = CheckTitle(linted, menu);
  const std::string prefix = std::string(menu.name) + " menu ";
  const int style_line = menu.block_line + 1;
  if (!IsFrameStyleName(menu.block.frame_style))
    findings.push_back({linted.file, style_line,
                        FrameStyleMessage(prefix + "frame style",
                                          ConfigLine(linted, style_line),
                                          menu.block.frame_style)});
  // Without a frame the frame colour is replaced by black, whatever it says.
  const bool framed = FrameOf(menu.block).framed;
  for (std::size_t i = 0; i < std::size(kColorLines); ++i) {
    const ColorLine& color = kColorLines[i];
    const std::string& value = menu.block.*color.name;
    if (IsColorName(value)) continue;
    if (color.name == &MenuBlock::frame_color && !framed) continue;
    const int line = style_line + 1 + static_cast<int>(i);
    findings.push_back(
        {linted.file, line,
         ColorMessage(prefix + color.what, ConfigLine(linted, line), value)});
  }
  return findings;
}

std::vector<Finding> CheckExistingCheckLine(const LintedConfig& linted) {
  if (linted.config.CheckExisting == "Y") return {};
  const std::string line = ConfigLine(linted, kCheckLine);
  if (line.empty()) return {};
  std::string begins;
  if (line[0] == 'y')
    begins = "a lower-case \"y\"";
  else if (IsBlank(line[0]))
    begins = "a blank";
  else
    return {};
  return {{linted.file, kCheckLine,
           "line 27 begins with " + begins +
               ": only an upper-case \"Y\" as its first character turns the "
               "existing-screen check on, so the check stays off"}};
}

std::vector<Finding> CheckDirectories(const LintedConfig& linted,
                                      const std::string& level_text) {
  const std::vector<LintMenu> menus = EnabledMenus(linted.config);
  if (menus.empty()) return {};
  std::vector<Finding> findings;
  Append(&findings, CheckMissingDirectory(
                        linted, kMenuDirLine, "MenuDir", linted.config.MenuDir,
                        "the definition files cannot be opened"));
  Append(&findings, CheckMenuDirSeparator(linted, menus.front()));
  Append(&findings, CheckMissingDirectory(linted, kScreenDirLine, "ScreenDir",
                                          linted.config.ScreenDir,
                                          "the screens cannot be created"));
  Append(&findings, CheckScreenDirSeparator(linted, menus.front(), level_text));
  return findings;
}

std::vector<Finding> CheckFileNames(const LintedConfig& linted, bool has_level,
                                    const std::string& level_text) {
  std::vector<Finding> findings;
  const RunConfig& config = linted.config;
  for (const LintMenu& menu : EnabledMenus(config)) {
    const std::string subject = "the " + std::string(menu.name) + " menu's ";
    const std::string definition =
        DefinitionFileName(config.MenuDir, *menu.kind);
    if (definition.size() > kFileNameLimit)
      findings.push_back(
          {linted.file, kMenuDirLine,
           subject + "definition file name " + Quoted(definition) + " is " +
               Number(definition.size()) +
               " bytes long: the generator cuts it to its first " +
               Number(kFileNameLimit) + " bytes and opens " +
               Quoted(CutFileName(definition))});
    const std::string level = has_level ? level_text : std::string();
    const ScreenNames whole =
        UncutScreenNames(config.ScreenDir, menu.kind->stem, level);
    if (whole.color.size() <= kFileNameLimit) continue;
    const ScreenNames cut =
        MakeScreenNames(config.ScreenDir, menu.kind->stem, level);
    std::string message =
        (has_level ? "at level " + Shown(level_text) + " " : std::string()) +
        subject + "screen names are " + Number(whole.color.size()) +
        " bytes long" + (has_level ? "" : " even without a level") +
        ": they are cut to their first " + Number(kFileNameLimit) + " bytes, " +
        Quoted(cut.color) + " and " + Quoted(cut.plain);
    if (cut.color == cut.plain)
      message +=
          ", one name for both, so both screens are written into one file";
    findings.push_back({linted.file, kScreenDirLine, message});
  }
  const std::string record = UncutRunRecordName(config.NodeTag);
  if (config.CheckExisting == "Y" && record.size() > kFileNameLimit)
    findings.push_back({linted.file, kNodeTagLine,
                        "the run record name " + Quoted(record) + " is " +
                            Number(record.size()) +
                            " bytes long: it is cut to its first " +
                            Number(kFileNameLimit) + " bytes, " +
                            Quoted(RunRecordName(config.NodeTag))});
  return findings;
}

std::vector<Finding> CheckConfig(const LintedConfig& linted, bool has_level,
                                 const std::string& level_text) {
  std::vector<Finding> findings = CheckConfigText(linted);
  Append(&findings, CheckMenuSwitches(linted));
  for (const LintMenu& menu : EnabledMenus(linted.config))
    Append(&findings, CheckMenuBlock(linted, menu));
  Append(&findings, CheckExistingCheckLine(linted));
  Append(&findings,
         CheckDirectories(linted, has_level ? level_text : "<level>"));
  Append(&findings, CheckFileNames(linted, has_level, level_text));
  return InLineOrder(std::move(findings));
}

std::vector<Finding> CheckLevelArgument(const std::string& argument) {
  std::vector<Finding> findings;
  const std::string level = LevelTextOf(argument);
  const std::string file = "<command-line>";
  if (level.size() < argument.size())
    findings.push_back({file, 0,
                        "the level is " + Number(argument.size()) +
                            " characters long: only its first " +
                            Number(level.size()) + " are kept"});
  if (!IsNumber(level))
    findings.push_back({file, 0,
                        "level " + Quoted(level) +
                            " is not a number, so the generator uses level 0"});
  return findings;
}

int ReadDefinitionText(const RunConfig& config, const MenuKind& kind,
                       DefinitionText* text) {
  text->file = CutFileName(DefinitionFileName(config.MenuDir, kind));
  text->lines.clear();
  text->whole.clear();
  // Two readers in step: one as the scan reads, one that keeps lines whole.
  TextReader scan;
  TextReader whole;
  if (OpenTextReader(text->file, &scan) != 0) return Cause(scan.file.os_errno);
  if (OpenTextReader(text->file, &whole) != 0) {
    ReleaseTextReader(scan);
    return Cause(whole.file.os_errno);
  }
  int cause = 0;
  while (cause == 0) {
    bool at_end = false;
    if (AtTextEnd(scan, &at_end) != 0) cause = Cause(scan.file.os_errno);
    if (cause != 0 || at_end) break;
    std::string line;
    std::string whole_line;
    if (ReadTextLine(scan, kDefinitionLineLimit, &line) != 0)
      cause = Cause(scan.file.os_errno);
    else if (ReadTextLine(whole, kWholeLine, &whole_line) != 0)
      cause = Cause(whole.file.os_errno);
    text->lines.push_back(line);
    text->whole.push_back(whole_line);
  }
  if (CloseTextReader(scan) != 0 && cause == 0)
    cause = Cause(scan.file.os_errno);
  if (CloseTextReader(whole) != 0 && cause == 0)
    cause = Cause(whole.file.os_errno);
  return cause;
}

std::vector<Finding> CheckDefinitionLines(const DefinitionText& text,
                                          const MenuKind& kind) {
  std::vector<Finding> findings;
  const std::string shown_everywhere =
      "the level is 0, so the entry is shown at every level from 0 up";
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    const std::string& line = text.lines[i];
    const std::string& whole = text.whole[i];
    auto add = [&](const std::string& message) {
      findings.push_back({text.file, n, message});
    };
    if (whole.find('\n') != std::string::npos)
      add(LoneLfMessage(whole, "this line"));
    if (whole.size() > line.size())
      add("line is " + Number(whole.size()) + " bytes long: only its first " +
          Number(line.size()) + " are read");
    if (line.find_first_not_of(' ') == std::string::npos) {
      add(std::string(line.empty() ? "empty" : "blank") +
          " line: the generator reads it as an entry without key or "
          "description; " +
          shown_everywhere);
      continue;
    }
    if (CommandDescription(line).empty())
      add(line.find(",,") == std::string::npos
              ? "no \",,\" on this line, so the entry's description is empty"
              : "the entry's description is empty: only blanks and dots stand "
                "before its \",,\"");
    const std::string column = std::to_string(kind.level_column);
    if (kind.level_column != kMainMenu.level_column) {
      MenuKind early = kind;
      early.level_column = kMainMenu.level_column;
      const std::string field = LevelField(line, early);
      const std::int16_t level = DefinitionLevel(line, kind);
      if (!field.empty() && field[0] != ' ' && IsNumber(field) &&
          NumberValue(field) != level) {
        add("level field starts in column " +
            std::to_string(early.level_column) +
            ", but this menu's levels are read from column " + column +
            ": the level is read as " + std::to_string(level) + ", not " +
            std::to_string(NumberValue(field)));
        continue;
      }
    }
    const std::string field = LevelField(line, kind);
    if (field.empty())
      add("no level field (from column " + column +
          " up to a \",\"): " + shown_everywhere);
    else if (!IsNumber(field))
      add("level field " + Quoted(field) +
          " is not a number: " + shown_everywhere);
  }
  return findings;
}

LevelOutcome CheckEntriesAtLevel(const DefinitionText& text,
                                 const LintMenu& menu,
                                 const std::string& level_text) {
  LevelOutcome outcome;
  const std::int16_t user_level = NumberValue(level_text);
  const FrameSet frame = FrameOf(menu.block);
  const std::string at_level = "at level " + Shown(level_text) + " ";
  LayoutState layout;
  std::size_t entries = 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::string& line = text.lines[i];
    if (!SelectsLine(line, *menu.kind, user_level)) continue;
    MoveToNextEntry(i + 1 == text.lines.size(), &layout);
    ++entries;
    const std::string key = CommandKey(line);
    const std::string description = CommandDescription(line);
    const std::size_t width =
        EntryBytes(key, description, frame, PlainColors(), layout).size();
    const std::size_t room =
        EntryBytes("", "", frame, PlainColors(), layout).size();
    if (width <= room) continue;
    const char* form = !OpensLine(layout)   ? "the right column"
                       : StandsAlone(layout) ? "the full-width last line"
                                             : "the left column";
    outcome.findings.push_back(
        {text.file, static_cast<int>(i + 1),
         at_level + "this entry overflows " + form + " by " +
             Number(width - room) +
             (width - room == 1 ? " column" : " columns") +
             " (its key and description take " +
             Number(key.size() + description.size()) +
             " characters), so the rest of its screen line moves right"});
  }
  const std::string shows = at_level + "the " + menu.name + " menu shows ";
  if (entries == 0)
    outcome.findings.push_back(
        {text.file, 1,
         shows + "no entry: its screens hold only the frame and the title"});
  const std::size_t lines = text.lines.size();
  outcome.note = shows + Number(entries) +
                 (entries == 1 ? " entry" : " entries") + " (of " +
                 Number(lines) + (lines == 1 ? " line)" : " lines)");
  return outcome;
}

std::vector<Finding> InLineOrder(std::vector<Finding> findings) {
  std::stable_sort(
      findings.begin(), findings.end(),
      [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

std::string NoteLine(const std::string& file, const std::string& message) {
  return Shown(file) + ": note: " + message;
}

std::string SummaryLine(std::size_t warnings, std::size_t unread_files) {
  std::string line = "talvorik-lint: " + Number(warnings) +
                     (warnings == 1 ? " warning" : " warnings");
  if (unread_files > 0)
    line += ", " + Number(unread_files) +
            (unread_files == 1 ? " file" : " files") + " not read";
  return line;
}
