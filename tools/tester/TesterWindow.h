#pragma once
// The tester's main window: the plug-in's own parameter editor, the
// parameter text it makes, a reading at once and then every few seconds,
// shown in three parts that own their controls: the value with its chart,
// the steps of the query that explain it, and the file's lines to pick
// the reading from.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/Description.h"
#include "tools/common/Explain.h"
#include "tools/plugin-host/LoadedPlugIn.h"
#include "tools/tester/DialogPart.h"
#include "tools/tester/LinePicker.h"
#include "tools/tester/ParamFields.h"
#include "tools/tester/ValuePanel.h"
#include "tools/tester/WhyList.h"

namespace filedata::tester {

class TTesterWindow final : public TDialogPart, private TLinePicker::TTarget {
 public:
  // PLUGIN is asked for every reading and its explanation; DESCRIPTION is
  // what it told about itself; PARAMS fill the fields as PLUGIN reads them
  // (none: the plug-in's defaults do); PLUGINVERSION is the version of the
  // package the plug-in's file comes from, when it says.
  TTesterWindow(host::TLoadedPlugIn& plugIn, tool::TDescription description, const std::optional<std::string>& params,
                std::string pluginVersion);
  TTesterWindow(const TTesterWindow&) = delete;
  TTesterWindow& operator=(const TTesterWindow&) = delete;
  ~TTesterWindow() override;

  // Shows the window until it is closed.
  void Run(HINSTANCE instance);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnCommand(WORD id, WORD code);
  void OnSize(WPARAM kind);

  // TesterLayout.cpp
  void CreateFieldRows();
  void CreateFonts();
  void Layout();
  // Opened inside the screen's work area, however large the fonts make it.
  void FitWorkArea();
  void MinimumSize(MINMAXINFO& info) const;
  int PlaceFieldRows(TParamTable table, int top, int width);
  bool HasAdvanced() const;

  // TLinePicker::TTarget
  void SetFields(const std::vector<std::pair<TQueryKey, std::string>>& values) override;
  void ButtonChanged() override { Layout(); }

  void ShowAbout() const;  // AboutBox.cpp
  void Read();
  // The words for a first start that has chosen no file yet; empty once one is.
  std::wstring Greeting() const;
  // The fields' help with the plug-in's words on their defaults, once.
  void ShowFieldHelp(const tool::TExplained& explained);
  void RestartTimer();
  void Browse(std::size_t field);
  void CopyParamText();
  std::vector<std::string> Values() const;
  // The fields' first values: PARAMS as the plug-in reads it, else the defaults.
  std::vector<std::string> InitialValues(const std::optional<std::string>& params);

  host::TLoadedPlugIn& plugIn_;
  const tool::TDescription description_;
  const std::string pluginVersion_;
  const std::vector<TParamField> fields_;
  const bool paramsGiven_;
  std::wstring note_;  // under the value: why the steps are missing; set with the initial values
  const std::vector<std::string> initialValues_;
  HINSTANCE instance_ = nullptr;
  TTesterFonts fonts_;
  TValuePanel value_;
  TWhyList why_;
  TLinePicker picker_;
  bool ready_ = false;     // the fields are made: an edit reads anew
  bool helpTold_ = false;  // the fields' help has the plug-in's words on the defaults
  bool updating_ = false;  // the tester, not the user, is changing the fields
};

}  // namespace filedata::tester
