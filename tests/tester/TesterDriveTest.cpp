// The tester's window driven as a user drives it, from a program of its
// own: the built filedata-tester.exe on the built DLL, its controls found
// by their identifiers, its fields typed into, its texts read back.
// With FILEDATA_TESTER_SHOT set to a path, it waits at a full window for
// PATH.ready to be answered by PATH.done, so that a screenshot can be taken,
// and a person's input (mouse and keys made by the X server itself, at a
// person's pace) is asked for the same way: NAME.xdo, a script of xdotool
// commands beside PATH, answered by NAME.xdo.done once it has run.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowsProgramFiles.h"
#include "FiledataVersion.h"
#include "tools/tester/TesterResources.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::filesystem::path BesideMe(const char* name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, length)).parent_path() / name;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

// Waits up to LIMIT for CONDITION; whether it came true.
bool Eventually(const std::function<bool()>& condition, Clock::duration limit = 10s) {
  const auto end = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

class TTesterProcess {
 public:
  explicit TTesterProcess(const std::wstring& arguments) {
    std::wstring command = L"\"" + BesideMe("filedata-tester.exe").wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
      ADD_FAILURE() << "cannot start the tester: " << GetLastError();
      return;
    }
    WaitForInputIdle(process_.hProcess, 20000);
    const auto ended = [this] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; };
    Eventually([&] { return (window_ = FindTesterWindow()) != nullptr || ended(); }, 30s);
    DWORD code = 0;
    if (!window_ && ended() && GetExitCodeProcess(process_.hProcess, &code)) {
      ADD_FAILURE() << "the tester ended with exit code " << code << " before it opened its window";
    }
  }
  ~TTesterProcess() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }
  TTesterProcess(const TTesterProcess&) = delete;
  TTesterProcess& operator=(const TTesterProcess&) = delete;

  HWND Window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  std::string Text(int id) const {
    wchar_t text[4096] = {};
    SendMessageW(Control(id), WM_GETTEXT, sizeof text / sizeof *text, reinterpret_cast<LPARAM>(text));
    return Narrow(text);
  }
  void Type(int id, const std::string& text) const {
    const std::wstring wide = Wide(text);
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }

  // Clicks row ROW of the list ID, as the mouse does.
  void ClickRow(int id, int row) const {
    RECT rect{};
    SendMessageW(Control(id), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM(rect.left + 4, (rect.top + rect.bottom) / 2);
    SendMessageW(Control(id), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(Control(id), WM_LBUTTONUP, 0, at);
  }
  std::string Row(int id, int row) const {
    std::wstring text(static_cast<std::size_t>(SendMessageW(Control(id), LB_GETTEXTLEN, row, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(SendMessageW(Control(id), LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
    return Narrow(text);
  }
  // Keys pressed (true) and let go, as the keyboard sends them to the
  // window in front.
  void Keys(const std::vector<std::pair<WORD, bool>>& keys) const {
    for (const auto& [key, down] : keys) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key;
      input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
      SendInput(1, &input, sizeof input);
      std::this_thread::sleep_for(50ms);
    }
  }
  // Where column COLUMN of the edit ID is drawn, in screen pixels (the X
  // server's, as Wine runs without a desktop of its own): its left edge,
  // and half way down.
  POINT ColumnPoint(int id, int column) const {
    const auto x = [&](int at) {
      return static_cast<short>(LOWORD(SendMessageW(Control(id), EM_POSFROMCHAR, static_cast<WPARAM>(at), 0)));
    };
    // Past the last character the field gives no place: a column further.
    int left = x(column);
    if (left == -1 && column >= 2) left = 2 * x(column - 1) - x(column - 2);
    RECT client{};
    GetClientRect(Control(id), &client);
    POINT point{left + 1, client.bottom / 2};
    ClientToScreen(Control(id), &point);
    return point;
  }
  POINT CenterOf(int id) const {
    RECT rect{};
    GetWindowRect(Control(id), &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  POINT RowPoint(int id, int row) const {
    RECT rect{};
    SendMessageW(Control(id), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    POINT point{rect.left + 8, (rect.top + rect.bottom) / 2};
    ClientToScreen(Control(id), &point);
    return point;
  }
  // The control that has the keyboard focus, as the tester's own thread has it.
  int Focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0;
  }
  std::wstring WideText(int id) const {
    wchar_t text[4096] = {};
    SendMessageW(Control(id), WM_GETTEXT, sizeof text / sizeof *text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::wstring WideRow(int id, int row) const {
    std::wstring text(static_cast<std::size_t>(SendMessageW(Control(id), LB_GETTEXTLEN, row, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(SendMessageW(Control(id), LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  // Whether VALUE is shown within a while; a failure says what is shown instead.
  bool ShowsValue(const std::string& value) const {
    const bool shown = Eventually([&] { return Text(IDC_VALUE) == value; });
    if (!shown) ADD_FAILURE() << "the value is " << Text(IDC_VALUE) << ", not " << value;
    return shown;
  }
  // The list ID's first row shown, and how many rows it shows.
  int Top(int id) const { return static_cast<int>(SendMessageW(Control(id), LB_GETTOPINDEX, 0, 0)); }
  int VisibleRows(int id) const {
    RECT client{};
    GetClientRect(Control(id), &client);
    const auto height = static_cast<int>(SendMessageW(Control(id), LB_GETITEMHEIGHT, 0, 0));
    return height > 0 ? client.bottom / height : 0;
  }
  int Selected(int id) const { return static_cast<int>(SendMessageW(Control(id), LB_GETCURSEL, 0, 0)); }
  int Count(int id) const { return static_cast<int>(SendMessageW(Control(id), LB_GETCOUNT, 0, 0)); }
  // The row at the top of the list ID once it stands still: a person's
  // scroll may still be running when their input ends.
  std::string SettledTop(int id) const {
    std::string top = Row(id, Top(id));
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(150ms);
      const std::string now = Row(id, Top(id));
      if (now == top) break;
      top = now;
    }
    return top;
  }
  // Puts the keyboard focus in ID, as Tab would; no click, so nothing is picked.
  void Focus(int id) const {
    SetForegroundWindow(window_);
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
  }
  std::pair<DWORD, DWORD> Selection(int id) const {
    DWORD start = 0, end = 0;
    SendMessageW(Control(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  // The explanation's rows, "step<TAB>words", and which one is marked.
  std::vector<std::string> Rows(int& marked) const {
    const HWND list = Control(IDC_EXPLANATION);
    std::vector<std::string> rows;
    marked = -1;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::wstring row(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      row.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()))));
      rows.push_back(Narrow(row));
      if (SendMessageW(list, LB_GETITEMDATA, i, 0) == 1) marked = static_cast<int>(i);
    }
    return rows;
  }

 private:
  struct TSearch {
    DWORD process;
    HWND found;
  };
  // The tester's visible window with its title; a callback of the system's
  // own calling convention, which a lambda is not on 32-bit Windows.
  static BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<TSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (owner != search.process || !IsWindowVisible(window)) return TRUE;
    if (std::wstring(title).find(L"Filedata Tester") == std::wstring::npos) return TRUE;
    search.found = window;
    return FALSE;
  }
  HWND FindTesterWindow() const {
    TSearch search{process_.dwProcessId, nullptr};
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// Lets a script outside take a screenshot of the window as it stands:
// FILEDATA_TESTER_SHOT itself, or with SUFFIX before its ".png".
void OfferScreenshot(const std::string& suffix = "") {
  const char* shot = std::getenv("FILEDATA_TESTER_SHOT");
  if (!shot || !*shot) return;
  std::string png = shot;
  if (!suffix.empty() && png.size() > 4) png.insert(png.size() - 4, suffix);
  const std::string ready = png + ".ready", done = png + ".done";
  std::ofstream(ready) << "ready\n";
  EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(done); }, 30s)) << "no screenshot was taken";
}

// A person at the mouse and keyboard: each script of xdotool commands is run
// by the script that started this test, beside it, on the tester's display.
class TPerson {
 public:
  // Starts SCRIPT and returns at once: Done() waits for its end.
  void Starts(const std::string& script) {
    const char* shot = std::getenv("FILEDATA_TESTER_SHOT");
    ASSERT_TRUE(shot && *shot) << "no display to make input on (run by drive-tester.sh)";
    std::string base = shot;
    base.resize(base.size() - 4);
    path_ = base + "-input-" + std::to_string(++count_) + ".xdo";
    std::filesystem::remove(path_ + ".done");
    std::ofstream(path_ + ".part", std::ios::binary) << script;  // xdotool reads no CR
    std::filesystem::rename(path_ + ".part", path_);
  }
  void Done() { EXPECT_EQ(Status(60s), "0") << "xdotool failed on " << path_; }
  // Waits up to LIMIT for the script's end: xdotool's exit status, or
  // nothing when nobody ran it.
  std::string Status(Clock::duration limit) const {
    std::string status;
    Eventually([&] { return std::filesystem::exists(path_ + ".done"); }, limit);
    std::ifstream(path_ + ".done") >> status;
    return status;
  }
  void Does(const std::string& script) {
    Starts(script);
    Done();
    std::this_thread::sleep_for(100ms);  // the tester's own turn to handle the last event
  }
  static std::string At(POINT point) {
    return "mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  }
  static std::string Click(POINT point) { return At(point) + "sleep 0.2\nclick 1\nsleep 0.3\n"; }
  static std::string Keys(const std::string& keys, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "key " + keys + "\nsleep 0.15\n";
    return script;
  }

 private:
  std::string path_;
  int count_ = 0;
};

// Before any test: the display the tester's windows will be on, asked of
// the X server itself. A window of this program's own must show there
// within seconds; if it does not, no test could see the tester's either,
// and the reason is told at once instead of after each test's wait.
class TDisplayCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    char display[256] = {};
    ASSERT_GT(GetEnvironmentVariableA("DISPLAY", display, sizeof display), 0u)
        << "no display: run the test through drive-tester.sh, which gives it an X server";
    const std::string elsewhere = std::string("Wine's desktop for this prefix is not on display ") + display +
                                  ": a Wine session begun on another display, or on none, still runs for the prefix "
                                  "(cmake/wine-run.sh waits for such a session to end; wine started by hand does not)";
    const std::wstring title = L"FiledataDriveCheck" + std::to_wstring(GetCurrentProcessId());
    const HWND probe = CreateWindowExW(0, L"STATIC", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(probe, nullptr) << "this program cannot open a window (error " << GetLastError() << "). " << elsewhere;
    TPerson xServer;
    xServer.Starts("search --onlyvisible --name " + Narrow(title) + "\n");
    std::string status;
    // The window's own messages go on while the X server looks for it.
    Eventually([&] {
      for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
      status = xServer.Status(0s);
      return !status.empty();
    }, 15s);
    DestroyWindow(probe);
    ASSERT_FALSE(status.empty()) << "nothing beside the test answers its requests for input: run it through "
                                    "drive-tester.sh";
    ASSERT_EQ(status, "0") << "a window of this program does not show on the X server. " << elsewhere;
  }
};
const auto* const displayCheck = ::testing::AddGlobalTestEnvironment(new TDisplayCheck);

// The decimal separator of the user's regional settings, as the plug-in reads numbers.
std::string LocalDecimal() {
  wchar_t decimal[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  return Narrow(decimal);
}

class TesterDriveTest : public filedata::testing::ScratchFolderTest {};

TEST_F(TesterDriveTest, TheWindowReadsLiveAndExplainsWhy) {
  const std::string file = Write("reading.txt", "Sensor log\r\nTemp: 21.5 C\r\n");
  const std::string params = "FILENAME=" + file + "|LINE=2|START=7|LENGTH=4";
  const TTesterProcess tester(L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\" \"" + Wide(params) + L"\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";

  // The fields come from the plug-in's tables and the parameter text from them.
  EXPECT_EQ(tester.Text(IDC_FIELD_LABEL + 0), "&Filename");
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 0), file);
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 3), "4");
  EXPECT_NE(tester.Control(IDC_FIELD_BROWSE + 0), nullptr) << "the file name's editor is a file chooser";
  EXPECT_EQ(tester.Control(IDC_FIELD_BROWSE + 1), nullptr);
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), params);
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE) == "21.5"; })) << tester.Text(IDC_VALUE);
  EXPECT_EQ(tester.Text(IDC_STATUS), "Number, S_OK");
  EXPECT_NE(tester.Text(IDC_CHANGED).find("Last change at "), std::string::npos);
  EXPECT_EQ(tester.Text(IDC_NOTE), "") << "this build explains its readings";
  // The tester's package version and the plug-in's, and the words the host reads, each named.
  wchar_t title[256] = {};
  GetWindowTextW(tester.Window(), title, 256);
  EXPECT_EQ(Narrow(title), "Filedata Tester " FILEDATA_VERSION_TEXT " - Filedata plug-in " FILEDATA_VERSION_TEXT
                           " (version words 501 and 500)");
  // Copy says it copied, for a moment.
  SendMessageW(tester.Control(IDC_COPY), BM_CLICK, 0, 0);
  EXPECT_EQ(tester.Text(IDC_COPY), "Copied");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_COPY) == "&Copy"; }, 4s));

  int marked = -1;
  const std::vector<std::string> rows = tester.Rows(marked);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows.front().substr(0, 5), "pair\t");
  EXPECT_EQ(rows.back().substr(0, 7), "answer\t");
  ASSERT_GE(marked, 0);
  EXPECT_EQ(rows[static_cast<std::size_t>(marked)].substr(0, 7), "number\t") << "the number test decided it";
  OfferScreenshot();

  // A new value shows within the interval (a second).
  const auto rewritten = Clock::now();
  Write("reading.txt", "Sensor log\r\nTemp: 22.5 C\r\n");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE) == "22.5"; }, 5s)) << tester.Text(IDC_VALUE);
  EXPECT_LT(Clock::now() - rewritten, 3s) << "seen only after the interval";

  // An edit reads at once: a line the file lacks fails with its reason.
  tester.Type(IDC_FIELD_EDIT + 1, "9");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_STATUS) == "E_FAIL: List index out of bounds (8)"; }))
      << tester.Text(IDC_STATUS);
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=9|START=7|LENGTH=4");
  EXPECT_EQ(tester.Rows(marked).at(static_cast<std::size_t>(marked)).substr(0, 5), "line\t");

  // An empty field is left out of the parameter text, as a host leaves it.
  tester.Type(IDC_FIELD_EDIT + 1, "");
  tester.Type(IDC_FIELD_EDIT + 3, "");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_PARAMTEXT) == "FILENAME=" + file + "|START=7"; }))
      << tester.Text(IDC_PARAMTEXT);
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_STATUS) == "Text, S_OK"; })) << tester.Text(IDC_STATUS);
  EXPECT_EQ(tester.Text(IDC_VALUE), " log");

  // Tab goes from field to field in the order of the tables, then through
  // the tester's own controls; Escape closes the window.
  const int tabOrder[] = {IDC_FIELD_EDIT + 0, IDC_FIELD_BROWSE + 0, IDC_FIELD_EDIT + 1, IDC_FIELD_EDIT + 2,
                          IDC_FIELD_EDIT + 3, IDC_PARAMTEXT, IDC_COPY, IDC_INTERVAL, IDOK, IDC_EXPLANATION,
                          IDC_LINES, IDC_LINE_TEXT, IDC_TO_END, IDC_ABOUT, IDCANCEL};
  HWND at = tester.Control(tabOrder[0]);
  for (const int next : tabOrder) {
    EXPECT_EQ(GetDlgCtrlID(at), next);
    at = GetNextDlgTabItem(tester.Window(), at, FALSE);
  }
  PostMessageW(tester.Control(IDC_FIELD_EDIT + 0), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(Eventually([&] { return !IsWindow(tester.Window()); }, 5s)) << "Escape left the window open";
}

TEST_F(TesterDriveTest, PointingAtALineAndASpanSetsTheReadingUp) {
  const std::string file = Write("log.txt", "Sensor log\r\nTemp: 42.5\r\nTemp: 43.0\r\nTemp: 100.25\r\n");
  const TTesterProcess tester(L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\" \"FILENAME=" +
                              Wide(file) + L"|LINE=2|START=7|LENGTH=4\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  const auto valueIs = [&](const std::string& value) { return tester.ShowsValue(value); };
  ASSERT_TRUE(valueIs("42.5"));
  // The file's lines as the plug-in reads them; the reading's line and cut selected.
  EXPECT_EQ(SendMessageW(tester.Control(IDC_LINES), LB_GETCOUNT, 0, 0), 5) << "4 lines and the note past the last";
  EXPECT_EQ(tester.Row(IDC_LINES, 3), "4 | 0    Temp: 100.25");
  EXPECT_EQ(SendMessageW(tester.Control(IDC_LINES), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(tester.Text(IDC_LINE_TEXT), "Temp: 42.5");
  EXPECT_EQ(tester.Selection(IDC_LINE_TEXT), std::make_pair(DWORD{6}, DWORD{10}));

  // A click on the last line sets LINE=0 first, as a growing log wants;
  // the same cut there is fragile.
  tester.ClickRow(IDC_LINES, 3);
  ASSERT_TRUE(valueIs("100"));
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 1), "0");
  EXPECT_EQ(tester.Text(IDC_LINE_TEXT), "Temp: 100.25");
  EXPECT_NE(tester.Text(IDC_ADVICE).find("fragile cut: \"100.\" is part of the number \"100.25\""), std::string::npos)
      << tester.Text(IDC_ADVICE);
  EXPECT_EQ(tester.Text(IDC_STURDIER), "&Use START=7 LENGTH=-1");
  EXPECT_TRUE(IsWindowEnabled(tester.Control(IDC_FROM_END))) << "the last line can be counted from the end";
  OfferScreenshot("-pick");

  // The offered cut, and counting from the end.
  SendMessageW(tester.Control(IDC_STURDIER), BM_CLICK, 0, 0);
  ASSERT_TRUE(valueIs("100.25"));
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 3), "-1");
  EXPECT_FALSE(IsWindowVisible(tester.Control(IDC_STURDIER)));
  EXPECT_NE(tester.Text(IDC_PICK_NOTE).find("LINE=0 follows the last line"), std::string::npos);
  SendMessageW(tester.Control(IDC_FROM_END), BM_CLICK, 0, 0);
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FIELD_EDIT + 1) == "4"; })) << tester.Text(IDC_FIELD_EDIT + 1);
  SendMessageW(tester.Control(IDC_FROM_END), BM_CLICK, 0, 0);
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FIELD_EDIT + 1) == "0"; })) << tester.Text(IDC_FIELD_EDIT + 1);

  // A span the program selects is no choice; one dragged with the mouse
  // sets START and LENGTH; to the end, LENGTH=-1.
  SendMessageW(tester.Control(IDC_LINE_TEXT), EM_SETSEL, 0, 4);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 3), "-1");
  TPerson person;
  const auto drag = [&](int from, int to) {
    person.Does(TPerson::At(tester.ColumnPoint(IDC_LINE_TEXT, from)) + "mousedown 1\nsleep 0.2\n" +
                TPerson::At(tester.ColumnPoint(IDC_LINE_TEXT, to)) + "sleep 0.2\nmouseup 1\n");
  };
  drag(0, 4);
  ASSERT_TRUE(valueIs("Temp"));
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=0|START=1|LENGTH=4");
  drag(10, 12);
  ASSERT_TRUE(valueIs("25"));
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=0|START=11|LENGTH=-1");
  EXPECT_NE(tester.Text(IDC_ADVICE).find("fragile cut"), std::string::npos);

  // A field typed moves the selections back.
  tester.Type(IDC_FIELD_EDIT + 1, "3");
  tester.Type(IDC_FIELD_EDIT + 2, "1");
  tester.Type(IDC_FIELD_EDIT + 3, "4");
  ASSERT_TRUE(valueIs("Temp"));
  EXPECT_EQ(SendMessageW(tester.Control(IDC_LINES), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(tester.Selection(IDC_LINE_TEXT), std::make_pair(DWORD{0}, DWORD{4}));

  // The keyboard does the same: Shift+End in the line, Up in the list.
  SetForegroundWindow(tester.Window());
  SendMessageW(tester.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tester.Control(IDC_LINE_TEXT)), TRUE);
  tester.Keys({{VK_SHIFT, true}, {VK_END, true}, {VK_END, false}, {VK_SHIFT, false}});
  ASSERT_TRUE(valueIs("Temp: 43.0"));
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 3), "-1");
  SendMessageW(tester.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tester.Control(IDC_LINES)), TRUE);
  tester.Keys({{VK_UP, true}, {VK_UP, false}});
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FIELD_EDIT + 1) == "2"; })) << tester.Text(IDC_FIELD_EDIT + 1);

  // A file as PowerShell writes it, UTF-16LE with its mark: the line decoded,
  // a column a byte of the plug-in's text.
  tester.Type(IDC_FIELD_EDIT + 0, Write("ps.txt", filedata::testing::Utf16(u"Temp: 21.5 \u00B0C\r\n")));
  tester.Type(IDC_FIELD_EDIT + 1, "1");
  ASSERT_TRUE(valueIs("Temp: 21.5 ?C"));
  EXPECT_NE(tester.Text(IDC_FILE_NOTES).find("UTF-16LE"), std::string::npos) << tester.Text(IDC_FILE_NOTES);
  drag(6, 10);
  ASSERT_TRUE(valueIs("21.5"));
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 2), "7");
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 3), "4");
}

// Run under a comma locale (drive-tester.sh): a person at a person's pace,
// readings on the timer all along, the value in the user's own form.
TEST_F(TesterDriveTest, APersonsChoiceIsTheirs) {
  const std::string decimal = LocalDecimal();
  // The last number's whole part and its fraction; the numbers of one
  // width, so that a cut can read each of them whole.
  const auto log = [&](const char* whole, const char* fraction) {
    return "Sensor log\r\nTemp: 142" + decimal + "50 C\r\nTemp: 143" + decimal + "00 C\r\nTemp: " + whole + decimal +
           fraction + " C\r\n";
  };
  const std::string file = Write("log.txt", log("100", "25"));
  const TTesterProcess tester(L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\" \"FILENAME=" +
                              Wide(file) + L"|LINE=2|START=7|LENGTH=6\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  const auto valueIs = [&](const std::string& value) { return tester.ShowsValue(value); };
  ASSERT_TRUE(valueIs("142" + decimal + "5"));
  if (decimal != ".") {
    EXPECT_NE(tester.Text(IDC_STATUS).find("The plug-in hands the host 142.5"), std::string::npos)
        << tester.Text(IDC_STATUS);
    int marked = -1;
    EXPECT_NE(tester.Rows(marked).back().find("shown above as 142" + decimal + "5"), std::string::npos)
        << tester.Rows(marked).back();
  }
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=2|START=7|LENGTH=6") << "the plug-in's own form";
  TPerson person;

  // A click on the last line offers LINE=0 first.
  tester.Type(IDC_FIELD_EDIT + 3, "4");
  person.Does(TPerson::Click(tester.RowPoint(IDC_LINES, 3)));
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FIELD_EDIT + 1) == "0"; })) << tester.Text(IDC_FIELD_EDIT + 1);
  ASSERT_TRUE(valueIs("100"));
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(tester.Control(IDC_STURDIER)) != FALSE; })) << "a fragile cut";
  const RECT lineBefore = [&] {
    RECT rect{};
    GetWindowRect(tester.Control(IDC_LINE_TEXT), &rect);
    return rect;
  }();

  // A drag over "100,25", from its end back to its start, that lasts three
  // readings; the file changes on the way. The value follows the file, the
  // selection the mouse (a reading that selected its cut would move the
  // drag's anchor to the cut's start).
  std::string drag = TPerson::At(tester.ColumnPoint(IDC_LINE_TEXT, 12)) + "mousedown 1\n";
  for (int column = 11; column >= 6; --column) {
    drag += "sleep 0.6\n" + TPerson::At(tester.ColumnPoint(IDC_LINE_TEXT, column));
  }
  person.Starts(drag + "sleep 0.6\nmouseup 1\n");
  std::this_thread::sleep_for(1500ms);
  Write("log.txt", log("101", "75"));
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE) == "101"; }, 2s)) << "no reading while the mouse is held";
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 3), "4") << "no field changes while the mouse is held";
  person.Done();
  ASSERT_TRUE(valueIs("101" + decimal + "75"));
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=0|START=7|LENGTH=6");
  RECT lineAfter{};
  GetWindowRect(tester.Control(IDC_LINE_TEXT), &lineAfter);
  EXPECT_TRUE(EqualRect(&lineBefore, &lineAfter)) << "the line moved when the advice went";
  EXPECT_FALSE(IsWindowVisible(tester.Control(IDC_STURDIER)));

  // A reading whose line reads anew shows the same cut in it again.
  Write("log.txt", log("100", "50"));
  ASSERT_TRUE(valueIs("100" + decimal + "5"));
  EXPECT_EQ(tester.Selection(IDC_LINE_TEXT), std::make_pair(DWORD{6}, DWORD{12}));

  // Shift+Right at a person's pace, from a click: readings come between the keys.
  person.Does(TPerson::Click(tester.ColumnPoint(IDC_LINE_TEXT, 0)));
  std::this_thread::sleep_for(1200ms);
  EXPECT_EQ(tester.Selection(IDC_LINE_TEXT), std::make_pair(DWORD{0}, DWORD{0})) << "a reading moved the caret";
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 2), "7") << "a click is no choice";
  person.Does("keydown shift\n" + TPerson::Keys("Right", 4) + "sleep 1.2\n" + TPerson::Keys("Right", 2) +
              "keyup shift\n");
  ASSERT_TRUE(valueIs("Temp: "));
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=0|START=1|LENGTH=6");

  // Tab through every control: focus is no choice, no field changes.
  person.Does(TPerson::Click(tester.CenterOf(IDC_FIELD_EDIT + 0)));
  const std::string params = tester.Text(IDC_PARAMTEXT);
  const int tabOrder[] = {IDC_FIELD_BROWSE + 0, IDC_FIELD_EDIT + 1, IDC_FIELD_EDIT + 2, IDC_FIELD_EDIT + 3,
                          IDC_PARAMTEXT, IDC_COPY, IDC_INTERVAL, IDOK, IDC_EXPLANATION, IDC_LINES, IDC_LINE_TEXT,
                          IDC_FROM_END, IDC_TO_END, IDC_ABOUT, IDCANCEL, IDC_FIELD_EDIT + 0};
  for (const int next : tabOrder) {
    person.Does(TPerson::Keys("Tab", 1));
    EXPECT_TRUE(Eventually([&] { return tester.Focused() == next; }, 2s)) << "after Tab: " << tester.Focused();
    EXPECT_EQ(tester.Text(IDC_PARAMTEXT), params) << "Tab into " << next;
    if (next == IDC_LINE_TEXT) {
      EXPECT_EQ(tester.Selection(IDC_LINE_TEXT), std::make_pair(DWORD{0}, DWORD{6})) << "Tab selected all";
    }
  }

  // The offered cut, then typing: the keys go where the focus went, which
  // is no field.
  tester.Type(IDC_FIELD_EDIT + 2, "7");
  tester.Type(IDC_FIELD_EDIT + 3, "4");
  ASSERT_TRUE(Eventually([&] { return IsWindowVisible(tester.Control(IDC_STURDIER)) != FALSE; }));
  EXPECT_EQ(tester.Text(IDC_STURDIER), "&Use START=7 LENGTH=6");
  person.Does(TPerson::Click(tester.CenterOf(IDC_STURDIER)) + "type --delay 150 abc\n");
  ASSERT_TRUE(valueIs("100" + decimal + "5"));
  EXPECT_EQ(tester.Text(IDC_PARAMTEXT), "FILENAME=" + file + "|LINE=0|START=7|LENGTH=6");
  EXPECT_EQ(tester.Focused(), IDC_LINE_TEXT);
  OfferScreenshot("-person");
}

// Run under code page 932 (drive-tester.sh): a line of double-byte
// characters, whose second bytes may look like ASCII.
TEST_F(TesterDriveTest, DoubleByteCharactersStayWhole) {
  if (GetACP() != 932) GTEST_SKIP() << "needs code page 932; the ANSI code page is " << GetACP();
  // "温度: 21.5" in code page 932: 温 is 89 B7, 度 is 93 78 ("x" as its second byte).
  const std::string file = Write("jp.txt", "\x89\xB7\x93\x78: 21.5\r\n");
  const TTesterProcess tester(L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\" \"FILENAME=" +
                              Wide(file) + L"|LINE=1|START=2|LENGTH=2\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  EXPECT_TRUE(Eventually([&] { return tester.WideText(IDC_LINE_TEXT) == L"\u6E29\u5EA6: 21.5"; }));
  EXPECT_EQ(tester.Selection(IDC_LINE_TEXT), std::make_pair(DWORD{0}, DWORD{2}))
      << "a cut of bytes 2-3 touches both characters";
  TPerson person;
  person.Does(TPerson::Click(tester.ColumnPoint(IDC_LINE_TEXT, 1)) + "keydown shift\n" + TPerson::Keys("Right", 1) +
              "keyup shift\n");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_PARAMTEXT).find("|START=3|LENGTH=2") != std::string::npos; }))
      << tester.Text(IDC_PARAMTEXT);
  EXPECT_TRUE(Eventually([&] { return tester.WideText(IDC_VALUE) == L"\u5EA6"; }));
  tester.Type(IDC_FIELD_EDIT + 2, "1");
  tester.Type(IDC_FIELD_EDIT + 3, "");
  EXPECT_TRUE(Eventually([&] { return tester.WideText(IDC_VALUE) == L"\u6E29\u5EA6: 21.5"; }));
  int marked = -1;
  const std::vector<std::string> rows = tester.Rows(marked);
  ASSERT_GE(marked, 0);
  const std::wstring number = tester.WideRow(IDC_EXPLANATION, marked);
  EXPECT_NE(number.find(L"\"\u6E29\""), std::wstring::npos) << "the whole character is quoted: " << rows[marked];
  OfferScreenshot("-932");
}

// The monitor's DPI for the windows a test starts, as a person sets the
// display's scale (FILEDATA_TESTER_DPI: 144 for 150 %), set back after.
class TScale {
 public:
  TScale() {
    const char* dpi = std::getenv("FILEDATA_TESTER_DPI");
    if (!dpi || !*dpi) return;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) == 0;
    const DWORD value = static_cast<DWORD>(std::atoi(dpi));
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
  ~TScale() {
    if (!key_) return;
    if (had_) RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    else RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
  }
  TScale(const TScale&) = delete;
  TScale& operator=(const TScale&) = delete;

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

// A logger writing PATH as many programs do: it opens the file, appends a
// line and closes it, twice a second; each line says its own number, so
// that a row's line is known by its words.
class TLogger {
 public:
  // Its numbers written with DECIMAL, as the user's regional settings have it.
  TLogger(std::string path, int lines, std::string decimal) : path_(std::move(path)), decimal_(std::move(decimal)) {
    std::string start;
    for (int n = 1; n <= lines; ++n) start += Line(n) + "\r\n";
    std::ofstream(path_, std::ios::binary) << start;
    lines_ = lines;
    thread_ = std::thread([this] {
      while (!stop_) {
        std::this_thread::sleep_for(500ms);
        Append();
      }
    });
  }
  ~TLogger() {
    stop_ = true;
    thread_.join();
  }
  TLogger(const TLogger&) = delete;
  TLogger& operator=(const TLogger&) = delete;

  std::string Line(int n) const {
    char line[64];
    std::snprintf(line, sizeof line, "Temp: %02d%s%d C #%05d", 20 + n % 50 / 10, decimal_.c_str(), n % 10, n);
    return line;
  }
  int Lines() const { return lines_; }

 private:
  void Append() {
    const std::string line = Line(lines_ + 1) + "\r\n";
    // While a reading holds the file, the logger waits a moment, as a
    // logger that retries does.
    for (int attempt = 0; attempt < 20; ++attempt) {
      const HANDLE file = CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE) {
        std::this_thread::sleep_for(20ms);
        continue;
      }
      DWORD written = 0;
      WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
      CloseHandle(file);
      ++lines_;
      return;
    }
  }

  std::string path_;
  std::string decimal_;
  std::atomic<int> lines_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The line number a row of the line list shows first.
int NumberOf(const std::string& row) { return std::atoi(row.c_str()); }

// Run in every set-up (drive-tester.sh) and at 100 % and 150 %: on a log a
// logger appends to, no reading moves what a person is looking at.
TEST_F(TesterDriveTest, ReadingsNeverMoveWhatAPersonLooksAt) {
  const TScale scale;
  const std::string file = PathOf("live.log"), decimal = LocalDecimal();
  TLogger logger(file, 250, decimal);  // the first 100 lines, then the last 100: rows move on as lines come
  const TTesterProcess tester(L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\" \"FILENAME=" +
                              Wide(file) + L"|LINE=0|START=7|LENGTH=4\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  ASSERT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE).find(decimal) != std::string::npos; }))
      << tester.Text(IDC_VALUE);
  // Inside the screen's work area, whatever the scale.
  RECT frame{}, area{};
  GetWindowRect(tester.Window(), &frame);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_TRUE(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
              frame.bottom <= area.bottom)
      << "the window " << frame.left << "," << frame.top << "-" << frame.right << "," << frame.bottom
      << " is not inside the work area " << area.right << "x" << area.bottom;

  const auto endInView = [&] {
    const int last = tester.Count(IDC_LINES) - 2;  // the row before the one past the last line
    return tester.Selected(IDC_LINES) == last && last >= tester.Top(IDC_LINES) &&
           last < tester.Top(IDC_LINES) + tester.VisibleRows(IDC_LINES);
  };
  const auto newest = [&] { return NumberOf(tester.Row(IDC_LINES, tester.Selected(IDC_LINES))); };
  const auto where = [&] {
    return "row " + std::to_string(tester.Selected(IDC_LINES)) + " selected, " + std::to_string(tester.Top(IDC_LINES)) +
           " at the top, " + std::to_string(tester.VisibleRows(IDC_LINES)) + " shown of " +
           std::to_string(tester.Count(IDC_LINES));
  };
  // LINE=0 with the end in view: the list follows the end as lines come.
  const int first = newest();
  std::this_thread::sleep_for(3200ms);
  EXPECT_GE(newest(), first + 4) << "the newest line is not selected";
  EXPECT_TRUE(endInView()) << "the list stopped following the end: " << where();

  TPerson person;
  // The wheel in the line list and in the Why list, then three readings,
  // whose answers change: the same line stays at the top, and the same step.
  tester.Focus(IDC_LINES);
  person.Does(TPerson::At(tester.CenterOf(IDC_LINES)) + "click 4\nsleep 0.2\nclick 4\nsleep 0.2\nclick 4\nsleep 0.2\nclick 4\n");
  const std::string wheeled = tester.SettledTop(IDC_LINES);
  EXPECT_FALSE(endInView()) << "the wheel did not move the list";
  tester.Focus(IDC_EXPLANATION);
  person.Does(TPerson::At(tester.CenterOf(IDC_EXPLANATION)) + "click 5\nsleep 0.2\nclick 5\nsleep 0.2\nclick 5\n");
  tester.SettledTop(IDC_EXPLANATION);
  const int why = tester.Top(IDC_EXPLANATION);
  EXPECT_GT(why, 0) << "the wheel did not move the Why list";
  const auto heights = [&] {
    std::string h;
    for (int i = 0; i < tester.Count(IDC_EXPLANATION); ++i) {
      h += std::to_string(SendMessageW(tester.Control(IDC_EXPLANATION), LB_GETITEMHEIGHT, i, 0)) + " ";
    }
    RECT c{};
    GetClientRect(tester.Control(IDC_EXPLANATION), &c);
    return h + "client " + std::to_string(c.right) + "x" + std::to_string(c.bottom);
  };
  const std::string whyRows = heights();
  std::this_thread::sleep_for(3200ms);
  EXPECT_EQ(tester.Row(IDC_LINES, tester.Top(IDC_LINES)), wheeled) << "a reading moved the list";
  EXPECT_EQ(tester.Top(IDC_EXPLANATION), why) << "a reading moved the Why list: " << whyRows << " then " << heights();

  // The scroll bar's arrow, held over a reading: the list runs up while it is.
  RECT list{}, client{};
  GetWindowRect(tester.Control(IDC_LINES), &list);
  GetClientRect(tester.Control(IDC_LINES), &client);
  POINT inside{0, 0};
  ClientToScreen(tester.Control(IDC_LINES), &inside);
  const int bar = list.right - (inside.x + client.right) - (inside.x - list.left);  // its width, the border aside
  const POINT arrow{inside.x + client.right + bar / 2, inside.y + bar / 2};
  person.Does(TPerson::At(arrow) + "mousedown 1\nsleep 1.3\nmouseup 1\n");
  const std::string dragged = tester.SettledTop(IDC_LINES);
  EXPECT_NE(dragged, wheeled) << "the scroll bar did not move the list";
  std::this_thread::sleep_for(3200ms);
  EXPECT_EQ(tester.Row(IDC_LINES, tester.Top(IDC_LINES)), dragged) << "a reading moved the list";

  // A click on a row, as a person does it: look, pause, click where it was.
  const int looked = tester.Top(IDC_LINES) + 2;
  const int line = NumberOf(tester.Row(IDC_LINES, looked));
  const POINT seen = tester.RowPoint(IDC_LINES, looked);
  std::this_thread::sleep_for(700ms);
  person.Does(TPerson::Click(seen));
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FIELD_EDIT + 1) == std::to_string(line); }, 3s))
      << "the click set LINE=" << tester.Text(IDC_FIELD_EDIT + 1) << ", the row seen was line " << line;
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_LINE_TEXT) == logger.Line(line); }, 3s))
      << tester.Text(IDC_LINE_TEXT);

  // End in the list: the newest line, counted from the end, and the list
  // follows the end again.
  tester.Focus(IDC_LINES);
  person.Does(TPerson::Keys("End", 1));
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FIELD_EDIT + 1) == "0"; }, 3s))
      << "End set LINE=" << tester.Text(IDC_FIELD_EDIT + 1);
  std::this_thread::sleep_for(3200ms);
  EXPECT_TRUE(endInView()) << "the list does not follow the end after End: " << where();
  EXPECT_GE(newest(), logger.Lines() - 3) << "the selected line is not the newest";

  // Held by another program: the line panel says why, in the Why list's
  // words, and the lines come back by themselves once it lets go.
  {
    const std::string top = tester.Row(IDC_LINES, tester.Top(IDC_LINES));
    const HANDLE held = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FILE_NOTES).find("another program has it open") !=
                                        std::string::npos; }, 4s))
        << tester.Text(IDC_FILE_NOTES);
    EXPECT_EQ(tester.Text(IDC_FILE_NOTES).find("its lines show here by themselves at the next reading after the "
                                               "other program lets go of the file"),
              0u);
    EXPECT_EQ(tester.Row(IDC_LINES, tester.Top(IDC_LINES)), top) << "the lines shown stay while the file is held";
    CloseHandle(held);
  }
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_FILE_NOTES).find("another program") == std::string::npos; }, 4s));
  EXPECT_TRUE(Eventually([&] { return newest() >= logger.Lines() - 3; }, 4s));
  EXPECT_TRUE(endInView()) << "the list stopped following the end when the file was let go: " << where();

  // Maximized and restored, the selected line is still in view.
  PostMessageW(tester.Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  std::this_thread::sleep_for(800ms);
  PostMessageW(tester.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  std::this_thread::sleep_for(800ms);
  EXPECT_TRUE(endInView()) << "the selected line left the view on Restore: " << where();
  const char* lang = std::getenv("LANG");
  const char* dpi = std::getenv("FILEDATA_TESTER_DPI");
  OfferScreenshot("-live-" + std::string(lang ? lang : "C").substr(0, 2) + "-" + (dpi ? dpi : "96"));
}

TEST_F(TesterDriveTest, AGigabyteFileShowsTheLinesThePlugInReads) {
  // Rows at both ends of a hole of zeros: the first zero ends the text, so
  // the rows after the hole are never read, and the last row before it is
  // the one LINE=0 answers with.
  const auto rows = [](const char* name, int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += name + std::to_string(i) + "\r\n";
    return lines;
  };
  const std::uint64_t size = 1ull << 30;
  const std::string start = rows("row ", 40000), end = rows("end ", 30000);
  const std::string file = WriteSparse("big.txt", start, size);
  {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(size - end.size()));
    out << end;
  }
  const TTesterProcess tester(L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\" \"FILENAME=" +
                              Wide(file) + L"|LINE=2\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE) == "row 2"; })) << tester.Text(IDC_VALUE);
  ASSERT_EQ(SendMessageW(tester.Control(IDC_LINES), LB_GETCOUNT, 0, 0), 100 + 1 + 100 + 2)
      << "the first lines, the lines left out, the last lines before the zero, the zero, the note past them";
  EXPECT_EQ(tester.Row(IDC_LINES, 0), "1        row 1");
  EXPECT_NE(tester.Row(IDC_LINES, 100).find("lines 101-39900 are not listed"), std::string::npos)
      << tester.Row(IDC_LINES, 100);
  EXPECT_EQ(tester.Row(IDC_LINES, 101), "39901    row 39901");
  EXPECT_EQ(tester.Row(IDC_LINES, 200), "40000 | 0 row 40000") << "the line LINE=0 answers with";
  const std::string zero = "a zero byte at byte " + std::to_string(start.size() + 1) + " ends the text";
  EXPECT_NE(tester.Row(IDC_LINES, 201).find(zero), std::string::npos) << tester.Row(IDC_LINES, 201);
  EXPECT_NE(tester.Text(IDC_FILE_NOTES).find(zero), std::string::npos) << tester.Text(IDC_FILE_NOTES);
  EXPECT_NE(tester.Text(IDC_FILE_NOTES).find("the text has 40000 lines"), std::string::npos);

  // LINE=0 answers with the last row before the zero, listed as such, and
  // said under the value, in bold.
  tester.Type(IDC_FIELD_EDIT + 1, "0");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE) == "row 40000"; })) << tester.Text(IDC_VALUE);
  EXPECT_EQ(tester.Text(IDC_WARNING).find(zero), 0u) << tester.Text(IDC_WARNING);
  EXPECT_NE(tester.Text(IDC_WARNING).find("LINE=0 answers with the last line before it, not with the file's last line"),
            std::string::npos);
  OfferScreenshot("-zero");
  EXPECT_EQ(SendMessageW(tester.Control(IDC_LINES), LB_GETCURSEL, 0, 0), 200);
  EXPECT_EQ(tester.Text(IDC_LINE_TEXT), "row 40000");
}

// Started without a parameter text, as the Start menu starts it: on the
// sample installed beside it, with a cut that reads a number; without one,
// with what to do rather than the host's "Invalid Arguments" in large type.
TEST_F(TesterDriveTest, AFirstStartOpensOnTheSampleOrSaysWhatToDo) {
  const std::wstring dll = L"--dll \"" + BesideMe("QeltGen_Filedata.dll").wstring() + L"\"";
  {
    const TTesterProcess tester(dll);
    ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
    EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_STATUS).find("To begin, choose the file to read") == 0; }))
        << tester.Text(IDC_STATUS);
    EXPECT_EQ(tester.Text(IDC_VALUE), "");
    EXPECT_NE(tester.Text(IDC_STATUS).find("; until then the host shows \"Invalid Arguments\""), std::string::npos);
  }
  const std::filesystem::path sample = BesideMe("sample");
  std::filesystem::create_directories(sample);
  std::ofstream(sample / "temp.txt", std::ios::binary) << "Sensor log\r\nTemp: 21.0 C\r\nTemp: 42.5 C\r\n";
  {
    const TTesterProcess tester(dll);
    ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
    EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_STATUS).find("Number, S_OK") == 0; }))
        << tester.Text(IDC_STATUS);
    EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 0), (sample / "temp.txt").string());
  }
  std::filesystem::remove_all(sample);
}

TEST_F(TesterDriveTest, AnOlderPlugInStillShowsTheValueAndSaysWhyTheStepsAreMissing) {
  const std::string file = Write("older.txt", "Temp: 21.5 C\r\n");
  const TTesterProcess tester(L"--dll \"" + BesideMe("older_plugin.dll").wstring() + L"\" \"FILENAME=" + Wide(file) +
                              L"\"");
  ASSERT_NE(tester.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  EXPECT_NE(tester.Text(IDC_NOTE).find("cannot explain its readings"), std::string::npos) << tester.Text(IDC_NOTE);
  EXPECT_EQ(tester.Text(IDC_FIELD_EDIT + 0), "MyTestFile.txt") << "the fields start from the plug-in's defaults";
  tester.Type(IDC_FIELD_EDIT + 0, file);
  tester.Type(IDC_FIELD_EDIT + 3, "");
  tester.Type(IDC_FIELD_EDIT + 2, "7");
  EXPECT_TRUE(Eventually([&] { return tester.Text(IDC_VALUE) == "21.5 C"; })) << tester.Text(IDC_VALUE);
  EXPECT_EQ(tester.Text(IDC_STATUS), "Text, S_OK");
  int marked = -1;
  EXPECT_TRUE(tester.Rows(marked).empty()) << "no steps to show";
  EXPECT_NE(tester.Text(IDC_FILE_NOTES).find("cannot show the file's lines"), std::string::npos);

  // The build before the file view: the steps, but no lines.
  SetEnvironmentVariableW(L"FILEDATA_OLDER_EXPLAINS", L"1");
  const TTesterProcess explaining(L"--dll \"" + BesideMe("older_plugin.dll").wstring() + L"\" \"FILENAME=" +
                                  Wide(file) + L"|START=7|LENGTH=4\"");
  SetEnvironmentVariableW(L"FILEDATA_OLDER_EXPLAINS", nullptr);
  ASSERT_NE(explaining.Window(), nullptr) << "no window titled \"Filedata Tester\"";
  EXPECT_TRUE(Eventually([&] { return explaining.Text(IDC_VALUE) == "21.5"; })) << explaining.Text(IDC_VALUE);
  EXPECT_FALSE(explaining.Rows(marked).empty());
  EXPECT_EQ(explaining.Text(IDC_NOTE), "");
  EXPECT_NE(explaining.Text(IDC_FILE_NOTES).find("cannot show the file's lines"), std::string::npos);
  EXPECT_EQ(SendMessageW(explaining.Control(IDC_LINES), LB_GETCOUNT, 0, 0), 0);
}

}  // namespace
