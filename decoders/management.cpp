// Management and data-link management decoders: configuration results,
// reports and data-link identifiers of system management, the SAPI requests,
// connection and error reports of data-link management, and the internal
// events of the signalling link.
#include "decoders/management.hpp"

#include "core/registry.hpp"
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/general_prims.hpp"

namespace rova {

namespace {

// Kinds of SM_REPORT_IN.
constexpr prim_entry report_kinds[] = {
    {'r', "Error"},
    {'e', "Event"},
    {'s', "Status"},
    {prim_end, nullptr},
};

// Internal events of the signalling link, named when MT2 sends to itself;
// the later rows for 201, 202 and 221 to 227 are shadowed by earlier ones.
constexpr prim_entry mtp2_events[] = {
    {1, "evTxStartRq"},
    {2, "evTxLssuSioRq"},
    {3, "evTxLssuSiosRq"},
    {4, "evTxLssuSipoRq"},
    {5, "evTxLssuSinRq"},
    {6, "evTxLssuSieRq"},
    {7, "evTxLssuSib_Rq"},
    {8, "evTxRrFsncRq"},
    {9, "evTxMsuRq"},
    {10, "evTxFlushBufRq"},
    {11, "evTxFisuEnablRq"},
    {12, "evTxMsuEnablRq"},
    {13, "evTxRetCompIn"},
    {14, "evTxRetMsuIn"},
    {15, "evTxClrBufRq"},
    {16, "evTxClrBufCo"},
    {17, "evTxClrTbRq"},
    {18, "evTxCltRtbRq"},
    {19, "evTxCltRtbCo"},
    {20, "evTxFsnxValueRq"},
    {21, "evTxLinkFailIn"},
    {30, "evLscEmrgncyRq"},
    {31, "evLscEmrgncyRq"},
    {32, "evLscStartRq"},
    {33, "evLscStopRq"},
    {34, "evLscRetBstnRq"},
    {35, "evLscRrFsncRq"},
    {36, "evLscLclOutagRq"},
    {37, "evLscLclRecovRq"},
    {38, "evLscFlushBufRq"},
    {39, "evLscContinueRq"},
    {40, "evLscL3FailRq"},
    {41, "evLscRemRecovRq"},
    {42, "evLscRemOutRq"},
    {43, "evLscPowerOnRq"},
    {44, "evLscClrBufRq"},
    {45, "evLscClrBufCo"},
    {46, "evLscClrRtbRq"},
    {47, "evLscClrRtbCo"},
    {131, "evLscInServIn"},
    {132, "evLscOutServIn"},
    {133, "evLscRemOutIn"},
    {134, "evLscRemRecovIn"},
    {50, "evPocRemRecovRq"},
    {51, "evPocRemOutRq"},
    {52, "evPocLclRecovRq"},
    {53, "evPocLclOutRq"},
    {54, "evPocStopRq"},
    {150, "evPocNoProcOut"},
    {60, "evIacStopRq"},
    {61, "evIacStartRq"},
    {62, "evIacEmrgcyRq"},
    {63, "evIacPowerOnRq"},
    {161, "evIacAlgnCompIn"},
    {162, "evIacAlgnNotPos"},
    {70, "evAermSetNormRq"},
    {71, "evAermSetEmerRq"},
    {72, "evAermStartRq"},
    {73, "evAermStopRq"},
    {170, "evAermSuErrIn"},
    {75, "evSuermStartRq"},
    {76, "evSuermStopRq"},
    {175, "evSuermSuErrIn"},
    {80, "evRxRejMsuFisu"},
    {81, "evRxAckMsuFisu"},
    {82, "evRxRetBsntRq"},
    {83, "evRxRetFsnxRq"},
    {84, "evRxStartRq"},
    {85, "evRxStopRq"},
    {90, "evRxFsntRq"},
    {91, "evRxFlushBufRq"},
    {92, "evRxClrRbRq"},
    {94, "evRxClrRbCo"},
    {180, "evRxFisuIn"},
    {181, "evRxMsuIn"},
    {182, "evRxLssuSioIn"},
    {183, "evRxLssuSiosIn"},
    {184, "evRxLssuSipoIn"},
    {185, "evRxLssuSinIn"},
    {186, "evRxLssuSieIn"},
    {187, "evRxLssuSibIn"},
    {188, "evRxRetMsuIn"},
    {189, "evRxRetCompIn"},
    {190, "evRxGoodSuIn"},
    {191, "evRxNackIn"},
    {192, "evRxFsnxIn"},
    {193, "evRxBsnrBibrIn"},
    {194, "evRxFsncIn"},
    {195, "evRxSibIn"},
    {196, "evRxFisuMsuRcv"},
    {197, "evRxBsntIn"},
    {198, "evRxBsnrIn"},
    {199, "evRxLnkFailIn"},
    {201, "evRxErrLgthIn"},
    {202, "evRxErrITooLong"},
    {221, "evMslInfoRq"},
    {222, "evMslStopRq"},
    {223, "evMslInfoCo"},
    {224, "evMslErrIn"},
    {225, "evMslCongDiscrd"},
    {226, "evMslCongAccept"},
    {227, "evMslNoCongIn"},
    {240, "evCcNormalRq"},
    {241, "evCcBusyRq"},
    {246, "evT1"},
    {247, "evT2"},
    {248, "evT3"},
    {249, "evT4"},
    {250, "evT5"},
    {251, "evT6"},
    {252, "evT7"},
    {200, "evSdlAermStart"},
    {201, "evSdlAermStopRq"},
    {202, "evSdlAermSetNor"},
    {203, "evSdlAermSetEmr"},
    {204, "evSdlSuermStart"},
    {205, "evSdlSuermStop"},
    {206, "evSdlTxStartRq"},
    {207, "evSdlRxStartRq"},
    {208, "evSdlClrRq"},
    {209, "evSdlRxStopRq"},
    {210, "evSdlAbortProv"},
    {211, "evSdlLnkFailIn"},
    {215, "evSdlFisuIn"},
    {216, "evSdlMsuIn"},
    {217, "evSdlLssuSioIn"},
    {218, "evSdlLssuSiosIn"},
    {219, "evSdlLssuSipoIn"},
    {220, "evSdlLssuSinIn"},
    {221, "evSdlLssuSieIn"},
    {222, "evSdlLssuSibIn"},
    {223, "evSdlTxReqIn"},
    {225, "evSdlErrLgthIn"},
    {226, "evSdlErrITooLng"},
    {227, "evSdlForceRxRq"},
    {prim_end, nullptr},
};

constexpr std::uint8_t sts_code = '0';
constexpr std::uint16_t dlci_removal = 0x62;
constexpr std::uint8_t result_success = 2;
constexpr std::uint8_t connection_report = 'e';

const char* entity_name(const decode_ctx& ctx, std::uint8_t code) { return ctx.reg->by_code(code).name; }

}  // namespace

void sm_config_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (!have_bytes(ctx, 0, out)) return;
    if (ctx.u8(0) == result_success) {
        out.printf("Config %s OK", entity_name(ctx, elem.from));
        return;
    }
    if (!have_bytes(ctx, 2, out)) return;
    const std::uint8_t cause = ctx.u8(1);
    out.printf("Config %s NOK : cause %02xh", entity_name(ctx, ctx.u8(2)), cause);
    if (cause >= 0x20 && cause <= 0x7e) out.printf("('%c')", cause);
}

void sm_dlci_text(text_buf& out, const decode_ctx& ctx) {
    if (!have_bytes(ctx, 7, out)) return;
    out.printf("%s SAPI %u, TEI %u, CES %u", ctx.u16(0) == dlci_removal ? "Rm" : "As", ctx.u16(2), ctx.u16(4),
               ctx.u16(6));
}

void sapi_request_text(text_buf& out, unsigned sapi, unsigned ces, unsigned chani) {
    out.printf("sapi %u, ces %u, chani %u", sapi, ces, chani);
}

void dl_connection_text(text_buf& out, unsigned tei, bool on) {
    out.printf("tei=%u: DL Connection %s", tei, on ? "ON" : "OFF");
}

void error_report_text(const audit_elem& elem, text_buf& out, decode_ctx& ctx, bool try_other) {
    if (!have_bytes(ctx, 4, out)) return;
    std::uint8_t& reporter = ctx.msg_bytes[2];
    std::uint8_t receiver = elem.from;
    entity_pair pair = ctx.reg->resolve_pair(reporter, receiver);
    const std::uint8_t code = ctx.u8(3);
    const char* name = registry::name_code(pair, code, try_other);
    char fallback[8];
    if (name == prim_default_text) name = prim_fallback(code, fallback);
    out.put("from ");
    out.put(pair.from_name());
    out.printf(":%s cause '%c'", name, printable_char(ctx.u8(4)));
}

std::uint16_t sm_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
        case 'c':  // SM_CONFIG_CO
            sm_config_text(elem, out, ctx);
            return 0;
        case 'k':  // SM_REPORT_IN: the text accounts for the entity and the kind
            if (!have_bytes(ctx, 1, out)) return 0;
            out.printf("%s-%s :", entity_name(ctx, ctx.u8(0)), prim_name(ctx.u8(1), report_kinds));
            return 2;
        case 'o':  // SM_DL_DLCI_IN
            sm_dlci_text(out, ctx);
            break;
        default:
            break;
    }
    // Primitives exchanged with STS are named from its table when SM receives them.
    if ((elem.from == sts_code || elem.to == sts_code) && prim_found(elem.code, general_prims::tbl_STS_to))
        ctx.cur_prim_table = general_prims::tbl_STS_to;
    return 0;
}

std::uint16_t mdl_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
        case 'j':  // MDL_SAPI_CO
            if (!have_bytes(ctx, 5, out)) break;
            out.put(ctx.u8(0) == result_success ? " OK" : "NOK");
            [[fallthrough]];
        case 'J':  // MDL_AT_SAPI_RQ
        case 'K':  // MDL_DET_SAPI_RQ
            if (have_bytes(ctx, 5, out)) sapi_request_text(out, ctx.u8(1), ctx.u8(2), ctx.u16(4));
            break;
        case 'm':  // MDL_ERR_IN
            if (!have_bytes(ctx, 1, out)) break;
            if (ctx.u8(1) == connection_report) {
                if (have_bytes(ctx, 7, out)) dl_connection_text(out, ctx.u16(6), ctx.u8(4) != 0);
            } else {
                error_report_text(elem, out, ctx, false);
            }
            break;
        default:
            break;
    }
    return 0;
}

std::uint16_t mt2_fct(audit_elem& elem, text_buf&, decode_ctx& ctx) {
    if (elem.from == elem.to) ctx.cur_prim_table = mtp2_events;
    return 0;
}

}  // namespace rova
