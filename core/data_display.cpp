#include "core/data_display.hpp"

#include <algorithm>
#include <cstring>

#include "core/format.hpp"

namespace rova {

decode_result seq_nb_fct(const audit_elem&, text_buf& out, const decode_ctx& ctx) {
    out.put("Seq nb = ");
    out.dec(ctx.u16(0));
    return {};
}

namespace {

void put_padded_name(text_buf& line, std::string_view name) {
    line.put(name);
    for (std::size_t n = name.size(); n < 3; ++n) line.put(' ');
}

void set_name(element_display& d, const char* text) {
    if (text == prim_default_text) prim_fallback(d.code, d.fallback);
    else d.prim_text = text;
}

}  // namespace

element_display resolve_element(const audit_elem& elem, std::uint16_t present, decode_ctx& ctx) {
    const message_data m = locate_message(elem);
    const std::size_t captured = std::min<std::size_t>(present, m.bytes.size());
    ctx.audit_data_len = present;
    ctx.msg = byte_view(m.bytes.data(), captured);
    ctx.msg_size = m.size;

    element_display d;
    d.pair = ctx.reg->resolve_pair(elem.from, elem.to);
    d.size = m.size;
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
        if (d.pair.first.fct) d.result = d.pair.first.fct(seen, text, ctx);
        entity_pair renamed = d.pair;
        if (d.result.prims) renamed.first.to_prims = d.result.prims;
        set_name(d, registry::name_code(renamed, elem.code, false).text);
    }
}

element_display describe_element(const audit_elem& elem, std::uint16_t present, text_buf& text, decode_ctx& ctx,
                                 const build_profile& profile) {
    element_display d = resolve_element(elem, present, ctx);
    decode_element(d, elem, text, ctx, profile);
    return d;
}

void put_element_columns(text_buf& line, const audit_elem& elem, const element_display& d, const view_options& opt,
                         const build_profile& profile) {
    const bool graphic = opt.graphic_characters;
    const char sep = graphic ? '-' : ',';
    const char col = graphic ? '|' : ',';
    const char colon = graphic ? ':' : ',';

    put_padded_name(line, d.pair.from_name());
    line.put(sep);
    put_padded_name(line, d.pair.to_name());
    line.put(col);
    line.put("               ");
    line.put(col);

    line.hex(elem.nai, 4, ' ');
    line.put(colon);
    line.hex(profile.wide_sapi ? elem.sapi : elem.sapi & 0xffu, profile.wide_sapi ? 4 : 2, ' ');
    line.put(colon);
    line.hex(elem.add, 4, ' ');
    if (graphic) {
        line.put(elem.buffer ? '#' : '|');
    } else {
        line.put(',');
        line.put(elem.buffer ? 'B' : 'm');
        line.put(',');
    }
    line.dec(d.size);
    line.put(':');
}

void put_prim_column(text_buf& line, std::size_t names_start, const element_display& d, const view_options& opt) {
    const std::string_view name = d.prim_name();
    char field[16];
    const std::size_t n = std::min<std::size_t>(name.size(), 15);
    std::memset(field, ' ', sizeof field);
    std::memcpy(field, name.data(), n);
    field[15] = opt.column_separator;
    line.overwrite(names_start + 8, std::string_view(field, sizeof field));
}

void put_hex_tail(text_buf& line, std::size_t text_start, std::size_t room, byte_view data, std::uint16_t size,
                  std::uint16_t present, const decode_result& result) {
    const long consumed = result.consumed;
    long used = static_cast<long>(line.size() - text_start);
    const long shown = std::min({(static_cast<long>(room) - 1 - used) / 3, static_cast<long>(size) - consumed,
                                 static_cast<long>(present) - consumed});
    if (shown > 0) {
        const std::size_t first_digit = line.size() + 1;
        hex_bytes(line, " ", data.from(static_cast<std::size_t>(consumed)), static_cast<std::size_t>(shown), '\0');
        const shown_byte& b = result.changed;
        if (b.set && b.offset >= consumed && b.offset < consumed + shown) {
            const char digits[2] = {hex_digits[b.value >> 4], hex_digits[b.value & 15]};
            line.overwrite(first_digit + 3 * static_cast<std::size_t>(b.offset - consumed), std::string_view(digits, 2));
        }
    }
    used = static_cast<long>(line.size() - text_start);
    if (present < size && used + 4 < static_cast<long>(room)) line.put("...");
}

shown_msg_data show_msg_data(const audit_elem& elem, text_buf& line, std::size_t text_start, std::size_t room,
                            std::uint16_t present, decode_ctx& ctx, const build_profile& profile) {
    shown_msg_data shown;
    shown.d = resolve_element(elem, present, ctx);
    shown.names_begin = line.size();
    put_element_columns(line, elem, shown.d, *ctx.opt, profile);
    shown.text_begin = line.size();
    decode_element(shown.d, elem, line, ctx, profile);
    shown.text_end = line.size();
    put_prim_column(line, shown.names_begin, shown.d, *ctx.opt);
    put_hex_tail(line, text_start, room, ctx.msg, shown.d.size, present, shown.d.result);
    return shown;
}

}  // namespace rova
