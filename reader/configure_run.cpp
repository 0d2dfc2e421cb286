// The run's configuration step: the viewer's command line in two passes
// around the configuration file.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "core/command_line.hpp"
#include "reader/run_state.hpp"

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

// True when the value is digits only and in the tick's range: the system
// tick it names is the one set.
bool plain_tick(std::string_view v) {
    if (v.empty() || v.size() > 5) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    return decimal_value(v.data()) <= tick_range.high;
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

// -C, -Q and -T written alone take the next argument as their value.
bool takes_next_argument(const char* arg) {
    return arg[0] == '-' && arg[1] != '\0' && std::strchr("CcQqTt", arg[1]) != nullptr && arg[2] == '\0';
}

// The value of -Q or -T: the text after the letter, else the next argument
// (consumed). nullptr when there is none.
const char* option_value(int argc, const char* const* argv, int& i) {
    const char* arg = argv[i];
    if (!takes_next_argument(arg)) return arg + 2;
    if (i + 1 < argc) return argv[++i];
    return nullptr;
}

// The option as the user wrote it, with a value given as the next argument.
std::string option_text(const char* arg, const char* value) {
    return arg[2] != '\0' ? std::string(arg) : std::string(arg) + " " + value;
}

// A field-size change is written /name:n. Any other argument that begins
// with '/' is an absolute path and names the dump file.
bool is_field_size_argument(const char* arg) {
    if (arg[0] != '/') return false;  // also keeps the search below inside an empty argument
    const char* colon = std::strchr(arg, ':');
    const char* slash = std::strchr(arg + 1, '/');
    return colon != nullptr && (slash == nullptr || slash > colon);
}

// A name, or "-" for standard input.
bool names_dump(const char* arg) { return !is_field_size_argument(arg) && (arg[0] != '-' || arg[1] == '\0'); }

void field_size_argument(run_state& st, const char* arg) {
    const char* colon = std::strchr(arg, ':');
    if (colon[1] == '\0') {
        tell(st, arg, "no size, ignored");
        return;
    }
    std::string_view name(arg + 1, static_cast<std::size_t>(colon - arg - 1));
    const int size = colon[1] - '0';
    if (!st.layouts.set_field_size(name, size, st.opt.debug, st.out)) tell(st, arg, "no such field, ignored");
    else if (size < 0 || size > 9 || colon[2] != '\0')
        tell(st, arg, field_size_note(static_cast<unsigned>(size & 0xFF)));
}

// A flag option written with more than its letter and an optional '-' is
// read as that form.
void check_flag_form(const run_state& st, const char* arg, bool has_off_form) {
    const bool exact = arg[2] == '\0' || (has_off_form && arg[2] == '-' && arg[3] == '\0');
    if (exact) return;
    std::string form = "read as -";
    form += static_cast<char>(arg[1] >= 'a' && arg[1] <= 'z' ? arg[1] - 'a' + 'A' : arg[1]);
    if (has_off_form && !flag_on(arg)) form += '-';
    tell(st, arg, form);
}

void second_pass(run_state& st, int argc, const char* const* argv) {
    view_options& opt = st.opt;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (is_field_size_argument(arg)) {
            field_size_argument(st, arg);
            continue;
        }
        if (names_dump(arg)) {
            if (opt.dump_file_given) tell(st, opt.dump_file_name, "ignored, only the last dump is read");
            opt.dump_file_name = arg;
            opt.dump_file_given = true;
            continue;
        }
        switch (arg[1]) {
        case 'C':
        case 'c':
            // The file name was taken by the first pass.
            if (takes_next_argument(arg) && ++i == argc) tell(st, arg, "no file name, ignored");
            break;
        case 'D':
        case 'd':
            check_flag_form(st, arg, true);
            opt.display_delta = flag_on(arg);
            break;
        case 'F':
        case 'f':
            check_flag_form(st, arg, true);
            opt.time_modulus = 9999;
            opt.fixed_length_display = flag_on(arg);
            break;
        case 'G':
        case 'g':
            check_flag_form(st, arg, true);
            opt.set_graphic(flag_on(arg));
            break;
        case 'I':
        case 'i':
            check_flag_form(st, arg, false);
            opt.byte_order = order_intel;
            break;
        case 'M':
        case 'm':
            check_flag_form(st, arg, false);
            opt.byte_order = order_motorola;
            break;
        case 'N':
        case 'n':
            check_flag_form(st, arg, true);
            opt.system_info = !flag_on(arg);
            break;
        case 'O':
        case 'o':
            check_flag_form(st, arg, true);
            opt.message_audit_data_only = flag_on(arg);
            break;
        case 'R':
        case 'r':
            check_flag_form(st, arg, true);
            opt.binary_file = flag_on(arg);
            break;
        case '!': check_flag_form(st, arg, true); break;  // acted on in the first pass
        case 'A':
        case 'a': tell(st, arg, "has no effect, ignored"); break;  // accepted, and nothing reads it
        case 'Q':
        case 'q':
            if (const char* v = option_value(argc, argv, i)) {
                opt.q931_detail_level = q931_level_option(v[0]);
                const std::string note = q931_level_note(v, opt.q931_detail_level);
                if (!note.empty()) tell(st, option_text(arg, v), note);
            } else {
                tell(st, arg, "no value, ignored");
            }
            break;
        case 'T':
        case 't':
            if (const char* v = option_value(argc, argv, i)) {
                opt.system_tick = static_cast<std::uint16_t>(decimal_value(v));
                if (!plain_tick(v)) tell(st, option_text(arg, v), out_of_range_note(tick_range, opt.system_tick));
            } else {
                tell(st, arg, "no value, ignored");
            }
            break;
        case '-':
            if (std::strcmp(arg, "--numbers") == 0) st.number_elements = true;
            else if (arg == as_is_option) st.dump_mode = input_mode::as_is;
            else tell(st, arg, "unknown option, ignored");
            break;
        default: tell(st, arg, "unknown option, ignored"); break;
        }
    }
}

}  // namespace

load_status configure_run(run_state& st, int argc, const char* const* argv) {
    first_pass(st.opt, argc, argv);
    st.opt.set_defaults();
    st.reg.build(st.profile.entities, st.opt.debug, st.out);
    st.opt.byte_order = order_auto;

    config_env env{st.opt, st.layouts, st.types, st.reg, st.out, st.notices, st.program};
    const load_status status = load_config(env);
    if (status == load_status::loaded || status == load_status::no_default_file) second_pass(st, argc, argv);
    return status;
}

std::vector<int> dump_arguments(int argc, const char* const* argv) {
    std::vector<int> at;
    for (int i = 1; i < argc; ++i) {
        if (names_dump(argv[i])) at.push_back(i);
        else if (takes_next_argument(argv[i])) ++i;
    }
    return at;
}

void tell(const run_channels& ch, std::string_view subject, std::string_view text) {
    tell(ch.notices, ch.program, subject, text);
}

void tell_kind_hint(const run_settings& st, const run_channels& ch, dump_kind_hint hint) {
    switch (hint) {
    case dump_kind_hint::none: break;
    case dump_kind_hint::try_raw: tell(ch, st.opt.dump_file_name, "shows nothing as a record file: try -R"); break;
    case dump_kind_hint::try_records:
        tell(ch, st.opt.dump_file_name, "this looks like a record file: try without -R");
        break;
    }
}

}  // namespace rova
