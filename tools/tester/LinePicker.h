#pragma once
// The file's lines as the plug-in itself reads them, beside the fields:
// clicking a line sets LINE, selecting a span of it sets START and LENGTH
// (bytes of the plug-in's 8-bit text, whole characters of its code page),
// and a reading that cuts anew selects what the plug-in cut. The rules are
// all the plug-in's: the picker only maps a person's clicks to parameters.
//
// What a person looks at is theirs. A reading changes the rows' words and
// the marks of the reading's line and cut, never where the list, the line
// or their selection stand: a list keeps showing the same lines however
// many come, and only a person's own click, key, wheel or scroll bar moves
// it, or a parameter they changed. One exception is theirs to choose: with
// the last line selected as LINE=0 and the end in view, the list follows
// the end as lines come. While the mouse is held or Shift extends a
// selection, readings wait, and the choice is taken when it ends.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "query/ParamTable.h"
#include "tools/common/Explain.h"
#include "tools/tester/DialogPart.h"
#include "tools/tester/LineColumns.h"
#include "tools/tester/ShownFile.h"

namespace filedata::tester {

class TLinePicker final : public TDialogPart {
 public:
  // What a pick asks of the window that holds the fields.
  class TTarget {
   public:
    virtual ~TTarget() = default;
    // Sets the fields of VALUES and reads once, after the last.
    virtual void SetFields(const std::vector<std::pair<TQueryKey, std::string>>& values) = 0;
    // The offered cut's button has new words, and so a new width.
    virtual void ButtonChanged() = 0;
  };

  // CANVIEW: the plug-in can show the file's lines.
  TLinePicker(TTarget& target, bool canView) : target_(target), canView_(canView) {}
  // After Attach: the list's and the line's own handling of a person's input.
  void Create();
  void SetFonts();
  // A reading, made with PARAMS: shown now, or once a person's choice ends.
  void Show(tool::TExplained reading, const std::string& params);
  // A command of one of the picker's controls; false for the others'.
  bool OnCommand(WORD id, WORD code);
  // Between LEFT and RIGHT, from TOP down to BOTTOM.
  void Place(int left, int right, int top, int bottom);
  void DrawRuler(const DRAWITEMSTRUCT& item) const;
  // Around a change of the window's size (Restore, Maximize): the
  // selected line stays in view when it was.
  void BeforeResize();
  void AfterResize();

 private:
  void ShowFile(const tool::TExplained& reading, const std::string& params);
  // The rows of FILE into the list, which keeps showing the same lines.
  void ShowRows(const TShownFile& file);
  // Marks ROW as the reading's line; MOVE: a person changed the
  // parameters, so the list may go to it.
  void SelectRow(std::size_t row, bool move);
  void ShowChoices(const tool::TExplained& reading, std::size_t row);
  void ShowAdvice();
  void ShowLine(std::size_t row);
  void SelectCut(const tool::TExplained& reading);
  // The line text's first visible column back at FIRST after its text
  // changed; the text keeps the place a person scrolled it to.
  void ScrollLineTo(int first);
  int VisibleRows() const;
  bool EndInView() const;
  void UpdateRuler();

  // LinePickerInput.cpp: a person's input.
  bool Choosing() const;
  void OnChoiceEnded();
  void KeepFocusFrom(HWND control);
  void OnLinePicked();
  void OnSpanPicked();
  void OnFromEnd();
  void OnToEnd();
  void UseSturdier();
  static LRESULT CALLBACK LineTextProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR picker);
  static LRESULT CALLBACK LinesProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR picker);

  TTarget& target_;
  const bool canView_;
  TShownFile file_;                           // the plug-in's view of the file at the reading shown
  std::string params_;                        // the parameter text of the reading shown
  std::string lineValue_;                     // LINE as that reading ran with it
  std::size_t shownRow_ = std::string::npos;  // the row in the line text
  // The line text's words, and where each of its columns lies in the line's bytes.
  std::wstring lineShown_;
  TLineColumns columns_;
  DWORD selectionStart_ = 0, selectionEnd_ = 0;  // the line text's, as last seen
  // The row and cut the last reading selected: a reading that selects the
  // same leaves a person's caret or selection where they put it.
  std::size_t selectedRow_ = std::string::npos;
  std::optional<std::pair<std::size_t, std::size_t>> selectedCut_;
  tool::TExplained waiting_;  // a reading that came while a person was choosing
  std::string waitingParams_;
  bool readingWaits_ = false;
  bool lineWaits_ = false;     // a line was clicked and the mouse is still down
  bool keyMoved_ = false;      // the list's selection is moving under a key
  std::size_t keyFrom_ = std::string::npos;  // the row it moved from
  bool keepSelectedInView_ = false;  // across a change of size
  int firstVisible_ = -1;      // the line text's first column shown, as the ruler has it
  bool updating_ = false;      // the picker, not a person, is changing the selections
};

}  // namespace filedata::tester
