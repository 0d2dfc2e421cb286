// The V5 build end to end: the viewer run in-process on dumps whose
// elements carry V5 messages, compared line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/writer.hpp"
#include "profiles/profiles.hpp"
#include "reader/run_settings.hpp"
#include "support/dump_builder.hpp"
#include "support/run_viewer.hpp"
#include "support/test_folder.hpp"
#include "trail_text/dump_texts.hpp"

using namespace test_support;

namespace {

// Encodes six V5 messages into a dump file with widened fields, runs the viewer on it in this
// process and checks the text that comes out. The encoder and the viewer must agree on the field
// sizes, so the tests that look at element rows pass wide_fields ahead of the file name, while
// those on start-up text or settings leave them out. Running the same dump through the general
// profile shows which columns belong to the V5 build. The settings echo is also tested without a
// command line, by filling a run state directly.
const std::string banner = ">AUDSCOPE v5.14a (04 dec 2001)\n";

// Target fields wider than the default layout: 16-bit nai and sapi, 32-bit
// timer cell count.
const std::vector<std::string> wide_fields = {"/nai:2", "/sapi:2", "/timer_cell_alloc:4"};

// The sizes set here have to equal those in wide_fields: the viewer is told them by argument, and
// a difference would make it read the later fields from the wrong offsets. The writer exists only
// because set_field_size takes one; its text is dropped.
element_encoder wide_encoder() {
    rova::struct_layouts layouts;
    std::string ignored;
    rova::writer out(&ignored);
    for (const char* name : {"nai", "sapi"}) layouts.set_field_size(name, 2, false, out);
    layouts.set_field_size("timer_cell_alloc", 4, false, out);
    return element_encoder(64, 2, false, layouts);
}

// The cell count 0x12345 needs more than 16 bits on purpose. The V5 rows show it as 9029, which is
// 0x2345, and the general build shows all of it as 74565, so one value tells the two builds apart.
element message(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data) {
    return message_element(time, from, to, code, std::move(data)).counters(12, 3, 0x12345).pointers(0x1a0);
}

// A dump of V5 messages with the wide fields, to be read in data-only mode;
// the last one lies in a message buffer.
std::string v5_dump() {
    const element_encoder enc = wide_encoder();
    // The only element with non-zero nai, sapi and add. Both wide values use their upper byte, so
    // a field read in one byte shows up at once: 0x0102 prints as 102 and 0x1234 as 1234.
    element smp = message(1234, 'z', 'S', 0x00, {0x0b, 0x01, 0xee, 0x05});
    smp.nai = 0x0102;
    smp.sapi = 0x1234;
    smp.add = 5;
    element frame = message(1280, 'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x03});
    frame.p_buffer = 0x1b8;  // the data lie in a message buffer
    std::vector<bytes> elements = {
        enc.encode(smp),
        enc.encode(message(1240, '5', 'U', 0x1d, {0x7a, 0x72, 0x33, 0, 0, 0, 0, 0x08})),
        enc.encode(message(1250, 'T', '5', '5', {0x05, 0x00})),
        enc.encode(message(1260, 'U', 'y', 'n', {0x12, 0x01, 0x07, 0x03, 0x00, 0x01, 0x02})),
        enc.encode(message(1270, 'h', 'C', 'e', {0x48, 0x00, 0x01, 0x26})),
        enc.encode(frame),
    };
    // The 6 equals the number of elements above, and 64 and 2 repeat the numbers given to the
    // encoder in wide_encoder. Keep them in step when a message is added or the element size
    // changes.
    return write_dump(dump_file().header(6, 64, 2).audit(elements).end(), "v5_messages.dump");
}

// Takes args by value, so the shared wide_fields stays unchanged. The extra arguments go to the
// end, which leaves the dump name last.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string echo_of(const rova::build_profile& profile, std::uint8_t equipment, std::uint8_t release,
                    std::uint8_t interface_type) {
    std::string text;
    rova::writer out(&text);
    rova::run_settings st(profile);
    st.opt.EQUIPMENT = equipment;
    st.opt.release = release;
    st.opt.V5_INTERF = interface_type;
    rova::echo_options(out, st);
    out.flush();
    return text;
}

}  // namespace

// Compares the complete output, so a change in any setting line, column width or decoder text
// fails here.
TEST(V5Viewer, WholeRunOverV5Messages) {
    run_result r = run_viewer(rova::v5_profile(), with(wide_fields, {"-O", v5_dump()}));
    EXPECT_EQ(r.status, 0);
    // The echo says motorola because no byte order was given; the intel line just above the table
    // is what detection found in the dump. In the last row the size follows a '#' instead of a
    // '|', and that is the one element with a p_buffer.
    const std::string expected =
        banner +
        "//(No Configuration file)\n"
        "//Reading Audscope records\n"
        "\n"
        "//Audscope options:\n"
        "#binary_file             OFF //-R-\n"
        "#system_info             ON //-N-\n"
        "#motorola //-M\n"
        "#msg_audit_element_size  64\n"
        "#alignment               2\n"
        "#display_delta           OFF //-D-\n"
        "#fixed_length_display    OFF //-F-\n"
        "#graphic_characters      ON //-G\n"
        "#message_audit_data_only ON //-O\n"
        "#q931_detail_level       2 //-Q2\n"
        "#system_tick             0 //-T0\n"
        "#EQUIPMENT               ???\n"
        "#release                 0\n"
        "#V5_INTERF               ???\n"
        "#debug                   OFF //-!-\n"
        "\n"
        "#intel //-I [autodetected]\n"
        " M- B-TC|iM-iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sapi: add|size:\n"
        "===========================================================================================================\n"
        "12- 3-9029| 0- 0|000001a0-        |1234-S|SM -MPS|SMP_MESSAGE    | 102:1234:   5|4:MDU_AI Pt:BLOCKED Na: 05\n"
        "12- 3-9029| 0- 0|000001a0-        |1240-S|V5 -UMA|API_REPORT_IN  |   0:   0:   "
        "0|8:SM-Error:API_ERR_L2_START_NOK 08\n"
        "12- 3-9029| 0- 0|000001a0-        |1250-S|TI -V5 |TSO5_dly_rset_s|   0:   0:   0|2:Seq nb = 5 05 00\n"
        "12- 3-9029| 0- 0|000001a0-        |1260-S|UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|7:Pt:112,7 Lk:3,1 FAILURE\n"
        "12- 3-9029| 0- 0|000001a0-        |1270-S|DL5-CCS|DL_DA_IN       |   0:   0:   0|4:AUDIT  48 00 01 26\n"
        "12- 3-9029| 0- 0|000001a0-000001b8|1280-S|PH -DL5|PH_DA_IN       |   0:   0:   0#5:PSTN.UI p0  fc e1 fc e1 "
        "03\n"
        "\n";
    EXPECT_EQ(r.out, expected);
}

// With -G- the bars and dashes between columns become commas. The second search text starts with a
// newline, so it can match only from the start of a row.
TEST(V5Viewer, CommaLayoutShowsTheWideSapi) {
    run_result r = run_viewer(rova::v5_profile(), with(wide_fields, {"-O", "-G-", v5_dump()}));
    EXPECT_NE(r.out.find(",     code      , nai,sapi, add,size:\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n12, 3,9029, 0, 0,000001a0,        ,1234,S, ,SM ,MPS,SMP_MESSAGE    , 102,1234,   5,m,4:"
                         "MDU_AI Pt:BLOCKED Na: 05\n"),
              std::string::npos)
        << r.out;
}

// Arguments and dump are the same as in the whole-run test, so the differences come from the
// profile alone.
TEST(V5Viewer, GeneralBuildKeepsItsOwnColumnsOnTheSameDump) {
    run_result r = run_viewer(rova::general_profile(), with(wide_fields, {"-O", v5_dump()}));
    EXPECT_EQ(r.out.find("#EQUIPMENT"), std::string::npos);
    EXPECT_NE(r.out.find("| nai:sp: add|size:\n"), std::string::npos) << r.out;
    // 32-bit timer cells, and the sapi in 8 bits with two places.
    EXPECT_NE(r.out.find("\n12- 3-74565| 0- 0|000001a0-        |1234-S|"), std::string::npos) << r.out;
    // Of sapi 0x1234 only the low byte 34 is shown, while nai keeps all of 0x0102.
    EXPECT_NE(r.out.find("| 102:34:   5|4:"), std::string::npos) << r.out;
}

// Without -! the configuration line follows the banner directly; with it the entity list comes
// between them.
TEST(V5Viewer, StartUpPrintsTheRegistryOnlyWithDebug) {
    const std::string dump = v5_dump();
    run_result r = run_viewer(rova::v5_profile(), {dump});
    const std::string quiet_start = banner + "//(No Configuration file)\n";
    EXPECT_EQ(r.out.substr(0, quiet_start.size()), quiet_start);

    r = run_viewer(rova::v5_profile(), {"-!", dump});
    const std::string listing_start = banner + "\n//List of entities:\n//\tcode\tname\n\tz\tSM\n\t0\tSTS\n";
    EXPECT_EQ(r.out.substr(0, listing_start.size()), listing_start);
    // Ties the end of the list, the configuration line and the first table warning together, so
    // their order is checked as well as their text.
    EXPECT_NE(r.out.find("\n\tT\tTI\n\tn\tnil\n\n//End of list of entities\n//(No Configuration file)\n"
                         "\n!!! WARNING: primitive code \"k\" is duplicated in the FROM table for \"SM\" entity\n"),
              std::string::npos)
        << r.out;
    // The text has 16 characters, one more than the column holds, which is why rows show
    // TSO5_dly_rset_s. The reading line follows at once, so this is the last table warning.
    EXPECT_NE(r.out.find("\n!!! WARNING: primitive text \"TSO5_dly_rset_sn\" is too long (max. 15 chars) in the TI "
                         "table for \"V5\" entity\n//Reading Audscope records\n"),
              std::string::npos)
        << r.out;
}

TEST(V5Viewer, SettingsEchoNamesEquipmentAndInterface) {
    const std::string before_debug = "#system_tick             0 //-T0\n";
    const struct {
        std::uint8_t equipment, release, interface_type;
        const char* lines;
    } cases[] = {
        {0, 0, 0, "#EQUIPMENT               ???\n#release                 0\n#V5_INTERF               ???\n"},
        {3, 7, 2, "#EQUIPMENT               NT2\n#release                 7\n#V5_INTERF               V5_2\n"},
        {6, 255, 3, "#EQUIPMENT               LE\n#release                 255\n#V5_INTERF               V5_1_2\n"},
        {4, 1, 9, "#EQUIPMENT               ?\n#release                 1\n#V5_INTERF               ?\n"},
    };
    for (const auto& c : cases) {
        const std::string echo = echo_of(rova::v5_profile(), c.equipment, c.release, c.interface_type);
        // The neighbouring lines are part of the search text, which fixes the place of the three
        // V5 lines between the tick and debug.
        EXPECT_NE(echo.find(before_debug + c.lines + "#debug                   OFF //-!-\n\n"), std::string::npos)
            << echo;
    }
    // Non-zero values are passed, so the lines are missing because of the general profile and not
    // because nothing was set.
    EXPECT_EQ(echo_of(rova::general_profile(), 3, 7, 2).find("#EQUIPMENT"), std::string::npos);
}

TEST(V5Viewer, ConfigurationSetsTheEchoedEquipmentAndInterface) {
    // The release comes last here but second in the echo, so the echo follows its own order and
    // not that of the file.
    const std::string cfg = write_text_file("v5_echo.cfg", "#EQUIPMENT LT\n#V5_INTERF V5_2\n#release 3\n");
    run_result r = run_viewer(rova::v5_profile(), {"-C" + cfg, v5_dump()});
    EXPECT_NE(r.out.find("#system_tick             0 //-T0\n"
                         "#EQUIPMENT               LE\n"  // LT is 6, whose first row is LE
                         "#release                 3\n"
                         "#V5_INTERF               V5_2\n"
                         "#debug                   OFF //-!-\n"),
              std::string::npos)
        << r.out;
}
