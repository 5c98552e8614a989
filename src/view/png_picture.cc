#include "view/png_picture.h"

#if TALVORIK_HAVE_ANSILOVE
#include <ansilove.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <vector>
#endif

namespace talvorik::view {

#if TALVORIK_HAVE_ANSILOVE

namespace {

#define TALVORIK_TEXT(x) #x
#define TALVORIK_SONAME(major) "libansilove.so." TALVORIK_TEXT(major)
constexpr const char* kLibrary = TALVORIK_SONAME(ANSILOVE_VERSION_MAJOR);

// The functions of libansilove that a picture needs.
struct Ansilove {
  decltype(&ansilove_init) init = nullptr;
  decltype(&ansilove_ansi) ansi = nullptr;
  decltype(&ansilove_error) error = nullptr;
  decltype(&ansilove_clean) clean = nullptr;
};

template <typename Function>
bool Find(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(::dlsym(library, name));
  return *function != nullptr;
}

// Loads the library once; an empty text on success, else why it failed.
std::string Load(Ansilove* ansilove) {
  void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    return std::string("libansilove (Debian package libansilove1) does not load: ") + ::dlerror();
  if (!Find(library, "ansilove_init", &ansilove->init) ||
      !Find(library, "ansilove_ansi", &ansilove->ansi) ||
      !Find(library, "ansilove_error", &ansilove->error) ||
      !Find(library, "ansilove_clean", &ansilove->clean))
    return std::string(kLibrary) + " lacks a function: " + ::dlerror();
  return std::string();
}

// The library, loaded at the first use.
const Ansilove& Library(std::string* failure) {
  static Ansilove ansilove;
  static const std::string load_failure = Load(&ansilove);
  *failure = load_failure;
  return ansilove;
}

}  // namespace

std::string PictureSupport() {
  std::string failure;
  Library(&failure);
  return failure;
}

std::string DrawScreenPicture(std::string_view screen, std::string* png) {
  std::string load_failure;
  const Ansilove& ansilove = Library(&load_failure);
  if (!load_failure.empty()) return load_failure;

  ansilove_ctx context;
  ansilove_options options;
  std::memset(&context, 0, sizeof context);
  std::memset(&options, 0, sizeof options);
  if (ansilove.init(&context, &options) != 0)
    return std::string("libansilove: ") + ansilove.error(&context);
  // The renderer reads the screen from the context's buffer, which the
  // library itself would map from a file.
  std::vector<std::uint8_t> bytes(screen.begin(), screen.end());
  std::uint8_t* const own_buffer = context.buffer;
  context.buffer = bytes.data();
  context.length = bytes.size();
  std::string failure;
  if (ansilove.ansi(&context, &options) != 0) {
    failure = std::string("libansilove: ") + ansilove.error(&context);
  } else {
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
