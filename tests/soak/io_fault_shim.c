// Preloaded into a hollyfen process (LD_PRELOAD) to make the disk misbehave under the
// preference store, one way at a time, chosen by environment variables:
//   HOLLYFEN_FAULT_AT=k       the k-th write or sync of a prefs.sqlite* file fails (1-based)
//   HOLLYFEN_FAULT_FROM=k     every write or sync from the k-th on fails (a disk that fills up)
//   HOLLYFEN_FAULT_ERRNO=n    the error those calls give (default EIO)
//   HOLLYFEN_FAULT_OPEN=n     opening a prefs.sqlite* file fails with n (13: unreadable)
//   HOLLYFEN_FAULT_OPEN_WRITE=n  opening one for writing fails with n (30: read-only disk)
//   HOLLYFEN_FAULT_COUNT=path  at exit, the number of writes and syncs seen is written there
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long calls;

static long env_long(const char* name) {
  const char* v = getenv(name);
  return v && *v ? atol(v) : 0;
}

static int is_store_path(const char* path) { return path && strstr(path, "prefs.sqlite") != NULL; }

static int is_store_fd(int fd) {
  char link[64];
  char target[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return 0;
  target[n] = '\0';
  return is_store_path(target);
}

// True when this write or sync of the store must fail; sets errno.
static int fault_now(int fd) {
  if (!is_store_fd(fd)) return 0;
  ++calls;
  const long at = env_long("HOLLYFEN_FAULT_AT");
  const long from = env_long("HOLLYFEN_FAULT_FROM");
  if ((at > 0 && calls == at) || (from > 0 && calls >= from)) {
    const long e = env_long("HOLLYFEN_FAULT_ERRNO");
    errno = e > 0 ? (int)e : EIO;
    return 1;
  }
  return 0;
}

__attribute__((destructor)) static void report(void) {
  const char* path = getenv("HOLLYFEN_FAULT_COUNT");
  if (!path || !*path) return;
  FILE* f = fopen(path, "w");
  if (!f) return;
  fprintf(f, "%ld\n", calls);
  fclose(f);
}

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);
typedef int (*sync_fn)(int);
typedef int (*open_fn)(const char*, int, ...);

#define REAL(name, type)       \
  static type real_##name;     \
  if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t n) {
  REAL(write, write_fn);
  if (fault_now(fd)) return -1;
  return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
  REAL(pwrite, pwrite_fn);
  if (fault_now(fd)) return -1;
  return real_pwrite(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
  REAL(pwrite64, pwrite_fn);
  if (fault_now(fd)) return -1;
  return real_pwrite64(fd, buf, n, off);
}

int fsync(int fd) {
  REAL(fsync, sync_fn);
  if (fault_now(fd)) return -1;
  return real_fsync(fd);
}

int fdatasync(int fd) {
  REAL(fdatasync, sync_fn);
  if (fault_now(fd)) return -1;
  return real_fdatasync(fd);
}

static int refuse_open(const char* path, int flags) {
  if (!is_store_path(path)) return 0;
  const long any = env_long("HOLLYFEN_FAULT_OPEN");
  const long for_write = env_long("HOLLYFEN_FAULT_OPEN_WRITE");
  if (any > 0) {
    errno = (int)any;
    return 1;
  }
  if (for_write > 0 && (flags & (O_WRONLY | O_RDWR | O_CREAT))) {
    errno = (int)for_write;
    return 1;
  }
  return 0;
}

int open(const char* path, int flags, ...) {
  REAL(open, open_fn);
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  if (refuse_open(path, flags)) return -1;
  return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  REAL(open64, open_fn);
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  if (refuse_open(path, flags)) return -1;
  return real_open64(path, flags, mode);
}
