/*
 * Builds each step of the explanation as one JSON object of step name, detail words and the step's
 * own values, all through StepJson. PairStep keeps a TSetBy map from each key to the index of the
 * pair that last set it, and ParametersStep reads that map to tell given keys from defaults. The
 * pairs must therefore reach PairStep in order, and before ParametersStep, for overrides and
 * defaults to be told right. The other steps wrap words from the failure and step-word helpers
 * around the record's values.
 */
#include "explain/QuerySteps.h"

#include "explain/AnswerWords.h"
#include "explain/FailureWords.h"
#include "explain/StepKeys.h"
#include "explain/StepWords.h"

namespace filedata::explain {

using namespace step_key;

std::string StepJson(const char* step, const std::string& detail, const TJsonObject& values) {
  // The step name and detail come first and the step's own values are appended after them, so
  // every step object leads with the same two keys.
  return TJsonObject().Text(kStep, step).Text(kDetail, detail).Append(values).Close();
}

std::string PairStep(const TPairRecord& pair, TSetBy& setBy) {
  TJsonObject values;
  values.Integer(kIndex, pair.Index)
      .Text("pair", pair.Text)
      .Text("key", pair.Key)
      .Text(kValue, pair.Value)
      .Text("use", UseName(pair.Use));
  std::string detail = "pair " + std::to_string(pair.Index) + " " + Quoted(pair.Text) + ": " + PairUse(pair);
  // Only a pair that sets a key takes part in overrides; a pair of any other use is described and
  // leaves SETBY as it was.
  if (pair.Use == TPairUse::Sets) {
    values.Text(kSets, KeyName(pair.SetsKey));
    const auto earlier = setBy.find(pair.SetsKey);
    // Example: pairs 1 and 3 both set LINE; at pair 3 the map holds 1, so pair 3 is said to
    // override pair 1, and the map then holds 3.
    if (earlier != setBy.end()) {
      detail += "; it overrides pair " + std::to_string(earlier->second) + ": the last pair of a key wins";
      values.Integer("overrides", earlier->second);
    }
    // Written after the lookup, so the earlier pair is found before it is replaced.
    setBy[pair.SetsKey] = pair.Index;
    if (pair.ValueCutShort) {
      detail += "; the value ends at its own \"=\", the rest of the pair is dropped";
      values.Boolean("valueCutShort", true);
    }
    // hasEquals is written only when false, marking a pair with no "=".
    if (!pair.HasEquals) values.Boolean("hasEquals", false);
  }
  return StepJson(kPair, detail, values);
}

std::string ParametersStep(const TQueryParameters& query, const TSetBy& setBy) {
  const auto shown = [&](TQueryKey key, const std::string& value) {
    const TParamRow& row = ParamOf(key);
    const std::string given = std::string(KeyName(key)) + " " + value;
    // A key set by some pair shows its value alone; an unset one is marked as the default, or with
    // the words for its two differing defaults.
    if (setBy.count(key)) return given;
    return given + (DefaultsDiffer(row) ? " (" + AbsentKeyWords(row) + ")" : " (default)");
  };
  // The keys whose two defaults differ, given or not, for a tool to show beside their fields.
  TJsonObject defaults;
  // Every key whose two defaults differ is listed, whether or not a pair set it.
  for (const TParamRow& row : kParams) {
    if (!DefaultsDiffer(row)) continue;
    TJsonObject one;
    // Text keys give their query default as text, all others as an integer.
    if (row.Value == TParamValue::Text) one.Text("query", QueryDefaultText(row));
    else one.Integer("query", row.QueryDefault);
    defaults.Json(row.KeyName, one.Text("editor", row.EditorDefault).Text(kDetail, DefaultsDetail(row)).Close());
  }
  return StepJson(kParameters,
                  "the query runs with " + shown(TQueryKey::FileName, Quoted(query.FileName)) + ", " +
                      shown(TQueryKey::Line, std::to_string(query.Line)) + ", " +
                      shown(TQueryKey::Start, std::to_string(query.Start)) + ", " +
                      shown(TQueryKey::Length, std::to_string(query.Length)),
                  TJsonObject()
                      .Text(kFileName, query.FileName)
                      .Integer(kLineValue, query.Line)
                      .Integer("start", query.Start)
                      .Integer("length", query.Length)
                      .Json(kDefaults, defaults.Close()));
}

std::string PresenceStep(const TPresenceRecord& presence, const THost& host) {
  const platform::TPresenceTest& test = presence.Test;
  TJsonObject values;
  values.Text(kFileName, presence.FileName).Boolean("present", test.Result == platform::TPresence::Present);
  if (!test.Entry.empty()) values.Text("entry", test.Entry);
  if (test.Year) values.Integer("year", test.Year);
  // The code and failure kind are written only when no entry was found and the system gave a
  // nonzero code.
  if (test.Result == platform::TPresence::NoEntry && test.ErrorCode) {
    values.Integer("code", test.ErrorCode).Text("failure", FailureName(test.Failure));
  }
  return StepJson(kFile, PresenceDetail(presence.FileName, test, host), values);
}

std::string OpenStep(const TOpenFailure& failure, const std::string& fileName, const THost& host) {
  return StepJson(kOpen, OpenFailureDetail(fileName, failure, host),
                  TJsonObject()
                      .Text("fullPath", failure.FullPath)
                      .Integer("code", failure.Code)
                      .Text("failure", FailureName(failure.Kind)));
}

std::string EncodingStep(const TTextMark& mark) {
  TJsonObject values;
  values.Text("encoding", EncodingName(mark.Encoding)).Boolean("utf8Mark", mark.Utf8Mark);
  // Decoded UTF-16 text names the host text it was turned into; 8-bit text gets no such value.
  if (mark.Encoding != TTextEncoding::EightBit) values.Text("decodedTo", platform::HostTextName());
  return StepJson(kEncoding, EncodingDetail(mark), values);
}

std::optional<std::string> TextEndStep(const TTextEnd& end) {
  // Nothing is returned for text that ended without a zero byte or an odd byte, so no end step is
  // written for it.
  if (!end.EndedByZero && !end.OddByteIgnored) return std::nullopt;
  TJsonObject values;
  values.Boolean(kEndedByZero, end.EndedByZero).Boolean("oddByteIgnored", end.OddByteIgnored);
  if (end.EndedByZero) {
    // ZeroAt counts from 0 and is written from 1; BytesAfter is the number of bytes after the zero
    // that were ignored.
    values.Integer("zeroAt", static_cast<std::int64_t>(end.ZeroAt + 1))
        .Integer(kBytesIgnored, static_cast<std::int64_t>(end.BytesAfter));
  }
  // Written only when the unmarked text looks like one of the UTF-16 encodings.
  if (end.UnmarkedUtf16 != TTextEncoding::EightBit) values.Text("looksLike", EncodingName(end.UnmarkedUtf16));
  return StepJson(kEnd, TextEndDetail(end), values);
}

std::string EarlyEndStep(const TEarlyEnd& end) {
  return StepJson(kRead, EarlyEndDetail(end),
                  TJsonObject()
                      .Integer("endedAfter", static_cast<std::int64_t>(end.EndedAfter))
                      .Integer("sizeAtOpen", static_cast<std::int64_t>(end.SizeAtOpen)));
}

}  // namespace filedata::explain
