// Where the tester's controls go: one row per parameter of the plug-in's
// own tables, made when the window opens, then the parameter text, the
// reading and its steps on the left and the file's lines on the right,
// every control placed anew from the window's size in dialog units, which
// follow the font and the monitor's DPI.
#include <algorithm>

#include "tools/common/win32/WideText.h"
#include "tools/tester/TesterResources.h"
#include "tools/tester/TesterWindow.h"

namespace filedata::tester {

using tool::Wide;

namespace {
using namespace dialog_unit;
constexpr int kLabelWidth = 60;
constexpr int kPlainFieldWidth = 70;
constexpr int kIntervalWidth = 30;
constexpr int kSpinWidth = 11;
constexpr int kGroupCaption = 11;
constexpr int kValueFontHeight = 18;
constexpr int kMinimumWidth = 520;
constexpr int kLeftMinimum = 300;   // the fields and the reading
constexpr int kRightMinimum = 200;  // the file's lines

// A fixed-pitch face that holds the code page's characters, each wide one
// as wide as two narrow ones, as the system's own consoles show them.
const wchar_t* MonospaceFace(UINT codePage) {
  switch (codePage) {
    case 932: return L"MS Gothic";
    case 936: return L"NSimSun";
    case 949: return L"GulimChe";
    case 950: return L"MingLiU";
    default: return L"Courier New";
  }
}

// The character set of the ANSI code page, so that the system picks a face
// that holds its characters even where the dialog's face lacks them.
BYTE CodePageCharset() {
  CHARSETINFO info{};
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(GetACP())), &info, TCI_SRCCODEPAGE)) {
    return DEFAULT_CHARSET;
  }
  return static_cast<BYTE>(info.ciCharset);
}

HWND MakeControl(HWND dialog, HWND after, const wchar_t* kind, const std::wstring& text, DWORD style, DWORD exStyle,
                 int id) {
  const HWND control =
      CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  // Tab order is the order of the windows: the row goes after its group.
  SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return control;
}

void Replace(HFONT& font, const LOGFONTW& with) {
  if (font) DeleteObject(font);
  font = CreateFontIndirectW(&with);
}
}  // namespace

void TTesterWindow::CreateFonts() {
  fonts_.Dialog = reinterpret_cast<HFONT>(SendMessageW(Dialog(), WM_GETFONT, 0, 0));
  LOGFONTW font{};
  GetObjectW(fonts_.Dialog, sizeof font, &font);
  const LONG height = font.lfHeight;
  // The plug-in's words, large and bold text, of any face the code page's
  // characters are in.
  font.lfCharSet = CodePageCharset();
  Replace(fonts_.Text, font);
  font.lfWeight = FW_BOLD;
  Replace(fonts_.Bold, font);
  font.lfHeight = -Y(kValueFontHeight);
  Replace(fonts_.Value, font);
  // The file's lines: every character as wide as the next, so that the
  // ruler's columns stay under them.
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  lstrcpynW(font.lfFaceName, MonospaceFace(GetACP()), LF_FACESIZE);
  Replace(fonts_.Mono, font);
  value_.SetFonts();
  picker_.SetFonts();
}

void TTesterWindow::CreateFieldRows() {
  HWND after[2] = {Control(IDC_BASIC_GROUP), Control(IDC_ADVANCED_GROUP)};
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const TParamField& field = fields_[i];
    const int index = static_cast<int>(i);
    HWND& last = after[field.Table == TParamTable::Advanced ? 1 : 0];
    last = MakeControl(Dialog(), last, L"STATIC", Wide(LabelOf(field)), SS_LEFT, 0, IDC_FIELD_LABEL + index);
    last = MakeControl(Dialog(), last, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                       IDC_FIELD_EDIT + index);
    if (field.PicksFile) {
      last = MakeControl(Dialog(), last, L"BUTTON", L"&Browse\u2026", WS_TABSTOP | BS_PUSHBUTTON, 0,
                         IDC_FIELD_BROWSE + index);
    }
    // The first reading tells the plug-in's words on the defaults.
    last = MakeControl(Dialog(), last, L"STATIC", Wide(FieldHelp(field, tool::TExplained())), SS_LEFT | SS_NOPREFIX,
                       0, IDC_FIELD_HELP + index);
  }
  ShowWindow(Control(IDC_ADVANCED_GROUP), HasAdvanced() ? SW_SHOW : SW_HIDE);
}

bool TTesterWindow::HasAdvanced() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const TParamField& field) { return field.Table == TParamTable::Advanced; });
}

// The rows of one table from TOP, inside a group box as wide as WIDTH;
// returns the group's bottom.
int TTesterWindow::PlaceFieldRows(TParamTable table, int top, int width) {
  const int margin = X(kMargin), inner = X(kMargin) * 2, label = X(kLabelWidth), gap = X(kGap);
  const int fieldLeft = inner + label;
  const int right = width - inner;
  int y = top + Y(kGroupCaption);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].Table != table) continue;
    const int index = static_cast<int>(i);
    const int browse = fields_[i].PicksFile ? X(kButtonWidth) + gap : 0;
    const int editWidth = fields_[i].PicksFile ? right - fieldLeft - browse : X(kPlainFieldWidth);
    Place(Control(IDC_FIELD_LABEL + index), inner, y + Y(3), label - gap, Y(kTextHeight));
    Place(Control(IDC_FIELD_EDIT + index), fieldLeft, y, editWidth, Y(kRowHeight));
    if (browse) Place(Control(IDC_FIELD_BROWSE + index), right - X(kButtonWidth), y, X(kButtonWidth), Y(kRowHeight));
    // The help goes beside a short field and under a long one.
    const HWND help = Control(IDC_FIELD_HELP + index);
    if (fields_[i].PicksFile) {
      y += Y(kRowHeight) + Y(2);
      const int height = TextHeight(help, right - fieldLeft);
      Place(help, fieldLeft, y, right - fieldLeft, height);
      y += height + Y(kGap + 2);
    } else {
      const int helpLeft = fieldLeft + editWidth + gap;
      const int height = TextHeight(help, right - helpLeft);
      Place(help, helpLeft, y + Y(3), right - helpLeft, height);
      y += std::max(Y(kRowHeight), height + Y(3)) + Y(kGap + 2);
    }
  }
  Place(Control(table == TParamTable::Advanced ? IDC_ADVANCED_GROUP : IDC_BASIC_GROUP), margin, top,
        width - 2 * margin, y - top);
  return y;
}

void TTesterWindow::Layout() {
  if (!ready_) return;
  RECT client;
  GetClientRect(Dialog(), &client);
  const int margin = X(kMargin), gap = Y(kGap), row = Y(kRowHeight), button = X(kButtonWidth);
  const int label = X(kLabelWidth), text = Y(kTextHeight);
  const int buttonsTop = client.bottom - margin - row;
  // The fields and the reading on the left, the file's lines on the right.
  const int inner = client.right - 3 * margin;
  const int width =
      margin * 2 + std::clamp(inner * 11 / 20, X(kLeftMinimum), std::max(inner - X(kRightMinimum), X(kLeftMinimum)));
  int y = PlaceFieldRows(TParamTable::Basic, Y(kMargin), width) + gap;
  if (HasAdvanced()) y = PlaceFieldRows(TParamTable::Advanced, y, width) + gap;
  y += gap;

  const int fieldLeft = margin + label;
  Place(Control(IDC_PARAMTEXT_LABEL), margin, y + Y(3), label - X(kGap), text);
  Place(Control(IDC_PARAMTEXT), fieldLeft, y, width - fieldLeft - margin - button - X(kGap), row);
  Place(Control(IDC_COPY), width - margin - button, y, button, row);
  y += row + gap;
  Place(Control(IDC_INTERVAL_LABEL), margin, y + Y(3), label - X(kGap), text);
  Place(Control(IDC_INTERVAL), fieldLeft, y, X(kIntervalWidth), row);
  Place(Control(IDC_INTERVAL_SPIN), fieldLeft + X(kIntervalWidth), y, X(kSpinWidth), row);
  Place(Control(IDC_INTERVAL_UNIT), fieldLeft + X(kIntervalWidth + kSpinWidth + kGap), y + Y(3), X(60), text);
  Place(Control(IDOK), width - margin - button, y, button, row);
  y += row + Y(kGap * 2);

  const int inside = width - 2 * margin;
  y = value_.Place(margin, inside, y);
  const int note = TextHeight(Control(IDC_NOTE), inside);
  Place(Control(IDC_NOTE), margin, y, inside, note);
  y += note + gap;
  Place(Control(IDC_WHY_LABEL), margin, y, inside, text);
  y += text + Y(2);
  Place(Control(IDC_EXPLANATION), margin, y, inside, std::max(buttonsTop - gap - y, Y(kListMinimum)));
  why_.OnResized();
  picker_.Place(width, client.right - margin, Y(kMargin), buttonsTop - gap);
  Place(Control(IDC_ABOUT), client.right - margin - 2 * button - X(kGap), buttonsTop, button, row);
  Place(Control(IDCANCEL), client.right - margin - button, buttonsTop, button, row);
  InvalidateRect(Dialog(), nullptr, TRUE);
}

void TTesterWindow::FitWorkArea() {
  const HMONITOR monitor = MonitorFromWindow(Dialog(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return;
  const RECT& area = info.rcWork;
  RECT window;
  GetWindowRect(Dialog(), &window);
  const int width = std::min(window.right - window.left, area.right - area.left);
  const int height = std::min(window.bottom - window.top, area.bottom - area.top);
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  SetWindowPos(Dialog(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTesterWindow::MinimumSize(MINMAXINFO& info) const {
  // Wide enough for the buttons and the file field, tall enough that the
  // explanation keeps some rows.
  RECT list;
  GetWindowRect(Control(IDC_EXPLANATION), &list);
  MapWindowPoints(nullptr, Dialog(), reinterpret_cast<POINT*>(&list), 2);
  RECT frame{0, 0, X(kMinimumWidth), list.top + Y(kListMinimum + kGap + kMargin + kRowHeight)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(Dialog(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(Dialog(), GWL_EXSTYLE)));
  // Never more than the screen holds: at a large scale on a small screen
  // the lists get fewer rows rather than the window leaving the screen.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Dialog(), MONITOR_DEFAULTTONEAREST), &monitor);
  info.ptMinTrackSize.x = std::min<LONG>(frame.right - frame.left, monitor.rcWork.right - monitor.rcWork.left);
  info.ptMinTrackSize.y = std::min<LONG>(frame.bottom - frame.top, monitor.rcWork.bottom - monitor.rcWork.top);
}

}  // namespace filedata::tester
