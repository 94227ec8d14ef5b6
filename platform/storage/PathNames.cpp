/*
 * Edits path names as text and resolves them against the file system. JoinPath, CleanPath and
 * ParentOf work on the string alone, MakeAbsolute may ask for the working directory, and
 * ResolvePath looks up components on disk. ResolvePath walks a queue of pending components, and
 * PushComponentsFront puts a link's target back at the front of that queue.
 */
#include "storage/PathNames.h"

#include <climits>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt::storage {
namespace {

// As the kernel does, so that a cycle of links ends.
constexpr int kMaxLinksFollowed = 40;

// Empty pieces are skipped, so "/a//b/" gives "a" and "b", and the caller must check for a leading
// slash itself. Splitting into a separate queue first keeps the pieces in order when they go in
// front.
void PushComponentsFront(std::string_view path, std::deque<std::string>* components) {
  std::deque<std::string> split;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) split.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  components->insert(components->begin(), split.begin(), split.end());
}

Result<std::string> ReadLink(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof(target));
  if (length < 0) return Result<std::string>::Failure(errno);
  // readlink cuts a long target without an error and adds no NUL, so a full buffer may hold only
  // part of it.
  if (static_cast<size_t>(length) >= sizeof(target)) return Result<std::string>::Failure(B_NAME_TOO_LONG);
  return std::string(target, static_cast<size_t>(length));
}

}  // namespace

std::string JoinPath(std::string_view dir, std::string_view leaf) {
  std::string joined(dir);
  if (!leaf.empty()) {
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += leaf;
  }
  return joined;
}

Result<std::string> MakeAbsolute(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof(cwd)) == nullptr) return Result<std::string>::Failure(errno);
  // An empty path gives the working directory itself, since JoinPath leaves out an empty leaf.
  return JoinPath(cwd, path);
}

std::string CleanPath(std::string_view path) {
  std::string clean;
  clean.reserve(path.size());
  for (char c : path) {
    if (c == '/' && !clean.empty() && clean.back() == '/') continue;
    clean += c;
  }
  // The size test keeps the root: "//" becomes "/", while "/a//b/" becomes "/a/b".
  if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

Result<std::string> ResolvePath(std::string_view absolute) {
  std::deque<std::string> pending;
  PushComponentsFront(absolute, &pending);
  std::string resolved;  // "" stands for the root; never ends with a slash
  int links = 0;
  while (!pending.empty()) {
    const std::string component = std::move(pending.front());
    pending.pop_front();
    if (component == ".") continue;
    if (component == "..") {
      // resolved holds no link, so its text parent is its real parent.
      const size_t slash = resolved.rfind('/');
      // "/a/b" becomes "/a" and "/a" becomes ""; at the root no slash is found, so ".." stays
      // there.
      resolved.resize(slash == std::string::npos ? 0 : slash);
      continue;
    }
    std::string candidate = resolved + "/" + component;
    struct stat info;
    if (lstat(candidate.c_str(), &info) != 0) {
      // Only the last component may be missing, so the path of a file not yet created still
      // resolves.
      if (errno == ENOENT && pending.empty()) return candidate;
      return Result<std::string>::Failure(errno);
    }
    if (S_ISLNK(info.st_mode)) {
      if (++links > kMaxLinksFollowed) return Result<std::string>::Failure(B_LINK_LIMIT);
      Result<std::string> target = ReadLink(candidate);
      if (!target.ok()) return target;
      // A relative target counts from the link's directory, which resolved still names. If "/a/l"
      // points to "../c" and "d" is pending, the walk goes on with "..", "c", "d" towards "/c/d".
      if (!target.value().empty() && target.value().front() == '/') resolved.clear();
      PushComponentsFront(target.value(), &pending);
      continue;
    }
    if (!S_ISDIR(info.st_mode) && !pending.empty()) return Result<std::string>::Failure(B_NOT_A_DIRECTORY);
    resolved = std::move(candidate);
  }
  return resolved.empty() ? std::string("/") : resolved;
}

std::string ParentOf(std::string_view clean) {
  const size_t slash = clean.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(clean.substr(0, slash));
}

}  // namespace zolt::storage
