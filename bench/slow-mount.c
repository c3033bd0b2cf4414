/* A pass-through file system that answers like a folder on network storage: it mirrors a
 * backing folder and waits a set time in every metadata call, as a round trip to a NAS would.
 *
 *   slow-mount BACKING MOUNT [-o delay_ms=N] [-o refuse_rename_flags] [-o tally=FILE]
 *              [fuse options]
 *   fusermount3 -u MOUNT
 *
 * The kernel is told to keep no attributes or names, so that each call reaches here and pays.
 * Renames keep their flags (RENAME_NOREPLACE among them) and the backing file system's answer;
 * refuse_rename_flags refuses every flag with EINVAL, as file systems without the flag do. At
 * its unmount the mount adds to the tally file how many renames and links reached the backing
 * folder and how many of them it refused because the name was taken: the kernel refuses names
 * it has just looked up itself, so only these show a name taken at the last moment. */
#define FUSE_USE_VERSION 35
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

static struct {
    unsigned delayMs;
    int refuseRenameFlags;
    const char* backing;
    const char* tally;
    int root; /* the backing folder, which every path is relative to */
} options;

static _Atomic unsigned long renames, renamesTaken, links, linksTaken;

static const struct fuse_opt kOptions[] = {
    {"delay_ms=%u", offsetof(__typeof__(options), delayMs), 0},
    {"refuse_rename_flags", offsetof(__typeof__(options), refuseRenameFlags), 1},
    {"tally=%s", offsetof(__typeof__(options), tally), 0},
    FUSE_OPT_END,
};

static void RoundTrip(void) {
    const struct timespec delay = {options.delayMs / 1000,
                                   (long)(options.delayMs % 1000) * 1000000};
    nanosleep(&delay, NULL);
}

/* The path below the backing folder; "/" is the folder itself. */
static const char* Below(const char* path) {
    return path[1] == '\0' ? "." : path + 1;
}

static int Result(int returned) {
    return returned < 0 ? -errno : 0;
}

static void* Init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->use_ino = 1;     /* the backing inode numbers: a file keeps its identity */
    cfg->hard_remove = 1; /* no hidden files for removed open ones: reads go by descriptor */
    cfg->nullpath_ok = 1;
    return NULL;
}

static void WriteTally(void* data) {
    (void)data;
    FILE* file = options.tally != NULL ? fopen(options.tally, "a") : NULL;
    if (file == NULL) {
        return;
    }
    fprintf(file, "%lu renames (%lu of them to a taken name), %lu links (%lu)\n", renames,
            renamesTaken, links, linksTaken);
    fclose(file);
}

static int GetAttr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    RoundTrip();
    if (fi != NULL) {
        return Result(fstat((int)fi->fh, st));
    }
    return Result(fstatat(options.root, Below(path), st, AT_SYMLINK_NOFOLLOW));
}

static int Access(const char* path, int mask) {
    RoundTrip();
    return Result(faccessat(options.root, Below(path), mask, 0));
}

static int ReadLink(const char* path, char* buffer, size_t size) {
    RoundTrip();
    const ssize_t length = readlinkat(options.root, Below(path), buffer, size - 1);
    if (length < 0) {
        return -errno;
    }
    buffer[length] = '\0';
    return 0;
}

static int OpenDir(const char* path, struct fuse_file_info* fi) {
    RoundTrip();
    const int fd = openat(options.root, Below(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    DIR* dir = fdopendir(fd);
    if (dir == NULL) {
        const int error = errno;
        close(fd);
        return -error;
    }
    fi->fh = (uint64_t)(uintptr_t)dir;
    return 0;
}

/* The whole folder in one call (offsets are ignored): the library keeps the names and hands
 * them to the kernel in parts. */
static int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                   struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)path;
    (void)offset;
    (void)flags;
    RoundTrip();
    DIR* dir = (DIR*)(uintptr_t)fi->fh;
    rewinddir(dir);
    for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
        struct stat st = {.st_ino = entry->d_ino, .st_mode = (mode_t)(entry->d_type << 12)};
        if (fill(buffer, entry->d_name, &st, 0, 0) != 0) {
            break;
        }
    }
    return 0;
}

static int ReleaseDir(const char* path, struct fuse_file_info* fi) {
    (void)path;
    closedir((DIR*)(uintptr_t)fi->fh);
    return 0;
}

static int MakeDir(const char* path, mode_t mode) {
    RoundTrip();
    return Result(mkdirat(options.root, Below(path), mode));
}

static int RemoveDir(const char* path) {
    RoundTrip();
    return Result(unlinkat(options.root, Below(path), AT_REMOVEDIR));
}

static int Unlink(const char* path) {
    RoundTrip();
    return Result(unlinkat(options.root, Below(path), 0));
}

static int SymLink(const char* target, const char* path) {
    RoundTrip();
    return Result(symlinkat(target, options.root, Below(path)));
}

static int Rename(const char* from, const char* to, unsigned int flags) {
    RoundTrip();
    if (flags != 0 && options.refuseRenameFlags) {
        return -EINVAL;
    }
    const int result = Result(renameat2(options.root, Below(from), options.root, Below(to), flags));
    renames++;
    renamesTaken += result == -EEXIST;
    return result;
}

static int Link(const char* from, const char* to) {
    RoundTrip();
    const int result = Result(linkat(options.root, Below(from), options.root, Below(to), 0));
    links++;
    linksTaken += result == -EEXIST;
    return result;
}

static int ChangeMode(const char* path, mode_t mode, struct fuse_file_info* fi) {
    RoundTrip();
    if (fi != NULL) {
        return Result(fchmod((int)fi->fh, mode));
    }
    return Result(fchmodat(options.root, Below(path), mode, 0));
}

static int ChangeOwner(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
    RoundTrip();
    if (fi != NULL) {
        return Result(fchown((int)fi->fh, uid, gid));
    }
    return Result(fchownat(options.root, Below(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}

static int Truncate(const char* path, off_t size, struct fuse_file_info* fi) {
    RoundTrip();
    if (fi != NULL) {
        return Result(ftruncate((int)fi->fh, size));
    }
    const int fd = openat(options.root, Below(path), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    const int result = Result(ftruncate(fd, size));
    close(fd);
    return result;
}

static int SetTimes(const char* path, const struct timespec times[2], struct fuse_file_info* fi) {
    RoundTrip();
    if (fi != NULL) {
        return Result(futimens((int)fi->fh, times));
    }
    return Result(utimensat(options.root, Below(path), times, AT_SYMLINK_NOFOLLOW));
}

static int Create(const char* path, mode_t mode, struct fuse_file_info* fi) {
    RoundTrip();
    const int fd = openat(options.root, Below(path), fi->flags | O_CLOEXEC, mode);
    if (fd < 0) {
        return -errno;
    }
    fi->fh = (uint64_t)fd;
    return 0;
}

static int Open(const char* path, struct fuse_file_info* fi) {
    RoundTrip();
    const int fd = openat(options.root, Below(path), fi->flags | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    fi->fh = (uint64_t)fd;
    return 0;
}

static int Read(const char* path, char* buffer, size_t size, off_t offset,
                struct fuse_file_info* fi) {
    (void)path;
    const ssize_t got = pread((int)fi->fh, buffer, size, offset);
    return got < 0 ? -errno : (int)got;
}

static int Write(const char* path, const char* buffer, size_t size, off_t offset,
                 struct fuse_file_info* fi) {
    (void)path;
    const ssize_t put = pwrite((int)fi->fh, buffer, size, offset);
    return put < 0 ? -errno : (int)put;
}

static int StatFs(const char* path, struct statvfs* st) {
    (void)path;
    RoundTrip();
    return Result(fstatvfs(options.root, st));
}

static int Release(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int FileSync(const char* path, int dataOnly, struct fuse_file_info* fi) {
    (void)path;
    return Result(dataOnly ? fdatasync((int)fi->fh) : fsync((int)fi->fh));
}

static const struct fuse_operations kOperations = {
    .init = Init,
    .destroy = WriteTally,
    .getattr = GetAttr,
    .access = Access,
    .readlink = ReadLink,
    .opendir = OpenDir,
    .readdir = ReadDir,
    .releasedir = ReleaseDir,
    .mkdir = MakeDir,
    .rmdir = RemoveDir,
    .unlink = Unlink,
    .symlink = SymLink,
    .rename = Rename,
    .link = Link,
    .chmod = ChangeMode,
    .chown = ChangeOwner,
    .truncate = Truncate,
    .utimens = SetTimes,
    .create = Create,
    .open = Open,
    .read = Read,
    .write = Write,
    .statfs = StatFs,
    .release = Release,
    .fsync = FileSync,
};

/* The first argument that is not an option is the backing folder; the rest go to fuse. */
static int TakeBacking(void* data, const char* arg, int key, struct fuse_args* args) {
    (void)data;
    (void)args;
    if (key == FUSE_OPT_KEY_NONOPT && options.backing == NULL) {
        options.backing = arg;
        return 0;
    }
    return 1;
}

int main(int argc, char* argv[]) {
    struct fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &options, kOptions, TakeBacking) != 0) {
        return 1;
    }
    if (options.backing == NULL) {
        fprintf(stderr, "usage: %s BACKING MOUNT [-o delay_ms=N] [-o refuse_rename_flags]\n",
                argv[0]);
        return 1;
    }
    options.root = open(options.backing, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (options.root < 0) {
        perror(options.backing);
        return 1;
    }
    const int status = fuse_main(args.argc, args.argv, &kOperations, NULL);
    fuse_opt_free_args(&args);
    return status;
}
