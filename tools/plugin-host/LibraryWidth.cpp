/*
 * Reads a file's first bytes as a DOS stub that points to a PE header, and maps that header's
 * machine field to 32 or 64. OtherWidthWords turns a mismatch between that width and the program's
 * into advice text.
 */
#include "tools/plugin-host/LibraryWidth.h"

#include <cstdint>

namespace filedata::host {

namespace {
constexpr std::size_t kHeaderOffsetAt = 0x3C;  // where the DOS stub keeps the PE header's offset
constexpr std::uint16_t kI386 = 0x014C, kAmd64 = 0x8664;

// Reads SIZE bytes at AT as little-endian, starting from the last byte so each shift puts it
// higher: 80 00 00 00 gives 0x80. The caller keeps the range inside BYTES.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i > 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
  return value;
}
}  // namespace

std::optional<int> LibraryBits(std::string_view header) {
  // At least 0x40 bytes are needed so the four-byte offset at 0x3C can be read.
  if (header.size() < kHeaderOffsetAt + 4 || header.substr(0, 2) != "MZ") return std::nullopt;
  const std::size_t pe = Little(header, kHeaderOffsetAt, 4);
  // Testing pe > size first keeps size - pe from wrapping; the 6 bytes are the 4-byte signature
  // plus the 2-byte machine.
  if (pe > header.size() || header.size() - pe < 6 || header.substr(pe, 4) != std::string_view("PE\0\0", 4)) {
    return std::nullopt;
  }
  // Any other machine, ARM64's 0xAA64 among them, gives nothing.
  switch (Little(header, pe + 4, 2)) {
    case kI386: return 32;
    case kAmd64: return 64;
    default: return std::nullopt;
  }
}

std::string OtherWidthWords(int libraryBits, int programBits) {
  if (libraryBits == programBits) return "";
  if (libraryBits == 64) {
    return "it is a 64-bit library, and this program is 32-bit, as the host is: the host takes only the 32-bit "
           "plug-in, QeltGen_Filedata.dll from the package whose name ends in -win32; to try this 64-bit one, use "
           "the tools of its own package";
  }
  // Any unequal pair other than a 64-bit library lands here.
  return "it is a 32-bit library, the one the host takes, and this program is 64-bit: use the tools of the 32-bit "
         "package (its name ends in -win32) to try it, as the host will run it";
}

}  // namespace filedata::host
