// Help for names that nearly match: what a sysop who typed a name most likely meant, and how far
// apart two names are.
#pragma once

#include <cstddef>
#include <string>

#include "screens/style_tables.h"

namespace talvorik::lint {

// A space or a tab.
bool IsBlank(char c);

// The text without blanks around it and in upper case (ASCII letters only): what a sysop who typed
// it most likely meant.
std::string Folded(const std::string& text);

// The number of single-byte insertions, deletions and replacements, and of swaps of two
// neighbouring bytes, that turn a into b: a swap is one typo, as in Damerau's distance, and no byte
// is edited twice.
std::size_t EditDistance(const std::string& a, const std::string& b);

// True when a folded switch value is a typo of keyword: at most one edit from a keyword of up to
// four letters ("MIAN" for "MAIN"), two from a longer one ("MESAGGE" for "MESSAGE").
bool WithinKeywordTypos(const std::string& folded, const std::string& keyword);

// The nearest table name within two edits and under half the folded value's length ("LIGHT" read as
// "LT"), the first of equals; or empty.
std::string NearestName(const std::string& value, const screens::NamedText* rows,
                        std::size_t count);

// The table's names in table order: "NONE, SINGLE, DOUBLE".
std::string NameList(const screens::NamedText* rows, std::size_t count);

}  // namespace talvorik::lint
