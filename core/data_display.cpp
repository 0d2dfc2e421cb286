/*
 * Turns one audit element into its display values in two steps. resolve_element fills the pair,
 * size and code, and decode_element then needs that pair to find the decoder and the name. The
 * decoder's text goes to the caller's buffer, while its result stays in the element_display.
 */
#include "core/data_display.hpp"

namespace rova {

decode_result seq_nb_fct(const audit_elem&, text_buf& out, const decode_ctx& ctx) {
    out.put("Seq nb = ");
    out.dec(ctx.u16(0));
    return {};
}

namespace {

// The default text leaves prim_text null, so that prim_name reads the fallback written into d.
void set_name(element_display& d, const char* text) {
    if (text == prim_default_text) prim_fallback(d.code, d.fallback);
    else d.prim_text = text;
}

}  // namespace

element_display resolve_element(const audit_elem& elem, const decode_ctx& ctx) {
    element_display d;
    d.pair = ctx.reg->resolve_pair(elem.from, elem.to);
    d.size = ctx.msg_size;
    d.code = elem.code;
    return d;
}

void decode_element(element_display& d, const audit_elem& elem, text_buf& text, const decode_ctx& ctx,
                    const build_profile& profile) {
    // The decoders see the sender and receiver by their base codes.
    audit_elem seen = elem;
    seen.from = d.pair.from_base;
    seen.to = d.pair.to_base;
    if (profile.name_before_decode) {
        const prim_naming naming = registry::name_code(d.pair, elem.code, true);
        set_name(d, naming.text);
        if (naming.fct) d.result = naming.fct(seen, text, ctx);
    } else {
        // The decoder runs first because its result may bring the naming table; a copy of the pair
        // takes it, so d.pair keeps its own.
        if (d.pair.first.fct) d.result = d.pair.first.fct(seen, text, ctx);
        entity_pair renamed = d.pair;
        if (d.result.prims) renamed.first.to_prims = d.result.prims;
        set_name(d, registry::name_code(renamed, elem.code, false).text);
    }
}

element_display describe_element(const audit_elem& elem, text_buf& text, const decode_ctx& ctx,
                                 const build_profile& profile) {
    element_display d = resolve_element(elem, ctx);
    decode_element(d, elem, text, ctx, profile);
    return d;
}

}  // namespace rova
