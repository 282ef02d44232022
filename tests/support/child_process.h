#pragma once
// Work done in a child process of the test: what may kill the process (a file-size limit, a signal),
// and what must run as an ordinary user when the test runs as root.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// The user an unprivileged child becomes when the test runs as root.
constexpr uid_t unprivilegedUser = 65534;
constexpr gid_t unprivilegedGroup = 65534;

bool runningAsRoot();

// Runs `work` in a forked child and returns its exit status, or 128 + the signal that ended it.
int runInChild(const std::function<int()>& work);

// As runInChild, the child acting as an ordinary user: when the test runs as root, the `paths` are
// given to unprivilegedUser first and the child takes that user's identity, so that permissions bind
// it as they bind any user; otherwise the child keeps the test's own user.
int runUnprivileged(const std::vector<std::string>& paths, const std::function<int()>& work);
