// The floors of the source tree: which folder's files may include which
// folder's headers. Dependencies point one way, from the programs down to the
// core: an include that runs back up (the core including the reader, a
// decoder including the viewer, the viewer and the exporter including each
// other) fails here with the file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder and the folders whose headers its files may include, besides
// its own. decoders/v5 is a floor of its own above the general decoders,
// which never include it. "*": any folder (the test, fuzz and benchmark
// programs, which reach into every floor).
struct floor_rule {
    std::string_view folder;
    std::string_view may_include;  // folder names separated by blanks
};
// clang-format off
constexpr floor_rule floors[] = {
    {"core", ""},
    {"tables", "core"},
    {"decoders", "core tables"},
    {"decoders/v5", "core tables decoders"},
    {"profiles", "core tables decoders decoders/v5"},
    {"config", "core"},
    {"reader", "core config"},
    {"trail_text", "core tables reader"},
    {"analysis", "core tables decoders profiles reader"},
    {"viewer", "core config profiles reader trail_text analysis"},
    {"export", "core config tables profiles reader trail_text analysis"},
    {"sigpeek", "core decoders"},
    {"tools", "core tables"},
    {"tests", "*"},
    {"fuzz", "*"},
    {"bench", "*"},
};
// clang-format on

const floor_rule* rule_of(std::string_view folder) {
    for (const floor_rule& r : floors)
        if (r.folder == folder) return &r;
    return nullptr;
}

// The floor a path of the source tree lies on: its first folder, or the
// first two for decoders/v5. Empty for a file at the top.
std::string floor_of(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view first = path.substr(0, slash);
    if (first == "decoders" && path.substr(slash + 1).starts_with("v5/")) return "decoders/v5";
    return std::string(first);
}

// Why a file on floor `from` may not include `header` (a path of the source
// tree); empty when it may. A header without a folder is the folder's own.
std::string refused(std::string_view from, std::string_view header) {
    const floor_rule* rule = rule_of(from);
    if (rule == nullptr) return "the folder " + std::string(from) + " has no row in the table of floors";
    const std::string to = floor_of(header);
    if (to.empty() || to == from || rule->may_include == "*") return {};
    std::string_view allowed = rule->may_include;
    while (!allowed.empty()) {
        const std::size_t end = allowed.find(' ');
        if (allowed.substr(0, end) == to) return {};
        allowed = end == std::string_view::npos ? std::string_view() : allowed.substr(end + 1);
    }
    return std::string(from) + " may not include " + to;
}

// The header a line includes with quotes, or empty.
std::string_view included(std::string_view line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || line[hash] != '#') return {};
    line.remove_prefix(hash + 1);
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!line.starts_with("include")) return {};
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

bool is_source(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".hpp"; }

}  // namespace

TEST(IncludeFloors, TheRulesRefuseIncludesThatRunBackUp) {
    struct include_case {
        std::string_view file, header;
        bool allowed;
    };
    // clang-format off
    const include_case cases[] = {
        {"core/registry.cpp", "core/prim.hpp", true},
        {"core/registry.cpp", "reader/dump_walk.hpp", false},
        {"core/writer.cpp", "config/config.hpp", false},
        {"decoders/q931.cpp", "tables/named_code.hpp", true},
        {"decoders/q931.cpp", "viewer/viewer.hpp", false},
        {"decoders/q931.cpp", "config/config.hpp", false},
        {"decoders/frames.cpp", "decoders/v5/v5_decoders.hpp", false},
        {"decoders/v5/v5_frames.cpp", "decoders/frames.hpp", true},
        {"reader/dump_walk.cpp", "trail_text/element_line.hpp", false},
        {"reader/dump_walk.cpp", "export/trail_export.hpp", false},
        {"trail_text/element_line.cpp", "viewer/viewer.hpp", false},
        {"viewer/run.cpp", "reader/run_state.hpp", true},
        {"analysis/trail_analysis.cpp", "reader/trail_check.hpp", true},
        {"analysis/trail_analysis.cpp", "trail_text/element_line.hpp", false},
        {"analysis/trail_analysis.cpp", "export/json.hpp", false},
        {"export/jsonl/jsonl_export.cpp", "analysis/trail_analysis.hpp", true},
        {"viewer/run.cpp", "export/export_options.hpp", false},
        {"export/main.cpp", "viewer/viewer.hpp", false},
        {"export/main.cpp", "trail_text/dump_texts.hpp", true},
        {"sigpeek/sigpeek.cpp", "decoders/q931.hpp", true},
        {"sigpeek/sigpeek.cpp", "reader/dump_input.hpp", false},
        {"sigpeek/sigpeek.cpp", "viewer/viewer.hpp", false},
        {"tests/test_x.cpp", "export/json.hpp", true},
        {"newfolder/x.cpp", "core/byte_view.hpp", false},
    };
    // clang-format on
    for (const include_case& c : cases)
        EXPECT_EQ(refused(floor_of(c.file), c.header).empty(), c.allowed) << c.file << " includes " << c.header;

    EXPECT_EQ(included("#include \"core/writer.hpp\"  // the output"), "core/writer.hpp");
    EXPECT_EQ(included("  #  include \"viewer/viewer.hpp\""), "viewer/viewer.hpp");
    EXPECT_EQ(included("#include <vector>"), "");
    EXPECT_EQ(included("// #include is how a header comes in"), "");
}

TEST(IncludeFloors, NoFileOfTheTreeIncludesAHigherFloor) {
    const fs::path root = ROVA_SOURCE_DIR;
    std::size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.starts_with("."))) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !is_source(it->path())) continue;
        const std::string path = fs::relative(it->path(), root).generic_string();
        const std::string from = floor_of(path);
        if (from.empty()) continue;
        ++files;
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string_view header = included(line);
            if (header.empty()) continue;
            const std::string why = refused(from, header);
            EXPECT_TRUE(why.empty()) << path << ":" << number << ": " << why;
        }
    }
    EXPECT_NE(files, 0u) << "no source file found under " << root;
}

// The text of a trail takes the run's settings as they are, not the
// configuration that made them: no header of config/ reaches trail_text/,
// not even through the headers it includes.
TEST(IncludeFloors, TheTrailsTextReadsNoConfigurationHeader) {
    const fs::path root = ROVA_SOURCE_DIR;
    std::vector<std::string> sources;
    for (const auto& entry : fs::directory_iterator(root / "trail_text"))
        if (is_source(entry.path())) sources.push_back("trail_text/" + entry.path().filename().string());
    ASSERT_FALSE(sources.empty());
    for (const std::string& source : sources) {
        std::vector<std::string> pending{source};
        std::vector<std::string> read;
        while (!pending.empty()) {
            const std::string file = pending.back();
            pending.pop_back();
            if (std::find(read.begin(), read.end(), file) != read.end()) continue;
            read.push_back(file);
            EXPECT_NE(floor_of(file), "config") << source << " reads " << file;
            std::ifstream in(root / file);
            std::string line;
            while (std::getline(in, line)) {
                const std::string header(included(line));
                if (!header.empty() && fs::exists(root / header)) pending.push_back(header);
            }
        }
    }
}
