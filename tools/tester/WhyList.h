#pragma once
// The steps of the query under the value, one row each as filedata
// --explain gives them: the step's name in a column of its own, its words
// wrapped to the list's width, and the step that decided the answer marked
// and in bold. Each row's text is "step<TAB>words"; its item data is 1 for
// the deciding row, so that a test can read both. Readings keep the list
// where it stands; it goes to the deciding step when the window opens and
// when the answer turns into another kind (a number into a failure, say),
// unless a person has scrolled it since they last changed a parameter:
// then it stays where they put it. Its scroll bar stays, so that its rows
// keep their heights.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/common/Explain.h"
#include "tools/tester/DialogPart.h"

namespace filedata::tester {

class TWhyList final : public TDialogPart {
 public:
  // The steps of READING, made with PARAMS; LOCALVALUE: its number as the
  // value above shows it, where that differs from the plug-in's form.
  void Show(const tool::TExplained& reading, const std::string& params, const std::optional<std::string>& localValue);
  // The list took a new width: its words wrap anew.
  void OnResized();
  void Measure(MEASUREITEMSTRUCT& item) const;
  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  // Puts the rows into the list anew, each as high as its words at its
  // width; TODECIDING: the deciding row is brought into view.
  void Fill(bool toDeciding);

  struct TRow {
    std::wstring Step;
    std::wstring Detail;
    bool operator==(const TRow& other) const { return Step == other.Step && Detail == other.Detail; }
  };
  std::vector<TRow> rows_;
  std::size_t decidingRow_ = 0;
  std::string kind_;   // of the answer shown: none before the first
  std::string params_;
  LRESULT placedTop_ = 0;     // the top row as the last fill left it
  bool personPlaced_ = false; // a person scrolled the list since the parameters changed
  int listWidth_ = 0;  // the list's width when its rows were measured
};

}  // namespace filedata::tester
