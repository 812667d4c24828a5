/*
 * Maps line-field columns to the line's bytes through two parallel vectors, one entry per UTF-16
 * unit plus a sentinel. Add runs per character in order, then End once; span lookups widen to
 * whole characters.
 */
#include "tools/tester/LineColumns.h"

#include <algorithm>

namespace filedata::tester {

void TLineColumns::Add(std::size_t firstByte, std::size_t units) {
  for (std::size_t unit = 0; unit < units; ++unit) {
    // Every unit of a character records its first byte; only the first is a start. A pair at byte
    // 1 adds 1,1 and true,false.
    byte_.push_back(firstByte);
    starts_.push_back(unit == 0);
  }
}

void TLineColumns::End(std::size_t size) {
  byte_.push_back(size);
  // The sentinel, a start holding the size, stops the forward scans below.
  starts_.push_back(true);
}

std::pair<std::size_t, std::size_t> TLineColumns::BytesOf(std::size_t start, std::size_t end) const {
  if (byte_.empty()) return {0, 0};
  start = std::min(start, Count());
  end = std::clamp(end, start, Count());
  while (!starts_[end]) ++end;  // a span ending inside a character takes all of it
  return {byte_[start], byte_[end]};
}

std::pair<std::size_t, std::size_t> TLineColumns::ColumnsOf(std::size_t first, std::size_t end) const {
  if (byte_.empty()) return {0, 0};
  const auto column = [&](std::size_t byte) {
    return static_cast<std::size_t>(std::upper_bound(byte_.begin(), byte_.end(), byte) - byte_.begin());
  };
  // The character holding FIRST, through the one holding the byte before END.
  std::size_t from = column(first);
  // upper_bound gives the column after the last whose byte is at most FIRST. With bytes 0,1,1,5
  // and FIRST 2 it gives 3, so FROM is 2, then walks back to the start at 1.
  from = from == 0 ? 0 : from - 1;
  while (from > 0 && !starts_[from]) --from;
  std::size_t to = end > first ? column(end - 1) : from;
  to = std::min(to, Count());
  while (!starts_[to]) ++to;
  return {from, std::max(from, to)};
}

std::vector<TRulerMark> RulerMarks(const TLineColumns& columns, const std::vector<int>& xOfColumn) {
  std::vector<TRulerMark> marks;
  for (std::size_t column = 0; column < columns.Count() && column + 1 < xOfColumn.size(); ++column) {
    if (!columns.StartsCharacter(column)) continue;
    std::size_t next = column + 1;
    while (!columns.StartsCharacter(next)) ++next;
    const std::size_t first = columns.ByteOf(column), bytes = columns.ByteOf(next) - first;
    // A three-byte character from pixel 40 to 58 gets marks at 40, 46 and 52.
    const int left = xOfColumn[column], width = xOfColumn[std::min(next, xOfColumn.size() - 1)] - left;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t position = first + i + 1;
      marks.push_back({left + static_cast<int>(static_cast<std::size_t>(width) * i / bytes), position,
                       position == 1 || position % 10 == 0});
    }
  }
  return marks;
}

}  // namespace filedata::tester
