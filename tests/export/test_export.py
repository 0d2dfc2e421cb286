#!/usr/bin/env python3
"""audscope-export against its clients: every JSON line read by a real JSON
parser and held against the viewer's text for the same dump and options,
every pcapng file read by tshark and its fields held against our own
decoding, and the program's command line and failures.

Usage: test_export.py EXPORT AUDSCOPE AUDSCOPE_V5 MAKE_MIX EXAMPLES_DIR
"""
import json
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

EXPORT, AUDSCOPE, AUDSCOPE_V5, MAKE_MIX, EXAMPLES = sys.argv[1:6]
WORK = tempfile.mkdtemp(prefix="export-test-")
TSHARK = shutil.which("tshark")


def run(args, cwd=WORK, **kw):
    return subprocess.run(args, cwd=cwd, capture_output=True, **kw)


def setUpModule():
    for build in ("general", "v5"):
        r = run([MAKE_MIX, f"mix-{build}.dump", "3000", build])
        assert r.returncode == 0, r.stderr


def tearDownModule():
    shutil.rmtree(WORK, ignore_errors=True)


# name, build, folder, viewer arguments
CASES = [
    ("demo", "general", EXAMPLES, ["demo.dump"]),
    ("demo-v5", "v5", EXAMPLES, ["demo-v5.dump"]),
    ("target", "general", EXAMPLES, ["-Ctarget.cfg", "target.dump"]),
    ("mix", "general", WORK, ["mix-general.dump"]),
    ("mix-v5", "v5", WORK, ["mix-v5.dump"]),
    ("mix-comma-fixed-tick", "general", WORK, ["-G-", "-F", "-T10", "mix-general.dump"]),
    ("mix-v5-no-system-info", "v5", WORK, ["-N", "-Q1", "mix-v5.dump"]),
]


def export(build, folder, args, fmt, extra=()):
    cmd = [EXPORT, f"--format={fmt}", *extra, *(["--v5"] if build == "v5" else []), *args]
    r = run(cmd, cwd=folder)
    if r.returncode != 0:
        raise AssertionError(f"{cmd} exited {r.returncode}: {r.stderr.decode(errors='replace')}")
    return r.stdout


def strict_json(line):
    def no_constant(name):
        raise ValueError(f"not JSON: {name}")
    return json.loads(line, parse_constant=no_constant)


def jsonl(build, folder, args):
    raw = export(build, folder, args, "jsonl")
    assert raw.endswith(b"\n")
    # Every line is valid UTF-8 and one JSON object.
    return [strict_json(line.decode("utf-8")) for line in raw.split(b"\n")[:-1]]


def viewer_text(build, folder, args):
    r = run([AUDSCOPE_V5 if build == "v5" else AUDSCOPE, *args], cwd=folder)
    assert r.returncode == 0
    return r.stdout.decode("latin-1")


def settings(text):
    """The settings in force, from the viewer's settings echo."""
    echo = dict(re.findall(r"^#(\w+) +(\S+)", text, re.M))
    return {"graphic": echo["graphic_characters"] == "ON", "fixed": echo["fixed_length_display"] == "ON",
            "system_info": echo["system_info"] == "ON", "tick": int(echo["system_tick"])}


def columns(e, opt, build):
    """The viewer's line for a JSON element, up to the decoder's text."""
    graphic, fixed, tick = opt["graphic"], opt["fixed"], opt["tick"]
    sep, col = ("-", "|") if graphic else (",", ",")
    w = 3 if fixed else 2
    s = ""
    if opt["system_info"]:
        s += f"{e['message_alloc']:{w}d}{sep}{e['buffer_alloc']:{w}d}{sep}{e['timer_cells']:{w}d}{col}"
        s += f"{e['it_messages']:{w}d}{sep}{e['it_buffers']:{w}d}{col}{e['p_msg']:08x}{sep}"
        s += (f"{e['p_buffer']:08x}" if e["p_buffer"] else " " * 8) + col
    if tick:
        v = tick * e["time"] % 2**32
        s += f"{v // 1000:02d}.{v % 1000:03d}"
        assert e["seconds"] == round(tick * e["time"] / 1000, 3)
    else:
        s += f"{e['time'] % (9999 if fixed else 2**32):04d}"
        assert e["seconds"] is None
    s += sep + e["direction"]
    if e["congestion"]:
        s += "*CONG*" if graphic else ",C,"
    else:
        s += "|" if graphic else ", ,"
    if e["event"] is not None:
        s += e["event"]
        if e["direction"] == "T":
            s += f"({e['trap_code']},\"{e['trap_text']}\")"
        return s
    s += e["from"].ljust(3) + sep + e["to"].ljust(3) + col + e["primitive"][:15].ljust(15) + ("|" if graphic else ",")
    sapi = f"{e['sapi']:4x}" if build == "v5" else f"{e['sapi']:2x}"
    colon = ":" if graphic else ","
    s += f"{e['nai']:4x}{colon}{sapi}{colon}{e['add']:4x}"
    s += ("#" if e["in_buffer"] else "|") if graphic else ("," + ("B" if e["in_buffer"] else "m") + ",")
    s += f"{e['size']}:" + e["text"]
    return s


class JsonLines(unittest.TestCase):
    def test_every_field_is_the_viewers_column(self):
        for name, build, folder, args in CASES:
            with self.subTest(name):
                objs = jsonl(build, folder, args)
                text = viewer_text(build, folder, args)
                opt = settings(text)
                self.assertEqual(objs[0]["type"], "dump")
                self.assertEqual(objs[0]["system_tick"], opt["tick"])
                self.assertEqual(objs[0]["program"], "audscope-v5" if build == "v5" else "audscope")
                rule = "=" * 107 + "\n"
                pos = text.index(rule) + len(rule)
                elements = 0
                for o in objs:
                    if o["type"] == "element":
                        elements += 1
                        expected = columns(o, opt, build)
                        self.assertEqual(text[pos:pos + len(expected)], expected, f"element {o['n']}")
                        end = text.index("\n", pos + len(expected))
                        tail = text[pos + len(expected):end]
                        if o["event"] is None:
                            # The data bytes the decoder did not account for, and
                            # the mark of a message the dump cut short.
                            m = re.fullmatch(r"((?: [0-9a-f]{2})*)(\.\.\.)?", tail)
                            self.assertIsNotNone(m, f"element {o['n']}: {tail!r}")
                            shown = m.group(1).replace(" ", "")
                            self.assertTrue(o["data"].endswith(shown), f"element {o['n']}")
                            self.assertEqual(bool(m.group(2)), o["cut"], f"element {o['n']}")
                            self.assertEqual(o["cut"], len(o["data"]) // 2 < o["size"])
                        else:
                            self.assertEqual(tail, "")
                        pos = end + 1
                    elif o["type"] == "empty_run":
                        expected = f"[UNDECODABLE AUDIT DATA - {o['count']} line{'s' if o['count'] > 1 else ''}]\n"
                        self.assertEqual(text[pos:pos + len(expected)], expected)
                        pos += len(expected)
                self.assertGreater(elements, 5)

    def test_records_and_reader_messages(self):
        objs = jsonl("general", EXAMPLES, ["demo.dump"])
        kinds = [o["type"] for o in objs]
        self.assertEqual(kinds[:3], ["dump", "audit_header", "trail"])
        self.assertIn({"type": "trap", "code": 5}, objs)
        version = next(o for o in objs if o["type"] == "version")
        self.assertEqual(version["version"], "514")
        self.assertEqual(version["version_code"], 0x514)
        self.assertIn("trace", kinds)

        # A bad tag, a control byte, a quote and bytes that are not UTF-8 in
        # a software date: every line still parses, and the text comes back.
        dump = os.path.join(WORK, "odd.dump")
        date = b'a"\\\x01\xfa\xe2\x82\xac</script>'
        with open(dump, "wb") as f:
            f.write(b"\x07\x00\x02\x00ab")
            f.write(b"\x04\x00" + len(date + b"\x00\x00").to_bytes(2, "little") + b"\x14\x05" + date)
            f.write(b"\x00\x00\x00\x00")
        objs = jsonl("general", WORK, ["odd.dump"])
        notes = [o for o in objs if o["type"] == "note"]
        self.assertEqual(notes, [{"type": "note", "kind": "bad_tag", "level": "error",
                                  "text": "!!! ERROR: Bad Tag value (7)"}])
        version = next(o for o in objs if o["type"] == "version")
        self.assertEqual(version["date"], 'a"\\\x01\u00fa\u20ac</script>')


def tshark(path, *args):
    r = run([TSHARK, "-r", path, *args])
    if r.returncode != 0:
        raise AssertionError(f"tshark {args}: {r.stderr.decode(errors='replace')}")
    return r.stdout.decode()


FIELDS = ["frame.comment", "frame.cap_len", "frame.len", "frame.p2p_dir",
          "q931.disc", "q931.call_ref_flag", "q931.call_ref", "q931.message_type",
          "q931.called_party_number.digits", "q931.cause_value",
          "lapd.sapi", "lapd.tei", "lapd.control.ftype", "lapd.control.n_s", "lapd.control.n_r",
          "lapd.control.p", "lapd.control.f",
          "lapb.control.ftype", "lapb.control.n_r", "ppp.protocol",
          "x25.type", "x25.lcn", "v52.msg_type", "v5dl.ef", "_ws.col.Info"]

X25_TYPES = {"data": 0x00, "rr": 0x01, "rnr": 0x05, "rej": 0x09, "call_rq": 0x0b, "call_co": 0x0f,
             "clear_rq": 0x13, "clear_co": 0x17}
V5_TYPES = {"ESTABLISH": 0x00, "ESTABLISH_ACK": 0x01, "SIGNAL": 0x02, "SIGNAL_ACK": 0x03,
            "DISCONNECT": 0x08, "DISCONNECT_COMPLETE": 0x09}
V5_DATA_LINKS = {"PSTN": 8176, "CTRL": 8177, "BCC": 8178, "PROT": 8179, "LINK": 8180}
PPP_PROTOCOLS = {"LCP": 0xC021, "IPCP": 0x8021}


def num(v):
    return int(v, 0) if v else 0


@unittest.skipUnless(TSHARK, "tshark is not installed")
class Pcapng(unittest.TestCase):
    def check_packet(self, p, o):
        text = o["text"]
        unit = o["protocol"]
        data = bytes.fromhex(o["data"])
        head = 0 if unit == "lapd" else None  # tshark counts the frame without its pseudo-header
        # Captured length: what the dump holds; original length: the message.
        if head is not None:
            self.assertEqual(num(p["frame.cap_len"]) - head, len(data))
            self.assertEqual(num(p["frame.len"]) - head, o["size"])
        else:
            self.assertEqual(num(p["frame.len"]) - num(p["frame.cap_len"]), o["size"] - len(data))
        if unit == "q931" and "Q.931:" in text:
            m = re.search(r"PD=(\d+) CR=\d+\(0x([0-9a-f]+),(Orig|Dest)\) [^(]+\(([0-9a-f]{2})\)", text)
            self.assertIsNotNone(m, repr(text))
            self.assertEqual(num(p["q931.disc"]), int(m.group(1)))
            self.assertEqual(int(p["q931.call_ref"], 16), int(m.group(2), 16))
            self.assertEqual(p["q931.call_ref_flag"] in ("1", "True"), m.group(3) == "Dest")
            self.assertEqual(num(p["q931.message_type"]), int(m.group(4), 16))
            called = re.search(r'CalledNb\(70\):\t[^"\n]*"(\d*)"', text)
            self.assertEqual(p["q931.called_party_number.digits"], called.group(1) if called else "")
            cause = re.search(r"cause [0-9a-f ]{2}h=(\d+)", text)
            self.assertEqual(p["q931.cause_value"], cause.group(1) if cause else "")
        elif unit == "lapd":
            self.assertEqual(num(p["lapd.sapi"]), data[0] >> 2)
            i = re.fullmatch(r"I\[(\d+),(\d+)\]p(\d) tei=(\d+) ", text)
            s = re.fullmatch(r"(RR|RNR|REJ)\[(\d+)\] p(\d) tei=(\d+)\.", text)
            u = re.fullmatch(r"(\w+) p(\d) tei=(\d+)\.", text)
            if i:
                self.assertEqual(num(p["lapd.control.ftype"]), 0)
                self.assertEqual(num(p["lapd.control.n_s"]), int(i.group(1)))
                self.assertEqual(num(p["lapd.control.n_r"]), int(i.group(2)))
                self.assertEqual(num(p["lapd.control.p"]), int(i.group(3)))
                self.assertEqual(num(p["lapd.tei"]), int(i.group(4)))
            elif s:
                self.assertEqual(num(p["lapd.control.ftype"]), 1)
                self.assertIn(f"func={s.group(1)}", p["_ws.col.Info"])
                self.assertEqual(num(p["lapd.control.n_r"]), int(s.group(2)))
                self.assertEqual(num(p["lapd.control.p"]) | num(p["lapd.control.f"]), int(s.group(3)))
                self.assertEqual(num(p["lapd.tei"]), int(s.group(4)))
            else:
                self.assertIsNotNone(u, text)
                self.assertEqual(num(p["lapd.control.ftype"]), 3)
                self.assertIn(f"func={u.group(1).upper()}", p["_ws.col.Info"])
                self.assertEqual(num(p["lapd.control.p"]) | num(p["lapd.control.f"]), int(u.group(2)))
                self.assertEqual(num(p["lapd.tei"]), int(u.group(3)))
        elif unit == "lapb":
            if text.startswith("I["):
                self.assertEqual(num(p["lapb.control.ftype"]), 0)
            else:
                name = re.match(r"(\w+)", text).group(1)
                self.assertIn(f"func={name}", p["_ws.col.Info"])
        elif unit == "ppp":
            pid = re.search(r"PPP:pid=(\w+)\.", text).group(1)
            self.assertEqual(num(p["ppp.protocol"]), PPP_PROTOCOLS[pid])
        elif unit == "x25":
            m = re.fullmatch(r"(\w+)\[\d+(?:,\d+)?\] [dD][qQ][mM] gn(\d+)n(\d+)", text)
            self.assertIsNotNone(m, text)
            self.assertEqual(num(p["x25.type"]) & (0x01 if m.group(1) == "data" else 0xff),
                             X25_TYPES[m.group(1)] & (0x01 if m.group(1) == "data" else 0xff))
            self.assertEqual(num(p["x25.lcn"]), int(m.group(2)) * 256 + int(m.group(3)))
        elif unit == "v5_message":
            self.assertEqual(num(p["v52.msg_type"]), V5_TYPES[text.strip()])
        elif unit == "v5_frame":
            m = re.match(r"(?:\[EF=(\d+)\])?(\w+)\.(\w+) p(\d) ", text)
            self.assertIsNotNone(m, text)
            self.assertEqual(num(p["v5dl.ef"]), V5_DATA_LINKS[m.group(2)])
            self.assertIn(f"func={m.group(3)}", p["_ws.col.Info"])
            self.assertEqual(num(p["v52.msg_type"]), data[8])

    def test_one_packet_per_protocol_element_as_we_decode_it(self):
        for name, build, folder, args in CASES:
            with self.subTest(name):
                path = os.path.join(WORK, name + ".pcapng")
                with open(path, "wb") as f:
                    f.write(export(build, folder, args, "pcapng"))
                expert = tshark(path, "-q", "-z", "expert,warn")
                self.assertNotIn("Errors (", expert)
                self.assertNotIn("Warns (", expert)
                objs = jsonl(build, folder, args)
                carried = {o["n"]: o for o in objs if o["type"] == "element" and o.get("protocol")}
                out = tshark(path, "-T", "fields", "-E", "occurrence=f", "-E", "separator=/t",
                             *[a for f in FIELDS for a in ("-e", f)])
                packets = [dict(zip(FIELDS, line.split("\t"))) for line in out.splitlines()]
                self.assertEqual(len(packets), len(carried))
                self.assertGreater(len(packets), 0)
                units = set()
                for p in packets:
                    n = int(re.search(r" #(\d+)", p["frame.comment"]).group(1))
                    o = carried[n]
                    units.add(o["protocol"])
                    self.assertTrue(p["frame.comment"].startswith(f"{o['from']}->{o['to']} {o['primitive']} #{n}"))
                    with self.subTest(element=n):
                        self.check_packet(p, o)
                if name.startswith("mix"):
                    self.assertEqual(units, {"q931", "lapd", "lapb", "ppp", "x25"} if build == "general"
                                     else {"lapd", "v5_frame", "v5_message"})

    def test_directions_and_time_stamps(self):
        path = os.path.join(WORK, "demo-start.pcapng")
        with open(path, "wb") as f:
            f.write(export("general", EXAMPLES, ["demo.dump"], "pcapng", ["--start-time=2026-12-15T09:30:00"]))
        out = tshark(path, "-T", "fields", "-e", "frame.comment", "-e", "frame.time_epoch", "-e", "frame.p2p_dir")
        rows = [line.split("\t") for line in out.splitlines()]
        # SABME from DL down to the line, UA up from it; DL_DA_RQ down, DL_DA_IN up.
        self.assertEqual([(r[0].split(" #")[0], r[2]) for r in rows],
                         [("DL->PHD PH_DA_RQ", "0"), ("PHD->DL PH_DA_IN", "1"),
                          ("NS->DL DL_DA_RQ", "0"), ("DL->NS DL_DA_IN", "1")])
        self.assertEqual([r[1] for r in rows], ["1797327000.110000000", "1797327000.111000000",
                                                "1797327000.120000000", "1797327000.140000000"])

    def test_all_adds_every_other_element_and_record_as_text(self):
        path = os.path.join(WORK, "demo-all.pcapng")
        with open(path, "wb") as f:
            f.write(export("general", EXAMPLES, ["demo.dump"], "pcapng", ["--all"]))
        objs = jsonl("general", EXAMPLES, ["demo.dump"])
        shown = [o for o in objs if o["type"] in ("element", "empty_run", "wrap_marker", "trap", "version", "trace")]
        out = tshark(path, "-T", "fields", "-e", "frame.comment", "-e", "text")
        self.assertEqual(len(out.splitlines()), len(shown))
        text = viewer_text("general", EXAMPLES, ["demo.dump"])
        self.assertIn("[UNDECODABLE AUDIT DATA - 3 lines]", out)
        for line in out.splitlines():
            if line.startswith("alloc_msg #"):
                self.assertIn(line.split("\t")[1], text)
        self.assertEqual(tshark(path, "-q", "-z", "expert,warn").count("Warns ("), 0)


class CommandLine(unittest.TestCase):
    def test_help_and_version(self):
        r = run([EXPORT, "--help"])
        self.assertEqual(r.returncode, 0)
        self.assertIn(b"--format=pcapng|jsonl", r.stdout)
        r = run([EXPORT, "--version"])
        self.assertEqual((r.returncode, r.stdout), (0, b"audscope-export v5.14a (04 dec 2001)\n"))

    def test_failures_have_one_line_and_a_status(self):
        with open(os.path.join(WORK, "bad.cfg"), "w") as f:
            f.write("#entity X 'x' */\n")
        cases = [
            (["--format=xml", "d"], 1, b"audscope-export: unknown format 'xml' (pcapng, jsonl or html) (see --help)\n"),
            (["--format=jsonl"], 1, b"audscope-export: no dump file named (see --help)\n"),
            (["--format=jsonl", "-Cmissing.cfg", "d"], 1,
             b"audscope-export: cannot open the configuration file 'missing.cfg'\n"),
            (["--format=jsonl", "missing.dump"], 2,
             b"audscope-export: cannot open the dump 'missing.dump': No such file or directory\n"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                r = run([EXPORT, *args])
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertEqual(r.stdout, b"")
                if message is not None:
                    self.assertTrue(r.stderr.endswith(message), r.stderr)
        r = run([EXPORT, "--format=jsonl", "-Cbad.cfg", "d"])
        self.assertEqual(r.returncode, 10)
        # A dump that opens but cannot be read: the reader's message, and the
        # status of an unreadable dump.
        r = run([EXPORT, "--format=jsonl", "."])
        self.assertEqual(r.returncode, 2)
        self.assertIn(b"!!! ERROR: Error reading dump file: Is a directory", r.stderr)

    def test_output_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            r = subprocess.run([EXPORT, "--format=jsonl", "demo.dump"], cwd=EXAMPLES, stdout=full, capture_output=False,
                               stderr=subprocess.PIPE)
        self.assertEqual(r.returncode, 3)
        self.assertTrue(r.stderr.endswith(b"audscope-export: cannot write the output: No space left on device\n"))
        r = run([EXPORT, "demo.dump", "--output=/nonexistent/x.pcapng"], cwd=EXAMPLES)
        self.assertEqual(r.returncode, 3)
        self.assertIn(b"cannot open '/nonexistent/x.pcapng' for writing", r.stderr)

    def test_pcapng_is_not_written_to_a_terminal(self):
        leader, follower = pty.openpty()
        try:
            r = subprocess.run([EXPORT, "demo.dump"], cwd=EXAMPLES, stdout=follower, stderr=subprocess.PIPE)
        finally:
            os.close(follower)
            os.close(leader)
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"will not write a pcapng file to a terminal", r.stderr)

    def test_diagnostics_go_to_standard_error_only(self):
        r = run([EXPORT, "--format=jsonl", "--verbose", "-Ctarget.cfg", "target.dump"], cwd=EXAMPLES)
        self.assertEqual(r.returncode, 0)
        self.assertIn(b"#entity VAP 'o'", r.stderr)
        self.assertIn(b"#binary_file             ON //-R", r.stderr)
        for line in r.stdout.splitlines():
            strict_json(line.decode())

    def test_output_file_equals_standard_output(self):
        out = os.path.join(WORK, "demo.jsonl")
        r = run([EXPORT, "--format", "jsonl", "--output", out, "demo.dump"], cwd=EXAMPLES)
        self.assertEqual(r.returncode, 0)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), export("general", EXAMPLES, ["demo.dump"], "jsonl"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
