#pragma once
// A value of the plug-in's JSON read as the tester reads it: the text or
// the number at KEY of OBJECT, or a default where it has none of that kind.
#include <string>

#include "tools/common/Explain.h"

namespace filedata::tester {

inline std::string TextOr(const tool::TJson& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

template <class T>
T NumberOr(const tool::TJson& object, const char* key, T otherwise) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<T>() : otherwise;
}

}  // namespace filedata::tester
