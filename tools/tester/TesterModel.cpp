/*
 * Turns the plug-in's self-description and its explained readings into what the tester shows: the
 * parameter fields and their labels, the parameter text, the reading's value and kind, and the
 * file's rows with the selected line and cut bytes. FieldsOf comes first, and its order sets the
 * index that ParamText, ValuesFrom and DefaultValues line their value vectors up with. ShownFileOf
 * builds rows from the plug-in's view JSON. SelectedRow, CutBytes, LineValueOf and CutValuesOf map
 * between the reading's steps and those rows, while TLineColumns maps screen columns to byte
 * offsets for selections and the ruler.
 */
#include "tools/tester/TesterModel.h"

#include <algorithm>

#include "descriptor/DescriptorTables.h"
#include "explain/ViewKeys.h"
#include "query/Text.h"
#include "tools/common/ToolOptions.h"

namespace filedata::tester {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A field's key is its name in ASCII upper case. Its mnemonic is the first letter of its name
// whose upper case is not yet in USED. USED carries across both tables, so no two fields share a
// mnemonic. With "F" reserved, the name "File" skips F and takes 'i'. A name whose letters are all
// taken gets none.
void AddFields(const std::vector<tool::TParamDescription>& params, TParamTable table, std::string& used,
               std::vector<TParamField>& fields) {
  for (const tool::TParamDescription& param : params) {
    TParamField field;
    field.Name = param.Name;
    for (const char c : param.Name) field.Key.push_back(AsciiUpperByte(c));
    field.Default = param.Default;
    field.Description = param.Description;
    field.Table = table;
    field.PicksFile = param.EditorKind == static_cast<std::uint8_t>(TEditorKind::FileName);
    for (const char c : param.Name) {
      if (IsLetter(c) && used.find(AsciiUpperByte(c)) == std::string::npos) {
        field.Mnemonic = c;
        used.push_back(AsciiUpperByte(c));
        break;
      }
    }
    fields.push_back(std::move(field));
  }
}
}  // namespace

// Only the first data item's tables are read, and with no data item there are no fields. Letters
// in RESERVED are never handed out, in either case.
std::vector<TParamField> FieldsOf(const tool::TDescription& description, std::string_view reserved) {
  std::vector<TParamField> fields;
  if (description.DataItems.empty()) return fields;
  std::string used;
  for (const char c : reserved) used.push_back(AsciiUpperByte(c));
  AddFields(description.DataItems.front().Params, TParamTable::Basic, used, fields);
  AddFields(description.DataItems.front().AdvancedParams, TParamTable::Advanced, used, fields);
  return fields;
}

// Each '&' is doubled so that it shows as itself, and one '&' goes before the first occurrence of
// the mnemonic. For example, "A&B" with mnemonic 'B' becomes "A&&&B". The match is case-sensitive,
// which works because the mnemonic was taken from the name itself.
std::string LabelOf(const TParamField& field) {
  std::string label;
  bool marked = false;
  for (const char c : field.Name) {
    if (c == '&') label.push_back('&');  // a literal ampersand
    if (!marked && field.Mnemonic != 0 && c == field.Mnemonic) {
      label.push_back('&');
      marked = true;
    }
    label.push_back(c);
  }
  return label;
}

// Values are joined as KEY=value with '|' in field order, and an empty value leaves its key out.
// For example, keys FILE and LINE with values "a.txt" and "" give "FILE=a.txt". Entries past the
// shorter vector are ignored.
std::string ParamText(const std::vector<TParamField>& fields, const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    if (values[i].empty()) continue;
    text += (text.empty() ? "" : "|") + fields[i].Key + "=" + values[i];
  }
  return text;
}

// Reads back each field's value from the reading's "pair" steps. A later pair for the same key
// overwrites an earlier one, and a field that no pair sets stays empty.
std::vector<std::string> ValuesFrom(const std::vector<TParamField>& fields, const tool::TExplained& explained) {
  std::vector<std::string> values(fields.size());
  for (const tool::TExplainStep& step : explained.Steps) {
    if (step.Step != "pair" || !step.Values.contains("sets")) continue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (step.Values["sets"] == fields[i].Key) values[i] = step.Values.value("value", "");
    }
  }
  return values;
}

std::vector<std::string> DefaultValues(const std::vector<TParamField>& fields) {
  std::vector<std::string> values;
  for (const TParamField& field : fields) values.push_back(field.Default);
  return values;
}

// A failed result shows no value, only the result's name and the error. A number goes through
// AnswerValue, and text is shown as it is.
TReadingView ViewOf(const TQueryOutcome& outcome) {
  const std::string result = ResultName(outcome.Result);
  if (outcome.Result != hr::Ok) return {"", result + ": " + outcome.Error};
  if (outcome.ValueKind == descriptor::kNumberKind) return {AnswerValue(outcome), "Number, " + result};
  return {outcome.Text, (outcome.Text.empty() ? "Empty text, " : "Text, ") + result};
}

std::string AnswerKind(const TQueryOutcome& outcome) {
  if (outcome.Result != hr::Ok) return ResultName(outcome.Result);
  if (outcome.ValueKind == descriptor::kNumberKind) return "number";
  return outcome.Text.empty() ? "empty text" : "text";
}

// The "end" step's detail is returned only when the reading stopped at a zero byte and bytes after
// it were ignored; otherwise the result is empty.
std::string CutShortWarning(const tool::TExplained& explained) {
  for (const tool::TExplainStep& step : explained.Steps) {
    if (step.Step == "end" && step.Values.value("endedByZero", false) && step.Values.value("bytesIgnored", 0) > 0) {
      return step.Detail;
    }
  }
  return "";
}

// Replaces the value of the first pair that begins with the file-name key and '=', keeping the
// other fields in order, or puts a new pair in front when there is none. For example,
// "A=1|K=old|B=2", where K is that key, gives "A=1|K=new|B=2".
std::string WithFileName(std::string_view params, std::string_view fileName) {
  const std::string key = std::string(KeyName(TQueryKey::FileName)) + "=", pair = key + std::string(fileName);
  std::string result;
  bool replaced = false;
  for (std::string_view rest = params; !rest.empty();) {
    // Without a '|' the find gives npos, so min makes the last field run to the end; the clamped
    // remove_prefix below then empties REST.
    const std::size_t end = std::min(rest.find('|'), rest.size());
    std::string_view field = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!replaced && field.substr(0, key.size()) == key) {
      field = pair;
      replaced = true;
    }
    result += (result.empty() ? "" : "|") + std::string(field);
  }
  if (!replaced) result = pair + (result.empty() ? "" : "|" + result);
  return result;
}

// Starts at the step before the last one, which is the answer, and walks back over "advice" steps.
// For steps [.., cut, advice, answer] at indices 2 to 4, it starts at 3 and stops at 2. With fewer
// than two steps it gives 0.
std::size_t DecidingStep(const tool::TExplained& explained) {
  // The advice on a cut comes after the step that decided, before the answer.
  std::size_t step = explained.Steps.size() >= 2 ? explained.Steps.size() - 2 : 0;
  while (step > 0 && explained.Steps[step].Step == "advice") --step;
  return step;
}

namespace {
// Empty when KEY is missing or is not a string.
std::string TextOr(const tool::TJson& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// OTHERWISE when KEY is missing or is not a number.
template <class T>
T NumberOr(const tool::TJson& object, const char* key, T otherwise) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<T>() : otherwise;
}

// Missing numbers take the "not known" values, 0 and -1. A value that is not an array adds no
// rows.
void AddLines(const tool::TJson& lines, std::vector<TLineRow>& rows) {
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

// Rows come in display order: the head lines, then a gap row when "skipped" is an object, then the
// tail lines, then an end note when its text is not empty, and always a past-end note last. A view
// that is not an object gives an unavailable view with no detail. The advice's START and LENGTH
// are taken only when both are present.
TShownFile ShownFileOf(const tool::TJson& view) {
  using namespace view_key;
  TShownFile shown;
  if (!view.is_object()) return shown;
  shown.Available = view.value(kAvailable, false);
  if (!shown.Available) {
    shown.Detail = TextOr(view, kDetail);
    return shown;
  }
  AddLines(view[kHead], shown.Rows);
  // The plug-in says which lines it leaves out between the first and the last.
  const tool::TJson skipped = view.value(kSkipped, tool::TJson());
  if (skipped.is_object()) shown.Rows.push_back(NoteRow(TLineRow::TKind::Gap, TextOr(skipped, kDetail)));
  AddLines(view[kTail], shown.Rows);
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

// The "index" is 0-based from the start, so index 4 matches the row numbered 5. A missing or
// negative index, which defaults to -2, selects the last line and matches the row with FromEnd 0.
// Gap and note rows are never matched.
std::size_t SelectedRow(const TShownFile& file, const tool::TExplained& explained) {
  const tool::TExplainStep* line = StepNamed(explained, "line");
  if (!line || !line->Values.contains("text")) return std::string::npos;  // no line was selected
  const std::int64_t index = NumberOr<std::int64_t>(line->Values, "index", -2);
  for (std::size_t i = 0; i < file.Rows.size(); ++i) {
    const TLineRow& row = file.Rows[i];
    if (row.Kind != TLineRow::TKind::Line) continue;
    if (index >= 0 ? row.Number == static_cast<std::uint64_t>(index) + 1 : row.FromEnd == 0) return i;
  }
  return std::string::npos;
}

// "first" is 1-based and is turned 0-based, so first 3 and size 2 give (2, 2). A missing value, or
// one below 1, gives nothing.
std::optional<std::pair<std::size_t, std::size_t>> CutBytes(const tool::TExplained& explained) {
  const tool::TExplainStep* cut = StepNamed(explained, "cut");
  if (!cut) return std::nullopt;
  const auto first = NumberOr<std::int64_t>(cut->Values, "first", 0);
  const auto size = NumberOr<std::int64_t>(cut->Values, "size", 0);
  if (first < 1 || size < 1) return std::nullopt;
  return std::make_pair(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(size));
}

bool CutsToLineEnd(const tool::TExplained& explained) {
  const tool::TExplainStep* cut = StepNamed(explained, "cut");
  return cut && cut->Values.value("toLineEnd", false);
}

// Number 12 with FromEnd 0 gives "12 | 0". Number 0 with FromEnd 3 gives "last-3". Gap and note
// rows get "".
std::string LineLabel(const TLineRow& row) {
  if (row.Kind != TLineRow::TKind::Line) return "";
  if (row.Number && row.FromEnd == 0) return std::to_string(row.Number) + " | 0";
  if (row.Number) return std::to_string(row.Number);
  if (row.FromEnd == 0) return "0";
  return "last-" + std::to_string(row.FromEnd);
}

// The last line gives "0" when FROMEND is asked or its number is unknown, and otherwise its
// number. Row 12, being last with FROMEND false, gives "12". A row with no number and no FromEnd 0
// has no LINE value.
std::optional<std::string> LineValueOf(const TLineRow& row, bool fromEnd) {
  if (row.Kind != TLineRow::TKind::Line) return std::nullopt;
  if (row.FromEnd == 0 && (fromEnd || !row.Number)) return std::string("0");
  if (row.Number) return std::to_string(row.Number);
  return std::nullopt;
}

// START is 1-based, so first 2 and count 3 give ("3", "3"). With TOEND the length is
// kLengthToLineEnd, whatever COUNT is.
std::pair<std::string, std::string> CutValuesOf(std::size_t first, std::size_t count, bool toEnd) {
  return {std::to_string(first + 1), std::to_string(toEnd ? kLengthToLineEnd : static_cast<std::int64_t>(count))};
}

// Every column of one character maps to the character's first byte, and only its first column is
// marked as a start. A character two columns wide therefore has two entries and one start.
void TLineColumns::Add(std::size_t firstByte, std::size_t units) {
  for (std::size_t unit = 0; unit < units; ++unit) {
    byte_.push_back(firstByte);
    starts_.push_back(unit == 0);
  }
}

// A closing entry at the line's size, marked as a start, so the forward walks to the next start
// below always stop.
void TLineColumns::End(std::size_t size) {
  byte_.push_back(size);
  starts_.push_back(true);
}

// Both columns are clamped, and an END inside a character moves to its next start. For example,
// with byte_ [0,1,1,4,5] and starts [T,T,F,T,T], BytesOf(0, 2) moves END to 3 and gives bytes (0,
// 4).
std::pair<std::size_t, std::size_t> TLineColumns::BytesOf(std::size_t start, std::size_t end) const {
  if (byte_.empty()) return {0, 0};
  start = std::min(start, Count());
  end = std::clamp(end, start, Count());
  while (!starts_[end]) ++end;  // a span ending inside a character takes all of it
  return {byte_[start], byte_[end]};
}

// upper_bound minus one finds the last column whose byte is at most FIRST, then steps back to that
// character's start. With the same layout, ColumnsOf(2, 3) gives from 1 and to 3. An empty span
// (END at most FIRST) ends where it starts.
std::pair<std::size_t, std::size_t> TLineColumns::ColumnsOf(std::size_t first, std::size_t end) const {
  if (byte_.empty()) return {0, 0};
  const auto column = [&](std::size_t byte) {
    return static_cast<std::size_t>(std::upper_bound(byte_.begin(), byte_.end(), byte) - byte_.begin());
  };
  // The character holding FIRST, through the one holding the byte before END.
  std::size_t from = column(first);
  from = from == 0 ? 0 : from - 1;
  while (from > 0 && !starts_[from]) --from;
  std::size_t to = end > first ? column(end - 1) : from;
  to = std::min(to, Count());
  while (!starts_[to]) ++to;
  return {from, std::max(from, to)};
}

// Each character's bytes are spread evenly across its width, one mark per byte, numbered from 1. A
// 3-byte character at x 10 with width 12, starting at byte 4, gives marks at 10, 14 and 18 for
// positions 5, 6 and 7. Position 1 and every tenth position are flagged.
std::vector<TRulerMark> RulerMarks(const TLineColumns& columns, const std::vector<int>& xOfColumn) {
  std::vector<TRulerMark> marks;
  for (std::size_t column = 0; column < columns.Count() && column + 1 < xOfColumn.size(); ++column) {
    if (!columns.StartsCharacter(column)) continue;
    std::size_t next = column + 1;
    while (!columns.StartsCharacter(next)) ++next;
    const std::size_t first = columns.ByteOf(column), bytes = columns.ByteOf(next) - first;
    const int left = xOfColumn[column], width = xOfColumn[std::min(next, xOfColumn.size() - 1)] - left;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t position = first + i + 1;
      marks.push_back({left + static_cast<int>(static_cast<std::size_t>(width) * i / bytes), position,
                       position == 1 || position % 10 == 0});
    }
  }
  return marks;
}

// Only the first '.' is swapped, so "3.14" with "," becomes "3,14".
std::string LocalNumber(std::string_view value, std::string_view separator) {
  std::string local(value);
  if (const std::size_t point = local.find('.'); point != std::string::npos) local.replace(point, 1, separator);
  return local;
}

// Uses the "detail" under the field's key in the first "parameters" step whose "defaults" is an
// object. If there is none, the description is followed by the default in quotes.
std::string FieldHelp(const TParamField& field, const tool::TExplained& explained) {
  for (const tool::TExplainStep& step : explained.Steps) {
    if (step.Step != "parameters") continue;
    const auto defaults = step.Values.find("defaults");
    if (defaults == step.Values.end() || !defaults->is_object()) break;
    const auto words = defaults->find(field.Key);
    if (words != defaults->end() && words->is_object()) {
      const std::string detail = TextOr(*words, "detail");
      if (!detail.empty()) return field.Description + " (" + detail + ")";
    }
  }
  return field.Description + " (default \"" + field.Default + "\")";
}

std::string CannotExplainNote(bool paramsGiven) {
  std::string note = tool::kCannotExplain;
  note.front() = AsciiUpperByte(note.front());
  return note + ": the value is shown without the steps that decided it." +
         (paramsGiven ? " The parameter text given to the tester cannot be put into the fields without it either, "
                        "so they start from the plug-in's defaults."
                      : "");
}

std::optional<unsigned> IntervalSeconds(std::string_view typed) {
  unsigned seconds = 0;
  // Four digits at most keep the sum from overflowing.
  if (typed.empty() || typed.size() > 4) return std::nullopt;
  for (const char c : typed) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + static_cast<unsigned>(c - '0');
  }
  if (seconds < 1 || seconds > 3600) return std::nullopt;
  return seconds;
}

std::string TesterUsage() {
  // Each option above its words: read in a message box's proportional
  // font, columns lined up with spaces would not stay lined up.
  return std::string(
             "Usage: filedata-tester [--dll PATH] [PARAMS]\n\n"
             "Shows the Filedata plug-in's parameters, a live reading and why it is what it is.\n\n"
             "--dll PATH\n"
             "    Load the plug-in from PATH, as filedata-host --dll does. Without it the registered plug-in is "
             "created, as the host does.\n\n"
             "PARAMS\n"
             "    A parameter text such as \"") +
         kExampleParams + "\", to fill the fields.\n";
}

std::optional<TTesterCommandLine> ParseTesterCommandLine(const std::vector<std::string>& args, std::string& error) {
  TTesterCommandLine command;
  tool::TToolOptions options(command.Help);
  std::string dll;
  auto* dllOption = options.App().add_option("--dll", dll);
  std::string params;
  auto* paramsOption = options.App().add_option("params", params);
  // Options that were not given leave their members empty.
  if (!options.Parse(args, error)) return std::nullopt;
  if (dllOption->count()) command.DllPath = dll;
  if (paramsOption->count()) command.Params = params;
  return command;
}

}  // namespace filedata::tester
