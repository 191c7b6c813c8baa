#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace velk::test {

// For a forked child (a death test): files of this process cannot grow past
// `limit` bytes, and a write past it fails with "File too large" rather than
// raising a signal: a disk that fills half-way through a save.
inline bool LimitFileSize(rlim_t limit) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit bound{limit, limit};
  return setrlimit(RLIMIT_FSIZE, &bound) == 0;
}

// For a forked child: the process gives up root (becoming "nobody"), so that
// a folder's missing write permission holds for it as for any user. True
// when the process is not root, or no longer is.
inline bool GiveUpRoot() {
  if (geteuid() != 0) return true;
  return setgid(65534) == 0 && setuid(65534) == 0;
}

// Whether a child that gives up root can still read `path`: a container may
// forbid the change of user, and a private temporary folder may shut
// "nobody" out. Tests that need both skip where they do not hold.
inline bool NobodyCanRead(const char* path) {
  const pid_t child = fork();
  if (child == 0) _exit(GiveUpRoot() && access(path, R_OK) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velk::test
