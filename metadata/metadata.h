// The image metadata library: the one header its users include.
#pragma once

#include "exif_alloc.h"
#include "exif_buf.h"
#include "exif_date.h"
#include "exif_errors.h"
#include "exif_fields.h"
#include "exif_file.h"
#include "exif_filetype.h"
#include "exif_image.h"
#include "exif_memfile.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_template.h"
#include "exif_text.h"
