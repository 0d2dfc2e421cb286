#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/config.hpp"
#include "config/sources.hpp"
#include "core/notes.hpp"

namespace rova {

namespace {

// "name: reason", told aside: the file cannot be opened or read.
void tell_unreadable(config_env& env, int error_number) {
    tell_aside(env.out, env.err, env.program, note_level::error, "config_unreadable",
               env.file + ": " + std::strerror(error_number));
}

}  // namespace

load_status load_config(config_env& env) {
    const bool named = config_file_named(env.opt);
    env.file = config_file_path(env.opt);
    // Read through the descriptor, so that a pipe or a FIFO is read only as
    // far as the configuration text goes.
    const int fd = ::open(env.file.c_str(), O_RDONLY);
    if (fd < 0) {
        // An "audscope.cfg" that is there but cannot be opened is told; the
        // run still goes on without it.
        const int error_number = errno;
        if (named || error_number != ENOENT) tell_unreadable(env, error_number);
        if (named) return load_status::cannot_open;
        env.out.put("//(No Configuration file)\n");
        return load_status::no_default_file;
    }
    env.out.printf("//Loaded configuration file: \"%s\"\n", env.file.c_str());
    env.types.init(env.opt.debug, env.out);

    descriptor_source file(fd);
    text_mode_source text(file);
    const parse_status status = parse_config(text, env);
    ::close(fd);
    switch (status) {
    case parse_status::read_failed: tell_unreadable(env, file.error()); return load_status::read_failed;
    case parse_status::extra_close: return load_status::extra_close;
    default: return load_status::loaded;
    }
}

}  // namespace rova
