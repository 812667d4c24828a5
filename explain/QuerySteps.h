#pragma once
// Each step of a query's record in words, as one JSON object: the pairs and
// the parameters, the file and how it was read (QuerySteps.cpp), the line,
// the cut and the number test (LineSteps.cpp). Explanation.cpp puts them in
// the order the query took them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "explain/Characters.h"
#include "explain/Host.h"
#include "explain/JsonWriting.h"
#include "query/QueryRecord.h"

namespace filedata::explain {

// {"step":STEP,"detail":DETAIL, and VALUES}.
std::string StepJson(const char* step, const std::string& detail, const TJsonObject& values);

// The pair that last set each key, as the pairs go: the last pair of a key wins.
using TSetBy = std::map<TQueryKey, std::int32_t>;

std::string PairStep(const TPairRecord& pair, TSetBy& setBy);
std::string ParametersStep(const TQueryParameters& query, const TSetBy& setBy);
std::string PresenceStep(const TPresenceRecord& presence, const THost& host);
// FILENAME: as the parameter text gave it.
std::string OpenStep(const TOpenFailure& failure, const std::string& fileName, const THost& host);
std::string EncodingStep(const TTextMark& mark);
// Nothing when the text simply ended at the file's end.
std::optional<std::string> TextEndStep(const TTextEnd& end);
std::string EarlyEndStep(const TEarlyEnd& end);

// LINE: the LINE the query ran with.
std::string LineStep(const TLineRecord& record, std::int32_t line, const THost& host);
// A line of UTF-8 text in an 8-bit file that the host shows otherwise;
// nothing for any other line.
std::optional<std::string> Utf8Step(const TLineRecord& line, const TTextMark& mark, const THost& host);
std::string NoLineStep(const TNoLineRecord& record, std::int32_t line);
std::string CutStep(const TCutRecord& cut, const TLineRecord& line, const THost& host);
std::string NumberStep(const TNumberRecord& number, const TCutRecord& cut, const TLineRecord& line,
                       const THost& host);
// The cut as its step quotes it, naming a character it holds only part of:
// the words a text answer is quoted in.
std::string CutQuote(const TCutRecord& cut, const TLineRecord& line, const THost& host);

}  // namespace filedata::explain
