#pragma once
// A plug-in library of the other width than the program loading it: the
// system says only "not a valid application"; these say which width the
// file is, which the host is, and what to use instead.
#include <optional>
#include <string>
#include <string_view>

namespace filedata::host {

// 32 or 64 from the machine field of HEADER, a file's first bytes (at
// least up to its PE header); nothing when they are no Windows x86 or
// x86-64 program or library.
std::optional<int> LibraryBits(std::string_view header);

// Why a library of LIBRARYBITS does not load into a program of
// PROGRAMBITS, and what to use instead; empty when the widths agree.
std::string OtherWidthWords(int libraryBits, int programBits);

}  // namespace filedata::host
