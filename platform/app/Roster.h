// BRoster (be_roster): what is known about running applications. This program
// runs alone, so the roster knows only our own application. Any thread.
#pragma once

#include <sys/types.h>

#include "storage/EntryRef.h"
#include "storage/StorageDefs.h"
#include "support/SupportDefs.h"

class BList;

using team_id = int32;
using port_id = int32;

// Launch flags of app_info::flags.
enum : uint32 {
  B_SINGLE_LAUNCH = 0x0,
  B_MULTIPLE_LAUNCH = 0x1,
  B_EXCLUSIVE_LAUNCH = 0x2,
  B_LAUNCH_MASK = 0x3,
  B_BACKGROUND_APP = 0x4,
  B_ARGV_ONLY = 0x8,
};

struct app_info {
  thread_id thread = -1;
  team_id team = -1;
  port_id port = -1;
  uint32 flags = 0;
  entry_ref ref;
  char signature[B_MIME_TYPE_LENGTH] = {};
};

class BRoster {
 public:
  // Adds each running application's team id, cast to a pointer.
  status_t GetAppList(BList* teams) const;
  status_t GetRunningAppInfo(team_id team, app_info* info) const;
  status_t GetAppInfo(const char* signature, app_info* info) const;
};

extern const BRoster* be_roster;
