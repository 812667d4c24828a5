#pragma once
// The reading under the fields: the value in large type, the line under it
// saying what it is, in bold what makes it not what the file's end holds
// (a zero byte that cuts the text short), when it last changed, and a
// small chart of the last minutes of readings.
#include <windows.h>

#include <optional>
#include <string>

#include "tools/common/Explain.h"
#include "tools/tester/DialogPart.h"
#include "tools/tester/ReadingPlot.h"
#include "tools/tester/ReadingWords.h"

namespace filedata::tester {

class TValuePanel final : public TDialogPart {
 public:
  // DECIMAL: the user's decimal separator.
  explicit TValuePanel(std::string decimal) : decimal_(std::move(decimal)) {}
  void SetFonts();
  // A reading made with PARAMS; GREETING, when not empty, stands in for a
  // value that only says no file was chosen yet.
  void Show(const tool::TExplained& reading, const std::string& params, const std::wstring& greeting);
  // A number answer as the user's regional settings write it, where that
  // differs from the plug-in's form; nothing else.
  std::optional<std::string> LocalValue(const TQueryOutcome& outcome) const;
  // Across WIDTH from LEFT, from TOP down; returns where it ends.
  int Place(int left, int width, int top);
  void DrawPlot(const DRAWITEMSTRUCT& item) const;

 private:
  void ShowValue(const TQueryOutcome& outcome, const std::wstring& greeting);

  const std::string decimal_;
  std::optional<TQueryOutcome> shown_;
  std::wstring greeting_;
  std::string params_;        // the readings in the chart were made with these
  TReadingHistory history_;
  double now_ = 0;            // the last reading's time, the chart's right edge
};

}  // namespace filedata::tester
