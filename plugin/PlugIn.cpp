/*
 * Answers each host operation of the plug-in object from the descriptor tables and the data query.
 * Simple getters write one constant through Answer. Operations that can look past the end of a
 * table run inside UnderHostContract, where a throw from RowAt or ParamRow becomes hr::Fail, with
 * the reason kept as this object's last-error text. GetData and Explain share Query, which fills
 * the object's answer_, and Written, which copies answer_ to the host's pointers. Query must run
 * first, because Written reads nothing but answer_ and the item name Query returns.
 */
#include "plugin/PlugIn.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>
#include <string_view>

#include "descriptor/DescriptorTables.h"
#include "query/DataQuery.h"
#include "query/Errors.h"
#include "plugin/OutParams.h"
#include "query/Text.h"

namespace filedata {

namespace {
using namespace descriptor;

template <class T>
HResult Answer(T* out, T value) noexcept {
  // Answer only copies a value, so the operations built on it skip UnderHostContract.
  if (!out) return hr::Pointer;
  *out = value;
  return hr::Ok;
}

template <class Row, std::size_t N>
constexpr std::int32_t CountOf(const Row (&)[N]) noexcept {
  return static_cast<std::int32_t>(N);
}

// A table row or data item the plug-in does not have.
[[noreturn]] void NoSuchRow() { throw Exception(kIndexOutOfBounds); }

// Row INDEX of TABLE; an index outside it fails the operation.
template <class Row, std::size_t N>
const Row& RowAt(const Row (&table)[N], std::int32_t index) {
  // An index of -1, or of 3 in a three-row table, throws kIndexOutOfBounds; every caller runs
  // inside UnderHostContract, which turns the throw into hr::Fail.
  if (index < 0 || static_cast<std::size_t>(index) >= N) NoSuchRow();
  return table[index];
}

HResult ParamRow(TParamTable table, std::int32_t paramIndex, const char** name, const char** defaultValue,
                 const char** description) {
  // The pointers are checked before the lookup, so a null output gives hr::Pointer even for a row
  // that does not exist.
  if (AnyNull(name, defaultValue, description)) return hr::Pointer;
  const TParamRow* row = ParamAt(table, paramIndex);
  // ParamAt reports a missing row as null, which is turned into the same out-of-bounds throw as
  // RowAt's.
  if (!row) NoSuchRow();
  *name = row->Name;
  *defaultValue = row->EditorDefault;
  *description = row->Description;
  return hr::Ok;
}
}  // namespace

template <class Operation>
HResult TPlugIn::UnderHostContract(Operation&& operation) noexcept {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    lastError_.Set(kOutOfMemory);  // the library's own words, not std::bad_alloc
  } catch (const std::exception& failure) {
    lastError_.Set(failure.what());
  } catch (...) {
    lastError_.Set(kUnexpectedFailure);
  }
  return hr::Fail;
}

HResult TPlugIn::GetName(const char** name) noexcept { return Answer(name, kIdentity.Name); }

HResult TPlugIn::GetVersionA(std::uint16_t* value) noexcept { return Answer(value, kIdentity.VersionA); }

HResult TPlugIn::GetVersionB(std::uint16_t* value) noexcept { return Answer(value, kIdentity.VersionB); }

HResult TPlugIn::SetHostValue(std::int32_t) noexcept { return hr::Ok; }

HResult TPlugIn::GetLastErrorText(const char** text) noexcept {
  if (!text) return hr::Pointer;
  // An object that has never failed reports kNoError as its last error.
  if (!lastError_.IsSet()) lastError_.Set(kNoError);
  *text = lastError_.Pointer();
  return hr::Ok;
}

HResult TPlugIn::GetAboutCount(std::int32_t* count) noexcept { return Answer(count, CountOf(kAboutRows)); }

HResult TPlugIn::GetAboutItem(std::int32_t index, const char** key, const char** value) noexcept {
  return UnderHostContract([&] {
    if (AnyNull(key, value)) return hr::Pointer;
    const TAboutRow& row = RowAt(kAboutRows, index);
    *key = row.Key;
    *value = row.Value;
    return hr::Ok;
  });
}

HResult TPlugIn::GetDataCount(std::int32_t* count) noexcept { return Answer(count, CountOf(kDataItemNames)); }

HResult TPlugIn::GetDataInfo(std::int32_t index, const char** name, std::uint8_t* kind) noexcept {
  return UnderHostContract([&] {
    if (AnyNull(name, kind)) return hr::Pointer;
    *kind = kDataItemKind;
    *name = RowAt(kDataItemNames, index);
    return hr::Ok;
  });
}

HResult TPlugIn::GetData(std::int32_t itemIndex, const char* params, const char** itemName, std::uint8_t* valueKind,
                         const char** text, double* number) noexcept {
  if (AnyNull(itemName, valueKind, text, number)) return hr::Pointer;
  TQueryRun run;
  return Written(Query(run, itemIndex, params, nullptr), itemName, valueKind, text, number);
}

const char* TPlugIn::Query(TQueryRun& run, std::int32_t itemIndex, const char* params,
                           TQueryObserver* observer) noexcept {
  // Stays null when RowAt throws, and a null item tells Written to leave every output untouched.
  const char* item = nullptr;
  answer_.Result = UnderHostContract([&] {
    item = RowAt(kDataItemNames, itemIndex);
    // The standing answer until a later step replaces it, also on failure.
    answer_.ValueKind = kTextKind;
    answer_.Text = kInvalidArguments;
    // Null parameters are not a failure: the call succeeds with the kInvalidArguments text as its
    // answer.
    if (!params) return hr::Ok;
    // If this throws, answer_ keeps the kInvalidArguments text set above, and Result becomes
    // hr::Fail.
    TDataAnswer data = run.Answer(std::string_view(params), observer);
    answer_.ValueKind = data.IsNumber ? kNumberKind : kTextKind;
    answer_.Number = data.Number;
    answer_.Text = std::move(data.Text);
    return hr::Ok;
  });
  // A success clears Error, so a reason from an earlier failure never rides along with a good
  // answer.
  if (answer_.Result == hr::Ok) {
    answer_.Error.clear();
  } else {
    answer_.Error = lastError_.Pointer();
  }
  return item;
}

HResult TPlugIn::Written(const char* item, const char** itemName, std::uint8_t* valueKind, const char** text,
                         double* number) const noexcept {
  // With no item, the index was out of range: the host's pointers stay as they were, and only the
  // failure code comes back.
  if (!item) return answer_.Result;
  *itemName = item;
  *valueKind = answer_.ValueKind;
  *text = TextPointer(answer_.Text);
  // For a text answer, *number is left unwritten.
  if (answer_.ValueKind == kNumberKind) *number = answer_.Number;
  return answer_.Result;
}

HResult TPlugIn::HostHookA() noexcept { return hr::Ok; }

HResult TPlugIn::HostHookB() noexcept { return hr::Ok; }

HResult TPlugIn::OptionalRequest() noexcept { return hr::NotImpl; }

HResult TPlugIn::GetParamCount(std::int32_t, std::int32_t* count) noexcept {
  return Answer(count, ParamCount(TParamTable::Basic));
}

HResult TPlugIn::GetParamInfo(std::int32_t, std::int32_t paramIndex, const char** name, const char** defaultValue,
                              const char** description) noexcept {
  return UnderHostContract([&] { return ParamRow(TParamTable::Basic, paramIndex, name, defaultValue, description); });
}

HResult TPlugIn::GetAdvancedParamCount(std::int32_t, std::int32_t* count) noexcept {
  return Answer(count, ParamCount(TParamTable::Advanced));
}

HResult TPlugIn::GetAdvancedParamInfo(std::int32_t, std::int32_t paramIndex, const char** name,
                                      const char** defaultValue, const char** description) noexcept {
  return UnderHostContract(
      [&] { return ParamRow(TParamTable::Advanced, paramIndex, name, defaultValue, description); });
}

HResult TPlugIn::GetEditorFlags(std::int32_t, std::uint8_t* flags) noexcept { return Answer(flags, kEditorFlags); }

HResult TPlugIn::GetParamEditor(std::int32_t, const char* paramName, std::uint8_t* editorKind,
                                const char** editorText) noexcept {
  if (AnyNull(editorKind, editorText)) return hr::Pointer;
  *editorKind = static_cast<std::uint8_t>(TEditorKind::Plain);
  const std::string_view name = TextFromPointer(paramName);
  for (const TParamRow& row : kParams) {
    // Rows whose editor is Plain are skipped, and the first row whose name matches, ignoring ASCII
    // case, wins.
    if (row.Editor != TEditorKind::Plain && TextEqualsIgnoringAsciiCase(name, row.Name)) {
      *editorKind = static_cast<std::uint8_t>(row.Editor);
      *editorText = row.EditorText;
      break;
    }
  }
  return hr::Ok;
}

HResult TPlugIn::GetUpdateLocation(const char** location) noexcept {
  return Answer(location, kUpdateLocation.data());
}

}  // namespace filedata
