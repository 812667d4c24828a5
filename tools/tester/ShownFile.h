#pragma once
// The plug-in's view of the file as the tester lists it: the rows, the
// reading's line and cut among them, and the LINE, START and LENGTH a
// person's pick gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/common/Explain.h"

namespace filedata::tester {

// One row of the file's lines as the tester lists them.
struct TLineRow {
  enum class TKind : std::uint8_t { Line, Gap, Note };
  TKind Kind = TKind::Line;
  std::uint64_t Number = 0;   // from 1; 0: not known
  std::int64_t FromEnd = -1;  // 0: the last line; -1: not known
  std::string Text;           // the line's bytes as the plug-in reads them, or the words of a gap or note
  bool CutShort = false;      // the line goes on past Text
};

// The plug-in's view of the file, as the tester shows it.
struct TShownFile {
  bool Available = false;
  std::string Detail;  // why there is no view
  std::vector<TLineRow> Rows;
  std::vector<std::string> Notes;
  std::string FromStartChoice, FromEndChoice;  // what stays right as the file grows
  bool Fragile = false;
  std::string Advice;  // on the cut, when the answer is a number
  std::optional<std::pair<std::int64_t, std::int64_t>> Sturdier;  // START and LENGTH the advice offers
};
// VIEW as the plug-in wrote it (tool::TExplained::View); null: none asked.
TShownFile ShownFileOf(const tool::TJson& view);

// The value KEY the reading ran with, as its "parameters" step writes it
// ("0" for LINE 0); empty when it holds none.
std::string ParameterOf(const tool::TExplained& explained, const char* key);

// The row of the line the reading selected, from its "line" step; npos
// when it selected none or the row is not shown.
std::size_t SelectedRow(const TShownFile& file, const tool::TExplained& explained);

// The bytes of the selected line the reading cut, from its "cut" step:
// 0-based first byte and count; nothing when it cut none.
std::optional<std::pair<std::size_t, std::size_t>> CutBytes(const tool::TExplained& explained);

// Whether the reading cut to the end of the line, whatever its length.
bool CutsToLineEnd(const tool::TExplained& explained);

// "12", "12 | 0" for the last line, "0" for the last line of a file not
// read through, "last-3" for a line whose number from the start is not known.
std::string LineLabel(const TLineRow& row);

// The LINE value a click on ROW gives: its number, or with FROMEND 0 for
// the last line; nothing for a line that LINE cannot select.
std::optional<std::string> LineValueOf(const TLineRow& row, bool fromEnd);

// START and LENGTH for the bytes [FIRST, FIRST + COUNT) of a line; TOEND:
// the selection reaches the line's end and cuts to it whatever its length.
std::pair<std::string, std::string> CutValuesOf(std::size_t first, std::size_t count, bool toEnd);

}  // namespace filedata::tester
