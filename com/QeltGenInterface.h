/*
 * Declares the host's main plug-in interface and its identifier; TFileData implements it as slots
 * 3 through 19, after IUnknown's three. Through it the object gives its name, version parts and
 * texts, lists its data items and their parameters, and answers a query for one item through
 * GetData. Every method returns an HRESULT and hands texts back through const char** outputs.
 */
#pragma once
// The host's main plug-in interface. The slot order, argument order and
// widths are a binary contract with the host: never reorder or retype.
#include <objbase.h>

#include "com/GuidFromText.h"

namespace filedata::com {

// The identifier is made at compile time from its braced text, and the host asks for the interface
// by this value, so it must stay as it is.
inline constexpr GUID IID_IQeltGen = GuidFromText("{4B1160AE-8CD7-4070-B8B5-5CD46A31E965}");

struct IQeltGen : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetName(const char** name) = 0;                          // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetVersionA(WORD* value) = 0;                            // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetVersionB(WORD* value) = 0;                            // slot 5
  virtual HRESULT STDMETHODCALLTYPE SetHostValue(LONG value) = 0;                            // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetLastErrorText(const char** text) = 0;                 // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetAboutCount(LONG* count) = 0;                          // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetAboutItem(LONG index, const char** key, const char** value) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE GetDataCount(LONG* count) = 0;                           // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetDataInfo(LONG index, const char** name, BYTE* kind) = 0;  // slot 11
  // ExplainData and ExplainWithView of the project's own interfaces repeat these six arguments
  // first, in this same order.
  virtual HRESULT STDMETHODCALLTYPE GetData(LONG itemIndex, const char* params, const char** itemName,
                                            BYTE* valueKind, const char** text, double* number) = 0;  // slot 12
  // The three hooks take no arguments, and TFileData passes each one to TPlugIn unchanged.
  virtual HRESULT STDMETHODCALLTYPE HostHookA() = 0;                                         // slot 13
  virtual HRESULT STDMETHODCALLTYPE HostHookB() = 0;                                         // slot 14
  virtual HRESULT STDMETHODCALLTYPE OptionalRequest() = 0;                                   // slot 15
  virtual HRESULT STDMETHODCALLTYPE GetParamCount(LONG itemIndex, LONG* count) = 0;          // slot 16
  virtual HRESULT STDMETHODCALLTYPE GetParamInfo(LONG itemIndex, LONG paramIndex, const char** name,
                                                 const char** defaultValue, const char** description) = 0;  // slot 17
  virtual HRESULT STDMETHODCALLTYPE GetAdvancedParamCount(LONG itemIndex, LONG* count) = 0;  // slot 18
  virtual HRESULT STDMETHODCALLTYPE GetAdvancedParamInfo(LONG itemIndex, LONG paramIndex, const char** name,
                                                         const char** defaultValue,
                                                         const char** description) = 0;  // slot 19
};

}  // namespace filedata::com
