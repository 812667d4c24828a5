/*
 * Runs the tester's modal dialog. It builds the parameter fields from the plug-in's description,
 * then reads the plug-in at open, on every interval of the timer, on each field edit and on OK,
 * and hands each reading to three panels. DialogProc keeps the window's pointer in the dialog's
 * user data and attaches the window, its value panel, its steps list and its line picker before
 * any other handling. Read makes the parameter text from the edits and asks the plug-in in the
 * fullest way it supports. It then shows the field help once, the value, the steps and the lines,
 * in that order. The updating_ flag lets the tester fill several fields yet read once, and ready_
 * holds back readings until the fields exist.
 */
#include "tools/tester/TesterCommandLine.h"
#include "tools/tester/TesterWindow.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstring>
#include <exception>

#include "FiledataVersion.h"
#include "tools/common/QueryOutcome.h"
#include "tools/common/win32/WideText.h"
#include "tools/tester/TesterResources.h"

namespace filedata::tester {

using tool::Ansi;
using tool::TextOf;
using tool::Wide;

namespace {
// OnMessage tells the two timers apart by these ids: one reads again every interval, the other
// puts back the Copy button's words after kCopiedMilliseconds.
constexpr UINT_PTR kReadingTimer = 1;
constexpr UINT_PTR kCopiedTimer = 2;
// Used as the spin control's first position, and by RestartTimer when the typed interval is not a
// whole number from 1 to 3600.
constexpr unsigned kDefaultSeconds = 1;
constexpr unsigned kCopiedMilliseconds = 2000;
// The letters of the tester's own labels and buttons, which the
// parameters' labels leave to them.
constexpr char kOwnMnemonics[] = "XCENWABIRTU";

// GetLocaleInfoEx counts the terminating zero, so a result above 1 means at least one character
// came back. On failure or an empty answer the plug-in's own "." is used.
std::string UserDecimal() {
  wchar_t decimal[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8) > 1) return Ansi(decimal);
  return ".";
}
}  // namespace

// Members are made in their declared order. That order puts fields_ and note_ before
// initialValues_, so InitialValues can read the one and set the other. FieldsOf takes
// description_, not the argument, because the argument has been moved by then.
TTesterWindow::TTesterWindow(host::TLoadedPlugIn& plugIn, tool::TDescription description,
                             const std::optional<std::string>& params, std::string pluginVersion)
    : plugIn_(plugIn),
      description_(std::move(description)),
      pluginVersion_(std::move(pluginVersion)),
      fields_(FieldsOf(description_, kOwnMnemonics)),
      paramsGiven_(params.has_value()),
      initialValues_(InitialValues(params)),
      value_(UserDecimal()),
      picker_(*this, plugIn.CanView()) {}

// Besides returning the values, this sets note_ when the plug-in cannot explain; given params are
// then not put into the fields and the defaults show instead. Otherwise the plug-in's own reading
// of PARAMS decides each field, and a field the text does not name stays empty rather than taking
// its default.
std::vector<std::string> TTesterWindow::InitialValues(const std::optional<std::string>& params) {
  if (!plugIn_.CanExplain()) note_ = Wide(CannotExplainNote(params.has_value()));
  if (!params || !plugIn_.CanExplain()) return DefaultValues(fields_);
  return ValuesFrom(fields_, tool::Explain(plugIn_, *params));
}

// The window owns its fonts; a handle never created is null and is skipped.
TTesterWindow::~TTesterWindow() {
  for (const HFONT font : {fonts_.Value, fonts_.Bold, fonts_.Mono, fonts_.Text}) {
    if (font) DeleteObject(font);
  }
}

// Blocks until the dialog ends; this is passed as the init parameter so DialogProc can find the
// window.
void TTesterWindow::Run(HINSTANCE instance) {
  instance_ = instance;
  DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_TESTER), nullptr, &DialogProc, reinterpret_cast<LPARAM>(this));
}

// Messages that come before WM_INITDIALOG find no pointer yet and get FALSE, the default handling.
// At WM_INITDIALOG the pointer is stored first and every part is attached before OnMessage runs
// OnInitDialog, which uses them.
INT_PTR CALLBACK TTesterWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  auto* window = reinterpret_cast<TTesterWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!window) return FALSE;
  if (message == WM_INITDIALOG) {
    for (TDialogPart* part : std::initializer_list<TDialogPart*>{window, &window->value_, &window->why_,
                                                                &window->picker_}) {
      part->Attach(dialog, window->fonts_);
    }
  }
  // Nothing may unwind into the system's dispatch of a message.
  try {
    return window->OnMessage(message, wParam, lParam);
  } catch (const std::exception& failure) {
    MessageBoxW(dialog, Wide(failure.what()).c_str(), L"Filedata Tester", MB_OK | MB_ICONERROR);
  } catch (...) {
    MessageBoxW(dialog, L"Unexpected failure", L"Filedata Tester", MB_OK | MB_ICONERROR);
  }
  // A message whose handling threw counts as handled once the failure is shown.
  return TRUE;
}

INT_PTR TTesterWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(); return TRUE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_TIMER:
      if (wParam == kReadingTimer) Read();
      if (wParam == kCopiedTimer) {
        KillTimer(Dialog(), kCopiedTimer);
        SetDlgItemTextW(Dialog(), IDC_COPY, L"&Copy");
      }
      return TRUE;
    case WM_SIZE: OnSize(wParam); return TRUE;
    case WM_GETMINMAXINFO:
      // This can arrive before the controls exist, so the minimum size is only worked out once
      // they do.
      if (ready_) MinimumSize(*reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    // Windows suggests the rectangle for the new DPI; the fonts are made again for it and the
    // whole dialog is laid out anew.
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Dialog(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      CreateFonts();
      Layout();
      return TRUE;
    }
    case WM_MEASUREITEM:
      if (wParam == IDC_EXPLANATION) why_.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlID == IDC_RULER) picker_.DrawRuler(item);
      else if (item.CtlID == IDC_PLOT) value_.DrawPlot(item);
      else if (item.CtlID == IDC_EXPLANATION) why_.Draw(item);
      return TRUE;
    }
    case WM_CLOSE: EndDialog(Dialog(), IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

// Fonts come before the field rows that use them, and the rows before their first values. The
// value panel's text and the timer start last, after one reading.
void TTesterWindow::OnInitDialog() {
  // The package's version and the plug-in's version words, each named.
  std::wstring title = L"Filedata Tester " + Wide(FILEDATA_VERSION_TEXT) + L" - " + Wide(description_.Name) + L" plug-in";
  if (!pluginVersion_.empty()) title += L" " + Wide(pluginVersion_);
  title += L" (version words " + std::to_wstring(description_.VersionA) + L" and " +
           std::to_wstring(description_.VersionB) + L")";
  SetWindowTextW(Dialog(), title.c_str());
  CreateFonts();
  CreateFieldRows();
  picker_.Create();
  // The same range IntervalSeconds accepts, so the arrows never step to an interval it would
  // refuse.
  SendDlgItemMessageW(Dialog(), IDC_INTERVAL_SPIN, UDM_SETRANGE32, 1, 3600);
  SendDlgItemMessageW(Dialog(), IDC_INTERVAL_SPIN, UDM_SETPOS32, 0, kDefaultSeconds);
  // Both flags hold off any reading from these edits; the one reading comes at the end.
  updating_ = true;
  for (std::size_t i = 0; i < fields_.size() && i < initialValues_.size(); ++i) {
    SetDlgItemTextW(Dialog(), IDC_FIELD_EDIT + static_cast<int>(i), Wide(initialValues_[i]).c_str());
  }
  updating_ = false;
  SetDlgItemTextW(Dialog(), IDC_NOTE, note_.c_str());
  ready_ = true;
  FitWorkArea();
  Layout();
  Read();
  RestartTimer();
}

void TTesterWindow::OnSize(WPARAM kind) {
  // A minimized window keeps its layout; the picker is called on each side of the new one.
  if (kind == SIZE_MINIMIZED) return;
  picker_.BeforeResize();
  Layout();
  picker_.AfterResize();
}

void TTesterWindow::OnCommand(WORD id, WORD code) {
  // Field controls are id ranges: edit i is IDC_FIELD_EDIT + i and its Browse button
  // IDC_FIELD_BROWSE + i. With 5 fields, ids 1200 to 1204 are edits and 1400 to 1404 Browse
  // buttons.
  if (id >= IDC_FIELD_EDIT && id < IDC_FIELD_EDIT + fields_.size()) {
    if (code == EN_CHANGE && ready_) Read();
    return;
  }
  if (id >= IDC_FIELD_BROWSE && id < IDC_FIELD_BROWSE + fields_.size()) {
    if (code == BN_CLICKED) Browse(id - IDC_FIELD_BROWSE);
    return;
  }
  // The picker sees a command before the fixed controls do, and keeps any it handles.
  if (picker_.OnCommand(id, code)) return;
  switch (id) {
    case IDOK: Read(); break;
    case IDCANCEL: EndDialog(Dialog(), IDCANCEL); break;
    case IDC_COPY: CopyParamText(); break;
    case IDC_ABOUT: ShowAbout(); break;
    case IDC_INTERVAL:
      // A new interval takes effect as it is typed; one not valid runs at the default.
      if (code == EN_CHANGE && ready_) RestartTimer();
      break;
    default: break;
  }
}

// Each pair is matched to every field whose Key equals the key's name, and a key that no field has
// is dropped. The fields are filled with updating_ on, so the whole set reads once, at the end.
void TTesterWindow::SetFields(const std::vector<std::pair<TQueryKey, std::string>>& values) {
  updating_ = true;
  for (const auto& [key, value] : values) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].Key == KeyName(key)) {
        SetDlgItemTextW(Dialog(), IDC_FIELD_EDIT + static_cast<int>(i), Wide(value).c_str());
      }
    }
  }
  updating_ = false;
  Read();
}

std::vector<std::string> TTesterWindow::Values() const {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    values.push_back(Ansi(TextOf(Control(IDC_FIELD_EDIT + static_cast<int>(i)))));
  }
  return values;
}

// Only for a start given no parameter text whose first field picks a file and still holds its
// default. Any typed or browsed name ends it, and the value panel then shows the reading itself.
std::wstring TTesterWindow::Greeting() const {
  if (paramsGiven_ || fields_.empty() || !fields_.front().PicksFile) return L"";
  if (Values().front() != fields_.front().Default) return L"";
  return L"To begin, choose the file to read: type its name under " + Wide(fields_.front().Name) +
         L" or click Browse\u2026; then click the line to read on the right, and drag over the part of it to read";
}

void TTesterWindow::Read() {
  if (updating_) return;  // fields set together read once, after the last
  const std::string params = ParamText(fields_, Values());
  SetDlgItemTextW(Dialog(), IDC_PARAMTEXT, Wide(params).c_str());
  // One call a reading: the plug-in's answer, the steps behind it and the
  // file's lines, from one open of the file.
  tool::TExplained explained;
  // A plug-in that can only answer fills just Outcome, so Steps stay empty and the field help is
  // never told.
  if (plugIn_.CanView()) {
    explained = tool::ExplainWithView(plugIn_, params);
  } else if (plugIn_.CanExplain()) {
    explained = tool::Explain(plugIn_, params);
  } else {
    explained.Outcome = tool::AskQuery(plugIn_, params);
  }
  // The help first: its words may move the parts under the fields.
  if (!helpTold_ && !explained.Steps.empty()) ShowFieldHelp(explained);
  // The local form of the number goes to the steps list too. The picker comes last because the
  // explanation is moved into it.
  value_.Show(explained, params, Greeting());
  why_.Show(explained, params, value_.LocalValue(explained.Outcome));
  picker_.Show(std::move(explained), params);
}

void TTesterWindow::ShowFieldHelp(const tool::TExplained& explained) {
  helpTold_ = true;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    SetDlgItemTextW(Dialog(), IDC_FIELD_HELP + static_cast<int>(i), Wide(FieldHelp(fields_[i], explained)).c_str());
  }
  Layout();  // the words may take more lines
}

// For example, typed "5" gives a 5000 ms timer, while "0" or "abc" gives the default 1000 ms.
void TTesterWindow::RestartTimer() {
  const std::optional<unsigned> seconds = IntervalSeconds(Ansi(TextOf(Control(IDC_INTERVAL))));
  KillTimer(Dialog(), kReadingTimer);
  SetTimer(Dialog(), kReadingTimer, seconds.value_or(kDefaultSeconds) * 1000, nullptr);
}

void TTesterWindow::Browse(std::size_t field) {
  const HWND edit = Control(IDC_FIELD_EDIT + static_cast<int>(field));
  std::wstring file = TextOf(edit);
  // 32768 wide characters leave room for a long path, with the current text as the starting name.
  file.resize(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Dialog();
  // Pairs of name and pattern, each ending in a zero, with one more zero at the end of the list.
  dialog.lpstrFilter = L"Text files (*.txt, *.log, *.csv)\0*.txt;*.log;*.csv\0All files\0*.*\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // No readings while the dialog is open: it may move the current folder,
  // against which a relative file name would then be read.
  KillTimer(Dialog(), kReadingTimer);
  const bool chosen = GetOpenFileNameW(&dialog);
  RestartTimer();
  // c_str stops at the first zero, so the padding is not written into the edit.
  if (chosen) SetWindowTextW(edit, file.c_str());  // its change reads anew
}

void TTesterWindow::CopyParamText() {
  const std::wstring text = TextOf(Control(IDC_PARAMTEXT));
  if (!OpenClipboard(Dialog())) return;
  EmptyClipboard();
  // The terminating zero is copied too: 10 characters take 22 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  bool copied = false;
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    // The clipboard owns the memory only once SetClipboardData succeeds; otherwise it is freed
    // here.
    if (!copied) GlobalFree(memory);
  }
  CloseClipboard();
  // The button says it did, for a moment.
  SetDlgItemTextW(Dialog(), IDC_COPY, copied ? L"Copied" : L"Not copied");
  // On this timer OnMessage stops it and sets the button back to "&Copy".
  SetTimer(Dialog(), kCopiedTimer, kCopiedMilliseconds, nullptr);
}

}  // namespace filedata::tester
