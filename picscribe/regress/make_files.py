#!/usr/bin/env python3
"""Writes the regression input files of this folder, each built byte by byte to show one fault.

Usage: make_files.py [FOLDER]   (default: the folder of this script)

The expected outputs (NAME.out, NAME.err) are recorded from the built program and checked by
hand; this script only makes the inputs, so that each can be read and rebuilt.
"""
import os
import struct
import sys


class Order:
    def __init__(self, big):
        self.big = big
        self.p = ">" if big else "<"

    def u16(self, v):
        return struct.pack(self.p + "H", v)

    def u32(self, v):
        return struct.pack(self.p + "I", v)

    def tiff_header(self, first=8):
        return (b"MM\0*" if self.big else b"II*\0") + self.u32(first)

    # Entries: (tag, type, count, value bytes)
    def short1(self, tag, v):
        return (tag, 3, 1, self.u16(v))

    def shorts(self, tag, vs):
        return (tag, 3, len(vs), b"".join(self.u16(v) for v in vs))

    def long1(self, tag, v):
        return (tag, 4, 1, self.u32(v))

    def rationals(self, tag, pairs):
        return (tag, 5, len(pairs), b"".join(self.u32(n) + self.u32(d) for n, d in pairs))

    @staticmethod
    def text(tag, s):
        b = s if isinstance(s, bytes) else s.encode("latin-1")
        return (tag, 2, len(b) + 1, b + b"\0")

    @staticmethod
    def raw(tag, typ, b):
        return (tag, typ, len(b), b)

    def directory(self, entries, at, next_ifd=0):
        """A directory at TIFF offset `at`, its long values right behind it."""
        d = self.u16(len(entries))
        data = b""
        data_at = at + 2 + 12 * len(entries) + 4
        for tag, typ, count, value in entries:
            d += self.u16(tag) + self.u16(typ) + self.u32(count)
            if len(value) <= 4:
                d += value + b"\0" * (4 - len(value))
            else:
                d += self.u32(data_at + len(data))
                data += value
                if len(data) % 2:
                    data += b"\0"
        return d + self.u32(next_ifd) + data


LE = Order(False)
BE = Order(True)


def jpeg(*segments):
    out = b"\xFF\xD8"
    for marker, body in segments:
        out += struct.pack(">HH", marker, len(body) + 2) + body
    out += b"\xFF\xDA" + struct.pack(">H", 8) + b"\0" * 6 + b"image data"
    return out + b"\xFF\xD9"


def exif_jpeg(tiff):
    return jpeg((0xFFE1, b"Exif\0\0" + tiff))


def camera_jpeg(o, make, model, note, exif_extra=()):
    """IFD0 (Make, Model, EXIF pointer), the EXIF directory (maker note and `exif_extra`), the note.

    `note` is a function of the note's TIFF offset giving its bytes.
    """
    def ifd0(exif_at):
        return o.directory([o.text(0x010F, make), o.text(0x0110, model), o.long1(0x8769, exif_at)], 8)

    exif_at = 8 + len(ifd0(0))

    def exif(note_at, size):
        entries = [(0x927C, 7, size, o.u32(note_at))] + list(exif_extra) + [o.short1(0xA001, 1)]
        entries.sort(key=lambda e: e[0])
        return o.directory(entries, exif_at)

    note_at = exif_at + len(exif(0, 0))
    body = note(note_at)
    return exif_jpeg(o.tiff_header() + ifd0(exif_at) + exif(note_at, len(body)) + body)


def prefixed(o, prefix, entries):
    return lambda at: prefix + o.directory(entries, at + len(prefix))


class LeTiff:
    """A little-endian TIFF whose pieces are written at chosen offsets."""

    def __init__(self):
        self.bytes = bytearray(LE.tiff_header())

    @staticmethod
    def at(tag, typ, count, offset):
        return (tag, typ, count, LE.u32(offset))

    @staticmethod
    def directory(entries, next_ifd=0):
        d = LE.u16(len(entries))
        for tag, typ, count, value in entries:
            d += LE.u16(tag) + LE.u16(typ) + LE.u32(count) + (value + b"\0" * 4)[:4]
        return d + LE.u32(next_ifd)

    def put(self, offset, data):
        if len(self.bytes) < offset + len(data):
            self.bytes.extend(b"\0" * (offset + len(data) - len(self.bytes)))
        self.bytes[offset:offset + len(data)] = data


# --- maker notes -------------------------------------------------------------------------------

def panasonic_note():
    own = [LE.short1(0x0001, 2), LE.long1(0x0023, 3), LE.shorts(0x0024, [1, 2]), LE.raw(0x4449, 7, b"last")]
    # Tags only other makers' rows know, each as three shorts: no row of any maker fits them.
    foreign = [LE.shorts(t, [7, 8, 9]) for t in
               (0x0032, 0x0034, 0x003A, 0x003E, 0x003F, 0x0047, 0x008B, 0x008D, 0x008E, 0x0090, 0x0091)]
    entries = sorted(own + foreign, key=lambda e: e[0])
    return camera_jpeg(LE, "Panasonic", "DMC-LX7", prefixed(LE, b"Panasonic\0\0\0", entries))


def pentax_note():
    entries = [
        BE.shorts(0x0009, [0, 0]),
        BE.short1(0x000A, 0),
        BE.shorts(0x001F, [1, 0]),
        BE.shorts(0x0020, [2, 0]),
        BE.shorts(0x0021, [0, 0]),
        BE.long1(0x002B, 0x01020304),
        BE.long1(0x002C, 7),
        BE.short1(0x003A, 1),
        BE.shorts(0x0202, [10, 20, 30]),
        BE.raw(0x0209, 7, b"\x01\x02\x03\x04\x05\x06"),
        BE.raw(0x020A, 7, b"\x00\x01\x02\x03"),
        BE.shorts(0x020D, [1, 2, 3]),
    ]
    return camera_jpeg(BE, "PENTAX Corporation ", "PENTAX *ist D", prefixed(BE, b"AOC\0MM", entries))


def nikon2_preview():
    def note(at):
        entries = [Order.text(0x0003, "COLOR"), Order.text(0x0004, "FINE"), BE.long1(0x0011, 0)]
        preview_at = at + len(BE.directory(entries, at))
        entries[2] = BE.long1(0x0011, preview_at)
        preview = [
            BE.short1(0x0103, 6),
            BE.rationals(0x011A, [(300, 1)]),
            BE.rationals(0x011B, [(300, 1)]),
            BE.short1(0x0128, 2),
            BE.long1(0x0201, 1234),
            BE.long1(0x0202, 5678),
        ]
        return BE.directory(entries, at) + BE.directory(preview, preview_at)
    return camera_jpeg(BE, "NIKON", "E995", note)


def ricoh_text_note():
    return camera_jpeg(BE, "RICOH      ", "Caplio RR30", lambda at: b"Rv0207;Rg1C;Bg1A;Gg40;")


def casio_2001_text():
    entries = [BE.short1(0x0001, 1), BE.short1(0x0002, 2), Order.text(0x2001, "0412ABCD")]
    return camera_jpeg(BE, "CASIO", "EX-Z750", prefixed(BE, b"", entries))


def ricoh_other_header():
    entries = [Order.text(0x0001, "Rdc"), Order.text(0x0002, "Rev2219")]
    return camera_jpeg(BE, "RICOH      ", "Caplio RR30", prefixed(BE, b"Ricoh\xCF\0\0", entries))


# A Canon note written at 300 whose value offsets still say so; `footer` names where it was
# written (8 bytes) or is empty.
CANON_WRITTEN_AT = 300
CANON_NOTE_SIZE = 146


def canon_note(values_at, footer):
    d = LeTiff.directory([
        LeTiff.at(0x0001, 3, 4, values_at + 78),
        LeTiff.at(0x0003, 3, 4, values_at + 86),
        LeTiff.at(0x0006, 2, 21, values_at + 94),
        LeTiff.at(0x0007, 2, 22, values_at + 116),
        (0x0008, 4, 1, LE.u32(1000012)),
        (0x000C, 4, 1, LE.u32(0x12345)),
    ])
    note = d + b"".join(LE.u16(v) for v in (8, 2, 0, 3, 1, 2, 3, 4))
    note += b"IMG:PowerShot X JPEG\0\0" + b"Firmware Version 1.00\0"
    return note + (footer if footer else b"\0" * 8)


def canon_tiff(note_at, note):
    t = LeTiff()
    t.put(8, LeTiff.directory([LeTiff.at(0x010F, 2, 6, 60), LeTiff.at(0x0110, 2, 18, 70),
                               (0x8769, 4, 1, LE.u32(100))]))
    t.put(60, b"Canon\0")
    t.put(70, b"Canon PowerShot X\0")
    t.put(100, LeTiff.directory([LeTiff.at(0x927C, 7, CANON_NOTE_SIZE, note_at)]))
    t.put(1200, b"\0" * 4)
    t.put(note_at, note)
    return bytes(t.bytes)


def canon_moved_with_footer():
    footer = b"II*\0" + LE.u32(CANON_WRITTEN_AT)
    return exif_jpeg(canon_tiff(CANON_WRITTEN_AT + 256, canon_note(CANON_WRITTEN_AT, footer)))


def canon_moved_without_footer():
    return exif_jpeg(canon_tiff(CANON_WRITTEN_AT + 600, canon_note(CANON_WRITTEN_AT, b"")))


def canon_value_past_end():
    """A Canon note whose last array lies beyond the end of the shortened file."""
    t = LeTiff()
    t.put(8, LeTiff.directory([LeTiff.at(0x010E, 2, 12, 400), LeTiff.at(0x010F, 2, 6, 64),
                               LeTiff.at(0x0110, 2, 18, 72), (0x8769, 4, 1, LE.u32(100))]))
    t.put(64, b"Canon\0")
    t.put(72, b"Canon PowerShot X\0")
    t.put(100, LeTiff.directory([LeTiff.at(0x927C, 7, 3000, 200)]))
    t.put(200, LeTiff.directory([LeTiff.at(0x0006, 2, 21, 300), LeTiff.at(0x0007, 2, 22, 330),
                                 (0x0008, 4, 1, LE.u32(1000012)), (0x000C, 4, 1, LE.u32(0x12345)),
                                 (0x0010, 4, 1, LE.u32(7)), LeTiff.at(0x4001, 3, 582, 1000)]))
    t.put(300, b"IMG:PowerShot X JPEG\0")
    t.put(330, b"Firmware Version 1.00\0")
    t.put(400, b"Description\0")
    return exif_jpeg(bytes(t.bytes))


# --- values ------------------------------------------------------------------------------------

def gps_fractional_minutes():
    """Minutes in 1/2^24 units with seconds beside them, as an Olympus FE230 writes them."""
    o = BE
    gps_at = 8 + len(o.directory([o.text(0x010F, "OLYMPUS"), o.long1(0x8825, 0)], 8))
    ifd0 = o.directory([o.text(0x010F, "OLYMPUS"), o.long1(0x8825, gps_at)], 8)
    gps = o.directory([
        o.raw(0x0000, 1, b"\x02\x02\x00\x00"),
        o.text(0x0001, "N"),
        o.rationals(0x0002, [(50, 1), (956301312, 16777216), (417772811, 16777216)]),
        o.text(0x0003, "E"),
        o.rationals(0x0004, [(14, 1), (25165824, 16777216), (50331648, 16777216)]),
    ], gps_at)
    return exif_jpeg(o.tiff_header() + ifd0 + gps)


def iim(record, number, value):
    return bytes([0x1C, record, number]) + struct.pack(">H", len(value)) + value


def resource(rid, data):
    r = b"8BIM" + struct.pack(">HHI", rid, 0, len(data)) + data
    return r + (b"\0" if len(r) % 2 else b"")


def iptc_utf8():
    """IPTC whose record names UTF-8 (1:90 = ESC % G); the texts come after it."""
    datasets = (iim(1, 90, b"\x1B%G") + iim(2, 0, b"\0\x04") + iim(2, 80, "Photographer\u00eds".encode())
                + iim(2, 120, "Caf\u00e9 at the harbour \u2013 dusk".encode()))
    return jpeg((0xFFED, b"Photoshop 3.0\0" + resource(0x0404, datasets)))


IPTC_DATASETS = (iim(2, 0, b"\0\x04") + iim(2, 120, b"Harbour at dusk") + iim(2, 25, b"boats")
                 + iim(2, 25, b"night"))


def tiff_photoshop_only():
    """A TIFF whose IPTC is only inside its Photoshop tag 0x8649."""
    block = resource(0x0404, IPTC_DATASETS) + resource(0x040B, b"http://example.org/")
    o = BE
    return o.tiff_header() + o.directory([o.text(0x010F, "Cam"), o.raw(0x8649, 1, block)], 8)


def eps_dos(tiff_preview):
    """A DOS EPS: its binary header, a short PostScript section and the TIFF preview."""
    postscript = b"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n%%EOF\n"
    ps_at = 30
    tiff_at = ps_at + len(postscript)
    return (b"\xC5\xD0\xD3\xC6" + LE.u32(ps_at) + LE.u32(len(postscript)) + LE.u32(0) + LE.u32(0)
            + LE.u32(tiff_at) + LE.u32(len(tiff_preview)) + b"\xFF\xFF" + postscript + tiff_preview)


def eps_dos_photoshop_only():
    """A DOS EPS whose TIFF preview holds IPTC only inside its Photoshop tag 0x8649."""
    return eps_dos(tiff_photoshop_only())


def eps_dos_preview_beyond_end():
    """A DOS EPS whose header puts its TIFF preview beyond the end of the file."""
    postscript = b"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n%%EOF\n"
    ps_at = 30
    return (b"\xC5\xD0\xD3\xC6" + LE.u32(ps_at) + LE.u32(len(postscript)) + LE.u32(0) + LE.u32(0)
            + LE.u32(4096) + LE.u32(100) + b"\xFF\xFF" + postscript)


def tiff_iptc_both_tags():
    """The same datasets in tag 0x83BB and in the Photoshop tag 0x8649 (listed first)."""
    block = resource(0x0404, IPTC_DATASETS) + resource(0x040B, b"http://example.org/")
    padded = IPTC_DATASETS + b"\0" * (-len(IPTC_DATASETS) % 4)
    o = LE
    return o.tiff_header() + o.directory([o.raw(0x8649, 1, block), (0x83BB, 4, len(padded) // 4, padded)], 8)


def user_comment_high_bytes():
    """A user comment coded ASCII that holds bytes above 0x7F, as phones write it."""
    o = LE
    exif_at = 8 + len(o.directory([o.text(0x010F, "Phone"), o.long1(0x8769, 0)], 8))
    ifd0 = o.directory([o.text(0x010F, "Phone"), o.long1(0x8769, exif_at)], 8)
    comment = b"ASCII\0\0\0" + b"b\x80\xC2\xFF caf\xE9"
    exif = o.directory([o.raw(0x9286, 7, comment)], exif_at)
    return exif_jpeg(o.tiff_header() + ifd0 + exif)


def text_tags_any_type():
    """An EXIF version written as UNDEFINED bytes with one above 0x7F, and a date taken with a
    Latin-1 letter among its digits."""
    o = LE
    exif_at = 8 + len(o.directory([o.text(0x010F, "Cam"), o.long1(0x8769, 0)], 8))
    ifd0 = o.directory([o.text(0x010F, "Cam"), o.long1(0x8769, exif_at)], 8)
    exif = o.directory([o.raw(0x9000, 7, b"02\xE90"), o.text(0x9003, b"200\xE9:05:07 10:11:12")], exif_at)
    return exif_jpeg(o.tiff_header() + ifd0 + exif)


def date_taken_cut():
    """A date taken with a character of two UTF-8 bytes where the month's second digit belongs."""
    o = LE
    exif_at = 8 + len(o.directory([o.text(0x010F, "Cam"), o.long1(0x8769, 0)], 8))
    ifd0 = o.directory([o.text(0x010F, "Cam"), o.long1(0x8769, exif_at)], 8)
    exif = o.directory([o.text(0x9003, b"2004:0\xE9:07 10:11:12")], exif_at)
    return exif_jpeg(o.tiff_header() + ifd0 + exif)


# --- Canon Raw ---------------------------------------------------------------------------------

class CrwWriter:
    """Heaps of records: each heap holds its records' data, then its directory and its offset."""

    def __init__(self, big):
        self.o = Order(big)

    def heap(self, records):
        data = bytearray()
        d = self.o.u16(len(records))
        for tag, body, kids in records:
            entry = self.o.u16(tag)
            if tag & 0xC000 == 0x4000:
                entry += (body + b"\0" * 8)[:8]
            else:
                if (tag & 0x3800) in (0x2800, 0x3000):
                    body = self.heap(kids)
                entry += self.o.u32(len(body)) + self.o.u32(len(data))
                data += body
            d += entry
        dir_at = len(data)
        return bytes(data) + d + self.o.u32(dir_at)

    def file(self, root):
        header = b"MM" if self.o.big else b"II"
        header += self.o.u32(26) + b"HEAPCCDR" + b"\0" * 12
        return header + self.heap(root)


def crw_props(w, shot_size=0x36):
    """Camera data in an arrangement other than the fixed one: records packed, in another order,
    the focal length and the serial number kept in their directory entries."""
    o = w.o
    info = o.u32(2048) + o.u32(1360) + o.u32(0x3F800000) + o.u32(90) + o.u32(8) + o.u32(24) + o.u32(0x101)
    shot = bytearray(0x36)

    def put(buf, at, v):
        buf[at:at + 2] = o.u16(v)
    put(shot, 0, 0x36)
    put(shot, 0x04, 160)      # ISO 100 in 1/32-EV steps
    put(shot, 0x0C, 0xFFE0)   # exposure compensation
    put(shot, 0x0E, 3)        # white balance
    put(shot, 0x26, 250)      # focus distance
    put(shot, 0x28, 0xFFFF)
    put(shot, 0x2A, 160)      # aperture
    put(shot, 0x2C, 96)       # shutter
    shot = bytes(shot[:shot_size])
    settings = bytearray(0x5C)
    put(settings, 0, 0x5C)
    put(settings, 0x04, 15)   # self timer
    put(settings, 0x08, 3)    # flash mode
    put(settings, 0x0A, 1)    # drive mode
    put(settings, 0x2E, 135)  # zoom
    focal = b"\0\0" + o.u16(35) + b"\0" * 4
    serial = o.u32(560123456) + b"\0" * 4
    return [
        (0x1810, info, []),
        (0x5029, focal, []),
        (0x2807, b"", [
            (0x080A, b"Canon\0Canon EOS D60" + b"\0" * 13, []),
            (0x3004, b"", [(0x580B, serial, []), (0x080B, b"Firmware Version 1.0.2".ljust(32, b"\0"), [])]),
            (0x0810, b"Jane Owner".ljust(32, b"\0"), []),
        ]),
        (0x300B, b"", [(0x102D, bytes(settings), []), (0x102A, shot, [])]),
        (0x2804, b"", [(0x0805, b"CRW file format".ljust(32, b"\0"), [])]),
    ]


def crw_file(big, shot_size=0x36):
    w = CrwWriter(big)
    props = crw_props(w, shot_size)
    return w.file([(0x2005, b"\x55" * 16, []), (0x2007, b"\xFF" * 4, []), (0x300A, b"", props)])


# --- TIFF structure ----------------------------------------------------------------------------

def first_ifd_beyond_end():
    o = LE
    return o.tiff_header(0x1000) + o.directory([o.text(0x010F, "Canon")], 8)


# --- EPS with embedded EXIF --------------------------------------------------------------------

def eps_file(block):
    s = b"%!PS-Adobe-3.0 EPSF-3.0\r%%Title: t.eps\r"
    s += b"%BeginPhotoshop: " + str(len(block)).encode() + b"\r"
    for i in range(0, len(block), 32):
        s += b"% " + block[i:i + 32].hex().upper().encode() + b"\r"
    return s + b"%EndPhotoshop\r%%EOF\r"


def segment(marker, body):
    return struct.pack(">HH", marker, len(body) + 2) + body


def photoshop_caption(text):
    ds = iim(2, 120, text)
    return segment(0xFFED, b"Photoshop 3.0\0" + resource(0x0404, ds))


EXI_APP1 = segment(0xFFE1, b"Exif\0\0MM\0\x2A\0\0\0\x08\0\0")


def exi_no_scan():
    """A JPEG that ends before its start of scan."""
    return b"\xFF\xD8" + EXI_APP1 + photoshop_caption(b"kept")


def exi_no_scan_expected():
    return b"\xFF\xD8" + EXI_APP1 + photoshop_caption(b"kept") + b"\xFF\xDA"


THUMBNAIL = b"\xFF\xD8\xFF\xDB" + bytes(range(40)) + b"\xFF\xD9"


def exif_thumbnail_jpeg(length_extra=0):
    """IFD0, then IFD1 naming a thumbnail that lies right behind it; `length_extra` more bytes
    than the file holds are claimed."""
    o = LE
    ifd0 = o.directory([o.text(0x010F, "Cam")], 8, next_ifd=0)
    ifd1_at = 8 + len(ifd0)
    ifd0 = o.directory([o.text(0x010F, "Cam")], 8, next_ifd=ifd1_at)
    thumb_at = ifd1_at + len(o.directory([o.long1(0x0201, 0), o.long1(0x0202, 0)], ifd1_at))
    ifd1 = o.directory([o.long1(0x0201, thumb_at), o.long1(0x0202, len(THUMBNAIL) + length_extra)], ifd1_at)
    return exif_jpeg(o.tiff_header() + ifd0 + ifd1 + THUMBNAIL)


def embedded_thumbnail_tags():
    """Embedded EXIF (resource 0x0422) of an EPS whose IFD1 names a thumbnail inside the block."""
    o = BE
    ifd0 = o.directory([o.short1(0x0112, 1)], 8, next_ifd=0)
    ifd1_at = 8 + len(ifd0)
    ifd0 = o.directory([o.short1(0x0112, 1)], 8, next_ifd=ifd1_at)
    ifd1 = o.directory([o.long1(0x0201, 0x40), o.long1(0x0202, 321)], ifd1_at)
    tiff = o.tiff_header() + ifd0 + ifd1
    return eps_file(resource(0x0404, iim(2, 5, b"T")) + resource(0x0422, tiff))


# --- Canon notes moved without a footer, and footers that cannot be true ------------------------

def canon_moved_no_footer(by):
    return exif_jpeg(canon_tiff(CANON_WRITTEN_AT + by, canon_note(CANON_WRITTEN_AT, b"")))


def canon_footer_wrong_offset():
    """Moved 256 bytes on; the footer names 0x1012C where the note was written at 0x12C."""
    footer = b"II*\0" + LE.u32(CANON_WRITTEN_AT + 0x10000)
    return exif_jpeg(canon_tiff(CANON_WRITTEN_AT + 256, canon_note(CANON_WRITTEN_AT, footer)))


def canon_settings_contradicted():
    """Moved 30 bytes on; the settings array's first word says 9 bytes where it holds 8."""
    note = canon_note(CANON_WRITTEN_AT, b"")
    note = note[:78] + LE.u16(9) + note[80:]
    return exif_jpeg(canon_tiff(CANON_WRITTEN_AT + 30, note))
# --- Canon Raw: the pairs in order, the zoom range in millimetres, shorter records, no block ---

def crw_with_camera_records(big, change):
    """crw_props whose camera-data records (0x300B) pass through change(tag, body, o), which
    returns the record's new body."""
    w = CrwWriter(big)
    props = crw_props(w)
    camera = next(r for r in props if r[0] == 0x300B)
    kids = [(tag, bytes(change(tag, bytearray(body), w.o)), sub) for tag, body, sub in camera[2]]
    props[props.index(camera)] = (0x300B, b"", kids)
    return w.file([(0x2005, b"\x55" * 16, []), (0x2007, b"\xFF" * 4, []), (0x300A, b"", props)])


def crw_camera_data(big, settings_size=0x5C):
    """crw_props with the pairs of a PowerShot S40 file: focus distances upper 1.42 m and lower
    1.19 m, a 7.1-21.3 mm zoom range in focal-plane units of 32 per mm; the settings record cut
    to `settings_size` bytes, as its length word says."""
    def change(tag, body, o):
        if tag == 0x102A:
            body[0x26:0x2A] = o.u16(142) + o.u16(119)
        if tag == 0x102D:
            body[0x2E:0x34] = o.u16(682) + o.u16(227) + o.u16(32)
            body = body[:settings_size]
            body[0:2] = o.u16(settings_size)
        return body
    return crw_with_camera_records(big, change)


def crw_empty_block():
    """The trailer's end word equal to its start word: an info block of no bytes."""
    f = bytearray(crw_file(False))
    f[-4:] = f[-8:-4]
    return bytes(f)
def exif_text_utf8():
    """EXIF texts written in UTF-8 (Artist, a user comment coded ASCII) beside one in Latin-1
    (Image Description, whose high bytes are no UTF-8)."""
    o = LE
    comment = b"ASCII\0\0\0" + "K\u00f6ln".encode()

    def ifd0(exif_at):
        return o.directory([o.text(0x010E, b"caf\xE9 cr\xE8me"), o.text(0x010F, "Cam"),
                            o.text(0x013B, "Photographer\u00eds Mate".encode()), o.long1(0x8769, exif_at)], 8)
    exif_at = 8 + len(ifd0(0))
    exif = o.directory([o.raw(0x9286, 7, comment)], exif_at)
    return exif_jpeg(o.tiff_header() + ifd0(exif_at) + exif)


def tiff_iptc_tag_undefined():
    """Tag 0x83BB declared UNDEFINED, as a current photo editor writes it, after a Photoshop tag
    0x8649 that holds other resources only."""
    block = resource(0x040B, b"http://example.org/")
    o = LE
    return o.tiff_header() + o.directory([o.text(0x010F, "Cam"), o.raw(0x8649, 1, block),
                                          o.raw(0x83BB, 7, IPTC_DATASETS)], 8)
def standard_dirs_foreign_tags():
    """A TIFF with old-style JPEG tables in IFD0, the related-image size some PowerShots put there,
    and a GPS position error: tags that only maker notes' rows knew."""
    o = LE
    zeros = b"\0" * 12

    def ifd0(gps_at):
        entries = [
            o.short1(0x0100, 4), o.short1(0x0101, 4), o.short1(0x0103, 6),
            o.short1(0x0200, 1), o.long1(0x0201, 0), o.long1(0x0202, 0), o.short1(0x0203, 0),
            o.shorts(0x0205, [1, 1, 1]), o.shorts(0x0206, [0, 0, 0]),
            (0x0207, 4, 3, zeros), (0x0208, 4, 3, zeros), (0x0209, 4, 3, zeros),
            o.short1(0x1001, 2272), o.short1(0x1002, 1704), o.long1(0x8825, gps_at),
        ]
        return o.directory(entries, 8)

    gps_at = 8 + len(ifd0(0))
    gps = o.directory([Order.raw(0x0000, 1, b"\2\3\0\0"), o.rationals(0x001F, [(165, 1)])], gps_at)
    return o.tiff_header() + ifd0(gps_at) + gps


PRINT_IM_BLOCK = b"PrintIM\0" + b"0300\0\0\0\1\0\1\0\0\0\0"


def nikon3_print_im():
    entries = [Order.text(0x0004, "FINE"), Order.raw(0x0E00, 7, PRINT_IM_BLOCK)]
    note = lambda at: b"Nikon\0\2\x10\0\0" + LE.tiff_header() + LE.directory(entries, 8)
    return camera_jpeg(LE, "NIKON CORPORATION", "NIKON D70", note)


def ricoh_print_im():
    entries = [Order.text(0x0001, "Rdc"), Order.raw(0x0E00, 7, PRINT_IM_BLOCK)]
    return camera_jpeg(BE, "RICOH      ", "Caplio R1", prefixed(BE, b"Ricoh\xAA\0\0", entries))
def casio_qvc_note():
    """A Casio note of the later layout: "QVC" 00, a version word, then the directory."""
    entries = [BE.shorts(0x0002, [320, 240]), BE.long1(0x0003, 26), BE.long1(0x0004, 1412), BE.short1(0x0014, 50),
               Order.text(0x3006, "New York")]
    return camera_jpeg(BE, "CASIO COMPUTER CO.,LTD ", "EX-Z3", prefixed(BE, b"QVC\0\0\0", entries))


# --- Ricoh camera information ------------------------------------------------------------------

def ricoh_camera_info(from_block_start):
    """A Ricoh note whose 0x2001 entry gives a camera-information block: "[Ricoh Camera Info]" 00,
    then a directory and its values. The Caplio RR1 counts the values' offsets from the block's
    start and writes no next-directory word; the Caplio Pro G3 counts them from the TIFF header."""
    o = BE
    info = [
        o.shorts(0x0001, [532, 314]), o.long1(0x0002, 42), Order.text(0x0004, "2001:10:23 00:00:00"),
        Order.text(0x0005, "0000:00:00 00:00:00"), o.shorts(0x0006, [12, 0]), o.rationals(0x000A, [(64, 855)]),
        o.rationals(0x000B, [(13, 33)]),
    ]

    def block(at):
        if not from_block_start:
            return b"[Ricoh Camera Info]\0" + o.directory(info, at + 20)
        # Laid out as if at 16, the values' offsets count from the block's start once the
        # next-directory word is left out.
        d = o.directory(info, 16)
        return b"[Ricoh Camera Info]\0" + d[:2 + 12 * len(info)] + d[2 + 12 * len(info) + 4:]

    def note(at):
        def own(block_at, size):
            return o.directory([Order.text(0x0001, "Rdc"), Order.text(0x0002, "Rev0104"),
                                Order.raw(0x0005, 7, b"0000000012207000"), (0x2001, 7, size, o.u32(block_at))], at + 8)

        block_at = at + 8 + len(own(0, 0))
        body = block(block_at)
        return b"Ricoh\xAA\0\0" + own(block_at, len(body)) + body

    return camera_jpeg(o, "RICOH      ", "Caplio RR1", note)


# --- maker notes in the other byte order, Canon values after a gap, notes that cannot be read ---

def fixed_directory(o, entries):
    """A directory whose entries carry their value fields as given: (tag, type, count, 4 bytes)."""
    d = o.u16(len(entries))
    for tag, typ, count, value in entries:
        d += o.u16(tag) + o.u16(typ) + o.u32(count) + value
    return d + o.u32(0)


def canon_note_in(o, values_at, footer, gap=0, padding=0):
    """canon_note in the byte order `o`: its values `gap` bytes after the directory, `padding`
    bytes after the footer (8 bytes, or none)."""
    v = values_at + gap
    note = fixed_directory(o, [(0x0001, 3, 4, o.u32(v + 78)), (0x0003, 3, 4, o.u32(v + 86)),
                               (0x0006, 2, 21, o.u32(v + 94)), (0x0007, 2, 22, o.u32(v + 116)),
                               (0x0008, 4, 1, o.u32(1000012)), (0x000C, 4, 1, o.u32(0x12345))])
    note += b"\0" * gap + b"".join(o.u16(x) for x in (8, 2, 0, 3, 1, 2, 3, 4))
    note += b"IMG:PowerShot X JPEG\0\0" + b"Firmware Version 1.00\0"
    return note + (footer if footer else b"\0" * 8) + b"\0" * padding


def canon_tiff_in(o, note_at, note):
    """canon_tiff with the file around the note in the byte order `o`."""
    t = bytearray(o.tiff_header())

    def put(at, data):
        t.extend(b"\0" * max(0, at + len(data) - len(t)))
        t[at:at + len(data)] = data

    put(8, fixed_directory(o, [(0x010F, 2, 6, o.u32(60)), (0x0110, 2, 18, o.u32(70)), (0x8769, 4, 1, o.u32(100))]))
    put(60, b"Canon\0")
    put(70, b"Canon PowerShot X\0")
    put(100, fixed_directory(o, [(0x927C, 7, len(note), o.u32(note_at))]))
    put(1200, b"\0" * 4)
    put(note_at, note)
    return bytes(t)


def canon_other_order(by, footer):
    """A little-endian Canon note in a big-endian file, moved `by` bytes, with or without its footer."""
    tail = b"II*\0" + LE.u32(CANON_WRITTEN_AT) if footer else b""
    return exif_jpeg(canon_tiff_in(BE, CANON_WRITTEN_AT + by, canon_note_in(LE, CANON_WRITTEN_AT, tail)))


def casio_qvc_other_order():
    """A big-endian Casio note of the later layout in a little-endian file."""
    entries = [BE.shorts(0x0002, [320, 240]), BE.long1(0x0003, 26), BE.long1(0x0004, 1412), BE.short1(0x0014, 50),
               Order.text(0x3006, "New York")]
    return camera_jpeg(LE, "CASIO COMPUTER CO.,LTD ", "EX-Z3", prefixed(BE, b"QVC\0\0\0", entries))


def canon_gap(footer):
    """An EOS 20D's layout: values 2 bytes after the directory, the footer (when there is one)
    before 2 bytes of padding; moved 30 bytes back."""
    tail = b"II*\0" + LE.u32(CANON_WRITTEN_AT) if footer else b""
    note = canon_note_in(LE, CANON_WRITTEN_AT, tail, gap=2, padding=2)
    return exif_jpeg(canon_tiff_in(LE, CANON_WRITTEN_AT - 30, note))


def canon_directory_unreadable():
    """A Canon note whose entry count (0xFFFF) is beyond the limit in either byte order."""
    return exif_jpeg(canon_tiff_in(LE, CANON_WRITTEN_AT, b"\xFF\xFF" + b"\0" * 40))

# --- template names ----------------------------------------------------------------------------

def tiff_sub_image():
    """A TIFF whose IFD0 is a reduced preview and whose full image is a sub-image (tag 0x014A),
    as a DNG is laid out."""
    o = LE

    def ifd0(sub_at):
        return o.directory([o.short1(0x00FE, 1), o.long1(0x0100, 256), o.long1(0x0101, 171),
                            o.text(0x010F, "Maker"), o.long1(0x014A, sub_at)], 8)

    sub_at = 8 + len(ifd0(0))
    sub = o.directory([o.short1(0x00FE, 0), o.long1(0x0100, 2016), o.long1(0x0101, 1344)], sub_at)
    return o.tiff_header() + ifd0(sub_at) + sub


def canon_custom_functions(model):
    """A Canon note with a custom-functions array: its byte length, then function << 8 | setting.
    Six entries, as fewer do not make a Canon note."""
    entries = [Order.text(0x0006, "IMG:" + model[6:] + " JPEG"), Order.text(0x0007, "Firmware Version 1.0.2"),
               LE.long1(0x0008, 1000012), Order.text(0x0009, "Owner"), LE.long1(0x000C, 0x12345),
               LE.shorts(0x000F, [0x000A, 0x0101, 0x0801, 0x0400, 0x0D00])]
    return camera_jpeg(LE, "Canon", model, prefixed(LE, b"", entries))


def nikon3_0091_0097():
    """A Nikon type 3 note holding the two neighbouring tags 0x0091 and 0x0097, of different data."""
    entries = [Order.text(0x0004, "FINE"), Order.raw(0x0091, 7, b"0210"), Order.raw(0x0097, 7, b"0209")]
    note = lambda at: b"Nikon\0\2\x10\0\0" + LE.tiff_header() + LE.directory(entries, 8)
    return camera_jpeg(LE, "NIKON CORPORATION", "NIKON D70", note)


def pentax_temperature():
    """A Pentax note with two camera temperatures (0x0047, one signed byte): 19 and -5 degrees."""
    entries = [Order.raw(0x0047, 6, b"\x13"), Order.raw(0x0047, 6, b"\xFB")]
    return camera_jpeg(BE, "PENTAX Corporation ", "PENTAX *ist D", prefixed(BE, b"AOC\0MM", entries))


def casio_qvc_moved(by):
    """A big-endian Casio "QVC" note in a little-endian file, moved by an editor that left its value
    offsets `by` bytes off: a preview that starts FF D8 (0x2000) and the firmware date (0x2001)."""
    preview = b"\xFF\xD8\xFF\xDB" + bytes(range(12)) + b"\xFF\xD9"
    entries = [BE.long1(0x0003, len(preview)), BE.short1(0x0014, 50), Order.raw(0x2000, 7, preview),
               Order.text(0x2001, "0312261829")]
    return camera_jpeg(LE, "CASIO COMPUTER CO.,LTD ", "EX-Z3",
                       lambda at: prefixed(BE, b"QVC\0\0\0", entries)(at + by))


def pentax_header_other_order():
    """A Pentax note whose header says big-endian ("AOC" 00 "MM") over a little-endian directory."""
    entries = [LE.short1(0x0001, 0), LE.shorts(0x0002, [640, 480]), LE.short1(0x0008, 1), Order.text(0x0E00, "PIM")]
    return camera_jpeg(LE, "PENTAX Corporation ", "PENTAX Optio 330", prefixed(LE, b"AOC\0MM", entries))


def ricoh_other_header_other_order():
    """The other Ricoh header over a big-endian directory, in a little-endian file."""
    entries = [Order.text(0x0001, "Rdc"), Order.text(0x0002, "Rev2219")]
    return camera_jpeg(LE, "RICOH      ", "Caplio RR30", prefixed(BE, b"Ricoh\xCF\0\0", entries))


# --- Minolta byte order, Ricoh 0x1001/0x1002 forms, the Olympus colour matrix -----------------

def minolta_little_endian():
    """A DiMAGE 5 note, little-endian like the whole file: image data size (0x0040) 1,411,440
    (70 89 15 00), thumbnail offset and length, and the camera-settings array (0x0003), whose
    words are big-endian on every camera: exposure mode 1, flash mode 2."""
    o = LE
    settings = b"".join(struct.pack(">I", v) for v in [0, 1, 2, 0, 0])
    entries = [Order.raw(0x0000, 7, b"MLT0"), Order.raw(0x0003, 7, settings), o.long1(0x0040, 1411440),
               o.long1(0x0088, 4096), o.long1(0x0089, 5260)]
    return camera_jpeg(o, "Minolta Co., Ltd.", "DiMAGE 5", prefixed(o, b"", entries))


def ricoh_1001_1002(words):
    """A Ricoh note with tags 0x1001 and 0x1002: as one 16-bit word each (later cameras), or as
    the image-information block and a 32-bit word (older ones, like the Caplio RR30)."""
    o = BE
    if words:
        forms = [o.short1(0x1001, 2), o.short1(0x1002, 1)]
    else:
        block = bytes.fromhex("08000600014020060526114848000106cc022600641eec0001010200")
        forms = [Order.raw(0x1001, 7, block), o.long1(0x1002, 932)]
    entries = [Order.text(0x0001, "Rdc"), Order.text(0x0002, "Rev2219")] + forms
    return camera_jpeg(o, "RICOH      ", "Caplio RR30", prefixed(o, b"Ricoh\xAA\0\0", entries))


def olympus_colour_matrix():
    """An Olympus note (C2500L) with its colour matrix (0x1011): nine signed numbers stored as
    SHORT, 336 -94 -2 -62 400 -82 -12 -70 338."""
    o = BE
    matrix = [v & 0xFFFF for v in [336, -94, -2, -62, 400, -82, -12, -70, 338]]
    entries = [o.short1(0x0201, 2), o.shorts(0x1011, matrix)]
    return camera_jpeg(o, "OLYMPUS OPTICAL CO.,LTD", "C2500L", prefixed(o, b"OLYMP\0\1\0", entries))


# --- EOS D30 custom functions whose count no camera wrote ------------------------------------------

def canon_custom_functions_count(count):
    """The note of canon-custom-functions-eos-d30 whose custom-functions entry states `count`
    elements, where the array's first word says five (10 bytes); the array is the note's last value.
    Behind the note, still in the EXIF block, lie words that read as custom functions 1 to 15."""
    o = LE
    model = "Canon EOS D30"
    words = [0x000A, 0x0101, 0x0801, 0x0400, 0x0D00]
    entries = [Order.text(0x0006, "IMG:" + model[6:] + " JPEG"), Order.text(0x0007, "Firmware Version 1.0.2"),
               o.long1(0x0008, 1000012), Order.text(0x0009, "Owner"), o.long1(0x000C, 0x12345),
               (0x000F, 3, count, b"".join(o.u16(w) for w in words))]
    camera = camera_jpeg(o, "Canon", model, lambda at: o.directory(entries, at))
    # The TIFF data of the EXIF segment, which ends with the note; the words go after it.
    tiff = camera[12:4 + struct.unpack(">H", camera[4:6])[0]]
    return exif_jpeg(tiff + b"".join(o.u16(f << 8 | 1) for f in range(1, 16)))


FILES = {
    "panasonic-note-foreign-tags.jpg": panasonic_note,
    "pentax-note-camera-types.jpg": pentax_note,
    "nikon2-note-preview-directory.jpg": nikon2_preview,
    "ricoh-text-note.jpg": ricoh_text_note,
    "ricoh-note-other-header.jpg": ricoh_other_header,
    "casio-note-2001-text.jpg": casio_2001_text,
    "canon-note-moved-with-footer.jpg": canon_moved_with_footer,
    "canon-note-moved-without-footer.jpg": canon_moved_without_footer,
    "canon-note-value-past-end.jpg": canon_value_past_end,
    "gps-fractional-minutes.jpg": gps_fractional_minutes,
    "iptc-named-utf8.jpg": iptc_utf8,
    "tiff-iptc-in-photoshop-tag.tif": tiff_photoshop_only,
    "tiff-iptc-in-both-tags.tif": tiff_iptc_both_tags,
    "eps-dos-iptc-in-photoshop-tag.eps": eps_dos_photoshop_only,
    "user-comment-ascii-high-bytes.jpg": user_comment_high_bytes,
    "date-taken-cut-inside-character.jpg": date_taken_cut,
    "text-tags-any-type.jpg": text_tags_any_type,
    "crw-other-layout.crw": lambda: crw_file(False),
    "crw-record-too-short.crw": lambda: crw_file(False, 0x2B),
    "tiff-first-ifd-beyond-end.tif": first_ifd_beyond_end,
    "eps-dos-preview-beyond-end.eps": eps_dos_preview_beyond_end,
    "thumbnail-extracted.jpg": exif_thumbnail_jpeg,
    "thumbnail-extracted-th.expected": lambda: THUMBNAIL,
    "thumbnail-past-end.jpg": lambda: exif_thumbnail_jpeg(4096),
    "exi-ends-before-scan.jpg": exi_no_scan,
    "exi-ends-before-scan.expected": exi_no_scan_expected,
    "eps-embedded-thumbnail-tags.eps": embedded_thumbnail_tags,
    "canon-note-moved-30-no-footer.jpg": lambda: canon_moved_no_footer(30),
    "canon-note-moved-280-no-footer.jpg": lambda: canon_moved_no_footer(280),
    "canon-note-footer-wrong-offset.jpg": canon_footer_wrong_offset,
    "canon-note-settings-contradicted.jpg": canon_settings_contradicted,
    "crw-pairs-focal-units.crw": lambda: crw_camera_data(False),
    "crw-settings-shorter.crw": lambda: crw_camera_data(False, 0x50),
    "crw-info-block-empty.crw": crw_empty_block,
    "exif-text-utf8.jpg": exif_text_utf8,
    "tiff-iptc-tag-undefined.tif": tiff_iptc_tag_undefined,
    "standard-dirs-foreign-tags.tif": standard_dirs_foreign_tags,
    "nikon3-note-print-im.jpg": nikon3_print_im,
    "ricoh-note-print-im.jpg": ricoh_print_im,
    "casio-note-qvc-layout.jpg": casio_qvc_note,
    "ricoh-camera-info-from-block-start.jpg": lambda: ricoh_camera_info(True),
    "ricoh-camera-info-from-tiff-header.jpg": lambda: ricoh_camera_info(False),
    "maker-note-order-canon-footer.jpg": lambda: canon_other_order(62, True),
    "maker-note-order-canon-no-footer.jpg": lambda: canon_other_order(-164, False),
    "maker-note-order-casio-qvc.jpg": casio_qvc_other_order,
    "canon-note-gap-footer-padding.jpg": lambda: canon_gap(True),
    "canon-note-gap-no-footer.jpg": lambda: canon_gap(False),
    "canon-note-directory-unreadable.jpg": canon_directory_unreadable,
    "template-tiff-sub-image.tif": tiff_sub_image,
    "canon-custom-functions-eos-20d.jpg": lambda: canon_custom_functions("Canon EOS 20D"),
    "canon-custom-functions-eos-d30.jpg": lambda: canon_custom_functions("Canon EOS D30"),
    "nikon3-note-0091-0097-names.jpg": nikon3_0091_0097,
    "pentax-note-signed-byte.jpg": pentax_temperature,
    "maker-note-order-casio-moved-24.jpg": lambda: casio_qvc_moved(24),
    "maker-note-order-casio-moved-far.jpg": lambda: casio_qvc_moved(4000),
    "maker-note-header-order-pentax.jpg": pentax_header_other_order,
    "ricoh-note-other-header-other-order.jpg": ricoh_other_header_other_order,
    "minolta-note-little-endian.jpg": minolta_little_endian,
    "ricoh-note-1001-1002-older-forms.jpg": lambda: ricoh_1001_1002(False),
    "ricoh-note-1001-1002-words.jpg": lambda: ricoh_1001_1002(True),
    "olympus-note-colour-matrix.jpg": olympus_colour_matrix,
    "canon-custom-functions-count-200.jpg": lambda: canon_custom_functions_count(200),
    "canon-custom-functions-count-65535.jpg": lambda: canon_custom_functions_count(65535),
}


# --- Canon 1/32-EV codes: Canon Raw ISO, aperture and compensations; the camera-settings ISO ---

def crw_ev_codes(iso, aperture, exp_comp, flash_comp, aeb_value):
    """crw_props with the shot information in Canon's 1/32-EV codes, as a PowerShot S40 or an EOS
    Digital Rebel writes them: 160 is ISO 100, 99 f/2.9, 116 f/3.6, 20 +2/3 EV."""
    def change(tag, body, o):
        if tag == 0x102A:
            for at, v in ((0x04, iso), (0x0C, exp_comp), (0x1E, flash_comp), (0x22, aeb_value), (0x2A, aperture)):
                body[at:at + 2] = o.u16(v & 0xFFFF)
        return body
    return crw_with_camera_records(False, change)


def canon_settings_iso(model, iso_item, exif_iso):
    """A Canon note whose camera settings (0x0001) hold `iso_item` as item 16, beside the EXIF ISO."""
    settings = [34] + [0] * 16
    settings[16] = iso_item
    entries = [Order.text(0x0006, "IMG:" + model[6:] + " JPEG"), Order.text(0x0007, "Firmware Version 1.0.2"),
               LE.long1(0x0008, 1000012), Order.text(0x0009, "Owner"), LE.long1(0x000C, 0x12345),
               LE.shorts(0x0001, settings)]
    return camera_jpeg(LE, "Canon", model, prefixed(LE, b"", entries), [LE.short1(0x8827, exif_iso)])


FILES.update({
    "crw-ev-codes-s40.crw": lambda: crw_ev_codes(160, 99, -20, 20, 44),
    "crw-ev-codes-rebel.crw": lambda: crw_ev_codes(192, 116, 12, -44, 3),
    "canon-iso-speed-flagged.jpg": lambda: canon_settings_iso("Canon EOS 450D", 0x4000 + 100, 100),
    "canon-iso-speed-not-here.jpg": lambda: canon_settings_iso("Canon EOS 40D", 32767, 400),
})


def canon_body_number(model, number, model_code):
    """A Canon note whose camera body number (0x000C) is `number`, beside the camera's model code."""
    entries = [Order.text(0x0006, "IMG:" + model[6:] + " JPEG"), Order.text(0x0007, "Firmware Version 1.0.2"),
               LE.long1(0x0008, 1000012), Order.text(0x0009, "Owner"), LE.long1(0x000C, number),
               LE.long1(0x0010, model_code)]
    return camera_jpeg(LE, "Canon", model, prefixed(LE, b"", entries))


def crw_focal_length_used(used):
    """crw_camera_data (focal-plane units of 32 per mm) whose focal length used, kept in its
    directory entry (0x5029), is `used` in those units."""
    f = bytearray(crw_camera_data(False))
    entry = LE.u16(0x5029) + b"\0\0" + LE.u16(35)
    at = f.index(entry)
    f[at + 4:at + 6] = LE.u16(used)
    return bytes(f)


def crw_shutter_code(code):
    """crw_props whose shot information holds the shutter speed code `code` (1/32 EV, signed)."""
    def change(tag, body, o):
        if tag == 0x102A:
            body[0x2C:0x2E] = o.u16(code & 0xFFFF)
        return body
    return crw_with_camera_records(False, change)


# --- Canon serial numbers, Canon Raw focal length and shutter codes, the Canon ISO Speed edges ---

FILES.update({
    "canon-body-number-eos-d30.jpg": lambda: canon_body_number("Canon EOS D30", 0x00123039, 0x01140000),
    "canon-body-number-eos-1d.jpg": lambda: canon_body_number("Canon EOS-1D Mark III", 500292, 0x80000169),
    "canon-body-number-eos-20d.jpg": lambda: canon_body_number("Canon EOS 20D", 1731000068, 0x80000175),
    "canon-iso-speed-zero.jpg": lambda: canon_settings_iso("Canon EOS 450D", 0x4000, 100),
    "canon-iso-speed-top-bit.jpg": lambda: canon_settings_iso("Canon EOS 450D", 0xFFFF, 100),
    "crw-focal-length-used.crw": lambda: crw_focal_length_used(227),
    "crw-shutter-code-03e0.crw": lambda: crw_shutter_code(0x03E0),
    "crw-shutter-code-8000.crw": lambda: crw_shutter_code(0x8000),
    "crw-shutter-code-8001.crw": lambda: crw_shutter_code(0x8001),
    "crw-shutter-code-f038.crw": lambda: crw_shutter_code(0xF038),
})


# --- Minolta image sizes and worked-out settings, Olympus SX qualities, Panasonic focus areas ---

# Camera-settings words of a DiMAGE 7 shot, items 1 to 39 (item i is word i - 1): aperture
# priority, flash off, size 0 (full), fine; APEX 5, 1.5, 6; 41.4 mm at 2 m; 2002/06/01 12:37:27;
# f/3.4 widest; white balance 2.82, 2.00, 2.46; camera model 0 (DiMAGE 7); interval mode 1.
MINOLTA_SETTINGS = [0, 1, 4, 0, 0, 2, 0, 0, 48, 60, 56, 0, 0, 6, 0, 0, 0, 0, 10590, 2000, 0, 0x07D20601,
                    0x000C251B, 36, 0, 0, 1, 32, 383, 256, 332, 3, 3, 1, 0, 6, 0, 0, 1]


def minolta_settings(model, tag, words, o=BE, word_order=">"):
    """A Minolta note holding one camera-settings array (`tag`) of 32-bit words, written in
    `word_order` (the cameras write big-endian words in notes of either order)."""
    settings = b"".join(struct.pack(word_order + "I", v) for v in words)
    entries = [Order.raw(0x0000, 7, b"MLT0"), Order.raw(tag, 7, settings)]
    return camera_jpeg(o, "Minolta Co., Ltd.", model, prefixed(o, b"", entries))


def olympus_camera_type(camera_type, quality):
    """An Olympus note with JPEG quality (0x0201) `quality` and, after it, camera type (0x0207)."""
    o = BE
    entries = [o.short1(0x0201, quality), o.short1(0x0202, 0), Order.text(0x0207, camera_type),
               Order.raw(0x0209, 7, b"OLYMPUS DIGITAL CAMERA\0")]
    return camera_jpeg(o, "OLYMPUS OPTICAL CO.,LTD", "C4040Z", prefixed(o, b"OLYMP\0\1\0", entries))


def panasonic_spot_mode(pair):
    """A Panasonic note whose 0x000F holds the two bytes `pair`."""
    o = LE
    entries = [o.short1(0x0001, 2), Order.raw(0x000F, 1, bytes(pair))]
    return camera_jpeg(o, "Panasonic", "DMC-FZ30", prefixed(o, b"Panasonic\0\0\0", entries))


FILES.update({
    "minolta-settings-39-words.jpg": lambda: minolta_settings("DiMAGE 7", 0x0001, MINOLTA_SETTINGS),
    "minolta-settings-s404-43-words.jpg": lambda: minolta_settings(
        "DiMAGE S404", 0x0003, MINOLTA_SETTINGS[:37] + [3, 0, 0, 0, 3, 5], LE),
    "minolta-settings-words-reversed.jpg": lambda: minolta_settings(
        "DiMAGE 7", 0x0001, MINOLTA_SETTINGS, BE, "<"),
    "olympus-note-sx756-quality.jpg": lambda: olympus_camera_type("SX756", 1),
    "olympus-note-sx151-quality.jpg": lambda: olympus_camera_type("SX151", 1),
    "panasonic-note-spot-mode-0-1.jpg": lambda: panasonic_spot_mode((0, 1)),
    "panasonic-note-spot-mode-16-0.jpg": lambda: panasonic_spot_mode((16, 0)),
})


# --- EOS D30 custom functions past the note's stated length ------------------------------------

def canon_custom_functions_overhang(by):
    """An EOS D30 note whose custom functions (the note's last value: the length word 28, then
    functions 1 to 13) run `by` bytes past the size the note's entry states, as the camera writes it."""
    o = LE
    model = "Canon EOS D30"
    words = [28] + [f << 8 | (f % 2) for f in range(1, 14)]
    entries = [Order.text(0x0006, "IMG:" + model[6:] + " JPEG"), Order.text(0x0007, "Firmware Version 1.0.2"),
               o.long1(0x0008, 1000012), Order.text(0x0009, "Owner"), o.long1(0x000C, 0x12345),
               o.shorts(0x000F, words)]
    camera = bytearray(camera_jpeg(o, "Canon", model, lambda at: o.directory(entries, at)))
    entry = camera.index(o.u16(0x927C) + o.u16(7))
    size = struct.unpack("<I", camera[entry + 4:entry + 8])[0]
    camera[entry + 4:entry + 8] = o.u32(size - by)
    return bytes(camera)


FILES.update({
    "canon-custom-functions-past-note-size.jpg": lambda: canon_custom_functions_overhang(4),
})


# --- Bytes a terminal acts on, stored in texts ----------------------------------------------------

def control_bytes_in_text():
    """A Model holding what makes a terminal act: ESC sequences that clear the screen, set the
    window title and recolour, BEL, BS, DEL and 0x9B (CSI, read as Latin-1); an IPTC caption with
    ESC and BEL, in a Photoshop resource whose name holds ESC too."""
    o = LE
    model = b"EVIL\x1b[2J\x1b]0;owned\x07\x08\x7f\x9b31mCAM"
    tiff = o.tiff_header() + o.directory([o.text(0x010F, "Quindle"), o.text(0x0110, model)], 8)
    datasets = iim(2, 0, b"\0\x04") + iim(2, 120, b"Harbour\x1b[31m red\x07 at dusk")
    block = named_resource(0x0404, b"IPTC\x1b[5m", datasets) + named_resource(0x2710, b"Print\x1b[0m", b"\0\0")
    return jpeg((0xFFE1, b"Exif\0\0" + tiff), (0xFFED, b"Photoshop 3.0\0" + block))


def named_resource(rid, name, data):
    r = b"8BIM" + struct.pack(">H", rid) + bytes([len(name)]) + name
    r += b"\0" * (len(r) % 2) + struct.pack(">I", len(data)) + data
    return r + (b"\0" if len(r) % 2 else b"")


FILES.update({
    "control-bytes-in-text.jpg": control_bytes_in_text,
})


def joined_text_fields():
    """A Make that ends in C2 and a Model that begins with 9B: copied as they stand (code page
    UNKNOWN) and written one after the other, they make C2 9B, a CSI in UTF-8. IFD1 names a
    thumbnail, for a name template that joins them."""
    o = LE
    texts = [o.text(0x010F, b"Quindle\xc2"), o.text(0x0110, b"\x9b" b"2JCam")]
    ifd1_at = 8 + len(o.directory(texts, 8))
    ifd0 = o.directory(texts, 8, next_ifd=ifd1_at)
    thumb_at = ifd1_at + len(o.directory([o.long1(0x0201, 0), o.long1(0x0202, 0)], ifd1_at))
    ifd1 = o.directory([o.long1(0x0201, thumb_at), o.long1(0x0202, len(THUMBNAIL))], ifd1_at)
    return exif_jpeg(o.tiff_header() + ifd0 + ifd1 + THUMBNAIL)


def iptc_mac_roman():
    """IPTC texts in Mac Roman, as a Mac writer leaves them: a By-line with 0x9F (u with
    diaeresis; U+009F, a C1 control, read as Latin-1), a caption with 0x8E (e acute), an Image URL
    resource with 0x9F, and resources named with 0x8A (a umlaut)."""
    datasets = iim(2, 0, b"\0\x04") + iim(2, 80, b"J\x9frgen M\x9fller") + iim(2, 120, b"Caf\x8e at dusk")
    block = (named_resource(0x0404, b"IPTC \x8altere", datasets)
             + named_resource(0x040B, b"", b"http://example.org/m\x9fller")
             + named_resource(0x2710, b"Druck \x8a", b"\0\0"))
    return jpeg((0xFFED, b"Photoshop 3.0\0" + block))


def shift_jis_texts():
    """Texts as a Shift-JIS console would read them: a Model holding a lone 0x80 (U+0080 in code
    page 932) between a pair whose trail byte is 0x80 (0x81 0x80, a multiplication sign) and the
    hiragana a (0x82 0xA0); the same in an IPTC caption, in a resource whose name holds 0x80."""
    o = LE
    text = b"\x82\xa0\x81\x80\x80[2J\x82\xa0"
    tiff = o.tiff_header() + o.directory([o.text(0x010F, "Quindle"), o.text(0x0110, text)], 8)
    datasets = iim(2, 0, b"\0\x04") + iim(2, 120, text)
    block = named_resource(0x0404, b"\x80[5m", datasets)
    return jpeg((0xFFE1, b"Exif\0\0" + tiff), (0xFFED, b"Photoshop 3.0\0" + block))


FILES.update({
    "joined-text-fields.jpg": joined_text_fields,
    "iptc-mac-roman.jpg": iptc_mac_roman,
    "shift-jis-texts.jpg": shift_jis_texts,
})


# --- Canon Raw exposure mode and EOS serial numbers, APEX values with no camera value ----------

def crw_camera(model, serial, exposure_mode):
    """crw_props of the camera `model` with the serial number `serial`, whose settings record
    holds the exposure mode `exposure_mode` (0 easy shooting, 1 Program, 2 Tv, 3 Av, 4 Manual,
    5 A-DEP) at word 20 (offset 0x28)."""
    w = CrwWriter(False)
    o = w.o
    props = crw_props(w)
    identity = next(r for r in props if r[0] == 0x2807)
    details = next(r for r in identity[2] if r[0] == 0x3004)
    kids = [(0x080A, ("Canon\0" + model).encode("latin-1").ljust(32, b"\0"), []),
            (0x3004, b"", [(0x580B, o.u32(serial) + b"\0" * 4, [])] + details[2][1:])] + identity[2][2:]
    props[props.index(identity)] = (0x2807, b"", kids)
    camera = next(r for r in props if r[0] == 0x300B)
    settings = bytearray(next(r for r in camera[2] if r[0] == 0x102D)[1])
    settings[0x28:0x2A] = o.u16(exposure_mode)
    camera_kids = [(t, bytes(settings) if t == 0x102D else b, k) for t, b, k in camera[2]]
    props[props.index(camera)] = (0x300B, b"", camera_kids)
    return w.file([(0x2005, b"\x55" * 16, []), (0x2007, b"\xFF" * 4, []), (0x300A, b"", props)])


def apex_values(shutter, aperture, max_aperture):
    """A Canon camera JPEG whose EXIF directory holds Shutter Speed Value (signed), Aperture Value
    and Max Aperture Value as the rationals given (numerator, denominator)."""
    o = LE
    shutter_entry = (0x9201, 10, 1, struct.pack("<iI", *shutter))
    extra = [shutter_entry, o.rationals(0x9202, [aperture]), o.rationals(0x9205, [max_aperture])]
    note = prefixed(o, b"", [Order.text(0x0006, "IMG:PowerShot S40 JPEG")])
    return camera_jpeg(o, "Canon", "Canon PowerShot S40", note, extra)


FILES.update({
    "crw-creative-mode-program.crw": lambda: crw_camera("Canon PowerShot S40", 1390234, 1),
    "crw-serial-eos-d30.crw": lambda: crw_camera("Canon EOS D30", 0x00123039, 3),
    "crw-serial-eos-300d.crw": lambda: crw_camera("Canon EOS 300D DIGITAL", 560018150, 5),
    # INT32_MIN, as a real camera stored it; an f-number of 2^(2^31) and one of 302 digits
    "apex-values-out-of-range.jpg": lambda: apex_values((-2147483648, 1), (0xFFFFFFFF, 1), (2000, 1)),
    # 1/2^64, no quotient at all, a quotient past the end of the double range
    "apex-values-no-quotient.jpg": lambda: apex_values((64, 1), (0, 0), (7, 0)),
    "apex-values-past-double.jpg": lambda: apex_values((1100, 1), (0xFFFFFFFF, 2), (58, 1)),
})


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in FILES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
