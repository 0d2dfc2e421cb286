// The target's structure layouts (the field tables of struct msg_audit and
// struct message, with sizes and computed offsets) and its type registry.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/writer.hpp"

namespace rova {

struct field_desc {
    std::uint8_t size;
    const char* name;
    std::uint16_t offset;
};

// Fields of struct msg_audit, in table order.
enum msg_audit_field : int {
    ma_system_time,
    ma_direction,
    ma_from,
    ma_to,
    ma_code,
    ma_nai,
    ma_sapi,
    ma_add,
    ma_congestion_flag,
    ma_message_alloc,
    ma_buffer_alloc,
    ma_timer_cell_alloc,
    ma_it_message_nb,
    ma_it_buffer_nb,
    ma_message_cong_nb,
    ma_buffer_cong_nb,
    ma_it_message_cong_nb,
    ma_it_buffer_cong_nb,
    ma_p_msg,
    ma_p_buffer,
    ma_data_size,
    ma_data,
    ma_data2,
    ma_field_count
};

// Fields of struct message, in table order.
enum message_field : int {
    mf_from,
    mf_to,
    mf_nai,
    mf_sapi,
    mf_add,
    mf_p_next,
    mf_p_prior,
    mf_p_services,
    mf_p_buff,
    mf_frag_offset,
    mf_frag_size,
    mf_code,
    mf_priority,
    mf_lib,
    mf_data_offset,
    mf_data_size,
    mf_first_data,
    mf_field_count
};

template <int N>
struct struct_layout {
    const char* name;
    std::array<field_desc, N + 1> fields;  // closed by a record of size 0

    // Offsets from the sizes and the alignment, each field aligned to the
    // smaller of its size and the alignment. A field of size 0 closes the table.
    void layout(std::int16_t alignment);
    // The number of fields before the closing record.
    int live_count() const;
};

struct struct_layouts {
    struct_layouts();

    struct_layout<ma_field_count> msg_audit;
    struct_layout<mf_field_count> message;

    // Changes the size of every field called name (first match in each
    // structure); traces each change when debug is on. A size whose low 8
    // bits are 0 would close the table at that field: it is refused.
    // Returns false when neither structure has a field of that name.
    bool set_field_size(std::string_view name, std::int32_t size, bool debug, writer& out);
    void layout(std::int16_t alignment) {
        msg_audit.layout(alignment);
        message.layout(alignment);
    }
};

struct type_entry {
    const char* name;
    std::int32_t base;
};

// The names of the target's C types, each standing for one of the four base
// types char (0), short (1), int (2) and long (3).
// Its entries refer to names in its own storage: it can be moved (the
// storage moves along), not copied.
class type_registry {
public:
    static constexpr int capacity = 100;

    type_registry() = default;
    type_registry(const type_registry&) = delete;
    type_registry& operator=(const type_registry&) = delete;
    type_registry(type_registry&&) = default;
    type_registry& operator=(type_registry&&) = default;

    // Resets to the sixteen built-in types (with their traces in debug mode).
    void init(bool debug, writer& out);
    // The id of the type called name, registering it when new; -1 when the
    // registry is full (reported).
    int create(std::string_view name, bool debug, writer& out);
    void associate(std::int32_t base, int id, bool debug, writer& out);
    const type_entry* lookup(std::string_view name) const;
    int count() const { return count_; }
    const type_entry& at(int id) const { return types_[static_cast<std::size_t>(id)]; }

private:
    std::array<type_entry, capacity> types_{};
    int count_ = 0;
    std::deque<std::string> names_;
};

}  // namespace rova
