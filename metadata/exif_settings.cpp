#include "exif_settings.h"

// Defaults only for now; environment and code-page handling come with the code-page module.
void exif_settings_init(std::uint8_t debug, std::uint8_t /*detect_console*/)
{
    exif_settings& s = *exif_settings_ptr;
    s = exif_settings{};
    s.debug_mode = debug;
    s.quote_char = '"';
    s.repeat_separator = ';';
    s.thumb_template = "[file-base]-th.jpg";
    s.thumb_template_len = 18;
    s.audio_template = "[file-base].wav";
    s.audio_template_len = 15;
    s.exi_template = "[file-base].exi";
    s.exi_template_len = 15;
    s.cs_input = EXIF_CP_ACP;
    s.cs_command = EXIF_CP_ACP;
    s.cs_iptc = EXIF_CP_LATIN1;
    s.cs_exif = EXIF_CP_LATIN1;
}
