#include "util/AppUtils.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <span>

#include "app/Application.h"
#include "app/Archivable.h"
#include "app/Message.h"
#include "app/Messenger.h"
#include "app/Roster.h"
#include "interface/Bitmap.h"
#include "interface/Picture.h"
#include "interface/Window.h"
#include "resources/AppResources.h"
#include "resources/IconColorMap.h"
#include "storage/Directory.h"
#include "storage/Entry.h"
#include "storage/File.h"
#include "storage/Path.h"
#include "storage/Resources.h"
#include "support/List.h"
#include "support/TypeConstants.h"

namespace {

// The executable's resources, read by the first caller that has an application and kept
// for the rest of the process, so that a row built per dropped sound does not read and
// parse the file again. They cannot change after start-up: the program never writes
// resources and the file a process runs from is not rewritten under it.
struct ResourceTable {
  std::mutex mutex;
  bool read = false;       // guarded by mutex
  status_t status = B_OK;  // guarded by mutex: why the resources could not be read
  BResources resources;    // guarded by mutex
};

ResourceTable& AppResourceTable() {
  static ResourceTable table;
  return table;
}

status_t ReadAppResources(BResources* resources) {
  BPath path;
  GetAppPath(&path);
  if (path.InitCheck() != B_OK) return path.InitCheck();
  BFile file(path.Path(), B_READ_ONLY);
  if (file.InitCheck() != B_OK) return file.InitCheck();
  return resources->SetTo(&file, false);
}

// Hands the data of resource `type`, `id` to `use`, under the table's lock. B_OK; or
// B_ENTRY_NOT_FOUND for no such resource, or why there is none to read.
template <typename Use>
status_t UseAppResource(type_code type, int32 id, Use&& use) {
  if (be_app == nullptr) return B_NO_INIT;
  ResourceTable& table = AppResourceTable();
  const std::lock_guard<std::mutex> lock(table.mutex);
  if (!table.read) {
    table.status = ReadAppResources(&table.resources);
    table.read = true;
  }
  if (table.status != B_OK) return table.status;
  size_t size = 0;
  const void* data = table.resources.LoadResource(type, id, &size);
  if (data == nullptr) return B_ENTRY_NOT_FOUND;
  use(std::span(static_cast<const uint8*>(data), size));
  return B_OK;
}

template <typename T>
T* GetAppObject(uint32 id) {
  BMessage archive;
  status_t unflattened = B_ERROR;
  (void)UseAppResource(B_RAW_TYPE, int32(id), [&](std::span<const uint8> data) {
    unflattened = archive.Unflatten(reinterpret_cast<const char*>(data.data()), ssize_t(data.size()));
  });
  BArchivable* object = unflattened == B_OK ? instantiate_object(&archive) : nullptr;
  if (T* wanted = dynamic_cast<T*>(object)) return wanted;
  delete object;  // of the other class: the caller asked for something else
  return nullptr;
}

}  // namespace

void GetAppDirectoryPath(BPath* path) {
  if (path == nullptr || be_app == nullptr) return;
  app_info info;
  if (be_app->GetAppInfo(&info) != B_OK) return;
  BEntry entry;
  if (entry.SetTo(&info.ref, false) != B_OK) return;
  BDirectory directory;
  if (entry.GetParent(&directory) != B_OK) return;
  path->SetTo(&directory, nullptr, false);
}

void GetAppPath(BPath* path) {
  if (path == nullptr || be_app == nullptr) return;
  app_info info;
  (void)be_app->GetAppInfo(&info);
  GetAppDirectoryPath(path);
  if (path->InitCheck() == B_OK && info.ref.name != nullptr) path->Append(info.ref.name, false);
}

BBitmap* GetAppBitmap(uint32 id) { return GetAppObject<BBitmap>(id); }

BPicture* GetAppPicture(uint32 id) { return GetAppObject<BPicture>(id); }

void BroadcastToClients(const char* signature, BMessage* message) {
  const std::unique_ptr<BMessage> owned(message);
  if (signature == nullptr || message == nullptr) return;
  BList teams;
  if (be_roster->GetAppList(&teams) != B_OK) return;
  for (int32 i = 0; i < teams.CountItems(); i++) {
    const auto team = static_cast<team_id>(reinterpret_cast<intptr_t>(teams.ItemAt(i)));
    app_info info;
    if (be_roster->GetRunningAppInfo(team, &info) != B_OK) continue;
    if (std::strstr(info.signature, signature) == nullptr) continue;
    BMessenger(info.signature, team).SendMessage(message, nullptr, B_INFINITE_TIMEOUT);
  }
}

namespace zolt {

status_t InstallAppWindowIcon() {
  std::unique_ptr<BBitmap> icon;
  const status_t status = UseAppResource(art::kLargeIconType, art::kIconId, [&](std::span<const uint8> data) {
    icon = DecodeIcon(data, art::kLargeIconSide);
  });
  if (status != B_OK) return status;
  if (icon == nullptr) return B_BAD_DATA;
  SetDefaultWindowIcon(icon.get());
  return B_OK;
}

}  // namespace zolt
