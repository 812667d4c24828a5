// The steps of the chosen line in words: which line LINE selected (or why
// none), a line of UTF-8 text the host shows otherwise, the cut and the
// number test, each quoting whole characters of the host's text.
#include "explain/AnswerWords.h"
#include "explain/QuerySteps.h"
#include "explain/StepKeys.h"
#include "explain/StepWords.h"
#include "explain/Utf8Words.h"

namespace filedata::explain {

using namespace step_key;

namespace {
// A character of the line: its first byte, from 1, and its bytes.
std::string CharacterJson(const TCharacter& character) {
  // TCharacter's First counts from 0 and is written from 1 for the user; Size is its byte count.
  return TJsonObject()
      .Integer(kFirst, static_cast<std::int64_t>(character.First + 1))
      .Integer(kSize, static_cast<std::int64_t>(character.Size))
      .Close();
}

// The characters of the line the cut begins or ends inside of.
TPartCharacters CutCharacters(const TCutRecord& cut, const TKnownLine& line) {
  // Passes the cut's start from 0 and its byte count, so an empty cut asks about an empty part.
  return CharactersOfPart(line, cut.At, cut.Size);
}

// The most of the cut's bytes the record holds, from its start.
std::string_view KnownCut(const TCutRecord& cut, const TNumberRecord& number) {
  // Both prefixes begin at the cut's first byte, so the longer one holds all of the shorter and is
  // kept.
  return number.UpToStop.size() > cut.Head.size() ? std::string_view(number.UpToStop) : std::string_view(cut.Head);
}

// The character of the line that byte AT of the cut lies in, when the
// record holds its bytes.
std::optional<TCharacter> StoppedCharacter(const TCutRecord& cut, std::string_view known, const TKnownLine& line,
                                           std::size_t at, const THost& host) {
  // A character the known line holds whole is taken first, as its bounds come from the line's own
  // start; the cut's bytes are used only beyond what the line record holds.
  if (const std::optional<TCharacter> whole = line.Holding(cut.At + at)) return whole;
  // Without the cut's bytes up to AT, the character cannot be found and none is named.
  if (at >= known.size()) return std::nullopt;
  // Past the line's known start: the walk begins at the cut.
  TCharacter character = CharacterHolding(known, at, host);
  // CharacterHolding counts from the start of KNOWN; adding cut.At gives a place in the line, so
  // byte 2 of a cut at line byte 10 becomes 12.
  character.First += static_cast<std::size_t>(cut.At);
  return character;
}

std::string StoppedWords(const TCutRecord& cut, std::string_view known, const TKnownLine& line,
                         const TCharacter& character) {
  const std::uint64_t first = character.First, end = character.End();
  // The character is quoted from the cut's bytes when it lies wholly inside them, otherwise from
  // the line, where it may begin before the cut.
  const bool inCut = first >= cut.At && end <= cut.At + known.size();
  const std::string bytes = inCut ? std::string(known.substr(static_cast<std::size_t>(first - cut.At), character.Size))
                                  : std::string(line.Bytes(character));
  if (character.Size == 1) return Quoted(bytes);
  // An in-cut range is counted from 1 within the cut; the last branch gives the range from 1
  // within the line.
  if (inCut) return Quoted(bytes) + ", " + ByteRange(static_cast<std::size_t>(first - cut.At + 1), character.Size);
  return "part of " + Quoted(bytes) + ", " + ByteRange(character.First + 1, character.Size) + " of the line";
}
}  // namespace

std::string LineStep(const TLineRecord& record, std::int32_t line, const THost& host) {
  const std::int64_t index = record.Index;
  // A negative Index means LINE=0 picked the last line from the end, so no line number or count of
  // lines read is given.
  std::string detail = index < 0 ? "LINE=0 selects the last line"
                                 : "LINE=" + std::to_string(line) + " selects line " + std::to_string(index + 1) + "; " +
                                       Lines(record.LinesRead) + " read to reach it";
  // The byte size is printed only for a line recorded whole and short enough to be quoted in full;
  // any other line is marked cutShort in the JSON.
  const bool whole = record.Whole() && record.Size <= kQuotedBytes;
  detail += ": " + QuotedPart(record.Head, record.Size, host) + (whole ? " (" + Bytes(record.Size) + ")" : "");
  // An empty last line can only follow a final line break, which is said so that an empty answer
  // is not taken for a failure.
  if (index < 0 && record.Size == 0) {
    detail += "; the last line is empty: the file ends with an empty line after its last line break";
  }
  TJsonObject values;
  values.Integer(kIndex, index)
      .Text(kText, QuotedBytes(record.Head))
      .Integer(kSize, static_cast<std::int64_t>(record.Size));
  // cutShort is left off rather than written false, so its absence means the text is whole.
  if (!whole) values.Boolean("cutShort", true);
  return StepJson(kLine, detail, values.Integer("linesRead", static_cast<std::int64_t>(record.LinesRead)));
}

std::optional<std::string> Utf8Step(const TLineRecord& line, const TTextMark& mark, const THost& host) {
  // Only 8-bit text is tested; a UTF-16 line is already decoded.
  if (mark.Encoding != TTextEncoding::EightBit) return std::nullopt;
  const std::string detail = Utf8TextDetail("the line", line.Head, line.Whole(), mark.Utf8Mark, host);
  if (detail.empty()) return std::nullopt;
  // The dereference relies on Utf8TextExample finding a character whenever Utf8TextDetail gave
  // words for the same line and mark.
  const TCharacter example = *Utf8TextExample(line.Head, line.Whole(), mark.Utf8Mark, host);
  return StepJson(kUtf8, detail,
                  TJsonObject()
                      .Boolean("utf8Mark", mark.Utf8Mark)
                      .Text("shownIn", host.TextName)
                      .Integer(kFirst, static_cast<std::int64_t>(example.First + 1))
                      .Integer(kSize, static_cast<std::int64_t>(example.Size)));
}

std::string NoLineStep(const TNoLineRecord& record, std::int32_t line) {
  const std::string count = Lines(record.Lines);
  std::string detail;
  // A negative LINE is tested first, as it never selects whatever the count; then a file with no
  // lines, then a LINE past the count.
  if (line < 0) {
    detail = "LINE=" + std::to_string(line) + " never selects a line: below 0 it counts past the end (index " +
             std::to_string(record.Index) + " of a file of " + count + "); only 0 selects from the end, the last line";
  } else if (record.Lines == 0) {
    detail = "the file has no lines (it is empty, or its first byte is zero), so LINE=" + std::to_string(line) +
             " has none to select";
  } else {
    detail = "LINE=" + std::to_string(line) + " asks for line " + std::to_string(record.Index + 1) +
             " but the file has " + count;
  }
  return StepJson(kLine, detail,
                  TJsonObject().Integer(kIndex, record.Index).Integer("lines", static_cast<std::int64_t>(record.Lines)));
}

std::string CutQuote(const TCutRecord& cut, const TLineRecord& line, const THost& host) {
  const TKnownLine known(line.Head, line.Size, host);
  return QuotedLinePart(known, cut.At, cut.Head, cut.Size, CutCharacters(cut, known), host);
}

std::string CutStep(const TCutRecord& cut, const TLineRecord& line, const THost& host) {
  const TCutReport& report = cut.Report;
  // first is the cut's first byte counted from 1, or 0 for an empty cut, which has no first byte.
  const auto first = static_cast<std::int64_t>(cut.Size == 0 ? 0 : cut.At + 1);
  const TKnownLine known(line.Head, line.Size, host);
  const TPartCharacters characters = CutCharacters(cut, known);
  // ToLineEnd is said here once, which is why the "line ends first" remark below is skipped for
  // it.
  std::string detail = CutWords(cut.Start, cut.Length) + (report.ToLineEnd ? " (to the end of the line)" : "");
  if (cut.Size == 0) {
    detail += " cuts nothing";
  } else {
    detail += " takes " + ByteRange(static_cast<std::size_t>(first), static_cast<std::size_t>(cut.Size)) +
              " of the line: " + CutQuote(cut, line, host) + PartialCharacterWords(known, characters);
  }
  // Each report flag adds its own clause independently, in this fixed order.
  if (report.StartBelowOne) detail += "; START below 1 begins at byte 1 and does not shorten the length";
  if (report.StartPastEnd) detail += "; START lies past the end of the line (" + Bytes(line.Size) + ")";
  if (report.NegativeCount) {
    detail += "; a negative LENGTH other than " + std::to_string(kLengthToLineEnd) + " cuts nothing";
  }
  // A cut that asked for bytes past the end is told where the line stopped, unless it asked to run
  // to the end anyway.
  if (report.StoppedAtEnd && !report.ToLineEnd) detail += "; the line ends first, at byte " + std::to_string(line.Size);
  TJsonObject values;
  values.Integer("start", cut.Start)
      .Integer("length", cut.Length)
      .Boolean(kToLineEnd, report.ToLineEnd)
      .Text(kText, QuotedBytes(cut.Head))
      .Integer(kFirst, first)
      .Integer(kSize, static_cast<std::int64_t>(cut.Size));
  // Present only when the cut splits a character at its start or its end, so a tool can mark the
  // split character.
  if (characters.BeginsInside) values.Json("beginsInside", CharacterJson(*characters.BeginsInside));
  if (characters.EndsInside) values.Json("endsInside", CharacterJson(*characters.EndsInside));
  return StepJson(kCut, detail, values);
}

std::string NumberStep(const TNumberRecord& number, const TCutRecord& cut, const TLineRecord& line,
                       const THost& host) {
  const TNumberReport& report = number.Report;
  const TKnownLine known(line.Head, line.Size, host);
  const std::string separator = "decimal separator " + Quoted(std::string_view(&report.Separator, 1));
  // A cut that holds part of a character is named, not quoted again.
  const std::string quoted = CutCharacters(cut, known).Partial() ? "the cut" : CutQuote(cut, line, host);
  const std::string_view bytes = KnownCut(cut, number);
  // The stopping character is looked up only for text that stopped inside the cut; a StoppedAt at
  // or past cut.Size has no byte of the cut to name.
  const std::optional<TCharacter> stopped =
      !number.IsNumber && report.StoppedAt < cut.Size ? StoppedCharacter(cut, bytes, known, report.StoppedAt, host)
                                                      : std::nullopt;
  std::string detail;
  // The cases are tried in order: a number, a number out of range, an empty cut, then text that
  // stopped at a byte, so the out-of-range words take the place of the stopping byte.
  if (number.IsNumber) {
    detail = quoted + " reads as a number (" + separator + ")";
  } else if (report.OutOfRange) {
    detail = quoted + " is written as a number but lies beyond the range of numbers, so it is text";
  } else if (cut.Size == 0) {
    detail = "an empty cut is text";
  } else {
    // StoppedAt counts from 0 within the cut and is shown from 1: a stop at 2, as in "12a", reads
    // "at byte 3".
    detail = quoted + " is text: it stops being a number at byte " + std::to_string(report.StoppedAt + 1) +
             (stopped ? " (" + StoppedWords(cut, bytes, known, *stopped) + ")" : "") + ", under the " + separator +
             "; blanks around the number are allowed, nothing else";
  }
  TJsonObject values;
  values.Text(kText, QuotedBytes(cut.Head))
      .Boolean("isNumber", number.IsNumber)
      .Text("separator", std::string_view(&report.Separator, 1));
  if (number.IsNumber) {
    // A number writes stoppedAt as null, so the key is always present.
    values.Null("stoppedAt");
  } else {
    values.Integer("stoppedAt", static_cast<std::int64_t>(report.StoppedAt + 1));
  }
  if (stopped) values.Json("stoppedIn", CharacterJson(*stopped));
  return StepJson(kNumber, detail, values);
}

}  // namespace filedata::explain
