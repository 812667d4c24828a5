// The plug-in object's explanation of a reading, for the tools: the same
// query as GetData's, with a recorder listening, and the record put in words
// once the answer stands, and the lines of the very file it read.
#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "explain/Explanation.h"
#include "explain/FileViewWords.h"
#include "plugin/OutParams.h"
#include "plugin/PlugIn.h"
#include "query/DataQuery.h"
#include "query/FileView.h"
#include "query/QueryRecord.h"

namespace filedata {

namespace {
// The lines of RUN's file, or why there are none: when no file was opened,
// in the words of the step that stopped RECORD's run.
std::optional<TFileView> FileViewOf(TQueryRun& run, const TQueryRecord& record, std::string& unavailable) {
  platform::TFileReader* const file = run.OpenFile();
  if (!file) {
    unavailable = explain::NoLinesDetail(record);
    return std::nullopt;
  }
  try {
    return ReadFileView(*file, run.FileName(), run.Facts());
  } catch (const std::bad_alloc&) {
    unavailable = std::string("the file's lines could not be read: ") + explain::kNoMemory;
  } catch (const std::exception& failure) {
    unavailable = failure.what();
  }
  return std::nullopt;
}
}  // namespace

HResult TPlugIn::ExplainData(std::int32_t itemIndex, const char* params, const char** itemName,
                             std::uint8_t* valueKind, const char** text, double* number, const char** steps) noexcept {
  return Explain(itemIndex, params, itemName, valueKind, text, number, steps, nullptr);
}

HResult TPlugIn::ExplainWithView(std::int32_t itemIndex, const char* params, const char** itemName,
                                 std::uint8_t* valueKind, const char** text, double* number, const char** steps,
                                 const char** view) noexcept {
  if (!view) return hr::Pointer;
  return Explain(itemIndex, params, itemName, valueKind, text, number, steps, view);
}

HResult TPlugIn::Explain(std::int32_t itemIndex, const char* params, const char** itemName, std::uint8_t* valueKind,
                         const char** text, double* number, const char** steps, const char** view) noexcept {
  if (AnyNull(itemName, valueKind, text, number, steps)) return hr::Pointer;
  TQueryRun run;
  TQueryRecorder recorder;
  const HResult result = Written(Query(run, itemIndex, params, &recorder), itemName, valueKind, text, number);
  Tell(run, recorder.Record(), steps, view);
  return result;
}

void TPlugIn::Tell(TQueryRun& run, const TQueryRecord& record, const char** steps, const char** view) noexcept {
  std::string unavailable;
  std::optional<TFileView> fileView;
  std::optional<explain::TCutAdvice> advice;
  try {
    // The advice on a number's cut holds it against the file's other lines,
    // so even a plain explanation reads them then.
    if (view || answer_.ValueKind == descriptor::kNumberKind) fileView = FileViewOf(run, record, unavailable);
    advice = explain::AdviceOn(record, fileView ? &*fileView : nullptr);
    steps_ = explain::StepsJson(record, answer_, advice);
    *steps = steps_.c_str();
  } catch (const std::bad_alloc&) {
    Untold(explain::kNoMemory, steps, view);
    return;
  } catch (const std::exception& failure) {
    Untold(failure.what(), steps, view);
    return;
  } catch (...) {
    Untold(descriptor::kUnexpectedFailure, steps, view);
    return;
  }
  if (!view) return;
  // The steps stand whatever becomes of the view.
  try {
    view_ = fileView ? explain::FileViewJson(*fileView, advice) : explain::UnavailableViewJson(unavailable);
    *view = view_.c_str();
  } catch (const std::bad_alloc&) {
    *view = Unviewed(explain::kNoMemory);
  } catch (const std::exception& failure) {
    *view = Unviewed(failure.what());
  } catch (...) {
    *view = Unviewed(descriptor::kUnexpectedFailure);
  }
}

void TPlugIn::Untold(const char* reason, const char** steps, const char** view) noexcept {
  // Without even the room for these words, the fixed ones say it.
  *steps = explain::kUntoldSteps;
  try {
    steps_ = explain::UntoldStepsJson(reason, answer_);
    *steps = steps_.c_str();
  } catch (...) {
  }
  if (view) *view = Unviewed(reason);
}

const char* TPlugIn::Unviewed(const char* reason) noexcept {
  try {
    view_ = explain::UnavailableViewJson(std::string("the file's lines could not be written: ") + reason);
    return view_.c_str();
  } catch (...) {
    return explain::kUntoldView;
  }
}

}  // namespace filedata
