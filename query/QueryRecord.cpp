/*
 * Writes each step the query reports into the record, copying its texts and keeping lines and cuts
 * only by their first kKeptHeadBytes. Every observer call goes through Write, which stops the
 * record at the first step that cannot be written and keeps the reason in the record's fixed
 * Failure buffer. Later steps are then dropped while the query itself goes on untouched.
 */
#include "query/QueryRecord.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

namespace filedata {

namespace {
// A character of any code page the host may use is at most this long.
constexpr std::size_t kLongestCharacter = 4;

// substr clamps, so bytes shorter than kKeptHeadBytes are kept whole.
std::string HeadOf(std::string_view bytes) { return std::string(bytes.substr(0, kKeptHeadBytes)); }
}  // namespace

template <class Writing>
void TQueryRecorder::Write(TRecordedStep step, Writing&& writing) noexcept {
  // After a failure nothing more is written, so the record never holds a later step without an
  // earlier one.
  if (record_.Failed()) return;
  // The words for anything raised that is not a std::exception.
  const char* failure = "an unexpected failure";
  try {
    writing();
    // The step is listed only after its writing finished, so Steps never names a step whose
    // writing raised.
    record_.Steps.push_back(step);
    return;
  } catch (const std::bad_alloc&) {
    failure = kNoMemory;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
  }
  // snprintf cuts the text to 127 bytes and a terminator, and the buffer needs no memory of its
  // own.
  std::snprintf(record_.Failure, sizeof record_.Failure, "%s", failure);
}

void TQueryRecorder::OnPair(const TPair& pair) {
  Write(TRecordedStep::Pair, [&] {
    record_.Pairs.push_back({pair.Index, std::string(pair.Text), std::string(pair.Key), std::string(pair.Value),
                             pair.Use, pair.SetsKey, pair.ValueCutShort, pair.HasEquals});
  });
}

void TQueryRecorder::OnParameters(const TQueryParameters& query) {
  Write(TRecordedStep::Parameters, [&] { record_.Parameters = query; });
}

void TQueryRecorder::OnPresence(const std::string& fileName, const platform::TPresenceTest& test) {
  Write(TRecordedStep::Presence, [&] { record_.Presence = TPresenceRecord{fileName, test}; });
}

void TQueryRecorder::OnOpenFailure(const TOpenFailure& failure) {
  Write(TRecordedStep::OpenFailure, [&] { record_.OpenFailure = failure; });
}

void TQueryRecorder::OnEncoding(const TTextMark& mark) {
  Write(TRecordedStep::Encoding, [&] { record_.Mark = mark; });
}

void TQueryRecorder::OnTextEnd(const TTextEnd& end) {
  Write(TRecordedStep::TextEnd, [&] { record_.End = end; });
}

void TQueryRecorder::OnEarlyEnd(const TEarlyEnd& end) {
  Write(TRecordedStep::EarlyEnd, [&] { record_.EarlyEnd = end; });
}

void TQueryRecorder::OnLine(std::int64_t index, const TChosenLine& line, std::uint64_t linesRead) {
  // Only the line's head is copied, while Size stays the whole line's, so the record's Whole()
  // tells whether the head is all of it.
  Write(TRecordedStep::Line, [&] { record_.Line = TLineRecord{index, HeadOf(line.Head), line.Size, linesRead}; });
}

void TQueryRecorder::OnNoLine(std::int64_t index, std::uint64_t lines) {
  Write(TRecordedStep::NoLine, [&] { record_.NoLine = TNoLineRecord{index, lines}; });
}

void TQueryRecorder::OnCut(std::int64_t start, std::int64_t length, const TChosenLine& line) {
  Write(TRecordedStep::Cut, [&] {
    record_.Cut = TCutRecord{start, length, HeadOf(line.Cut), line.Cut.size(), line.CutAt, line.Report};
  });
}

void TQueryRecorder::OnNumberTest(std::string_view cut, bool isNumber, const TNumberReport& report) {
  Write(TRecordedStep::Number, [&] {
    TNumberRecord number{isNumber, report, {}};
    // A character's more past StoppedAt keeps whole the character the test stopped in, clamped to
    // the cut: a 10-byte cut stopped at 3 keeps min(10, 3 + 4) = 7 bytes.
    const std::size_t through = std::min(cut.size(), report.StoppedAt + kLongestCharacter);
    // Beyond kStoppedBytes, UpToStop stays empty rather than copying a large cut.
    if (!isNumber && through <= kStoppedBytes) number.UpToStop.assign(cut.substr(0, through));
    record_.Number = std::move(number);
  });
}

}  // namespace filedata
