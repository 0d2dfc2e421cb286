#include <cstdlib>
#include <cstring>
#include <string_view>

#include "config/config.hpp"
#include "core/version.hpp"
#include "viewer/viewer.hpp"


namespace rova {

namespace {


// Decimal conversion of an option value: leading white space, an optional
// sign, then digits; 0 when there are none. Wraps like 32-bit arithmetic.
std::uint32_t decimal_value(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    std::uint32_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) v = v * 10u + static_cast<std::uint32_t>(*s - '0');
    return negative ? 0u - v : v;
}

bool is_letter(const char* arg, char upper) {
    return arg[0] == '-' && (arg[1] == upper || arg[1] == upper - 'A' + 'a');
}

// The option's flag value: on unless the character after the letter is '-'.
bool flag_on(const char* arg) { return arg[2] != '-'; }

void first_pass(view_options& opt, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '!') {
            opt.debug = flag_on(arg);
        } else if (is_letter(arg, 'C')) {
            if (arg[2] != '\0') {
                opt.config_file_name = arg + 2;
                opt.config_file_given = true;
            } else if (i + 1 < argc) {
                opt.config_file_name = argv[++i];
                opt.config_file_given = true;
            }
        }
    }
}

// The value of -Q or -T: the text after the letter, else the next argument
// (consumed). nullptr when there is none.
const char* option_value(int argc, const char* const* argv, int& i) {
    const char* arg = argv[i];
    if (arg[2] != '\0') return arg + 2;
    if (i + 1 < argc) return argv[++i];
    return nullptr;
}

// A field-size change is written /name:n. Any other argument that begins
// with '/' is an absolute path and names the dump file.
bool is_field_size_argument(const char* arg) {
    if (arg[0] != '/') return false;  // also keeps the search below inside an empty argument
    const char* colon = std::strchr(arg, ':');
    const char* slash = std::strchr(arg + 1, '/');
    return colon != nullptr && (slash == nullptr || slash > colon);
}

void field_size_argument(viewer_state& st, const char* arg) {
    const char* colon = std::strchr(arg, ':');
    if (colon[1] == '\0') return;
    std::string_view name(arg + 1, static_cast<std::size_t>(colon - arg - 1));
    st.layouts.set_field_size(name, colon[1] - '0', st.opt.debug, st.out);
}

void second_pass(viewer_state& st, int argc, const char* const* argv) {
    view_options& opt = st.opt;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (is_field_size_argument(arg)) {
            field_size_argument(st, arg);
            continue;
        }
        if (arg[0] != '-') {
            opt.dump_file_name = arg;
            opt.dump_file_given = true;
            continue;
        }
        switch (arg[1]) {
        case 'C': case 'c':
            if (arg[2] == '\0') ++i;  // the file name was taken by the first pass
            break;
        case 'D': case 'd': opt.display_delta = flag_on(arg); break;
        case 'F': case 'f':
            opt.time_modulus = 9999;
            opt.fixed_length_display = flag_on(arg);
            break;
        case 'G': case 'g': opt.set_graphic(flag_on(arg)); break;
        case 'I': case 'i': opt.byte_order = order_intel; break;
        case 'M': case 'm': opt.byte_order = order_motorola; break;
        case 'N': case 'n': opt.system_info = !flag_on(arg); break;
        case 'O': case 'o': opt.message_audit_data_only = flag_on(arg); break;
        case 'R': case 'r': opt.binary_file = flag_on(arg); break;
        case 'A': case 'a': break;  // accepted, and nothing reads it
        case 'Q': case 'q':
            if (const char* v = option_value(argc, argv, i)) opt.q931_detail_level = q931_level_option(v[0]);
            break;
        case 'T': case 't':
            if (const char* v = option_value(argc, argv, i)) opt.system_tick = static_cast<std::uint16_t>(decimal_value(v));
            break;
        default: break;  // -! acts in the first pass only; other letters are ignored
        }
    }
}

}  // namespace

int usage_exit(writer& out, int code, const char* text) {
    if (code != 0) out.printf(": Error %d: %s\n", code, text);
    else out.printf(": %s\n", text);
    out.put(">AUDSCOPE: Usage: AUDSCOPE [options] filename\n");
    out.put(">AUDSCOPE: Options:\n");
    out.put(">AUDSCOPE: -R   : Raw binary input file (does not contain the Audscope Header\n");
    out.printf(">AUDSCOPE: -Cconfig_file: configuration file; uses %s if not specified\n", default_config_name);
    out.put(">AUDSCOPE: v4.x options (still available):\n");
    out.put(">AUDSCOPE: -D   : Display Delta between alloc counters and it_stacks\n");
    out.put(">AUDSCOPE: -F   : Fixed length display for the Audit buffer\n");
    out.put(">AUDSCOPE: -G-  : do not use Graphic characters in the result\n");
    out.put(">AUDSCOPE: -I   : Intel-type source file (default)\n");
    out.put(">AUDSCOPE: -M   : Motorola-type source file (default is Intel-type)\n");
    out.put(">AUDSCOPE: -N   : No System Info (only messages are dumped)\n");
    out.put(">AUDSCOPE: -O   : MESSAGE_AUDIT_DATA_ONLY is ON in serv_par\n");
    out.put(">AUDSCOPE: -Qn  : Detail level for Q.931 decoding (0-2, default is 2)\n");
    out.put(">AUDSCOPE: -Tnn : system Tick value in milliseconds\n");
    out.put(">AUDSCOPE: -!   : enable DEBUG mode\n");
    return code;
}

load_status configure_run(viewer_state& st, int argc, const char* const* argv) {
    first_pass(st.opt, argc, argv);
    st.opt.set_defaults();
    st.reg.build(st.profile.entities, st.opt.debug, st.out);
    st.opt.byte_order = order_auto;

    config_env env{st.opt, st.layouts, st.types, st.reg, st.out};
    const load_status status = load_config(env);
    if (status == load_status::loaded || status == load_status::no_default_file) second_pass(st, argc, argv);
    return status;
}

int run_viewer(const build_profile& profile, int argc, const char* const* argv, writer& out) {
    out.printf(">AUDSCOPE %s\n", rova_version);
    if (argc > 1 && argv[1][0] == '?') return usage_exit(out, 0, "Help");

    viewer_state st(profile, out);
    switch (configure_run(st, argc, argv)) {
    case load_status::cannot_open: return usage_exit(out, 1, "Error opening Audscope configuration file.\n");
    case load_status::extra_close: return usage_exit(out, 10, "Extra closing comment");
    case load_status::read_failed: return 1;
    case load_status::loaded:
    case load_status::no_default_file: break;
    }
    if (!st.opt.dump_file_given) return usage_exit(out, 0, "Help");
    if (st.opt.debug) st.reg.check_prims(out);
    return read_dump(st);
}

}  // namespace rova
