#pragma once
// An explanation of one reading: the record of what the query did and
// learnt (query/QueryRecord.h) put in words step by step, and the answer
// last, as a JSON array of steps, each {"step":...,"detail":..., and the
// values involved} (StepKeys.h). The words are made from the record alone,
// once the query is done; nothing of it is kept twice.
#include <optional>
#include <string>
#include <string_view>

#include "explain/AnswerWords.h"
#include "explain/CutAdvice.h"
#include "explain/Host.h"
#include "query/FileView.h"
#include "query/QueryRecord.h"

namespace filedata::explain {

// The steps when even the words of a failure to write them could not be:
// fixed texts.
inline constexpr char kUntoldSteps[] =
    R"([{"step":"explanation","detail":"the steps could not be written; the answer is the host's all the same"}])";
inline constexpr char kUntoldView[] = R"({"available":false,"detail":"the file's lines could not be written"})";

// Why writing words failed, for the steps that say so: the record's own
// phrase (query/QueryRecord.h).
using filedata::kNoMemory;

// The steps of RECORD in words, ADVICE on a number's cut (when given)
// before the answer, and OUTCOME, the answer they led to, last. HOST stands
// for the system the words are said on.
std::string StepsJson(const TQueryRecord& record, const TQueryOutcome& outcome,
                      const std::optional<TCutAdvice>& advice = std::nullopt, const THost& host = PlatformHost());

// The steps when writing them failed for REASON, and OUTCOME.
std::string UntoldStepsJson(std::string_view reason, const TQueryOutcome& outcome);

// The cut of a number answer held against the lines of VIEW (null: the
// selected line alone); nothing when the answer was no number or its line
// was not recorded whole.
std::optional<TCutAdvice> AdviceOn(const TQueryRecord& record, const TFileView* view,
                                   const THost& host = PlatformHost());

// Why a view has no lines when the run opened no file, in the words of the
// step that stopped it, and when they will show.
std::string NoLinesDetail(const TQueryRecord& record, const THost& host = PlatformHost());

}  // namespace filedata::explain
