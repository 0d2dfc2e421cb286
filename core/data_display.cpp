#include "core/data_display.hpp"

#include <algorithm>
#include <cstring>

namespace rova {

std::uint16_t seq_nb_fct(audit_elem&, text_buf& out, decode_ctx& ctx) {
    out.put("Seq nb = ");
    out.dec(ctx.u16(0));
    return 0;
}

namespace {

void put_padded_name(text_buf& line, std::string_view name) {
    line.put(name);
    for (std::size_t n = name.size(); n < 3; ++n) line.put(' ');
}

}  // namespace

void show_msg_data(audit_elem& elem, text_buf& line, std::size_t text_start, std::size_t room,
                   std::uint16_t present, decode_ctx& ctx, const build_profile& profile) {
    const message_data m = locate_message(elem);
    const std::size_t captured = std::min<std::size_t>(present, m.bytes.size());
    ctx.audit_data_len = present;
    ctx.msg = byte_view(m.bytes.data(), captured);
    ctx.msg_bytes = m.bytes.first(captured);
    ctx.msg_size = m.size;

    entity_pair pair = ctx.reg->resolve_pair(elem.from, elem.to);
    ctx.cur_prim_table = pair.first_to_prims;

    const bool graphic = ctx.opt->graphic_characters;
    const char sep = graphic ? '-' : ',';
    const char col = graphic ? '|' : ',';

    const std::size_t names_start = line.size();
    put_padded_name(line, pair.from_name());
    line.put(sep);
    put_padded_name(line, pair.to_name());
    line.put(col);
    line.put("               ");
    line.put(col);
    const std::size_t name_pos = names_start + 8;

    const char colon = graphic ? ':' : ',';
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
    line.dec(m.size);
    line.put(':');

    std::uint16_t consumed = 0;
    const char* name;
    if (profile.name_before_decode) {
        name = registry::name_code(pair, elem.code, true);
        if (pair.run_fct) consumed = pair.run_fct(elem, line, ctx);
    } else {
        if (pair.first_fct) consumed = pair.first_fct(elem, line, ctx);
        pair.first_to_prims = ctx.cur_prim_table;
        name = registry::name_code(pair, elem.code, false);
    }
    char fallback[8];
    if (name == prim_default_text) name = prim_fallback(elem.code, fallback);

    char field[16];
    std::size_t n = std::min<std::size_t>(std::strlen(name), 15);
    std::memset(field, ' ', sizeof field);
    std::memcpy(field, name, n);
    field[15] = ctx.opt->column_separator;
    line.overwrite(name_pos, std::string_view(field, sizeof field));

    // Hexadecimal tail of the bytes the decoder did not account for.
    static constexpr char digits[] = "0123456789abcdef";
    long used = static_cast<long>(line.size() - text_start);
    long shown = std::min({(static_cast<long>(room) - 1 - used) / 3, static_cast<long>(m.size) - consumed,
                           static_cast<long>(present) - consumed});
    for (long i = 0; i < shown; ++i) {
        std::uint8_t b = ctx.msg.u8(static_cast<std::size_t>(consumed + i));
        line.put(' ');
        line.put(digits[b >> 4]);
        line.put(digits[b & 15]);
    }
    used = static_cast<long>(line.size() - text_start);
    if (present < m.size && used + 4 < static_cast<long>(room)) line.put("...");
}

}  // namespace rova
