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

// What tells one state of a file from another without reading it.
struct Signature {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    explicit Signature(const struct stat& info)
        : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim), changed(info.st_ctim) {}
    friend bool operator==(const Signature& a, const Signature& b) {
        const auto same = [](timespec x, timespec y) { return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec; };
        return a.device == b.device && a.inode == b.inode && a.size == b.size && same(a.modified, b.modified) &&
               same(a.changed, b.changed);
    }
};

// A file's times move in steps of the kernel's clock tick, so a file written again within one tick can keep its
// signature: until its last change is this many seconds old, its text is kept and compared at every read.
constexpr time_t kSettleSeconds = 2;

struct Parsed {
    Signature signature;
    std::shared_ptr<const Json> document;
    std::optional<std::string> text;  // while the file has changed too recently for its signature to tell
};

// The files parsed so far, by path. Reads may come from more than one thread (the web's start-up).
std::mutex gParsedLock;
std::unordered_map<std::string, Parsed> gParsed;

bool Settled(const Signature& signature) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - signature.changed.tv_sec > kSettleSeconds;
}

}  // namespace

JsonFile ReadJsonFile(const std::filesystem::path& file) {
    struct stat info {};
    const bool regular = ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    std::optional<Signature> signature;
    if (regular) signature.emplace(info);
    std::optional<std::string> text;
    if (signature) {
        const std::lock_guard<std::mutex> hold(gParsedLock);
        if (auto it = gParsed.find(file.native()); it != gParsed.end() && it->second.signature == *signature) {
            Parsed& known = it->second;
            if (!known.text) return {known.document, JsonFile::Fault::None};
            text = ReadTextFile(file);
            if (text == known.text) {
                if (Settled(*signature)) known.text.reset();
                return {known.document, JsonFile::Fault::None};
            }
        }
    }
    if (!text) text = ReadTextFile(file);
    if (!text) return {nullptr, JsonFile::Fault::Unreadable};
    std::optional<Json> json = ParseJson(*text);
    if (!json) return {nullptr, JsonFile::Fault::NotJson};
    auto document = std::make_shared<const Json>(std::move(*json));
    if (signature) {
        const std::lock_guard<std::mutex> hold(gParsedLock);
        Parsed parsed{*signature, document, std::nullopt};
        if (!Settled(*signature)) parsed.text = std::move(*text);
        gParsed.insert_or_assign(file.native(), std::move(parsed));
    }
    return {std::move(document), JsonFile::Fault::None};
}

}  // namespace engine
