// Whole files read as text or as JSON, each JSON file parsed once per process while it is unchanged.
#include "engine/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <unordered_map>

namespace engine {

// POSIX calls rather than streams: the web module then carries no stream or locale code.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return std::nullopt;
    std::string text;
    if (struct stat info{}; ::fstat(in, &info) == 0 && S_ISREG(info.st_mode))
        text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;  // a folder or a fault: the text read so far
    }
    ::close(in);
    return text;
}

std::optional<std::filesystem::path> DanglingLinkTarget(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
    if (::stat(file.c_str(), &info) == 0 || errno != ENOENT) return std::nullopt;
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

const Json& JsonFile::Value() const {
    static const Json kNull;
    return document ? *document : kNull;
}

namespace {

// A change this many seconds old shows in the times of any later change.
constexpr std::int64_t kSettleSeconds = 2;

std::int64_t Nanoseconds(timespec t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

}  // namespace

bool FileVersion::Settled() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now) - changed > kSettleSeconds * 1'000'000'000;
}

std::optional<FileVersion> RegularFileVersion(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileVersion{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

namespace {

struct Parsed {
    FileVersion version;
    std::shared_ptr<const Json> document;
    std::optional<std::string> text;  // until the file has settled
};

// The files parsed so far, by path. Reads may come from more than one thread (the web's start-up).
std::mutex gParsedLock;
std::unordered_map<std::string, Parsed> gParsed;

}  // namespace

JsonFile ReadJsonFile(const std::filesystem::path& file) {
    const std::optional<FileVersion> version = RegularFileVersion(file);
    std::optional<std::string> text;
    if (version) {
        const std::lock_guard<std::mutex> hold(gParsedLock);
        if (auto it = gParsed.find(file.native()); it != gParsed.end() && it->second.version == *version) {
            Parsed& known = it->second;
            if (!known.text) return {known.document, JsonFile::Fault::None};
            text = ReadTextFile(file);
            if (text == known.text) {
                if (version->Settled()) known.text.reset();
                return {known.document, JsonFile::Fault::None};
            }
        }
    }
    if (!text) text = ReadTextFile(file);
    if (!text) return {nullptr, JsonFile::Fault::Unreadable};
    std::optional<Json> json = ParseJson(*text);
    if (!json) return {nullptr, JsonFile::Fault::NotJson};
    auto document = std::make_shared<const Json>(std::move(*json));
    if (version) {
        const std::lock_guard<std::mutex> hold(gParsedLock);
        Parsed parsed{*version, document, std::nullopt};
        if (!version->Settled()) parsed.text = std::move(*text);
        gParsed.insert_or_assign(file.native(), std::move(parsed));
    }
    return {std::move(document), JsonFile::Fault::None};
}

}  // namespace engine
