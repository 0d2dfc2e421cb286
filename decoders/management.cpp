// Management and data-link management decoders: configuration results,
// reports and data-link identifiers of system management, the SAPI requests,
// connection and error reports of data-link management, and the internal
// events of the signalling link.
#include "decoders/management.hpp"

#include "core/registry.hpp"
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/general_codes.hpp"
#include "tables/general_prims.hpp"

namespace rova {

namespace {

// Kinds of SM_REPORT_IN.
// clang-format off
constexpr prim_entry report_kinds[] = {
    {report_kind::error, "Error"},
    {report_kind::event, "Event"},
    {report_kind::status, "Status"},
    {prim_end, nullptr},
};
// clang-format on

// Internal events of the signalling link, named when MT2 sends to itself;
// the later rows for 201, 202 and 221 to 227 are shadowed by earlier ones.
// clang-format off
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
// clang-format on

using namespace general_codes;

constexpr std::uint16_t dlci_removal = 0x62;
constexpr std::uint8_t result_success = 2;

}  // namespace

// Callers hand the result straight to a %s, which relies on by_code giving a named entry for
// unassigned codes as well.
const char* entity_name(const decode_ctx& ctx, std::uint8_t code) { return ctx.reg->by_code(code).name; }

void sm_config_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    field_text f(out, ctx);
    out.put("Config ");
    if (ctx.u8(0) == result_success) {
        out.put(entity_name(ctx, elem.from));
        out.put(" OK");
    } else {
        const std::uint8_t cause = ctx.u8(1);
        out.put(entity_name(ctx, ctx.u8(2)));
        out.put(" NOK : cause ");
        out.hex(cause, 2, '0');
        out.put('h');
        if (cause >= 0x20 && cause <= 0x7e) {
            out.put("('");
            out.put(static_cast<char>(cause));
            out.put("')");
        }
    }
    f.done();
}

// With action 0x62, SAPI 0, TEI 64 and CES 1 the text is "Rm SAPI 0, TEI 64, CES 1".
void sm_dlci_text(text_buf& out, const decode_ctx& ctx) {
    field_text f(out, ctx);
    out.printf("%s SAPI %u, TEI %u, CES %u", ctx.u16(0) == dlci_removal ? "Rm" : "As", ctx.u16(2), ctx.u16(4),
               ctx.u16(6));
    f.done();
}

shown_byte error_report_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, bool try_other) {
    field_text f(out, ctx);
    // The pair runs in the direction of the reported primitive, not of the report: the entity in
    // byte 2 sent it, and the sender of this element received it and now complains. Swapping the
    // arguments would look the code up for the opposite direction.
    const entity_pair pair = ctx.reg->resolve_pair(ctx.u8(2), elem.from);
    const std::uint8_t code = ctx.u8(3);
    const std::uint8_t cause = ctx.u8(4);
    // All three bytes are checked before anything is written, so a report of fewer than five bytes
    // gets no "from" text and returns no change to the display.
    if (!f.done()) return {};
    const char* name = registry::name_code(pair, code, try_other).text;
    char fallback[8];
    // The comparison is of pointers, not of characters: name_code signals an unnamed code by
    // returning prim_default_text itself. The buffer is declared outside the condition because
    // name may point into it until the printf below.
    if (name == prim_default_text) name = prim_fallback(code, fallback);
    out.put("from ");
    out.put(pair.from_name());
    out.printf(":%s cause '%c'", name, printable_char(cause));
    return {true, 2, pair.from_base};
}

// SM_CONFIG_CO and SM_REPORT_IN return from their cases; the other codes go on to the STS table
// lookup after the switch.
decode_result sm_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case SM_CONFIG_CO: sm_config_text(elem, out, ctx); return {};
    case SM_REPORT_IN: {  // the text accounts for the entity and the kind
        field_text f(out, ctx);
        out.printf("%s-%s :", entity_name(ctx, ctx.u8(0)), prim_name(ctx.u8(1), report_kinds));
        // A report cut short claims no bytes as accounted for, unlike the complete one below,
        // whose text covers bytes 0 and 1.
        if (!f.done()) return {};
        return accounting_for(2);
    }
    case SM_DL_DLCI_IN: sm_dlci_text(out, ctx); break;
    default: break;
    }
    // Primitives exchanged with STS are named from its table when SM receives them.
    if (either(elem, entity_code::STS) && prim_found(elem.code, general_prims::tbl_STS_to))
        return named_by(general_prims::tbl_STS_to);
    return {};
}

decode_result mdl_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, const mdl_layout& l) {
    using namespace prim_code;
    const std::size_t shift = l.wide_sapi ? 2 : 0;  // of the fields after the SAPI
    switch (elem.code) {
    case MDL_SAPI_CO:
    case MDL_AT_SAPI_RQ:
    case MDL_DET_SAPI_RQ: {  // SAPI, CES, channel (16 bits)
        field_text f(out, ctx);
        if (elem.code == MDL_SAPI_CO) out.put(ctx.u8(0) == result_success ? " OK" : "NOK");
        const unsigned sapi = l.wide_sapi ? ctx.u16(2) : ctx.u8(1);
        out.printf("sapi %u, ces %u, chani %u", sapi, ctx.u8(2 + shift), ctx.u16(4 + shift));
        f.done();
        break;
    }
    case MDL_ERR_IN: {  // a connection report, or an error report
        field_text f(out, ctx);
        const std::uint8_t kind = ctx.u8(1);
        if (!f.done()) break;
        if (kind != report_kind::connection) return changing(error_report_text(elem, out, ctx, l.try_other));
        out.printf("tei=%u: DL Connection %s", ctx.u16(6 + shift), ctx.u8(4) != 0 ? "ON" : "OFF");
        f.done();
        break;
    }
    default: break;
    }
    return {};
}

// Fixes the layout with a one-byte SAPI, hence a shift of 0, and leaves the other entity's table
// out of error report naming.
decode_result mdl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    return mdl_text(elem, out, ctx, mdl_layout{.wide_sapi = false, .try_other = false});
}

// The name depends on the addresses and the code alone, so text and data stay unused. Code 201
// from MT2 to itself shows as "evRxErrLgthIn", whose row comes before "evSdlAermStopRq"; between
// different entities the table is not used, since the same numbers may be ordinary primitives
// there.
decode_result mt2_fct(const audit_elem& elem, text_buf&, const decode_ctx&) {
    if (elem.from == elem.to) return named_by(mtp2_events);
    return {};
}

}  // namespace rova
