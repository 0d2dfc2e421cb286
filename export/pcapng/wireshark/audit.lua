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
-- The calls and findings of the trail analysis are packets of their own
-- ("call: ..." and "finding: KIND SEVERITY: text" as their comment), each
-- holding its JSON Lines record, which the JSON dissector reads. A finding
-- is expert information of its severity on its packet and on the packets of
-- the elements it rests on; those come before it, so they show it once the
-- plugin has read the finding's packet: in the window once the file is
-- loaded, in tshark when it reads the file twice (-2) with a filter.
-- "tshark -z audit,calls" (Telephony > Audit Trail Calls) lists the calls.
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
-- A finding, on its packet and on those of the elements it rests on.
local finding = {
    text = ProtoField.string("audit.finding", "Finding"),
    kind = ProtoField.string("audit.finding.kind", "Kind"),
    severity = ProtoField.string("audit.finding.severity", "Severity"),
    element = ProtoField.uint32("audit.finding.element", "Rests on element"),
    packet = ProtoField.framenum("audit.finding.packet", "Finding in packet", base.NONE, frametype.NONE),
}
local call = ProtoField.string("audit.call", "Call")
audit.fields = { element, from, to, prim, columns.nai, columns.sapi, columns.add, columns.size,
    columns.message_alloc, columns.buffer_alloc, columns.timer_cells, columns.it_messages,
    columns.it_buffers, columns.congestion, columns.cut, finding.text, finding.kind, finding.severity,
    finding.element, finding.packet, call }

local cut_short = ProtoExpert.new("audit.expert.cut", "Message data cut short in the dump",
    expert.group.UNDECODED, expert.severity.WARN)
local congested = ProtoExpert.new("audit.expert.congestion", "Recorded under congestion",
    expert.group.SEQUENCE, expert.severity.WARN)
-- A finding's severity as expert information.
local severities = {
    error = ProtoExpert.new("audit.expert.finding.error", "Trail analysis: error", expert.group.SEQUENCE,
        expert.severity.ERROR),
    warning = ProtoExpert.new("audit.expert.finding.warning", "Trail analysis: warning", expert.group.SEQUENCE,
        expert.severity.WARN),
    note = ProtoExpert.new("audit.expert.finding.note", "Trail analysis: note", expert.group.SEQUENCE,
        expert.severity.NOTE),
}
audit.experts = { cut_short, congested, severities.error, severities.warning, severities.note }

local comments = Field.new("frame.comment")
local text = Field.new("imf")
local protocol_column = Field.new("exported_pdu.col_proto_str")
local json_members = Field.new("json.path_with_value")

-- The JSON Lines record of a call's or a finding's packet: its members by
-- key as text (null as nil), the elements a finding rests on and the names
-- of a call's messages as lists.
local function record()
    local r = { elements = {}, messages = {} }
    for _, member in ipairs({ json_members() }) do
        local path, value = member.value:match("^/([^:]+):(.*)$")
        if path == "elements/[]" then
            r.elements[#r.elements + 1] = tonumber(value)
        elseif path == "messages/[]/name" then
            r.messages[#r.messages + 1] = value
        elseif path and not path:find("/", 1, true) and value ~= "null" then
            r[path] = value
        end
    end
    return r
end

-- The findings by the elements they rest on, gathered from the findings'
-- packets the first time their records can be read (the first reading of
-- the file builds no tree where nothing asks for one: tshark -2 without a
-- filter), and the packets gathered.
local rests_on, gathered = {}, {}
function audit.init() rests_on, gathered = {}, {} end

local function add_finding(item, f)
    local sub = item:add(finding.text, f.text)
    sub:add(finding.kind, f.kind)
    sub:add(finding.severity, f.severity)
    return sub
end

local function expert_of(item, f)
    item:add_proto_expert_info(severities[f.severity] or severities.note, f.kind .. ": " .. f.text)
end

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

-- A finding's packet: its fields and expert information, and where it rests.
local function finding_packet(pinfo, tree)
    local r = record()
    local f = { kind = r.kind or "", severity = r.severity or "", text = r.text or "", packet = pinfo.number }
    local item = tree:add(audit)
    local sub = add_finding(item, f)
    local gather = not gathered[pinfo.number]
    gathered[pinfo.number] = true
    for _, n in ipairs(r.elements) do
        sub:add(finding.element, n)
        if gather then
            rests_on[n] = rests_on[n] or {}
            table.insert(rests_on[n], f)
        end
    end
    expert_of(item, f)
end

function audit.dissector(tvb, pinfo, tree)
    local all = { comments() }
    local first = all[1] and all[1].value or ""
    local analysed = first:match("^finding: ") or first:match("^call: ")
    -- A packet of text or of the analysis: the Protocol column the capture
    -- gives it, without the text or JSON dissector's "/IMF" or "/JSON".
    local protocol = (analysed or text()) and protocol_column()
    if protocol then
        pinfo.cols.protocol:clear_fence()
        pinfo.cols.protocol = protocol.value
    end
    if analysed then
        pinfo.cols.info:clear_fence()
        pinfo.cols.info = first
        if analysed == "call: " then tree:add(audit):add(call, first:sub(#analysed + 1))
        else finding_packet(pinfo, tree) end
        return
    end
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
    local found = rests_on[n]
    if found then
        for _, f in ipairs(found) do
            add_finding(item, f):add(finding.packet, f.packet)
            expert_of(item, f)
        end
    end
end

register_postdissector(audit)

-- The Q.931 calls of the trail as the analysis followed them, from their
-- packets, in the order they ended (the calls still open at the end last):
-- the columns of the calls of audscope-export --format=summary, with the
-- duration (seconds with the system tick, else ticks).
local function calls_tap(show)
    local tap = Listener.new("frame", "audit.call")
    local calls
    local function reset() calls = {} end
    reset()
    tap.reset = reset

    function tap.packet() calls[#calls + 1] = record() end

    function tap.draw()
        local function row(...)
            return (string.format("  %5s %5s %-3s %8s %8s %9s %-10s %-8s %-5s %-12s %-12s %s", ...):gsub(" +$", "")
                .. "\n")
        end
        local function number(c, key)
            if not c[key] then return "-" end
            return c[key] .. (c[key .. "_cut"] == "true" and "..." or "")
        end
        local lines = { "Q.931 calls of the audit trail\n", row("nai", "cr", "dir", "first", "last", "duration",
            "state", "cause", "by", "calling", "called", "messages") }
        for _, c in ipairs(calls) do
            local messages = table.concat(c.messages, " ", 1, math.min(#c.messages, 8))
            if tonumber(c.message_count or 0) > 8 then messages = messages .. " ..." end
            if c.open_at_trap == "true" then messages = messages .. "  (open at the trap)" end
            lines[#lines + 1] = row(c.nai, c.call_reference, c.direction == "outgoing" and "out" or "in", c.first,
                c.last, c.duration_seconds or c.duration, c.state, c.cause and (c.cause .. "/" .. c.location) or "-",
                c.cleared_by or "-", number(c, "calling"), number(c, "called"), messages)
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
