#include <cstdio>
#include <string>

#include "config/config.hpp"

namespace rova {

namespace {

// Reads the rest of f into text; false on a read error.
bool read_all(std::FILE* f, std::string& text) {
    char chunk[1 << 14];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    return !std::ferror(f);
}

// The text as a file opened in text mode delivers it: every carriage return
// directly before a line feed is dropped.
std::string text_mode(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i] != '\r' || i + 1 == raw.size() || raw[i + 1] != '\n') text += raw[i];
    return text;
}

}  // namespace

load_status load_config(config_env& env) {
    const bool named = env.opt.config_file_given || !env.opt.config_file_name.empty();
    const std::string name = named ? env.opt.config_file_name : default_config_name;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        if (named) return load_status::cannot_open;
        env.out.put("//(No Configuration file)\n");
        return load_status::no_default_file;
    }
    env.out.printf("//Loaded configuration file: \"%s\"\n", name.c_str());
    env.types.init(env.opt.debug, env.out);

    std::string raw;
    const bool read_ok = read_all(f, raw);
    std::fclose(f);
    if (!read_ok) {
        env.out.flush();  // keep the loaded line ahead of the report on a shared console
        std::fputs("read() in flex scanner failed\n", env.err);
        return load_status::read_failed;
    }
    return parse_config(text_mode(raw), env) == parse_status::extra_close ? load_status::extra_close
                                                                           : load_status::loaded;
}

}  // namespace rova
