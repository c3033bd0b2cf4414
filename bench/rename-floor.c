/* The floor of a rename run: walks the tree with nftw (one status per file, read by the walk),
 * then gives each regular file a stamp name made from its modification time in local time,
 * "YYYYMMDD-hhmmss" followed by the old extension, with renameat2(RENAME_NOREPLACE). The names
 * are gathered before the first rename, as a plan is, so the walk never meets a renamed file.
 * Nothing else: no journal, no check, no output. Built and run by bench/cli-vs-rename-floor.sh.
 * Usage: rename-floor DIR... ; prints the number of files renamed. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

struct File {
    char* path;
    time_t modified;
};

static struct File* files;
static size_t count, capacity;

static int Gather(const char* path, const struct stat* status, int type, struct FTW* walk) {
    (void)walk;
    if (type != FTW_F || !S_ISREG(status->st_mode)) {
        return 0;
    }
    if (count == capacity) {
        capacity = capacity ? capacity * 2 : 1024;
        files = realloc(files, capacity * sizeof *files);
        if (!files) {
            perror("realloc");
            exit(1);
        }
    }
    files[count].path = strdup(path);
    files[count].modified = status->st_mtim.tv_sec;
    ++count;
    return 0;
}

/* The stamp name of file beside its old name: folder/YYYYMMDD-hhmmss.ext */
static void StampName(const struct File* file, char* out, size_t size) {
    const char* slash = strrchr(file->path, '/');
    const char* name = slash ? slash + 1 : file->path;
    const char* dot = strrchr(name, '.');
    struct tm local;
    char stamp[32];
    localtime_r(&file->modified, &local);
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    snprintf(out, size, "%.*s%s%s", (int)(name - file->path), file->path, stamp, dot ? dot : "");
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (nftw(argv[i], Gather, 64, FTW_PHYS) != 0) {
            perror(argv[i]);
            return 1;
        }
    }
    size_t renamed = 0;
    char to[4096];
    for (size_t i = 0; i < count; ++i) {
        StampName(&files[i], to, sizeof to);
        if (renameat2(AT_FDCWD, files[i].path, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
            ++renamed;
        }
    }
    printf("%zu\n", renamed);
    return 0;
}
