#pragma once
// The tester's fields: the plug-in's own parameter tables, the parameter
// text a host builds from them, and the values a parameter text gives them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "query/ParamTable.h"
#include "tools/common/Description.h"
#include "tools/common/Explain.h"

namespace filedata::tester {

// One parameter as the plug-in describes it.
struct TParamField {
  std::string Name;  // as the plug-in names it
  std::string Key;   // the name upper-cased (ASCII), as a host writes it into the parameter text
  std::string Default;
  std::string Description;
  TParamTable Table = TParamTable::Basic;
  bool PicksFile = false;  // its editor is the file chooser
  char Mnemonic = 0;       // the letter its label underlines; 0: none left
};

// Every parameter of data item 0, the basic ones first. Each gets the
// first letter of its name that no other label uses and RESERVED (the
// tester's own buttons' letters) does not hold.
std::vector<TParamField> FieldsOf(const tool::TDescription& description, std::string_view reserved);

// The label with its mnemonic marked for a dialog: "&Filename", "L&ength".
std::string LabelOf(const TParamField& field);

// "KEY=value|KEY=value" for every field whose value is not empty, in the
// fields' order, as a host builds it.
std::string ParamText(const std::vector<TParamField>& fields, const std::vector<std::string>& values);

// The value each field gets from the parameter text EXPLAINED, as the
// plug-in read its pairs; empty where it gives none.
std::vector<std::string> ValuesFrom(const std::vector<TParamField>& fields, const tool::TExplained& explained);

// The words beside FIELD: its description and its default. Where the
// plug-in's reading EXPLAINED says the query's default differs from the
// editor's ("defaults" of its parameters step), its words on both; else
// the editor's default. EXPLAINED may be empty (an older plug-in).
std::string FieldHelp(const TParamField& field, const tool::TExplained& explained);

// The fields' defaults, as a host's editor offers them for a new reading.
std::vector<std::string> DefaultValues(const std::vector<TParamField>& fields);

// PARAMS with the value of its FILENAME pair (added when it has none) FILENAME.
std::string WithFileName(std::string_view params, std::string_view fileName);

}  // namespace filedata::tester
