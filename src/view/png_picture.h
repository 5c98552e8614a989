// Pictures of screens drawn by libansilove, an ANSI renderer.
#pragma once

#include <string>
#include <string_view>

namespace talvorik::view {

// Draws a screen as the ansilove command does with its defaults (the code page 437 font, 80
// columns): fills *png with the PNG file's bytes and returns the empty text, or returns why it
// could not draw (this build has no libansilove, the library, loaded at the first picture so that
// the other forms start fast, does not load, or it failed on the screen).
std::string DrawScreenPicture(std::string_view screen, std::string* png);

// The empty text when pictures can be drawn here, else why not (as DrawScreenPicture tells it).
std::string PictureSupport();

}  // namespace talvorik::view
