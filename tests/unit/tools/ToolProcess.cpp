/*
 * Starts a program with its output sent to files, polls until it ends or its time runs out, then
 * gathers exit code and text. Argument and environment strings are built first and kept in local
 * vectors, because the spawn call takes raw pointers into them. The output is read only after the
 * child has been reaped, when it can write no more. With files instead of pipes, a child that
 * prints a lot cannot block on a full pipe that nobody reads.
 */
#include "ToolProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> MergedEnvironment(const EnvList& env) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    // Matching with the "=" keeps an override of "PATH" from also removing "PATHX=...".
    for (const auto& [name, value] : env) replaced |= text.rfind(name + "=", 0) == 0;
    if (!replaced) merged.push_back(text);
  }
  for (const auto& [name, value] : env) merged.push_back(name + "=" + value);
  return merged;
}

// The pointers lead into `texts`, which must outlive them and stay unchanged; the closing null
// marks the end for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args, const EnvList& env,
                   const std::string& scratch, int timeout_seconds) {
  const std::string out_path = scratch + "/stdout";
  const std::string err_path = scratch + "/stderr";
  std::vector<std::string> argv_texts{program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<std::string> env_texts = MergedEnvironment(env);
  std::vector<char*> argv = Pointers(argv_texts);
  std::vector<char*> envp = Pointers(env_texts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC discards the output of an earlier run in the same scratch directory, so overlapping
  // runs need separate ones.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ToolResult result;
  // posix_spawn returns the error number itself instead of setting errno. exit_code keeps its -1.
  if (spawned != 0) {
    result.err = std::string("spawn failed: ") + strerror(spawned);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int status = 0;
  // With WNOHANG, 0 means the child is still running; its pid means it has ended and been reaped.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      // This wait blocks until the killed child is reaped and fills in status; death by SIGKILL
      // gives exit code 128 + 9 = 137.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadWhole(out_path);
  result.err = ReadWhole(err_path);
  return result;
}
