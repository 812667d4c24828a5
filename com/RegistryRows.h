#pragma once
// A class's registry entries under HKEY_CLASSES_ROOT, made from its texts.
// Portable: registration writes them, and the build prints the installer's
// rows of them (packaging/RegistryRowsTool.cpp).
#include <string>
#include <string_view>
#include <vector>

namespace filedata::com {

struct TClassTexts {
  std::string classId;  // the braced upper-case text
  std::string serverKey;
  std::string progId;  // empty: the class has no ProgID, nor its entries
  std::string path;    // the library, as the server key names it
  std::string threadingModel;
  std::string description;
};

struct TRegistryValue {
  std::string key;
  std::string valueName;  // empty: the key's default value
  std::string text;
};

// What a class says of itself in the registry, wherever its library lies.
struct TClassIdentity {
  std::string_view classId;  // the braced upper-case text
  std::string_view className;
  std::string_view description;
  std::string_view threadingModel;
};

// The library name, ".", the class name; empty without a class name.
std::string ProgIDOf(std::string_view libraryName, std::string_view className);

// The texts of the class IDENTITY, named PROGID, registered by the library
// at PATH under SERVERKEY: what registration writes and the installer's
// rows hold, made in this one place.
TClassTexts ClassTextsOf(const TClassIdentity& identity, std::string_view serverKey, std::string progId,
                         std::string path);

// In the order registration writes them; unregistration removes their keys
// in the reverse order, children before parents.
std::vector<TRegistryValue> ClassRegistryValues(const TClassTexts& texts);

}  // namespace filedata::com
