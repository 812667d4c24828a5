// The About box: what the plug-in says about itself, its name, version
// words and about rows, as the host lists them.
#include <windows.h>

#include <commctrl.h>

#include "tools/tester/TesterResources.h"
#include "tools/tester/TesterWindow.h"
#include "tools/common/win32/WideText.h"

namespace filedata::tester {

using tool::Wide;

namespace {
// Inserts a text column of WIDTH pixels at INDEX; the const_cast is there only because the
// structure's text field is not const.
void AddColumn(HWND list, int index, const wchar_t* title, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(title);
  column.cx = width;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// Inserts the row with KEY in the first column, then sets VALUE as subitem 1 of that same row
// index.
void AddRow(HWND list, int index, const std::string& key, const std::string& value) {
  const std::wstring keyText = Wide(key), valueText = Wide(value);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(keyText.c_str());
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  item.iSubItem = 1;
  item.pszText = const_cast<wchar_t*>(valueText.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Holds references to ShowAbout's locals; they stay valid because the dialog is modal and ends
// before ShowAbout returns.
struct TAbout {
  const tool::TDescription& Description;
  const std::string& PlugInVersion;
};

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // lParam on WM_INITDIALOG is the TAbout pointer that ShowAbout passed to DialogBoxParamW.
    const auto& about = *reinterpret_cast<const TAbout*>(lParam);
    const tool::TDescription& description = about.Description;
    SetDlgItemTextW(dialog, IDC_ABOUT_NAME, Wide(description.Name).c_str());
    // Two versions, each named: the package's, and the words the host reads.
    std::wstring version = L"Version words the host reads: " + std::to_wstring(description.VersionA) + L" and " +
                           std::to_wstring(description.VersionB);
    // The package version is put in front only when it is known.
    if (!about.PlugInVersion.empty()) version = L"Package version " + Wide(about.PlugInVersion) + L". " + version;
    SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, version.c_str());
    const HWND list = GetDlgItem(dialog, IDC_ABOUT_ROWS);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    RECT client;
    GetClientRect(list, &client);
    // The key column takes a third of the list's width, and the value column takes the rest less a
    // vertical scroll bar's width, so both fit beside one.
    AddColumn(list, 0, L"", client.right / 3);
    AddColumn(list, 1, L"", client.right - client.right / 3 - GetSystemMetrics(SM_CXVSCROLL));
    int row = 0;
    // The about rows keep the plug-in's order, and the update location always comes last.
    for (const tool::TAboutRowDescription& about : description.About) AddRow(list, row++, about.Key, about.Value);
    AddRow(list, row, "Update location", description.UpdateLocation);
    return TRUE;
  }
  // OK and Cancel both close the box with IDOK; ShowAbout does not use the result.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  // Other messages go to the default dialog handling.
  return FALSE;
}
}  // namespace

void TTesterWindow::ShowAbout() const {
  const TAbout about{description_, pluginVersion_};
  // Modal: the call returns only once the box is closed, which keeps the stack-held TAbout alive
  // long enough.
  DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_ABOUT), Dialog(), &AboutProc, reinterpret_cast<LPARAM>(&about));
}

}  // namespace filedata::tester
