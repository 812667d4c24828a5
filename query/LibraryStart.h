#pragma once
// What the query needs set up once, on the thread that loads the library
// (or starts a tool that runs the query itself), before any query can run:
// the caller's floating-point control word adopted as the library's own,
// and the locale's decimal separator read.
namespace filedata {

void StartTextUtilities();

}  // namespace filedata
