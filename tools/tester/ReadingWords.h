#pragma once
// What the tester says of one reading beside the plug-in's own words: the
// value and the line under it, the step that decided it, and a text cut
// short by a zero byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/common/Explain.h"

namespace filedata::tester {

// The value in large type: the number as the tools print it, the text, or
// nothing on failure.
std::string ValueWords(const TQueryOutcome& outcome);
// The line under it: "Number, S_OK"; "Text, S_OK"; "Empty text, S_OK";
// "E_FAIL: <last-error text>".
std::string StatusWords(const TQueryOutcome& outcome);

// The kind of an answer, as a person tells readings apart: "number",
// "text", "empty text", or the failure's result name.
std::string AnswerKind(const TQueryOutcome& outcome);

// Why the reading's text is not the whole file's, in the plug-in's words,
// when a zero byte cut it short before the file's end; empty otherwise.
std::string CutShortWarning(const tool::TExplained& explained);

// The step that decided the answer: the last one before the answer itself
// (the pair that failed, the file test, the missing line, the number test).
std::size_t DecidingStep(const tool::TExplained& explained);

// The line shown for a plug-in that cannot explain its readings (an older
// build); PARAMSGIVEN: the tester was given a parameter text, which then
// cannot be put into the fields.
std::string CannotExplainNote(bool paramsGiven);

// The number VALUE, as the plug-in's answer prints it ("100.25"), with the
// decimal separator of the user's regional settings ("100,25"); no grouping.
std::string LocalNumber(std::string_view value, std::string_view separator);

}  // namespace filedata::tester
