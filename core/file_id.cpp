#include "core/file_id.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace rova {

namespace {

file_id id_of(const struct stat& st) { return file_id{st.st_dev, st.st_ino, S_ISREG(st.st_mode)}; }

}  // namespace

std::optional<file_id> id_of_path(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return id_of(st);
}

std::optional<file_id> id_of_descriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return id_of(st);
}

bool same_regular_file(const std::optional<file_id>& a, const std::optional<file_id>& b) {
    return a && b && a->same_regular_file(*b);
}

bool standard_output_reads(std::FILE* in) {
    return in != nullptr && same_regular_file(id_of_descriptor(STDOUT_FILENO), id_of_descriptor(::fileno(in)));
}

}  // namespace rova
