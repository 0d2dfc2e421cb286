// A dump of a general-build stack with a realistic mix of messages, decoded
// end to end by the viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiles/profiles.hpp"
#include "support/dump_builder.hpp"
#include "support/run_viewer.hpp"
#include "support/text_lines.hpp"

using namespace test_support;

namespace {

// A message whose data lies in a message buffer.
element message(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data,
                std::uint8_t sapi = 0) {
    // The time doubles as a marker: both pointers are derived from it, so time 100 (0x64) prints
    // as 00001064-00002064 beside 0100. An expected line can thus be traced back to its message,
    // and changing a time changes three columns.
    element e = message_element(time, from, to, code, std::move(data))
                    .counters(12, 3, 5)
                    .pointers(0x1000 + time, 0x2000 + time);
    // The sapi column prints in hexadecimal, so 'A' appears as 41.
    e.sapi = sapi;
    return e;
}

}  // namespace

// Each message is encoded into an element, the elements are written as one dump, and the viewer's
// output is compared with literal text. The hexadecimal tail starts after the bytes the decoder
// accounted for, so a wrong count shows up even when the decoded text is right: SM_REPORT_IN has
// four bytes, its decoder accounts for two, and only 07 01 remain.
TEST(DecodersEndToEnd, RealisticMixDecodesWithConsumedCountsInTheTail) {
    std::vector<element> list;
    list.push_back(message(100, 'z', 'm', 'C', {0x01, 0x00}));                          // SM_CONFIG_RQ
    // The cause prints as 41h('A') and the last byte, 'l', supplies the name DL. The decoder
    // accounts for none of the three bytes, so they all return in the tail.
    list.push_back(message(102, 'l', 'z', 'c', {0x01, 0x41, 'l'}));                     // SM_CONFIG_CO, refused
    list.push_back(message(103, 'l', 'z', 'k', {'l', 'e', 0x07, 0x01}));                // SM_REPORT_IN
    list.push_back(message(104, 'm', 'l', 'J', {0x00, 0x00, 0x01, 0x00, 0x05, 0x00}));  // MDL_AT_SAPI_RQ
    // Byte 0 carries the result, with 2 giving OK; sapi is byte 1, and ces and chani are 16-bit
    // words from bytes 2 and 4.
    list.push_back(message(105, 'l', 'm', 'j', {0x02, 0x00, 0x01, 0x00, 0x05, 0x00}));  // MDL_SAPI_CO
    list.push_back(message(110, 'l', 'D', 'C', {0x00, 0x01, 0x7f}));                    // SABME
    list.push_back(message(111, 'D', 'l', 'c', {0x00, 0x01, 0x73}));                    // UA
    // The reference 05 00 is read low byte first and gives Ri=5; the final ff, shifted right by
    // one, gives 127.
    list.push_back(message(112, 'p', 'b', 'c', {0xfc, 0xff, 0x03, 0x0f, 0x05, 0x00, 0x01, 0xff}));  // TEI request
    // Four header bytes and information elements of 5, 3 and 6 bytes make the 18 shown. This
    // message takes six output lines, and its bytes come in a separate hex dump line.
    list.push_back(message(120, 'S', 'l', 'E',
                           {0x08, 0x01, 0x01, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, 0x89, 0x70, 0x04, 0x81,
                            0x31, 0x32, 0x33}));                                  // SETUP
    list.push_back(message(125, 'T', 'l', '0', {0x05, 0x00}));                    // TI_200
    // The third byte, 0x4a, holds both numbers of data[2,5]: its top three bits are 2, and bits 1
    // to 3 are 5. Three bytes are accounted for, which leaves 41 42.
    list.push_back(message(130, 'l', 'x', 'e', {0x10, 0x05, 0x4a, 0x41, 0x42}));  // X.25 data
    list.push_back(message(131, 'x', 'l', 'E', {0x10, 0x05, 0x0b}));              // X.25 call request
    list.push_back(message(140, 'u', 'A', 'c', {'b', 0x10}));                     // ACU_CLEAR_IN
    list.push_back(message(141, 'A', 'u', 'A', {0x00, 0x00, 'Z'}));               // ACU_CONN_RQ
    // The zero fill leaves a zero byte right after the digits "12".
    bytes dial(19, 0);
    dial[0] = 'V';
    dial[2] = '1';
    dial[3] = '2';
    list.push_back(message(150, 'A', 'C', 'D', dial));                                  // CC_DIAL_RQ
    list.push_back(message(151, 'C', 'A', 'c', {'T', 0x83}, 'A'));                      // CC on the ACU sapi
    // With this sapi a message from CC is named ACU_CLEAR_IN.
    list.push_back(message(160, 'f', 'H', 'A', {0x01, 0x00, 0x40, 0x18}));              // fax activation
    list.push_back(message(161, 'H', 'A', 'a', {0x00, 0x00, 0x84, 0x01, 0x40, 0x38}));  // PH_ACT_IN
    list.push_back(message(170, 's', 'A', 'f', {0x02, 0x00, 0x00, 'l', 'v', 'v'}));     // CF_CONN_IN
    list.push_back(message(171, 'T', 's', '5', {0x07, 0x00}));                          // TI_T405
    // A set-up request longer than the element's copy of 24 bytes: its flags
    // lie beyond the captured data.
    element cut = message(180, 'A', 's', 'B', bytes(24, 0x01));
    // Only the declared size changes; 24 bytes stay present. The expected line therefore has dots
    // twice: first for the field that could not be read, then after the tail because the message
    // is incomplete.
    cut.data_size = 40;
    list.push_back(cut);

    element_encoder enc;
    std::vector<bytes> elements;
    for (const element& e : list) elements.push_back(enc.encode(e));
    dump_file d;
    // The header needs the element count, so encoding comes first. The 64 and 2 come back in the
    // prelude as msg_audit_element_size and alignment.
    d.header(static_cast<std::uint16_t>(elements.size()), 64, 2);
    d.audit(elements);
    d.end();
    // No byte order is passed. The prelude lists motorola, then intel as autodetected, and the
    // word values depend on that detection: 05 00 must read as 5, not 1280.
    run_result r = run_viewer(rova::general_profile(), {write_dump(d, "decoders_mix.dump")});
    EXPECT_EQ(r.status, 0);

    // Neighbouring literals without a comma form one line, so a dropped comma merges two entries.
    const std::vector<std::string> expected = {
        "12- 3- 5| 0- 0|00001064-00002064|0100-S|SM -MDL|SM_CONFIG_RQ   |   0: 0:   0#2: 01 00",
        "12- 3- 5| 0- 0|00001066-00002066|0102-S|DL -SM |SM_CONFIG_CO   |   0: 0:   0#3:Config DL NOK : cause 41h('A') "
        "01 41 6c",
        "12- 3- 5| 0- 0|00001067-00002067|0103-S|DL -SM |SM_REPORT_IN   |   0: 0:   0#4:DL-Event : 07 01",
        "12- 3- 5| 0- 0|00001068-00002068|0104-S|MDL-DL |MDL_AT_SAPI_RQ |   0: 0:   0#6:sapi 0, ces 1, chani 5 00 00 "
        "01 00 05 00",
        "12- 3- 5| 0- 0|00001069-00002069|0105-S|DL -MDL|MDL_SAPI_CO    |   0: 0:   0#6: OKsapi 0, ces 1, chani 5 02 "
        "00 01 00 05 00",
        "12- 3- 5| 0- 0|0000106e-0000206e|0110-S|DL -PHD|PH_DA_RQ       |   0: 0:   0#3:SABME p1 tei=0. 00 01 7f",
        "12- 3- 5| 0- 0|0000106f-0000206f|0111-S|PHD-DL |PH_DA_IN       |   0: 0:   0#3:UA p1 tei=0. 00 01 73",
        "12- 3- 5| 0- 0|00001070-00002070|0112-S|PH -DLB|PH_DA_IN       |   0: 0:   0#8:UI p0 IdRq:127 (Ri=5). fc ff "
        "03 0f 05 00 01 ff",
        "12- 3- 5| 0- 0|00001078-00002078|0120-S|NS -DL |DL_DA_RQ       |   0: 0:   0#18:",
        "\tQ.931:  PD=8 CR=1(0x1,Orig) SETUP(05):",
        "\t\t\tBc(04):\tSpeech/64k/A-law\t80 90 a3",
        "\t\t\tChanId(18):\tB1/excl(BRI)\t89",
        "\t\t\tCalledNb(70):\ttype:unknown,plan:ISDN \"123\"\t81 31 32 33",
        "\tHex dump: 08 01 01 05 04 03 80 90 a3 18 01 89 70 04 81 31 32 33",
        "12- 3- 5| 0- 0|0000107d-0000207d|0125-S|TI -DL |TI_200         |   0: 0:   0#2:Seq nb = 5 05 00",
        "12- 3- 5| 0- 0|00001082-00002082|0130-S|DL -X25|DL_DA_IN       |   0: 0:   0#5:data[2,5] dqm gn0n5 41 42",
        "12- 3- 5| 0- 0|00001083-00002083|0131-S|X25-DL |DL_DA_RQ       |   0: 0:   0#3:call_rq[0] dqm gn0n5",
        "12- 3- 5| 0- 0|0000108c-0000208c|0140-S|ACU-APP|ACU_CLEAR_IN   |   0: 0:   0#2:busy,cause 10h=16=Normal "
        "clearing 62 10",
        "12- 3- 5| 0- 0|0000108d-0000208d|0141-S|APP-ACU|ACU_CONN_RQ    |   0: 0:   0#3:(Unknown service:90) 00 00 5a",
        "12- 3- 5| 0- 0|00001096-00002096|0150-S|APP-CC |CC_DIAL_RQ     |   0: 0:   0#19:# : 12, Telephony"
        " 56 00 31 32 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "12- 3- 5| 0- 0|00001097-00002097|0151-S|CC -APP|ACU_CLEAR_IN   |   0:41:   0#2:timeout,cause 83h=131=T303 54 "
        "83",
        "12- 3- 5| 0- 0|000010a0-000020a0|0160-S|FM -MDM|PH_ACT_RQ      |   0: 0:   0#4:Fax:Snd,DATA V17 14400 01 00 "
        "40 18",
        "12- 3- 5| 0- 0|000010a1-000020a1|0161-S|MDM-APP|PH_ACT_IN      |   0: 0:   0#6:V32b=14400 Full 00 00 84 01 40 "
        "38",
        "12- 3- 5| 0- 0|000010aa-000020aa|0170-S|CF -APP|CF_CONN_IN     |   0: 0:   0#6: EC:LAPM ENC:V42B DEC:V42B 02 "
        "00 00 6c 76 76",
        "12- 3- 5| 0- 0|000010ab-000020ab|0171-S|TI -CF |TI_T405        |   0: 0:   0#2:Seq nb = 7 07 00",
        "12- 3- 5| 0- 0|000010b4-000020b4|0180-S|APP-CF |CF_INIT_RQ     |   0: 0:   0#40:..."
        " 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01...",
        "",
    };
    // The length of this text also decides where the output is split, so a prelude of another
    // length makes both comparisons below fail.
    const std::string prelude =
        ">AUDSCOPE v5.14a (04 dec 2001)\n\n//(No Configuration file)\n//Reading Audscope records\n\n"
        "//Audscope options:\n#binary_file             OFF //-R-\n#system_info             ON //-N-\n"
        "#motorola //-M\n#msg_audit_element_size  64\n#alignment               2\n"
        "#display_delta           OFF //-D-\n#fixed_length_display    OFF //-F-\n"
        "#graphic_characters      ON //-G\n#message_audit_data_only OFF //-O-\n"
        "#q931_detail_level       2 //-Q2\n#system_tick             0 //-T0\n#debug                   OFF //-!-\n\n"
        "#intel //-I [autodetected]\n"
        " M- B-TC|iM-iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sp: add|size:\n"
        "===========================================================================================================\n";
    EXPECT_EQ(lines_of(r.out.substr(0, prelude.size())), lines_of(prelude));
    // substr throws when the start lies past the end; std::min turns output shorter than the
    // prelude into an ordinary mismatch.
    EXPECT_EQ(lines_of(r.out.substr(std::min(prelude.size(), r.out.size()))), expected);
}
