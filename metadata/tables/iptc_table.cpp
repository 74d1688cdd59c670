// The IPTC field table: one row per known IIM dataset (resource 0x0404) or Photoshop resource.
// Labels and value names keep the texts users have always seen, misspellings included.
#include "iptc.h"

namespace {

// exif_data_type codes used by the IPTC rows.
constexpr std::uint16_t T_BYTES = 1;
constexpr std::uint16_t T_STR = 2;
constexpr std::uint16_t T_U16 = 3;
constexpr std::uint16_t T_U32 = 4;
constexpr std::uint16_t T_DATE = 14;
constexpr std::uint16_t T_TIME = 15;

// Help texts continue under the listing's value column, hence the 13 blanks.
constexpr const char* help_version = "The only supported version number is 2";
constexpr const char* help_urgency =
    "One digit in the range 1-8.\n             1=Most Urgent, 5=Normal Urgency, 8=Least Urgent";
constexpr const char* help_samp_rate = "Six numeric characters. eg: 011025 indicates 11025 Hz";
constexpr const char* help_samp_res =
    "Two numeric characters with leading zeros. \n             eg: 08 indicates a sample size of 8 bits";
constexpr const char* help_duration =
    "Six numeric characters in the format HHMMSS, \n             eg: 000211 indicates a duration of 2 minutes 11 seconds";

// Value names. The writer side accepts the nickname or abbreviation as well as the description.
// ip-action-advised: ASCII digit or letter pairs
constexpr exif_value_bytes iptc_bytes_action_advised[] = {
    {0, {'0', '1'}, 2, "Object Kill", "kill", "k"},
    {0, {'0', '2'}, 2, "Object Replace", "replace", "rep"},
    {0, {'0', '3'}, 2, "Object Append", "append", "a"},
    {0, {'0', '4'}, 2, "Object Reference", "reference", "ref"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_image_orient[] = {
    {0, 80, "Portrait", "portrait", "p"},
    {0, 76, "Landscape", "landscape", "l"},
    {0, 83, "Square", "square", "s"},
    {0, 0, nullptr, nullptr, nullptr},
};
// ip-audio-type: ASCII digit or letter pairs
constexpr exif_value_bytes iptc_bytes_audio_type[] = {
    {0, {'0', 'T'}, 2, "Text only", "Text", "t"},
    {0, {'1', 'A'}, 2, "Actuality (mono)", "actual-mono", "am"},
    {0, {'2', 'A'}, 2, "Actuality (stereo)", "actual-stereo", "as"},
    {0, {'1', 'C'}, 2, "Q&A Session (mono)", "qa-mono", "qm"},
    {0, {'2', 'C'}, 2, "Q&A Session (stereo)", "qa-stereo", "qs"},
    {0, {'1', 'M'}, 2, "Music (mono)", "music-mono", "mm"},
    {0, {'2', 'M'}, 2, "Music (stereo)", "music-stereo", "ms"},
    {0, {'1', 'Q'}, 2, "Response to a Question (mono)", "response-mono", "rem"},
    {0, {'2', 'Q'}, 2, "Response to a Question (stereo)", "response-stereo", "res"},
    {0, {'1', 'R'}, 2, "Raw sound (mono)", "raw-mono", "ram"},
    {0, {'2', 'R'}, 2, "Raw sound (stereo)", "raw-stereo", "ras"},
    {0, {'1', 'S'}, 2, "Scener (mono)", "scener-mono", "sm"},
    {0, {'2', 'S'}, 2, "Scener (stereo)", "scener-stereo", "ss"},
    {0, {'1', 'V'}, 2, "Voicer (mono)", "voicer-mono", "vm"},
    {0, {'2', 'V'}, 2, "Voicer (stereo)", "voicer-stereo", "vs"},
    {0, {'1', 'W'}, 2, "Wrap (mono)", "wrap-mono", "wm"},
    {0, {'2', 'W'}, 2, "Wrap (stereo)", "wrap-stereo", "ws"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};
// ip-preview-format: ASCII digit or letter pairs
constexpr exif_value_bytes iptc_bytes_preview_format[] = {
    {0, {'0', '0'}, 2, "No ObjectData", "none", "00"},
    {0, {'0', '1'}, 2, "IPTC-NAA", "iptc-naa", "01"},
    {0, {'0', '2'}, 2, "IPTC7901", "iptc7901", "02"},
    {0, {'0', '3'}, 2, "Tagged Image File Format", "tiff", "03"},
    {0, {'0', '4'}, 2, "Illustrator", "illustrator", "04"},
    {0, {'0', '5'}, 2, "AppleSingle", "applesingle", "05"},
    {0, {'0', '6'}, 2, "NAA 89-3 (ANPA 1312)", "naa-89-3", "06"},
    {0, {'0', '7'}, 2, "MacBinary II", "mac-bin-ii", "07"},
    {0, {'0', '8'}, 2, "IPTC UCOFF", "iptc-ucoff", "08"},
    {0, {'0', '9'}, 2, "UPI ANPA 1312 variant", "upi-1312", "09"},
    {0, {'1', '0'}, 2, "UPI Down-Load Message", "upi-dlm", "10"},
    {0, {'1', '1'}, 2, "JPEG File Interchange (JFIF)", "jpeg", "11"},
    {0, {'1', '2'}, 2, "Photo-CD Image-Pac", "photo-cd", "12"},
    {0, {'1', '3'}, 2, "Microsoft .BMP", "bmp", "13"},
    {0, {'1', '4'}, 2, "Digital Audio File .WAV", "wav", "14"},
    {0, {'1', '5'}, 2, "Audio plus Moving Video .AVI", "avi", "15"},
    {0, {'1', '6'}, 2, "Windows Executable Files .COM/.EXE", "exe-com", "16"},
    {0, {'1', '7'}, 2, "Compressed Binary File .ZIP", "zip", "17"},
    {0, {'1', '8'}, 2, "Audio Interchange File Format AIFF", "aiff", "18"},
    {0, {'1', '9'}, 2, "RIFF Wave", "riff-wav", "19"},
    {0, {'2', '0'}, 2, "Freehand", "freehand", "20"},
    {0, {'2', '1'}, 2, "Hypertext Markup Language", "html", "21"},
    {0, {'2', '2'}, 2, "MPEG 2 Audio Layer 2", "mpeg2-2", "22"},
    {0, {'2', '3'}, 2, "MPEG 2 Audio Layer 3", "mpeg2-3", "23"},
    {0, {'2', '4'}, 2, "Portable Document File .PDF", "pdf", "24"},
    {0, {'2', '5'}, 2, "News Industry Text Format (NITF)", "nitf", "25"},
    {0, {'2', '6'}, 2, "Tape Archive .TAR", "tar", "26"},
    {0, {'2', '7'}, 2, "Tidningarnas Telegrambyra NITF ", "tt-ntif", "27"},
    {0, {'2', '8'}, 2, "Ritzaus Bureau NITF", "rb-ntif", "28"},
    {0, {'2', '9'}, 2, "Corel Draw .CDR", "cdr", "29"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_supp_type[] = {
    {0, 0, "Main Image", "main", "m"},
    {0, 1, "Reduced Redolution Image", "reduced", "r"},
    {0, 2, "Logo", "logo", "l"},
    {0, 3, "Rasterized Caption", "caption", "c"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_color_space[] = {
    {0, 1, "X,Y,Z CIE", "xyz", "z"},
    {0, 2, "RGB SMPTE", "rgb-smpte", "r"},
    {0, 3, "Y,U,V (K) (default illuminant D65)", "yuv", "yuv"},
    {0, 4, "RGB Device Dependent", "rgb-dd", "rd"},
    {0, 5, "CMY(K) Device Dependent", "cmyk", "c"},
    {0, 6, "L*a*b* (K) CIE", "lab", "l"},
    {0, 7, "YCbCr", "ycbcr", "ycbcr"},
    {0, 8, "sRGB", "srgb", "s"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_sample_struct[] = {
    {0, 0, "Orthogonal with same relative sample frequencies on each component", "orth-same", "o1"},
    {0, 1, "Orthogonal with sampling frequencies in the ration of 4:2:2:(4)", "orth-4224", "o2"},
    {0, 2, "Defined within the compression process", "comp", "c"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_scan_dir[] = {
    {0, 0, "Left to Right, Top to Bottom", "lrtb", "lrtb"},
    {0, 1, "Right to Left, Top to Bottom", "rltb", "rltb"},
    {0, 2, "Left to Right, Bottom to Top", "lrbt", "lrbt"},
    {0, 3, "Right to Left, Bottom to Top", "rlbt", "rlbt"},
    {0, 4, "Top to Bottom, Left to Right", "tblr", "tblr"},
    {0, 5, "Bottom to Top, Left to Right", "btlr", "btlr"},
    {0, 6, "Top to Bottom, Right to Left", "tbrl", "tbrl"},
    {0, 7, "Bottom to Top, Right to Left", "btrl", "btrl"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_rotation[] = {
    {0, 0, "0", "0", "0"},
    {0, 1, "90", "90", "90"},
    {0, 2, "180", "180", "180"},
    {0, 3, "270", "270", "270"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_quant_method[] = {
    {0, 0, "Linear Reflectance/Transmittance", "linear-rt", "lr"},
    {0, 1, "Linear Density", "linear-d", "ld"},
    {0, 2, "IPTC Ref B", "iptc-ref-b", "ip"},
    {0, 3, "Linear Dot Percent", "linear-dot", "ld"},
    {0, 4, "AP Domestic Analogue", "ap-dom", "ap"},
    {0, 5, "Compression Method Specific", "comp-spec", "cm"},
    {0, 6, "Color Space Specific", "color-spec", "cl"},
    {0, 7, "Gamma Compensated", "gamma", "gm"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_excursion[] = {
    {0, 0, "Not Allowed", "not-allowed", "no"},
    {0, 1, "Allowed", "allowed", "yes"},
    {0, 0, nullptr, nullptr, nullptr},
};
constexpr exif_value_name iptc_names_copyrighted[] = {
    {0, 256, "Yes", "yes", "y"},
    {0, 0, "No", "no", "n"},
    {0, 0, nullptr, nullptr, nullptr},
};
// ip1-char-set: raw escape sequences
constexpr exif_value_bytes iptc_bytes_char_set[] = {
    {0, {0x1B, 0x2B, 0x40}, 3, "ISO 646 IRV", "002", "002"},
    {0, {0x1B, 0x2B, 0x41}, 3, "ISO 646 British Version", "004", "004"},
    {0, {0x1B, 0x2B, 0x43}, 3, "NATS Primary Set for Finland and Sweden", "008-1", "008-1"},
    {0, {0x1B, 0x2B, 0x44}, 3, "NATS Secondary Set for Finland and Sweden", "008-2", "008-2"},
    {0, {0x1B, 0x2B, 0x45}, 3, "NATS Primary Set for Denmark and Norway", "009-1", "009-1"},
    {0, {0x1B, 0x2B, 0x46}, 3, "NATS Secondary Set for Denmark and Norway", "009-2", "009-2"},
    {0, {0x1B, 0x2B, 0x47}, 3, "ISO 646 Swedish Version (SEN 850200)", "010", "010"},
    {0, {0x1B, 0x2B, 0x59}, 3, "ISO 646 Italian Version (ECMA)", "015", "015"},
    {0, {0x1B, 0x2B, 0x4C}, 3, "ISO 646 Portuguese Version (ECMA Olivetti)", "016", "016"},
    {0, {0x1B, 0x2B, 0x5C}, 3, "ISO 646 Spanish Version (ECMA Olivetti)", "017", "017"},
    {0, {0x1B, 0x2B, 0x5D}, 3, "ISO 646 Greek Version (ECMA)", "018", "018"},
    {0, {0x1B, 0x2B, 0x4B}, 3, "ISO 646 German Version (DIN 66003)", "021", "021"},
    {0, {0x1B, 0x2B, 0x4E}, 3, "Basic Cyrillic Character Set (ISO 5427)", "037", "037"},
    {0, {0x1B, 0x2B, 0x0C}, 3, "ISO 646 Norwegian Version (NS 4551)", "060", "060"},
    {0, {0x1B, 0x2B, 0x66}, 3, "ISO 646 French Version (NF Z 62010-1982)", "069", "069"},
    {0, {0x1B, 0x2B, 0x67}, 3, "ISO 646 Portuguese Version (ECMA IBM)", "084", "084"},
    {0, {0x1B, 0x2B, 0x68}, 3, "ISO 646 Spanish Version (ECMA IBM)", "085", "085"},
    {0, {0x1B, 0x2B, 0x69}, 3, "ISO 646 Hungarian Version (HS 7795/3)", "086", "086"},
    {0, {0x1B, 0x2B, 0x77}, 3, "Alternate Primary Graphic Set No. 1 (Canada CSA Z 243.4-1985)", "121", "121"},
    {0, {0x1B, 0x2B, 0x78}, 3, "Alternate Primary Graphic Set No. 2 (Canada CSA Z 243.4-1985)", "122", "122"},
    {0, {0x1B, 0x2F, 0x41}, 3, "Right-hand Part of Latin Alphabet No. 1 (ISO 8859-1)", "100", "100"},
    {0, {0x1B, 0x2F, 0x42}, 3, "Right-hand Part of Latin Alphabet No. 2 (ISO 8859-2)", "101", "101"},
    {0, {0x1B, 0x2F, 0x43}, 3, "Right-hand Part of Latin Alphabet No. 3 (ISO 8859-3)", "109", "109"},
    {0, {0x1B, 0x2F, 0x44}, 3, "Right-hand Part of Latin Alphabet No. 4 (ISO 8859-4)", "110", "110"},
    {0, {0x1B, 0x2F, 0x40}, 3, "Right-hand Part of Latin/Cyrillic Alphabet (ISO 8859-5)", "111", "111"},
    {0, {0x1B, 0x2F, 0x46}, 3, "Right-hand Part of Latin/Greek Alphabet (ISO 8859-7)", "125", "125"},
    {0, {0x1B, 0x2F, 0x47}, 3, "Right-hand Part of Latin/Arabic Alphabet (ISO 8859-6)", "127", "127"},
    {0, {0x1B, 0x2F, 0x48}, 3, "Right-hand Part of Latin/Hebrew Alphabet (ISO 8859-8)", "138", "138"},
    {0, {0x1B, 0x2F, 0x49}, 3, "Right-hand Part of Czechoslovak Standard (CSN 369103)", "139", "139"},
    {0, {0x1B, 0x24, 0x2B, 0x42}, 4, "Japanese characters (JIS X 0208-1983)", "087", "087"},
    {0, {0x1B, 0x21, 0x40}, 3, "C0 Set of ISO 646", "001", "001"},
    {0, {0x1B, 0x21, 0x43}, 3, "IPTC C0 Set for newspaper text transmission", "026", "026"},
    {0, {0x1B, 0x21, 0x44}, 3, "C0 Set of ISO 646 with SS2 instead of IS4", "036", "036"},
    {0, {0x1B, 0x21, 0x47}, 3, "Minimum C0 Set for ISO 4873", "104", "104"},
    {0, {0x1B, 0x22, 0x43}, 3, "C1 Control Set of ISO 6429", "077", "077"},
    {0, {0x1B, 0x22, 0x47}, 3, "Minimum C1 Set for ISO 4873", "105", "105"},
    {0, {0x1B, 0x6E}, 2, "Locking-Shift Two (LS2), ISO 2022", "062", "062"},
    {0, {0x1B, 0x6F}, 2, "Locking-Shift Three (LS3), ISO 2022", "063", "063"},
    {0, {0x1B, 0x7C}, 2, "Locking-Shift Three Right (LS3R), ISO 2022", "064", "064"},
    {0, {0x1B, 0x7D}, 2, "Locking-Shift Two Right (LS2R), ISO 2022", "065", "065"},
    {0, {0x1B, 0x7E}, 2, "Locking-Shift One Right (LS1R), ISO 2022", "066", "066"},
    {0, {0x1B, 0x25, 0x47}, 3, "UCS Transformation Format (UTF-8)", "196", "196"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

} // namespace

// res_id, record, dataset, key, label, type, max_len, max_count, count, first, editable, standard,
// position, value names, help
iptc_field_def iptc_field_defs[IPTC_FIELD_COUNT + 1] = {
    {0, 0, 0, "Unknown", "Unknown", T_STR, 1999, 999, 0, 0, 0, 0, -2, {}, nullptr}, // 0
    {IPTC_RES_IIM, 1, 0, "ip1-version", "Dataset 1 Record Version", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, help_version}, // 1
    {IPTC_RES_IIM, 1, 5, "ip1-destination", "Destination", T_STR, 1024, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 2
    {IPTC_RES_IIM, 1, 20, "ip1-format", "File Format", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 3
    {IPTC_RES_IIM, 1, 22, "ip1-format-ver", "File Format Version", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 4
    {IPTC_RES_IIM, 1, 30, "ip1-service-id", "Service Identifier", T_STR, 10, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 5
    {IPTC_RES_IIM, 1, 40, "ip1-env-num", "Envelope Number", T_STR, 8, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 6
    {IPTC_RES_IIM, 1, 50, "ip1-product-id", "Product ID", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 7
    {IPTC_RES_IIM, 1, 60, "ip1-env-pri", "Envelope Priority", T_STR, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 8
    {IPTC_RES_IIM, 1, 70, "ip1-date-sent", "Date Sent", T_DATE, 8, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 9
    {IPTC_RES_IIM, 1, 80, "ip1-time-sent", "Time Sent", T_TIME, 11, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 10
    {IPTC_RES_IIM, 1, 90, "ip1-char-set", "Coded Character Set", T_STR, 32, 1, 0, 0, 1, 1, -1, iptc_bytes_char_set, nullptr}, // 11
    {IPTC_RES_IIM, 1, 100, "ip1-uno", "Unique Name of Object", T_STR, 80, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 12
    {IPTC_RES_IIM, 1, 120, "ip1-arm-id", "ARM Identifier", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 13
    {IPTC_RES_IIM, 1, 122, "ip1-arm-ver", "ARM Version", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 14
    {IPTC_RES_IIM, 2, 0, "ip-version", "Dataset 2 Record Version", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, help_version}, // 15
    {IPTC_RES_IIM, 2, 3, "ip-obj-type-ref", "Object Type Reference", T_STR, 67, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 16
    {IPTC_RES_IIM, 2, 4, "ip-obj-attr-ref", "Object Attribute Reference", T_STR, 68, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 17
    {IPTC_RES_IIM, 2, 5, "ip-object", "Object", T_STR, 64, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 18
    {IPTC_RES_IIM, 2, 7, "ip-edit-status", "Edit Status", T_STR, 1999, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 19
    {IPTC_RES_IIM, 2, 8, "ip-editor-update", "Editorial Update", T_STR, 2, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 20
    {IPTC_RES_IIM, 2, 10, "ip-urgency", "Urgency", T_STR, 1, 1, 0, 0, 1, 1, -1, {}, help_urgency}, // 21
    {IPTC_RES_IIM, 2, 12, "ip-subj-ref", "Subject Reference", T_STR, 236, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 22
    {IPTC_RES_IIM, 2, 15, "ip-category", "Category", T_STR, 3, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 23
    {IPTC_RES_IIM, 2, 20, "ip-suppcat", "Supplemental-Categories", T_STR, 32, 999, 0, 0, 1, 1, -1, {}, nullptr}, // 24
    {IPTC_RES_IIM, 2, 22, "ip-fixture", "Fixture", T_STR, 1999, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 25
    {IPTC_RES_IIM, 2, 25, "ip-keyword", "Keywords", T_STR, 1999, 999, 0, 0, 1, 1, -1, {}, nullptr}, // 26
    {IPTC_RES_IIM, 2, 26, "ip-cont-loc-code", "Content Location Code", T_STR, 3, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 27
    {IPTC_RES_IIM, 2, 27, "ip-cont-loc-name", "Content Location Name", T_STR, 64, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 28
    {IPTC_RES_IIM, 2, 30, "ip-rel-date", "Release Date", T_DATE, 8, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 29
    {IPTC_RES_IIM, 2, 35, "ip-rel-time", "Release Time", T_TIME, 11, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 30
    {IPTC_RES_IIM, 2, 37, "ip-exp-date", "Expiration Date", T_DATE, 8, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 31
    {IPTC_RES_IIM, 2, 38, "ip-exp-time", "Expiration Time", T_TIME, 11, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 32
    {IPTC_RES_IIM, 2, 40, "ip-instructions", "Special Instructions", T_STR, 255, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 33
    {IPTC_RES_IIM, 2, 42, "ip-action-advised", "Action Advised", T_STR, 2, 1, 0, 0, 1, 1, -1, iptc_bytes_action_advised, nullptr}, // 34
    {IPTC_RES_IIM, 2, 45, "ip-ref-service", "Reference Service Ident.", T_STR, 10, 999, 0, 0, 1, 1, -1, {}, nullptr}, // 35
    {IPTC_RES_IIM, 2, 47, "ip-ref-date", "Reference Date", T_DATE, 8, 999, 0, 0, 1, 1, -1, {}, nullptr}, // 36
    {IPTC_RES_IIM, 2, 50, "ip-ref-env-num", "Reference Envelope Number", T_STR, 8, 999, 0, 0, 1, 1, -1, {}, nullptr}, // 37
    {IPTC_RES_IIM, 2, 55, "ip-date", "Creation Date", T_DATE, 8, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 38
    {IPTC_RES_IIM, 2, 60, "ip-time", "Creation Time", T_TIME, 11, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 39
    {IPTC_RES_IIM, 2, 62, "ip-digi-date", "Digital Creation Date", T_DATE, 8, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 40
    {IPTC_RES_IIM, 2, 63, "ip-digi-time", "Digital Creation Time", T_TIME, 11, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 41
    {IPTC_RES_IIM, 2, 65, "ip-program", "Originating Program", T_STR, 255, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 42
    {IPTC_RES_IIM, 2, 70, "ip-prog-ver", "Program Version", T_STR, 255, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 43
    {IPTC_RES_IIM, 2, 75, "ip-obj-cycle", "Object Cycle", T_STR, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 44
    {IPTC_RES_IIM, 2, 80, "ip-byline", "Byline", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 45
    {IPTC_RES_IIM, 2, 85, "ip-byline-title", "Byline Title", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 46
    {IPTC_RES_IIM, 2, 90, "ip-city", "City", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 47
    {IPTC_RES_IIM, 2, 92, "ip-subloc", "Sub Location", T_STR, 1999, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 48
    {IPTC_RES_IIM, 2, 95, "ip-state-prov", "State/Province", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 49
    {IPTC_RES_IIM, 2, 100, "ip-loc-code", "Location Code", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 50
    {IPTC_RES_IIM, 2, 101, "ip-country", "Country", T_STR, 64, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 51
    {IPTC_RES_IIM, 2, 103, "ip-orig-ref", "Original Xmit Reference", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 52
    {IPTC_RES_IIM, 2, 105, "ip-headline", "Headline", T_STR, 255, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 53
    {IPTC_RES_IIM, 2, 110, "ip-credit", "Credit", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 54
    {IPTC_RES_IIM, 2, 115, "ip-source", "Source", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 55
    {IPTC_RES_IIM, 2, 116, "ip-copyright", "Copyright Notice", T_STR, 128, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 56
    {IPTC_RES_IIM, 2, 118, "ip-contact", "Contact", T_STR, 1999, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 57
    {IPTC_RES_IIM, 2, 120, "ip-caption", "Caption", T_STR, 1999, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 58
    {IPTC_RES_IIM, 2, 121, "ip-local-caption", "Local Caption", T_STR, 1999, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 59
    {IPTC_RES_IIM, 2, 122, "ip-cap-writer", "Caption Writer", T_STR, 32, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 60
    {IPTC_RES_IIM, 2, 130, "ip-image-type", "Image Type", T_STR, 2, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 61
    {IPTC_RES_IIM, 2, 131, "ip-image-orient", "Image Orientation", T_STR, 1, 1, 0, 0, 1, 1, -1, iptc_names_image_orient, nullptr}, // 62
    {IPTC_RES_IIM, 2, 135, "ip-lang-id", "Language Id", T_STR, 2, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 63
    {IPTC_RES_IIM, 2, 150, "ip-audio-type", "Audio Type", T_STR, 2, 1, 0, 0, 1, 1, -1, iptc_bytes_audio_type, nullptr}, // 64
    {IPTC_RES_IIM, 2, 151, "ip-audio-samp-rate", "Audio Sampling Rate (Hz)", T_STR, 6, 1, 0, 0, 1, 1, -1, {}, help_samp_rate}, // 65
    {IPTC_RES_IIM, 2, 152, "ip-audio-samp-res", "Audio Sampling Resolution", T_STR, 2, 1, 0, 0, 1, 1, -1, {}, help_samp_res}, // 66
    {IPTC_RES_IIM, 2, 153, "ip-audio-duration", "Audio Duration", T_STR, 6, 1, 0, 0, 1, 1, -1, {}, help_duration}, // 67
    {IPTC_RES_IIM, 2, 154, "ip-audio-outcue", "Audio Outcue", T_STR, 64, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 68
    {IPTC_RES_IIM, 2, 184, "ip-job-id", "Job Id", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 69
    {IPTC_RES_IIM, 2, 185, "ip-master-doc-id", "Master Document Id", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 70
    {IPTC_RES_IIM, 2, 186, "ip-short-doc-id", "Short Document Id", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 71
    {IPTC_RES_IIM, 2, 187, "ip-unique-doc-id", "Unique Document Id", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 72
    {IPTC_RES_IIM, 2, 188, "ip-owner-id", "Owner Id", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 73
    {IPTC_RES_IIM, 2, 200, "ip-preview-format", "Preview File Format", T_STR, 2, 1, 0, 0, 1, 1, -1, iptc_bytes_preview_format, nullptr}, // 74
    {IPTC_RES_IIM, 2, 201, "ip-service-id", "Service Id", T_STR, 255, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 75
    {IPTC_RES_IIM, 2, 225, "ip-class-state", "Classification State", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 76
    {IPTC_RES_IIM, 2, 228, "ip-sim-index", "Similarity Index", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 77
    {IPTC_RES_IIM, 2, 230, "ip-doc-notes", "Document Notes", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 78
    {IPTC_RES_IIM, 2, 231, "ip-doc-history", "Document History", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 79
    {IPTC_RES_IIM, 2, 232, "ip-exif-info", "Camera EXIF Information", T_STR, 1999, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 80
    {IPTC_RES_IIM, 3, 0, "ip3-version", "Dataset 3 Record Version", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, help_version}, // 81
    {IPTC_RES_IIM, 3, 10, "ip3-picture-num", "Picture Number", T_STR, 16, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 82
    {IPTC_RES_IIM, 3, 20, "ip3-width", "Image Width", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 83
    {IPTC_RES_IIM, 3, 30, "ip3-height", "Image Height", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 84
    {IPTC_RES_IIM, 3, 40, "ip3-pix-size-scan", "Pixel Size - Scan Dirctn", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 85
    {IPTC_RES_IIM, 3, 50, "ip3-pix-size-perp", "Pixel Size - Perpedicular", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 86
    {IPTC_RES_IIM, 3, 55, "ip3-supp-type", "Supplemental Type", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_supp_type, nullptr}, // 87
    {IPTC_RES_IIM, 3, 60, "ip3-color-rep", "Color Representation", T_BYTES, 2, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 88
    {IPTC_RES_IIM, 3, 64, "ip3-color-space", "Interchange Color Space", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_color_space, nullptr}, // 89
    {IPTC_RES_IIM, 3, 65, "ip3-color-seq", "Color Sequence", T_BYTES, 4, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 90
    {IPTC_RES_IIM, 3, 84, "ip3-index-entries", "Number of Index Entries", T_U16, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 91
    {IPTC_RES_IIM, 3, 86, "ip3-bits-per-sample", "Bits per Sample", T_BYTES, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 92
    {IPTC_RES_IIM, 3, 90, "ip3-sample-struct", "Sample Structure", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_sample_struct, nullptr}, // 93
    {IPTC_RES_IIM, 3, 100, "ip3-scan-dir", "Scanning Direction", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_scan_dir, nullptr}, // 94
    {IPTC_RES_IIM, 3, 102, "ip3-rotation", "Image Rotation (degrees)", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_rotation, nullptr}, // 95
    {IPTC_RES_IIM, 3, 110, "ip3-data-comp", "Data Compression Method", T_BYTES, 4, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 96
    {IPTC_RES_IIM, 3, 120, "ip3-quant-method", "Quantization Method", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_quant_method, nullptr}, // 97
    {IPTC_RES_IIM, 3, 125, "ip3-end-points", "End Points", T_BYTES, 6, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 98
    {IPTC_RES_IIM, 3, 130, "ip3-excursion", "Excursion Tolerance", T_BYTES, 1, 1, 0, 0, 1, 1, -1, iptc_names_excursion, nullptr}, // 99
    {IPTC_RES_IIM, 3, 135, "ip3-bits-per-comp", "Bits per Component", T_BYTES, 3, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 100
    {IPTC_RES_IIM, 7, 10, "ip7-size-mode", "Size Mode", T_BYTES, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 101
    {IPTC_RES_IIM, 7, 20, "ip7-max-subfile", "Max Subfile Size", T_U32, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 102
    {IPTC_RES_IIM, 7, 90, "ip7-obj-size", "Object Size Announced", T_U32, 1, 1, 0, 0, 1, 1, -1, {}, nullptr}, // 103
    {0x040A, 0, 255, "ip-copyrighted", "Mark as Copyrighted", T_U16, 1, 1, 0, 0, 1, 0, -1, iptc_names_copyrighted, nullptr}, // 104
    {0x040B, 0, 255, "ip-url", "Image URL", T_STR, 255, 1, 0, 0, 1, 0, -1, {}, nullptr}, // 105
    {0x0422, 0, 255, "ip-exif", "Embedded EXIF", T_BYTES, 255, 1, 0, 0, 0, 0, -1, {}, nullptr}, // 106
    {IPTC_RES_END, 0, 255, "end-of-table", "End of Table", T_STR, 255, 0, 0, 0, 0, 0, -1, {}, nullptr},
};
