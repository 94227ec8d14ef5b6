// Loads one picture and the background through AppUtils from this program's
// own file and says what came back, for tests that damage copies of it.
#include <cstdio>
#include <string>

#include "app/Application.h"
#include "interface/Bitmap.h"
#include "interface/Picture.h"
#include "util/AppUtils.h"

int main() {
  zolt::SetSingleLaunchEnabled(false);
  BApplication app("application/x-vnd.Zolt-ResourceProbe");
  BPicture* picture = GetAppPicture(101);
  BBitmap* bitmap = GetAppBitmap(11);
  std::printf("picture %s bitmap %s\n", picture != nullptr ? "yes" : "no",
              bitmap != nullptr ? std::to_string(bitmap->Width()).c_str() : "no");
  delete picture;
  delete bitmap;
  return 0;
}
