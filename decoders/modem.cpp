// Modem, data-compression and fax decoders: modem and fax activation, modem
// progress, MNP link frames, and the set-up and connection results of the
// error-correction and compression function.
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/general_codes.hpp"

namespace rova {

namespace {

// Modulations.
// clang-format off
constexpr prim_entry modulations[] = {
    {0x67, "B103"},
    {0xd4, "B212A"},
    {0xd0, "B208"},
    {0x11, "V17"},
    {0x15, "V21"},
    {0x79, "V21/2"},
    {0x16, "V22"},
    {0x7a, "V22b"},
    {0x17, "V23"},
    {0x7b, "V23T"},
    {0xdf, "V23R"},
    {0x1a, "V26"},
    {0x7e, "V26b"},
    {0xe2, "V26t"},
    {0x1b, "V27"},
    {0x7f, "V27b"},
    {0xe3, "V27t"},
    {0x1d, "V29"},
    {0x20, "V32"},
    {0xe8, "V32RC"},
    {0x84, "V32b"},
    {0x21, "V33"},
    {0x22, "V34"},
    {0x23, "VFC"},
    {prim_end, nullptr},
};
// clang-format on

// Originate or answer mode.
// clang-format off
constexpr prim_entry originate_answer[] = {
    {'O', "Org"},
    {'A', "Ans"},
    {prim_end, nullptr},
};
// clang-format on

// Duplex modes.
// clang-format off
constexpr prim_entry duplex_modes[] = {
    {0x00, "Half"},
    {0x01, "Full"},
    {prim_end, nullptr},
};
// clang-format on

// Handshakes; the second 'A' row is shadowed by the first.
// clang-format off
constexpr prim_entry handshakes[] = {
    {'A', "Auto"},
    {'A', "AutoV32"},
    {'B', "AutoV34"},
    {'N', "No hand"},
    {'M', "Request"},
    {prim_end, nullptr},
};
// clang-format on

// Fax directions (16-bit).
// clang-format off
constexpr prim_entry fax_directions[] = {
    {0x01, "Snd"},
    {0x02, "Rcv"},
    {prim_end, nullptr},
};
// clang-format on

// Fax modulations (16-bit).
// clang-format off
constexpr prim_entry fax_modulations[] = {
    {0x2081, "CMD V21 300"},
    {0x2102, "CMD V27 2400"},
    {0x1102, "DATA V27 2400"},
    {0x1104, "DATA V27 4800"},
    {0x1208, "DATA V29 7200"},
    {0x1210, "DATA V29 9600"},
    {0x1810, "DATA V17 9600"},
    {0x1820, "DATA V17 12000"},
    {0x1840, "DATA V17 14400"},
    {0x1420, "DATA V33 12000"},
    {0x1440, "DATA V33 14400"},
    {0x6102, "ECM V27 2400"},
    {0x6104, "ECM V27 4800"},
    {0x6208, "ECM V29 7200"},
    {0x6210, "ECM V29 9600"},
    {0x6810, "ECM V17 9600"},
    {0x6820, "ECM V17 12000"},
    {0x6840, "ECM V17 14400"},
    {0x6420, "ECM V33 12000"},
    {0x6440, "ECM V33 14400"},
    {prim_end, nullptr},
};
// clang-format on

// Modem progress events (16-bit).
// clang-format off
constexpr prim_entry progress_events[] = {
    {'<', "CD ON"},
    {'>', "CD OFF"},
    {'[', "CTS ON"},
    {'f', "FLAGS"},
    {'1', "SND DATA"},
    {'0', "IDLING"},
    {'2', "IDLING END"},
    {']', "END of DATA"},
    {prim_end, nullptr},
};
// clang-format on

// MNP link frame types.
// clang-format off
constexpr prim_entry mnp_frame_types[] = {
    {0x01, "LR"},
    {0x02, "LD"},
    {0x04, "LT"},
    {0x05, "LA"},
    {0x06, "LN"},
    {0x07, "LNA"},
    {prim_end, nullptr},
};
// clang-format on

// Channel primitives between the modem entities and CF.
// clang-format off
constexpr prim_entry generic_channel_prims[] = {
    {general_codes::prim_code::MPH_G_INIT_RQ, "MPH_G_INIT_RQ"},
    {general_codes::prim_code::MPH_G_INIT_CO, "MPH_G_INIT_CO"},
    {general_codes::prim_code::MPH_G_STOP_RQ, "MPH_G_STOP_RQ"},
    {general_codes::prim_code::MPH_G_STOP_CO, "MPH_G_STOP_CO"},
    {general_codes::prim_code::MPH_G_ERROR_IN, "MPH_G_ERROR_IN"},
    {prim_end, nullptr},
};
// clang-format on

// V.42bis compression directions.
// clang-format off
constexpr prim_entry compression_directions[] = {
    {0x03, "V42B BOTH"},
    {0x01, "V42B ENC"},
    {0x02, "V42B DEC"},
    {0x00, ""},
    {prim_end, nullptr},
};
// clang-format on

// Error corrections.
// clang-format off
constexpr prim_entry error_corrections[] = {
    {'l', "LAPM"},
    {'4', "MNP4"},
    {'n', "NO"},
    {'y', "NOT YET KNOWN"},
    {prim_end, nullptr},
};
// clang-format on

// Data compressions.
// clang-format off
constexpr prim_entry compressions[] = {
    {'v', "V42B"},
    {'5', "MNP5"},
    {'7', "MNP7"},
    {'n', "NO"},
    {'y', "NOT YET KNOWN"},
    {prim_end, nullptr},
};
// clang-format on

constexpr std::uint8_t result_success = 2;

// The text of a CF flag byte: text when it is 1, else empty.
const char* flag(std::uint8_t b, const char* text) { return b == 1 ? text : ""; }

// " EC:%s ENC:%s DEC:%s" from the result byte 0 and the bytes of error
// correction and of the encoder and decoder compressions; "NOT OK" for a
// failed result.
void put_cf_result(text_buf& out, const decode_ctx& ctx, std::size_t ec, std::size_t enc, std::size_t dec) {
    field_text f(out, ctx);
    if (ctx.u8(0) != result_success) out.put("NOT OK");
    else
        out.printf(" EC:%s ENC:%s DEC:%s", prim_name(ctx.u8(ec), error_corrections),
                   prim_name(ctx.u8(enc), compressions), prim_name(ctx.u8(dec), compressions));
    f.done();
}

}  // namespace

decode_result modem_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes;
    using namespace general_codes::prim_code;
    if (either(elem, entity_code::MNP)) return mnp_fct(elem, out, ctx);
    if (either(elem, entity_code::DLM)) return dl_fct(elem, out, ctx);
    switch (elem.code) {
    case PH_ACT_RQ: {
        field_text f(out, ctx);
        if (elem.from == entity_code::FM)  // from the fax entity: direction, fax modulation
            out.printf("Fax:%s,%s", prim_name(ctx.u16(0), fax_directions), prim_name(ctx.u16(2), fax_modulations));
        else
            out.printf("%s<=%u %s %s %s", prim_name(ctx.u8(2), modulations), ctx.u16(4),
                       prim_name(ctx.u8(1), originate_answer), prim_name(ctx.u8(3), duplex_modes),
                       prim_name(ctx.u8(9), handshakes));
        f.done();
        break;
    }
    case PH_ACT_IN: {
        field_text f(out, ctx);
        out.printf("%s=%u %s", prim_name(ctx.u8(2), modulations), ctx.u16(4), prim_name(ctx.u8(3), duplex_modes));
        f.done();
        break;
    }
    case PH_PROGRESS_IN: {
        field_text f(out, ctx);
        out.put(prim_name(ctx.u16(0), progress_events));
        f.done();
        break;
    }
    case MPH_G_INIT_RQ:
    case MPH_G_STOP_RQ:
    case MPH_G_INIT_CO:
    case MPH_G_STOP_CO:
    case MPH_G_ERROR_IN:
        if (either(elem, entity_code::CF)) return named_by(generic_channel_prims);
        break;
    default: break;
    }
    return {};
}

decode_result mnp_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    if (elem.code == PH_DA_RQ || elem.code == PH_DA_IN) {  // the frame type of an MNP link frame
        field_text f(out, ctx);
        out.put(prim_name(ctx.u8(1), mnp_frame_types));
        f.done();
    }
    return {};
}

decode_result cf_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case CF_INIT_RQ: {  // detection, LAPM, MNP4, asynchronous, compression flags
        field_text f(out, ctx);
        const std::uint8_t det = ctx.u8(24), lapm = ctx.u8(25), mnp4 = ctx.u8(26);
        out.printf(" %s%s%s%s%s %s %s %s", flag(det, "DET>"), flag(lapm, "LAPM>"), flag(mnp4, "MNP4>"),
                   det == 0 && lapm == 0 && mnp4 == 0 ? "ASYN>" : "", ctx.u8(27) == 1 ? "ASYN" : "HNGUP",
                   prim_name(ctx.u8(29), compression_directions), flag(ctx.u8(30), "MNP5"), flag(ctx.u8(32), "MNP7"));
        f.done();
        break;
    }
    case CF_INIT_CO: put_cf_result(out, ctx, 28, 33, 34); break;
    case CF_CONN_IN:
    case CF_CONN_CO: put_cf_result(out, ctx, 3, 4, 5); break;
    default: break;
    }
    return {};
}

}  // namespace rova
