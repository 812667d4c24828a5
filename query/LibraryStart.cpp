/*
 * Adopts the caller's floating-point control word, then reads the locale's decimal separator.
 */
#include "query/LibraryStart.h"

#include "query/DecimalSeparator.h"
#include "query/X87.h"

namespace filedata {

void StartTextUtilities() {
  x87::AdoptCallerControlWord();
  InitLocaleDecimalSeparator();
}

}  // namespace filedata
