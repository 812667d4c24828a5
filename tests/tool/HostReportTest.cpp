/*
 * Tests two things the plug-in host prints or uses. The first is the host report: with only a
 * description set, its JSON and plain forms are exactly the description's own, and once a query
 * and a DllCanUnloadNow result are set, both forms carry them after it. The second is reading a
 * Windows library's width from its first bytes, and the advice given when that width differs from
 * the program's.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/plugin-host/HostReport.h"
#include "tools/plugin-host/LibraryWidth.h"

namespace filedata::host {
namespace {

// Builds a query outcome field by field; the two strings are moved in.
TQueryOutcome Outcome(HResult result, std::uint8_t kind, double number, std::string text, std::string error) {
  TQueryOutcome outcome;
  outcome.Result = result;
  outcome.ValueKind = kind;
  outcome.Number = number;
  outcome.Text = std::move(text);
  outcome.Error = std::move(error);
  return outcome;
}

// An unset query and unload answer must add nothing, so the bare JSON is just the description
// wrapped under "description".
TEST(HostReport, QueryAndUnloadAnswerAppearOnlyWhenAsked) {
  THostReport report;
  report.Description.Name = "Filedata";
  const std::string bareJson = JsonHostReport(report);
  const std::string barePlain = PlainHostReport(report);
  EXPECT_EQ(bareJson, "{\"description\":" + tool::JsonDescription(report.Description) + "}");
  EXPECT_EQ(barePlain, tool::PlainDescription(report.Description));

  // A failed answer: the expected JSON shows only the HRESULT's name and the error text, with no
  // value field.
  report.Query = THostQuery{"LINE=9", Outcome(hr::Fail, 1, 0, "", "List index out of bounds (8)")};
  report.CanUnloadNow = hr::False;
  const std::string json = JsonHostReport(report);
  EXPECT_NE(json.find(R"x(,"params":"LINE=9","answer":{"hr":"E_FAIL","error":"List index out of bounds (8)"},)x"
                      R"x("canUnloadNow":"S_FALSE"})x"),
            std::string::npos)
      << json;
  const std::string plain = PlainHostReport(report);
  EXPECT_NE(plain.find("\n\nQuery            LINE=9\nAnswer           E_FAIL, last-error text "
                       "\"List index out of bounds (8)\"\nDllCanUnloadNow  S_FALSE\n"),
            std::string::npos)
      << plain;
}

// A header of a Windows program: the DOS stub's "MZ", the PE header's
// offset at 0x3C, then "PE" and the machine.
std::string Header(std::uint16_t machine) {
  // The PE header goes at 0x80, and the buffer ends 8 bytes past it: room for "PE\0\0" and the two
  // machine bytes.
  constexpr std::uint32_t at = 0x80;
  std::string bytes(at + 8, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // The offset is written little-endian at 0x3C, so 0x80 becomes the bytes 80 00 00 00.
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(at >> (8 * i));
  bytes.replace(at, 4, std::string("PE\0\0", 4));
  // The machine is little-endian too: 0x8664 is stored as 0x64, then 0x86.
  bytes[at + 4] = static_cast<char>(machine & 0xFF);
  bytes[at + 5] = static_cast<char>(machine >> 8);
  return bytes;
}

// Cut at 0x84, the header keeps "PE\0\0" but loses the machine, giving nothing; "ZM" fails the
// stub check, and the empty string is too short.
TEST(LibraryWidth, ALibraryOfTheOtherWidthIsNamedAsSuch) {
  const struct {
    std::string header;
    std::optional<int> bits;
  } headers[] = {
      {Header(0x014C), 32}, {Header(0x8664), 64}, {Header(0xAA64), std::nullopt} /* ARM64 */,
      {Header(0x8664).substr(0, 0x84), std::nullopt} /* the machine past the bytes read */, {"ZM" + Header(0x014C).substr(2), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : headers) EXPECT_EQ(LibraryBits(c.header), c.bits) << "header of " << c.header.size() << " bytes";
  // Equal widths give empty words, which callers take as nothing to add.
  EXPECT_EQ(OtherWidthWords(32, 32), "");
  EXPECT_NE(OtherWidthWords(64, 32).find("it is a 64-bit library, and this program is 32-bit, as the host is"),
            std::string::npos);
  EXPECT_NE(OtherWidthWords(32, 64).find("it is a 32-bit library, the one the host takes"), std::string::npos);
}

}  // namespace
}  // namespace filedata::host
