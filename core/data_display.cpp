#include "core/data_display.hpp"

namespace rova {

decode_result seq_nb_fct(const audit_elem&, text_buf& out, const decode_ctx& ctx) {
    out.put("Seq nb = ");
    out.dec(ctx.u16(0));
    return {};
}

namespace {

void set_name(element_display& d, const prim_naming& naming) {
    if (naming.text == prim_default_text) {
        d.prim_length = static_cast<std::uint32_t>(prim_fallback_name(d.code, d.fallback).size());
    } else {
        d.prim_text = naming.text;
        d.prim_length = naming.length;
    }
}

}  // namespace

void resolve_element(element_display& d, const audit_elem& elem, const decode_ctx& ctx) {
    ctx.reg->resolve_pair(elem.from, elem.to, d.pair);
    d.size = ctx.msg_size;
    d.code = elem.code;
    d.result = {};
    d.prim_text = nullptr;
    d.prim_length = 0;
    d.unit.clear();
}

void decode_element(element_display& d, const audit_elem& elem, text_buf& text, decode_ctx& ctx,
                    const build_profile& profile) {
    // The decoders see the sender and receiver by their base codes, and the
    // way the message went.
    audit_elem seen = elem;
    seen.from = d.pair.from_base;
    seen.to = d.pair.to_base;
    ctx.flow = flow_of(d.pair);
    ctx.unit = &d.unit;
    d.unit.clear();
    if (profile.name_before_decode) {
        const prim_naming naming = registry::name_code(d.pair, elem.code, true);
        set_name(d, naming);
        if (naming.fct) d.result = naming.fct(seen, text, ctx);
    } else {
        if (d.pair.first.fct) d.result = d.pair.first.fct(seen, text, ctx);
        if (d.result.prims == nullptr) {
            set_name(d, registry::name_code(d.pair, elem.code, false));
        } else {
            entity_pair renamed = d.pair;
            renamed.first.to_prims = d.result.prims;
            set_name(d, registry::name_code(renamed, elem.code, false));
        }
    }
}

void describe_element(element_display& d, const audit_elem& elem, text_buf& text, decode_ctx& ctx,
                      const build_profile& profile) {
    resolve_element(d, elem, ctx);
    decode_element(d, elem, text, ctx, profile);
}

}  // namespace rova
