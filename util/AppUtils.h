// AppUtils: the running application's own file and the archived images among
// its resources. The resources are read from the file once per process and kept;
// each getter makes a new object from them. Needs be_app; any thread may call.
#pragma once

#include "support/SupportDefs.h"

class BBitmap;
class BMessage;
class BPath;
class BPicture;

// The directory holding the executable; path left as it was when a step fails.
void GetAppDirectoryPath(BPath* path);
// The executable's full path.
void GetAppPath(BPath* path);
// A new object from the 'RAWT' resource `id`, owned by the caller, or NULL
// (no such resource, bad data, or an object of the other class).
BBitmap* GetAppBitmap(uint32 id);
BPicture* GetAppPicture(uint32 id);
// Sends message to every running application whose signature contains
// `signature`, then deletes it.
void BroadcastToClients(const char* signature, BMessage* message);

namespace zolt {
// Makes the application's large icon the icon of every window. B_OK, or the
// reason the icon could not be read from the executable.
[[nodiscard]] status_t InstallAppWindowIcon();
}  // namespace zolt
