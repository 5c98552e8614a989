/*
 * Turns the menus a configuration switches on into what the view shows: text, HTML pages or PNG
 * pictures. ReadMenuDefinitions runs first; its result goes straight to LevelsText, or to
 * ViewScreens, whose screens then go to ScreensText or WriteFiles. A failed read comes back as a
 * stop::Failure, a failed write as a text that is empty on success. One shared glyph table serves
 * the headings, the rendered screens and the pages.
 */
#include "view/view_forms.h"

#include "file/file.h"
#include "screens/definition_file.h"
#include "screens/definition_line.h"
#include "screens/level_bands.h"
#include "screens/screen_composition.h"
#include "screens/screen_style.h"
#include "shared/run_menus.h"
#include "terminal/caller_screen.h"
#include "terminal/cp437_glyphs.h"
#include "view/html_page.h"
#include "view/png_picture.h"
#include "view/screen_text.h"

namespace talvorik::view {

namespace {

// Code page 437's characters, loaded once for every form.
const terminal::Cp437Glyphs& Glyphs() {
  // Loaded on the first call and kept until the program ends, so the references handed out stay
  // valid. ScreensText with raw returns before asking for it.
  static const terminal::Cp437Glyphs glyphs = [] {
    terminal::Cp437Glyphs loaded;
    terminal::LoadCp437Glyphs(&loaded);
    return loaded;
  }();
  return glyphs;
}

// A file of the output directory, created anew; after a failure the file only releases itself.
std::string WriteOutputFile(const std::string& directory, const std::string& name,
                            const std::string& bytes) {
  const std::string path = directory.ends_with('/') ? directory + name : directory + "/" + name;
  file::File file;
  file::Status status = file::CreateOrReplace(path, &file);
  // Each step runs only while the status is good, so the reason told is that of the first failure.
  // The close counts too, as a write error may show up only there.
  if (status.ok()) status = file::WriteBytes(file, bytes);
  if (status.ok()) status = file::CloseFile(file);
  return status.ok() ? "" : "cannot write " + path + ": " + file::SystemReason(status.os_errno);
}

// The output directory and every missing directory above it, as mkdir -p.
std::string MakeOutputDirectory(const std::string& directory) {
  // The search starts at 1 so that the leading slash of an absolute path makes no empty part: /a/b
  // gives /a, then /a/b, where find returns npos and substr takes the whole.
  for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
    const std::string part = directory.substr(0, end);
    if (const file::Status status = file::MakeDirectory(part); !status.ok())
      return "cannot create the directory " + directory + ": " +
             (part == directory ? "" : part + ": ") + file::SystemReason(status.os_errno);
    // Has to return before the loop's step, since npos + 1 wraps to 0 and the search would begin
    // again.
    if (end == std::string::npos) return std::string();
  }
}

// The heading of a screen, in UTF-8.
std::string Heading(const ViewedScreen& screen) {
  const char* const kShared =
      " (cut to 79 bytes, the colour and plain screens share this name: talvorik's file holds the "
      "plain screen)";
  return Utf8FromCp437(Glyphs(), std::string(screen.kind->name) + " menu: " + screen.file +
                                     (screen.shares_file ? kShared : ""));
}

}  // namespace

stop::Failure ReadMenuDefinitions(const shared::RunConfig& config,
                                  std::vector<MenuDefinitions>* menus) {
  for (const shared::RunMenu& menu : shared::MenusOfRun(config)) {
    // Pushed before the read, so that the lines go straight into their place; after a failure the
    // last element is the menu that could not be read. kind and block are only pointers, so what
    // they point to has to outlive menus.
    menus->push_back({menu.kind, menu.block, {}});
    if (stop::Failure failure =
            screens::ReadDefinitionLines(*menu.kind, config.MenuDir, &menus->back().lines);
        !failure.ok())
      return failure;
  }
  return stop::NoFailure();
}

std::vector<ViewedScreen> ViewScreens(const shared::RunConfig& config,
                                      const std::vector<MenuDefinitions>& menus,
                                      const std::string& level_text, bool plain) {
  std::vector<ViewedScreen> screens;
  for (const MenuDefinitions& menu : menus) {
    screens::ComposedScreens composed =
        screens::ComposeScreens(*menu.kind, *menu.block, menu.lines, level_text);
    const screens::ScreenNames names =
        screens::MakeScreenNames(config.ScreenDir, menu.kind->stem, level_text);
    // The conditional names one of two members of composed, so the move takes the chosen bytes
    // without a copy.
    screens.push_back({menu.kind, plain ? names.plain : names.color, names.color == names.plain,
                       std::move(plain ? composed.plain : composed.color)});
  }
  return screens;
}

std::string ScreensText(const std::vector<ViewedScreen>& screens, bool raw, int rows) {
  std::string text;
  if (raw) {
    for (const ViewedScreen& screen : screens) text += screen.bytes;
    return text;
  }
  terminal::CallerTerminal caller_terminal(Glyphs(), rows);
  for (const ViewedScreen& screen : screens)
    text += "== " + Heading(screen) + "\n" + ScreenText(caller_terminal.Render(screen.bytes));
  return text;
}

std::string LevelsText(const std::vector<MenuDefinitions>& menus) {
  std::string text;
  for (const MenuDefinitions& menu : menus) {
    for (const screens::LevelBand& band : screens::LevelBands(menu.lines, *menu.kind)) {
      text += std::string(menu.kind->name) + " " + std::to_string(band.low) + ".." +
              std::to_string(band.high) + ": " + std::to_string(band.entries) +
              (band.entries == 1 ? " entry\n" : " entries\n");
      // added holds indexes into menu.lines, the same lines LevelBands was given.
      for (std::size_t line : band.added)
        text += "  + " +
                Utf8FromCp437(Glyphs(), screens::CommandKey(menu.lines[line]) + " " +
                                            screens::CommandDescription(menu.lines[line])) +
                "\n";
    }
  }
  return text;
}

std::string WriteFiles(const std::vector<ViewedScreen>& screens, bool pictures,
                       const std::string& level_text, const std::string& directory, int rows) {
  if (std::string failure = MakeOutputDirectory(directory); !failure.empty()) return failure;
  terminal::CallerTerminal caller_terminal(Glyphs(), rows);
  std::vector<PageLink> links;
  for (const ViewedScreen& screen : screens) {
    const std::string menu = screen.kind->name;
    std::string bytes;
    // A page shows the screen as the caller's terminal renders it; a picture is drawn from the
    // screen's own bytes, so rows has no effect on it.
    if (!pictures)
      bytes = ScreenPage(Glyphs(), Heading(screen), caller_terminal.Render(screen.bytes));
    else if (std::string failure = DrawScreenPicture(screen.bytes, &bytes); !failure.empty())
      return "cannot draw the " + menu + " menu: " + failure;
    const std::string name = menu + (pictures ? ".png" : ".html");
    if (std::string failure = WriteOutputFile(directory, name, bytes); !failure.empty())
      return failure;
    links.push_back({name, menu + " menu", Utf8FromCp437(Glyphs(), screen.file)});
  }
  if (pictures) return std::string();
  const std::string heading = "The menu screens of level " + Utf8FromCp437(Glyphs(), level_text);
  // The index comes last, so it links only to pages already written.
  return WriteOutputFile(directory, "index.html", IndexPage(Glyphs(), heading, links));
}

}  // namespace talvorik::view
