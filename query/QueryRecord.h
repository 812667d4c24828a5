#pragma once
// What one run of the query did and learnt, step by step: the pairs, the
// parameters, the presence test, how the file opened and how its text is
// stored, where the text ended, the line, the cut and the number test. A
// TQueryRecorder writes it as the query goes, also when the query fails;
// an explanation and a view of the file are put in words from it alone.
// A query without a recorder writes nothing and pays nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "query/ChosenLine.h"
#include "query/DataQuery.h"
#include "query/FloatParse.h"
#include "query/QueryObserver.h"
#include "query/TextFile.h"

namespace filedata {

// Why a step, or its words, could not be written: the record's and the
// explanation's one phrase for it.
inline constexpr char kNoMemory[] = "not enough memory";

// The steps in the order the query took them.
enum class TRecordedStep : std::uint8_t {
  Pair, Parameters, Presence, OpenFailure, Encoding, TextEnd, EarlyEnd, Line, NoLine, Cut, Number
};

struct TPairRecord {
  std::int32_t Index = 0;  // from 1
  std::string Text, Key, Value;
  TPairUse Use = TPairUse::UnknownKey;
  TQueryKey SetsKey = TQueryKey::FileName;
  bool ValueCutShort = false;
  bool HasEquals = true;
};

struct TPresenceRecord {
  std::string FileName;  // as FILENAME gives it
  platform::TPresenceTest Test;
};

struct TLineRecord {
  std::int64_t Index = -1;      // 0-based; -1: the last line, uncounted
  std::string Head;             // the line's first bytes (kKeptHeadBytes at most)
  std::uint64_t Size = 0;       // the whole line's
  std::uint64_t LinesRead = 0;  // to reach it; 0: not counted
  bool Whole() const noexcept { return Head.size() == Size; }
};

struct TNoLineRecord {
  std::int64_t Index = 0;   // the line asked for, 0-based
  std::uint64_t Lines = 0;  // the text has
};

struct TCutRecord {
  std::int64_t Start = 0, Length = 0;  // as the query ran with them
  std::string Head;                    // the cut's first bytes (kKeptHeadBytes at most)
  std::uint64_t Size = 0;              // the whole cut's
  std::uint64_t At = 0;                // where it begins in the line, 0-based
  TCutReport Report;
};

struct TNumberRecord {
  bool IsNumber = false;
  TNumberReport Report;
  // The cut's bytes from its start through the byte it stopped being a
  // number at and a character's more, when they are at most kStoppedBytes;
  // empty otherwise.
  std::string UpToStop;
};
// The most of a cut kept to find the character its number test stopped in.
inline constexpr std::size_t kStoppedBytes = 64 << 10;

struct TQueryRecord {
  std::vector<TRecordedStep> Steps;
  std::vector<TPairRecord> Pairs;
  std::optional<TQueryParameters> Parameters;
  std::optional<TPresenceRecord> Presence;
  std::optional<TOpenFailure> OpenFailure;
  std::optional<TTextMark> Mark;
  std::optional<TTextEnd> End;
  std::optional<TEarlyEnd> EarlyEnd;
  std::optional<TLineRecord> Line;
  std::optional<TNoLineRecord> NoLine;
  std::optional<TCutRecord> Cut;
  std::optional<TNumberRecord> Number;
  // Why a step could not be written down (no memory for it): it and the
  // steps after it are missing. Empty when the record is whole; a text of
  // its own room, as no memory may be left for it.
  char Failure[128] = {};
  bool Failed() const noexcept { return Failure[0] != '\0'; }
};

// Writes what the query reports into a record. It only listens: a step it
// cannot write down never reaches the query, whose answer stays the host's;
// the record says so instead.
class TQueryRecorder final : public TQueryObserver {
 public:
  const TQueryRecord& Record() const noexcept { return record_; }

  void OnPair(const TPair& pair) override;
  void OnParameters(const TQueryParameters& query) override;
  void OnPresence(const std::string& fileName, const platform::TPresenceTest& test) override;
  void OnOpenFailure(const TOpenFailure& failure) override;
  void OnEncoding(const TTextMark& mark) override;
  void OnTextEnd(const TTextEnd& end) override;
  void OnEarlyEnd(const TEarlyEnd& end) override;
  void OnLine(std::int64_t index, const TChosenLine& line, std::uint64_t linesRead) override;
  void OnNoLine(std::int64_t index, std::uint64_t lines) override;
  void OnCut(std::int64_t start, std::int64_t length, const TChosenLine& line) override;
  void OnNumberTest(std::string_view cut, bool isNumber, const TNumberReport& report) override;

 private:
  // Runs WRITING, which writes step STEP down; what it raises stops the
  // record, not the query.
  template <class Writing>
  void Write(TRecordedStep step, Writing&& writing) noexcept;

  TQueryRecord record_;
};

}  // namespace filedata
