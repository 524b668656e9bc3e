// Preloaded into the built program by the crash tests: kills it with SIGKILL just before its
// Nth file-changing call (KAVEL_KILL_AT_CALL=N), so a test can stop it between any two steps
// of a write. With KAVEL_CALL_COUNT_FILE set, the number of such calls is written there at
// exit. Writes to a terminal are not counted: only what can change a file is, and only once
// the program has read from its terminal, so what other preloaded libraries do while they
// start up does not count either.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long calls = 0;
bool started = false;

long KillAt() {
  static const long at = [] {
    const char* text = std::getenv("KAVEL_KILL_AT_CALL");
    return text ? std::atol(text) : 0L;
  }();
  return at;
}

void Step() {
  if (!started) return;
  if (++calls == KillAt()) ::syscall(SYS_kill, ::getpid(), SIGKILL);
}

bool IsFile(int fd) { return fd > 2 && !::isatty(fd); }

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void WriteCount() {
  const char* path = std::getenv("KAVEL_CALL_COUNT_FILE");
  if (!path) return;
  const std::string text = std::to_string(calls) + "\n";
  const int fd = static_cast<int>(
      ::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd < 0) return;
  ::syscall(SYS_write, fd, text.data(), text.size());
  ::syscall(SYS_close, fd);
}

// An open that may create a file counts; the mode is there only then.
int Open(const char* name, const char* path, int flags, va_list arguments) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    mode = va_arg(arguments, mode_t);
    Step();
  }
  return Next<int (*)(const char*, int, mode_t)>(name)(path, flags, mode);
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* data, size_t size) {
  if (!started && ::isatty(fd)) started = true;
  return Next<ssize_t (*)(int, void*, size_t)>("read")(fd, data, size);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (IsFile(fd)) Step();
  return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (IsFile(fd)) Step();
  return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
  if (IsFile(fd)) Step();
  return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, data, size, offset);
}

ssize_t pwritev(int fd, const iovec* parts, int count, off_t offset) {
  if (IsFile(fd)) Step();
  return Next<ssize_t (*)(int, const iovec*, int, off_t)>("pwritev")(fd, parts, count, offset);
}

ssize_t pwritev64(int fd, const iovec* parts, int count, off_t offset) {
  if (IsFile(fd)) Step();
  return Next<ssize_t (*)(int, const iovec*, int, off_t)>("pwritev64")(fd, parts, count, offset);
}

int fsync(int fd) {
  Step();
  return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  Step();
  return Next<int (*)(int)>("fdatasync")(fd);
}

int ftruncate(int fd, off_t length) {
  Step();
  return Next<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int rename(const char* from, const char* to) {
  Step();
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  Step();
  return Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from,
                                                                                  toDir, to, flags);
}

int link(const char* from, const char* to) {
  Step();
  return Next<int (*)(const char*, const char*)>("link")(from, to);
}

int unlink(const char* path) {
  Step();
  return Next<int (*)(const char*)>("unlink")(path);
}

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int fd = Open("open", path, flags, arguments);
  va_end(arguments);
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int fd = Open("open64", path, flags, arguments);
  va_end(arguments);
  return fd;
}

}  // extern "C"
