#pragma once
// The entry points of the library as a component: self-registration of its
// ProgIDs in the registry file of the program folder (the folder the library
// lies in), unregistration, and the factory the program calls.

#include "models/dispatch.h"

extern "C" {

//! Writes "Quarn2." + class name of every class with this library's absolute
//! path into the registry file of the folder the library lies in. 0 on
//! success, non-zero when the entries could not be written.
int DllRegisterServer();

//! Removes this library's entries from that registry file. 0 on success.
int DllUnregisterServer();

//! A new object of the class with this ProgID, owned by the caller (delete it
//! before the library is unloaded); null when the library has no such class.
quarn2::Dispatch* CreateComponentObject(const char* progId);

//! 0 when no object of the library is alive (it may be unloaded), 1 otherwise.
int DllCanUnloadNow();
}

namespace quarn2 {

//! Status codes of the registration entry points.
inline constexpr int componentOk = 0;
inline constexpr int componentNotRegistered = 1;

} // namespace quarn2
