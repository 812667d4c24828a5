// A person's input in the picker: a click or a key on a line, a span
// selected in the line, the two choices and the offered cut. A choice is
// taken when it ends: the mouse let go, Shift released.
#include "tools/tester/LinePicker.h"

#include <commctrl.h>

#include <exception>

#include "tools/common/win32/WideText.h"
#include "tools/tester/ListPlace.h"
#include "tools/tester/TesterResources.h"

namespace filedata::tester {

namespace {
constexpr std::size_t kNone = std::string::npos;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// A person's gesture in the line text or the list ends with one of these.
bool EndsChoice(UINT message) {
  return message == WM_LBUTTONUP || message == WM_CAPTURECHANGED || (message == WM_KEYUP && !KeyDown(VK_SHIFT));
}

template <class Action>
void Guarded(HWND control, Action&& action) {
  // Nothing may unwind into the system's dispatch of a message.
  try {
    action();
  } catch (const std::exception& failure) {
    MessageBoxW(GetParent(control), tool::Wide(failure.what()).c_str(), L"Filedata Tester", MB_OK | MB_ICONERROR);
  } catch (...) {
    MessageBoxW(GetParent(control), L"Unexpected failure", L"Filedata Tester", MB_OK | MB_ICONERROR);
  }
}
}  // namespace

bool TLinePicker::OnCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_LINES:
      if (code == LBN_SELCHANGE && !updating_) OnLinePicked();
      return true;
    case IDC_FROM_END: OnFromEnd(); return true;
    case IDC_TO_END: OnToEnd(); return true;
    case IDC_STURDIER: UseSturdier(); return true;
    default: return false;
  }
}

bool TLinePicker::Choosing() const {
  const HWND capture = GetCapture(), focus = GetFocus();
  const HWND text = Control(IDC_LINE_TEXT), lines = Control(IDC_LINES);
  if (capture && (capture == text || capture == lines)) return true;
  return KeyDown(VK_SHIFT) && (focus == text || focus == lines);
}

void TLinePicker::OnChoiceEnded() {
  if (Choosing()) return;
  if (lineWaits_) {
    lineWaits_ = false;
    OnLinePicked();
  }
  DWORD start = 0, end = 0;
  SendDlgItemMessageW(Dialog(), IDC_LINE_TEXT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                      reinterpret_cast<LPARAM>(&end));
  if (start != selectionStart_ || end != selectionEnd_) {
    selectionStart_ = start;
    selectionEnd_ = end;
    if (end > start) {
      OnSpanPicked();  // reads anew, and shows that reading
      return;
    }
  }
  if (readingWaits_) {
    readingWaits_ = false;
    ShowFile(waiting_, waitingParams_);
  }
}

void TLinePicker::KeepFocusFrom(HWND control) {
  if (GetFocus() != control) return;
  SendMessageW(Dialog(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(IDC_LINE_TEXT)), TRUE);
}

void TLinePicker::OnLinePicked() {
  const HWND list = Control(IDC_LINES);
  LRESULT picked = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (picked < 0 || static_cast<std::size_t>(picked) >= file_.Rows.size()) return;
  if (GetCapture() == list) {
    lineWaits_ = true;  // taken when the mouse is let go
    return;
  }
  // A key that lands on a row no LINE selects (End on the row past the
  // last line, PageDown onto the lines left out) goes on to the nearest
  // line; a click there takes nothing.
  if (keyMoved_ && file_.Rows[static_cast<std::size_t>(picked)].Kind != TLineRow::TKind::Line) {
    const std::size_t nearest = NearestLineRow(file_.Rows, static_cast<std::size_t>(picked), keyFrom_);
    if (nearest != kNone) {
      picked = static_cast<LRESULT>(nearest);
      SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(picked), 0);
    }
  }
  const TLineRow& row = file_.Rows[static_cast<std::size_t>(picked)];
  // The last line offers LINE=0 first: a log that grows wants it; the box
  // under the line then switches to its number.
  const std::optional<std::string> line = LineValueOf(row, true);
  if (!line) {
    // A gap or a note, or a line no LINE can select: the selection goes back.
    SendMessageW(list, LB_SETCURSEL, shownRow_ == kNone ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(shownRow_), 0);
    return;
  }
  target_.SetFields({{TQueryKey::Line, *line}});
}

void TLinePicker::OnSpanPicked() {
  if (shownRow_ == kNone || columns_.Count() == 0) return;
  const auto [first, end] = columns_.BytesOf(selectionStart_, selectionEnd_);
  if (end <= first) return;  // a click without a span changes nothing
  const bool toEnd = end == columns_.ByteOf(columns_.Count()) && !file_.Rows[shownRow_].CutShort;
  const auto [startValue, lengthValue] = CutValuesOf(first, end - first, toEnd);
  target_.SetFields({{TQueryKey::Start, startValue}, {TQueryKey::Length, lengthValue}});
}

void TLinePicker::OnFromEnd() {
  if (shownRow_ == kNone) return;
  const bool fromEnd = IsDlgButtonChecked(Dialog(), IDC_FROM_END) == BST_CHECKED;
  if (const auto line = LineValueOf(file_.Rows[shownRow_], fromEnd)) target_.SetFields({{TQueryKey::Line, *line}});
}

void TLinePicker::OnToEnd() {
  if (shownRow_ == kNone || columns_.Count() == 0) return;
  const bool toEnd = IsDlgButtonChecked(Dialog(), IDC_TO_END) == BST_CHECKED;
  const auto [first, end] = columns_.BytesOf(selectionStart_, selectionEnd_);
  const auto [startValue, lengthValue] = CutValuesOf(first, end - first, toEnd);
  target_.SetFields({{TQueryKey::Start, startValue}, {TQueryKey::Length, lengthValue}});
}

void TLinePicker::UseSturdier() {
  if (!file_.Sturdier) return;
  // The button goes once its cut is taken: the focus goes to the line that
  // shows the new cut, not to the first field, which a key would overwrite.
  KeepFocusFrom(Control(IDC_STURDIER));
  target_.SetFields({{TQueryKey::Start, std::to_string(file_.Sturdier->first)},
                     {TQueryKey::Length, std::to_string(file_.Sturdier->second)}});
}

LRESULT CALLBACK TLinePicker::LineTextProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR picker) {
  LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
  auto& self = *reinterpret_cast<TLinePicker*>(picker);
  switch (message) {
    case WM_NCDESTROY: RemoveWindowSubclass(edit, &LineTextProc, 0); break;
    // Tab into the field must not select all of it: focus is no choice.
    case WM_GETDLGCODE: result &= ~DLGC_HASSETSEL; break;
    // What moves the text's scroll, and so the ruler.
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_HSCROLL:
    case WM_SIZE:
    case EM_SETSEL: Guarded(edit, [&] { self.UpdateRuler(); }); break;
    default:
      if (EndsChoice(message)) {
        Guarded(edit, [&] {
          self.UpdateRuler();
          self.OnChoiceEnded();
        });
      }
      break;
  }
  return result;
}

LRESULT CALLBACK TLinePicker::LinesProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR picker) {
  auto& self = *reinterpret_cast<TLinePicker*>(picker);
  if (message == WM_KEYDOWN) {
    // The selection a key makes is told while the key is handled.
    self.keyMoved_ = true;
    self.keyFrom_ = static_cast<std::size_t>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  }
  const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
  if (message == WM_KEYDOWN) self.keyMoved_ = false;
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(list, &LinesProc, 0);
  } else if (EndsChoice(message)) {
    Guarded(list, [&] { self.OnChoiceEnded(); });
  }
  return result;
}

}  // namespace filedata::tester
