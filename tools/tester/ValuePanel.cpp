/*
 * Shows a reading's value in large type with its status, the warning when a zero byte cut the text
 * short, the time of the last change, and a chart of the numbers read for one parameter text. Show
 * is called for every reading. It rewrites the value and status only when the outcome or the
 * greeting differs from what is shown, but it adds a point to the chart each time. Place lays the
 * controls out downward from a top edge and returns where the next part may start. DrawPlot paints
 * the owner-drawn chart from the history, with its scale in the user's decimal separator.
 */
#include "tools/tester/ValuePanel.h"

#include <algorithm>
#include <cstdio>

#include "descriptor/DescriptorTables.h"
#include "tools/common/win32/WideText.h"
#include "tools/tester/TesterResources.h"

namespace filedata::tester {

using tool::Wide;

namespace {
using namespace dialog_unit;
// Heights are given in the units that Y converts, the scale's width in those of X.
constexpr int kValueHeight = 26;
constexpr int kStatusLines = 2;
constexpr int kWarningLines = 3;
constexpr int kScaleWidth = 28;

// The time of day, as the reading's last change is shown.
std::wstring TimeOfDay() {
  // wsprintfW with %02u writes 9:05:03 as "09:05:03"; 16 characters hold those eight and the
  // terminator.
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[16];
  wsprintfW(text, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  return text;
}

// Taken from the tick count, which a change to the clock does not move.
double Seconds() { return static_cast<double>(GetTickCount64()) / 1000.0; }

// A number of the chart's scale, short.
std::wstring ScaleText(double value, const std::string& decimal) {
  char text[32];
  // %.6g keeps six significant digits: 1234567 prints as "1.23457e+06", 0.5 as "0.5".
  std::snprintf(text, sizeof text, "%.6g", value);
  return Wide(LocalNumber(text, decimal));
}
}  // namespace

void TValuePanel::SetFonts() {
  SendDlgItemMessageW(Dialog(), IDC_VALUE, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Value), TRUE);
  SendDlgItemMessageW(Dialog(), IDC_WARNING, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Bold), TRUE);
  SendDlgItemMessageW(Dialog(), IDC_STATUS, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Text), TRUE);
}

void TValuePanel::Show(const tool::TExplained& reading, const std::string& params, const std::wstring& greeting) {
  const TQueryOutcome& outcome = reading.Outcome;
  // shown_ is empty before the first reading, so the first one always shows. "Last change" moves
  // only when the outcome or the greeting changes.
  if (!shown_ || !(*shown_ == outcome) || greeting != greeting_) {
    ShowValue(outcome, greeting);
    SetDlgItemTextW(Dialog(), IDC_CHANGED, (L"Last change at " + TimeOfDay()).c_str());
    shown_ = outcome;
    greeting_ = greeting;
  }
  SetText(IDC_WARNING, Wide(CutShortWarning(reading)));
  // The chart holds the readings of one parameter text.
  if (params != params_) history_.Clear();
  params_ = params;
  now_ = Seconds();
  // Only a successful number gets a value; any other reading adds its time with no number.
  const bool number = outcome.Result == hr::Ok && outcome.ValueKind == descriptor::kNumberKind;
  history_.Add(now_, number ? std::optional<double>(outcome.Number) : std::nullopt);
  InvalidateRect(Control(IDC_PLOT), nullptr, TRUE);
}

void TValuePanel::ShowValue(const TQueryOutcome& outcome, const std::wstring& greeting) {
  // A failed reading shows "-". When the number has a local form, the large type takes it and the
  // status names what the host is handed: with ",", "100.25" shows as "100,25".
  std::string value = outcome.Result != hr::Ok ? "-" : ValueWords(outcome);
  std::string status = StatusWords(outcome);
  if (const auto local = LocalValue(outcome)) {
    status += "; shown as your regional settings write numbers. The plug-in hands the host " + value +
              ", as the parameter text and the steps below write numbers";
    value = *local;
  }
  // A first start has chosen no file yet: what to do, not an error in large type.
  const std::wstring shown = greeting.empty() ? Wide(value) : std::wstring();
  if (!greeting.empty()) {
    // The greeting replaces the status and says what the host would show meanwhile.
    status = tool::Ansi(greeting) + (outcome.Result == hr::Ok ? "; until then the host shows \"" + value + "\""
                                                               : "; until then the host's reading fails");
  }
  SetDlgItemTextW(Dialog(), IDC_VALUE, shown.c_str());
  SetDlgItemTextW(Dialog(), IDC_STATUS, Wide(status).c_str());
}

std::optional<std::string> TValuePanel::LocalValue(const TQueryOutcome& outcome) const {
  // Nothing for a failure, for anything but a number, or when the user's separator is ".", where
  // both forms are alike.
  if (outcome.Result != hr::Ok || outcome.ValueKind != descriptor::kNumberKind || decimal_ == ".") return std::nullopt;
  return LocalNumber(ValueWords(outcome), decimal_);
}

int TValuePanel::Place(int left, int width, int top) {
  using tester::Place;
  // The value takes three fifths of the width; the chart takes the rest after the gap and reaches
  // down past the line with the time of the last change.
  const int text = Y(kTextHeight), valueWidth = width * 3 / 5, gap = X(kGap);
  int y = top;
  // The chart beside the value and the time of its last change.
  Place(Control(IDC_VALUE), left, y, valueWidth, Y(kValueHeight));
  Place(Control(IDC_PLOT), left + valueWidth + gap, y, width - valueWidth - gap, Y(kValueHeight) + text + Y(2));
  y += Y(kValueHeight);
  Place(Control(IDC_CHANGED), left, y, valueWidth, text);
  y += text + Y(2);
  // Rooms of their own, so that a long status or warning wraps and the
  // list under them stays put.
  Place(Control(IDC_STATUS), left, y, width, kStatusLines * text);
  y += kStatusLines * text;
  Place(Control(IDC_WARNING), left, y, width, kWarningLines * text);
  FitText(IDC_WARNING);
  return y + kWarningLines * text + Y(2);
}

void TValuePanel::DrawPlot(const DRAWITEMSTRUCT& item) const {
  const HDC dc = item.hDC;
  RECT area = item.rcItem;
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const int scale = X(kScaleWidth);
  // The chart lies right of the scale column, framed, then drawn two pixels inside the frame.
  RECT chart{area.left + scale, area.top + 1, area.right - 1, area.bottom - 1};
  FrameRect(dc, &chart, GetSysColorBrush(COLOR_BTNSHADOW));
  InflateRect(&chart, -2, -2);
  const TPlot plot = PlotOf(history_, now_, chart.right - chart.left, chart.bottom - chart.top);
  const HGDIOBJ font = SelectObject(dc, Fonts().Dialog);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (plot.Empty()) {
    DrawTextW(dc, L"no number to chart", -1, &chart, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, font);
    return;
  }
  // The scale: the highest reading at the top, the lowest at the bottom.
  RECT top{area.left, chart.top - 2, chart.left - 4, chart.top + Y(kTextHeight)};
  RECT bottom{area.left, chart.bottom - Y(kTextHeight) + 2, chart.left - 4, chart.bottom + 2};
  DrawTextW(dc, ScaleText(plot.High, decimal_).c_str(), -1, &top, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  DrawTextW(dc, ScaleText(plot.Low, decimal_).c_str(), -1, &bottom, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  const HPEN pen = CreatePen(PS_SOLID, std::max(1, X(1) / 2), GetSysColor(COLOR_HIGHLIGHT));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_HIGHLIGHT));
  const int dot = std::max(2, X(1));
  // Each run is drawn as its own line, so nothing joins one run to the next.
  for (const std::vector<TPlotPoint>& run : plot.Runs) {
    for (std::size_t i = 0; i < run.size(); ++i) {
      const int x = chart.left + run[i].X, y = chart.top + run[i].Y;
      if (i == 0) MoveToEx(dc, x, y, nullptr);
      else LineTo(dc, x, y);
      Ellipse(dc, x - dot, y - dot, x + dot + 1, y + dot + 1);
      MoveToEx(dc, x, y, nullptr);
    }
  }
  // The old objects go back before the pen is deleted, so it is no longer selected into the device
  // context.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, font);
}

}  // namespace filedata::tester
