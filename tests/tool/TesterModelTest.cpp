// What the tester shows, without its window: the fields from the plug-in's
// own tables, the parameter text built from them, and the reading's words.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plugin/PlugIn.h"
#include "tests/support/HostTexts.h"
#include "tests/support/ScratchFolder.h"
#include "tools/tester/ListPlace.h"
#include "tools/tester/ReadingPlot.h"
#include "tools/tester/LineColumns.h"
#include "tools/tester/ParamFields.h"
#include "tools/tester/ReadingWords.h"
#include "tools/tester/ShownFile.h"
#include "tools/tester/TesterCommandLine.h"

namespace filedata::tester {
namespace {

std::vector<TParamField> PlugInFields() {
  TPlugIn plugIn;
  return FieldsOf(tool::Describe(plugIn, tool::TLastErrorQuestion::Skip), "CNAE");
}

tool::TExplained Explain(const std::string& params) {
  TPlugIn plugIn;
  return tool::Explain(plugIn, params);
}

TEST(TesterModel, FieldsComeFromThePlugInsTablesWithFreeMnemonics) {
  const std::vector<TParamField> fields = PlugInFields();
  ASSERT_EQ(fields.size(), 4u);
  const struct {
    const testing::TExpectedParam& param;
    const char* key;
    const char* label;  // Length: L, e and n are taken
    TParamTable table;
    bool picksFile;
  } cases[] = {
      {testing::kExpectedBasicParams[0], "FILENAME", "&Filename", TParamTable::Basic, true},
      {testing::kExpectedBasicParams[1], "LINE", "&Line", TParamTable::Basic, false},
      {testing::kExpectedAdvancedParams[0], "START", "&Start", TParamTable::Advanced, false},
      {testing::kExpectedAdvancedParams[1], "LENGTH", "Len&gth", TParamTable::Advanced, false},
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].Name, cases[i].param.Name);
    EXPECT_EQ(fields[i].Default, cases[i].param.Default);
    EXPECT_EQ(fields[i].Description, cases[i].param.Description);
    EXPECT_EQ(fields[i].Key, cases[i].key);
    EXPECT_EQ(LabelOf(fields[i]), cases[i].label);
    EXPECT_EQ(fields[i].Table, cases[i].table);
    EXPECT_EQ(fields[i].PicksFile, cases[i].picksFile);
  }
  EXPECT_EQ(DefaultValues(fields), (std::vector<std::string>{"MyTestFile.txt", "1", "1", "5"}));
  // Beside a field, the plug-in's own words where its two defaults differ.
  const tool::TExplained reading = Explain("FILENAME=x");
  EXPECT_NE(FieldHelp(fields[3], reading).find("LENGTH is -1: the cut goes to the end of the line; the host's editor "
                                               "starts a new reading at 5"),
            std::string::npos)
      << FieldHelp(fields[3], reading);
  EXPECT_EQ(FieldHelp(fields[1], reading), fields[1].Description + " (default \"1\")");
  EXPECT_EQ(FieldHelp(fields[3], tool::TExplained()), fields[3].Description + " (default \"5\")")
      << "a plug-in that cannot explain";
}

TEST(TesterModel, TheParameterTextIsBuiltAndReadAsAHostDoes) {
  const std::vector<TParamField> fields = PlugInFields();
  const struct {
    std::vector<std::string> values;  // FILENAME, LINE, START, LENGTH
    const char* text;
  } built[] = {
      {{"c:\\logs\\temp.txt", "0", "7", "4"}, "FILENAME=c:\\logs\\temp.txt|LINE=0|START=7|LENGTH=4"},
      {{"a.txt", "", "", "2"}, "FILENAME=a.txt|LENGTH=2"},
      {{"", "", "", ""}, ""},
  };
  for (const auto& c : built) EXPECT_EQ(ParamText(fields, c.values), c.text);
  const struct {
    const char* params;
    std::vector<std::string> values;
  } read[] = {
      {"FILENAME=c:\\t.txt|LINE=0|START=7|LENGTH=4", {"c:\\t.txt", "0", "7", "4"}},
      {"filename=a.txt|Line=2|line=3", {"a.txt", "3", "", ""}},
      {"FILENAME=a=b|OTHER=9| LINE=2|START", {"a", "", "", ""}},
      {"", {"", "", "", ""}},
  };
  // The fields take what the plug-in itself read from each pair.
  for (const auto& c : read) EXPECT_EQ(ValuesFrom(fields, Explain(c.params)), c.values) << c.params;
  // The sample a first start opens on: the example's cut on another file.
  const struct {
    const char* params;
    const char* text;
  } named[] = {
      {"FILENAME=samples/temp.txt|LINE=0|START=7|LENGTH=4", "FILENAME=C:\\F\\s.txt|LINE=0|START=7|LENGTH=4"},
      {"LINE=2|FILENAME=a|FILENAME=b", "LINE=2|FILENAME=C:\\F\\s.txt|FILENAME=b"},
      {"LINE=2", "FILENAME=C:\\F\\s.txt|LINE=2"},
      {"", "FILENAME=C:\\F\\s.txt"},
  };
  for (const auto& c : named) EXPECT_EQ(WithFileName(c.params, "C:\\F\\s.txt"), c.text) << c.params;
}

class TesterReadingTest : public testing::ScratchFolderTest {};

TEST_F(TesterReadingTest, AReadingSaysWhatItIsAndWhichStepDecidedIt) {
  const std::string file = Write("t.txt", "Temp: 42.5 C\r\n");
  // A zero byte in the middle: the text ends there, and LINE=0 is not the file's last line.
  const std::string zero = Write("z.txt", std::string("Temp: 1.5\r\nTemp: 2.5\0\0\r\nTemp: 9.5\r\n", 34));
  const struct {
    std::string params;
    std::pair<std::string, std::string> view;  // the value, and the line under it
    const char* decidingStep;
    const char* kind;
    bool cutShort = false;
  } cases[] = {
      {"FILENAME=" + file + "|START=7|LENGTH=4", {"42.5", "Number, S_OK"}, "number", "number"},
      {"FILENAME=" + file + "|START=7", {"42.5 C", "Text, S_OK"}, "number", "text"},
      {"FILENAME=" + file + "|START=99", {"", "Empty text, S_OK"}, "number", "empty text"},
      {"FILENAME=" + file + ".missing", {"Invalid Arguments", "Text, S_OK"}, "file", "text"},
      {"FILENAME=" + file + "|LINE=9", {"", "E_FAIL: List index out of bounds (8)"}, "line", "E_FAIL"},
      {"FILENAME=" + file + "|LINE=x", {"", "E_FAIL: 'x' is not a valid integer value"}, "pair", "E_FAIL"},
      {"FILENAME=" + file + "|START=8|LENGTH=3", {"2.5", "Number, S_OK"}, "number", "number"},  // advice follows it
      {"FILENAME=" + zero + "|LINE=0|START=7", {"2.5", "Number, S_OK"}, "number", "number", true},
  };
  for (const auto& c : cases) {
    const tool::TExplained explained = Explain(c.params);
    EXPECT_EQ(std::make_pair(ValueWords(explained.Outcome), StatusWords(explained.Outcome)), c.view) << c.params;
    EXPECT_EQ(explained.Steps.at(DecidingStep(explained)).Step, c.decidingStep) << c.params;
    EXPECT_EQ(AnswerKind(explained.Outcome), c.kind) << c.params;
    const std::string warning = CutShortWarning(explained);
    EXPECT_EQ(warning.find("a zero byte at byte 21 ends the text") == 0 &&
                  warning.find("LINE=0 answers with the last line before it, not with the file's last line") !=
                      std::string::npos,
              c.cutShort)
        << c.params << ": " << warning;
  }
}

TEST_F(TesterReadingTest, TheFilesLinesAreListedAsThePlugInReadThem) {
  const std::string file = Write("log.txt", "Sensor log\r\nTemp: 42.5\r\nTemp: 100.25\r\n");
  const struct {
    const char* params;
    std::vector<std::string> labels;  // of the rows, the note past the last line unlabelled
    std::size_t selected;
    std::optional<std::pair<std::size_t, std::size_t>> cut;
    std::optional<std::pair<std::int64_t, std::int64_t>> sturdier;
  } cases[] = {
      {"|LINE=3|START=7|LENGTH=4", {"1", "2", "3 | 0", ""}, 2, std::make_pair(6, 4), std::make_pair(7, -1)},
      {"|LINE=0|START=7", {"1", "2", "3 | 0", ""}, 2, std::make_pair(6, 6), std::nullopt},
      {"|LINE=9", {"1", "2", "3 | 0", ""}, std::string::npos, std::nullopt, std::nullopt},
      {".missing", {}, std::string::npos, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    TPlugIn plugIn;
    const tool::TExplained explained = tool::ExplainWithView(plugIn, "FILENAME=" + file + c.params);
    const TShownFile shown = ShownFileOf(explained.View);
    std::vector<std::string> labels;
    for (const TLineRow& row : shown.Rows) labels.push_back(LineLabel(row));
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(SelectedRow(shown, explained), c.selected);
    EXPECT_EQ(CutBytes(explained), c.cut);
    EXPECT_EQ(shown.Sturdier, c.sturdier);
    EXPECT_EQ(shown.Fragile, c.sturdier.has_value());
    if (shown.Rows.size() < 3) continue;
    EXPECT_EQ(LineValueOf(shown.Rows[2], true), "0") << "the last line, counted from the end";
    EXPECT_EQ(LineValueOf(shown.Rows[2], false), "3");
    EXPECT_EQ(LineValueOf(shown.Rows[1], true), "2") << "only the last line counts from the end";
    EXPECT_EQ(LineValueOf(shown.Rows.back(), false), std::nullopt) << "the note past the last line";
  }
}

TEST(TesterModel, ColumnsNeverSplitACharacterAndTheRulerStandsUnderEachByte) {
  // "a", a double-byte character (bytes 2-3), "b", a surrogate pair of four
  // UTF-8 bytes (4-7, two columns), "c": the columns a field shows them in.
  TLineColumns columns;
  columns.Add(0, 1);
  columns.Add(1, 1);
  columns.Add(3, 1);
  columns.Add(4, 2);
  columns.Add(8, 1);
  columns.End(9);
  const struct {
    std::size_t start, end;           // columns chosen
    std::size_t firstByte, endByte;   // bytes taken
  } spans[] = {
      {0, 1, 0, 1}, {1, 2, 1, 3}, {0, 6, 0, 9}, {3, 4, 4, 8} /* half a pair takes it whole */, {4, 5, 4, 8},
      {5, 9, 8, 9} /* past the end */, {2, 2, 3, 3},
  };
  for (const auto& c : spans) {
    EXPECT_EQ(columns.BytesOf(c.start, c.end), std::make_pair(c.firstByte, c.endByte)) << c.start << "-" << c.end;
  }
  const struct {
    std::size_t firstByte, endByte;
    std::size_t start, end;
  } cuts[] = {
      {0, 1, 0, 1}, {2, 3, 1, 2} /* a cut from inside a character shows all of it */, {1, 2, 1, 2}, {5, 6, 3, 5},
      {0, 9, 0, 6}, {9, 9, 6, 6}, {4, 4, 3, 3},
  };
  for (const auto& c : cuts) {
    EXPECT_EQ(columns.ColumnsOf(c.firstByte, c.endByte), std::make_pair(c.start, c.end)) << c.firstByte;
  }
  // Columns 8 pixels wide, the double-byte character and the pair 16.
  const std::vector<TRulerMark> marks = RulerMarks(columns, {0, 8, 24, 32, 40, 48, 56});
  const std::vector<TRulerMark> expected{{0, 1, true},   {8, 2, false},  {16, 3, false}, {24, 4, false}, {32, 5, false},
                                         {36, 6, false}, {40, 7, false}, {44, 8, false}, {48, 9, false}};
  EXPECT_EQ(marks, expected);
  EXPECT_TRUE(RulerMarks(TLineColumns(), {}).empty());
  EXPECT_EQ(LocalNumber("100.25", ","), "100,25");
  EXPECT_EQ(LocalNumber("-1.5e+20", ","), "-1,5e+20");
  EXPECT_EQ(LocalNumber("42", ","), "42");
  EXPECT_EQ(CutValuesOf(6, 4, false), std::make_pair(std::string("7"), std::string("4")));
  EXPECT_EQ(CutValuesOf(6, 6, true), std::make_pair(std::string("7"), std::string("-1")));
}

// Rows written short: "3:text" line 3, "~2:text" the line 2 before the
// last, "3~0:text" both, "gap" the lines left out, "past" the note past the last.
std::vector<TLineRow> Rows(const std::vector<std::string>& written) {
  std::vector<TLineRow> rows;
  for (const std::string& row : written) {
    TLineRow made;
    if (row == "gap" || row == "past") {
      made.Kind = row == "gap" ? TLineRow::TKind::Gap : TLineRow::TKind::Note;
    } else {
      const std::size_t colon = row.find(':'), tilde = row.find('~');
      made.Number = std::stoull("0" + row.substr(0, std::min(tilde, colon)));
      if (tilde < colon) made.FromEnd = std::stoll(row.substr(tilde + 1, colon - tilde - 1));
      made.Text = row.substr(colon + 1);
    }
    rows.push_back(made);
  }
  return rows;
}

// A list at TOP stays on the same lines when a reading brings new rows.
TEST(TesterModel, TheListKeepsShowingTheSameLinesAsTheFileGrows) {
  const struct {
    std::vector<std::string> before;
    std::size_t top;
    std::vector<std::string> after;
    std::size_t expected;
  } cases[] = {
      // Lines come at the end of a short log: the rows above stay put.
      {{"1~2:a", "2~1:b", "3~0:c", "past"}, 1, {"1~3:a", "2~2:b", "3~1:c", "4~0:d", "past"}, 1},
      {{"1~2:a", "2~1:b", "3~0:c", "past"}, 3, {"1~3:a", "2~2:b", "3~1:c", "4~0:d", "past"}, 4},
      // The listed last lines of a long log move on: the same line, a row up.
      {{"1~5:a", "gap", "4~2:x", "5~1:y", "6~0:z", "past"}, 3, {"1~6:a", "gap", "5~2:y", "6~1:z", "7~0:w", "past"}, 2},
      // A line that left the listed part went where the lines left out are.
      {{"1~5:a", "gap", "4~2:x", "5~1:y", "6~0:z", "past"}, 2, {"1~6:a", "gap", "5~2:y", "6~1:z", "7~0:w", "past"}, 1},
      // Lines not counted: found by their text and the lines after them,
      // never nearer the end than they were, though their twins are.
      {{"1:a", "gap", "~2:t", "~1:t", "~0:u", "past"}, 3, {"1:a", "gap", "~2:t", "~1:u", "~0:t", "past"}, 2},
      {{"1:a", "gap", "~2:t", "~1:t", "~0:u", "past"}, 4, {"1:a", "gap", "~2:u", "~1:t", "~0:t", "past"}, 2},
      // Rewritten, or shorter: where it was, within the rows there are.
      {{"1:a", "2:b", "3:c", "past"}, 2, {"1:x", "past"}, 1},
      {{}, 0, {"1~0:a", "past"}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameLinesTop(Rows(c.before), c.top, Rows(c.after)), c.expected)
        << ::testing::PrintToString(c.before) << " at " << c.top << " -> " << ::testing::PrintToString(c.after);
  }
  const std::vector<TLineRow> rows = Rows({"1:a", "2:b", "gap", "~1:y", "~0:z", "past"});
  const struct {
    std::size_t landed, from, expected;
  } keys[] = {
      {5, 3, 4},                  // End, or Down onto the row past the last line: the last line
      {2, 1, 3},                  // PageDown onto the lines left out: the next line
      {2, 3, 1},                  // Up onto them: the line before
      {0, std::string::npos, 0},  // Home
  };
  for (const auto& c : keys) EXPECT_EQ(NearestLineRow(rows, c.landed, c.from), c.expected) << c.landed;
  EXPECT_EQ(LastLineRow(rows), 4u);
  EXPECT_EQ(LastLineRow(Rows({"1:a", "past"})), std::string::npos) << "a last line not known as such";
}

TEST(TesterModel, TheChartJoinsNumbersAndBreaksAtTextAndFailures) {
  TReadingHistory history(100);
  const struct {
    double seconds;
    std::optional<double> number;
  } readings[] = {{0, 1}, {60, 5}, {70, std::nullopt}, {80, 7}, {90, HUGE_VAL}, {100, 6}, {150, 9}};
  for (const auto& r : readings) history.Add(r.seconds, r.number);
  // The span is 100 s: the first reading went; an infinity is a gap; the
  // chart spans the 90 s of readings kept.
  EXPECT_EQ(history.Readings().size(), 6u);
  const TPlot plot = PlotOf(history, 150, 101, 11);
  EXPECT_EQ(plot.Low, 5);
  EXPECT_EQ(plot.High, 9);
  const std::vector<std::vector<TPlotPoint>> runs{{{0, 10}}, {{22, 5}}, {{44, 8}, {100, 0}}};
  EXPECT_EQ(plot.Runs, runs);
  TReadingHistory steady(100);
  for (const double seconds : {0.0, 50.0, 100.0}) steady.Add(seconds, 3.0);
  const std::vector<std::vector<TPlotPoint>> middle{{{0, 5}, {50, 5}, {100, 5}}};
  EXPECT_EQ(PlotOf(steady, 100, 101, 11).Runs, middle) << "a steady value across the middle";
  EXPECT_TRUE(PlotOf(TReadingHistory(), 0, 100, 10).Empty());
}

TEST(TesterModel, TheIntervalAndTheCommandLine) {
  const struct {
    const char* typed;
    unsigned seconds;  // 0: refused
  } intervals[] = {{"1", 1}, {"60", 60}, {"3600", 3600}, {"0", 0}, {"3601", 0}, {"", 0}, {"1.5", 0}, {"-2", 0}};
  for (const auto& c : intervals) EXPECT_EQ(IntervalSeconds(c.typed).value_or(0), c.seconds) << c.typed;

  std::string error;
  const auto both = ParseTesterCommandLine({"--dll", "C:\\p\\QeltGen_Filedata.dll", "FILENAME=x|LINE=0"}, error);
  ASSERT_TRUE(both) << error;
  EXPECT_EQ(both->DllPath, "C:\\p\\QeltGen_Filedata.dll");
  EXPECT_EQ(both->Params, "FILENAME=x|LINE=0");
  const auto none = ParseTesterCommandLine({}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->DllPath || none->Params);
  for (const std::vector<std::string>& misuse : {std::vector<std::string>{"--dll"}, {"--bogus"}, {"P", "Q"}}) {
    EXPECT_FALSE(ParseTesterCommandLine(misuse, error)) << ::testing::PrintToString(misuse);
  }
}

}  // namespace
}  // namespace filedata::tester
