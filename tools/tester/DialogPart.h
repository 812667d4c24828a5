#pragma once
// What every part of the tester's window stands on: the dialog whose
// controls it owns (found by their identifiers), its sizes in dialog units,
// which follow the font and the monitor's DPI, the fonts the window made,
// and the texts that keep a room of their own whatever their words.
#include <windows.h>

#include <string>

namespace filedata::tester {

// The window's fonts beyond the dialog's own, made anew when the DPI changes.
struct TTesterFonts {
  HFONT Value = nullptr;  // the value in large type
  HFONT Bold = nullptr;   // what decides or warns
  HFONT Mono = nullptr;   // the file's lines, one byte a column where the code page allows
  HFONT Dialog = nullptr; // the dialog's own
  HFONT Text = nullptr;   // the dialog's, of a face that holds the code page's characters: the plug-in's words
};

// Sizes every part lays its controls out by, in dialog units: a quarter of
// the font's average width, an eighth of its height.
namespace dialog_unit {
inline constexpr int kMargin = 7;
inline constexpr int kGap = 4;
inline constexpr int kRowHeight = 14;  // a field or a button
inline constexpr int kTextHeight = 8;  // a line of text
inline constexpr int kButtonWidth = 50;
inline constexpr int kListMinimum = 60;  // the least height of a list
}  // namespace dialog_unit

class TDialogPart {
 public:
  void Attach(HWND dialog, const TTesterFonts& fonts) {
    dialog_ = dialog;
    fonts_ = &fonts;
  }

 protected:
  HWND Dialog() const { return dialog_; }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  const TTesterFonts& Fonts() const { return *fonts_; }
  int X(int dialogUnits) const;
  int Y(int dialogUnits) const;
  // Sets the read-only text ID when it changes, with a vertical scroll bar
  // only when its words do not fit its room.
  void SetText(int id, const std::wstring& text) const;
  void FitText(int id) const;

 private:
  HWND dialog_ = nullptr;
  const TTesterFonts* fonts_ = nullptr;
};

void Place(HWND control, int x, int y, int width, int height);
// The height CONTROL's words take, wrapped at WIDTH pixels, in its font.
int TextHeight(HWND control, int width);
// The width of CONTROL's words on one line, without a mnemonic's "&".
int TextWidth(HWND control);
// The width of one character of FONT, a fixed-pitch one, on CONTROL.
int CharacterWidth(HWND control, HFONT font);

}  // namespace filedata::tester
