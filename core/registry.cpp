/*
 * Keeps the entities of a viewer and works out whose names, tables and decoder apply to an
 * element's sender and receiver. build comes first: it copies the built-in rows into entities_,
 * points slot_ at them by code and numbers the display order. Directives then add, rename or alias
 * entities and give them new tables, whose rows and texts the registry owns. For an element,
 * resolve_pair copies what it needs into an entity_pair, and name_code names the primitive from
 * that pair alone. Index 0 in slot_ means an unassigned code and also leads to the default entity,
 * so entry 0 must exist before any lookup.
 */
#include "core/registry.hpp"

#include <cstring>

#include "core/notes.hpp"

namespace rova {

namespace {

// The precision of %.*s has to be an int, while size() gives a size_t.
int sv_len(std::string_view s) { return static_cast<int>(s.size()); }

void print_code_line(writer& out, std::uint8_t code, const char* name) {
    if (code >= 32 && code <= 126) out.printf("\n\t%c\t%s", code, name);
    else out.printf("\n\t0x%02x\t%s", code, name);
}

// The default entity of an empty built-in table.
entity_desc l0_entity() {
    entity_desc e;
    e.name = "L0";
    e.name_length = 2;
    return e;
}

}  // namespace

void registry::build(std::span<const entity_row> builtin, bool debug, writer& out) {
    slot_.fill(0);
    order_head_ = order_tail_ = -1;
    entities_.clear();
    // Row 0 is taken whatever its code; after it, a row with code 0 ends the table. For an empty
    // span n stays 1, and the second bound of the copy loop keeps row 0 from being read.
    std::size_t n = 1;
    while (n < builtin.size() && builtin[n].code != 0) ++n;
    // Reserves room for the entities that the configuration may add, so that push_back in
    // entity_define does not move the entries and references from by_code stay valid until the
    // next build.
    entities_.reserve(n + max_added_entities);
    for (std::size_t i = 0; i < n && i < builtin.size(); ++i) {
        entity_desc e;
        e.code = builtin[i].code;
        e.name = builtin[i].name;
        e.name_length = static_cast<std::uint32_t>(std::strlen(e.name));
        e.tables = builtin[i].tables;
        entities_.push_back(e);
    }
    if (entities_.empty()) entities_.push_back(l0_entity());
    builtin_count_ = entities_.size();

    if (debug) out.put("\n//List of entities:\n//\tcode\tname");
    bool duplicate = false;
    for (std::size_t i = 1; i < entities_.size(); ++i) {
        entity_desc& e = entities_[i];
        int index = static_cast<int>(i);
        // The first row with a code gets the slot. A later duplicate stays in entities_ and in the
        // order list, where find_alias_target can reach it, but by_code and find_by_name cannot
        // return it.
        if (slot_[e.code] == 0) {
            slot_[e.code] = index;
        } else {
            if (debug)
                tell_notef(out, note_level::warning, "duplicate_entity_code",
                           "\n!!! WARNING:  Entity code '%c' is duplicated (\"%s\" and \"%s\");", e.code, e.name,
                           by_code(e.code).name);
            duplicate = true;
        }
        e.base_code = e.code;
        if (debug) print_code_line(out, e.code, e.name);
        e.p_prev = order_tail_;
        e.p_next = -1;
        if (order_tail_ >= 0) entities_[static_cast<std::size_t>(order_tail_)].p_next = index;
        else order_head_ = index;
        order_tail_ = index;
        e.in_order_list = 1;
    }
    if (duplicate || debug) out.put('\n');
    if (debug) out.put("\n//End of list of entities\n");

    // With rows L0, A, B, A gets order 0 and B order 1. The default entity is not on the list and
    // keeps its initial 0, so it ties with A.
    std::uint16_t order = 0;
    for (int i = order_head_; i >= 0; i = entities_[static_cast<std::size_t>(i)].p_next)
        entities_[static_cast<std::size_t>(i)].order = order++;
}

void registry::check_prims(writer& out) const {
    auto check = [&out](prim_table table, const char* label, const char* entity) {
        if (!table) return;
        int seen[256] = {};
        for (const prim_entry* row = table; row->code != prim_end; ++row) {
            // The low byte alone is compared, which keeps the index inside seen: 0x0141 and 0x41
            // count as a repeat.
            int c = row->code & 0xff;
            if (seen[c]++)
                tell_notef(out, note_level::warning, "duplicate_primitive_code",
                           "\n!!! WARNING: primitive code \"%c\" is duplicated in the %stable for \"%s\" entity\n", c,
                           label, entity);
            if (row->text && std::strlen(row->text) > 15)
                tell_notef(out, note_level::warning, "long_primitive_name",
                           "\n!!! WARNING: primitive text \"%s\" is too long (max. 15 chars) in the %stable for \"%s\" "
                           "entity\n",
                           row->text, label, entity);
        }
    };
    for (std::size_t i = 1; i < entities_.size(); ++i) {
        const entity_desc& e = entities_[i];
        check(e.tables.to_prims, "", e.name);
        check(e.tables.timer_prims, "TI ", e.name);
        check(e.tables.from_prims, "FROM ", e.name);
    }
}

// An unassigned code leads to entry 0, so the default entity's name gives 0 as long as some code
// is unassigned. Of two assigned entities with one name, the lower code wins.
int registry::find_by_name(std::string_view name) const {
    for (int code = 0; code < 256; ++code) {
        int index = slot_[static_cast<std::size_t>(code)];
        if (name == entities_[static_cast<std::size_t>(index)].name) return index;
    }
    return -1;
}

int registry::find_alias_target(std::string_view name) const {
    for (std::size_t i = 0; i < entities_.size(); ++i)
        if (name == entities_[i].name) return static_cast<int>(i);
    return -1;
}

entity_pair registry::resolve_pair(std::uint8_t from, std::uint8_t to) const {
    entity_pair p;
    resolve_pair(from, to, p);
    return p;
}

void registry::resolve_pair(std::uint8_t from, std::uint8_t to, entity_pair& p) const {
    const entity_desc& ea = by_code(from);
    const entity_desc& eb = by_code(to);
    // On equal order the receiver counts as first. This happens for two unassigned codes, for an
    // alias and its target, and for an entity that sends to itself.
    const bool a_first = ea.order < eb.order;
    const entity_desc& first = a_first ? ea : eb;
    const entity_desc& other = a_first ? eb : ea;

    const auto name = [this](std::uint8_t code, const entity_desc& e, const char*& entity, char(&quoted)[4],
                             std::uint32_t& length) {
        if (assigned(code)) {
            entity = e.name;
            length = e.name_length;
            return;
        }
        entity = nullptr;
        length = 3;
        quoted[0] = '\'';
        quoted[1] = static_cast<char>(code);
        quoted[2] = '\'';
        quoted[3] = '\0';
    };
    name(from, ea, p.from_entity, p.from_quoted, p.from_length);
    name(to, eb, p.to_entity, p.to_quoted, p.to_length);

    p.from_code = from;
    p.to_code = to;
    p.first_code = a_first ? from : to;
    // If X is an alias of R, the decoders see R's base code while from_code keeps X. An unassigned
    // code stands for itself, because entry 0 has one base code for all of them.
    p.from_base = assigned(from) ? ea.base_code : from;
    p.to_base = assigned(to) ? eb.base_code : to;

    if (from == timer_entity_code) {
        // The timer table serves as both to and from table, so name_code reads it whichever side
        // is first. Both halves are equal, so trying the other entity gives no different name.
        const entity_tables timer{seq_nb_fct, first.tables.timer_prims, first.tables.timer_prims, nullptr};
        p.first = timer;
        p.other = timer;
    } else {
        p.first = first.tables;
        p.other = other.tables;
    }
}

prim_naming registry::name_code(const entity_pair& pair, std::uint8_t code, bool try_other) {
    // When an entity sends to itself this is true: its from table, if it has one, is searched
    // first, and with try_other its to table next.
    const bool first_sends = pair.first_code == pair.from_code;
    prim_table table = (pair.first.from_prims && first_sends) ? pair.first.from_prims : pair.first.to_prims;
    const std::string_view name = prim_text(code, table);
    const prim_naming first{name.data(), pair.first.fct, static_cast<std::uint32_t>(name.size())};
    if (first.text != prim_default_text || !try_other) return first;
    table = (pair.other.from_prims && !first_sends) ? pair.other.from_prims : pair.other.to_prims;
    const std::string_view other = prim_text(code, table);
    if (other.data() != prim_default_text)
        return {other.data(), pair.other.fct, static_cast<std::uint32_t>(other.size())};
    return first;
}

// Nodes of a set stay in place when others are inserted or the set is moved, and no text is
// removed, so the returned pointer lasts.
const char* registry::keep(std::string_view s) {
    auto kept = names_.find(s);
    if (kept == names_.end()) kept = names_.emplace(s).first;
    return kept->c_str();
}

// An assigned code has its entry changed in place; without an alias it keeps its tables, decoder
// and order. A new code gets an entry with no tables and order 0.
void registry::entity_define(std::string_view name, std::uint8_t code, const std::string_view* alias, writer& out) {
    out.printf("\n#entity %.*s '", sv_len(name), name.data());
    out.put(static_cast<char>(code));
    out.put('\'');
    if (alias) out.printf(" alias %.*s", sv_len(*alias), alias->data());
    out.put('\n');

    bool fresh = false;
    if (!assigned(code)) {
        // With 10 built-in entries, the 50th addition finds 59 entries and passes; the 51st finds
        // 60 and is refused. The limit also keeps entities_ within the room reserved by build.
        if (entities_.size() >= builtin_count_ + max_added_entities) {
            tell_notef(out, note_level::error, "too_many_entities",
                       "\n!!! ERROR: no room for entity \"%.*s\" (at most %d entities can be added)\n", sv_len(name),
                       name.data(), max_added_entities);
            return;
        }
        entity_desc e;
        e.code = code;
        entities_.push_back(e);
        slot_[code] = static_cast<int>(entities_.size() - 1);
        fresh = true;
    }
    const int index = slot_[code];
    entity_desc& e = entities_[static_cast<std::size_t>(index)];

    if (alias) {
        const int target = find_alias_target(*alias);
        if (target >= 0) {
            const entity_desc& t = entities_[static_cast<std::size_t>(target)];
            // Copies pointers, so a later list or decoder directive for either entity leaves the
            // other as it is.
            e.tables = t.tables;
            e.base_code = t.base_code;
            // The number is copied and the list is not renumbered, so alias and target tie in
            // resolve_pair.
            e.order = t.order;
            if (e.in_order_list) {
                if (e.p_prev >= 0) entities_[static_cast<std::size_t>(e.p_prev)].p_next = e.p_next;
                else order_head_ = e.p_next;
                if (e.p_next >= 0) entities_[static_cast<std::size_t>(e.p_next)].p_prev = e.p_prev;
                else order_tail_ = e.p_prev;
                e.p_next = e.p_prev = -1;
                e.in_order_list = 0;
            }
            // The entry goes in directly before its target: A, B with X as alias of B becomes A,
            // X, B. The target's p_prev is read after the unlinking above, which may have changed
            // it. The default entity is not linked, so its aliases stay off the list.
            entity_desc& tt = entities_[static_cast<std::size_t>(target)];
            if (tt.in_order_list) {
                e.p_next = target;
                e.p_prev = tt.p_prev;
                if (tt.p_prev >= 0) entities_[static_cast<std::size_t>(tt.p_prev)].p_next = index;
                else order_head_ = index;
                tt.p_prev = index;
                e.in_order_list = 1;
            }
        } else if (fresh) {
            // A new entity whose alias target does not exist stands for itself.
            e.base_code = code;
        }
    } else {
        // Undoes the base code of an earlier alias; the tables and order copied then remain.
        e.base_code = code;
    }
    e.code = code;
    e.name = keep(name);
    e.name_length = static_cast<std::uint32_t>(std::strlen(e.name));
}

void registry::entity_order_first(std::string_view name, writer& out) {
    out.printf("\n#entity_order %.*s", sv_len(name), name.data());
}

void registry::entity_order_next(std::string_view name, writer& out) { out.printf(" %.*s", sv_len(name), name.data()); }

// An unknown name gives -1 without a message, which is left to the caller; -2 has already been
// reported.
int registry::find_for_directive(std::string_view name, writer& out) const {
    const int index = find_by_name(name);
    if (index == 0) {
        // The default entity stands for every code without an entity of its
        // own; changing it would rename and redecode all of them.
        tell_notef(out, note_level::warning, "default_entity",
                   "\n!!! WARNING:  Entity \"%.*s\" is the default entity and cannot be changed", sv_len(name),
                   name.data());
        return -2;
    }
    return index;
}

prim_list_builder registry::prim_list_begin(std::string_view keyword, std::string_view entity, writer& out) {
    using list_kind = prim_list_builder::list_kind;
    out.printf("\n#%.*s %.*s {", sv_len(keyword), keyword.data(), sv_len(entity), entity.data());
    // Any keyword but the three tested counts as prim. The builder points to this registry, which
    // must stay in place until the last row is added.
    const list_kind kind = keyword == "from_prim_list"    ? list_kind::from
                           : keyword == "to_prim_list"    ? list_kind::to
                           : keyword == "timer_prim_list" ? list_kind::timer
                                                          : list_kind::prim;
    return prim_list_builder(this, kind, find_for_directive(entity, out));
}

void prim_list_builder::add(std::string_view text, std::uint8_t code, writer& out) {
    if (entry_ < 0) return;
    if (code >= 32 && code <= 127) {
        out.printf("\n\t%.*s\t\t'", sv_len(text), text.data());
        out.put(static_cast<char>(code));
        out.put('\'');
    } else {
        out.printf("\n\t%.*s\t\t0x%02x", sv_len(text), text.data(), code);
    }
    // The first row makes the table, so a list without rows leaves the entity unchanged. Adding at
    // the end of a deque does not move earlier arrays, so table pointers held by entities stay
    // valid.
    if (table_ == nullptr) {
        table_ = reg_->tables_.emplace_back().data();
        entity_tables& t = reg_->entities_[static_cast<std::size_t>(entry_)].tables;
        switch (kind_) {
        case list_kind::prim: t = entity_tables{nullptr, table_, nullptr, nullptr}; break;
        case list_kind::to: t.to_prims = table_; break;
        case list_kind::from: t.from_prims = table_; break;
        case list_kind::timer: t.timer_prims = table_; break;
        }
    } else if (rows_ >= max_config_rows) {
        // The row has been echoed by now but is not stored.
        return;
    }
    // The 50th row goes to index 49 and its closing row to index 50, the last place of the array.
    // Closing after each row keeps the table searchable while the list is still being read.
    table_[rows_] = prim_entry{code, reg_->keep(text)};
    ++rows_;
    table_[rows_] = prim_entry{prim_end, nullptr};
}

void prim_list_builder::end(writer& out) { out.put("\n\t}\n"); }

void registry::rova_fct_assign(std::string_view name1, std::string_view name2, writer& out) {
    out.printf("\n#rova_fct  %.*s  %.*s", sv_len(name1), name1.data(), sv_len(name2), name2.data());
    const int first = find_for_directive(name1, out);
    if (first == -2) return;
    if (first < 0) {
        tell_notef(out, note_level::warning, "unknown_entity", "\n!!! WARNING:  Entity \"%.*s\" does not exist",
                   sv_len(name1), name1.data());
        return;
    }
    // The default entity is accepted here, since the second entity is only read.
    const int second = find_by_name(name2);
    if (second < 0) {
        tell_notef(out, note_level::warning, "unknown_entity", "\n!!! WARNING:  Entity \"%.*s\" does not exist",
                   sv_len(name2), name2.data());
        return;
    }
    // Takes over the decoder alone, as it is now; the first entity keeps its tables.
    entities_[static_cast<std::size_t>(first)].tables.fct = entities_[static_cast<std::size_t>(second)].tables.fct;
}

}  // namespace rova
