#include "tools/tester/ListPlace.h"

#include <algorithm>
#include <string>

namespace filedata::tester {

namespace {
constexpr std::size_t kNone = std::string::npos;
// Rows after a line that must match too, so that a line of a log whose
// lines look alike is found where it went, not where its twin stands.
constexpr std::size_t kContextRows = 3;

bool IsLine(const TLineRow& row) { return row.Kind == TLineRow::TKind::Line; }

std::size_t RowOfNumber(const std::vector<TLineRow>& rows, std::uint64_t number) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (IsLine(rows[i]) && rows[i].Number == number) return i;
  }
  return kNone;
}

std::size_t RowOfKind(const std::vector<TLineRow>& rows, TLineRow::TKind kind) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Kind == kind) return i;
  }
  return kNone;
}

// Whether AFTER from AT holds the lines of BEFORE from TOP, as far as both
// list lines (new lines may stand where a note stood).
bool SameTexts(const std::vector<TLineRow>& before, std::size_t top, const std::vector<TLineRow>& after,
               std::size_t at) {
  for (std::size_t i = 0; i <= kContextRows && top + i < before.size() && at + i < after.size(); ++i) {
    const TLineRow &was = before[top + i], &is = after[at + i];
    if (!IsLine(was)) break;
    if (!IsLine(is) || was.Text != is.Text) return false;
  }
  return true;
}

// A line whose number is not known: its text among the lines no nearer the
// end than it was, the nearest such.
std::size_t RowOfUncounted(const std::vector<TLineRow>& before, std::size_t top, const std::vector<TLineRow>& after) {
  const std::int64_t fromEnd = before[top].FromEnd;
  std::size_t best = kNone;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!IsLine(after[i]) || after[i].FromEnd < fromEnd || !SameTexts(before, top, after, i)) continue;
    if (best == kNone || after[i].FromEnd < after[best].FromEnd) best = i;
  }
  return best;
}
}  // namespace

std::size_t SameLinesTop(const std::vector<TLineRow>& before, std::size_t top, const std::vector<TLineRow>& after) {
  if (after.empty()) return 0;
  const std::size_t unchanged = std::min(top, after.size() - 1);
  if (top >= before.size()) return unchanged;
  const TLineRow& row = before[top];
  std::size_t found = kNone;
  if (!IsLine(row)) {
    found = RowOfKind(after, row.Kind);
  } else if (row.Number != 0) {
    found = RowOfNumber(after, row.Number);
  } else if (row.FromEnd >= 0) {
    found = RowOfUncounted(before, top, after);
  }
  // A line that left the listed part went where the unlisted lines are.
  if (found == kNone && IsLine(row)) found = RowOfKind(after, TLineRow::TKind::Gap);
  return found == kNone ? unchanged : found;
}

std::size_t NearestLineRow(const std::vector<TLineRow>& rows, std::size_t landed, std::size_t from) {
  if (landed >= rows.size()) return kNone;
  const bool down = from == kNone || landed >= from;
  for (const bool forward : {down, !down}) {
    for (std::size_t i = landed; i < rows.size(); forward ? ++i : --i) {
      if (IsLine(rows[i])) return i;
      if (!forward && i == 0) break;
    }
  }
  return kNone;
}

std::size_t LastLineRow(const std::vector<TLineRow>& rows) {
  for (std::size_t i = rows.size(); i > 0; --i) {
    if (IsLine(rows[i - 1]) && rows[i - 1].FromEnd == 0) return i - 1;
  }
  return kNone;
}

}  // namespace filedata::tester
