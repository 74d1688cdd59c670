// Groups, makers, data types and the lookups over the field-definition table.
#include "exif_fields.h"

#include "exif_charset.h"
#include "exif_tables.h"
#include "exif_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// Indexed by exif_group. The last entry is the one exif_group_name returns for any group out of
// range. Trailing spaces in some names are part of the text returned.
const char* const exif_group_names[EXIF_GROUP_COUNT] = {
    "Camera   ",
    "Camera (Embedded)",
    "Image    ",
    "Thumbnail",
    "Thumbnail (Embedded)",
    "InterOp  ",
    "Maker Note (Olympus Type 1)",
    "Maker Note (Olympus Type 2)",
    "Maker Note (Nikon Type 1)",
    "Maker Note (Nikon Type 2)",
    "Maker Note (Casio)",
    "Maker Note (Canon)",
    "Maker Note (Canon PowerShot S100)",
    "Maker Note (Canon EOS D30)",
    "Maker Note (Olympus Type 3)",
    "Maker Note (FujiFilm)",
    "GPS",
    "Maker Note (Minolta)",
    "Maker Note (Nikon Type 3)",
    "TIFF Image ",
    "TIFF Image 1",
    "TIFF Image 2",
    "TIFF Image 3",
    "TIFF Image 1-0",
    "TIFF Image 1-1",
    "TIFF Image 1-2",
    "TIFF Image 1-3",
    "TIFF Image 1-4",
    "Maker Note (Epson)",
    "Maker Note (Pentax)",
    "Canon Raw",
    "Maker Note (Panasonic)",
    "TIFF Image 1-5",
    "TIFF Image 1-6",
    "Nikon Thumbnail",
    "Maker Note (Ricoh)",
    "Maker Note (Ricoh Camera Info)",
    "TIFF Image 1-7",
    "TIFF Image 1-8",
    "Ricoh Custom Fields",
    "Unknown  ",
};

const char* exif_group_name(exif_group group)
{
    // Negative and too-large values both map to the Unknown entry, so callers may pass any group
    // value without checking its bounds.
    if (group < 0 || group >= EXIF_GROUP_COUNT)
        return exif_group_names[EXIF_GROUP_UNKNOWN];
    return exif_group_names[group];
}

namespace {
// Tags of the entries that point to sub-directories. The rules below pick a directory's group from
// the tag that led to it.
constexpr std::int32_t kSubIfds = 0x014A;
constexpr std::int32_t kExifIfd = 0x8769;
constexpr std::int32_t kGpsIfd = 0x8825;
constexpr std::int32_t kInteropIfd = 0xA005;
constexpr std::int32_t kMakerNote = 0x927C;
constexpr std::int32_t kNikonThumbnail = 0x0011;
constexpr std::int32_t kRicohCameraInfo = 0x2001;
// A rule for directories of every maker.
constexpr exif_maker_id kAnyMaker = EXIF_MAKER_GENERIC;
} // namespace

// parent tag, directory sequence, maker (kAnyMaker: any), group
const exif_group_rule exif_group_rules[] = {
    {EXIF_PARENT_IFD0, 0, kAnyMaker, EXIF_GROUP_CAMERA},
    {EXIF_PARENT_IFD0, 1, kAnyMaker, EXIF_GROUP_THUMBNAIL},
    {EXIF_PARENT_IFD0, 2, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_2},
    {EXIF_PARENT_IFD0, 3, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_3},
    {EXIF_PARENT_TIFF_FILE, 0, kAnyMaker, EXIF_GROUP_TIFF_IMAGE},
    {EXIF_PARENT_TIFF_FILE, 1, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1},
    {EXIF_PARENT_EMBEDDED, 0, kAnyMaker, EXIF_GROUP_CAMERA_EMBEDDED},
    {EXIF_PARENT_EMBEDDED, 1, kAnyMaker, EXIF_GROUP_THUMBNAIL_EMBEDDED},
    {kExifIfd, 0, kAnyMaker, EXIF_GROUP_IMAGE},
    {kInteropIfd, 0, kAnyMaker, EXIF_GROUP_INTEROP},
    {kGpsIfd, 0, kAnyMaker, EXIF_GROUP_GPS},
    {kNikonThumbnail, 0, kAnyMaker, EXIF_GROUP_NIKON_THUMBNAIL},
    {kSubIfds, 0, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_0},
    {kSubIfds, 1, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_1},
    {kSubIfds, 2, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_2},
    {kSubIfds, 3, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_3},
    {kSubIfds, 4, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_4},
    {kSubIfds, 5, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_5},
    {kSubIfds, 6, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_6},
    {kSubIfds, 7, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_7},
    {kSubIfds, 8, kAnyMaker, EXIF_GROUP_TIFF_IMAGE_1_8},
    {kMakerNote, 0, EXIF_MAKER_CANON, EXIF_GROUP_CANON},
    {kMakerNote, 0, EXIF_MAKER_FUJIFILM, EXIF_GROUP_FUJIFILM},
    {kMakerNote, 0, EXIF_MAKER_PENTAX, EXIF_GROUP_PENTAX},
    {kMakerNote, 0, EXIF_MAKER_PENTAX_UNPADDED, EXIF_GROUP_PENTAX},
    {kMakerNote, 0, EXIF_MAKER_PENTAX_II, EXIF_GROUP_PENTAX},
    {kMakerNote, 0, EXIF_MAKER_PENTAX_MM, EXIF_GROUP_PENTAX},
    {kMakerNote, 0, EXIF_MAKER_EPSON, EXIF_GROUP_EPSON},
    {kMakerNote, 0, EXIF_MAKER_OLYMPUS_C920Z, EXIF_GROUP_OLYMPUS_1},
    {kMakerNote, 0, EXIF_MAKER_OLYMPUS_E20, EXIF_GROUP_OLYMPUS_2},
    {kMakerNote, 0, EXIF_MAKER_OLYMPUS_E10, EXIF_GROUP_OLYMPUS_2},
    {kMakerNote, 0, EXIF_MAKER_OLYMPUS_CORPORATION, EXIF_GROUP_OLYMPUS_2},
    {kMakerNote, 0, EXIF_MAKER_OLYMPUS_OPTICAL, EXIF_GROUP_OLYMPUS_3},
    {kMakerNote, 0, EXIF_MAKER_CASIO_QV2000UX, EXIF_GROUP_CASIO},
    {kMakerNote, 0, EXIF_MAKER_CASIO_QV8000SX, EXIF_GROUP_CASIO},
    {kMakerNote, 0, EXIF_MAKER_CASIO_QV3500EX, EXIF_GROUP_CASIO},
    {kMakerNote, 0, EXIF_MAKER_CASIO, EXIF_GROUP_CASIO},
    {kMakerNote, 0, EXIF_MAKER_CASIO_COMPUTER, EXIF_GROUP_CASIO},
    {kMakerNote, 0, EXIF_MAKER_MINOLTA_DIMAGE_5, EXIF_GROUP_MINOLTA},
    {kMakerNote, 0, EXIF_MAKER_MINOLTA_DIMAGE_7HI, EXIF_GROUP_MINOLTA},
    {kMakerNote, 0, EXIF_MAKER_KONICA_MINOLTA, EXIF_GROUP_MINOLTA},
    {kMakerNote, 0, EXIF_MAKER_MINOLTA, EXIF_GROUP_MINOLTA},
    {kMakerNote, 0, EXIF_MAKER_NIKON_E5000, EXIF_GROUP_NIKON_3},
    {kMakerNote, 0, EXIF_MAKER_NIKON_D1, EXIF_GROUP_NIKON_3},
    {kMakerNote, 0, EXIF_MAKER_NIKON_D1H, EXIF_GROUP_NIKON_3},
    {kMakerNote, 0, EXIF_MAKER_NIKON_D1X, EXIF_GROUP_NIKON_3},
    {kMakerNote, 0, EXIF_MAKER_NIKON_TYPE_3, EXIF_GROUP_NIKON_3},
    {kMakerNote, 0, EXIF_MAKER_NIKON_TYPE_3B, EXIF_GROUP_NIKON_3},
    {kMakerNote, 0, EXIF_MAKER_NIKON, EXIF_GROUP_NIKON_2},
    {kMakerNote, 0, EXIF_MAKER_NIKON_CORPORATION, EXIF_GROUP_NIKON_2},
    {kMakerNote, 0, EXIF_MAKER_NIKON_TYPE_1, EXIF_GROUP_NIKON_1},
    {kMakerNote, 0, EXIF_MAKER_PANASONIC, EXIF_GROUP_PANASONIC},
    {kMakerNote, 0, EXIF_MAKER_RICOH, EXIF_GROUP_RICOH},
    {kRicohCameraInfo, 0, EXIF_MAKER_RICOH, EXIF_GROUP_RICOH_CAMERA_INFO},
    {0, 99, kAnyMaker, EXIF_GROUP_UNKNOWN},
};
// The header's rule count must equal this table's length, closing {0, 99} row included, or the
// build fails.
static_assert(std::size(exif_group_rules) == EXIF_GROUP_RULE_COUNT);

// Scans the rules for the parent tag and directory index. A rule for the exact maker returns at
// once; a rule for any maker is only remembered, so a maker-specific rule wins wherever it sits.
// Example: kMakerNote, seq 0, EXIF_MAKER_CANON gives EXIF_GROUP_CANON. No kMakerNote rule is for
// any maker, so a maker none of them names gives EXIF_GROUP_UNKNOWN.
exif_group exif_resolve_group(std::int32_t parent_tag, std::uint32_t seq, std::int32_t maker_id)
{
    // Only the low 16 bits index the directory; for sub-directory arrays the high half holds the
    // count. Example: seq 0x00030002 under kSubIfds resolves as index 2, which is
    // EXIF_GROUP_TIFF_IMAGE_1_2.
    const std::uint32_t index = seq & 0xFFFFu;
    const exif_group_rule* any_maker = nullptr;
    // The scan stops at the closing Unknown rule, so that rule never matches.
    for (const exif_group_rule* r = exif_group_rules; r->group != EXIF_GROUP_UNKNOWN; ++r) {
        if (r->parent_tag != parent_tag || r->seq != index)
            continue;
        if (r->maker_id == maker_id)
            return r->group;
        // Kept as a fallback, in case a rule for the exact maker comes later in the table.
        if (r->maker_id == kAnyMaker)
            any_maker = r;
    }
    return any_maker != nullptr ? any_maker->group : EXIF_GROUP_UNKNOWN;
}

std::int16_t exif_group_parent_tag(exif_group group)
{
    // Returns the parent of the first rule in table order. A group with several rules, such as
    // EXIF_GROUP_PENTAX, reports its first rule's parent. EXIF_GROUP_UNKNOWN, and any group no
    // rule names, gives -1.
    for (const exif_group_rule* r = exif_group_rules; r->group != EXIF_GROUP_UNKNOWN; ++r) {
        if (r->group == group)
            return static_cast<std::int16_t>(r->parent_tag & 0xFFFF);
    }
    return -1;
}

namespace {
// The bytes a maker note must start with for its layout. maker() stores each array's address and
// length in exif_makers.
constexpr std::uint8_t kFujiPrefix[] = {0x46, 0x55, 0x4A, 0x49, 0x46, 0x49, 0x4C, 0x4D, 0x0C, 0x00, 0x00, 0x00};
constexpr std::uint8_t kPentaxPrefix[] = {0x41, 0x4F, 0x43, 0x00, 0x00, 0x00};
constexpr std::uint8_t kPentaxIIPrefix[] = {0x41, 0x4F, 0x43, 0x00, 0x49, 0x49};
constexpr std::uint8_t kPentaxMMPrefix[] = {0x41, 0x4F, 0x43, 0x00, 0x4D, 0x4D};
constexpr std::uint8_t kEpsonPrefix[] = {0x45, 0x50, 0x53, 0x4F, 0x4E, 0x00, 0x01, 0x00};
constexpr std::uint8_t kOlympus1Prefix[] = {0x4F, 0x4C, 0x59, 0x4D, 0x50, 0x00, 0x01, 0x00};
constexpr std::uint8_t kOlympus2Prefix[] = {0x4F, 0x4C, 0x59, 0x4D, 0x50, 0x00, 0x02, 0x00};
constexpr std::uint8_t kCasioPrefix[] = {0x51, 0x56, 0x43, 0x00, 0x00, 0x00};
constexpr std::uint8_t kNikon1Prefix[] = {0x4E, 0x69, 0x6B, 0x6F, 0x6E, 0x00, 0x01, 0x00};
constexpr std::uint8_t kNikon3Prefix[] = {0x4E, 0x69, 0x6B, 0x6F, 0x6E, 0x00, 0x02, 0x00, 0x00, 0x00};
constexpr std::uint8_t kNikon3bPrefix[] = {0x4E, 0x69, 0x6B, 0x6F, 0x6E, 0x00, 0x02, 0x10, 0x00, 0x00};
constexpr std::uint8_t kPanasonicPrefix[] = {0x50, 0x61, 0x6E, 0x61, 0x73, 0x6F, 0x6E, 0x69, 0x63, 0x00, 0x00, 0x00};
constexpr std::uint8_t kRicohPrefix[] = {0x52, 0x69, 0x63, 0x6F, 0x68, 0xAA, 0x00, 0x00};

// The Pentax and Nikon notes whose Make names no single form: their first bytes tell.
constexpr exif_maker_id kPentaxFormIds[] = {EXIF_MAKER_PENTAX, EXIF_MAKER_PENTAX_UNPADDED, EXIF_MAKER_PENTAX_II,
                                            EXIF_MAKER_PENTAX_MM};
// Lists the four Pentax kinds, which the note's first bytes choose among, together with the
// warning text for a note that fits none of them.
constexpr exif_note_forms kPentaxForms{
    kPentaxFormIds, static_cast<std::int32_t>(std::size(kPentaxFormIds)), "",
    "Warning: Unrecognised Pentax Maker Note format. Maker note will not be interpretted\n"};
constexpr exif_maker_id kNikonFormIds[] = {EXIF_MAKER_NIKON_TYPE_1, EXIF_MAKER_NIKON_TYPE_3, EXIF_MAKER_NIKON_TYPE_3B};
constexpr exif_note_forms kNikonForms{
    kNikonFormIds, static_cast<std::int32_t>(std::size(kNikonFormIds)), "Nikon",
    "Warning: Unrecognised Nikon Maker Note format. Maker note will not be interpretted\n"};
// A Casio note that begins "QVC" 00 and a version word is of the later layout whatever the Make;
// every other note keeps the Make's layout.
constexpr exif_maker_id kCasioFormIds[] = {EXIF_MAKER_CASIO_COMPUTER};
// Holds only the later Casio kind, and no texts.
constexpr exif_note_forms kCasioForms{kCasioFormIds, static_cast<std::int32_t>(std::size(kCasioFormIds)), nullptr,
                                      nullptr};

// One form of maker note: directory or not, where its offsets count from, its byte order, the
// bytes that begin it and how the walker tells it.
struct note_layout {
    // Whether the note holds a directory to walk at all. Only kNoDirectory sets it false.
    bool has_ifd;
    exif_note_offsets offsets;
    exif_note_byte_order order;
    std::span<const std::uint8_t> prefix;
    // How the note is recognised: by prefix, unless a layout names another check.
    exif_note_check check = EXIF_NOTE_CHECK_PREFIX;
    // Set only by the layouts that use EXIF_NOTE_CHECK_FORMS.
    const exif_note_forms* forms = nullptr;
    // Only kCanonNote sets this. It reaches the maker row as a byte.
    bool may_move = false;
    // Only kCasioQvcNote clears this, since the group's rows name none of its tags.
    bool group_rows = true;
};

// Layout for notes that are not walked: no directory, no offsets, no prefix.
constexpr note_layout kNoDirectory{false, EXIF_NOTE_NO_IFD, EXIF_NOTE_ORDER_AS_FILE, {}};
// A directory at the note's first byte, offsets from the file's TIFF header.
constexpr note_layout kBareDirectory{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, {}};
constexpr note_layout kCanonNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, {}, EXIF_NOTE_CHECK_ENTRIES,
                                 nullptr, true};
// Fixed little-endian, with offsets counted from the note itself, unlike the layouts that follow
// the file's byte order and count from the TIFF header.
constexpr note_layout kFujiNote{true, EXIF_NOTE_FROM_NOTE, EXIF_NOTE_LITTLE_ENDIAN, kFujiPrefix};
constexpr note_layout kPentaxNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kPentaxPrefix};
constexpr note_layout kPentaxAnyNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kPentaxPrefix,
                                     EXIF_NOTE_CHECK_FORMS, &kPentaxForms};
// The byte order is fixed by the layout; the matching prefix picks between this layout and the
// big-endian one that follows.
constexpr note_layout kPentaxIINote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_LITTLE_ENDIAN, kPentaxIIPrefix};
constexpr note_layout kPentaxMMNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_BIG_ENDIAN, kPentaxMMPrefix};
constexpr note_layout kEpsonNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kEpsonPrefix};
constexpr note_layout kOlympus1Note{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kOlympus1Prefix};
constexpr note_layout kOlympus2Note{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kOlympus2Prefix};
// The first Casio layout: a directory at the note's first byte, named by the group's rows.
constexpr note_layout kCasioNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, {}, EXIF_NOTE_CHECK_FORMS,
                                 &kCasioForms};
// The later one ("QVC" 00, version word, directory) numbers its tags otherwise: the group's rows
// name none of them.
constexpr note_layout kCasioQvcNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kCasioPrefix,
                                    EXIF_NOTE_CHECK_PREFIX, nullptr, false, false};
constexpr note_layout kNikonAnyNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, {}, EXIF_NOTE_CHECK_FORMS,
                                    &kNikonForms};
constexpr note_layout kNikon1Note{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kNikon1Prefix};
// Offsets count from a header of the note's own, not from the file's TIFF header; the same holds
// for the next layout.
constexpr note_layout kNikon3Note{true, EXIF_NOTE_OWN_HEADER, EXIF_NOTE_ORDER_AS_FILE, kNikon3Prefix};
constexpr note_layout kNikon3bNote{true, EXIF_NOTE_OWN_HEADER, EXIF_NOTE_ORDER_AS_FILE, kNikon3bPrefix};
constexpr note_layout kPanasonicNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kPanasonicPrefix};
constexpr note_layout kRicohNote{true, EXIF_NOTE_FROM_TIFF, EXIF_NOTE_ORDER_AS_FILE, kRicohPrefix,
                                 EXIF_NOTE_CHECK_TEXT};

// Flattens a layout into a maker row. An empty prefix becomes a null pointer with length 0, and
// the two booleans become bytes.
constexpr exif_maker maker(exif_maker_id id, const char* make, const char* model, const note_layout& note)
{
    return exif_maker{id,
                      static_cast<std::uint8_t>(note.has_ifd),
                      note.offsets,
                      note.order,
                      static_cast<std::uint16_t>(note.prefix.size()),
                      note.prefix.empty() ? nullptr : note.prefix.data(),
                      make,
                      model,
                      note.check,
                      note.forms,
                      static_cast<std::uint8_t>(note.may_move),
                      static_cast<std::uint8_t>(note.group_rows)};
}
} // namespace

// Maker kind, Make, Model (empty: any), the layout of its note.
const exif_maker exif_makers[EXIF_MAKER_COUNT + 1] = {
    maker(EXIF_MAKER_GENERIC, "Generic", "NeVer MaTcH", kNoDirectory),
    maker(EXIF_MAKER_CANON, "Canon", "", kCanonNote),
    maker(EXIF_MAKER_FUJIFILM, "FUJIFILM", "", kFujiNote),
    maker(EXIF_MAKER_PENTAX, "PENTAX Corporation ", "", kPentaxAnyNote),
    maker(EXIF_MAKER_PENTAX_UNPADDED, "PENTAX Corporation", "", kPentaxNote),
    maker(EXIF_MAKER_PENTAX_II, "PENTAX Corporation", "", kPentaxIINote),
    maker(EXIF_MAKER_PENTAX_MM, "PENTAX Corporation", "", kPentaxMMNote),
    maker(EXIF_MAKER_EPSON, "SEIKO EPSON CORP.", "", kEpsonNote),
    maker(EXIF_MAKER_OLYMPUS_C920Z, "OLYMPUS OPTICAL CO.,LTD", "C920Z,D450Z", kOlympus1Note),
    maker(EXIF_MAKER_OLYMPUS_E20, "OLYMPUS OPTICAL CO.,LTD", "E-20,E-20N,E-20P", kOlympus1Note),
    maker(EXIF_MAKER_OLYMPUS_E10, "OLYMPUS OPTICAL CO.,LTD", "E-10        ", kOlympus1Note),
    maker(EXIF_MAKER_OLYMPUS_CORPORATION, "OLYMPUS CORPORATION    ", "", kOlympus2Note),
    maker(EXIF_MAKER_OLYMPUS_OPTICAL, "OLYMPUS OPTICAL CO.,LTD", "", kOlympus1Note),
    maker(EXIF_MAKER_CASIO_QV2000UX, "CASIO", "QV-2000UX", kCasioNote),
    maker(EXIF_MAKER_CASIO_QV8000SX, "CASIO", "QV-8000SX", kCasioNote),
    maker(EXIF_MAKER_CASIO_QV3500EX, "CASIO", "QV-3500EX", kCasioNote),
    maker(EXIF_MAKER_CASIO, "CASIO", "", kCasioNote),
    maker(EXIF_MAKER_CASIO_COMPUTER, "CASIO COMPUTER CO.,LTD ", "", kCasioQvcNote),
    maker(EXIF_MAKER_MINOLTA_DIMAGE_5, "Minolta Co., Ltd.", "DiMAGE 5", kBareDirectory),
    maker(EXIF_MAKER_MINOLTA_DIMAGE_7HI, "Minolta Co., Ltd.", "DiMAGE 7Hi", kBareDirectory),
    maker(EXIF_MAKER_MINOLTA_DIMAGE_G500, "Minolta Co., Ltd.", "DiMAGE G500", kNoDirectory),
    maker(EXIF_MAKER_KONICA_MINOLTA, "KONICA MINOLTA ", "", kBareDirectory),
    maker(EXIF_MAKER_MINOLTA, "Minolta Co., Ltd.", "", kBareDirectory),
    maker(EXIF_MAKER_NIKON_E5000, "NIKON", "E5000", kNikonAnyNote),
    maker(EXIF_MAKER_NIKON_D1, "NIKON CORPORATION", "NIKON D1 ", kNikonAnyNote),
    maker(EXIF_MAKER_NIKON_D1H, "NIKON CORPORATION", "NIKON D1H", kNikonAnyNote),
    maker(EXIF_MAKER_NIKON_D1X, "NIKON CORPORATION", "NIKON D1X", kNikonAnyNote),
    maker(EXIF_MAKER_NIKON, "NIKON", "", kNikonAnyNote),
    maker(EXIF_MAKER_NIKON_CORPORATION, "NIKON CORPORATION", "", kNikonAnyNote),
    maker(EXIF_MAKER_NIKON_TYPE_1, "NIKON", "", kNikon1Note),
    maker(EXIF_MAKER_NIKON_TYPE_3, "NIKON CORPORATION", "", kNikon3Note),
    maker(EXIF_MAKER_NIKON_TYPE_3B, "NIKON CORPORATION", "", kNikon3bNote),
    maker(EXIF_MAKER_PANASONIC, "Panasonic", "", kPanasonicNote),
    maker(EXIF_MAKER_RICOH, "RICOH      ", "", kRicohNote),
    maker(EXIF_MAKER_ANY, "Not YeT Determined", "Not YeT Determined", kNoDirectory),
    maker(-1, "End of Table Mark", "", kNoDirectory),
};

// Returns the first row in table order whose Make matches exactly, case and padding included, and
// whose Model is empty or matches exactly. Rows naming a model must therefore come before their
// Make's any-model row. Example: ("NIKON", "E5000") stops at EXIF_MAKER_NIKON_E5000, while
// ("NIKON", "D70") reaches the any-model EXIF_MAKER_NIKON row before EXIF_MAKER_NIKON_TYPE_1.
exif_maker_id exif_identify_maker(const char* make, const char* model)
{
    // A null Model is compared as the empty string.
    if (model == nullptr)
        model = "";
    for (std::int32_t i = 0; i < EXIF_MAKER_COUNT; ++i) {
        const exif_maker& m = exif_makers[i];
        const bool any_model = m.model[0] == '\0';
        if (make != nullptr) {
            if (std::strcmp(m.make, make) == 0 && (any_model || std::strcmp(m.model, model) == 0))
                return m.id;
        } else if (!any_model && std::strcmp(m.model, model) == 0) {
            // Without a Make the "any model" rows would claim every note.
            return m.id;
        }
    }
    // No row matched, so the note is treated as generic.
    return EXIF_MAKER_GENERIC;
}

// Byte size of one value for each type code from 0 to 15, indexed by the code.
const std::int32_t exif_type_sizes[16] = {1, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 1, 1};

const char* const exif_type_names[15] = {
    "ZERO",
    "UNSIGNED BYTE",
    "STRING",
    "UNSIGNED SHORT",
    "UNSIGNED LONG",
    "UNSIGNED RATIONAL",
    "SIGNED BYTE",
    "UNDEFINED",
    "SIGNED SHORT",
    "SIGNED LONG",
    "SIGNED RATIONAL",
    "SIGNED FLOAT",
    "DOUBLE FLOAT",
    "IFD OFFSET",
    "UNSIGNED SHORT or UNSIGNED_LONG",
};

const char* const exif_type_abbrevs[15] = {
    "???", "UBY", "STR", "USH", "ULG", "URT", "SBY", "UND", "SSH", "SLG", "SRT", "SFL", "DFL", "IFD", "USL",
};

std::int32_t exif_type_size(exif_data_type type)
{
    // Codes past the table give 0, so a count multiplied by this size comes out as 0 for such a
    // type.
    return type < std::size(exif_type_sizes) ? exif_type_sizes[type] : 0;
}

namespace {
// Slot of the name arrays for a type code; 16 is named by slot 14.
std::size_t type_name_slot(exif_data_type type)
{
    // The combined code lies past the 15-entry arrays, so it is mapped to slot 14 by hand. Any
    // other code past them falls to slot 0.
    if (type == EXIF_TYPE_SHORT_OR_LONG)
        return 14;
    return type < std::size(exif_type_names) ? type : 0;
}
} // namespace

const char* exif_type_name(exif_data_type type)
{
    return exif_type_names[type_name_slot(type)];
}

const char* exif_type_abbrev(exif_data_type type)
{
    return exif_type_abbrevs[type_name_slot(type)];
}

// ---- Value-name lists --------------------------------------------------------------------

namespace {
// EXIF_MAKER_ANY sees every row. Otherwise a row serves its own maker, and ALL_MAKERS rows serve
// every maker except EXIF_MAKER_GENERIC. GENERIC sees only rows marked GENERIC.
bool maker_applies(std::int32_t row_maker, exif_maker_id query)
{
    return query == EXIF_MAKER_ANY || row_maker == query ||
           (query != EXIF_MAKER_GENERIC && row_maker == exif_tables::ALL_MAKERS);
}

// Case-insensitive match against any of the three texts a list row offers.
bool names_text(const char* text, const char* nickname, const char* abbrev, const char* description)
{
    return exif_stricmp(text, nickname) == 0 || exif_stricmp(text, abbrev) == 0 ||
           exif_stricmp(text, description) == 0;
}
} // namespace

bool exif_name_from_value(exif_value_list list, exif_maker_id maker, std::int32_t value, const char** text)
{
    // A list with no value-name array answers false. *text is written only on success, with the
    // description of the first row, in list order, that has the value and a maker that applies.
    // Lists end at the row whose nickname is null.
    if (list.names == nullptr)
        return false;
    for (const exif_value_name* r = list.names; r->nickname != nullptr; ++r) {
        if (r->value == value && maker_applies(r->maker, maker)) {
            *text = r->description;
            return true;
        }
    }
    return false;
}

bool exif_name_from_bytes(exif_value_list list, exif_maker_id maker, const std::uint8_t* bytes,
                          std::int32_t length, const char** text)
{
    // Null input bytes give false instead of reaching memcmp.
    if (list.bytes == nullptr || bytes == nullptr)
        return false;
    for (const exif_value_bytes* r = list.bytes; r->nickname != nullptr; ++r) {
        // The length test runs first, so memcmp compares exactly the row's byte count, and the
        // caller's bytes must cover that many.
        if (r->length == length && std::memcmp(r->bytes, bytes, static_cast<std::size_t>(length)) == 0 &&
            maker_applies(r->maker, maker)) {
            *text = r->description;
            return true;
        }
    }
    return false;
}

// The reverse of exif_name_from_value: the first row whose maker applies and whose nickname,
// abbreviation or description matches the text, case ignored, sets *value.
bool exif_value_from_name(exif_value_list list, exif_maker_id maker, const char* text, std::int32_t* value)
{
    if (list.names == nullptr || text == nullptr)
        return false;
    for (const exif_value_name* r = list.names; r->nickname != nullptr; ++r) {
        if (maker_applies(r->maker, maker) && names_text(text, r->nickname, r->abbrev, r->description)) {
            *value = r->value;
            return true;
        }
    }
    return false;
}

bool exif_bytes_from_name(exif_value_list list, exif_maker_id maker, const char* text,
                          const std::uint8_t** bytes, std::int32_t* length)
{
    if (list.bytes == nullptr || text == nullptr)
        return false;
    for (const exif_value_bytes* r = list.bytes; r->nickname != nullptr; ++r) {
        // On a match the row's own byte array and its length are handed out by pointer.
        if (maker_applies(r->maker, maker) && names_text(text, r->nickname, r->abbrev, r->description)) {
            *bytes = r->bytes;
            *length = r->length;
            return true;
        }
    }
    return false;
}

std::int32_t exif_value_list_length(exif_value_list list)
{
    std::int32_t n = 0;
    if (list.names != nullptr)
        while (list.names[n].nickname != nullptr)
            ++n;
    if (list.bytes != nullptr)
        while (list.bytes[n].nickname != nullptr)
            ++n;
    return n;
}

// ---- Field definitions -------------------------------------------------------------------

// The group order decides the tag-only fallback, listings and '*' selections.
std::span<const std::span<const exif_field_def>> exif_row_arrays()
{
    // join_rows concatenates the parts in this order, so a row's index in exif_field_defs is its
    // place in this sequence. exif_rows_unknown comes first, which makes row 0, the lookups' "not
    // found" answer, its first row.
    static const std::span<const exif_field_def> parts[] = {
        exif_rows_unknown,  exif_rows_interop,   exif_rows_ifd0,     exif_rows_exif,
        exif_rows_thumbnail, exif_rows_gps,      exif_rows_canon,    exif_rows_casio,
        exif_rows_epson,    exif_rows_fujifilm,  exif_rows_minolta,  exif_rows_nikon1,
        exif_rows_nikon2,   exif_rows_nikon3,    exif_rows_olympus1, exif_rows_olympus3,
        exif_rows_olympus2, exif_rows_panasonic, exif_rows_pentax,   exif_rows_ricoh,
        exif_rows_ricoh_camera_info, exif_rows_tiff, exif_rows_canon_raw, exif_rows_ricoh_custom,
    };
    return parts;
}

namespace {
// The terminator appended after all parts. is_end_row recognises it by tag -1, and every scan over
// all_rows stops there.
constexpr exif_field_def kEndRow = exif_tables::row(0xFFFFFFFFu, EXIF_GROUP_UNKNOWN, "end-table",
                                                    "**** End of of Table ****", EXIF_TYPE_NONE, 0, -1, 0);

// Out of line: inlined, its work would weigh on every call of all_rows, which runs per lookup.
[[gnu::noinline, gnu::cold]] std::vector<exif_field_def> join_rows()
{
    // Copies every part in order, then the terminator, so the vector holds one row more than
    // exif_field_def_count reports.
    std::vector<exif_field_def> rows;
    for (const auto& part : exif_row_arrays())
        rows.insert(rows.end(), part.begin(), part.end());
    rows.push_back(kEndRow);
    return rows;
}

const std::vector<exif_field_def>& all_rows()
{
    // Built on first use; later calls return the same vector.
    static const std::vector<exif_field_def> rows = join_rows();
    return rows;
}

std::vector<std::int32_t>& positions()
{
    // A mutable copy of each row's position, terminator included, built on first use. The set and
    // reset functions change this copy, while the rows themselves stay constant.
    static std::vector<std::int32_t> live = [] {
        std::vector<std::int32_t> p;
        for (const exif_field_def& d : all_rows())
            p.push_back(d.position);
        return p;
    }();
    return live;
}

bool is_end_row(const exif_field_def& d)
{
    return d.tag == -1;
}

// The row lookup runs for every entry of every file: a scan of all rows each time dominated the
// reading time, and even a binary search cost more than the rest of the entry. Two open-address
// tables answer it instead: (tag, group) to the pair's first row in table order, and tag to the
// tag's last row in table order, which stands in when the group has no row of its own.
class row_table {
public:
    // At least four slots a row, so probes stay short however far the table grows.
    explicit row_table(std::size_t rows)
    {
        // Doubles the slot count until it is at least four times the rows. Example: 1000 rows need
        // 4000 slots, so bits_ grows to 12, giving 4096 slots with a mask of 4095.
        while ((std::size_t{1} << bits_) < rows * 4)
            ++bits_;
        const std::size_t slots = std::size_t{1} << bits_;
        mask_ = slots - 1;
        used_.assign(slots, 0);
        keys_.assign(slots, 0);
        rows_.assign(slots, 0);
    }
    void add(std::int64_t key, std::int32_t row, bool keep_first)
    {
        // Linear probing from the hashed slot until the key or an empty slot turns up. With
        // keep_first, a key already present keeps its row. Otherwise the new row replaces it, so
        // repeated adds in table order leave the last row.
        std::size_t at = slot(key);
        // Each row adds at most one key, and slots number at least four times the rows. Since
        // nothing is ever removed, an empty slot is always reached.
        while (used_[at] != 0 && keys_[at] != key)
            at = (at + 1) & mask_;
        if (used_[at] != 0 && keep_first)
            return;
        used_[at] = 1;
        keys_[at] = key;
        rows_[at] = row;
    }
    // The row stored for `key`, or -1.
    std::int32_t find(std::int64_t key) const
    {
        // Stops at the first empty slot. Because nothing is removed, a key that is present lies
        // before that slot on its probe path.
        for (std::size_t at = slot(key); used_[at] != 0; at = (at + 1) & mask_)
            if (keys_[at] == key)
                return rows_[at];
        return -1;
    }

private:
    std::size_t slot(std::int64_t key) const
    {
        // The top bits_ bits of the 64-bit product choose the slot, and the mask keeps the index
        // in range.
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15u) >> (64 - bits_)) &
               mask_;
    }
    // Starts at 1, so even an index with no rows has two slots, and the shift in slot() stays
    // below 64.
    int bits_ = 1;
    std::size_t mask_ = 0;
    std::vector<std::uint8_t> used_;
    std::vector<std::int64_t> keys_;
    std::vector<std::int32_t> rows_;
};

std::int64_t row_key(std::int32_t tag, std::int32_t group)
{
    // The tag goes in the high 32 bits and the group, as unsigned, in the low half, so distinct
    // (tag, group) pairs never share a key. Example: tag 0x010F with group 2 gives
    // 0x0000010F00000002, and kStandardRows gives a low half of 0xFFFFFFFF.
    return static_cast<std::int64_t>(tag) * (std::int64_t{1} << 32) + static_cast<std::uint32_t>(group);
}

struct row_index {
    // Both tables are sized for every row, terminator included.
    explicit row_index(std::size_t rows) : by_tag_and_group(rows), last_by_tag_in_family(rows) {}
    row_table by_tag_and_group;
    row_table last_by_tag_in_family; // keyed by tag and maker family, or kStandardRows
    std::int32_t print_im = 0;       // the row that names 0x0E00 in notes without one of their own
};

// Family key of the rows shared by IFD0, IFD1, the EXIF, interoperability and TIFF image
// directories, and by TIFF-form directories inside maker notes. GPS rows are not among them.
constexpr std::int32_t kStandardRows = -1;

bool is_standard_group(exif_group group)
{
    // GPS is not among these groups, so GPS rows can be found only through the exact (tag, group)
    // table.
    return group == EXIF_GROUP_CAMERA || group == EXIF_GROUP_IMAGE || group == EXIF_GROUP_THUMBNAIL ||
           group == EXIF_GROUP_INTEROP || group == EXIF_GROUP_TIFF_IMAGE;
}

const row_index& rows_by_tag()
{
    // Built once. Every row enters the exact table, which keeps the first row per (tag, group).
    // Maker-note rows also go into the family table under their family key, and standard-group
    // rows under kStandardRows; that table keeps the last row per tag. Rows of other groups go
    // only into the exact table.
    static const row_index index = [] {
        const auto& rows = all_rows();
        row_index built(rows.size());
        // Rows are numbered as in exif_field_defs, so a stored row is directly usable as an index
        // by callers.
        for (std::int32_t i = 0; !is_end_row(rows[static_cast<std::size_t>(i)]); ++i) {
            const exif_field_def& d = rows[static_cast<std::size_t>(i)];
            built.by_tag_and_group.add(row_key(d.tag, static_cast<std::int32_t>(d.group)), i, true);
            if (const std::int32_t family = exif_group_family(d.group); family != 0)
                built.last_by_tag_in_family.add(row_key(d.tag, family), i, false);
            else if (is_standard_group(d.group))
                built.last_by_tag_in_family.add(row_key(d.tag, kStandardRows), i, false);
            // If several Pentax rows carry this tag, the last is kept. With none, print_im stays
            // 0, the unknown row.
            if (d.group == EXIF_GROUP_PENTAX && d.tag == EXIF_TAG_PRINT_IM)
                built.print_im = i;
        }
        return built;
    }();
    return index;
}
} // namespace

// A view of the joined rows, terminator included.
std::span<const exif_field_def> exif_field_defs()
{
    return all_rows();
}

std::int32_t exif_field_def_count()
{
    // The terminator is not counted.
    return static_cast<std::int32_t>(all_rows().size()) - 1;
}

std::int32_t exif_field_position(std::int32_t row)
{
    const auto& p = positions();
    // Rows out of range give -1. The terminator's slot is still readable.
    return row >= 0 && static_cast<std::size_t>(row) < p.size() ? p[static_cast<std::size_t>(row)] : -1;
}

void exif_set_field_position(std::int32_t row, std::int32_t position)
{
    auto& p = positions();
    // The bound excludes the last slot, so the terminator's position cannot be changed.
    if (row >= 0 && static_cast<std::size_t>(row) < p.size() - 1)
        p[static_cast<std::size_t>(row)] = position;
}

void exif_reset_field_positions()
{
    auto& p = positions();
    const auto& rows = all_rows();
    // Restores every slot, terminator included, to its row's table position.
    for (std::size_t i = 0; i < rows.size(); ++i)
        p[i] = rows[i].position;
}

bool exif_type_matches(exif_data_type entry_type, const exif_field_def& def)
{
    // Example: an SSHORT row accepts a SHORT entry, but a SHORT row rejects an SSHORT entry. A
    // SHORT_OR_LONG row accepts only SHORT or LONG, not its own code.
    const exif_data_type row_type = def.data_type;
    if (row_type == EXIF_TYPE_SHORT_OR_LONG)
        return entry_type == EXIF_TYPE_SHORT || entry_type == EXIF_TYPE_LONG;
    if (row_type == entry_type)
        return true;
    // A signed row accepts the unsigned entry, text and bytes accept each other.
    if ((row_type == EXIF_TYPE_BYTE && entry_type == EXIF_TYPE_STRING) ||
        (row_type == EXIF_TYPE_STRING && entry_type == EXIF_TYPE_BYTE) ||
        (row_type == EXIF_TYPE_SSHORT && entry_type == EXIF_TYPE_SHORT) ||
        (row_type == EXIF_TYPE_SLONG && entry_type == EXIF_TYPE_LONG) ||
        (row_type == EXIF_TYPE_SRATIONAL && entry_type == EXIF_TYPE_RATIONAL))
        return true;
    // The IPTC block is bytes whatever the declared type: writers use LONG, BYTE or UNDEFINED.
    return def.tag == 0x83BB && (entry_type == EXIF_TYPE_BYTE || entry_type == EXIF_TYPE_UNDEFINED);
}

const char* exif_row_label(std::int32_t row, exif_data_type type)
{
    const exif_field_def& def = exif_field_def_at(row);
    // SHORT and SSHORT entries always get the row's description. Entries of other types take the
    // other_name of a short-form row with the same group and tag when one exists, and the
    // description otherwise.
    if (type == EXIF_TYPE_SHORT || type == EXIF_TYPE_SSHORT)
        return def.description;
    for (const exif_short_form_row& r : exif_short_form_rows)
        if (r.group == def.group && r.tag == def.tag)
            return r.other_name;
    return def.description;
}

std::int32_t exif_group_family(exif_group group)
{
    // Maps each maker-note group to one maker id that stands for its whole family; for example,
    // all three Nikon groups map to EXIF_MAKER_NIKON_E5000, so sibling groups share one key in the
    // family table. Every other group gets EXIF_MAKER_GENERIC.
    switch (group) {
    case EXIF_GROUP_CANON:
    case EXIF_GROUP_CANON_S100:
    case EXIF_GROUP_CANON_D30:
        return EXIF_MAKER_CANON;
    case EXIF_GROUP_FUJIFILM:
        return EXIF_MAKER_FUJIFILM;
    case EXIF_GROUP_PENTAX:
        return EXIF_MAKER_PENTAX;
    case EXIF_GROUP_EPSON:
        return EXIF_MAKER_EPSON;
    case EXIF_GROUP_OLYMPUS_1:
    case EXIF_GROUP_OLYMPUS_2:
    case EXIF_GROUP_OLYMPUS_3:
        return EXIF_MAKER_OLYMPUS_C920Z;
    case EXIF_GROUP_CASIO:
        return EXIF_MAKER_CASIO_QV2000UX;
    case EXIF_GROUP_MINOLTA:
        return EXIF_MAKER_MINOLTA_DIMAGE_5;
    case EXIF_GROUP_NIKON_1:
    case EXIF_GROUP_NIKON_2:
    case EXIF_GROUP_NIKON_3:
        return EXIF_MAKER_NIKON_E5000;
    case EXIF_GROUP_PANASONIC:
        return EXIF_MAKER_PANASONIC;
    case EXIF_GROUP_RICOH:
    case EXIF_GROUP_RICOH_CAMERA_INFO:
        return EXIF_MAKER_RICOH;
    default:
        return EXIF_MAKER_GENERIC;
    }
}

std::int32_t exif_find_field_def(exif_group group, std::int32_t tag, bool strict)
{
    // Order of lookup: the exact (tag, group) row first. Then, if strict, row 0. For a maker-note
    // family, the Print Image Matching row or the last row of the tag within the family. For GPS,
    // 0. For all else, the last standard row of the tag. Example: a Nikon Type 3 entry whose tag
    // only a Nikon Type 2 row names finds that row.
    const row_index& index = rows_by_tag();
    if (const std::int32_t row = index.by_tag_and_group.find(row_key(tag, static_cast<std::int32_t>(group))); row >= 0)
        return row;
    if (strict)
        return 0;
    // A maker's tag numbers mean something else in another maker's note: a tag of a note is
    // only ever named, typed or followed by a row of its own maker, except the Print Image
    // Matching block, which every maker stores under the same tag.
    if (const std::int32_t family = exif_group_family(group); family != 0) {
        if (tag == EXIF_TAG_PRINT_IM)
            return index.print_im;
        // A missing key gives -1, which max turns into row 0.
        return std::max(index.last_by_tag_in_family.find(row_key(tag, family)), 0);
    }
    // GPS tags reuse the small numbers of other directories.
    if (group == EXIF_GROUP_GPS)
        return 0;
    // Every other directory, the thumbnail directory of a Nikon note among them, holds TIFF tags.
    return std::max(index.last_by_tag_in_family.find(row_key(tag, kStandardRows)), 0);
}

namespace {

// Field lists and templates look names up one at a time, a scan of every row each: the visible
// rows by the first letter of their nickname, in table order, so a lookup reads only the rows
// that can match.
const std::vector<std::int32_t>& rows_by_first_letter(char first)
{
    static const auto buckets = [] {
        // Built once as 256 buckets keyed by the lowercased first letter of each nickname, with
        // hidden rows left out. Indices are pushed in increasing order, so each bucket is sorted.
        std::array<std::vector<std::int32_t>, 256> b;
        const auto& rows = all_rows();
        for (std::size_t i = 0; i < rows.size() && !is_end_row(rows[i]); ++i)
            if (!rows[i].hidden)
                b[static_cast<unsigned char>(exif_to_lower(rows[i].nickname[0]))].push_back(
                    static_cast<std::int32_t>(i));
        return b;
    }();
    // The cast through unsigned char keeps bytes above 127 from indexing with a negative value.
    return buckets[static_cast<unsigned char>(exif_to_lower(first))];
}

} // namespace

std::int32_t exif_find_field_by_name_from(const char* name, std::int32_t start)
{
    // Returns the first visible row at or after start whose nickname matches, so passing the
    // previous result plus one resumes the search. A trailing '*' turns the name into a prefix,
    // and case is ignored either way.
    if (name == nullptr || name[0] == '\0' || start < 0)
        return -1;
    constexpr std::int32_t kMaxCompare = 50;
    const std::size_t n = std::strlen(name);
    // The name is non-empty here, so name[n - 1] lies inside the string.
    const bool prefix = name[n - 1] == '*';
    const auto& rows = all_rows();
    // A lone '*' matches every visible row, so the buckets are skipped and the next visible row
    // from start is taken.
    if (prefix && n == 1) {
        for (std::size_t i = static_cast<std::size_t>(start); i < rows.size() && !is_end_row(rows[i]); ++i)
            if (!rows[i].hidden)
                return static_cast<std::int32_t>(i);
        return -1;
    }
    const std::vector<std::int32_t>& candidates = rows_by_first_letter(name[0]);
    // lower_bound on the sorted bucket skips the rows before start. Example: "Exp*" compares
    // "Exp", case ignored, against the nicknames filed under 'e'.
    for (auto it = std::lower_bound(candidates.begin(), candidates.end(), start); it != candidates.end(); ++it) {
        const char* nickname = rows[static_cast<std::size_t>(*it)].nickname;
        // Without a star, only the first 50 characters are compared.
        const bool match = prefix ? exif_strnicmp(name, nickname, static_cast<std::int32_t>(n - 1)) == 0
                                  : exif_strnicmp(name, nickname, kMaxCompare) == 0;
        if (match)
            return *it;
    }
    return -1;
}
