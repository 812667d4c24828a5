/*
 * Turns dialog units into pixels, sets read-only texts with a vertical scroll bar only when their
 * wrapped words overflow, and measures text in a control's font. SetText leads through FitText to
 * TextHeight.
 */
#include "tools/tester/DialogPart.h"

#include <algorithm>

#include "tools/common/win32/WideText.h"

namespace filedata::tester {

using tool::TextOf;

int TDialogPart::X(int dialogUnits) const {
  RECT rect{0, 0, dialogUnits, 0};
  MapDialogRect(dialog_, &rect);
  return rect.right;
}

int TDialogPart::Y(int dialogUnits) const {
  RECT rect{0, 0, 0, dialogUnits};
  MapDialogRect(dialog_, &rect);
  return rect.bottom;
}

void TDialogPart::SetText(int id, const std::wstring& text) const {
  // An unchanged text is not set again, so FitText does not run for nothing.
  if (text == TextOf(Control(id))) return;
  SetDlgItemTextW(dialog_, id, text.c_str());
  FitText(id);
}

void TDialogPart::FitText(int id) const {
  const HWND control = Control(id);
  RECT window;
  GetWindowRect(control, &window);
  // Measured at the width without the bar: words that fit so need none.
  const int margins = 2 * GetSystemMetrics(SM_CXEDGE);
  ShowScrollBar(control, SB_VERT,
                TextHeight(control, window.right - window.left - margins) > window.bottom - window.top);
}

void Place(HWND control, int x, int y, int width, int height) {
  // Negative sizes become zero; z-order and activation are left alone.
  SetWindowPos(control, nullptr, x, y, std::max(width, 0), std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

int TextHeight(HWND control, int width) {
  const std::wstring text = TextOf(control);
  // Empty text takes no room and needs no device context.
  if (text.empty()) return 0;
  const HDC dc = GetDC(control);
  // The control's font is selected for measuring and the previous object restored before the DC is
  // released.
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, width, 0};
  // DT_CALCRECT only measures, growing the bottom to the wrapped height; DT_NOPREFIX counts '&' as
  // a character.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return rect.bottom - rect.top;
}

int TextWidth(HWND control) {
  std::wstring text = TextOf(control);
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size.cx;
}

int CharacterWidth(HWND control, HFONT font) {
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE one{};
  // The digit zero's advance stands for every character's in a fixed-pitch font.
  GetTextExtentPoint32W(dc, L"0", 1, &one);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return one.cx;
}

}  // namespace filedata::tester
