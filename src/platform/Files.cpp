#include "platform/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

Files::Files(fs::path documents, fs::path temporary, fs::path resource)
    : documents_(std::move(documents)), temporary_(std::move(temporary)), resource_(std::move(resource)) {
    std::error_code ec;
    fs::create_directories(documents_, ec);
    fs::create_directories(temporary_, ec);
}

fs::path Files::defaultDocumentsFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "zuu";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "zuu";
}

fs::path Files::defaultResourceFolder() {
    if (const char* env = std::getenv("ZUU_RESOURCE_DIR"); env && *env) return env;
#ifdef ZUU_DEFAULT_RESOURCE_DIR
    return ZUU_DEFAULT_RESOURCE_DIR;
#else
    return "resources";
#endif
}

const fs::path& Files::folder(Folder f) const {
    switch (f) {
        case Folder::Documents: return documents_;
        case Folder::Temporary: return temporary_;
        case Folder::Resource: return resource_;
    }
    return documents_;
}

bool Files::isBaseName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool Files::isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Files::pathFor(std::string_view name, Folder f) const {
    if (!isSafeRelativePath(name)) return std::nullopt;
    return folder(f) / fs::path(std::string(name));
}

std::optional<std::string> Files::read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool Files::writeAtomic(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    static thread_local std::mt19937_64 names{std::random_device{}()};
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(names() % 1000000);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::copy(const fs::path& from, const fs::path& to) {
    auto content = read(from);
    if (!content) return false;
    return writeAtomic(to, *content);
}

std::optional<double> Files::modificationTime(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

bool Files::keepAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

}  // namespace platform
