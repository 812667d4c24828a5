// The ruler over the line text: a mark under every byte of the line, the
// first and every tenth numbered, so that START and LENGTH can be read off
// the line as the plug-in counts them.
#include "tools/tester/LinePicker.h"

#include "tools/tester/TesterResources.h"

namespace filedata::tester {

void TLinePicker::UpdateRuler() {
  const int first = static_cast<int>(SendDlgItemMessageW(Dialog(), IDC_LINE_TEXT, EM_GETFIRSTVISIBLELINE, 0, 0));
  if (first == firstVisible_) return;
  firstVisible_ = first;
  InvalidateRect(Control(IDC_RULER), nullptr, TRUE);
}

void TLinePicker::DrawRuler(const DRAWITEMSTRUCT& item) const {
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  const HWND edit = Control(IDC_LINE_TEXT);
  if (columns_.Count() == 0) return;
  // Where the line field draws each column, in the ruler's own pixels.
  std::vector<int> xOfColumn;
  POINT offset{0, 0};
  MapWindowPoints(edit, item.hwndItem, &offset, 1);
  for (std::size_t column = 0; column <= columns_.Count(); ++column) {
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, column, 0);
    if (at == -1) break;
    xOfColumn.push_back(static_cast<short>(LOWORD(at)) + offset.x);
  }
  if (xOfColumn.size() == columns_.Count()) {
    // Past the last column: where its character ends.
    SIZE size{};
    const HGDIOBJ font = SelectObject(dc, Fonts().Mono);
    GetTextExtentPoint32W(dc, lineShown_.c_str() + columns_.Count() - 1, 1, &size);
    SelectObject(dc, font);
    xOfColumn.push_back(xOfColumn.back() + size.cx);
  }
  const std::vector<TRulerMark> marks = RulerMarks(columns_, xOfColumn);
  const HGDIOBJ previous = SelectObject(dc, Fonts().Mono);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const int bottom = item.rcItem.bottom, height = item.rcItem.bottom - item.rcItem.top;
  int labelEnd = -1;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const int left = marks[i].X, right = i + 1 < marks.size() ? marks[i + 1].X : xOfColumn.back();
    const int x = (left + right) / 2;
    if (x < item.rcItem.left || x >= item.rcItem.right) continue;
    const bool tall = marks[i].Labelled || marks[i].Position % 5 == 0;
    MoveToEx(dc, x, bottom - (tall ? height / 3 : height / 6), nullptr);
    LineTo(dc, x, bottom);
    if (!marks[i].Labelled || left <= labelEnd) continue;
    const std::wstring label = std::to_wstring(marks[i].Position);
    SIZE size{};
    GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
    TextOutW(dc, left, item.rcItem.top, label.c_str(), static_cast<int>(label.size()));
    labelEnd = left + size.cx;
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, previous);
}

}  // namespace filedata::tester
