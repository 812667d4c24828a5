// Every slot of the three host interfaces, on fresh objects of the built
// library, and the data query on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/plugin/PlugInDllFixture.h"
// After <windows.h>, which the fixture brings.
#include <psapi.h>
#include "tests/support/HostTexts.h"

namespace filedata::plugintest {
namespace {

// Every slot's answer on a fresh object, rendered as text: out-parameters
// joined by "|", kUntouched where the slot must not write.
struct TSlotCase {
  // Each case's label is also its SCOPED_TRACE text. CALL makes one slot's call on a fresh object,
  // writes the outputs into SHOWN and returns the slot's HRESULT. RESULT and SHOWN are what that
  // object must give.
  const char* slot;
  // A plain function pointer, so every lambda in kSlotCases must capture nothing; a captureless
  // lambda converts to it.
  HRESULT (*call)(const TObjectViews&, std::string& shown);
  HRESULT result;
  std::string shown;
};

// Both outputs start as kUntouched, so an index the slot refuses, such as 4 or -1, shows
// "<untouched>|<untouched>" only if the slot wrote neither.
HRESULT AboutItem(const TObjectViews& p, LONG index, std::string& shown) {
  const char* key = kUntouched;
  const char* value = kUntouched;
  const HRESULT result = p.gen->GetAboutItem(index, &key, &value);
  shown = Joined({key, value});
  return result;
}
// The name starts as kUntouched and the kind as kUntouchedByte, so the joined text shows which
// outputs the slot wrote. For index 1 the expected row keeps the name untouched.
HRESULT DataInfo(const TObjectViews& p, LONG index, std::string& shown) {
  const char* name = kUntouched;
  BYTE kind = kUntouchedByte;
  const HRESULT result = p.gen->GetDataInfo(index, &name, &kind);
  shown = Joined({name, std::to_string(kind).c_str()});
  return result;
}
// ADVANCED picks the advanced slot, else the basic one; both fill the same three texts, joined in
// the order name, default, description that ParamRow builds.
HRESULT ParamInfo(const TObjectViews& p, bool advanced, LONG item, LONG index, std::string& shown) {
  const char* texts[3] = {kUntouched, kUntouched, kUntouched};
  const HRESULT result = advanced ? p.gen->GetAdvancedParamInfo(item, index, &texts[0], &texts[1], &texts[2])
                                  : p.gen->GetParamInfo(item, index, &texts[0], &texts[1], &texts[2]);
  shown = Joined({texts[0], texts[1], texts[2]});
  return result;
}
template <class Slot>
HRESULT Count(Slot slot, std::string& shown) {
  LONG count = -1;
  const HRESULT result = slot(&count);
  shown = std::to_string(count);
  return result;
}
// Always asks about item 0. The cases show the name matched without regard to case ("fileNAME"
// answers as "Filename") but not trimmed (" FILENAME" answers as "Line" does).
HRESULT ParamEditor(const TObjectViews& p, const char* name, std::string& shown) {
  BYTE kind = kUntouchedByte;
  const char* text = kUntouched;
  const HRESULT result = p.editor->GetParamEditor(0, name, &kind, &text);
  shown = Joined({std::to_string(kind).c_str(), text});
  return result;
}
// A slot without outputs, followed by a look at the last-error text it must not touch.
HRESULT ThenLastError(const TObjectViews& p, HRESULT result, std::string& shown) {
  // The slot has already run when this is called, because its result is an argument; the
  // last-error text read here is therefore the one it left.
  shown = p.LastError();
  return result;
}

using namespace filedata::testing;

// Joined the same way AboutItem joins what the slot wrote, so expected and shown rows compare as
// plain strings.
std::string AboutRow(int i) { return Joined({kExpectedAbout[i].Key, kExpectedAbout[i].Value}); }
std::string ParamRow(const TExpectedParam& param) { return Joined({param.Name, param.Default, param.Description}); }

// The test gives each case a new object, so a failing case such as GetAboutItem(4) cannot change
// the last-error text a later case reads.
const TSlotCase kSlotCases[] = {
    {"Gen 3 GetName", [](const TObjectViews& p, std::string& s) {
       const char* t = kUntouched;
       const HRESULT r = p.gen->GetName(&t);
       s = Shown(t);
       return r;
     }, S_OK, kExpectedName},
    {"Gen 4 GetVersionA", [](const TObjectViews& p, std::string& s) {
       WORD v = 0;
       const HRESULT r = p.gen->GetVersionA(&v);
       s = std::to_string(v);
       return r;
     }, S_OK, std::to_string(kExpectedVersionA)},
    {"Gen 5 GetVersionB", [](const TObjectViews& p, std::string& s) {
       WORD v = 0;
       const HRESULT r = p.gen->GetVersionB(&v);
       s = std::to_string(v);
       return r;
     }, S_OK, std::to_string(kExpectedVersionB)},
    {"Gen 6 SetHostValue(0)", [](const TObjectViews& p, std::string& s) { return ThenLastError(p, p.gen->SetHostValue(0), s); },
     S_OK, "No error"},
    {"Gen 6 SetHostValue(min)", [](const TObjectViews& p, std::string& s) {
       // The extremes of the 32-bit range are accepted like 0 and leave the last-error text as it
       // was.
       return ThenLastError(p, p.gen->SetHostValue(INT32_MIN), s);
     }, S_OK, "No error"},
    {"Gen 6 SetHostValue(max)", [](const TObjectViews& p, std::string& s) {
       return ThenLastError(p, p.gen->SetHostValue(INT32_MAX), s);
     }, S_OK, "No error"},
    {"Gen 7 GetLastErrorText", [](const TObjectViews& p, std::string& s) { return ThenLastError(p, S_OK, s); }, S_OK,
     "No error"},
    {"Gen 8 GetAboutCount", [](const TObjectViews& p, std::string& s) {
       // Four items, matching AboutRow(0) to AboutRow(3) answering and index 4 failing.
       return Count([&](LONG* n) { return p.gen->GetAboutCount(n); }, s);
     }, S_OK, "4"},
    {"Gen 9 GetAboutItem(0)", [](const TObjectViews& p, std::string& s) { return AboutItem(p, 0, s); }, S_OK, AboutRow(0)},
    {"Gen 9 GetAboutItem(1)", [](const TObjectViews& p, std::string& s) { return AboutItem(p, 1, s); }, S_OK,
     AboutRow(1)},
    {"Gen 9 GetAboutItem(2)", [](const TObjectViews& p, std::string& s) { return AboutItem(p, 2, s); }, S_OK,
     AboutRow(2)},
    {"Gen 9 GetAboutItem(3)", [](const TObjectViews& p, std::string& s) { return AboutItem(p, 3, s); }, S_OK, AboutRow(3)},
    {"Gen 9 GetAboutItem(4)", [](const TObjectViews& p, std::string& s) { return AboutItem(p, 4, s); }, E_FAIL,
     "<untouched>|<untouched>"},
    {"Gen 9 GetAboutItem(-1)", [](const TObjectViews& p, std::string& s) { return AboutItem(p, -1, s); }, E_FAIL,
     "<untouched>|<untouched>"},
    {"Gen 10 GetDataCount", [](const TObjectViews& p, std::string& s) {
       return Count([&](LONG* n) { return p.gen->GetDataCount(n); }, s);
     }, S_OK, "1"},
    {"Gen 11 GetDataInfo(0)", [](const TObjectViews& p, std::string& s) { return DataInfo(p, 0, s); }, S_OK, std::string(kExpectedDataItem) + "|2"},
    {"Gen 11 GetDataInfo(1)", [](const TObjectViews& p, std::string& s) { return DataInfo(p, 1, s); }, E_FAIL,
     "<untouched>|2"},
    {"Gen 13 HostHookA", [](const TObjectViews& p, std::string& s) { return ThenLastError(p, p.gen->HostHookA(), s); }, S_OK,
     "No error"},
    {"Gen 14 HostHookB", [](const TObjectViews& p, std::string& s) { return ThenLastError(p, p.gen->HostHookB(), s); }, S_OK,
     "No error"},
    {"Gen 15 OptionalRequest", [](const TObjectViews& p, std::string& s) {
       // A slot that is not implemented answers E_NOTIMPL without counting as a failure: the
       // last-error text still says "No error".
       return ThenLastError(p, p.gen->OptionalRequest(), s);
     }, E_NOTIMPL, "No error"},
    {"Gen 16 GetParamCount(0)", [](const TObjectViews& p, std::string& s) {
       return Count([&](LONG* n) { return p.gen->GetParamCount(0, n); }, s);
     }, S_OK, "2"},
    {"Gen 16 GetParamCount(9)", [](const TObjectViews& p, std::string& s) {
       // Item 9 gets the same count as item 0: the count here does not depend on the item index.
       return Count([&](LONG* n) { return p.gen->GetParamCount(9, n); }, s);
     }, S_OK, "2"},
    {"Gen 17 GetParamInfo(0, 0)", [](const TObjectViews& p, std::string& s) { return ParamInfo(p, false, 0, 0, s); }, S_OK,
     ParamRow(kExpectedBasicParams[0])},
    {"Gen 17 GetParamInfo(5, 1)", [](const TObjectViews& p, std::string& s) { return ParamInfo(p, false, 5, 1, s); }, S_OK,
     ParamRow(kExpectedBasicParams[1])},
    {"Gen 18 GetAdvancedParamCount(-3)", [](const TObjectViews& p, std::string& s) {
       // A negative item index still answers with the count.
       return Count([&](LONG* n) { return p.gen->GetAdvancedParamCount(-3, n); }, s);
     }, S_OK, "2"},
    {"Gen 19 GetAdvancedParamInfo(0, 0)", [](const TObjectViews& p, std::string& s) { return ParamInfo(p, true, 0, 0, s); },
     S_OK, ParamRow(kExpectedAdvancedParams[0])},
    {"Gen 19 GetAdvancedParamInfo(0, 1)", [](const TObjectViews& p, std::string& s) { return ParamInfo(p, true, 0, 1, s); },
     S_OK, ParamRow(kExpectedAdvancedParams[1])},
    {"Editor 3 GetEditorFlags", [](const TObjectViews& p, std::string& s) {
       BYTE flags = kUntouchedByte;
       // The flags start as kUntouchedByte, so "0" shows the slot wrote a zero.
       const HRESULT r = p.editor->GetEditorFlags(0, &flags);
       s = std::to_string(flags);
       return r;
     }, S_OK, "0"},
    {"Editor 4 GetParamEditor(Filename)", [](const TObjectViews& p, std::string& s) { return ParamEditor(p, "Filename", s); },
     S_OK, "5|"},
    {"Editor 4 GetParamEditor(fileNAME)", [](const TObjectViews& p, std::string& s) { return ParamEditor(p, "fileNAME", s); },
     S_OK, "5|"},
    {"Editor 4 GetParamEditor(Line)", [](const TObjectViews& p, std::string& s) { return ParamEditor(p, "Line", s); }, S_OK,
     "0|<untouched>"},
    {"Editor 4 GetParamEditor( FILENAME)", [](const TObjectViews& p, std::string& s) {
       return ParamEditor(p, " FILENAME", s);
     }, S_OK, "0|<untouched>"},
    {"AutoUpdate 3 GetUpdateLocation", [](const TObjectViews& p, std::string& s) {
       const char* t = kUntouched;
       // The text starts as kUntouched; Shown renders whatever pointer the slot left.
       const HRESULT r = p.update->GetUpdateLocation(&t);
       s = Shown(t);
       return r;
     }, S_OK, kExpectedUpdateLocation},
};

TEST_F(PlugInDllTest, EverySlotAnswersWithItsValues) {
  for (const TSlotCase& slotCase : kSlotCases) {
    SCOPED_TRACE(slotCase.slot);
    // A new object inside the loop, so no case sees what an earlier one left behind.
    const TObjectViews plugIn = NewPlugIn();
    // All three interface views must exist before any case calls through one of them.
    ASSERT_TRUE(plugIn.gen && plugIn.editor && plugIn.update);
    std::string shown;
    EXPECT_EQ(slotCase.call(plugIn, shown), slotCase.result);
    EXPECT_EQ(shown, slotCase.shown);
  }
}

// Slot 12 on a real file. "@" in the parameters stands for the file's path.
struct TQueryCase {
  LONG itemIndex;
  const char* params;
  HRESULT result;
  // -1 skips the kind, text, name and number checks. The failures that use it leave whatever an
  // earlier step wrote.
  int kind;              // -1: not examined
  std::string text;      // the answer, or kUntouched
  double number;         // examined for a number answer only; a text answer leaves it alone
  std::string lastError;
};

std::string DecimalSeparator() {
  // GetLocaleInfoA counts the terminating zero, so a result above 1 means a non-empty separator;
  // on failure or an empty one, "." is used.
  char buffer[8] = {};
  return GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, buffer, sizeof buffer) > 1 ? buffer : ".";
}

TEST_F(PlugInDllTest, GetDataAnswersFromARealFile) {
  const std::string sep = DecimalSeparator();
  const TScratchFolder folder("filedata-query");
  const std::string file = folder.PathOf("values.txt");
  // The number is written with this thread's decimal separator, so "42" sep "5" reads as 42.5
  // under any locale. LINE=3 with START=7 and LENGTH=4 cuts characters 7 to 10 of "Temp: 42.5 C",
  // which are "42.5".
  std::ofstream(file, std::ios::binary) << "10\r\n20\r\nTemp: 42" << sep << "5 C\r\nlast words\r\n";

  const std::vector<TQueryCase> cases = {
      {0, "FILENAME=@|LINE=2", S_OK, 0, "", 20, "No error"},
      {0, "FILENAME=@|LINE=2|START=2", S_OK, 0, "", 0, "No error"},
      {0, "FILENAME=@|LINE=3|START=7|LENGTH=4", S_OK, 0, "", 42.5, "No error"},
      {0, "FILENAME=@|LINE=3|START=7", S_OK, 1, "42" + sep + "5 C", 0, "No error"},
      {0, "filename=@|line=0", S_OK, 1, "last words", 0, "No error"},
      {0, "FILENAME=@|LINE=1|START=9", S_OK, 1, "", 0, "No error"},
      {0, nullptr, S_OK, 1, "Invalid Arguments", 0, "No error"},
      {0, "FILENAME=@.missing|LINE=1", S_OK, 1, "Invalid Arguments", 0, "No error"},
      {1, "FILENAME=@", E_FAIL, kUntouchedByte, kUntouched, 0, "Index out of bounds"},
      {0, "FILENAME=@|LINE=x", E_FAIL, -1, "", 0, "'x' is not a valid integer value"},
      {0, "FILENAME=@|LINE=9", E_FAIL, -1, "", 0, "List index out of bounds (8)"},
  };
  for (const TQueryCase& query : cases) {
    std::string params = query.params ? query.params : "";
    // Only the first "@" is replaced; the cases hold at most one.
    if (const auto at = params.find('@'); at != std::string::npos) params.replace(at, 1, file);
    for (const TQuerySlot slot : kQuerySlots) {
      SCOPED_TRACE((query.params ? params : "null parameters") + SlotName(slot));
      // Null parameters go to the slot as a null pointer, not as an empty string, so that case
      // stays distinct.
      const TReading reading = Read(query.itemIndex, query.params ? params.c_str() : nullptr, slot);
      EXPECT_EQ(reading.result, query.result);
      if (query.kind >= 0) {
        EXPECT_EQ(reading.kind, query.kind);
        EXPECT_EQ(reading.text, query.text);
        EXPECT_EQ(reading.itemName, query.result == S_OK ? kExpectedDataItem : kUntouched);
        if (query.kind == 0) {
          EXPECT_DOUBLE_EQ(reading.number, query.number);
        } else {
          // A text answer must leave the number exactly as the caller set it; the case's number
          // field is ignored then.
          EXPECT_EQ(reading.number, kUntouchedNumber);
        }
      }
      EXPECT_EQ(reading.lastError, query.lastError);
      // The explanation ends with the very answer the host gets.
      if (slot != TQuerySlot::GetData) {
        // Parsing without exceptions turns malformed JSON into a discarded value, which is not an
        // array, so the ASSERT prints the raw steps instead of throwing.
        const nlohmann::json steps = nlohmann::json::parse(reading.steps, nullptr, false);
        ASSERT_TRUE(steps.is_array() && !steps.empty()) << reading.steps;
        const nlohmann::json& answer = steps.back();
        EXPECT_EQ(answer.value("step", ""), "answer");
        EXPECT_EQ(answer.value("hr", ""), query.result == S_OK ? "S_OK" : "E_FAIL");
        // On success the answer step's error is empty or absent, which value() reads as "".
        EXPECT_EQ(answer.value("error", ""), query.result == S_OK ? "" : query.lastError);
        if (query.result == S_OK && query.kind == 0) {
          EXPECT_EQ(answer.value("number", 0.0), query.number);
        } else if (query.result == S_OK) {
          EXPECT_EQ(answer.value("text", ""), query.text);
        }
      }
      // The view: the file's lines where the file was opened, else why not.
      if (slot == TQuerySlot::ExplainWithView) {
        // The file is opened unless the parameters are null, it is missing, another item is asked
        // for, or LINE=x fails to parse first.
        const bool opened = params.find(".missing") == std::string::npos && query.params && query.itemIndex == 0 &&
                            params.find("LINE=x") == std::string::npos;
        // rfind at position 0 tests only whether the view starts with the given prefix.
        EXPECT_EQ(reading.view.rfind(opened ? "{\"available\":true," : "{\"available\":false,", 0), 0u) << reading.view;
      }
    }
  }
}

// The system's text for CODE as the last-error text quotes it: trimmed.
std::string SystemText(DWORD code) {
  char text[256];
  // FormatMessageA returns the characters written without the terminator, or 0 on failure, which
  // gives an empty text.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (static_cast<unsigned char>(text[length - 1]) <= 0x20 || text[length - 1] == '.')) --length;
  return std::string(text, length);
}

std::string FullPath(const std::string& name) {
  char full[MAX_PATH];
  // When the buffer is too small, GetFullPathNameA returns the size it needs, at least MAX_PATH,
  // so that case and a failure (0) both give an empty path.
  const DWORD length = GetFullPathNameA(name.c_str(), MAX_PATH, full, nullptr);
  return std::string(full, length < MAX_PATH ? length : 0);
}

// A file a reading cannot read as it stands, laid in FOLDER: the parameter
// text, the answer the host gets (its text, or its last-error text), and,
// where this system cannot make the case, why.
struct TUnreadable {
  // A non-empty SKIP means this system cannot make the case. HOSTTEXT is compared with the
  // answer's text on S_OK, or with the last-error text on E_FAIL.
  std::string params, hostText, skip;
  // Closed by the test after every reading of the case, so the conflict lasts through all of them.
  HANDLE writer = INVALID_HANDLE_VALUE;  // a logger's, held open while the plug-in reads
};

std::string CannotOpen(const std::string& path, DWORD code) {
  return "Cannot open file \"" + FullPath(path) + "\". " + SystemText(code);
}

TUnreadable HeldByAWriter(const TScratchFolder& folder) {
  TUnreadable file;
  const std::string path = folder.Write("logger.txt", "Temp: 21.5\r\n");
  // This handle writes and lets others read and write, but the plug-in's open lets nobody write.
  // The two cannot coexist, so the plug-in's open fails with a sharing violation.
  file.writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  file.params = "FILENAME=" + path;
  file.hostText = CannotOpen(path, ERROR_SHARING_VIOLATION);
  return file;
}

// A file no account may read, not even an administrator's: a write-only
// kernel setting, where the system has one.
TUnreadable ReadByNobody(const TScratchFolder&) {
  TUnreadable file;
  const std::string path = "Z:\\proc\\sys\\vm\\drop_caches";
  // The case is made only when the path exists and an open for reading is refused as access
  // denied. A probe that opened is closed and skips the case.
  const HANDLE probe = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES || probe != INVALID_HANDLE_VALUE ||
      GetLastError() != ERROR_ACCESS_DENIED) {
    file.skip = "no file here that the system refuses to let this account read";
  }
  file.params = "FILENAME=" + path;
  file.hostText = CannotOpen(path, ERROR_ACCESS_DENIED);
  return file;
}

TUnreadable NamedTooLong(const TScratchFolder& folder) {
  TUnreadable file;
  // 300 characters of name alone pass the 259 the steps quote, so the file cannot be found and the
  // host gets the same "Invalid Arguments" as for a missing file.
  file.params = "FILENAME=" + folder.PathOf(std::string(300, 'n') + ".txt");
  file.hostText = "Invalid Arguments";
  return file;
}

// A name whose character the host's code page lacks, handed over as "?".
TUnreadable NamedWithALostCharacter(const TScratchFolder& folder) {
  TUnreadable file;
  // The folder exists and holds a file, so only the "?" in the asked name makes the open fail, as
  // an invalid name.
  std::filesystem::create_directory(folder.Dir() / "lost");
  folder.Write("lost/x.txt", "Temp: 21.5\r\n");
  const std::string path = folder.PathOf("lost\\?.txt");
  file.params = "FILENAME=" + path;
  file.hostText = CannotOpen(path, ERROR_INVALID_NAME);
  return file;
}

TUnreadable SavedAsUtf8(const TScratchFolder& folder) {
  TUnreadable file;
  // The steps quote how code page 1252 shows the bytes C2 B0, so the case holds only under that
  // code page.
  if (GetACP() != 1252) file.skip = "the host's code page is " + std::to_string(GetACP()) + ", not 1252";
  file.params = "FILENAME=" + folder.Write("utf8.txt", "Temp: 21.5 \xC2\xB0" "C\r\n");
  // The host gets the bytes unchanged as its 8-bit text: no conversion is made without a mark.
  file.hostText = "Temp: 21.5 \xC2\xB0" "C";
  return file;
}

// A file whose file system gives its size and then ends sooner, as a
// network drive may while another program rewrites the file: a kernel
// setting, which reports a page and holds a few bytes, where the system
// has one.
TUnreadable EndsBeforeItsSize(const TScratchFolder&) {
  TUnreadable file;
  const std::string path = "Z:\\sys\\devices\\system\\cpu\\online";
  const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER size{};
  char bytes[256];
  DWORD read = 0;
  // The case needs an open, a size and a 256-byte read that all succeed, with the size above the
  // bytes read; READ and SIZE then fill the expected message.
  if (h == INVALID_HANDLE_VALUE || !GetFileSizeEx(h, &size) || !ReadFile(h, bytes, sizeof bytes, &read, nullptr) ||
      static_cast<std::uint64_t>(size.QuadPart) <= read) {
    file.skip = "no file here that ends before its size";
  }
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  file.params = "FILENAME=" + path + "|LINE=0";
  // TFileText reads again while the file still reports the bytes and raises EndedEarly once it
  // does not; the message quotes the bytes read and the size at open.
  file.hostText = "Cannot read file \"" + FullPath(path) + "\". It ended after " + std::to_string(read) + " of the " +
                  std::to_string(size.QuadPart) + " bytes it had when it was opened";
  return file;
}

// What stops a reading, told through the built library in words a user can
// act on, while the host's answer stays exactly what it was.
TEST_F(PlugInDllTest, TheExplanationSaysWhatStopsAReadingInWordsAUserActsOn) {
  const struct {
    const char* name;
    TUnreadable (*lay)(const TScratchFolder&);
    HRESULT result;
    // Fragments that must each appear in the steps' JSON text, escaped as JSON escapes them, for
    // example \"?\".
    std::vector<const char*> steps;  // as the JSON writes them
    const char* viewNote;            // in the view's notes, when given
  } cases[] = {
      {"a logger holds it open for writing", HeldByAWriter, E_FAIL,
       {R"("step":"open")", "present but cannot be opened", "another program has it open",
        "close the file after each write", R"("failure":"sharing violation")"},
       "its lines show here by themselves at the next reading after the other program lets go of the file: the "
       "file is present but cannot be opened: another program has it open"},
      {"no account may read it", ReadByNobody, E_FAIL,
       {R"("step":"open")", "denies this user account access", R"("failure":"access denied")"}, nullptr},
      {"its name is too long", NamedTooLong, S_OK,
       {"not found, so the answer is", "its full name is", "at most 259 (MAX_PATH)", R"("failure":"name too long")"},
       nullptr},
      {"its name holds a lost character", NamedWithALostCharacter, E_FAIL,
       {R"("step":"open")", R"(no file name can hold \"?\")", "a character that code page", "non-Unicode programs",
        R"("failure":"invalid name")"},
       nullptr},
      {"it ends before its size", EndsBeforeItsSize, E_FAIL,
       {R"("step":"read")", "the file got shorter while it was read", "the next reading usually works"}, nullptr},
      {"it is UTF-8 without a mark", SavedAsUtf8, S_OK,
       {R"("step":"utf-8")", "has no UTF-8 mark",
        R"(is written as the 2 bytes C2 B0, which code page 1252 shows as \"\u00C2\u00B0\")", "-Encoding Unicode"},
       "line 1 is UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per case, so one case's files do not meet another's.
    const TScratchFolder folder("filedata-unreadable");
    const TUnreadable file = c.lay(folder);
    if (!file.skip.empty()) {
      std::printf("[   SKIP   ] %s: %s\n", c.name, file.skip.c_str());
      continue;
    }
    // The host's own slot first; both tool slots must then give exactly its result, text and
    // last-error text.
    const TReading host = Read(0, file.params.c_str(), TQuerySlot::GetData);
    EXPECT_EQ(host.result, c.result);
    // A case answered with S_OK compares the text, a failure the last-error text, as TUnreadable's
    // HOSTTEXT is chosen.
    EXPECT_EQ(c.result == S_OK ? host.text : host.lastError, file.hostText);
    for (const TQuerySlot slot : {TQuerySlot::ExplainData, TQuerySlot::ExplainWithView}) {
      const TReading tool = Read(0, file.params.c_str(), slot);
      EXPECT_EQ(tool.result, host.result);
      EXPECT_EQ(tool.text, host.text);
      EXPECT_EQ(tool.lastError, host.lastError);
      for (const char* words : c.steps) EXPECT_NE(tool.steps.find(words), std::string::npos) << words << "\n" << tool.steps;
      if (slot == TQuerySlot::ExplainWithView && c.viewNote) {
        EXPECT_NE(tool.view.find(c.viewNote), std::string::npos) << tool.view;
      }
    }
    // Closed only after all three readings, so each one meets the sharing violation.
    if (file.writer != INVALID_HANDLE_VALUE) CloseHandle(file.writer);
  }
}

// A hole reads as zero bytes, which end the text, so the line before it
// shows that the whole size, high word and all, was taken.
TEST_F(PlugInDllTest, FilesOf2GiBAndMoreAreReadToTheirSize) {
  const TScratchFolder folder("filedata-huge");
  const std::string file = folder.PathOf("huge.txt");
  // Each size keeps 6 in its low 32 bits. A reader that dropped the high word would take only
  // "first\r" and never reach "second"; at 2 GiB + 6 a signed 32-bit size would be negative.
  for (const std::uintmax_t size : {(2ull << 30) + 6, (4ull << 30) + 6}) {
    SCOPED_TRACE(size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "first\r\nsecond\r\n";
    // The file is extended with a hole; read back, it gives zero bytes, and the first of them ends
    // the text right after "second\r\n".
    std::filesystem::resize_file(file, size);
    ASSERT_EQ(std::filesystem::file_size(file), size);
    const TObjectViews plugIn = NewPlugIn();
    ASSERT_TRUE(plugIn.gen);
    const std::string params = "FILENAME=" + file + "|LINE=0";
    const char* name = nullptr;
    const char* text = nullptr;
    BYTE kind = kUntouchedByte;
    double number = kUntouchedNumber;
    ASSERT_EQ(plugIn.gen->GetData(0, params.c_str(), &name, &kind, &text, &number), S_OK) << plugIn.LastError();
    EXPECT_EQ(Shown(text), "second");
  }
}

// The view lists the lines the query reads, as it reads them: the zero past
// the first MiB ends the text for every LINE, so nothing after it is listed,
// the last line before it is LINE=0's, and each line listed is GetData's
// answer for the LINE it is listed at.
TEST_F(PlugInDllTest, TheViewListsTheLinesGetDataAnswersWithPastTheFirstMiB) {
  // Lines "NAME1\r\n" to "NAME<count>\r\n".
  const auto rows = [](const char* name, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += name + std::to_string(i) + "\r\n";
    return text;
  };
  // ASCII as UTF-16LE: each character followed by a zero byte.
  const auto wide = [](const std::string& ascii) {
    std::string units;
    for (const char c : ascii) units += {c, '\0'};
    return units;
  };
  const int count = 150000;
  // The 150000 rows take 1,688,895 bytes (rows 1-9 take 7 bytes each, rows 100000-150000 take 12),
  // so the zeros lie past the first MiB of 1,048,576 bytes.
  const std::string before = rows("row ", count), after = rows("after ", 20000);
  const TScratchFolder folder("filedata-view");
  const struct {
    const char* name;
    std::string bytes;
    std::string end;  // how the view says the text ended
  } files[] = {
      {"8-bit", before + std::string(4096, '\0') + after,
       "a zero byte at byte " + std::to_string(before.size() + 1) + " ends the text"},
      {"UTF-16LE", "\xFF\xFE" + wide(before) + std::string(4096, '\0') + wide(after),
       "a zero code unit (00 00) at bytes " + std::to_string(2 * before.size() + 3) + "-"},
  };
  for (const auto& file : files) {
    const std::string path = folder.PathOf("zeros.txt");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
    const auto answer = [&](const std::string& line) {
      return Read(0, ("FILENAME=" + path + "|LINE=" + line).c_str(), TQuerySlot::GetData);
    };
    // LINE=3 from the start, LINE=0 for the last line, and a negative LINE, the only one whose
    // reading counts all the lines.
    for (const int line : {3, 0, -1}) {
      SCOPED_TRACE(std::string(file.name) + ", LINE=" + std::to_string(line));
      const std::string params = "FILENAME=" + path + "|LINE=" + std::to_string(line);
      const TReading host = Read(0, params.c_str(), TQuerySlot::GetData);
      const TReading tool = Read(0, params.c_str(), TQuerySlot::ExplainWithView);
      EXPECT_EQ(tool.result, host.result);
      EXPECT_EQ(tool.text, host.text);
      EXPECT_EQ(tool.lastError, host.lastError);
      const nlohmann::json view = nlohmann::json::parse(tool.view, nullptr, false);
      ASSERT_TRUE(view.value("available", false)) << tool.view.substr(0, 300);
      EXPECT_NE(view.value("end", "").find(file.end), std::string::npos) << view["end"];
      // Counted where the query's read counted them: a negative LINE.
      if (line < 0) {
        // Exactly the rows before the zeros: the rows after them are not counted.
        EXPECT_EQ(view["lineCount"], count);
      } else {
        EXPECT_TRUE(view["lineCount"].is_null());
      }
      for (const char* part : {"head", "tail"}) {
        const nlohmann::json& lines = view[part];
        ASSERT_FALSE(lines.empty());
        // Only the first and last line of each part are asked of GetData, which keeps the number
        // of readings small.
        for (const nlohmann::json& listed : {lines.front(), lines.back()}) {
          const std::string text = listed.value("text", "");
          if (listed["line"].is_number()) {
            EXPECT_EQ(answer(std::to_string(listed["line"].get<int>())).text, text) << listed;
          }
          // fromEnd 0 marks the text's last line, which is LINE=0's answer.
          if (listed["fromEnd"] == 0) {
            EXPECT_EQ(answer("0").text, text) << listed;
          }
        }
      }
      EXPECT_EQ(view["tail"].back()["fromEnd"], 0) << "LINE=0's line is listed as such";
      EXPECT_EQ(tool.view.find("\"text\":\"after"), std::string::npos) << "a line past the zero is listed";
    }
  }
}

// The most private memory this process has had committed at once.
std::uint64_t PeakPrivateBytes() {
  // cb tells the call which size of counters to fill; the EX struct is passed through the base
  // struct's pointer type.
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  // The peak of committed private memory, which the test compares before and after.
  return counters.PeakPagefileUsage;
}

// A file of PREFIX, LINE characters 'x' and SUFFIX (all ASCII), written a
// part at a time, as 8-bit text or, WIDE, as UTF-16LE after its mark.
void WriteLongLine(const std::string& path, const std::string& prefix, std::uint64_t line, const std::string& suffix,
                   bool wide = false) {
  const auto stored = [wide](const std::string& ascii) {
    if (!wide) return ascii;
    std::string units;
    for (const char c : ascii) units += {c, '\0'};
    return units;
  };
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << (wide ? "\xFF\xFE" : "") << stored(prefix);
  // One MiB of characters per write, so this writer never holds the line either; in UTF-16 each
  // part is 2 MiB of bytes.
  const std::string part = stored(std::string(1 << 20, 'x'));
  const std::uint64_t unit = wide ? 2 : 1;
  // LEFT counts bytes, line times the unit size: 50u << 20 units make 104,857,600 bytes in 50
  // writes of one part.
  for (std::uint64_t left = line * unit; left > 0; left -= std::min<std::uint64_t>(left, part.size())) {
    out.write(part.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(left, part.size())));
  }
  out << stored(suffix);
}

// A line of 200 MB, or of 50 million UTF-16 units, costs the host only what
// each answer needs, whichever LINE passes it, and through the tools'
// interfaces too: the process's peak of private memory stays where it was,
// give or take the reads.
TEST_F(PlugInDllTest, ALongLineCostsTheHostOnlyItsAnswer) {
  const TScratchFolder folder("filedata-long");
  const std::string path = folder.PathOf("long.txt");
  // Taken before the files are written and read, so the difference covers all readings of both
  // files.
  const std::uint64_t before = PeakPrivateBytes();
  const struct {
    const char* params;
    HRESULT result;
    std::string text;  // or the last-error text
  } cases[] = {
      {"|START=7|LENGTH=4", S_OK, ""},
      {"|LINE=0", S_OK, "last 7"},
      {"|LINE=2", S_OK, "last 7"},
      {"|LINE=-1", E_FAIL, "List index out of bounds (2)"},
  };
  for (const bool wide : {false, true}) {
    WriteLongLine(path, "Temp: 42.5 ", wide ? 50u << 20 : 200u << 20, "\r\nlast 7\r\n", wide);
    for (const auto& c : cases) {
      for (const TQuerySlot slot : kQuerySlots) {
        SCOPED_TRACE(c.params + std::string(SlotName(slot)) + (wide ? ", UTF-16LE" : ""));
        const TReading reading = Read(0, ("FILENAME=" + path + c.params).c_str(), slot);
        EXPECT_EQ(reading.result, c.result);
        EXPECT_EQ(c.result == S_OK ? reading.text : reading.lastError, c.text);
      }
    }
  }
  // Both lines are 100 MiB or more in bytes; a peak growth under 32 MiB shows no reading held one.
  EXPECT_LT(PeakPrivateBytes() - before, std::uint64_t{32} << 20) << "the queries held the long line";
}

// An answer a 32-bit host cannot hold, the whole of a line of 2.1 GB, fails
// in words that name the line and its length, and the object goes on.
TEST_F(PlugInDllTest, AnAnswerTooLongToHoldIsSaidInWords) {
  if (sizeof(void*) != 4) GTEST_SKIP() << "a 64-bit host can hold it";
  const TScratchFolder folder("filedata-too-long");
  const std::string path = folder.PathOf("too-long.txt");
  // 2,100,000,000 bytes, which the expected message quotes as the line's length.
  const std::uint64_t line = 2100ull * 1000 * 1000;
  WriteLongLine(path, "", line, "\r\nlast 7\r\n");
  const TObjectViews plugIn = NewPlugIn();
  ASSERT_TRUE(plugIn.gen);
  const std::string params = "FILENAME=" + path + "|LINE=1";
  const char* name = nullptr;
  const char* text = nullptr;
  BYTE kind = kUntouchedByte;
  double number = kUntouchedNumber;
  EXPECT_EQ(plugIn.gen->GetData(0, params.c_str(), &name, &kind, &text, &number), E_FAIL);
  EXPECT_EQ(plugIn.LastError(), "Line 1 is " + std::to_string(line) +
                                    " bytes long, too long for the plug-in to hand over; set START and LENGTH to cut a "
                                    "part of it");
  const std::string cut = "FILENAME=" + path + "|LINE=1|START=9|LENGTH=3";
  // A cut of the same line still answers: characters 9 to 11 are all 'x'. The failure left the
  // object usable.
  EXPECT_EQ(plugIn.gen->GetData(0, cut.c_str(), &name, &kind, &text, &number), S_OK);
  EXPECT_EQ(Shown(text), "xxx");
  // Removed at once, as the file takes 2.1 GB.
  std::filesystem::remove(path);
}

TEST_F(PlugInDllTest, AFailureShowsOnlyInTheLastErrorOfItsOwnObject) {
  const TObjectViews failing = NewPlugIn();
  const TObjectViews other = NewPlugIn();
  ASSERT_TRUE(failing.gen && other.gen);
  std::string shown;
  // Index 7 is past the four about items, so the call fails and sets this object's last-error text
  // only.
  EXPECT_EQ(AboutItem(failing, 7, shown), E_FAIL);
  EXPECT_EQ(failing.LastError(), "Index out of bounds");
  EXPECT_EQ(other.LastError(), "No error");
  // A later success does not clear it.
  EXPECT_EQ(AboutItem(failing, 0, shown), S_OK);
  EXPECT_EQ(failing.LastError(), "Index out of bounds");
}

}  // namespace
}  // namespace filedata::plugintest
