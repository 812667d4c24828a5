/*
 * Holds the library's single server object, which StartLibrary creates at load and StopLibrary
 * deletes at unload, together with its counts of live objects and factories. StartLibrary makes
 * the server before the plug-in factory because the factory is given the server. The server's
 * destructor deletes every factory the class manager visits for it, and registration is applied to
 * each of those factories in turn.
 */
#include "com/ComServ.h"

#include "com/ComClassManager.h"
#include "com/ComObject.h"
#include "com/ComObjectFactory.h"
#include "com/ModulePath.h"
#include "com/PlugInClass.h"
#include "com/PlugServ.h"
#include "query/LibraryStart.h"

namespace filedata::com {

TComServer* GlobalComServer = nullptr;

TComServer::~TComServer() {
  ClassManagerInstance().VisitFactories(*this, [](TComObjectFactory& factory) { delete &factory; });
}

std::int32_t TComServer::ChangeObjectCount(TCountChange change) {
  // Pre-increment and pre-decrement return the count after the change, so from 0 an Up call
  // returns 1.
  return change == TCountChange::Up ? ++objectCount_ : --objectCount_;
}

std::int32_t TComServer::ChangeFactoryCount(TCountChange change) {
  return change == TCountChange::Up ? ++factoryCount_ : --factoryCount_;
}

std::string TComServer::ModuleFilePath() const { return com::ModuleFilePath(module_); }

std::string TComServer::ServerKeyName() const { return std::string(kServerKeyName); }

std::string TComServer::LibraryName() const { return ModuleBaseName(ModuleFilePath()); }

void TComServer::ApplyServerRegistration(TRegistration direction) {
  ClassManagerInstance().VisitFactories(
      *this, [direction](TComObjectFactory& factory) { factory.ApplyRegistration(direction); });
}

void StartLibrary(HMODULE module) {
  StartTextUtilities();
  // The server before the factory, which stores it.
  GlobalComServer = new TComServer(module);
  CreatePlugInFactory(*GlobalComServer);
}

void StopLibrary() noexcept {
  try {
    delete GlobalComServer;
  } catch (...) {  // unload cannot report; go on freeing what is left
  }
  GlobalComServer = nullptr;
  ComShuttingDown = true;
  DestroyClassManager();
}

}  // namespace filedata::com
