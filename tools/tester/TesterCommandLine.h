#pragma once
// The tester's command line and the interval between its readings.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace filedata::tester {

// The seconds between readings as typed; nothing when they are no whole
// number from 1 to 3600.
std::optional<unsigned> IntervalSeconds(std::string_view typed);

struct TTesterCommandLine {
  bool Help = false;
  std::optional<std::string> DllPath;  // load by path; none: create the registered class
  std::optional<std::string> Params;   // fills the fields
};
// Nothing on a usage error, with its text in ERROR.
std::optional<TTesterCommandLine> ParseTesterCommandLine(const std::vector<std::string>& args, std::string& error);

std::string TesterUsage();

}  // namespace filedata::tester
