// Two processes of one executable: the second hands over to the first and
// exits 0, unless single launch is switched off.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's stdout
};

Child Launch(bool singleLaunch) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (singleLaunch) {
      unsetenv("ZOLT_NO_SINGLE_LAUNCH");
    } else {
      setenv("ZOLT_NO_SINGLE_LAUNCH", "1", 1);
    }
    execl(ZOLT_LAUNCH_HELPER, ZOLT_LAUNCH_HELPER, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// One line of output, or "" at end of output or after a safety timeout.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (line.empty() || line.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10'000) <= 0 || read(fd, &c, 1) != 1) return line;
    line += c;
  }
  line.pop_back();
  return line;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SingleLaunch, SecondStartWakesTheFirstAndExitsZero) {
  Child first = Launch(true);
  ASSERT_GT(first.pid, 0);
  ASSERT_EQ(ReadLine(first.out), "ready");
  Child second = Launch(true);
  ASSERT_GT(second.pid, 0);
  EXPECT_EQ(ExitStatus(second.pid), 0);
  EXPECT_EQ(ReadLine(second.out), "");  // it never got as far as running
  EXPECT_EQ(ReadLine(first.out), "activated");
  EXPECT_EQ(ExitStatus(first.pid), 0);
  close(first.out);
  close(second.out);
}

TEST(SingleLaunch, SwitchedOffBothRun) {
  Child first = Launch(false);
  ASSERT_GT(first.pid, 0);
  ASSERT_EQ(ReadLine(first.out), "ready");
  Child second = Launch(false);
  ASSERT_GT(second.pid, 0);
  EXPECT_EQ(ReadLine(second.out), "ready");
  for (const Child& c : {first, second}) {
    kill(c.pid, SIGTERM);
    EXPECT_EQ(ExitStatus(c.pid), 128 + SIGTERM);
    close(c.out);
  }
}

}  // namespace
