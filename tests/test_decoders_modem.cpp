// Modem, MNP and compression-function decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/display_harness.hpp"

using namespace test_support;

namespace {

// CF_INIT_RQ data: detection, LAPM, MNP4, asynchronous, direction, MNP5, MNP7.
std::vector<std::uint8_t> cf_init(std::uint8_t det, std::uint8_t lapm, std::uint8_t mnp4, std::uint8_t asyn,
                                  std::uint8_t dir, std::uint8_t mnp5, std::uint8_t mnp7) {
    // CF_INIT_RQ is expanded only when all 33 bytes are there, because its last field stands at
    // offset 32; the 32-byte case below gets the short mark. The offsets not set here, 0 to 23, 28
    // and 31, stay zero.
    std::vector<std::uint8_t> data(33, 0);
    data[24] = det;
    data[25] = lapm;
    data[26] = mnp4;
    data[27] = asyn;
    // The direction picks the word after V42B in the expected texts: 1 gives ENC, 2 DEC and 3
    // BOTH, while 0 leaves out V42B as well.
    data[29] = dir;
    data[30] = mnp5;
    data[32] = mnp7;
    return data;
}

// Data for CF_INIT_CO. Its 35 bytes are the least that hold dec at offset 34. The last three
// arguments are character codes: 'l' shows as LAPM, 'v' as V42B and 'n' as NO.
std::vector<std::uint8_t> cf_init_co(std::uint8_t result, std::uint8_t ec, std::uint8_t enc, std::uint8_t dec) {
    std::vector<std::uint8_t> data(35, 0);
    data[0] = result;
    data[28] = ec;
    data[33] = enc;
    data[34] = dec;
    return data;
}

}  // namespace

// The sender decides how the data of PH_ACT_RQ is read. From FM it is two 16-bit values, so 01 00
// 40 18 is 1 (Snd) and 0x1840 (DATA V17 14400). From APP it is a ten-byte layout, and fewer bytes
// give the short mark.
TEST(ModemDecoder, ActivationProgressAndChannelRenaming) {
    display_harness d = general_display();
    // Byte 1 is 'O' for Org or 'A' for Ans. The speed is the 16-bit value at offset 4, low byte
    // first: 40 38 is 0x3840, or 14400. The last byte, at offset 9, selects Auto or AutoV34.
    const std::vector<std::uint8_t> act = {0x00, 'O', 0x84, 0x01, 0x40, 0x38, 0x00, 0x00, 0x00, 'A'};
    const std::vector<std::uint8_t> act_ans = {0x00, 'A', 0x22, 0x00, 0x80, 0x70, 0x00, 0x00, 0x00, 'B'};
    // clang-format off
    d.expect({
        {{'f', 'H', 'A', {0x01, 0x00, 0x40, 0x18}}, head("FM", "MDM", "PH_ACT_RQ", 4) + "Fax:Snd,DATA V17 14400 01 00 40 18"},
        {{'f', 'H', 'A', {0x02, 0x00, 0x81, 0x20}}, head("FM", "MDM", "PH_ACT_RQ", 4) + "Fax:Rcv,CMD V21 300 02 00 81 20"},
        {{'A', 'H', 'A', act}, head("APP", "MDM", "PH_ACT_RQ", 10) + "V32b<=14400 Org Full Auto" + hex_of(act)},
        {{'A', '=', 'A', act_ans}, head("APP", "MGS", "PH_ACT_RQ", 10) + "V34<=28800 Ans Half AutoV34" + hex_of(act_ans)},
        {{'H', 'A', 'a', {0x00, 0x00, 0x84, 0x01, 0x40, 0x38}}, head("MDM", "APP", "PH_ACT_IN", 6) + "V32b=14400 Full 00 00 84 01 40 38"},
        {{'H', 'A', 'a', {0x00, 0x00, 0x99, 0x05, 0x00, 0x00}}, head("MDM", "APP", "PH_ACT_IN", 6) + "?=0 ? 00 00 99 05 00 00"},
        {{'G', 'A', 'p', {'<', 0x00}}, head("GST", "APP", "PH_PROGRESS_IN", 2) + "CD ON 3c 00"},
        {{'H', 'A', 'p', {']', 0x00}}, head("MDM", "APP", "PH_PROGRESS_IN", 2) + "END of DATA 5d 00"},
        // Channel primitives with CF are named from the generic table.
        {{'H', 's', 'H', {}}, head("MDM", "CF", "MPH_G_INIT_RQ", 0)},
        {{'s', 'H', 'l', {}}, head("CF", "MDM", "MPH_G_ERROR_IN", 0)},
        {{'H', 'A', 'H', {}}, head("MDM", "APP", "MPH_B_INIT_RQ", 0)},
        // Short data.
        {{'f', 'H', 'A', {0x01, 0x00, 0x40}}, head("FM", "MDM", "PH_ACT_RQ", 3) + "... 01 00 40"},
        {{'A', 'H', 'A', {0x00, 'O', 0x84, 0x01, 0x40, 0x38}}, head("APP", "MDM", "PH_ACT_RQ", 6) + "... 00 4f 84 01 40 38"},
        {{'H', 'A', 'a', {0x00, 0x00, 0x84, 0x01, 0x40}}, head("MDM", "APP", "PH_ACT_IN", 5) + "... 00 00 84 01 40"},
        {{'H', 'A', 'p', {'<'}}, head("MDM", "APP", "PH_PROGRESS_IN", 1) + "... 3c"},
    });
    // clang-format on
}

// The values are those of the first FM case with the bytes of each pair swapped: 00 01 is 1 and 18
// 40 is 0x1840, so the text is the same. The hex dump still shows the bytes as captured.
TEST(ModemDecoder, SixteenBitFieldsFollowTheByteOrder) {
    display_harness d = general_display();
    d.opt.byte_order = rova::order_motorola;
    EXPECT_EQ(d.show({'f', 'H', 'A', {0x00, 0x01, 0x18, 0x40}}),
              head("FM", "MDM", "PH_ACT_RQ", 4) + "Fax:Snd,DATA V17 14400 00 01 18 40");
}

// Between MDM and MNP the second data byte names the frame: 2 is LD, 7 is LNA and 3 has no name.
// PH_ACT_RQ to MNP carries the same ten bytes that APP's request expands, yet only the hex dump
// appears.
TEST(ModemDecoder, MnpAndDlmPartnersHaveTheirOwnDecoders) {
    display_harness d = general_display();
    d.expect({
        {{'4', 'H', 'c', {0x00, 0x02}}, head("MNP", "MDM", "PH_DA_IN", 2) + "LD 00 02"},
        {{'H', '4', 'C', {0x00, 0x07}}, head("MDM", "MNP", "PH_DA_RQ", 2) + "LNA 00 07"},
        {{'H', '4', 'C', {0x00, 0x03}}, head("MDM", "MNP", "PH_DA_RQ", 2) + "? 00 03"},
        {{'H', '4', 'A', {0x00, 'O', 0x84, 0x01, 0x40, 0x38, 0, 0, 0, 'A'}},
         head("MDM", "MNP", "PH_ACT_RQ", 10) + " 00 4f 84 01 40 38 00 00 00 41"},
        {{'H', '4', 'c', {0x00}}, head("MDM", "MNP", "PH_DA_IN", 1) + "... 00"},
        // DLM goes to the data-link decoder, which has no partner here.
        {{'v', 'H', 'A', {0x00, 'O', 0x84, 0x01, 0x40, 0x38, 0, 0, 0, 'A'}},
         head("DLM", "MDM", "PH_ACT_RQ", 10) + " 00 4f 84 01 40 38 00 00 00 41"},
    });
}

TEST(CfDecoder, InitialisationAndConnectionResults) {
    display_harness d = general_display();
    const auto lapm = cf_init(0, 1, 0, 1, 3, 1, 0);
    // Without the asynchronous flag the chain ends in HNGUP. The empty compression fields keep
    // their separators, which is why three spaces follow.
    const auto det = cf_init(1, 0, 0, 0, 0, 0, 0);
    const auto plain = cf_init(0, 0, 0, 0, 1, 0, 1);
    const auto all = cf_init(1, 1, 1, 1, 2, 1, 1);
    const auto init_ok = cf_init_co(2, 'l', 'v', 'n');
    const auto init_nok = cf_init_co(1, 'l', 'v', 'n');
    // A result other than 2 gives NOT OK before any later field is needed, so a single 00 is
    // enough for CF_CONN_CO. With result 2 the codes at offsets 3 to 5 must be there, and five
    // bytes give the short mark.
    d.expect({
        {{'A', 's', 'B', lapm}, head("APP", "CF", "CF_INIT_RQ", 33) + " LAPM>ASYN V42B BOTH MNP5 " + hex_of(lapm)},
        {{'A', 's', 'B', det}, head("APP", "CF", "CF_INIT_RQ", 33) + " DET>HNGUP   " + hex_of(det)},
        {{'A', 's', 'B', plain}, head("APP", "CF", "CF_INIT_RQ", 33) + " ASYN>HNGUP V42B ENC  MNP7" + hex_of(plain)},
        {{'A', 's', 'B', all},
         head("APP", "CF", "CF_INIT_RQ", 33) + " DET>LAPM>MNP4>ASYN V42B DEC MNP5 MNP7" + hex_of(all)},
        {{'s', 'A', 'b', init_ok}, head("CF", "APP", "CF_INIT_CO", 35) + " EC:LAPM ENC:V42B DEC:NO" + hex_of(init_ok)},
        {{'s', 'A', 'b', init_nok}, head("CF", "APP", "CF_INIT_CO", 35) + "NOT OK" + hex_of(init_nok)},
        {{'s', 'A', 'f', {0x02, 0x00, 0x00, '4', '5', 'y'}},
         head("CF", "APP", "CF_CONN_IN", 6) + " EC:MNP4 ENC:MNP5 DEC:NOT YET KNOWN 02 00 00 34 35 79"},
        {{'s', 'A', 'g', {0x02, 0x00, 0x00, 'n', '7', 'x'}},
         head("CF", "APP", "CF_CONN_CO", 6) + " EC:NO ENC:MNP7 DEC:? 02 00 00 6e 37 78"},
        {{'s', 'A', 'g', {0x00}}, head("CF", "APP", "CF_CONN_CO", 1) + "NOT OK 00"},
        // Short data.
        {{'s', 'A', 'g', {0x02, 0x00, 0x00, 'n', '7'}}, head("CF", "APP", "CF_CONN_CO", 5) + "... 02 00 00 6e 37"},
        {{'s', 'A', 'b', {}}, head("CF", "APP", "CF_INIT_CO", 0) + "..."},
        {{'A', 's', 'B', std::vector<std::uint8_t>(32, 0)},
         head("APP", "CF", "CF_INIT_RQ", 32) + "..." + hex_of(std::vector<std::uint8_t>(32, 0))},
    });
}
