/*
 * Writes a TFileView as one JSON object for a tool in which a user picks a line. The object holds
 * the listed head and tail lines, the span between them that is not listed, notes on encoding,
 * line count, text end and UTF-8, and the cut advice when there is any. FileViewJson builds it
 * through TJsonObject, calling the helpers in a fixed order of keys. UnavailableViewJson is the
 * short object used when no lines can be shown.
 */
#include "explain/FileViewWords.h"

#include <vector>

#include "explain/JsonWriting.h"
#include "explain/StepWords.h"
#include "explain/Utf8Words.h"
#include "explain/ViewKeys.h"

namespace filedata::explain {

namespace {
using namespace view_key;

std::string LinesJson(const std::vector<TViewLine>& lines) {
  std::vector<std::string> rows;
  for (const TViewLine& line : lines) {
    TJsonObject row;
    // A Number of 0 means the line's place from the start is unknown and is written as null, just
    // as a negative FromEnd is; a line may carry one place or both.
    if (line.Number) row.Integer(kLine, static_cast<std::int64_t>(line.Number));
    else row.Null(kLine);
    if (line.FromEnd >= 0) row.Integer(kFromEnd, line.FromEnd);
    else row.Null(kFromEnd);
    rows.push_back(row.Text(kText, line.Text).Boolean(kCutShort, line.CutShort).Close());
  }
  return JsonArray(rows);
}

// "the last line", "the last 100 lines".
std::string LastLines(std::size_t count) {
  return count == 1 ? "the last line" : "the last " + Lines(count);
}

// The lines between the head and the tail that are not listed, in words;
// empty when every line is.
std::string Unlisted(const TFileView& view) {
  // With no tail, the head runs on to the end and nothing lies between.
  if (view.Tail.empty()) return "";
  const std::uint64_t listed = view.Head.size() + view.Tail.size();
  if (view.LineCount) {
    // A count at or below the listed total means the head and tail meet or overlap, so no line
    // lies between them.
    if (*view.LineCount <= listed) return "";
    const std::uint64_t first = view.Head.size() + 1, last = *view.LineCount - view.Tail.size();
    return (first == last ? "line " + std::to_string(first) + " is"
                          : "lines " + std::to_string(first) + "-" + std::to_string(last) + " are") +
           " not listed here";
  }
  // Without a count, the gap runs from the last head line to the tail, given by its size, since
  // tail lines have no number from the start.
  return "any lines between " + (view.Head.empty() ? std::string("the start") : "line " + std::to_string(view.Head.size())) +
         " and " + LastLines(view.Tail.size()) + " are not listed here, and how many there are is not known";
}

// The first line listed that is UTF-8 text the host shows otherwise, in words; empty when none is.
std::string Utf8Note(const TFileView& view, const THost& host) {
  // Only 8-bit text is tested here; UTF-16 text skips the UTF-8 note.
  if (view.Mark.Encoding != TTextEncoding::EightBit) return "";
  // The head is searched before the tail and the first line with a note wins, so at most one UTF-8
  // note is added.
  for (const std::vector<TViewLine>* lines : {&view.Head, &view.Tail}) {
    for (const TViewLine& line : *lines) {
      // A cut-short line is passed as not whole, so a character split by the cut is not held
      // against the text.
      std::string note = Utf8TextDetail(LineName(line.Number, line.FromEnd), line.Text, !line.CutShort, view.Mark.Utf8Mark, host);
      if (!note.empty()) return note;
    }
  }
  return "";
}

// What a user needs to know to pick a line from the view.
std::vector<std::string> Notes(const TFileView& view, const THost& host) {
  // The encoding note always comes first, then the line-count note; the text-end and UTF-8 notes
  // follow only when they have something to say.
  std::vector<std::string> notes{EncodingDetail(view.Mark)};
  const std::string negative = "; a negative LINE lies past the last line and never answers";
  if (!view.LineCount) {
    notes.push_back("the lines of this long text were not counted (its end is found without counting them), so the "
                    "last lines show their place from the end, LINE=0 the last, but not their number from the start" +
                    negative);
  } else if (*view.LineCount == 0) {
    // With no lines the remark on negative LINE values is left off, since no LINE selects
    // anything.
    notes.push_back("the file has no lines, so no LINE selects one");
  } else if (*view.LineCount == 1) {
    notes.push_back("the text has 1 line: LINE=1 and LINE=0 both select it" + negative);
  } else {
    const std::string count = std::to_string(*view.LineCount);
    // Two lines read "LINE=1 and LINE=2"; more read "LINE=1 to LINE=N".
    notes.push_back("the text has " + Lines(*view.LineCount) + ": LINE=1 " + (*view.LineCount == 2 ? "and" : "to") +
                    " LINE=" + count + " select them from the start, LINE=0 the last" + negative);
  }
  // The same test as TextEndStep, so the view notes the text's end exactly when the steps do.
  if (view.End.EndedByZero || view.End.OddByteIgnored) notes.push_back(TextEndDetail(view.End));
  std::string utf8 = Utf8Note(view, host);
  if (!utf8.empty()) notes.push_back(std::move(utf8));
  return notes;
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::vector<std::string> values;
  for (const std::string& text : texts) values.push_back(JsonString(text));
  return JsonArray(values);
}

std::string AdviceJson(const std::optional<TCutAdvice>& advice) {
  // A JSON null keeps the advice key present when there is no advice.
  if (!advice) return "null";
  return AdviceValues(*advice).Text(kDetail, advice->Detail).Close();
}
}  // namespace

std::string FileViewJson(const TFileView& view, const std::optional<TCutAdvice>& advice, const THost& host) {
  TJsonObject json;
  json.Boolean(kAvailable, true)
      .Text(kEncoding, EncodingName(view.Mark.Encoding))
      .Integer(kFileSize, static_cast<std::int64_t>(view.FileSize))
      .Boolean(kReadThrough, view.ReadThrough);
  // null says the lines were not counted, as against a count of 0.
  if (view.LineCount) json.Integer(kLineCount, static_cast<std::int64_t>(*view.LineCount));
  else json.Null(kLineCount);
  json.Json(kHead, LinesJson(view.Head)).Json(kTail, LinesJson(view.Tail));
  const std::string unlisted = Unlisted(view);
  // The skipped object, with its bounds, is written only when Unlisted has words for it; otherwise
  // the key is null.
  if (unlisted.empty()) {
    json.Null(kSkipped);
  } else {
    json.Json(kSkipped, TJsonObject()
                            .Integer(kFrom, static_cast<std::int64_t>(view.SkippedFrom))
                            .Integer(kTo, static_cast<std::int64_t>(view.SkippedTo))
                            .Text(kDetail, unlisted)
                            .Close());
  }
  json.Json(kNotes, JsonStrings(Notes(view, host)));
  // Only a zero byte fills the end key; an odd byte alone shows in the notes only.
  if (view.End.EndedByZero) json.Text(kEnd, TextEndDetail(view.End));
  else json.Null(kEnd);
  // A row of a narrow list: the notes say why a negative LINE answers nothing.
  return json.Text(kPastEnd, "past the last line: no LINE answers here")
      .Json(kChoices, TJsonObject()
                          .Text(kFromStart, "a LINE from 1 stays on that line as the file grows: right when the "
                                            "reading is always on the same line")
                          .Text(kFromEnd, "LINE=0 follows the last line as the file grows: right for a log that "
                                          "adds a line each time; only the last line can be counted from the end")
                          .Close())
      .Json(kAdvice, AdviceJson(advice))
      .Close();
}

std::string UnavailableViewJson(std::string_view detail) {
  return TJsonObject().Boolean(kAvailable, false).Text(kDetail, detail).Close();
}

}  // namespace filedata::explain
