/*
 * Loads the plug-in DLL and obtains objects from it, turning each failure into a
 * std::runtime_error with readable text. TComApartment enters a single-threaded COM apartment for
 * its lifetime. TPlugInLibrary holds the loaded module and looks up its exports, asking
 * DllGetClassObject for a class factory or calling DllCanUnloadNow. CreateFromFactory makes an
 * IQeltGen object from such a factory, and CreateRegistered makes one through COM's registration,
 * which needs COM initialised on the thread.
 */
#include "tools/plugin-host/PlugInLoading.h"

#include <fstream>
#include <stdexcept>

#include "tools/common/Answered.h"
#include "tools/plugin-host/ComResultText.h"
#include "tools/plugin-host/LibraryWidth.h"

namespace filedata::host {

namespace {
using TGetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, LPVOID*);
using TCanUnloadNowFunction = HRESULT(STDAPICALLTYPE*)();

// GetProcAddress knows no signatures. Going through void (*)() is the one
// function-pointer cast the compiler accepts without a warning.
template <typename Function>
Function AsFunction(FARPROC address) {
  // The export's address is first made a plain function pointer, then the wanted signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// The reference a successful call wrote, or the reason there is none.
template <typename Interface>
TComRef<Interface> Obtained(HRESULT result, TComRef<Interface> reference, const char* what) {
  // A failing HRESULT throws, and so does a success that left the pointer null, so callers always
  // get a non-null reference.
  if (FAILED(result)) throw std::runtime_error(ComFailure(what, result));
  if (!reference) throw std::runtime_error(tool::Answered(what, result) + " but wrote null");
  return reference;
}
}  // namespace

TComApartment::TComApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(result)) throw std::runtime_error(ComFailure("CoInitializeEx", result));
}

// Reached only after CoInitializeEx succeeded, since the constructor throws otherwise, so each
// CoUninitialize pairs with one initialisation.
TComApartment::~TComApartment() { CoUninitialize(); }

TPlugInLibrary::TPlugInLibrary(std::string path) : path_(std::move(path)) {
  module_ = LoadLibraryA(path_.c_str());
  // A constructed library always holds a loaded module; every failure path below throws.
  if (module_) return;
  const DWORD code = GetLastError();
  std::string reason = LoadErrorText(code, path_);
  if (code == ERROR_BAD_EXE_FORMAT) {
    // The system's words do not say that the library is of the other width.
    std::string header(4096, '\0');
    std::ifstream file(path_, std::ios::binary);
    file.read(header.data(), static_cast<std::streamsize>(header.size()));
    // Shrinks to the bytes actually read, so a short or unreadable file gives a short or empty
    // header, which LibraryBits rejects.
    header.resize(static_cast<std::size_t>(file.gcount()));
    if (const auto bits = LibraryBits(header)) {
      // The program's width comes from its pointer size: 8 bytes gives 64.
      const std::string words = OtherWidthWords(*bits, static_cast<int>(sizeof(void*) * 8));
      // The width advice goes first, with the system's own text kept in parentheses.
      if (!words.empty()) reason = words + " (" + reason + ")";
    }
  }
  throw std::runtime_error("cannot load " + path_ + ": " + reason);
}

// Pairs with the LoadLibraryA in the constructor.
TPlugInLibrary::~TPlugInLibrary() { FreeLibrary(module_); }

FARPROC TPlugInLibrary::Export(const char* name) const {
  const FARPROC address = GetProcAddress(module_, name);
  if (!address) throw std::runtime_error(path_ + " does not export " + name);
  return address;
}

TComRef<IClassFactory> TPlugInLibrary::ClassFactory(const CLSID& classId) const {
  // Export throws when DllGetClassObject is absent, so the call below never goes through a null
  // pointer.
  const auto getClassObject = AsFunction<TGetClassObjectFunction>(Export("DllGetClassObject"));
  TComRef<IClassFactory> factory;
  const HRESULT result = getClassObject(classId, IID_IClassFactory, factory.OutVoid());
  return Obtained(result, std::move(factory), "DllGetClassObject for IClassFactory");
}

// The export is looked up again on each call.
HRESULT TPlugInLibrary::CanUnloadNow() const { return AsFunction<TCanUnloadNowFunction>(Export("DllCanUnloadNow"))(); }

TComRef<com::IQeltGen> CreateFromFactory(IClassFactory& factory) {
  TComRef<com::IQeltGen> object;
  const HRESULT result = factory.CreateInstance(nullptr, com::IID_IQeltGen, object.OutVoid());
  return Obtained(result, std::move(object), "IClassFactory::CreateInstance for IQeltGen");
}

TComRef<com::IQeltGen> CreateRegistered(const CLSID& classId) {
  TComRef<com::IQeltGen> object;
  const HRESULT result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, com::IID_IQeltGen, object.OutVoid());
  // Class-not-registered gets its own exception type carrying the regsvr32 advice, so callers can
  // tell it apart from other failures.
  if (result == REGDB_E_CLASSNOTREG) {
    throw EClassNotRegistered(ComFailure("CoCreateInstance", result) + "; register the DLL with regsvr32 first");
  }
  return Obtained(result, std::move(object), "CoCreateInstance for IQeltGen");
}

}  // namespace filedata::host
