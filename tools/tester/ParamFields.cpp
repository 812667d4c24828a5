/*
 * Builds the tester's parameter fields from the plug-in's description of data item 0 and moves
 * values between those fields and a parameter text. FieldsOf runs first and fixes the order of the
 * fields; ParamText, ValuesFrom and DefaultValues all pair values with fields by that index, so a
 * values vector must follow the same order. Mnemonic letters come from one string of used letters
 * that is shared by the basic and the advanced tables, so a letter is never given twice.
 * WithFileName and FieldHelp work on a parameter text or an explained reading directly.
 */
#include "tools/tester/ParamFields.h"

#include <algorithm>

#include "explain/StepKeys.h"
#include "query/Text.h"
#include "tools/tester/JsonValues.h"

namespace filedata::tester {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// USED holds upper-cased letters already taken and grows as fields are added. The mnemonic keeps
// the name's own case, but the test ignores case: with "F" used, "FileType" skips 'F' and gets
// 'i'.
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
    // Only ASCII letters can become mnemonics; a name whose letters are all taken keeps Mnemonic
    // 0.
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

std::vector<TParamField> FieldsOf(const tool::TDescription& description, std::string_view reserved) {
  std::vector<TParamField> fields;
  // A description without data items gives no fields at all, whatever RESERVED holds.
  if (description.DataItems.empty()) return fields;
  std::string used;
  // The reserved letters are upper-cased before any field is made, so they are excluded from the
  // basic table as well as the advanced one.
  for (const char c : reserved) used.push_back(AsciiUpperByte(c));
  AddFields(description.DataItems.front().Params, TParamTable::Basic, used, fields);
  AddFields(description.DataItems.front().AdvancedParams, TParamTable::Advanced, used, fields);
  return fields;
}

std::string LabelOf(const TParamField& field) {
  std::string label;
  bool marked = false;
  // An ampersand in the name is doubled so the dialog shows it instead of treating it as a mark.
  // The mark goes before the first character equal to Mnemonic, compared with case: "Length" with
  // 'e' gives "L&ength".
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

std::string ParamText(const std::vector<TParamField>& fields, const std::vector<std::string>& values) {
  std::string text;
  // Stops at the shorter vector. An empty value leaves its pair out, so the plug-in falls back to
  // its own default: FILENAME "a.txt" and LINE "" give "FILENAME=a.txt".
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    if (values[i].empty()) continue;
    text += (text.empty() ? "" : "|") + fields[i].Key + "=" + values[i];
  }
  return text;
}

std::vector<std::string> ValuesFrom(const std::vector<TParamField>& fields, const tool::TExplained& explained) {
  std::vector<std::string> values(fields.size());
  for (const tool::TExplainStep& step : explained.Steps) {
    // Only pair steps that name the key they set count. A later pair for the same key overwrites
    // an earlier one.
    if (step.Step != step_key::kPair || !step.Values.contains(step_key::kSets)) continue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (step.Values[step_key::kSets] == fields[i].Key) values[i] = step.Values.value(step_key::kValue, "");
    }
  }
  return values;
}

std::vector<std::string> DefaultValues(const std::vector<TParamField>& fields) {
  std::vector<std::string> values;
  for (const TParamField& field : fields) values.push_back(field.Default);
  return values;
}

std::string WithFileName(std::string_view params, std::string_view fileName) {
  // The key includes '=', so a longer key that merely begins with the same letters is not matched.
  const std::string key = std::string(KeyName(TQueryKey::FileName)) + "=", pair = key + std::string(fileName);
  std::string result;
  bool replaced = false;
  for (std::string_view rest = params; !rest.empty();) {
    const std::size_t end = std::min(rest.find('|'), rest.size());
    std::string_view field = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // Only the first matching pair is replaced; the other fields are copied in their order.
    // Without a match the pair is put in front: "LINE=2" becomes the file-name pair, then
    // "|LINE=2".
    if (!replaced && field.substr(0, key.size()) == key) {
      field = pair;
      replaced = true;
    }
    result += (result.empty() ? "" : "|") + std::string(field);
  }
  if (!replaced) result = pair + (result.empty() ? "" : "|" + result);
  return result;
}

std::string FieldHelp(const TParamField& field, const tool::TExplained& explained) {
  // Looks for the key's words in the defaults object of a parameters step. When that object is
  // missing the search stops, and the editor's default is used: "Line" with default "1" gives
  // "Line (default "1")".
  for (const tool::TExplainStep& step : explained.Steps) {
    if (step.Step != step_key::kParameters) continue;
    const auto defaults = step.Values.find(step_key::kDefaults);
    if (defaults == step.Values.end() || !defaults->is_object()) break;
    const auto words = defaults->find(field.Key);
    if (words != defaults->end() && words->is_object()) {
      const std::string detail = TextOr(*words, step_key::kDetail);
      if (!detail.empty()) return field.Description + " (" + detail + ")";
    }
  }
  return field.Description + " (default \"" + field.Default + "\")";
}

}  // namespace filedata::tester
