/*
 * Reads the plug-in's JSON view of a file into rows for the line list, and reads the explained
 * steps for the selected line, the cut and the parameters. Rows come in file order: head lines,
 * one gap note for the lines left out, tail lines, then the notes on the end. In a row, Number 0
 * means the line was not counted and FromEnd -1 means its distance from the end is unknown.
 * LineValueOf and CutValuesOf turn a picked row or byte range back into LINE, START and LENGTH
 * values; CutBytes reads a cut the other way.
 */
#include "tools/tester/ShownFile.h"

#include "explain/StepKeys.h"
#include "explain/ViewKeys.h"
#include "query/ParamTable.h"
#include "tools/tester/JsonValues.h"

namespace filedata::tester {

namespace {
void AddLines(const tool::TJson& lines, std::vector<TLineRow>& rows) {
  // A field that is not an array adds no rows. A line without a number gets 0 and one without a
  // distance from the end gets -1.
  if (!lines.is_array()) return;
  for (const tool::TJson& line : lines) {
    TLineRow row;
    row.Number = NumberOr<std::uint64_t>(line, view_key::kLine, 0);
    row.FromEnd = NumberOr<std::int64_t>(line, view_key::kFromEnd, -1);
    row.Text = TextOr(line, view_key::kText);
    row.CutShort = line.value(view_key::kCutShort, false);
    rows.push_back(std::move(row));
  }
}

TLineRow NoteRow(TLineRow::TKind kind, std::string words) {
  TLineRow row;
  row.Kind = kind;
  row.Text = std::move(words);
  return row;
}
}  // namespace

TShownFile ShownFileOf(const tool::TJson& view) {
  using namespace view_key;
  TShownFile shown;
  if (!view.is_object()) return shown;
  shown.Available = view.value(kAvailable, false);
  // An unavailable view keeps only the plug-in's reason; no rows, notes or choices are read.
  if (!shown.Available) {
    shown.Detail = TextOr(view, kDetail);
    return shown;
  }
  AddLines(view[kHead], shown.Rows);
  // The plug-in says which lines it leaves out between the first and the last.
  const tool::TJson skipped = view.value(kSkipped, tool::TJson());
  if (skipped.is_object()) shown.Rows.push_back(NoteRow(TLineRow::TKind::Gap, TextOr(skipped, kDetail)));
  AddLines(view[kTail], shown.Rows);
  // The end note is added only when it has words, but the past-end note is always added, even with
  // empty text.
  if (!TextOr(view, kEnd).empty()) shown.Rows.push_back(NoteRow(TLineRow::TKind::Note, TextOr(view, kEnd)));
  shown.Rows.push_back(NoteRow(TLineRow::TKind::Note, TextOr(view, kPastEnd)));
  for (const tool::TJson& note : view.value(kNotes, tool::TJson::array())) {
    if (note.is_string()) shown.Notes.push_back(note.get<std::string>());
  }
  const tool::TJson choices = view.value(kChoices, tool::TJson::object());
  shown.FromStartChoice = TextOr(choices, kFromStart);
  shown.FromEndChoice = TextOr(choices, kFromEnd);
  const tool::TJson advice = view.value(kAdvice, tool::TJson());
  if (advice.is_object()) {
    shown.Fragile = advice.value(kFragile, false);
    shown.Advice = TextOr(advice, kDetail);
    // A sturdier cut is offered only when the advice gives both its start and its length.
    if (advice.contains(kStart) && advice.contains(kLength)) {
      shown.Sturdier = {advice[kStart].get<std::int64_t>(), advice[kLength].get<std::int64_t>()};
    }
  }
  return shown;
}

namespace {
const tool::TExplainStep* StepNamed(const tool::TExplained& explained, const char* name) {
  for (const tool::TExplainStep& step : explained.Steps) {
    if (step.Step == name) return &step;
  }
  return nullptr;
}
}  // namespace

std::string ParameterOf(const tool::TExplained& explained, const char* key) {
  const tool::TExplainStep* parameters = StepNamed(explained, step_key::kParameters);
  // The value is returned as serialized JSON, not as a plain string, so a text value keeps its
  // quotes; a missing step or key gives an empty string.
  return parameters && parameters->Values.contains(key) ? parameters->Values[key].dump() : std::string();
}

std::size_t SelectedRow(const TShownFile& file, const tool::TExplained& explained) {
  const tool::TExplainStep* line = StepNamed(explained, step_key::kLine);
  // The index counts from zero, so index 4 matches the row numbered 5. A negative index, or a
  // missing one read as -2, selects the row whose FromEnd is 0, the file's last line.
  if (!line || !line->Values.contains(step_key::kText)) return std::string::npos;  // no line was selected
  const std::int64_t index = NumberOr<std::int64_t>(line->Values, step_key::kIndex, -2);
  for (std::size_t i = 0; i < file.Rows.size(); ++i) {
    const TLineRow& row = file.Rows[i];
    if (row.Kind != TLineRow::TKind::Line) continue;
    if (index >= 0 ? row.Number == static_cast<std::uint64_t>(index) + 1 : row.FromEnd == 0) return i;
  }
  return std::string::npos;
}

std::optional<std::pair<std::size_t, std::size_t>> CutBytes(const tool::TExplained& explained) {
  const tool::TExplainStep* cut = StepNamed(explained, step_key::kCut);
  if (!cut) return std::nullopt;
  const auto first = NumberOr<std::int64_t>(cut->Values, step_key::kFirst, 0);
  const auto size = NumberOr<std::int64_t>(cut->Values, step_key::kSize, 0);
  // The step's first byte counts from one and becomes a zero-based offset: first 3, size 4 gives
  // (2, 4). A first or a size below 1 gives no cut.
  if (first < 1 || size < 1) return std::nullopt;
  return std::make_pair(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(size));
}

bool CutsToLineEnd(const tool::TExplained& explained) {
  const tool::TExplainStep* cut = StepNamed(explained, step_key::kCut);
  return cut && cut->Values.value(step_key::kToLineEnd, false);
}

std::string LineLabel(const TLineRow& row) {
  if (row.Kind != TLineRow::TKind::Line) return "";
  // A counted last line shows both of its names, "12 | 0"; an uncounted line that is not last
  // shows its distance, "last-3".
  if (row.Number && row.FromEnd == 0) return std::to_string(row.Number) + " | 0";
  if (row.Number) return std::to_string(row.Number);
  if (row.FromEnd == 0) return "0";
  return "last-" + std::to_string(row.FromEnd);
}

std::optional<std::string> LineValueOf(const TLineRow& row, bool fromEnd) {
  if (row.Kind != TLineRow::TKind::Line) return std::nullopt;
  // The last line is "0" when it is asked for from the end or has no number; an uncounted line
  // that is not last cannot be named.
  if (row.FromEnd == 0 && (fromEnd || !row.Number)) return std::string("0");
  if (row.Number) return std::to_string(row.Number);
  return std::nullopt;
}

std::pair<std::string, std::string> CutValuesOf(std::size_t first, std::size_t count, bool toEnd) {
  // The offset is zero-based and START counts from one, which reverses CutBytes. Cutting to the
  // line's end writes kLengthToLineEnd instead of COUNT.
  return {std::to_string(first + 1), std::to_string(toEnd ? kLengthToLineEnd : static_cast<std::int64_t>(count))};
}

}  // namespace filedata::tester
