/*
 * Draws a screen's bytes into a PNG in memory through libansilove, whose functions are looked up
 * at run time. Library holds either the four function pointers or a failure text, and both public
 * functions go by that result; DrawScreenPicture then takes a context of its own through init,
 * ansi and clean. Built without TALVORIK_HAVE_ANSILOVE, the same two functions only report that
 * the library is absent.
 */
#include "view/png_picture.h"

#if TALVORIK_HAVE_ANSILOVE
#include <ansilove.h>
#include <dlfcn.h>

#include <cstdint>
#include <vector>
#endif

namespace talvorik::view {

#if TALVORIK_HAVE_ANSILOVE

namespace {

#define TALVORIK_TEXT(x) #x
// The second macro level expands major before # quotes it: a major version of 1 gives
// "libansilove.so.1", where TALVORIK_TEXT alone would quote the macro's name.
#define TALVORIK_SONAME(major) "libansilove.so." TALVORIK_TEXT(major)
constexpr const char* kLibrary = TALVORIK_SONAME(ANSILOVE_VERSION_MAJOR);

// The functions of libansilove that a picture needs, and why they could not be loaded (empty when
// they were).
struct Ansilove {
  // decltype takes the signature from the header without evaluating the function, so the program
  // needs no link to the library.
  decltype(&ansilove_init) init = nullptr;
  decltype(&ansilove_ansi) ansi = nullptr;
  decltype(&ansilove_error) error = nullptr;
  decltype(&ansilove_clean) clean = nullptr;
  std::string failure;
};

template <typename Function>
bool Find(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(::dlsym(library, name));
  return *function != nullptr;
}

// The library, loaded at the first use.
const Ansilove& Library() {
  // A static local runs its initialiser once, so a failed load is remembered too and not tried
  // again. The handle is never closed, which keeps the pointers valid.
  static const Ansilove loaded = [] {
    Ansilove ansilove;
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
      ansilove.failure =
          std::string("libansilove (Debian package libansilove1) does not load: ") + ::dlerror();
    else if (!Find(library, "ansilove_init", &ansilove.init) ||
             !Find(library, "ansilove_ansi", &ansilove.ansi) ||
             !Find(library, "ansilove_error", &ansilove.error) ||
             !Find(library, "ansilove_clean", &ansilove.clean))
      ansilove.failure = std::string(kLibrary) + " lacks a function: " + ::dlerror();
    return ansilove;
  }();
  return loaded;
}

}  // namespace

std::string PictureSupport() { return Library().failure; }

std::string DrawScreenPicture(std::string_view screen, std::string* png) {
  const Ansilove& ansilove = Library();
  if (!ansilove.failure.empty()) return ansilove.failure;
  ansilove_ctx context{};
  ansilove_options options{};
  if (ansilove.init(&context, &options) != 0)
    return std::string("libansilove: ") + ansilove.error(&context);
  // The renderer reads the screen from the context's buffer, which the library itself would map
  // from a file.
  std::vector<std::uint8_t> bytes(screen.begin(), screen.end());
  // Kept so that the context can have its own pointer back before clean, which must not release
  // the vector's memory.
  std::uint8_t* const own_buffer = context.buffer;
  context.buffer = bytes.data();
  context.length = bytes.size();
  std::string failure;
  if (ansilove.ansi(&context, &options) != 0) {
    failure = std::string("libansilove: ") + ansilove.error(&context);
  } else {
    // Copied while the context still holds the picture, before clean.
    png->assign(reinterpret_cast<const char*>(context.png.buffer),
                static_cast<std::size_t>(context.png.length));
  }
  context.buffer = own_buffer;
  context.length = 0;
  ansilove.clean(&context);
  return failure;
}

#else

std::string PictureSupport() {
  return "this talvorik-view was built without libansilove (Debian package "
         "libansilove-dev), which draws the pictures";
}

std::string DrawScreenPicture(std::string_view, std::string*) { return PictureSupport(); }

#endif

}  // namespace talvorik::view
