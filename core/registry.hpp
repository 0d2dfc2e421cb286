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
    prim_table to_prim_list = nullptr;
    rova_fct fct = nullptr;
    prim_table timer_prim_list = nullptr;
    prim_table from_prim_list = nullptr;
    std::uint8_t base_code = 0;
    std::uint16_t order = 0;
    int p_next = -1;  // order list links (entry indices)
    int p_prev = -1;
    std::uint8_t in_order_list = 0;
};

// The resolution of one element's sender and receiver.
struct entity_pair {
    std::uint8_t first_code = 0;
    std::uint8_t from_code = 0;
    std::uint8_t to_code = 0;
    prim_table first_to_prims = nullptr;
    prim_table first_from_prims = nullptr;
    rova_fct first_fct = nullptr;
    prim_table other_to_prims = nullptr;
    prim_table other_from_prims = nullptr;
    rova_fct other_fct = nullptr;
    rova_fct run_fct = nullptr;

    // The names for the from and to columns; a quoted code keeps its byte
    // even when that byte is 0.
    std::string_view from_name() const { return from_entity ? std::string_view(from_entity) : std::string_view(from_quoted, 3); }
    std::string_view to_name() const { return to_entity ? std::string_view(to_entity) : std::string_view(to_quoted, 3); }

    const char* from_entity = nullptr;  // name of an assigned sender
    const char* to_entity = nullptr;
    char from_quoted[4] = {};  // 'c' for an unassigned code
    char to_quoted[4] = {};
};

// Code of the timer entity, whose messages are named by the receiver's timer
// table and shown by seq_nb_fct.
inline constexpr std::uint8_t timer_entity_code = 'T';
// Room for entities that the configuration adds beyond the built-in ones, and
// for rows of a primitive table built from the configuration.
inline constexpr int max_added_entities = 50;
inline constexpr int max_config_rows = 50;

class registry {
public:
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

    // Resolves sender and receiver; replaces each assigned code by its
    // entity's base code.
    entity_pair resolve_pair(std::uint8_t& from, std::uint8_t& to) const;
    // Names a primitive code by the code-naming rule; prim_default_text when
    // no consulted table names it. With try_other, a code named by the other
    // entity's table switches run_fct to the other entity's decoder.
    static const char* name_code(entity_pair& pair, std::uint8_t code, bool try_other);

    // Directive actions of the configuration language; each echoes its
    // directive first.
    void entity_define(std::string_view name, std::uint8_t code, const std::string_view* alias, writer& out);
    void entity_order_first(std::string_view name, writer& out);
    void entity_order_next(std::string_view name, writer& out);
    void prim_list_begin(std::string_view keyword, std::string_view entity, writer& out);
    void prim_row_add(std::string_view text, std::uint8_t code, writer& out);
    void prim_list_end(writer& out);
    void rova_fct_assign(std::string_view name1, std::string_view name2, writer& out);

private:
    enum class list_kind { prim, to, from, timer };

    const char* keep(std::string_view s);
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

    list_kind list_kind_ = list_kind::prim;
    char list_state_ = 'I';
    std::uint8_t list_code_ = 0;
    int list_rows_ = 0;
    prim_entry* list_table_ = nullptr;
};

}  // namespace rova
