#include "util/AppUtils.h"

#include <cstring>
#include <memory>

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

template <typename T>
T* GetAppObject(uint32 id) {
  BPath path;
  GetAppPath(&path);
  BArchivable* object = nullptr;
  if (path.InitCheck() == B_OK) {
    BFile file(path.Path(), B_READ_ONLY);
    if (file.InitCheck() == B_OK) {
      auto resources = std::make_unique<BResources>(&file, false);
      size_t size = 0;
      if (const void* data = resources->LoadResource(B_RAW_TYPE, int32(id), &size)) {
        auto message = std::make_unique<BMessage>();
        if (message->Unflatten(static_cast<const char*>(data), ssize_t(size)) == B_OK)
          object = instantiate_object(message.get());
      }
    }
  }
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
  BPath path;
  GetAppPath(&path);
  if (path.InitCheck() != B_OK) return path.InitCheck();
  BFile file(path.Path(), B_READ_ONLY);
  if (file.InitCheck() != B_OK) return file.InitCheck();
  BResources resources(&file, false);
  if (resources.InitCheck() != B_OK) return resources.InitCheck();
  size_t size = 0;
  const void* data = resources.LoadResource(art::kLargeIconType, art::kIconId, &size);
  if (data == nullptr) return B_ENTRY_NOT_FOUND;
  const std::unique_ptr<BBitmap> icon =
      DecodeIcon(std::span(static_cast<const uint8*>(data), size), art::kLargeIconSide);
  if (icon == nullptr) return B_BAD_DATA;
  SetDefaultWindowIcon(icon.get());
  return B_OK;
}

}  // namespace zolt
