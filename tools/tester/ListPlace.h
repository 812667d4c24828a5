#pragma once
// Where the line list stands across readings. A reading may bring new rows
// (a log that grew, a large file whose listed last lines moved on); the list
// keeps showing the lines a person was looking at, and a key that lands on
// a row no LINE can select goes on to the nearest line.
#include <cstddef>
#include <vector>

#include "tools/tester/ShownFile.h"

namespace filedata::tester {

// The row of AFTER that holds what BEFORE[TOP] held, for a list whose top
// row was TOP: the line of the same number; for lines not counted, the line
// of the same text and the same lines after it, no nearer the end than it
// was (lines only come at the end); the rows left out when that line is no
// longer listed; a note of the same kind. TOP itself, within AFTER, when
// nothing holds it.
std::size_t SameLinesTop(const std::vector<TLineRow>& before, std::size_t top, const std::vector<TLineRow>& after);

// The line row nearest to LANDED, looked for first on the side away from
// FROM (the way a key moved the selection), then on the other; npos when
// ROWS hold no line.
std::size_t NearestLineRow(const std::vector<TLineRow>& rows, std::size_t landed, std::size_t from);

// The row of the file's last line (the one LINE=0 selects); npos when none is listed.
std::size_t LastLineRow(const std::vector<TLineRow>& rows);

}  // namespace filedata::tester
