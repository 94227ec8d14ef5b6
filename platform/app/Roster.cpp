/*
 * Answers roster queries from be_app and getpid() alone, so without an application object the list
 * gains nothing and both info lookups fail.
 */
#include "app/Roster.h"

#include <unistd.h>

#include <cstdint>
#include <strings.h>

#include "app/Application.h"
#include "support/List.h"

namespace {
const BRoster roster;
}

const BRoster* be_roster = &roster;

status_t BRoster::GetAppList(BList* teams) const {
  if (teams == nullptr) return B_BAD_VALUE;
  // The id travels as the pointer's value, not as an address: team 1234 becomes 0x4d2, and must
  // never be dereferenced.
  if (be_app != nullptr) teams->AddItem(reinterpret_cast<void*>(static_cast<intptr_t>(getpid())));
  return B_OK;
}

status_t BRoster::GetRunningAppInfo(team_id team, app_info* info) const {
  if (info == nullptr) return B_BAD_VALUE;
  if (be_app == nullptr || team != getpid()) return B_BAD_VALUE;
  return be_app->GetAppInfo(info);
}

status_t BRoster::GetAppInfo(const char* signature, app_info* info) const {
  if (signature == nullptr || info == nullptr) return B_BAD_VALUE;
  if (be_app == nullptr || strcasecmp(signature, be_app->Signature()) != 0) return B_ERROR;
  return be_app->GetAppInfo(info);
}
