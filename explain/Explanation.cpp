/*
 * Builds the JSON array of steps that explains one query. The recorded steps come first, in words
 * and in the order the query took them, followed by a note when steps are missing, then any
 * fragile-cut advice, and last the answer. TStepWriter walks the record's step list and looks up
 * each step's data in the record, taking pairs in turn with its own counter. AdviceOn decides
 * whether a cut gets advice, UntoldStepsJson writes the note and the answer when no record steps
 * could be written, and NoLinesDetail says why no lines can be shown.
 */
#include "explain/Explanation.h"

#include <new>
#include <vector>

#include "explain/FailureWords.h"
#include "explain/QuerySteps.h"
#include "explain/StepKeys.h"
#include "explain/StepWords.h"

namespace filedata::explain {

namespace {
using namespace step_key;

// OUTCOME, the answer, as the last step; a long text by its start and its
// length. TEXTWORDS, when given, quote a text answer as the cut's step did,
// which knew the line's characters.
std::string AnswerStepJson(const TQueryOutcome& outcome, const THost& host, const std::string* textWords = nullptr) {
  // A failed answer or a number answer is never quoted as text, so only successful text answers
  // can be shortened or reworded.
  const bool text = outcome.Result == hr::Ok && outcome.ValueKind != descriptor::kNumberKind;
  const bool longText = text && outcome.Text.size() > kQuotedBytes;
  // A short text with no cut quote goes out whole in AnswerWords's words; otherwise the JSON
  // carries only the quoted start.
  if (!longText && !(text && textWords)) {
    return StepJson(kAnswer, "the host receives " + AnswerWords(outcome), AnswerJson(outcome));
  }
  TQueryOutcome start;
  start.Result = outcome.Result;
  start.ValueKind = outcome.ValueKind;
  start.Text = QuotedBytes(outcome.Text);
  TJsonObject values = AnswerJson(start);
  // cutShort and the full byte size let a reader tell that the text holds only the start of the
  // answer.
  if (longText) values.Boolean("cutShort", true).Integer(kSize, static_cast<std::int64_t>(outcome.Text.size()));
  return StepJson(kAnswer,
                  "the host receives " + std::string(ResultName(outcome.Result)) + ", kind " +
                      std::to_string(outcome.ValueKind) + ", text " +
                      (textWords ? *textWords : QuotedPart(outcome.Text, outcome.Text.size(), host)),
                  values);
}

std::string UntoldStepJson(std::string_view what, std::string_view reason) {
  return StepJson(kExplanation,
                  std::string(what) + " (" + std::string(reason) + "); the answer is the host's all the same",
                  TJsonObject().Text("failure", reason));
}

// The record's steps in words, in the order the query took them; a step
// whose record is missing is left out.
class TStepWriter {
 public:
  TStepWriter(const TQueryRecord& record, const THost& host) : record_(record), host_(host) {}

  void Steps(std::vector<std::string>& steps) {
    for (const TRecordedStep step : record_.Steps) Step(step, steps);
  }

 private:
  // Without recorded parameters, the query's default line is shown.
  std::int32_t Line() const {
    return record_.Parameters ? record_.Parameters->Line : ParamOf(TQueryKey::Line).QueryDefault;
  }
  const std::string& FileName() const {
    static const std::string none;
    return record_.Presence ? record_.Presence->FileName : none;
  }

  void Step(TRecordedStep step, std::vector<std::string>& steps) {
    const TQueryRecord& r = record_;
    switch (step) {
      case TRecordedStep::Pair:
        // Each Pair step takes the next recorded pair, and a step beyond the recorded pairs writes
        // nothing.
        if (pairs_ < r.Pairs.size()) steps.push_back(PairStep(r.Pairs[pairs_++], setBy_));
        break;
      case TRecordedStep::Parameters: steps.push_back(ParametersStep(*r.Parameters, setBy_)); break;
      case TRecordedStep::Presence: steps.push_back(PresenceStep(*r.Presence, host_)); break;
      case TRecordedStep::OpenFailure: steps.push_back(OpenStep(*r.OpenFailure, FileName(), host_)); break;
      case TRecordedStep::Encoding: steps.push_back(EncodingStep(*r.Mark)); break;
      case TRecordedStep::TextEnd:
        if (std::optional<std::string> end = TextEndStep(*r.End)) steps.push_back(std::move(*end));
        break;
      case TRecordedStep::EarlyEnd: steps.push_back(EarlyEndStep(*r.EarlyEnd)); break;
      case TRecordedStep::Line:
        steps.push_back(LineStep(*r.Line, Line(), host_));
        // The UTF-8 step needs the encoding mark, so without it only the line step is written.
        if (!r.Mark) break;
        if (std::optional<std::string> utf8 = Utf8Step(*r.Line, *r.Mark, host_)) steps.push_back(std::move(*utf8));
        break;
      case TRecordedStep::NoLine: steps.push_back(NoLineStep(*r.NoLine, Line())); break;
      case TRecordedStep::Cut:
        if (r.Line) steps.push_back(CutStep(*r.Cut, *r.Line, host_));
        break;
      case TRecordedStep::Number:
        if (r.Line && r.Cut) steps.push_back(NumberStep(*r.Number, *r.Cut, *r.Line, host_));
        break;
    }
  }

  const TQueryRecord& record_;
  const THost& host_;
  std::size_t pairs_ = 0;
  // The same setBy_ goes to every pair step and to the parameter step.
  TSetBy setBy_;
};
}  // namespace

std::string StepsJson(const TQueryRecord& record, const TQueryOutcome& outcome,
                      const std::optional<TCutAdvice>& advice, const THost& host) {
  std::vector<std::string> steps;
  // A step whose words cannot be had (no memory for them) ends the steps
  // there, as one the record could not hold does.
  std::string_view failure = record.Failed() ? std::string_view(record.Failure) : std::string_view();
  try {
    TStepWriter(record, host).Steps(steps);
  } catch (const std::bad_alloc&) {
    failure = kNoMemory;
  }
  // A record failure or a lack of memory adds one note step after the steps already written, so
  // the answer still comes last.
  if (!failure.empty()) {
    steps.push_back(UntoldStepJson("a step could not be written and the steps after it are missing", failure));
  }
  if (advice && advice->Fragile) steps.push_back(StepJson(kAdvice, advice->Detail, AdviceValues(*advice)));
  // A text answer is quoted as its cut's step quoted it.
  std::string cutText;
  // The cut's quote is reused only when both the cut and its line were recorded and every step was
  // written.
  const bool cutTold = record.Cut && record.Line && failure.empty();
  if (cutTold) {
    const TKnownLine known(record.Line->Head, record.Line->Size, host);
    const bool partial = CharactersOfPart(known, record.Cut->At, record.Cut->Size).Partial();
    cutText = (partial ? "made of " : "") + CutQuote(*record.Cut, *record.Line, host);
  }
  steps.push_back(AnswerStepJson(outcome, host, cutTold ? &cutText : nullptr));
  return JsonArray(steps);
}

std::string UntoldStepsJson(std::string_view reason, const TQueryOutcome& outcome) {
  return JsonArray({UntoldStepJson("the steps could not be written", reason), AnswerStepJson(outcome, PlatformHost())});
}

std::optional<TCutAdvice> AdviceOn(const TQueryRecord& record, const TFileView* view, const THost& host) {
  if (!record.Number || !record.Number->IsNumber || !record.Line || !record.Cut || record.Failed()) {
    return std::nullopt;
  }
  const TLineRecord& line = *record.Line;
  // Advice needs the whole line, and that line must be no longer than what a step quotes.
  if (!line.Whole() || line.Size > kQuotedBytes) return std::nullopt;
  const std::uint64_t number = line.Index < 0 ? 0 : static_cast<std::uint64_t>(line.Index) + 1;
  return AdviseCut(line.Head, number, record.Cut->Start, record.Cut->Length, record.Number->Report.Separator, view,
                   host);
}

std::string NoLinesDetail(const TQueryRecord& record, const THost& host) {
  if (record.OpenFailure) {
    // When no presence test recorded a file name, the path the file was opened by is used instead.
    const std::string& name = record.Presence ? record.Presence->FileName : record.OpenFailure->FullPath;
    return UntilOpened(record.OpenFailure->Kind) + OpenFailureDetail(name, *record.OpenFailure, host);
  }
  if (record.Presence && record.Presence->Test.Result != platform::TPresence::Present) {
    return "no lines to show: " + PresenceDetail(record.Presence->FileName, record.Presence->Test, host);
  }
  return "no file was read";
}

}  // namespace filedata::explain
