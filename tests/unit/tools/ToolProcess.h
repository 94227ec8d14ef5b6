// RunTool: runs a built program as a child process with a few environment variables set, its
// standard output and error gathered through files. A child that outlives the timeout is killed,
// so that a hang fails the test instead of stalling it. Any test thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ToolResult {
  int exit_code = -1;  // the exit status, or 128 + the signal that ended the child
  bool timed_out = false;
  std::string out;
  std::string err;
};

using EnvList = std::vector<std::pair<std::string, std::string>>;

// `scratch` is a directory for the output files. Variables of `env` replace inherited ones.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args, const EnvList& env,
                   const std::string& scratch, int timeout_seconds = 30);
