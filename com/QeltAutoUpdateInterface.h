#pragma once
// The host's auto-update interface: where update information lies.
#include <objbase.h>

#include "com/GuidFromText.h"

namespace filedata::com {

inline constexpr GUID IID_IQeltAutoUpdate = GuidFromText("{164E31E4-CD60-4E78-A0A4-CD28178B1899}");

struct IQeltAutoUpdate : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetUpdateLocation(const char** location) = 0;  // slot 3
};

}  // namespace filedata::com
