/*
 * Shows each explain step of a reading as one row of an owner-drawn list, with the step's name in
 * a fixed column and its words wrapped beside it. Show builds the rows, notes the deciding step
 * and the answer's kind, and calls Fill only when something changed. Fill rebuilds the list from
 * rows_, which Measure and Draw read for each item's height and paint, so rows_ must be set before
 * Fill adds items. The top row that Fill leaves in placedTop_ lets the next Show tell a person's
 * scrolling from its own.
 */
#include "tools/tester/WhyList.h"

#include <algorithm>

#include "tools/common/QueryOutcome.h"
#include "tools/common/win32/WideText.h"
#include "tools/tester/ReadingWords.h"
#include "tools/tester/TesterResources.h"

namespace filedata::tester {

using tool::Wide;

namespace {
// The width of the name column; each row's words begin at X of this.
constexpr int kStepColumn = 56;  // dialog units
constexpr int kPadding = 2;
constexpr wchar_t kMark[] = L"\u00BB ";  // before the deciding step
}  // namespace

void TWhyList::Show(const tool::TExplained& reading, const std::string& params,
                    const std::optional<std::string>& localValue) {
  std::vector<TRow> rows;
  for (const tool::TExplainStep& step : reading.Steps) rows.push_back({Wide(step.Step), Wide(step.Detail)});
  // The steps write numbers as the plug-in does; the value above follows
  // the user's regional settings, and the answer's row says so.
  if (localValue && !rows.empty() && reading.Steps.back().Step == "answer") {
    rows.back().Detail += Wide(" (shown above as " + *localValue + ", as your regional settings write it)");
  }
  const std::size_t deciding = DecidingStep(reading);
  const std::string kind = AnswerKind(reading.Outcome);
  const HWND list = Control(IDC_EXPLANATION);
  // A top row other than the one the last fill left means someone scrolled since then.
  if (SendMessageW(list, LB_GETTOPINDEX, 0, 0) != placedTop_) personPlaced_ = true;
  if (params != params_) personPlaced_ = false;  // a person's own change
  params_ = params;
  // kind_ starts empty, so a first reading of any non-empty kind counts as a change of kind.
  const bool toDeciding = kind != kind_ && !personPlaced_;
  kind_ = kind;
  // Each reading explains anew; the list changes only when the words do,
  // so that it does not flicker.
  if (deciding == decidingRow_ && rows == rows_ && SendMessageW(list, LB_GETCOUNT, 0, 0) == LRESULT(rows.size()) &&
      !toDeciding) {
    // Same words but a different item count still refills, so the list always holds exactly rows_.
    return;
  }
  rows_ = std::move(rows);
  decidingRow_ = deciding;
  Fill(toDeciding);
}

void TWhyList::OnResized() {
  RECT list;
  GetClientRect(Control(IDC_EXPLANATION), &list);
  // Each row's height is measured as its item is added, so only a width change since the last fill
  // needs the rows put in anew.
  if (list.right != listWidth_ && !rows_.empty()) Fill(false);
}

void TWhyList::Fill(bool toDeciding) {
  const HWND list = Control(IDC_EXPLANATION);
  RECT client;
  GetClientRect(list, &client);
  listWidth_ = client.right;
  // Read before the reset, which would send the list back to its first row.
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  // Off so that emptying and refilling the list paints nothing in between.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::wstring text = rows_[i].Step + L"\t" + rows_[i].Detail;
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), i == decidingRow_ ? 1 : 0);
  }
  // Drawn again before it is placed: turning drawing back on moves a list
  // whose last rows would not fill its page.
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Where it stood, unless the deciding step is to be shown and is out of
  // view there.
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
  if (toDeciding && !rows_.empty()) {
    RECT row{};
    // The rect is in the list's client coordinates, so a top above 0 or a bottom past the client's
    // height is partly or wholly out of view.
    SendMessageW(list, LB_GETITEMRECT, decidingRow_, reinterpret_cast<LPARAM>(&row));
    if (row.top < 0 || row.bottom > client.bottom) SendMessageW(list, LB_SETTOPINDEX, decidingRow_, 0);
  }
  // Kept so that Show can tell a later scroll by a person from this placement.
  placedTop_ = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void TWhyList::Measure(MEASUREITEMSTRUCT& item) const {
  // The list can ask about items that rows_ does not hold; those keep the height the list gave.
  if (item.itemID >= rows_.size()) return;
  const HWND list = Control(IDC_EXPLANATION);
  RECT client;
  GetClientRect(list, &client);
  // The words get the client width less the name column and a padding on each side, but never less
  // than X(40).
  const int detailWidth = std::max<int>(client.right - X(kStepColumn) - 2 * X(kPadding), X(40));
  const HDC dc = GetDC(list);
  const HGDIOBJ previous = SelectObject(dc, Fonts().Text);
  RECT rect{0, 0, detailWidth, 0};
  const std::wstring& detail = rows_[item.itemID].Detail;
  DrawTextW(dc, detail.c_str(), static_cast<int>(detail.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(list, dc);
  // A list box item can be at most 255 pixels high, so longer words are cut off at the bottom.
  item.itemHeight = static_cast<UINT>(std::min(rect.bottom + 2 * Y(kPadding), 255L));
}

void TWhyList::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.itemID >= rows_.size()) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool deciding = item.itemID == decidingRow_;
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // Only the deciding row's name is bold; its words at 160 go back to the plain font.
  const HGDIOBJ previous = SelectObject(dc, deciding ? Fonts().Bold : Fonts().Text);
  const TRow& row = rows_[item.itemID];
  const std::wstring step = deciding ? kMark + row.Step : row.Step;
  RECT stepRect = item.rcItem;
  stepRect.left += X(kPadding);
  stepRect.top += Y(kPadding);
  stepRect.right = item.rcItem.left + X(kStepColumn);
  DrawTextW(dc, step.c_str(), static_cast<int>(step.size()), &stepRect, DT_NOPREFIX | DT_SINGLELINE | DT_END_ELLIPSIS);
  SelectObject(dc, Fonts().Text);
  RECT detailRect = item.rcItem;
  detailRect.left += X(kStepColumn);
  detailRect.top += Y(kPadding);
  detailRect.right -= X(kPadding);
  DrawTextW(dc, row.Detail.c_str(), static_cast<int>(row.Detail.size()), &detailRect, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, previous);
  // Drawn last so the focus outline lies over the row's fill and text.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

}  // namespace filedata::tester
