// The entity and primitive registry: for every entity code its name, its
// primitive tables, its decoder and its place in the display order; the
// resolution of an element's sender and receiver; the directive actions of
// the configuration language that change it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/decode.hpp"
#include "core/prim.hpp"
#include "core/profile.hpp"
#include "core/writer.hpp"

namespace rova {

struct entity_desc {
    std::uint8_t code = 0;
    const char* name = "";
    std::uint32_t name_length = 0;  // counted once, where the name is set
    entity_tables tables;
    std::uint8_t base_code = 0;
    std::uint16_t order = 0;
    int p_next = -1;  // order list links (entry indices)
    int p_prev = -1;
    std::uint8_t in_order_list = 0;
};

// The resolution of one element's sender and receiver.
struct entity_pair {
    // The codes as the element records them, and the first of them in the
    // display order.
    std::uint8_t from_code = 0;
    std::uint8_t to_code = 0;
    std::uint8_t first_code = 0;
    // The codes the decoders see: an assigned code's entity's base code.
    std::uint8_t from_base = 0;
    std::uint8_t to_base = 0;
    // The tables and decoders of the entity that comes first in the display
    // order and of the other one.
    entity_tables first;
    entity_tables other;

    // The names for the from and to columns; a quoted code keeps its byte
    // even when that byte is 0.
    std::string_view from_name() const { return {from_entity ? from_entity : from_quoted, from_length}; }
    std::string_view to_name() const { return {to_entity ? to_entity : to_quoted, to_length}; }

    const char* from_entity = nullptr;  // name of an assigned sender
    const char* to_entity = nullptr;
    char from_quoted[4] = {};  // 'c' for an unassigned code
    char to_quoted[4] = {};
    std::uint32_t from_length = 3;  // of the name or of the quoted code
    std::uint32_t to_length = 3;
};

// Which way the message of a pair went: inbound when the sender comes first
// in the display order (the lower layer sent it up), outbound when the
// receiver does, unknown for an entity that sends to itself.
inline message_flow flow_of(const entity_pair& p) {
    if (p.from_code == p.to_code) return message_flow::unknown;
    return p.first_code == p.from_code ? message_flow::inbound : message_flow::outbound;
}

// The name of a primitive code and the decoder that goes with the table that
// named it.
struct prim_naming {
    const char* text = prim_default_text;  // prim_default_text when no table names the code
    rova_fct fct = nullptr;
    std::uint32_t length = 1;  // of text
};

// Code of the timer entity, whose messages are named by the receiver's timer
// table and shown by seq_nb_fct.
inline constexpr std::uint8_t timer_entity_code = 'T';
// Room for entities that the configuration adds beyond the built-in ones, and
// for rows of a primitive table built from the configuration.
inline constexpr int max_added_entities = 50;
inline constexpr int max_config_rows = 50;

class registry;

// The rows of one primitive-list directive. The first row gives the entity a
// new table in place of the one the directive names (a #prim_list replaces
// the to table and drops the other tables and the decoder); later rows are
// added to it up to max_config_rows. A list for an entity that does not
// exist, or for the default entity, neither echoes its rows nor changes
// anything.
class prim_list_builder {
public:
    enum class list_kind { prim, to, from, timer };

    // Echoes the row and adds it (when the list changes an entity).
    void add(std::string_view text, std::uint8_t code, writer& out);
    // Echoes the end of the list.
    void end(writer& out);
    // True when the list names no entity, so that it changes nothing.
    bool for_missing_entity() const { return entry_ == -1; }

private:
    friend class registry;
    prim_list_builder(registry* reg, list_kind kind, int entry) : reg_(reg), kind_(kind), entry_(entry) {}

    registry* reg_;
    list_kind kind_;
    int entry_;  // the entity's entry; -1 for no entity, -2 for the default entity
    int rows_ = 0;
    prim_entry* table_ = nullptr;  // the new table once the first row came
};

// An entity registry refers into its own storage: it can be moved, not copied.
class registry {
public:
    registry() = default;
    registry(const registry&) = delete;
    registry& operator=(const registry&) = delete;
    registry(registry&&) = default;
    registry& operator=(registry&&) = default;

    // Copies the built-in table, indexes it by code and numbers the display
    // order; prints the start-up listing when debug is on.
    void build(std::span<const entity_row> builtin, bool debug, writer& out);
    // With debug on, reports duplicated codes and over-long texts of every table.
    void check_prims(writer& out) const;

    const entity_desc& by_code(std::uint8_t code) const { return entities_[static_cast<std::size_t>(slot_[code])]; }
    bool assigned(std::uint8_t code) const { return slot_[code] != 0; }
    int entity_count() const { return static_cast<int>(entities_.size()); }
    const entity_desc& entry(int i) const { return entities_[static_cast<std::size_t>(i)]; }

    // Lookup by name for table and decoder directives: the code slots in
    // ascending order; -1 when no assigned slot has that name.
    int find_by_name(std::string_view name) const;
    // Lookup by name for alias targets: the entries in table order.
    int find_alias_target(std::string_view name) const;

    // Resolves sender and receiver; the second form into p, which then holds
    // nothing of an earlier pair.
    entity_pair resolve_pair(std::uint8_t from, std::uint8_t to) const;
    void resolve_pair(std::uint8_t from, std::uint8_t to, entity_pair& p) const;
    // Names a primitive code by the code-naming rule: the first entity's
    // table, and with try_other then the other entity's. The decoder is the
    // first entity's unless the other entity's table named the code.
    static prim_naming name_code(const entity_pair& pair, std::uint8_t code, bool try_other);

    // Directive actions of the configuration language; each echoes its
    // directive first.
    void entity_define(std::string_view name, std::uint8_t code, const std::string_view* alias, writer& out);
    void entity_order_first(std::string_view name, writer& out);
    void entity_order_next(std::string_view name, writer& out);
    // A primitive-list directive: echoes its head and gives the builder that
    // takes its rows.
    prim_list_builder prim_list_begin(std::string_view keyword, std::string_view entity, writer& out);
    void rova_fct_assign(std::string_view name1, std::string_view name2, writer& out);

private:
    friend class prim_list_builder;

    const char* keep(std::string_view s);
    // find_by_name for a directive that changes the entity; -2 (told) for the
    // default entity, which cannot be changed.
    int find_for_directive(std::string_view name, writer& out) const;

    std::vector<entity_desc> entities_;
    std::array<int, 256> slot_{};  // entry index per code; 0 is the default entity
    int order_head_ = -1;
    int order_tail_ = -1;
    std::size_t builtin_count_ = 0;

    // Texts and tables that the configuration adds; they live as long as the
    // registry, at stable addresses. Each text is kept once, however often
    // the directives give it.
    std::set<std::string, std::less<>> names_;
    std::deque<std::array<prim_entry, max_config_rows + 1>> tables_;
};

}  // namespace rova
