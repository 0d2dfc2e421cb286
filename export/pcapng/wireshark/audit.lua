-- The message audit trail of an audscope-export capture as fields of its
-- own. Each packet of an element carries two comments: the names
-- ("DL->NS DL_DA_IN #57", or "alloc_msg #5" for an allocation event) and the
-- element's other columns ("from_code=108 to_code=83 nai=0 ... cut=0"). This
-- post-dissector reads them into the fields audit.*, gives every message its
-- sender and receiver as Source and Destination (also the LAPD responses of
-- the user side, whose link type has no addresses), shows a packet of text
-- with the Protocol column the capture gives it and its primitive as Info,
-- and warns of message data cut short and of elements recorded under
-- congestion. Packets without those comments keep what Wireshark shows.
--
-- "tshark -z audit,calls" (Telephony > Audit Trail Calls) lists the Q.931
-- calls of the trail.
--
-- Wireshark loads it from its Lua plugin folders (tshark -G folders).

local audit = Proto("audit", "Message audit trail")

-- The fields of the second comment, by its keys; from_code and to_code give
-- the addresses instead.
local columns = {
    nai = ProtoField.uint16("audit.nai", "nai"),
    sapi = ProtoField.uint16("audit.sapi", "sapi"),
    add = ProtoField.uint16("audit.add", "add"),
    size = ProtoField.uint16("audit.size", "Message size"),
    message_alloc = ProtoField.uint16("audit.message_alloc", "Messages allocated"),
    buffer_alloc = ProtoField.uint16("audit.buffer_alloc", "Buffers allocated"),
    timer_cells = ProtoField.uint32("audit.timer_cells", "Timer cells allocated"),
    it_messages = ProtoField.uint16("audit.it_messages", "Messages on the it_stacks"),
    it_buffers = ProtoField.uint16("audit.it_buffers", "Buffers on the it_stacks"),
    congestion = ProtoField.bool("audit.congestion", "Recorded under congestion"),
    cut = ProtoField.bool("audit.cut", "Message data cut short"),
}
local element = ProtoField.uint32("audit.n", "Element")
local from = ProtoField.string("audit.from", "Sender")
local to = ProtoField.string("audit.to", "Receiver")
local prim = ProtoField.string("audit.prim", "Primitive")
audit.fields = { element, from, to, prim, columns.nai, columns.sapi, columns.add, columns.size,
    columns.message_alloc, columns.buffer_alloc, columns.timer_cells, columns.it_messages,
    columns.it_buffers, columns.congestion, columns.cut }

local cut_short = ProtoExpert.new("audit.expert.cut", "Message data cut short in the dump",
    expert.group.UNDECODED, expert.severity.WARN)
local congested = ProtoExpert.new("audit.expert.congestion", "Recorded under congestion",
    expert.group.SEQUENCE, expert.severity.WARN)
audit.experts = { cut_short, congested }

local comments = Field.new("frame.comment")
local text = Field.new("imf")
local protocol_column = Field.new("exported_pdu.col_proto_str")

-- An entity's name at pos, then what follows it: a quoted code ('c', or
-- '\xNN' for a byte that is not printable) or a name up to the text stop.
local function entity(s, pos, stop)
    local name = s:match("^'\\x%x%x'", pos) or s:match("^'.'", pos)
    if name then
        pos = pos + #name
        if s:sub(pos, pos + #stop - 1) ~= stop then return nil end
        return name, pos + #stop
    end
    local last = s:find(stop, pos, true)
    if not last or last == pos then return nil end
    return s:sub(pos, last - 1), last + #stop
end

-- The first comment: the element number, and the sender, receiver and
-- primitive of a message or the name of an event.
local function names(s)
    local head, n = s:match("^(.*) #(%d+)")
    if not head then return nil end
    local sender, pos = entity(head, 1, "->")
    if not sender then return tonumber(n), nil, nil, head end
    local receiver, rest = entity(head, pos, " ")
    if not receiver or rest > #head then return nil end
    return tonumber(n), sender, receiver, head:sub(rest)
end

-- The second comment: its key=value pairs in order, or nil for any other
-- text.
local function pairs_of(s)
    if s:gsub("^[%w_]+=%d+", ""):gsub(" [%w_]+=%d+", "") ~= "" then return nil end
    local list = {}
    for key, value in s:gmatch("([%w_]+)=(%d+)") do
        list[#list + 1] = { key = key, value = tonumber(value) }
    end
    return list
end

-- An entity's address, as the exporter gives it.
local function entity_address(code) return Address.ip("198.18.0." .. code) end

function audit.dissector(tvb, pinfo, tree)
    -- A packet of text: the Protocol column the capture gives it, without
    -- the text dissector's "/IMF".
    local protocol = text() and protocol_column()
    if protocol then
        pinfo.cols.protocol:clear_fence()
        pinfo.cols.protocol = protocol.value
    end
    local all = { comments() }
    if #all < 2 then return end
    local n, sender, receiver, name = names(all[1].value)
    local list = pairs_of(all[2].value)
    if not n or not list then return end

    local item = tree:add(audit)
    item:add(element, n)
    if sender then
        item:add(from, sender)
        item:add(to, receiver)
        item:add(prim, name)
    end
    local codes = {}
    for _, pair in ipairs(list) do
        local field = columns[pair.key]
        if field then
            local value = pair.value
            if pair.key == "cut" or pair.key == "congestion" then value = value ~= 0 end
            item:add(field, value)
            if value == true then item:add_proto_expert_info(pair.key == "cut" and cut_short or congested) end
        else
            codes[pair.key] = pair.value
        end
    end
    if codes.from_code and codes.to_code then
        pinfo.src = entity_address(codes.from_code)
        pinfo.dst = entity_address(codes.to_code)
        pinfo.net_src = pinfo.src
        pinfo.net_dst = pinfo.dst
    end
    if protocol then
        -- The primitive (or event) as Info, as the viewer names the element.
        pinfo.cols.info:clear_fence()
        pinfo.cols.info = name
    end
end

register_postdissector(audit)

-- The Q.931 calls of the trail, from the messages between the entities of
-- layer 3 (a message inside a LAPD frame is the same message again, so it
-- is left out). A call is a call reference of a nai, taken from the side
-- that chose it; a SETUP begins a new call, and a RELEASE COMPLETE ends one.
local nai = Field.new("audit.nai")
local message_type = Field.new("q931.message_type")
local call_ref = Field.new("q931.call_ref")
local call_ref_flag = Field.new("q931.call_ref_flag")
local calling = Field.new("q931.calling_party_number.digits")
local called = Field.new("q931.called_party_number.digits")
local cause = Field.new("q931.cause_value")

-- The state a message type brings a call to; other types leave it.
local phase = {
    [0x05] = "setup", [0x0d] = "setup", [0x02] = "setup", [0x03] = "setup", [0x01] = "setup",
    [0x07] = "active", [0x0f] = "active",
    [0x45] = "clearing", [0x4d] = "clearing",
    [0x5a] = "released",
}

local function value_of(field)
    local f = field()
    return f and f.value
end

-- A listener that gathers the calls and hands their table to show when the
-- packets have been read.
local function calls_tap(show)
    local tap = Listener.new("frame", "audit && q931 && !lapd")
    local calls, open
    local function reset() calls, open = {}, {} end
    reset()
    tap.reset = reset

    function tap.packet(pinfo)
        -- The dummy call reference (none) and the global one (0) are no call's.
        local ref = call_ref()
        local value = ref and tonumber(tostring(ref.value), 16)
        if not value or value == 0 then return end
        -- The side that chose the call reference: the sender when the flag
        -- is clear.
        local ours = value_of(call_ref_flag) == (pinfo.p2p_dir == 1)
        local key = string.format("%s %d %s", tostring(value_of(nai)), value, tostring(ours))
        local kind = value_of(message_type)
        local call = open[key]
        if not call or kind == 0x05 then
            call = { nai = value_of(nai), ref = value, ours = ours, first = pinfo.number,
                start = pinfo.abs_ts, state = "unknown" }
            calls[#calls + 1] = call
            open[key] = call
        end
        call.last = pinfo.abs_ts
        call.calling = call.calling or value_of(calling)
        call.called = call.called or value_of(called)
        call.cause = call.cause or value_of(cause)
        call.state = phase[kind] or call.state
        if kind == 0x5a then open[key] = nil end
    end

    function tap.draw()
        local function row(...)
            return (string.format("%5s  %-8s  %-6s  %6s  %9s  %-16s  %-16s  %-8s  %s", ...):gsub(" +$", "") .. "\n")
        end
        local lines = { "Q.931 calls of the audit trail\n",
            row("nai", "call ref", "origin", "first", "duration", "calling", "called", "state", "cause") }
        for _, c in ipairs(calls) do
            lines[#lines + 1] = row(c.nai, string.format("0x%x", c.ref), c.ours and "local" or "remote", c.first,
                string.format("%.3f", c.last - c.start), c.calling or "", c.called or "", c.state, c.cause or "")
        end
        show(table.concat(lines))
    end
    return tap
end

register_stat_cmd_arg("audit,calls", function() calls_tap(io.write) end)

if gui_enabled() then
    register_menu("Audit Trail Calls", function()
        local window = TextWindow.new("Q.931 calls of the audit trail")
        local tap = calls_tap(function(table_text) window:set(table_text) end)
        window:set_atclose(function() tap:remove() end)
        retap_packets()
    end, MENU_STAT_TELEPHONY)
end
