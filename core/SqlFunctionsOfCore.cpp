// What core adds to the SQL of every connection the data layer opens
// (platform/db/SqlFunctions.h): the amount due the view FakturaSuma groups.
// Nothing names this file: core/CMakeLists.txt links its object into every
// program that links core, so a tool that reads the data file through the
// data layer alone has the functions as the program has them.
#include "core/InvoiceDue.h"
#include "platform/db/SqlFunctions.h"

namespace {

[[maybe_unused]] const bool kRegistered = (AddSqlFunctions(RegisterInvoiceDueFunctions), true);

} // namespace
