#include "view/view_forms.h"

#include <vector>

#include "cli/tool_output.h"
#include "file/file.h"
#include "screens/definition_line.h"
#include "screens/level_bands.h"
#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"
#include "view/html_page.h"
#include "view/png_picture.h"
#include "view/screen_text.h"
#include "view/unicode_text.h"
#include "view/viewed_screens.h"

namespace talvorik::view {

namespace {

constexpr const char* kIndexPage = "index.html";

constexpr const char* kView = "talvorik-view";

void Complain(const std::string& text) { cli::Tell(kView, text); }

// Standard output, checked: a failed write is reported and gives the status.
int Print(const std::string& text) {
  cli::Output out;
  cli::Write(&out, text);
  return cli::OutputStatus(kView, out);
}

// A file of the output directory, created anew; after a failure the file
// only releases itself.
int WriteOutputFile(const std::string& path, const std::string& bytes) {
  file::File file;
  file::Status status = file::CreateOrReplace(path, &file);
  if (status.ok()) status = file::WriteBytes(file, bytes);
  if (status.ok()) status = file::CloseFile(file);
  if (status.ok()) return kViewShown;
  Complain("cannot write " + path + ": " + file::SystemReason(status.os_errno));
  return kViewNotWritten;
}

// The output directory and every missing directory above it, as mkdir -p.
int MakeOutputDirectory(const std::string& directory) {
  for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string part = directory.substr(0, end);
    if (const file::Status status = file::MakeDirectory(part); !status.ok()) {
      Complain("cannot create the directory " + directory + ": " +
               (part == directory ? "" : part + ": ") + file::SystemReason(status.os_errno));
      return kViewNotWritten;
    }
    if (end == std::string::npos) return kViewShown;
  }
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

// The heading of a screen, in code page 437 like the names it holds.
std::string Heading(const ViewedScreen& screen) {
  std::string heading = std::string(screen.kind->name) + " menu: " + screen.file;
  if (screen.shares_file)
    heading +=
        " (cut to 79 bytes, the colour and plain screens share this "
        "name: talvorik's file holds the plain screen)";
  return heading;
}

std::string EntryCount(std::size_t entries) {
  return std::to_string(entries) + (entries == 1 ? " entry" : " entries");
}

}  // namespace

int ShowScreens(const std::vector<ViewedScreen>& screens, bool raw, int rows) {
  std::string text;
  if (raw) {
    for (const ViewedScreen& screen : screens) text += screen.bytes;
    return Print(text);
  }
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  terminal::CallerTerminal caller_terminal(glyphs, rows);
  for (const ViewedScreen& screen : screens) {
    text += "== " + Utf8FromCp437(glyphs, Heading(screen)) + "\n";
    text += ScreenText(caller_terminal.Render(screen.bytes));
  }
  return Print(text);
}

int WritePages(const std::vector<ViewedScreen>& screens, const std::string& level_text,
               const std::string& directory, int rows) {
  if (int status = MakeOutputDirectory(directory); status != kViewShown) return status;
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  terminal::CallerTerminal caller_terminal(glyphs, rows);
  std::vector<PageLink> links;
  int status = kViewShown;
  for (const ViewedScreen& screen : screens) {
    const std::string page = std::string(screen.kind->name) + ".html";
    const std::string heading = Utf8FromCp437(glyphs, Heading(screen));
    status = WriteOutputFile(InDirectory(directory, page),
                             ScreenPage(glyphs, heading, caller_terminal.Render(screen.bytes)));
    if (status != kViewShown) break;
    links.push_back(
        {page, std::string(screen.kind->name) + " menu", Utf8FromCp437(glyphs, screen.file)});
  }
  if (status == kViewShown) {
    const std::string heading = "The menu screens of level " + Utf8FromCp437(glyphs, level_text);
    status = WriteOutputFile(InDirectory(directory, kIndexPage), IndexPage(glyphs, heading, links));
  }
  return status;
}

int WritePictures(const std::vector<ViewedScreen>& screens, const std::string& directory) {
  if (int status = MakeOutputDirectory(directory); status != kViewShown) return status;
  for (const ViewedScreen& screen : screens) {
    std::string png;
    if (const std::string failure = DrawScreenPicture(screen.bytes, &png); !failure.empty()) {
      Complain(std::string("cannot draw the ") + screen.kind->name + " menu: " + failure);
      return kViewNotWritten;
    }
    const std::string path = InDirectory(directory, std::string(screen.kind->name) + ".png");
    if (int status = WriteOutputFile(path, png); status != kViewShown) return status;
  }
  return kViewShown;
}

int ShowLevels(const std::vector<MenuDefinitions>& menus) {
  terminal::Cp437Glyphs glyphs;
  terminal::LoadCp437Glyphs(&glyphs);
  std::string text;
  for (std::size_t m = 0; m < menus.size(); ++m) {
    const std::vector<std::string>& lines = menus[m].lines;
    for (const screens::LevelBand& band : screens::LevelBands(lines, *menus[m].kind)) {
      text += std::string(menus[m].kind->name) + " " + std::to_string(band.low) + ".." +
              std::to_string(band.high) + ": " + EntryCount(band.entries) + "\n";
      for (std::size_t line : band.added)
        text += "  + " +
                Utf8FromCp437(glyphs, screens::CommandKey(lines[line]) + " " +
                                          screens::CommandDescription(lines[line])) +
                "\n";
    }
  }
  return Print(text);
}

}  // namespace talvorik::view
