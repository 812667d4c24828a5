// Where the picker's controls go: the notes on the file at the top, the
// list in what the others leave, the line with its ruler, the choices and
// the advice under it. Each text has a room of its own whatever its words,
// and scrolls when they do not fit, so that no reading moves the line
// under the mouse.
#include <algorithm>

#include "tools/tester/LinePicker.h"
#include "tools/tester/TesterResources.h"

namespace filedata::tester {

namespace {
using namespace dialog_unit;
constexpr int kCheckHeight = 10;
// The rooms of the texts beside the file's lines, in lines of text.
constexpr int kNotesLines = 3;
constexpr int kPickLines = 3;
constexpr int kAdviceLines = 4;

LRESULT Send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(control, message, wParam, lParam);
}
}  // namespace

void TLinePicker::Place(int left, int right, int top, int bottom) {
  using tester::Place;
  const int width = right - left, gap = Y(kGap), row = Y(kRowHeight), text = Y(kTextHeight);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  int y = top;
  Place(Control(IDC_LINES_LABEL), left, y, width, text);
  y += text + Y(2);
  Place(Control(IDC_FILE_NOTES), left, y, width, kNotesLines * text);
  y += kNotesLines * text + gap;
  // From the bottom up: the offered cut's button, the advice, the note on
  // the pick, the two choices, the line with its ruler.
  int under = bottom - row;
  const int use = std::min(width, std::max(X(kButtonWidth), TextWidth(Control(IDC_STURDIER)) + X(12)));
  Place(Control(IDC_STURDIER), right - use, under, use, row);
  under -= Y(2) + kAdviceLines * text;
  Place(Control(IDC_ADVICE), left, under, width, kAdviceLines * text);
  under -= gap + kPickLines * text;
  Place(Control(IDC_PICK_NOTE), left, under, width, kPickLines * text);
  under -= Y(2) + Y(kCheckHeight);
  Place(Control(IDC_TO_END), left, under, width, Y(kCheckHeight));
  under -= Y(2) + Y(kCheckHeight);
  Place(Control(IDC_FROM_END), left, under, width, Y(kCheckHeight));
  under -= gap + row;
  Place(Control(IDC_LINE_TEXT), left, under, width, row);
  const int rulerHeight = 2 * text;
  under -= rulerHeight;
  Place(Control(IDC_RULER), left + edge, under, width - 2 * edge, rulerHeight);
  InvalidateRect(Control(IDC_RULER), nullptr, TRUE);
  Place(Control(IDC_LINES), left, y, width, std::max(under - gap - y, Y(kListMinimum)));
  for (const int id : {IDC_FILE_NOTES, IDC_PICK_NOTE, IDC_ADVICE}) FitText(id);
}

void TLinePicker::BeforeResize() {
  const LRESULT selected = Send(Control(IDC_LINES), LB_GETCURSEL);
  if (selected < 0) {
    keepSelectedInView_ = false;
    return;
  }
  const auto top = Send(Control(IDC_LINES), LB_GETTOPINDEX);
  keepSelectedInView_ = selected >= top && selected < top + VisibleRows();
}

void TLinePicker::AfterResize() {
  if (!keepSelectedInView_) return;
  const HWND list = Control(IDC_LINES);
  const LRESULT selected = Send(list, LB_GETCURSEL), top = Send(list, LB_GETTOPINDEX);
  const int visible = VisibleRows();
  if (selected < 0 || (selected >= top && selected < top + visible)) return;
  Send(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(selected - visible + 1, 0)));
}

}  // namespace filedata::tester
