/*
 * Keeps the field tables of two structures and a registry of type names. set_field_size changes
 * sizes only, and layout derives the offsets from them, so a size changed after layout leaves the
 * old offsets until it runs again. Loops over the fields stop at the first size 0, which marks the
 * end of a table. The registry hands out ids in order of creation, and associate links an id to a
 * base id that must already exist.
 */
#include "core/layout.hpp"

#include "core/notes.hpp"

namespace rova {

template <int N>
void struct_layout<N>::layout(std::int16_t alignment) {
    int running = 0;
    for (field_desc& f : fields) {
        if (f.size == 0) break;
        // The step is the smaller of alignment and the field's size, and the offset is rounded up
        // to it. With the constructor's sizes it_buffer_cong_nb ends at 30, so p_msg starts at (30
        // + 3) & ~3 = 32 with alignment 4, but at 30 with alignment 2.
        int a = alignment < f.size ? alignment : f.size;
        f.offset = static_cast<std::uint16_t>((running + a - 1) & ~(a - 1));
        running = f.offset + f.size;
    }
}

template <int N>
int struct_layout<N>::live_count() const {
    int n = 0;
    while (n < N && fields[static_cast<std::size_t>(n)].size != 0) ++n;
    return n;
}

// The member templates are defined in this source file, so these two sizes are instantiated here
// for other files to link against.
template struct struct_layout<ma_field_count>;
template struct struct_layout<mf_field_count>;

struct_layouts::struct_layouts()
    : msg_audit{"struct msg_audit",
                {{{4, "system_time", 0},
                  {1, "direction", 0},
                  {1, "from", 0},
                  {1, "to", 0},
                  {1, "code", 0},
                  {1, "nai", 0},
                  {1, "sapi", 0},
                  {1, "add", 0},
                  {1, "congestion_flag", 0},
                  {2, "message_alloc", 0},
                  {2, "buffer_alloc", 0},
                  {2, "timer_cell_alloc", 0},
                  {2, "it_message_nb", 0},
                  {2, "it_buffer_nb", 0},
                  {2, "message_cong_nb", 0},
                  {2, "buffer_cong_nb", 0},
                  {2, "it_message_cong_nb", 0},
                  {2, "it_buffer_cong_nb", 0},
                  {4, "p_msg", 0},
                  {4, "p_buffer", 0},
                  {2, "data_size", 0},
                  {1, "data", 0},
                  {1, "data2", 0},
                  {0, nullptr, 0}}}},
      message{"struct message",
              {{{1, "from", 0},
                {1, "to", 0},
                {1, "nai", 0},
                {1, "sapi", 0},
                {1, "add", 0},
                {4, "p_next", 0},
                {4, "p_prior", 0},
                {4, "p_services", 0},
                {4, "p_buff", 0},
                {2, "frag_offset", 0},
                {2, "frag_size", 0},
                {1, "code", 0},
                {1, "priority", 0},
                {1, "lib", 0},
                {1, "data_offset", 0},
                {1, "data_size", 0},
                {4, "first_data", 0},
                {0, nullptr, 0}}}} {}

bool struct_layouts::set_field_size(std::string_view name, std::int32_t size, bool debug, writer& out) {
    const auto new_size = static_cast<std::uint8_t>(size);
    auto change = [&](const char* title, field_desc* fields, int count) {
        for (int i = 0; i < count && fields[i].size != 0; ++i) {
            if (name != fields[i].name) continue;
            // A size of 0 would end the table at this field and hide those after it, so it is
            // refused. The name still counts as found, and true is returned.
            if (new_size == 0) {
                tell_notef(out, note_level::warning, "field_size_zero", "\n!!! WARNING: size 0 refused for \"%s.%s\"\n",
                           title, fields[i].name);
                return true;
            }
            fields[i].size = new_size;
            if (debug)
                out.printf("//Changing size of \"%s.%s\" to %d\n", title, fields[i].name,
                           static_cast<std::int16_t>(size));
            return true;
        }
        return false;
    };
    // Both calls run before the results are joined, since names such as nai and sapi occur in both
    // structures and || would skip the second.
    const bool in_msg_audit = change(msg_audit.name, msg_audit.fields.data(), ma_field_count);
    const bool in_message = change(message.name, message.fields.data(), mf_field_count);
    return in_msg_audit || in_message;
}

namespace {
struct builtin_type {
    const char* name;
    // Id of the base type, which is its row number in builtin_types: 0 char, 1 short, 2 int, 3
    // long.
    std::int32_t base;
};
// clang-format off
constexpr builtin_type builtin_types[] = {
    {"char", 0},     {"short", 1},   {"int", 2},        {"long", 3},          {"uchar", 0},     {"ushort", 1},
    {"uint", 2},     {"ulong", 3},   {"ent_id_t", 0},   {"nai_t", 0},         {"sapi_t", 0},    {"add_t", 0},
    {"code_t", 0},   {"priority_t", 0}, {"it_mask_t", 3}, {"timer_nb_t", 1},
};
// clang-format on
}  // namespace

void type_registry::init(bool debug, writer& out) {
    // Ids must restart at 0 to match the bases in the table. Its first four rows are their own
    // bases, so each later row finds its base registered.
    count_ = 0;
    for (const builtin_type& t : builtin_types) {
        int id = create(t.name, debug, out);
        associate(t.base, id, debug, out);
    }
}

int type_registry::create(std::string_view name, bool debug, writer& out) {
    // A name already registered gives its existing id and keeps its base.
    for (int i = 0; i < count_; ++i)
        if (name == types_[static_cast<std::size_t>(i)].name) return i;
    if (count_ >= capacity) {
        tell_notef(out, note_level::error, "too_many_types",
                   "\n!!! ERROR: too many types, \"%.*s\" not registered (max. %d)\n", static_cast<int>(name.size()),
                   name.data(), capacity);
        return -1;
    }
    names_.emplace_back(name);
    const int id = count_++;
    types_[static_cast<std::size_t>(id)] = type_entry{names_.back().c_str(), 0};
    if (debug) out.printf("rova_type_create(%s)=%d\n", types_[static_cast<std::size_t>(id)].name, id);
    return id;
}

void type_registry::associate(std::int32_t base, int id, bool debug, writer& out) {
    // The -1 that create returns when the registry is full is caught here too.
    if (id < 0 || id >= count_ || base < 0 || base >= count_) {
        tell_note(out, note_level::error, "unknown_type_id", "\n!!! ERROR: unknown type id\n");
        return;
    }
    type_entry& t = types_[static_cast<std::size_t>(id)];
    if (debug)
        out.printf("rova_type_associate (%s(%d) -> %s(%d))\n", t.name, id, types_[static_cast<std::size_t>(base)].name,
                   base);
    t.base = base;
}

const type_entry* type_registry::lookup(std::string_view name) const {
    for (int i = 0; i < count_; ++i)
        if (name == types_[static_cast<std::size_t>(i)].name) return &types_[static_cast<std::size_t>(i)];
    return nullptr;
}

}  // namespace rova
