/*
 * Turns the tester's arguments into a TTesterCommandLine through the shared tool options, checks
 * the typed interval between readings, and builds the usage text that is shown in a message box.
 */
#include "tools/tester/TesterCommandLine.h"

#include "query/ParamTable.h"
#include "tools/common/ToolOptions.h"

namespace filedata::tester {

std::optional<unsigned> IntervalSeconds(std::string_view typed) {
  unsigned seconds = 0;
  // At most four digits keep the running sum below 10000, so it cannot overflow before the range
  // check; "" and "12345" both give nothing.
  if (typed.empty() || typed.size() > 4) return std::nullopt;
  for (const char c : typed) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + static_cast<unsigned>(c - '0');
  }
  // "0" and "3601" are whole numbers but fall outside the allowed range.
  if (seconds < 1 || seconds > 3600) return std::nullopt;
  return seconds;
}

std::string TesterUsage() {
  // Each option above its words: read in a message box's proportional
  // font, columns lined up with spaces would not stay lined up.
  return std::string(
             "Usage: filedata-tester [--dll PATH] [PARAMS]\n\n"
             "Shows the Filedata plug-in's parameters, a live reading and why it is what it is.\n\n"
             "--dll PATH\n"
             "    Load the plug-in from PATH, as filedata-host --dll does. Without it the registered plug-in is "
             "created, as the host does.\n\n"
             "PARAMS\n"
             "    A parameter text such as \"") +
         kExampleParams + "\", to fill the fields.\n";
}

std::optional<TTesterCommandLine> ParseTesterCommandLine(const std::vector<std::string>& args, std::string& error) {
  TTesterCommandLine command;
  tool::TToolOptions options(command.Help);
  std::string dll;
  auto* dllOption = options.App().add_option("--dll", dll);
  std::string params;
  auto* paramsOption = options.App().add_option("params", params);
  if (!options.Parse(args, error)) return std::nullopt;
  // An option counts only when it was given, so an absent --dll leaves DllPath empty.
  if (dllOption->count()) command.DllPath = dll;
  if (paramsOption->count()) command.Params = params;
  return command;
}

}  // namespace filedata::tester
