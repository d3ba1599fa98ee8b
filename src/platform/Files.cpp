/*
 * Finds the program's folders and reads, writes and copies whole files. A write fills a temporary
 * beside the target and renames it over the target, so a reader finds the old bytes or the new
 * ones, not a mixture. Between holdWrites and writeHeld, writeAtomic only stores contents in a
 * process-wide list behind a mutex, and read, exists and copy consult that list before the disk.
 * writeHeld ends the hold, writes the list out and flushes the folders involved last.
 */
#include "platform/Files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.hpp"

namespace platform {

namespace fs = std::filesystem;

Files::Files(fs::path documents, fs::path temporary, fs::path resource)
    : documents_(std::move(documents)), temporary_(std::move(temporary)), resource_(std::move(resource)) {
    // Errors are dropped here; a folder that could not be made shows up later as a failing write.
    std::error_code ec;
    fs::create_directories(documents_, ec);
    fs::create_directories(temporary_, ec);
    // Clears what earlier processes left behind when they ended between creating a temporary and
    // renaming it.
    removeStaleTemporaries(documents_);
}

fs::path Files::defaultDocumentsFolder() {
    // A variable that is set but empty counts as unset, here and in the other folder lookups.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "zuu";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "zuu";
}

std::optional<fs::path> Files::installedResourceFolder(const fs::path& binary) {
    // The generator's list of the files it wrote marks a whole resource folder.
    const fs::path installed = binary.parent_path().parent_path() / "share" / "zuu";
    std::error_code ec;
    if (fs::is_regular_file(installed / "art-files.txt", ec)) return installed;
    return std::nullopt;
}

fs::path Files::defaultResourceFolder() {
    // The override is taken as it is, without a look at whether the folder exists. After it come
    // the installed folder next to the running binary, then the path built in, if one was defined.
    if (const char* env = std::getenv("ZUU_RESOURCE_DIR"); env && *env) return env;
    std::error_code ec;
    // On Linux this link names the running executable, whatever the working directory or the way
    // it was started.
    if (const fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec)
        if (auto installed = installedResourceFolder(self)) return *installed;
#ifdef ZUU_DEFAULT_RESOURCE_DIR
    return ZUU_DEFAULT_RESOURCE_DIR;
#else
    return "resources";
#endif
}

namespace {

// XDG_PICTURES_DIR of the user-dirs file (lines KEY="$HOME/rest" or KEY="/absolute"); nothing when
// the file, the key or a usable value is missing. A value of $HOME alone means "no such folder".
std::optional<fs::path> userDirsPictures(const fs::path& home) {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else
        config = home / ".config";
    auto text = Files::read(config / "user-dirs.dirs");
    if (!text) return std::nullopt;
    std::optional<fs::path> found;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        // The key includes the equals sign, so a longer key with the same beginning does not
        // match.
        if (line.substr(0, key.size()) != key) continue;
        line.remove_prefix(key.size());
        if (line.size() < 2 || line.front() != '"') continue;
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) continue;
        const std::string_view value = line.substr(1, close - 1);
        constexpr std::string_view homeVar = "$HOME";
        // The last line for the key wins, as the shell that sources the file would have it.
        if (value.substr(0, homeVar.size()) == homeVar) {
            std::string_view rest = value.substr(homeVar.size());
            // Refuses a longer variable name such as $HOMEDIR, which merely begins with the same
            // letters.
            if (!rest.empty() && rest.front() != '/') continue;
            while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
            // The leading slashes had to go, because joining an absolute path to home would
            // replace home. With home /home/u, "$HOME/Bilder" gives /home/u/Bilder. "$HOME" or
            // "$HOME/" leaves nothing and also clears a folder found on an earlier line.
            found = rest.empty() ? std::optional<fs::path>() : std::optional<fs::path>(home / rest);
        } else if (!value.empty() && value.front() == '/') {
            // A value that is neither absolute nor under $HOME changes nothing, so an earlier
            // usable line stands.
            found = fs::path(value);
        }
    }
    return found;
}

}  // namespace

fs::path Files::defaultPicturesFolder() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return fs::path(xdg) / "Zuu";
    const char* homeEnv = std::getenv("HOME");
    const fs::path home = homeEnv && *homeEnv ? homeEnv : ".";
    // The user-dirs file is read only when the environment variable gives nothing; the fixed name
    // Pictures is the last resort.
    if (auto pictures = userDirsPictures(home)) return *pictures / "Zuu";
    return home / "Pictures" / "Zuu";
}

const fs::path& Files::folder(Folder f) const {
    switch (f) {
        case Folder::Documents:
            return documents_;
        case Folder::Temporary:
            return temporary_;
        case Folder::Resource:
            return resource_;
    }
    // Reached only by a value outside the enumerators.
    return documents_;
}

// Accepts one single path component: neither kind of slash, no NUL that would cut the name short
// in a system call, and not the two names that stand for folders.
bool Files::isBaseName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool Files::isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // The comparison includes the size so that a trailing slash is caught: for "a/" the second
    // round starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // "@" and "~" mark resolution and device in launch-image names; "~" never starts a part.
        if (part.front() == '~') return false;
        for (char c : part) {
            // Only these characters pass, so backslashes, control characters and bytes outside
            // ASCII are refused without being listed.
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.' || c == ' ' || c == '@' || c == '~';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Files::pathFor(std::string_view name, Folder f) const {
    // Checking every part keeps the joined path from climbing out of the folder by its name.
    // Nothing here says whether the file exists.
    if (!isSafeRelativePath(name)) return std::nullopt;
    return folder(f) / fs::path(std::string(name));
}

namespace {

// The documents held by holdWrites, in the order first written, and the copies written meanwhile
// whose flushes wait.
struct HeldWrites {
    std::mutex mutex;
    bool holding = false;
    std::vector<std::pair<fs::path, std::string>> documents;
    std::vector<fs::path> unflushed;

    // Call with the mutex held, and use the pointer only while it stays held: another write may
    // grow the vector and move the strings.
    std::string* find(const fs::path& path) {
        for (auto& [p, content] : documents)
            if (p == path) return &content;
        return nullptr;
    }
};

HeldWrites& heldWrites() {
    static HeldWrites held;
    return held;
}

std::optional<std::string> heldContent(const fs::path& path) {
    auto& held = heldWrites();
    std::lock_guard lock(held.mutex);
    if (!held.holding) return std::nullopt;
    // Hands out a copy, so the caller can use it after the lock is gone.
    if (const std::string* content = held.find(path)) return *content;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Files::read(const fs::path& path) {
    // While writes are held the disk is behind, so the held content is the current one.
    if (auto held = heldContent(path)) return held;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read. A folder opens
    // for reading too and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    // The size is only a hint for the allocation; the loop reads to the end even if the file has
    // grown since.
    content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::mutex faultMutex;
Files::WriteFault& writeFault() {
    static Files::WriteFault fault;
    return fault;
}

int injectedError(const fs::path& path) {
    std::lock_guard lock(faultMutex);
    // The hook returns an errno value to fail with, or 0 to let the write go on. It runs with
    // faultMutex locked, so it must not itself call setWriteFault or writeAtomic.
    return writeFault() ? writeFault()(path) : 0;
}

bool failWith(std::string* why, int error) {
    if (why) *why = std::strerror(error);
    return false;
}

bool writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // A write may take only part of the bytes, so the loop moves on by what was accepted and
        // repeats after an interrupting signal.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself lives in the folder: flush the folder too, or a crash may forget it.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The regular file at path holds exactly content.
bool sameContent(const fs::path& path, std::string_view content) {
    struct stat st {};
    // Comparing sizes first avoids reading the file when it cannot match.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) != content.size())
        return false;
    const auto existing = Files::read(path);
    return existing && *existing == content;
}

// NAME.tmp-PID-N: the writer's process id tells a stale temporary from one being written.
std::optional<pid_t> temporaryOwner(const std::string& name) {
    // Searches from the end, since the document's own name might contain the mark.
    // "save.json.tmp-4321-77" gives 4321; a name that starts with the mark has no document in
    // front and is refused.
    auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // At most nine digits keep the number within pid_t, and digits alone mean stol cannot throw.
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

}  // namespace

void Files::setWriteFault(WriteFault fault) {
    std::lock_guard lock(faultMutex);
    writeFault() = std::move(fault);
}

namespace {

enum class Flush { FileAndFolder, File, Neither };

// Writes a temporary beside path with fill and renames it over path.
template <class Fill>
bool replaceWith(const fs::path& path, std::string* why, Flush flush, const Fill& fill) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // One generator per thread needs no lock. The process id in the name is what
    // removeStaleTemporaries reads back, so the two must agree on the format.
    static thread_local std::mt19937_64 names{std::random_device{}()};
    // The temporary sits in the target's own folder because rename works only within one file
    // system.
    fs::path tmp = path;
    tmp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(names() % 1000000);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(why, errno);
    int error = 0;
    // Cleared so that a stale errno is not reported; a failure that sets none becomes EIO.
    errno = 0;
    // The data is flushed before the rename. Otherwise a crash could leave the new name pointing
    // at a file whose bytes never reached the disk.
    if (!fill(fd) || (flush != Flush::Neither && ::fsync(fd) != 0)) error = errno ? errno : EIO;
    // Closing can report a write error the system had put off; an earlier error is kept, being the
    // cause.
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
    // Up to here path has not been touched, so dropping the temporary leaves the previous file as
    // it was.
    if (error) {
        ::unlink(tmp.c_str());
        return failWith(why, error);
    }
    if (flush == Flush::FileAndFolder) syncFolder(path.parent_path());
    return true;
}

bool writeNow(const fs::path& path, std::string_view content, std::string* why, Flush flush) {
    // The same bytes are there already (documents saved again unchanged, as at every start): the
    // write and its two flushes would change nothing.
    if (sameContent(path, content)) return true;
    return replaceWith(path, why, flush, [content](int fd) { return writeAll(fd, content); });
}

// The rest of from, copied by the kernel where the file systems let it (no pass through our memory),
// else read and written.
bool copyRest(int from, int to) {
    for (;;) {
        // With null offsets the kernel advances both file positions, so after a partial copy the
        // fallback below goes on at the right place. Each call copies at most 1 GiB and the loop
        // repeats until 0 marks the end.
        ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        // These errors mean that the call does not serve this pair of files or this kernel, so
        // plain reading may still work. Another error, such as a full disk, would only come again.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM)
            return false;
        break;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!writeAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
    }
}

void syncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool Files::writeAtomic(const fs::path& path, std::string_view content, std::string* why) {
    if (int error = injectedError(path)) return failWith(why, error);
    {
        auto& held = heldWrites();
        // Locked for this block only, so the disk write below does not hold up other threads. It
        // also has to be free by then, because writeNow reads through heldContent, which takes the
        // same mutex.
        std::lock_guard lock(held.mutex);
        if (held.holding) {
            // A later write replaces the content but keeps the place: writing A, B and A again
            // leaves A with its last content, then B.
            if (std::string* kept = held.find(path))
                kept->assign(content);
            else
                held.documents.emplace_back(path, std::string(content));
            // True here means kept in memory. A failure to reach the disk comes out later, as a
            // warning from writeHeld.
            return true;
        }
    }
    return writeNow(path, content, why, Flush::FileAndFolder);
}

void Files::holdWrites() {
    auto& held = heldWrites();
    std::lock_guard lock(held.mutex);
    held.holding = true;
}

bool Files::holdingWrites() {
    auto& held = heldWrites();
    std::lock_guard lock(held.mutex);
    return held.holding;
}

bool Files::holds(const fs::path& path) {
    auto& held = heldWrites();
    std::lock_guard lock(held.mutex);
    return held.holding && held.find(path);
}

void Files::writeHeld() {
    std::vector<std::pair<fs::path, std::string>> documents;
    std::vector<fs::path> unflushed;
    {
        auto& held = heldWrites();
        std::lock_guard lock(held.mutex);
        held.holding = false;
        documents.swap(held.documents);
        unflushed.swap(held.unflushed);
    }
    // Each folder is noted once and flushed after all its files: ten changed documents in one
    // folder cost ten file flushes but a single folder flush.
    std::vector<fs::path> folders;
    for (const auto& path : unflushed) {
        syncFile(path);
        if (std::find(folders.begin(), folders.end(), path.parent_path()) == folders.end())
            folders.push_back(path.parent_path());
    }
    for (const auto& [path, content] : documents) {
        std::string why;
        // Asked again because the fault may have been set after the document was taken into the
        // hold.
        if (int error = injectedError(path)) {
            failWith(&why, error);
        } else if (writeNow(path, content, &why, Flush::File)) {
            if (std::find(folders.begin(), folders.end(), path.parent_path()) == folders.end())
                folders.push_back(path.parent_path());
            continue;
        }
        log::warning("WARNING : Files : the document " + path.filename().string() + " could not be saved (" +
                     why + "); the last saved copy stays and the next save tries again");
    }
    for (const auto& folder : folders) syncFolder(folder);
}

bool Files::append(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // O_APPEND puts each write at the current end of the file. This path uses no temporary and no
    // flush, and bytes written before a failure stay in the file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, content);
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool Files::exists(const fs::path& path) {
    // A document written during a hold counts as existing although the disk may not have it yet.
    if (heldContent(path)) return true;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::copy(const fs::path& from, const fs::path& to) {
    // The rest of a held start is in memory still; what reads the copy reads it from the kernel's
    // cache, so its flushes go with the held documents'.
    const Flush flush = holdingWrites() ? Flush::Neither : Flush::FileAndFolder;
    bool copied = false;
    if (auto held = heldContent(from); held || exists(to)) {
        // What a held write keeps, or a target that may hold these bytes already (then untouched).
        auto content = held ? std::move(held) : read(from);
        if (!content) return false;
        if (int error = injectedError(to)) return failWith(nullptr, error);
        // Goes through writeNow for its comparison, so a target with equal bytes keeps its inode
        // and modification time.
        copied = writeNow(to, *content, nullptr, flush);
    } else {
        // The source is opened and checked before replaceWith runs, so a missing source creates
        // neither a folder nor a temporary at the target.
        int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (source < 0) return false;
        struct stat st {};
        if (::fstat(source, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(source);
            return false;
        }
        if (int error = injectedError(to)) {
            ::close(source);
            return failWith(nullptr, error);
        }
        copied = replaceWith(to, nullptr, flush, [source](int fd) { return copyRest(source, fd); });
        ::close(source);
    }
    // Only a copy that succeeded without flushing goes on the list from which writeHeld flushes
    // it.
    if (!copied || flush != Flush::Neither) return copied;
    auto& held = heldWrites();
    std::lock_guard lock(held.mutex);
    held.unflushed.push_back(to);
    return true;
}

std::optional<FileStamp> Files::stamp(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // The inode is part of the stamp because replaceWith puts a new file in place: even a
    // replacement of equal size and time differs from the file it replaced. Whole seconds and
    // nanoseconds stay integers, so comparing is exact.
    return FileStamp{static_cast<std::uint64_t>(st.st_ino), static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

std::optional<double> Files::modificationTime(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // A double near 1.7e9 resolves only about a quarter of a microsecond, so use stamp to tell
    // whether a file changed.
    return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

bool Files::setModificationTime(const fs::path& path, double unixSeconds) {
    // Refused before the conversion to time_t, which is undefined for NaN or a value out of range.
    if (!std::isfinite(unixSeconds) || unixSeconds < 0 || unixSeconds > 253402300799.0) return false;
    const double whole = std::floor(unixSeconds);
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;  // the last access stays
    times[1].tv_sec = static_cast<time_t>(whole);
    // The fraction becomes nanoseconds: 12.25 gives 12 seconds and 250000000 nanoseconds.
    times[1].tv_nsec = static_cast<long>((unixSeconds - whole) * 1e9);
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool Files::keepAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    // Turns data.json into data.json.corrupt. The rename replaces an earlier file of that name, so
    // only the latest one is kept.
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

std::size_t Files::removeStaleTemporaries(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto owner = temporaryOwner(it->path().filename().string());
        // Zero would make kill ask about our own process group instead of one process.
        if (!owner || *owner <= 0) continue;
        // Another thread of ours may be writing: only a writer that is gone leaves a stale one.
        bool alive = *owner == ::getpid() || ::kill(*owner, 0) == 0 || errno == EPERM;
        if (alive) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
