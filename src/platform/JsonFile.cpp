#include "platform/JsonFile.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/WorkAhead.hpp"

namespace platform::json {

namespace {

using Read = std::optional<DecodeResult>;

Read readNow(const std::filesystem::path& file) {
    auto text = Files::read(file);
    if (!text) return std::nullopt;
    return decode(*text);
}

struct ReadAhead {
    std::optional<FileStamp> stamp;
    std::shared_ptr<WorkAhead<Read>> work;
};

// The current runtime's files begun ahead, by path. At its end a read not begun never begins.
struct FilesAhead {
    std::map<std::string, ReadAhead> byPath;
    FilesAhead() = default;
    FilesAhead(const FilesAhead&) = delete;
    FilesAhead& operator=(const FilesAhead&) = delete;
    ~FilesAhead() {
        for (auto& [path, ahead] : byPath) ahead.work->cancel();
    }
};

}  // namespace

void readFileAhead(const std::filesystem::path& file) {
    if (!Runtime::hasCurrent()) return;
    // A file not there yet is read when it is asked for.
    auto stamp = Files::stamp(file);
    if (!stamp) return;
    auto& byPath = Runtime::current().cache<FilesAhead>()->byPath;
    if (byPath.contains(file.string())) return;
    byPath[file.string()] = {stamp, WorkAhead<Read>::begin([file](bool) { return readNow(file); })};
}

std::optional<DecodeResult> readFile(const std::filesystem::path& file) {
    if (Runtime::hasCurrent()) {
        auto& byPath = Runtime::current().cache<FilesAhead>()->byPath;
        if (auto it = byPath.find(file.string()); it != byPath.end()) {
            ReadAhead ahead = std::move(it->second);
            byPath.erase(it);
            // A write held since then is not on the disk, so the stamp cannot tell it.
            if (ahead.stamp == Files::stamp(file) && !Files::holds(file)) return ahead.work->take();
            ahead.work->cancel();
        }
    }
    return readNow(file);
}

}  // namespace platform::json
