#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "config/config.hpp"
#include "config/sources.hpp"

namespace rova {

load_status load_config(config_env& env) {
    const bool named = config_file_named(env.opt);
    const std::string name = config_file_path(env.opt);
    // Read through the descriptor, so that a pipe or a FIFO is read only as
    // far as the configuration text goes.
    const int fd = ::open(name.c_str(), O_RDONLY);
    if (fd < 0) {
        if (named) return load_status::cannot_open;
        env.out.put("//(No Configuration file)\n");
        return load_status::no_default_file;
    }
    env.out.printf("//Loaded configuration file: \"%s\"\n", name.c_str());
    env.types.init(env.opt.debug, env.out);

    descriptor_source file(fd);
    text_mode_source text(file);
    const parse_status status = parse_config(text, env);
    ::close(fd);
    switch (status) {
    case parse_status::read_failed:
        env.out.flush();  // keep the output so far ahead of the report on a shared console
        std::fputs("read() in flex scanner failed\n", env.err);
        return load_status::read_failed;
    case parse_status::extra_close: return load_status::extra_close;
    default: return load_status::loaded;
    }
}

}  // namespace rova
