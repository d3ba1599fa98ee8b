// Runs one program as bench/startup.sh measures it: the clock is read in the child just before exec,
// the program writes its own reading to the file ZUU_FIRST_FRAME_STAMP names once its first frame is
// presented, and the clock is read again when it has ended. Prints "WHOLE_US FIRST_US"
// (microseconds from exec to exit and to the first frame) and exits with the program's status.
// Usage: startup_launch STAMP_FILE PROGRAM [ARGS...]
// Both readings are CLOCK_MONOTONIC, which every process of the machine shares.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_launch STAMP_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* stampFile = argv[1];
    std::remove(stampFile);
    if (setenv("ZUU_FIRST_FRAME_STAMP", stampFile, 1) != 0) return 2;
    // The child's reading comes back through a page both processes share.
    void* page = mmap(nullptr, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return 2;
    auto* start = static_cast<volatile long long*>(page);
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(null);
        }
        *start = nowNs();
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 2;
    const long long end = nowNs();
    long long first = -1;
    if (FILE* f = std::fopen(stampFile, "r")) {
        if (std::fscanf(f, "%lld", &first) != 1) first = -1;
        std::fclose(f);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code != 0 || first < *start) {
        std::fprintf(stderr, "startup_launch: %s %s (status %d)\n", argv[2],
                     code != 0 ? "failed" : "wrote no first-frame stamp", code);
        return code != 0 ? code : 1;
    }
    std::printf("%lld %lld\n", (end - *start) / 1000, (first - *start) / 1000);
    return 0;
}
