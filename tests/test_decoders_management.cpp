// System management and data-link management decoders through the data
// display of the general build.
#include <gtest/gtest.h>

#include <string>

#include "support/display_harness.hpp"

using namespace test_support;

TEST(SmDecoder, ConfigurationReportAndDataLinkIdentifiers) {
    display_harness d = general_display();
    d.expect({
        // SM_CONFIG_CO: success names the sender, failure the refusing entity.
        {{'l', 'z', 'c', {0x02, 0x00, 0x00}}, head("DL", "SM", "SM_CONFIG_CO", 3) + "Config DL OK 02 00 00"},
        {{'l', 'z', 'c', {0x01, 0x41, 'l'}},
         head("DL", "SM", "SM_CONFIG_CO", 3) + "Config DL NOK : cause 41h('A') 01 41 6c"},
        {{'l', 'z', 'c', {0x01, 0x07, 'S'}},
         head("DL", "SM", "SM_CONFIG_CO", 3) + "Config NS NOK : cause 07h 01 07 53"},
        {{'l', 'z', 'c', {0x01, 0x20, 0xee}},
         head("DL", "SM", "SM_CONFIG_CO", 3) + "Config L0 NOK : cause 20h(' ') 01 20 ee"},
        // SM_REPORT_IN accounts for the entity and the kind.
        {{'l', 'z', 'k', {'l', 'r', 0xaa, 0xbb}}, head("DL", "SM", "SM_REPORT_IN", 4) + "DL-Error : aa bb"},
        {{'z', 'S', 'k', {'S', 's'}}, head("SM", "NS", "SM_REPORT_IN", 2) + "NS-Status :"},
        {{'l', 'z', 'k', {0x99, 'x', 0x01}}, head("DL", "SM", "SM_REPORT_IN", 3) + "L0-? : 01"},
        // SM_DL_DLCI_IN: 16-bit action, SAPI, TEI and CES.
        {{'m', 'z', 'o', {0x62, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00}},
         head("MDL", "SM", "SM_DL_DLCI_IN", 8) + "Rm SAPI 0, TEI 64, CES 1 62 00 00 00 40 00 01 00"},
        {{'m', 'z', 'o', {0x63, 0x00, 0x10, 0x00, 0x7f, 0x00, 0x00, 0x01}},
         head("MDL", "SM", "SM_DL_DLCI_IN", 8) + "As SAPI 16, TEI 127, CES 256 63 00 10 00 7f 00 00 01"},
    });
}

TEST(SmDecoder, DataLinkIdentifiersFollowTheByteOrder) {
    display_harness d = general_display();
    d.opt.byte_order = rova::order_motorola;
    EXPECT_EQ(d.show({'m', 'z', 'o', {0x00, 0x62, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01}}),
              head("MDL", "SM", "SM_DL_DLCI_IN", 8) + "Rm SAPI 0, TEI 64, CES 1 00 62 00 00 00 40 00 01");
}

TEST(SmDecoder, PrimitivesFromStsAreNamedByTheStsTable) {
    display_harness d = general_display();
    d.expect({
        // SM receives: STS's name replaces SM_PUT_UPDAT_IN.
        {{'0', 'z', 'w', {0x01}}, head("STS", "SM", "STS_WRITE_CO", 1) + " 01"},
        {{'0', 'z', 'o', {0x62, 0, 1, 0, 2, 0, 3, 0}},
         head("STS", "SM", "SM_DL_DLCI_IN", 8) + "Rm SAPI 1, TEI 2, CES 3 62 00 01 00 02 00 03 00"},
        // SM sends: its from table names the primitive.
        {{'z', '0', 'W', {}}, head("SM", "STS", "SM_PUT_UPDAT_RS", 0)},
        // Another entity keeps SM's own name.
        {{'l', 'z', 'w', {}}, head("DL", "SM", "SM_PUT_UPDAT_IN", 0)},
    });
}

TEST(SmDecoder, FieldsBeyondTheCapturedDataShowTheShortMark) {
    display_harness d = general_display();
    d.expect({
        {{'l', 'z', 'c', {}}, head("DL", "SM", "SM_CONFIG_CO", 0) + "..."},
        {{'l', 'z', 'c', {0x01, 0x41}}, head("DL", "SM", "SM_CONFIG_CO", 2) + "... 01 41"},
        {{'l', 'z', 'k', {'l'}}, head("DL", "SM", "SM_REPORT_IN", 1) + "... 6c"},
        // Declared 8 bytes, 4 captured; the bytes the element holds beyond
        // them are not read.
        {{'m', 'z', 'o', {0x62, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00}, 0, 8, 4},
         head("MDL", "SM", "SM_DL_DLCI_IN", 8) + "... 62 00 00 00..."},
    });
}

TEST(MdlDecoder, SapiRequestsAndConnectionReports) {
    display_harness d = general_display();
    d.expect({
        {{'m', 'l', 'J', {0x00, 0x00, 0x01, 0x00, 0x05, 0x00}},
         head("MDL", "DL", "MDL_AT_SAPI_RQ", 6) + "sapi 0, ces 1, chani 5 00 00 01 00 05 00"},
        {{'m', 'l', 'K', {0x00, 0x10, 0x02, 0x00, 0x00, 0x01}},
         head("MDL", "DL", "MDL_DET_SAPI_RQ", 6) + "sapi 16, ces 2, chani 256 00 10 02 00 00 01"},
        {{'l', 'm', 'j', {0x02, 0x00, 0x01, 0x00, 0x00, 0x00}},
         head("DL", "MDL", "MDL_SAPI_CO", 6) + " OKsapi 0, ces 1, chani 0 02 00 01 00 00 00"},
        {{'l', 'm', 'j', {0x01, 0x00, 0x01, 0x00, 0x00, 0x00}},
         head("DL", "MDL", "MDL_SAPI_CO", 6) + "NOKsapi 0, ces 1, chani 0 01 00 01 00 00 00"},
        {{'l', 'm', 'm', {0x00, 'e', 0x00, 0x00, 0x01, 0x00, 0x40, 0x00}},
         head("DL", "MDL", "MDL_ERR_IN", 8) + "tei=64: DL Connection ON 00 65 00 00 01 00 40 00"},
        {{'l', 'm', 'm', {0x00, 'e', 0x00, 0x00, 0x00, 0x00, 0x7f, 0x00}},
         head("DL", "MDL", "MDL_ERR_IN", 8) + "tei=127: DL Connection OFF 00 65 00 00 00 00 7f 00"},
        {{'m', 'l', 'A', {0x01}}, head("MDL", "DL", "DL_EST_RQ", 1) + " 01"},
        // Short data.
        {{'m', 'l', 'J', {0x00, 0x00, 0x01, 0x00, 0x05}},
         head("MDL", "DL", "MDL_AT_SAPI_RQ", 5) + "... 00 00 01 00 05"},
        {{'l', 'm', 'j', {0x02}}, head("DL", "MDL", "MDL_SAPI_CO", 1) + "... 02"},
        {{'l', 'm', 'm', {0x00, 'e', 0x00, 0x00, 0x01, 0x00}},
         head("DL", "MDL", "MDL_ERR_IN", 6) + "... 00 65 00 00 01 00"},
    });
}

TEST(MdlDecoder, ErrorReportNamesThePrimitiveByItsPair) {
    display_harness d = general_display();
    // clang-format off
    d.expect({
        // NS sent DL_DA_RQ to MDL: MDL stands first and names it.
        {{'m', 'l', 'm', {0x00, 'x', 'S', 'E', 'Z'}}, head("MDL", "DL", "MDL_ERR_IN", 5) + "from NS:DL_DA_RQ cause 'Z' 00 78 53 45 5a"},
        // A code no table holds: the fallback text.
        {{'m', 'l', 'm', {0x00, 'x', 'S', 0x05, 'Z'}}, head("MDL", "DL", "MDL_ERR_IN", 5) + "from NS:(0x05) cause 'Z' 00 78 53 05 5a"},
        {{'m', 'l', 'm', {0x00, 'x', 'S', '~', 'Z'}}, head("MDL", "DL", "MDL_ERR_IN", 5) + "from NS:'~' cause 'Z' 00 78 53 7e 5a"},
        // An unassigned sender stands first (order 0) and has no table.
        {{'m', 'l', 'm', {0x00, 'x', '&', 'E', 'Z'}}, head("MDL", "DL", "MDL_ERR_IN", 5) + "from '&':'E' cause 'Z' 00 78 26 45 5a"},
        // A control byte as cause shows as '.'.
        {{'m', 'l', 'm', {0x00, 'x', 'S', 'E', 0x00}}, head("MDL", "DL", "MDL_ERR_IN", 5) + "from NS:DL_DA_RQ cause '.' 00 78 53 45 00"},
        {{'m', 'l', 'm', {0x00, 'x', 'S', 'E'}}, head("MDL", "DL", "MDL_ERR_IN", 4) + "... 00 78 53 45"},
    });
    // clang-format on
}

TEST(MdlDecoder, ErrorReportShowsTheSenderByItsBaseCode) {
    display_harness d = general_display();
    d.alias("NS2", 0xa0, "NS");
    EXPECT_EQ(d.show({'m', 'l', 'm', {0x00, 'x', 0xa0, 'E', 'Z'}}),
              head("MDL", "DL", "MDL_ERR_IN", 5) + "from NS2:DL_DA_RQ cause 'Z' 00 78 53 45 5a");
    // The display shows the base code (the captured bytes are read-only to
    // it: the element's data is a span of const bytes).
}

TEST(Mt2Decoder, MessagesToItselfAreNamedAsInternalEvents) {
    display_harness d = general_display();
    d.alias("SS7", 0xa1, "MT2");  // MT2 shares its code with DL; an alias reaches it
    // clang-format off
    d.expect({
        {{0xa1, 0xa1, 201, {}}, head("SS7", "SS7", "evRxErrLgthIn", 0)},  // first of the two rows for 201
        {{0xa1, 0xa1, 1, {}}, head("SS7", "SS7", "evTxStartRq", 0)},
        {{0xa1, 0xa1, 227, {}}, head("SS7", "SS7", "evMslNoCongIn", 0)},
        {{0xa1, 0xa1, 254, {}}, head("SS7", "SS7", "(0xfe)", 0)},
        // To another entity: MT2's own table.
        {{0xa1, 'S', 'C', {}}, head("SS7", "NS", "LSC_START_RQ", 0)},
    });
    // clang-format on
}
