/*
 * Turns a query outcome and the plug-in's explained steps into the short texts the tester shows.
 * Every function that reads an outcome checks its result first, so a failed reading never shows a
 * value.
 */
#include "tools/tester/ReadingWords.h"

#include "descriptor/DescriptorTables.h"
#include "explain/StepKeys.h"
#include "query/Text.h"

namespace filedata::tester {

std::string ValueWords(const TQueryOutcome& outcome) {
  if (outcome.Result != hr::Ok) return "";
  // A number is printed through AnswerValue; any other kind shows its text as it came.
  return outcome.ValueKind == descriptor::kNumberKind ? AnswerValue(outcome) : outcome.Text;
}

std::string StatusWords(const TQueryOutcome& outcome) {
  const std::string result = ResultName(outcome.Result);
  if (outcome.Result != hr::Ok) return result + ": " + outcome.Error;
  if (outcome.ValueKind == descriptor::kNumberKind) return "Number, " + result;
  return (outcome.Text.empty() ? "Empty text, " : "Text, ") + result;
}

std::string AnswerKind(const TQueryOutcome& outcome) {
  if (outcome.Result != hr::Ok) return ResultName(outcome.Result);
  if (outcome.ValueKind == descriptor::kNumberKind) return "number";
  return outcome.Text.empty() ? "empty text" : "text";
}

std::string CutShortWarning(const tool::TExplained& explained) {
  for (const tool::TExplainStep& step : explained.Steps) {
    // Only an end step that says a zero byte ended the text and counts ignored bytes above zero
    // gives a warning; the first such step's detail is used.
    if (step.Step == step_key::kEnd && step.Values.value(step_key::kEndedByZero, false) &&
        step.Values.value(step_key::kBytesIgnored, 0) > 0) {
      return step.Detail;
    }
  }
  return "";
}

std::size_t DecidingStep(const tool::TExplained& explained) {
  // The advice on a cut comes after the step that decided, before the answer.
  std::size_t step = explained.Steps.size() >= 2 ? explained.Steps.size() - 2 : 0;
  while (step > 0 && explained.Steps[step].Step == step_key::kAdvice) --step;
  return step;
}

std::string LocalNumber(std::string_view value, std::string_view separator) {
  std::string local(value);
  // Only the first point is replaced; the separator may be longer than one character.
  if (const std::size_t point = local.find('.'); point != std::string::npos) local.replace(point, 1, separator);
  return local;
}

std::string CannotExplainNote(bool paramsGiven) {
  std::string note = tool::kCannotExplain;
  note.front() = AsciiUpperByte(note.front());
  return note + ": the value is shown without the steps that decided it." +
         (paramsGiven ? " The parameter text given to the tester cannot be put into the fields without it either, "
                        "so they start from the plug-in's defaults."
                      : "");
}

}  // namespace filedata::tester
