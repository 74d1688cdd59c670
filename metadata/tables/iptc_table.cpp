// The IPTC field table: one row per known IIM dataset (resource 0x0404) or Photoshop resource.
// Labels and value names keep the texts users have always seen, misspellings included.
#include "iptc_table.h"

#include "exif_tables.h"

namespace {

using exif_tables::ALL_MAKERS;
using exif_tables::E;
using exif_tables::S;

// One row per line, in the shape of the EXIF rows: resource id, record, dataset, key, label,
// type, longest value, most occurrences, list position, flags (E editable, S standard),
// value names[, help text]. Occurrences found in a file are counted at run time.
constexpr iptc_field_def row(std::uint16_t res_id, std::uint16_t record, std::uint8_t dataset, const char* key,
                             const char* label, exif_data_type type, std::uint16_t max_len, std::uint16_t max_count,
                             std::int32_t position, unsigned flags, exif_value_list values = {},
                             const char* help = nullptr)
{
    // Builds one table row from the listing's argument order. count and first start at zero
    // because they are filled per file at run time. Of the flag bits only E and S are kept, each
    // narrowed to a 0 or 1 byte: E | S gives editable 1 and standard 1, E alone gives 1 and 0, and
    // 0 gives 0 and 0. Any other bit passed in is dropped. values defaults to an empty list and
    // help to null when a row gives neither.
    return iptc_field_def{res_id,
                          record,
                          dataset,
                          key,
                          label,
                          type,
                          max_len,
                          max_count,
                          0,
                          0,
                          static_cast<std::uint8_t>((flags & E) != 0),
                          static_cast<std::uint8_t>((flags & S) != 0),
                          position,
                          values,
                          help};
}

// Help texts continue under the listing's value column, hence the 13 blanks.
constexpr const char* help_version = "The only supported version number is 2";
// Used only by ip-urgency, whose row allows one character (max_len 1), matching the single digit 1
// to 8 this text describes. The embedded newline puts the meanings of 1, 5 and 8 on a second line.
constexpr const char* help_urgency =
    "One digit in the range 1-8.\n             1=Most Urgent, 5=Normal Urgency, 8=Least Urgent";
// Used by ip-audio-samp-rate, whose max_len of 6 matches the six characters. The example 011025 is
// the rate 11025 with one leading zero to fill the width, and a rate of 8000 Hz would be 008000.
constexpr const char* help_samp_rate = "Six numeric characters. eg: 011025 indicates 11025 Hz";
// Used by ip-audio-samp-res, whose max_len is 2. A 16-bit sample size is written 16 and an 8-bit
// one 08, as in the example.
constexpr const char* help_samp_res =
    "Two numeric characters with leading zeros. \n             eg: 08 indicates a sample size of 8 bits";
// Used by ip-audio-duration, whose max_len is 6: two digits each for hours, minutes and seconds.
// 000211 is 0 h, 2 min, 11 s, that is 131 seconds, and even 995959 stays within six characters.
constexpr const char* help_duration =
    "Six numeric characters in the format HHMMSS, \n             eg: 000211 indicates a duration of 2 minutes 11 seconds";

// Value names. The writer side accepts the nickname or abbreviation as well as the description.
// ip-action-advised: ASCII digit or letter pairs
constexpr exif_value_bytes iptc_bytes_action_advised[] = {
    {ALL_MAKERS, {'0', '1'}, 2, "Object Kill", "kill", "k"},
    {ALL_MAKERS, {'0', '2'}, 2, "Object Replace", "replace", "rep"},
    {ALL_MAKERS, {'0', '3'}, 2, "Object Append", "append", "a"},
    {ALL_MAKERS, {'0', '4'}, 2, "Object Reference", "reference", "ref"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};
// Values for ip-image-orient, whose row allows a one-character string. Unlike the byte lists for
// ip-action-advised and ip-audio-type, which give each value as a two-byte pattern with its
// length, this list gives one number per value. Like every value list in this file, it ends with a
// row whose texts are null.
constexpr exif_value_name iptc_names_image_orient[] = {
    {ALL_MAKERS, 80, "Portrait", "portrait", "p"},
    {ALL_MAKERS, 76, "Landscape", "landscape", "l"},
    {ALL_MAKERS, 83, "Square", "square", "s"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// ip-audio-type: ASCII digit or letter pairs
constexpr exif_value_bytes iptc_bytes_audio_type[] = {
    {ALL_MAKERS, {'0', 'T'}, 2, "Text only", "Text", "t"},
    {ALL_MAKERS, {'1', 'A'}, 2, "Actuality (mono)", "actual-mono", "am"},
    {ALL_MAKERS, {'2', 'A'}, 2, "Actuality (stereo)", "actual-stereo", "as"},
    {ALL_MAKERS, {'1', 'C'}, 2, "Q&A Session (mono)", "qa-mono", "qm"},
    {ALL_MAKERS, {'2', 'C'}, 2, "Q&A Session (stereo)", "qa-stereo", "qs"},
    {ALL_MAKERS, {'1', 'M'}, 2, "Music (mono)", "music-mono", "mm"},
    {ALL_MAKERS, {'2', 'M'}, 2, "Music (stereo)", "music-stereo", "ms"},
    {ALL_MAKERS, {'1', 'Q'}, 2, "Response to a Question (mono)", "response-mono", "rem"},
    {ALL_MAKERS, {'2', 'Q'}, 2, "Response to a Question (stereo)", "response-stereo", "res"},
    {ALL_MAKERS, {'1', 'R'}, 2, "Raw sound (mono)", "raw-mono", "ram"},
    {ALL_MAKERS, {'2', 'R'}, 2, "Raw sound (stereo)", "raw-stereo", "ras"},
    {ALL_MAKERS, {'1', 'S'}, 2, "Scener (mono)", "scener-mono", "sm"},
    {ALL_MAKERS, {'2', 'S'}, 2, "Scener (stereo)", "scener-stereo", "ss"},
    {ALL_MAKERS, {'1', 'V'}, 2, "Voicer (mono)", "voicer-mono", "vm"},
    {ALL_MAKERS, {'2', 'V'}, 2, "Voicer (stereo)", "voicer-stereo", "vs"},
    {ALL_MAKERS, {'1', 'W'}, 2, "Wrap (mono)", "wrap-mono", "wm"},
    {ALL_MAKERS, {'2', 'W'}, 2, "Wrap (stereo)", "wrap-stereo", "ws"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};
// ip-preview-format: ASCII digit or letter pairs
constexpr exif_value_bytes iptc_bytes_preview_format[] = {
    {ALL_MAKERS, {'0', '0'}, 2, "No ObjectData", "none", "00"},
    {ALL_MAKERS, {'0', '1'}, 2, "IPTC-NAA", "iptc-naa", "01"},
    {ALL_MAKERS, {'0', '2'}, 2, "IPTC7901", "iptc7901", "02"},
    {ALL_MAKERS, {'0', '3'}, 2, "Tagged Image File Format", "tiff", "03"},
    {ALL_MAKERS, {'0', '4'}, 2, "Illustrator", "illustrator", "04"},
    {ALL_MAKERS, {'0', '5'}, 2, "AppleSingle", "applesingle", "05"},
    {ALL_MAKERS, {'0', '6'}, 2, "NAA 89-3 (ANPA 1312)", "naa-89-3", "06"},
    {ALL_MAKERS, {'0', '7'}, 2, "MacBinary II", "mac-bin-ii", "07"},
    {ALL_MAKERS, {'0', '8'}, 2, "IPTC UCOFF", "iptc-ucoff", "08"},
    {ALL_MAKERS, {'0', '9'}, 2, "UPI ANPA 1312 variant", "upi-1312", "09"},
    {ALL_MAKERS, {'1', '0'}, 2, "UPI Down-Load Message", "upi-dlm", "10"},
    {ALL_MAKERS, {'1', '1'}, 2, "JPEG File Interchange (JFIF)", "jpeg", "11"},
    {ALL_MAKERS, {'1', '2'}, 2, "Photo-CD Image-Pac", "photo-cd", "12"},
    {ALL_MAKERS, {'1', '3'}, 2, "Microsoft .BMP", "bmp", "13"},
    {ALL_MAKERS, {'1', '4'}, 2, "Digital Audio File .WAV", "wav", "14"},
    {ALL_MAKERS, {'1', '5'}, 2, "Audio plus Moving Video .AVI", "avi", "15"},
    {ALL_MAKERS, {'1', '6'}, 2, "Windows Executable Files .COM/.EXE", "exe-com", "16"},
    {ALL_MAKERS, {'1', '7'}, 2, "Compressed Binary File .ZIP", "zip", "17"},
    {ALL_MAKERS, {'1', '8'}, 2, "Audio Interchange File Format AIFF", "aiff", "18"},
    {ALL_MAKERS, {'1', '9'}, 2, "RIFF Wave", "riff-wav", "19"},
    {ALL_MAKERS, {'2', '0'}, 2, "Freehand", "freehand", "20"},
    {ALL_MAKERS, {'2', '1'}, 2, "Hypertext Markup Language", "html", "21"},
    {ALL_MAKERS, {'2', '2'}, 2, "MPEG 2 Audio Layer 2", "mpeg2-2", "22"},
    {ALL_MAKERS, {'2', '3'}, 2, "MPEG 2 Audio Layer 3", "mpeg2-3", "23"},
    {ALL_MAKERS, {'2', '4'}, 2, "Portable Document File .PDF", "pdf", "24"},
    {ALL_MAKERS, {'2', '5'}, 2, "News Industry Text Format (NITF)", "nitf", "25"},
    {ALL_MAKERS, {'2', '6'}, 2, "Tape Archive .TAR", "tar", "26"},
    {ALL_MAKERS, {'2', '7'}, 2, "Tidningarnas Telegrambyra NITF ", "tt-ntif", "27"},
    {ALL_MAKERS, {'2', '8'}, 2, "Ritzaus Bureau NITF", "rb-ntif", "28"},
    {ALL_MAKERS, {'2', '9'}, 2, "Corel Draw .CDR", "cdr", "29"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-supp-type, a one-byte field (EXIF_TYPE_BYTE, max_len 1) numbered 0 to 3. Because
// 0 is a real value here, the closing row also has number 0 and differs from the first row only in
// its null texts.
constexpr exif_value_name iptc_names_supp_type[] = {
    {ALL_MAKERS, 0, "Main Image", "main", "m"},
    {ALL_MAKERS, 1, "Reduced Redolution Image", "reduced", "r"},
    {ALL_MAKERS, 2, "Logo", "logo", "l"},
    {ALL_MAKERS, 3, "Rasterized Caption", "caption", "c"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-color-space, numbered 1 to 8 with no 0. Most abbreviations are one letter, but a
// single y would fit both yuv and ycbcr, so those two use the full nickname as their abbreviation.
constexpr exif_value_name iptc_names_color_space[] = {
    {ALL_MAKERS, 1, "X,Y,Z CIE", "xyz", "z"},
    {ALL_MAKERS, 2, "RGB SMPTE", "rgb-smpte", "r"},
    {ALL_MAKERS, 3, "Y,U,V (K) (default illuminant D65)", "yuv", "yuv"},
    {ALL_MAKERS, 4, "RGB Device Dependent", "rgb-dd", "rd"},
    {ALL_MAKERS, 5, "CMY(K) Device Dependent", "cmyk", "c"},
    {ALL_MAKERS, 6, "L*a*b* (K) CIE", "lab", "l"},
    {ALL_MAKERS, 7, "YCbCr", "ycbcr", "ycbcr"},
    {ALL_MAKERS, 8, "sRGB", "srgb", "s"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-sample-struct, 0 to 2, for a one-byte field. The abbreviations o1 and o2 keep the
// two orthogonal cases apart.
constexpr exif_value_name iptc_names_sample_struct[] = {
    {ALL_MAKERS, 0, "Orthogonal with same relative sample frequencies on each component", "orth-same", "o1"},
    {ALL_MAKERS, 1, "Orthogonal with sampling frequencies in the ration of 4:2:2:(4)", "orth-4224", "o2"},
    {ALL_MAKERS, 2, "Defined within the compression process", "comp", "c"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-scan-dir, 0 to 7. Each nickname and abbreviation is the same four letters, the
// initials of the two directions in order. For example, 5, Bottom to Top then Left to Right,
// becomes btlr.
constexpr exif_value_name iptc_names_scan_dir[] = {
    {ALL_MAKERS, 0, "Left to Right, Top to Bottom", "lrtb", "lrtb"},
    {ALL_MAKERS, 1, "Right to Left, Top to Bottom", "rltb", "rltb"},
    {ALL_MAKERS, 2, "Left to Right, Bottom to Top", "lrbt", "lrbt"},
    {ALL_MAKERS, 3, "Right to Left, Bottom to Top", "rlbt", "rlbt"},
    {ALL_MAKERS, 4, "Top to Bottom, Left to Right", "tblr", "tblr"},
    {ALL_MAKERS, 5, "Bottom to Top, Left to Right", "btlr", "btlr"},
    {ALL_MAKERS, 6, "Top to Bottom, Right to Left", "tbrl", "tbrl"},
    {ALL_MAKERS, 7, "Bottom to Top, Right to Left", "btrl", "btrl"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-rotation. The stored byte counts quarter turns from 0 to 3, while every text is
// the angle in degrees, 90 times the number. A stored 2 therefore shows, and is entered, as 180,
// which is why the row's label names degrees.
constexpr exif_value_name iptc_names_rotation[] = {
    {ALL_MAKERS, 0, "0", "0", "0"},
    {ALL_MAKERS, 1, "90", "90", "90"},
    {ALL_MAKERS, 2, "180", "180", "180"},
    {ALL_MAKERS, 3, "270", "270", "270"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-quant-method, 0 to 7, for a one-byte field. Each value has a hyphenated nickname
// and a two-letter abbreviation, and either can be typed in place of the description.
constexpr exif_value_name iptc_names_quant_method[] = {
    {ALL_MAKERS, 0, "Linear Reflectance/Transmittance", "linear-rt", "lr"},
    {ALL_MAKERS, 1, "Linear Density", "linear-d", "ld"},
    {ALL_MAKERS, 2, "IPTC Ref B", "iptc-ref-b", "ip"},
    {ALL_MAKERS, 3, "Linear Dot Percent", "linear-dot", "ld"},
    {ALL_MAKERS, 4, "AP Domestic Analogue", "ap-dom", "ap"},
    {ALL_MAKERS, 5, "Compression Method Specific", "comp-spec", "cm"},
    {ALL_MAKERS, 6, "Color Space Specific", "color-spec", "cl"},
    {ALL_MAKERS, 7, "Gamma Compensated", "gamma", "gm"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// Values for ip3-excursion, a one-byte field with just 0 and 1. Unlike most lists here, the
// abbreviations are the words no and yes rather than initials, so typing yes stores 1.
constexpr exif_value_name iptc_names_excursion[] = {
    {ALL_MAKERS, 0, "Not Allowed", "not-allowed", "no"},
    {ALL_MAKERS, 1, "Allowed", "allowed", "yes"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_copyrighted[] = {
    {ALL_MAKERS, 256, "Yes", "yes", "y"},
    {ALL_MAKERS, 0, "No", "no", "n"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};
// ip1-char-set: raw escape sequences
constexpr exif_value_bytes iptc_bytes_char_set[] = {
    {ALL_MAKERS, {0x1B, 0x2B, 0x40}, 3, "ISO 646 IRV", "002", "002"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x41}, 3, "ISO 646 British Version", "004", "004"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x43}, 3, "NATS Primary Set for Finland and Sweden", "008-1", "008-1"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x44}, 3, "NATS Secondary Set for Finland and Sweden", "008-2", "008-2"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x45}, 3, "NATS Primary Set for Denmark and Norway", "009-1", "009-1"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x46}, 3, "NATS Secondary Set for Denmark and Norway", "009-2", "009-2"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x47}, 3, "ISO 646 Swedish Version (SEN 850200)", "010", "010"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x59}, 3, "ISO 646 Italian Version (ECMA)", "015", "015"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x4C}, 3, "ISO 646 Portuguese Version (ECMA Olivetti)", "016", "016"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x5C}, 3, "ISO 646 Spanish Version (ECMA Olivetti)", "017", "017"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x5D}, 3, "ISO 646 Greek Version (ECMA)", "018", "018"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x4B}, 3, "ISO 646 German Version (DIN 66003)", "021", "021"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x4E}, 3, "Basic Cyrillic Character Set (ISO 5427)", "037", "037"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x0C}, 3, "ISO 646 Norwegian Version (NS 4551)", "060", "060"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x66}, 3, "ISO 646 French Version (NF Z 62010-1982)", "069", "069"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x67}, 3, "ISO 646 Portuguese Version (ECMA IBM)", "084", "084"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x68}, 3, "ISO 646 Spanish Version (ECMA IBM)", "085", "085"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x69}, 3, "ISO 646 Hungarian Version (HS 7795/3)", "086", "086"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x77}, 3, "Alternate Primary Graphic Set No. 1 (Canada CSA Z 243.4-1985)", "121", "121"},
    {ALL_MAKERS, {0x1B, 0x2B, 0x78}, 3, "Alternate Primary Graphic Set No. 2 (Canada CSA Z 243.4-1985)", "122", "122"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x41}, 3, "Right-hand Part of Latin Alphabet No. 1 (ISO 8859-1)", "100", "100"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x42}, 3, "Right-hand Part of Latin Alphabet No. 2 (ISO 8859-2)", "101", "101"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x43}, 3, "Right-hand Part of Latin Alphabet No. 3 (ISO 8859-3)", "109", "109"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x44}, 3, "Right-hand Part of Latin Alphabet No. 4 (ISO 8859-4)", "110", "110"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x40}, 3, "Right-hand Part of Latin/Cyrillic Alphabet (ISO 8859-5)", "111", "111"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x46}, 3, "Right-hand Part of Latin/Greek Alphabet (ISO 8859-7)", "125", "125"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x47}, 3, "Right-hand Part of Latin/Arabic Alphabet (ISO 8859-6)", "127", "127"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x48}, 3, "Right-hand Part of Latin/Hebrew Alphabet (ISO 8859-8)", "138", "138"},
    {ALL_MAKERS, {0x1B, 0x2F, 0x49}, 3, "Right-hand Part of Czechoslovak Standard (CSN 369103)", "139", "139"},
    {ALL_MAKERS, {0x1B, 0x24, 0x2B, 0x42}, 4, "Japanese characters (JIS X 0208-1983)", "087", "087"},
    {ALL_MAKERS, {0x1B, 0x21, 0x40}, 3, "C0 Set of ISO 646", "001", "001"},
    {ALL_MAKERS, {0x1B, 0x21, 0x43}, 3, "IPTC C0 Set for newspaper text transmission", "026", "026"},
    {ALL_MAKERS, {0x1B, 0x21, 0x44}, 3, "C0 Set of ISO 646 with SS2 instead of IS4", "036", "036"},
    {ALL_MAKERS, {0x1B, 0x21, 0x47}, 3, "Minimum C0 Set for ISO 4873", "104", "104"},
    {ALL_MAKERS, {0x1B, 0x22, 0x43}, 3, "C1 Control Set of ISO 6429", "077", "077"},
    {ALL_MAKERS, {0x1B, 0x22, 0x47}, 3, "Minimum C1 Set for ISO 4873", "105", "105"},
    {ALL_MAKERS, {0x1B, 0x6E}, 2, "Locking-Shift Two (LS2), ISO 2022", "062", "062"},
    {ALL_MAKERS, {0x1B, 0x6F}, 2, "Locking-Shift Three (LS3), ISO 2022", "063", "063"},
    {ALL_MAKERS, {0x1B, 0x7C}, 2, "Locking-Shift Three Right (LS3R), ISO 2022", "064", "064"},
    {ALL_MAKERS, {0x1B, 0x7D}, 2, "Locking-Shift Two Right (LS2R), ISO 2022", "065", "065"},
    {ALL_MAKERS, {0x1B, 0x7E}, 2, "Locking-Shift One Right (LS1R), ISO 2022", "066", "066"},
    {ALL_MAKERS, {0x1B, 0x25, 0x47}, 3, "UCS Transformation Format (UTF-8)", "196", "196"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

} // namespace

// Each row's index equals its trailing comment number, 0 to 106, and the end row sits at index
// IPTC_FIELD_COUNT (107), giving 108 entries as the bound requires. Row 0, keyed Unknown, is never
// listable (-2) and allows 999 occurrences of 1999 bytes. IIM rows run by record (1, 2, 3, 7),
// with datasets ascending within each record. Rows 104 to 106 use record 0 and dataset 255.
// Repeatable rows are 24, 26 and 35 to 37. The array is not const because count, first and
// position change at run time. Adding a row requires raising IPTC_FIELD_COUNT.
iptc_field_def iptc_field_defs[IPTC_FIELD_COUNT + 1] = {
    row(0, 0, 0, "Unknown", "Unknown", EXIF_TYPE_STRING, 1999, 999, -2, 0), // 0
    row(IPTC_RES_IIM, 1, 0, "ip1-version", "Dataset 1 Record Version", EXIF_TYPE_SHORT, 1, 1, -1, E | S, {}, help_version), // 1
    row(IPTC_RES_IIM, 1, 5, "ip1-destination", "Destination", EXIF_TYPE_STRING, 1024, 1, -1, E | S), // 2
    row(IPTC_RES_IIM, 1, 20, "ip1-format", "File Format", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 3
    row(IPTC_RES_IIM, 1, 22, "ip1-format-ver", "File Format Version", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 4
    row(IPTC_RES_IIM, 1, 30, "ip1-service-id", "Service Identifier", EXIF_TYPE_STRING, 10, 1, -1, E | S), // 5
    row(IPTC_RES_IIM, 1, 40, "ip1-env-num", "Envelope Number", EXIF_TYPE_STRING, 8, 1, -1, E | S), // 6
    row(IPTC_RES_IIM, 1, 50, "ip1-product-id", "Product ID", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 7
    row(IPTC_RES_IIM, 1, 60, "ip1-env-pri", "Envelope Priority", EXIF_TYPE_STRING, 1, 1, -1, E | S), // 8
    row(IPTC_RES_IIM, 1, 70, "ip1-date-sent", "Date Sent", EXIF_TYPE_IPTC_DATE, 8, 1, -1, E | S), // 9
    row(IPTC_RES_IIM, 1, 80, "ip1-time-sent", "Time Sent", EXIF_TYPE_IPTC_TIME, 11, 1, -1, E | S), // 10
    row(IPTC_RES_IIM, 1, 90, "ip1-char-set", "Coded Character Set", EXIF_TYPE_STRING, 32, 1, -1, E | S, iptc_bytes_char_set), // 11
    row(IPTC_RES_IIM, 1, 100, "ip1-uno", "Unique Name of Object", EXIF_TYPE_STRING, 80, 1, -1, E | S), // 12
    row(IPTC_RES_IIM, 1, 120, "ip1-arm-id", "ARM Identifier", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 13
    row(IPTC_RES_IIM, 1, 122, "ip1-arm-ver", "ARM Version", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 14
    row(IPTC_RES_IIM, 2, 0, "ip-version", "Dataset 2 Record Version", EXIF_TYPE_SHORT, 1, 1, -1, E | S, {}, help_version), // 15
    row(IPTC_RES_IIM, 2, 3, "ip-obj-type-ref", "Object Type Reference", EXIF_TYPE_STRING, 67, 1, -1, E | S), // 16
    row(IPTC_RES_IIM, 2, 4, "ip-obj-attr-ref", "Object Attribute Reference", EXIF_TYPE_STRING, 68, 1, -1, E | S), // 17
    row(IPTC_RES_IIM, 2, 5, "ip-object", "Object", EXIF_TYPE_STRING, 64, 1, -1, E | S), // 18
    row(IPTC_RES_IIM, 2, 7, "ip-edit-status", "Edit Status", EXIF_TYPE_STRING, 1999, 1, -1, E | S), // 19
    row(IPTC_RES_IIM, 2, 8, "ip-editor-update", "Editorial Update", EXIF_TYPE_STRING, 2, 1, -1, E | S), // 20
    row(IPTC_RES_IIM, 2, 10, "ip-urgency", "Urgency", EXIF_TYPE_STRING, 1, 1, -1, E | S, {}, help_urgency), // 21
    row(IPTC_RES_IIM, 2, 12, "ip-subj-ref", "Subject Reference", EXIF_TYPE_STRING, 236, 1, -1, E | S), // 22
    row(IPTC_RES_IIM, 2, 15, "ip-category", "Category", EXIF_TYPE_STRING, 3, 1, -1, E | S), // 23
    row(IPTC_RES_IIM, 2, 20, "ip-suppcat", "Supplemental-Categories", EXIF_TYPE_STRING, 32, 999, -1, E | S), // 24
    row(IPTC_RES_IIM, 2, 22, "ip-fixture", "Fixture", EXIF_TYPE_STRING, 1999, 1, -1, E | S), // 25
    row(IPTC_RES_IIM, 2, 25, "ip-keyword", "Keywords", EXIF_TYPE_STRING, 1999, 999, -1, E | S), // 26
    row(IPTC_RES_IIM, 2, 26, "ip-cont-loc-code", "Content Location Code", EXIF_TYPE_STRING, 3, 1, -1, E | S), // 27
    row(IPTC_RES_IIM, 2, 27, "ip-cont-loc-name", "Content Location Name", EXIF_TYPE_STRING, 64, 1, -1, E | S), // 28
    row(IPTC_RES_IIM, 2, 30, "ip-rel-date", "Release Date", EXIF_TYPE_IPTC_DATE, 8, 1, -1, E | S), // 29
    row(IPTC_RES_IIM, 2, 35, "ip-rel-time", "Release Time", EXIF_TYPE_IPTC_TIME, 11, 1, -1, E | S), // 30
    row(IPTC_RES_IIM, 2, 37, "ip-exp-date", "Expiration Date", EXIF_TYPE_IPTC_DATE, 8, 1, -1, E | S), // 31
    row(IPTC_RES_IIM, 2, 38, "ip-exp-time", "Expiration Time", EXIF_TYPE_IPTC_TIME, 11, 1, -1, E | S), // 32
    row(IPTC_RES_IIM, 2, 40, "ip-instructions", "Special Instructions", EXIF_TYPE_STRING, 255, 1, -1, E | S), // 33
    row(IPTC_RES_IIM, 2, 42, "ip-action-advised", "Action Advised", EXIF_TYPE_STRING, 2, 1, -1, E | S, iptc_bytes_action_advised), // 34
    row(IPTC_RES_IIM, 2, 45, "ip-ref-service", "Reference Service Ident.", EXIF_TYPE_STRING, 10, 999, -1, E | S), // 35
    row(IPTC_RES_IIM, 2, 47, "ip-ref-date", "Reference Date", EXIF_TYPE_IPTC_DATE, 8, 999, -1, E | S), // 36
    row(IPTC_RES_IIM, 2, 50, "ip-ref-env-num", "Reference Envelope Number", EXIF_TYPE_STRING, 8, 999, -1, E | S), // 37
    row(IPTC_RES_IIM, 2, 55, "ip-date", "Creation Date", EXIF_TYPE_IPTC_DATE, 8, 1, -1, E | S), // 38
    row(IPTC_RES_IIM, 2, 60, "ip-time", "Creation Time", EXIF_TYPE_IPTC_TIME, 11, 1, -1, E | S), // 39
    row(IPTC_RES_IIM, 2, 62, "ip-digi-date", "Digital Creation Date", EXIF_TYPE_IPTC_DATE, 8, 1, -1, E | S), // 40
    row(IPTC_RES_IIM, 2, 63, "ip-digi-time", "Digital Creation Time", EXIF_TYPE_IPTC_TIME, 11, 1, -1, E | S), // 41
    row(IPTC_RES_IIM, 2, 65, "ip-program", "Originating Program", EXIF_TYPE_STRING, 255, 1, -1, E | S), // 42
    row(IPTC_RES_IIM, 2, 70, "ip-prog-ver", "Program Version", EXIF_TYPE_STRING, 255, 1, -1, E | S), // 43
    row(IPTC_RES_IIM, 2, 75, "ip-obj-cycle", "Object Cycle", EXIF_TYPE_STRING, 1, 1, -1, E | S), // 44
    row(IPTC_RES_IIM, 2, 80, "ip-byline", "Byline", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 45
    row(IPTC_RES_IIM, 2, 85, "ip-byline-title", "Byline Title", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 46
    row(IPTC_RES_IIM, 2, 90, "ip-city", "City", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 47
    row(IPTC_RES_IIM, 2, 92, "ip-subloc", "Sub Location", EXIF_TYPE_STRING, 1999, 1, -1, E | S), // 48
    row(IPTC_RES_IIM, 2, 95, "ip-state-prov", "State/Province", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 49
    row(IPTC_RES_IIM, 2, 100, "ip-loc-code", "Location Code", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 50
    row(IPTC_RES_IIM, 2, 101, "ip-country", "Country", EXIF_TYPE_STRING, 64, 1, -1, E | S), // 51
    row(IPTC_RES_IIM, 2, 103, "ip-orig-ref", "Original Xmit Reference", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 52
    row(IPTC_RES_IIM, 2, 105, "ip-headline", "Headline", EXIF_TYPE_STRING, 255, 1, -1, E | S), // 53
    row(IPTC_RES_IIM, 2, 110, "ip-credit", "Credit", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 54
    row(IPTC_RES_IIM, 2, 115, "ip-source", "Source", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 55
    row(IPTC_RES_IIM, 2, 116, "ip-copyright", "Copyright Notice", EXIF_TYPE_STRING, 128, 1, -1, E | S), // 56
    row(IPTC_RES_IIM, 2, 118, "ip-contact", "Contact", EXIF_TYPE_STRING, 1999, 1, -1, E | S), // 57
    row(IPTC_RES_IIM, 2, 120, "ip-caption", "Caption", EXIF_TYPE_STRING, 1999, 1, -1, E | S), // 58
    row(IPTC_RES_IIM, 2, 121, "ip-local-caption", "Local Caption", EXIF_TYPE_STRING, 1999, 1, -1, E | S), // 59
    row(IPTC_RES_IIM, 2, 122, "ip-cap-writer", "Caption Writer", EXIF_TYPE_STRING, 32, 1, -1, E | S), // 60
    row(IPTC_RES_IIM, 2, 130, "ip-image-type", "Image Type", EXIF_TYPE_STRING, 2, 1, -1, E | S), // 61
    row(IPTC_RES_IIM, 2, 131, "ip-image-orient", "Image Orientation", EXIF_TYPE_STRING, 1, 1, -1, E | S, iptc_names_image_orient), // 62
    row(IPTC_RES_IIM, 2, 135, "ip-lang-id", "Language Id", EXIF_TYPE_STRING, 2, 1, -1, E | S), // 63
    row(IPTC_RES_IIM, 2, 150, "ip-audio-type", "Audio Type", EXIF_TYPE_STRING, 2, 1, -1, E | S, iptc_bytes_audio_type), // 64
    row(IPTC_RES_IIM, 2, 151, "ip-audio-samp-rate", "Audio Sampling Rate (Hz)", EXIF_TYPE_STRING, 6, 1, -1, E | S, {}, help_samp_rate), // 65
    row(IPTC_RES_IIM, 2, 152, "ip-audio-samp-res", "Audio Sampling Resolution", EXIF_TYPE_STRING, 2, 1, -1, E | S, {}, help_samp_res), // 66
    row(IPTC_RES_IIM, 2, 153, "ip-audio-duration", "Audio Duration", EXIF_TYPE_STRING, 6, 1, -1, E | S, {}, help_duration), // 67
    row(IPTC_RES_IIM, 2, 154, "ip-audio-outcue", "Audio Outcue", EXIF_TYPE_STRING, 64, 1, -1, E | S), // 68
    row(IPTC_RES_IIM, 2, 184, "ip-job-id", "Job Id", EXIF_TYPE_STRING, 255, 1, -1, E), // 69
    row(IPTC_RES_IIM, 2, 185, "ip-master-doc-id", "Master Document Id", EXIF_TYPE_STRING, 255, 1, -1, E), // 70
    row(IPTC_RES_IIM, 2, 186, "ip-short-doc-id", "Short Document Id", EXIF_TYPE_STRING, 255, 1, -1, E), // 71
    row(IPTC_RES_IIM, 2, 187, "ip-unique-doc-id", "Unique Document Id", EXIF_TYPE_STRING, 255, 1, -1, E), // 72
    row(IPTC_RES_IIM, 2, 188, "ip-owner-id", "Owner Id", EXIF_TYPE_STRING, 255, 1, -1, E), // 73
    row(IPTC_RES_IIM, 2, 200, "ip-preview-format", "Preview File Format", EXIF_TYPE_STRING, 2, 1, -1, E | S, iptc_bytes_preview_format), // 74
    row(IPTC_RES_IIM, 2, 201, "ip-service-id", "Service Id", EXIF_TYPE_STRING, 255, 1, -1, E | S), // 75
    row(IPTC_RES_IIM, 2, 225, "ip-class-state", "Classification State", EXIF_TYPE_STRING, 255, 1, -1, E), // 76
    row(IPTC_RES_IIM, 2, 228, "ip-sim-index", "Similarity Index", EXIF_TYPE_STRING, 255, 1, -1, E), // 77
    row(IPTC_RES_IIM, 2, 230, "ip-doc-notes", "Document Notes", EXIF_TYPE_STRING, 255, 1, -1, E), // 78
    row(IPTC_RES_IIM, 2, 231, "ip-doc-history", "Document History", EXIF_TYPE_STRING, 255, 1, -1, E), // 79
    row(IPTC_RES_IIM, 2, 232, "ip-exif-info", "Camera EXIF Information", EXIF_TYPE_STRING, 1999, 1, -1, E), // 80
    row(IPTC_RES_IIM, 3, 0, "ip3-version", "Dataset 3 Record Version", EXIF_TYPE_SHORT, 1, 1, -1, E | S, {}, help_version), // 81
    row(IPTC_RES_IIM, 3, 10, "ip3-picture-num", "Picture Number", EXIF_TYPE_STRING, 16, 1, -1, E | S), // 82
    row(IPTC_RES_IIM, 3, 20, "ip3-width", "Image Width", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 83
    row(IPTC_RES_IIM, 3, 30, "ip3-height", "Image Height", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 84
    row(IPTC_RES_IIM, 3, 40, "ip3-pix-size-scan", "Pixel Size - Scan Dirctn", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 85
    row(IPTC_RES_IIM, 3, 50, "ip3-pix-size-perp", "Pixel Size - Perpedicular", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 86
    row(IPTC_RES_IIM, 3, 55, "ip3-supp-type", "Supplemental Type", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_supp_type), // 87
    row(IPTC_RES_IIM, 3, 60, "ip3-color-rep", "Color Representation", EXIF_TYPE_BYTE, 2, 1, -1, E | S), // 88
    row(IPTC_RES_IIM, 3, 64, "ip3-color-space", "Interchange Color Space", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_color_space), // 89
    row(IPTC_RES_IIM, 3, 65, "ip3-color-seq", "Color Sequence", EXIF_TYPE_BYTE, 4, 1, -1, E | S), // 90
    row(IPTC_RES_IIM, 3, 84, "ip3-index-entries", "Number of Index Entries", EXIF_TYPE_SHORT, 1, 1, -1, E | S), // 91
    row(IPTC_RES_IIM, 3, 86, "ip3-bits-per-sample", "Bits per Sample", EXIF_TYPE_BYTE, 1, 1, -1, E | S), // 92
    row(IPTC_RES_IIM, 3, 90, "ip3-sample-struct", "Sample Structure", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_sample_struct), // 93
    row(IPTC_RES_IIM, 3, 100, "ip3-scan-dir", "Scanning Direction", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_scan_dir), // 94
    row(IPTC_RES_IIM, 3, 102, "ip3-rotation", "Image Rotation (degrees)", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_rotation), // 95
    row(IPTC_RES_IIM, 3, 110, "ip3-data-comp", "Data Compression Method", EXIF_TYPE_BYTE, 4, 1, -1, E | S), // 96
    row(IPTC_RES_IIM, 3, 120, "ip3-quant-method", "Quantization Method", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_quant_method), // 97
    row(IPTC_RES_IIM, 3, 125, "ip3-end-points", "End Points", EXIF_TYPE_BYTE, 6, 1, -1, E | S), // 98
    row(IPTC_RES_IIM, 3, 130, "ip3-excursion", "Excursion Tolerance", EXIF_TYPE_BYTE, 1, 1, -1, E | S, iptc_names_excursion), // 99
    row(IPTC_RES_IIM, 3, 135, "ip3-bits-per-comp", "Bits per Component", EXIF_TYPE_BYTE, 3, 1, -1, E | S), // 100
    row(IPTC_RES_IIM, 7, 10, "ip7-size-mode", "Size Mode", EXIF_TYPE_BYTE, 1, 1, -1, E | S), // 101
    row(IPTC_RES_IIM, 7, 20, "ip7-max-subfile", "Max Subfile Size", EXIF_TYPE_LONG, 1, 1, -1, E | S), // 102
    row(IPTC_RES_IIM, 7, 90, "ip7-obj-size", "Object Size Announced", EXIF_TYPE_LONG, 1, 1, -1, E | S), // 103
    row(IPTC_RES_COPYRIGHT, 0, 255, "ip-copyrighted", "Mark as Copyrighted", EXIF_TYPE_SHORT, 1, 1, -1, E, iptc_names_copyrighted), // 104
    row(IPTC_RES_URL, 0, 255, "ip-url", "Image URL", EXIF_TYPE_STRING, 255, 1, -1, E), // 105
    row(IPTC_RES_EXIF, 0, 255, "ip-exif", "Embedded EXIF", EXIF_TYPE_BYTE, 255, 1, -1, 0), // 106
    row(IPTC_RES_END, 0, 255, "end-of-table", "End of Table", EXIF_TYPE_STRING, 255, 0, -1, 0),
};
