#pragma once
// The host's editor-support interface: how its editor lets the user enter
// each parameter. A binary contract with the host.
#include <objbase.h>

#include "com/GuidFromText.h"

namespace filedata::com {

inline constexpr GUID IID_IQeltEditorSupport = GuidFromText("{A8C505F5-6812-4EB8-9319-71A3B9DC6E2F}");

struct IQeltEditorSupport : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetEditorFlags(LONG itemIndex, BYTE* flags) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetParamEditor(LONG itemIndex, const char* paramName, BYTE* editorKind,
                                                   const char** editorText) = 0;  // slot 4
};

}  // namespace filedata::com
