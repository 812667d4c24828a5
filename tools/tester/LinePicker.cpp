// Showing a reading in the picker: the rows, the reading's line and cut
// marked, the choices and the advice on the cut.
#include "tools/tester/LinePicker.h"

#include <commctrl.h>

#include <algorithm>

#include "explain/StepKeys.h"
#include "platform/Platform.h"
#include "tools/common/win32/WideText.h"
#include "tools/tester/ListPlace.h"
#include "tools/tester/TesterResources.h"

namespace filedata::tester {

using tool::Wide;

namespace {
constexpr int kLabelColumns = 9;  // the list's LINE column, in characters
constexpr std::size_t kNone = std::string::npos;

// A control byte would move the columns (a tab) or show nothing: each is
// shown as its picture, one column wide like every other byte.
void ShowControls(std::wstring& text) {
  for (wchar_t& c : text) {
    if (c < 0x20) c = static_cast<wchar_t>(0x2400 + c);
  }
}

std::wstring RowText(const TLineRow& row) {
  std::wstring label = Wide(LineLabel(row));
  label.resize(std::max<std::size_t>(label.size() + 1, kLabelColumns), L' ');
  if (row.Kind != TLineRow::TKind::Line) return label + L"\u2026 " + Wide(row.Text);
  std::wstring text = Wide(row.Text);
  ShowControls(text);
  return label + text + (row.CutShort ? L" \u2026" : L"");
}

bool SameRows(const std::vector<TLineRow>& a, const std::vector<TLineRow>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TLineRow& x, const TLineRow& y) {
    return x.Kind == y.Kind && x.Number == y.Number && x.FromEnd == y.FromEnd && x.Text == y.Text &&
           x.CutShort == y.CutShort;
  });
}

LRESULT Send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(control, message, wParam, lParam);
}
}  // namespace

void TLinePicker::Create() {
  // The ruler's columns start where the line's do.
  Send(Control(IDC_LINE_TEXT), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowSubclass(Control(IDC_LINE_TEXT), &LineTextProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(Control(IDC_LINES), &LinesProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TLinePicker::SetFonts() {
  for (const int id : {IDC_LINES, IDC_RULER, IDC_LINE_TEXT}) {
    Send(Control(id), WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Mono), TRUE);
  }
  // The plug-in's words quote the file's characters.
  for (const int id : {IDC_FILE_NOTES, IDC_PICK_NOTE, IDC_ADVICE}) {
    Send(Control(id), WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Text), TRUE);
  }
}

void TLinePicker::Show(tool::TExplained reading, const std::string& params) {
  if (Choosing()) {
    waiting_ = std::move(reading);
    waitingParams_ = params;
    readingWaits_ = true;
    return;
  }
  readingWaits_ = false;
  ShowFile(reading, params);
}

void TLinePicker::ShowFile(const tool::TExplained& reading, const std::string& params) {
  // A parameter a person changed may move the list to the reading's line;
  // the timer's readings with the same parameters never do.
  const bool personMoved = params != params_;
  params_ = params;
  TShownFile file = ShownFileOf(reading.View);
  if (!canView_) file.Detail = "This version of the plug-in cannot show the file's lines (it is older than this tester).";
  std::string notes = file.Available ? "" : file.Detail;
  // A file that could not be read this once (another program holds it)
  // keeps its last lines in view, said to be such.
  if (!file.Available && canView_ && !personMoved && !file_.Rows.empty()) {
    notes += "\r\nThe lines below are those of the last reading that could read the file.";
    file.Rows = file_.Rows;
  }
  for (const std::string& note : file.Notes) notes += (notes.empty() ? "" : "\r\n") + note;
  const bool newRows = !SameRows(file.Rows, file_.Rows);
  updating_ = true;
  SetText(IDC_FILE_NOTES, Wide(notes));
  if (newRows) ShowRows(file);
  file_ = std::move(file);
  lineValue_ = ParameterOf(reading, step_key::kLineValue);
  const std::size_t row = SelectedRow(file_, reading);
  const auto cut = CutBytes(reading);
  // Selected anew only when the reading's line or cut is new, or the rows
  // are: a person's caret stays where they put it.
  const bool reselect = newRows || row != selectedRow_ || cut != selectedCut_;
  selectedRow_ = row;
  selectedCut_ = cut;
  if (reselect) SelectRow(row, personMoved);
  ShowLine(row);
  if (reselect) SelectCut(reading);
  ShowChoices(reading, row);
  ShowAdvice();
  updating_ = false;
}

int TLinePicker::VisibleRows() const {
  const HWND list = Control(IDC_LINES);
  RECT client;
  GetClientRect(list, &client);
  const auto height = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0, 0));
  return height > 0 ? std::max(1, static_cast<int>(client.bottom) / height) : 1;
}

bool TLinePicker::EndInView() const {
  const std::size_t last = LastLineRow(file_.Rows);
  if (last == kNone) return false;
  const auto top = static_cast<std::size_t>(Send(Control(IDC_LINES), LB_GETTOPINDEX));
  return last >= top && last < top + static_cast<std::size_t>(VisibleRows());
}

void TLinePicker::ShowRows(const TShownFile& file) {
  const HWND list = Control(IDC_LINES);
  const auto top = static_cast<std::size_t>(std::max<LRESULT>(Send(list, LB_GETTOPINDEX), 0));
  // LINE=0 with the end in view: the list follows the end.
  const bool follow = lineValue_ == "0" && EndInView();
  const int across = GetScrollPos(list, SB_HORZ);
  Send(list, WM_SETREDRAW, FALSE);
  Send(list, LB_RESETCONTENT);
  std::size_t widest = 0;
  for (const TLineRow& row : file.Rows) {
    const std::wstring text = RowText(row);
    widest = std::max(widest, text.size());
    Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Send(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>((widest + 2) * CharacterWidth(list, Fonts().Mono)));
  // Drawn again before it is placed: turning drawing back on moves a list
  // whose last rows would not fill its page.
  Send(list, WM_SETREDRAW, TRUE);
  const std::size_t count = file.Rows.size(), visible = static_cast<std::size_t>(VisibleRows());
  const std::size_t newTop = follow ? (count > visible ? count - visible : 0) : SameLinesTop(file_.Rows, top, file.Rows);
  Send(list, LB_SETTOPINDEX, newTop);
  Send(list, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, across));
  InvalidateRect(list, nullptr, TRUE);
}

void TLinePicker::SelectRow(std::size_t row, bool move) {
  const HWND list = Control(IDC_LINES);
  const LRESULT top = Send(list, LB_GETTOPINDEX);
  // Selecting scrolls the list to the row: only a person's change may.
  if (!move) Send(list, WM_SETREDRAW, FALSE);
  Send(list, LB_SETCURSEL, row == kNone ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(row));
  if (move) return;
  Send(list, WM_SETREDRAW, TRUE);
  Send(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)));
  InvalidateRect(list, nullptr, TRUE);
}

void TLinePicker::ShowChoices(const tool::TExplained& reading, std::size_t row) {
  const bool last = row != kNone && file_.Rows[row].FromEnd == 0;
  const bool fromEnd = lineValue_ == "0";
  CheckDlgButton(Dialog(), IDC_FROM_END, fromEnd ? BST_CHECKED : BST_UNCHECKED);
  const bool canFromEnd = last && file_.Rows[row].Number != 0;
  if (!canFromEnd) KeepFocusFrom(Control(IDC_FROM_END));
  EnableWindow(Control(IDC_FROM_END), canFromEnd);
  CheckDlgButton(Dialog(), IDC_TO_END, CutsToLineEnd(reading) ? BST_CHECKED : BST_UNCHECKED);
  if (row == kNone) KeepFocusFrom(Control(IDC_TO_END));
  EnableWindow(Control(IDC_TO_END), row != kNone);
  SetText(IDC_PICK_NOTE, Wide(row == kNone ? "" : fromEnd ? file_.FromEndChoice : file_.FromStartChoice));
}

void TLinePicker::ShowAdvice() {
  // A fragile cut's advice in bold: it is why the reading may go wrong.
  const HFONT font = file_.Fragile ? Fonts().Bold : Fonts().Text;
  if (reinterpret_cast<HFONT>(Send(Control(IDC_ADVICE), WM_GETFONT)) != font) {
    Send(Control(IDC_ADVICE), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    FitText(IDC_ADVICE);  // bold words take more room
  }
  SetText(IDC_ADVICE, Wide(file_.Advice));
  const bool sturdier = file_.Sturdier.has_value();
  const std::wstring use =
      sturdier ? Wide("&Use " + CutWords(file_.Sturdier->first, file_.Sturdier->second)) : std::wstring();
  const HWND button = Control(IDC_STURDIER);
  const bool shown = (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0;
  const bool changed = sturdier != shown || (sturdier && use != tool::TextOf(button));
  if (!sturdier) KeepFocusFrom(button);
  if (sturdier) SetWindowTextW(button, use.c_str());
  ShowWindow(button, sturdier ? SW_SHOW : SW_HIDE);
  // The texts keep their rooms, so nothing else moves; the button is as
  // wide as its words.
  if (changed) target_.ButtonChanged();
}

void TLinePicker::ShowLine(std::size_t row) {
  std::wstring shown;
  TLineColumns columns;
  if (row != kNone) {
    // Character by character, as the code page has them, so that each
    // column knows its character's bytes.
    const std::string_view bytes = file_.Rows[row].Text;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t size = platform::CharacterSize(bytes, at);
      std::wstring character = Wide(bytes.substr(at, size));
      if (character.empty()) character = L"?";
      ShowControls(character);
      shown += character;
      columns.Add(at, character.size());
      at += size;
    }
    columns.End(bytes.size());
  }
  shownRow_ = row;
  columns_ = std::move(columns);
  if (shown != lineShown_) {
    const HWND text = Control(IDC_LINE_TEXT);
    const auto first = static_cast<int>(Send(text, EM_GETFIRSTVISIBLELINE));
    DWORD start = 0, end = 0;
    Send(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    lineShown_ = std::move(shown);
    SetWindowTextW(text, lineShown_.c_str());
    ScrollLineTo(first);
    Send(text, EM_SETSEL, start, end);
    firstVisible_ = -1;  // new columns under the ruler
  }
  UpdateRuler();
}

void TLinePicker::ScrollLineTo(int first) {
  const HWND text = Control(IDC_LINE_TEXT);
  if (first <= 0) return;
  // A line field scrolls only to show its caret: to its end first, then
  // back to a caret a third of its width past FIRST, where a caret that
  // left the field on the left ends.
  const auto length = static_cast<WPARAM>(GetWindowTextLengthW(text));
  Send(text, EM_SETSEL, length, static_cast<LPARAM>(length));
  const auto most = static_cast<int>(Send(text, EM_GETFIRSTVISIBLELINE));
  RECT client;
  GetClientRect(text, &client);
  const int one = CharacterWidth(text, Fonts().Mono);
  if (one <= 0 || first >= most) return;
  const int caret = first + (client.right / 3 + one - 1) / one;
  if (caret < most) Send(text, EM_SETSEL, static_cast<WPARAM>(caret), caret);
}

void TLinePicker::SelectCut(const tool::TExplained& reading) {
  std::pair<std::size_t, std::size_t> selection{0, 0};
  if (const auto cut = CutBytes(reading); cut && shownRow_ != kNone) {
    selection = columns_.ColumnsOf(cut->first, cut->first + cut->second);
  }
  const auto start = static_cast<DWORD>(selection.first), end = static_cast<DWORD>(selection.second);
  Send(Control(IDC_LINE_TEXT), EM_SETSEL, start, end);
  selectionStart_ = start;
  selectionEnd_ = end;
  UpdateRuler();
}

}  // namespace filedata::tester
