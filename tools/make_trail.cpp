// Writes a generated call workload with known faults as a dump, and its
// ground truth beside it: see --help.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/command_line.hpp"
#include "core/version.hpp"
#include "core/writer.hpp"
#include "tools/call_trail.hpp"

namespace {

constexpr const char* program = "make_trail";
// A wrong command line ends with 2, an output that cannot be opened with 1. Failures while writing
// take neither path but go to output_failed.
constexpr int exit_usage = 2, exit_cannot_open = 1;

void usage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: %s [OPTION]... FILE\n"
                 "Writes a generated trail of a busy ISDN target (audscope's general build) to FILE\n"
                 "(- for standard output): LAPD links, Q.931 calls in both directions, pools and\n"
                 "timers, faults at known elements and a trap at the end.\n"
                 "\n"
                 "  --elements=N        elements in the dump (default 20000)\n"
                 "  --seed=N            seed of the workload (default 1)\n"
                 "  --byte-order=ORDER  intel (default) or motorola\n"
                 "  --links=N           LAPD links, one per nai (default 2)\n"
                 "  --calls=N           calls at the same time, at most (default 4)\n"
                 "  --element-size=N    bytes per element (default 96)\n"
                 "  --tick=MS           the target's system tick, in ms (default 10)\n"
                 "  --raw               a raw audit buffer instead of an Audscope record file\n"
                 "  --wrap=N            N elements were written past the end of the buffer\n"
                 "  --software=HEX      software version of the EXEC record (default 514)\n"
                 "  --date=TEXT         software date of the EXEC record (default \"04 dec 2001\")\n"
                 "  --trap=WHERE        both (default), element, record or none\n"
                 "  --trap-code=N       trap code (default 5)\n"
                 "  --trap-text=TEXT    trap text (default \"watchdog\")\n"
                 "  --family=NAME       a fault family: its trap and run-up before the trap\n"
                 "  --fault=FAULT       a fault, KIND[:VALUE[:VALUE]][@ELEMENT]; may be repeated\n"
                 "  --truth=FILE        the ground truth, JSON Lines\n"
                 "  --config=FILE       the configuration that reads the dump\n"
                 "  --list-families     the fault families, then exit\n"
                 "  --help              this text, then exit\n"
                 "  --version           the version, then exit\n"
                 "\n"
                 "Faults (ELEMENT: the element number at or after which the fault starts,\n"
                 "in the order the target wrote them; without it the faults are spread):\n",
                 program);
    // The list comes from the fault_kinds table, so a kind added there shows up in the help by
    // itself. The column of 11 holds the longest names, which have 10 letters.
    for (const dumpgen::fault_kind_info& k : dumpgen::fault_kinds) std::fprintf(to, "  %-11s %s\n", k.name, k.what);
}

// Accepts text only if all of it is a number of at most high. A leading minus is refused first,
// because strtoul would take "-1" and wrap it to a huge value. On failure out may already be
// changed, so callers must not go on with it.
bool number(const char* text, unsigned long high, unsigned long& out, int base = 10) {
    if (text == nullptr || *text == 0 || *text == '-') return false;
    // strtoul sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoul(text, &end, base);
    // *end is 0 only when nothing follows the digits: "12x" stops at the x and is refused.
    return errno == 0 && *end == 0 && out <= high;
}

// Never returns, so the cases in main can use it without a break or an else. Its callers all run
// before the first open_output, so a wrong command line leaves existing files as they were.
[[noreturn]] void bad(const char* subject, const char* what) {
    rova::tell(stderr, program, subject, what);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    std::exit(exit_usage);
}

// Serves the dump, the truth and the configuration alike, so "-" means standard output for each of
// them. An existing file is emptied on opening, and binary mode keeps the bytes of the dump
// unchanged.
std::FILE* open_output(const std::string& path) {
    if (path == "-") return stdout;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        rova::tell(stderr, program, path, std::strerror(errno));
        std::exit(exit_cannot_open);
    }
    return f;
}

// Handed to each writer as its failure handler. As it does not return, main has no result to test
// after writing.
[[noreturn]] void output_failed(int error_number) { rova::end_on_output_failure(program, error_number); }

}  // namespace

int main(int argc, char** argv) {
    // The values start at 256, above every character code, so none can be mistaken for the '?'
    // that getopt_long returns for an error.
    enum {
        opt_elements = 256,
        opt_seed,
        opt_byte_order,
        opt_links,
        opt_calls,
        opt_element_size,
        opt_tick,
        opt_raw,
        opt_wrap,
        opt_software,
        opt_date,
        opt_trap,
        opt_trap_code,
        opt_trap_text,
        opt_family,
        opt_fault,
        opt_truth,
        opt_config,
        opt_list_families,
        opt_help,
        opt_version,
    };
    // With a null flag, getopt_long returns the last value of the row, which the switch below
    // handles; a row without a case there would be reported as an unknown option. The row of zeros
    // ends the table.
    static const option options[] = {
        {"elements", required_argument, nullptr, opt_elements},
        {"seed", required_argument, nullptr, opt_seed},
        {"byte-order", required_argument, nullptr, opt_byte_order},
        {"links", required_argument, nullptr, opt_links},
        {"calls", required_argument, nullptr, opt_calls},
        {"element-size", required_argument, nullptr, opt_element_size},
        {"tick", required_argument, nullptr, opt_tick},
        {"raw", no_argument, nullptr, opt_raw},
        {"wrap", required_argument, nullptr, opt_wrap},
        {"software", required_argument, nullptr, opt_software},
        {"date", required_argument, nullptr, opt_date},
        {"trap", required_argument, nullptr, opt_trap},
        {"trap-code", required_argument, nullptr, opt_trap_code},
        {"trap-text", required_argument, nullptr, opt_trap_text},
        {"family", required_argument, nullptr, opt_family},
        {"fault", required_argument, nullptr, opt_fault},
        {"truth", required_argument, nullptr, opt_truth},
        {"config", required_argument, nullptr, opt_config},
        {"list-families", no_argument, nullptr, opt_list_families},
        {"help", no_argument, nullptr, opt_help},
        {"version", no_argument, nullptr, opt_version},
        {nullptr, 0, nullptr, 0},
    };
    dumpgen::trail_plan plan;
    std::string truth_path, config_path;
    // Holds a parsed value until its range is checked and it can be narrowed to the type of the
    // plan's field. The elements and wrap fields are unsigned long themselves and are filled
    // directly.
    unsigned long n = 0;
    // Silences getopt_long's own messages; the default case reports the error in the program's
    // form instead.
    opterr = 0;
    // The short option string is empty, so something like -x ends in the default case, while a
    // lone "-" counts as an operand and can name the output.
    for (int c; (c = getopt_long(argc, argv, "", options, nullptr)) != -1;) {
        const char* arg = optarg;
        switch (c) {
        case opt_elements:
            // The bounds in these cases only keep the value within its type or a broad limit;
            // plan_problem judges the finished plan after the loop.
            if (!number(arg, 1000000000ul, plan.elements)) bad("--elements", "not a number of elements");
            break;
        case opt_seed:
            if (!number(arg, 0xfffffffful, n)) bad("--seed", "not a number of 0 to 4294967295");
            plan.seed = static_cast<std::uint32_t>(n);
            break;
        case opt_byte_order:
            if (std::strcmp(arg, "intel") != 0 && std::strcmp(arg, "motorola") != 0)
                bad(arg, "not a byte order (intel or motorola)");
            plan.motorola = std::strcmp(arg, "motorola") == 0;
            break;
        case opt_links:
            if (!number(arg, 1000, n)) bad("--links", "not a number of links");
            plan.links = static_cast<unsigned>(n);
            break;
        case opt_calls:
            if (!number(arg, 1000, n)) bad("--calls", "not a number of calls");
            plan.calls = static_cast<unsigned>(n);
            break;
        case opt_element_size:
            if (!number(arg, 65535, n)) bad("--element-size", "not a size in bytes");
            plan.element_size = static_cast<int>(n);
            break;
        case opt_tick:
            if (!number(arg, 65535, n)) bad("--tick", "not a tick of 0 to 65535 ms");
            plan.tick_ms = static_cast<unsigned>(n);
            break;
        case opt_raw: plan.raw = true; break;
        case opt_wrap:
            if (!number(arg, 1000000000ul, plan.wrap)) bad("--wrap", "not a number of elements");
            break;
        case opt_software:
            // Read in base 16, so --software=514 gives 0x0514, the same as the default.
            if (!number(arg, 0xffff, n, 16)) bad("--software", "not a version of 0 to ffff (hexadecimal)");
            // The field is signed: 8000 and above turn negative but keep their 16 bits, so ffff is
            // stored as -1.
            plan.software = static_cast<std::int16_t>(n);
            break;
        case opt_date: plan.date = arg; break;
        case opt_trap:
            if (std::strcmp(arg, "both") == 0) plan.trap = dumpgen::trap_mode::both;
            else if (std::strcmp(arg, "element") == 0) plan.trap = dumpgen::trap_mode::element;
            else if (std::strcmp(arg, "record") == 0) plan.trap = dumpgen::trap_mode::record;
            else if (std::strcmp(arg, "none") == 0) plan.trap = dumpgen::trap_mode::none;
            else bad(arg, "not a place of the trap (both, element, record or none)");
            break;
        case opt_trap_code:
            if (!number(arg, 0xffff, n)) bad("--trap-code", "not a code of 0 to 65535");
            plan.trap_code = static_cast<std::uint16_t>(n);
            break;
        case opt_trap_text: plan.trap_text = arg; break;
        case opt_family:
            plan.family = dumpgen::family_named(arg);
            // Must be caught here: a null family in the plan means that none was asked for, so a
            // mistyped name would otherwise pass unnoticed.
            if (plan.family == nullptr) bad(arg, "no such fault family (see --list-families)");
            break;
        case opt_fault: {
            // A fresh fault for each option, appended in command line order; where other options
            // are repeated, the last value wins.
            dumpgen::injected_fault f;
            if (!dumpgen::parse_fault(arg, f)) bad(arg, "not a fault (see --help)");
            plan.faults.push_back(f);
            break;
        }
        case opt_truth: truth_path = arg; break;
        case opt_config: config_path = arg; break;
        // This option, the help and the version act as soon as they are reached and need no FILE,
        // but a bad option before them is still reported first.
        case opt_list_families:
            for (const dumpgen::fault_family& f : dumpgen::fault_families())
                std::printf("%-13s trap %u \"%s\", run-up of %zu elements\n", f.name, f.trap_code, f.trap_text,
                            f.run_up.size());
            return 0;
        case opt_help: usage(stdout); return 0;
        case opt_version: std::printf("%s %s\n", program, rova::rova_version); return 0;
        // For a long option, getopt_long has already stepped past the word at fault, hence optind
        // - 1.
        default: bad(argv[optind - 1], "unknown option, or a value missing");
        }
    }
    // Exactly one operand must be left. For "make_trail --raw a b" argc is 4 and optind 2, not 3,
    // so the message names argv[3], the surplus "b". With no operand optind equals argc and the
    // message says FILE.
    if (optind != argc - 1) bad(optind < argc ? argv[optind + 1] : "FILE", "one output file is needed");
    // Checked once all options are read, so their order on the command line does not matter.
    const std::string problem = dumpgen::plan_problem(plan);
    if (!problem.empty()) bad("plan", problem.c_str());
    const std::string out_path = argv[optind];
    // Depends on the plan alone, so it is written and closed before the dump is opened; if it
    // fails, the dump file is not touched.
    if (!config_path.empty()) {
        rova::writer config(open_output(config_path), output_failed);
        config.put(dumpgen::trail_config(plan));
        config.close();
    }
    rova::writer out(open_output(out_path), output_failed);
    if (truth_path.empty()) {
        dumpgen::write_trail(plan, out, nullptr);
    } else {
        // Both writers are open during the call because one run of write_trail fills the dump and
        // its truth together.
        rova::writer truth(open_output(truth_path), output_failed);
        dumpgen::write_trail(plan, out, &truth);
        truth.close();
    }
    out.close();
    return 0;
}
