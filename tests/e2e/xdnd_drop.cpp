// zolt_xdnd_drop: drops files on the X window under a screen point, as a file
// manager would, following the XDND protocol (version 5, text/uri-list).
// Usage: zolt_xdnd_drop X Y FILE...
// Exit: 0 dropped and finished, 1 usage or no display, 2 no XDND window there,
// 3 the target refused or never answered.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Interned once for the connection and then compared with the types of incoming events. Passing
// False makes the server create a name it lacks, so the lookup works whichever client starts
// first.
struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, action_copy, uri_list;
  explicit Atoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        action_copy(XInternAtom(d, "XdndActionCopy", False)),
        uri_list(XInternAtom(d, "text/uri-list", False)) {}
};

std::string FileUri(const char* path) {
  char full[PATH_MAX];
  const char* p = realpath(path, full) != nullptr ? full : path;
  std::string uri = "file://";
  for (const char* c = p; *c != '\0'; c++) {
    // A plain char may be negative for bytes above 0x7F, which isalnum does not allow and %02X
    // would print with extra digits.
    const unsigned char u = static_cast<unsigned char>(*c);
    if (std::isalnum(u) || std::strchr("/-_.~", u) != nullptr) {
      uri += char(u);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      uri += hex;
    }
  }
  return uri;
}

// The XDND version a window supports, or 0 when it is not XdndAware.
long AwareVersion(Display* d, Window w, const Atoms& a) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long version = 0;
  // For a missing property Xlib still returns Success, but with no items, hence the test on count.
  // Items of format 32 arrive as longs, whatever the width of long.
  if (XGetWindowProperty(d, w, a.aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && count == 1) {
    version = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  return version;
}

// The topmost XdndAware window that contains the root point.
Window FindTarget(Display* d, Window root, int x, int y, const Atoms& a, long* version) {
  // Descends from the root one child at a time and stops at the first aware window, so a window
  // manager's frame that is not aware is passed through to its client. The point stays in root
  // coordinates at every level.
  Window w = root;
  for (;;) {
    if (w != root && (*version = AwareVersion(d, w, a)) > 0) return w;
    int wx, wy;
    Window child = None;
    if (!XTranslateCoordinates(d, root, w, x, y, &wx, &wy, &child) || child == None) return None;
    w = child;
  }
}

void Send(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  // With an empty event mask the server delivers to the client that created the target window.
  XSendEvent(d, target, False, NoEventMask, &e);
  XFlush(d);
}

// Next event within the deadline, polling the connection.
bool NextEvent(Display* d, XEvent* e, std::chrono::steady_clock::time_point deadline) {
  // The deadline is tested only while the queue is empty, so an event that has already arrived is
  // still returned, and XNextEvent never has to wait.
  while (XPending(d) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    usleep(2000);
  }
  XNextEvent(d, e);
  return true;
}

void AnswerSelection(Display* d, const XSelectionRequestEvent& r, const Atoms& a, const std::string& data) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = d;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  // None tells the requestor that the conversion was refused; it is replaced only once the data is
  // in the property, which must come before the notification.
  reply.xselection.property = None;
  if (r.target == a.uri_list && r.property != None) {
    XChangeProperty(d, r.requestor, r.property, a.uri_list, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    reply.xselection.property = r.property;
  }
  XSendEvent(d, r.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s X Y FILE...\n", argv[0]);
    return 1;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  std::string uris;
  for (int i = 3; i < argc; i++) uris += FileUri(argv[i]) + "\r\n";

  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "zolt_xdnd_drop: cannot open the X display\n");
    return 1;
  }
  const Atoms a(d);
  const Window root = DefaultRootWindow(d);
  // Never mapped: it serves as the drag's identity, owns the selection and receives the target's
  // replies.
  const Window source = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
  // Owned before the first message goes out, because a target may ask for the data before it
  // answers the position.
  XSetSelectionOwner(d, a.selection, source, CurrentTime);
  // Receivers that read the pointer instead of the XDND position look here.
  XWarpPointer(d, None, root, 0, 0, 0, 0, x, y);
  XSync(d, False);

  long version = 0;
  const Window target = FindTarget(d, root, x, y, a, &version);
  if (target == None) {
    std::fprintf(stderr, "zolt_xdnd_drop: no XDND window at %d,%d\n", x, y);
    return 2;
  }
  const long v = version < 5 ? version : 5;
  // The version sits in the top byte, 5 giving 0x05000000; the clear lowest bit says that the
  // types offered are all in this message.
  Send(d, target, a.enter, long(source), v << 24, long(a.uri_list), 0, 0);
  // The point is packed as x high, y low: 100,50 becomes 0x00640032.
  Send(d, target, a.position, long(source), 0, (long(x) << 16) | long(y), CurrentTime, long(a.action_copy));

  // Five seconds for the whole wait, not for each event.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool accepted = false, answered = false, finished = false;
  XEvent e;
  // Requests for the data are served here too, or a target that reads it before replying would
  // wait for us while we wait for it.
  while (!answered && NextEvent(d, &e, deadline)) {
    if (e.type == ClientMessage && e.xclient.message_type == a.status) {
      answered = true;
      accepted = (e.xclient.data.l[1] & 1) != 0;
    } else if (e.type == SelectionRequest) {
      AnswerSelection(d, e.xselectionrequest, a, uris);
    }
  }
  if (!accepted) {
    std::fprintf(stderr, "zolt_xdnd_drop: the target %s\n", answered ? "refused the drop" : "did not answer");
    return 3;
  }
  Send(d, target, a.drop, long(source), 0, CurrentTime, 0, 0);
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The data must stay available until the target reports that it has finished, so the source
  // window is destroyed only after this loop.
  while (!finished && NextEvent(d, &e, deadline)) {
    if (e.type == SelectionRequest) {
      AnswerSelection(d, e.xselectionrequest, a, uris);
    } else if (e.type == ClientMessage && e.xclient.message_type == a.finished) {
      finished = true;
    }
  }
  XDestroyWindow(d, source);
  XCloseDisplay(d);
  if (!finished) {
    std::fprintf(stderr, "zolt_xdnd_drop: the target never finished the drop\n");
    return 3;
  }
  return 0;
}
