// Whole files read as text or as JSON.
#include "engine/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

JsonFile ReadJsonFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) return {Json(), JsonFile::Fault::Unreadable};
    std::optional<Json> json = ParseJson(*text);
    if (!json) return {Json(), JsonFile::Fault::NotJson};
    return {std::move(*json), JsonFile::Fault::None};
}

}  // namespace engine
