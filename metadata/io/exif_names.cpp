/*
 * Keeps a fixed-size list of the names this run has written, answers status queries on paths,
 * writes and compares bytes at positions of an MFILE, and builds, splits and cleans names in
 * caller buffers of EXIF_PATH_MAX bytes. Every name result passes through put_whole, which copies
 * a text whole or leaves the empty text, so a result is never cut short. Limits a caller cannot
 * recover from end the process with status 1: a full list, an overlong stored name, a numbered or
 * re-extended name that does not fit, or a byte match over 100.
 */
#include "exif_names.h"

#include "exif_alloc.h"
#include "exif_msg.h"
#include "exif_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// An impossible state: the text on standard output and exit status 1.
[[noreturn]] void assert_failed(int line, const char* file)
{
    exif_print_out("ASSERT failed at %d in %s\n", line, file);
    exif_flush_messages();
    std::exit(1);
}

// The do-while(0) wrapper makes the macro a single statement, so it can follow an unbraced if;
// __LINE__ and __FILE__ expand where the macro is used and name the failing check.
#define EXIF_NAMES_ASSERT(cond)                    \
    do {                                           \
        if (!(cond))                               \
            assert_failed(__LINE__, __FILE__);     \
    } while (0)

// Copies `text` into an EXIF_PATH_MAX buffer whole, or leaves the empty text and gives false.
bool put_whole(char* out, std::string_view text)
{
    // The room is EXIF_PATH_MAX - 1 characters plus the terminator, so a text of exactly that
    // length still fits.
    if (text.size() > static_cast<std::size_t>(EXIF_PATH_MAX - 1)) {
        out[0] = '\0';
        return false;
    }
    // A default-constructed view, as passed for a name with no dot, may hold a null data pointer,
    // which memcpy must not be given even for zero bytes.
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

[[noreturn]] void exit_run(int status)
{
    exif_flush_messages();
    std::exit(status);
}

void list_add(exif_created_list* list, const char* name)
{
    // The count is checked before the length, so an add to a full list exits with the count
    // message even when the name is also too long.
    if (list->count >= EXIF_CREATED_MAX) {
        exif_print_error("Error: Max number of temp files created (%d) - exiting\n", EXIF_CREATED_MAX);
        exit_run(1);
    }
    const std::size_t length = std::strlen(name);
    if (length > static_cast<std::size_t>(EXIF_PATH_MAX - 1)) {
        exif_print_error("Error: File name '%s' too long - exiting\n", name);
        exit_run(1);
    }
    // length + 1 copies the terminator as well.
    std::memcpy(list->names[list->count], name, length + 1);
    ++list->count;
}

std::uint8_t list_has(const exif_created_list* list, const char* name)
{
    // A linear, case-sensitive scan of the slots in use; slots past count are never read, which is
    // why the list block need not be cleared.
    for (std::int32_t i = 0; i < list->count; ++i)
        if (std::strcmp(list->names[i], name) == 0)
            return 1;
    return 0;
}

// Replaces every byte of `text` that `bad` picks.
template <typename Pred>
void replace_if(char* text, char replacement, Pred bad)
{
    for (char* p = text; *p != '\0'; ++p)
        if (bad(static_cast<unsigned char>(*p)))
            *p = replacement;
}

// Bytes 0x80 and above are not control bytes here, so multibyte text passes through unchanged.
bool is_control(unsigned char c) { return (c >= 0x01 && c <= 0x1F) || c == 0x7F; }

} // namespace

// The caller's line number goes to exif_malloc along with the tag "CF", the same tag
// exif_created_list_free hands to exif_mfree.
exif_created_list* exif_created_list_new(std::int32_t line)
{
    // Not cleared: on Linux the block is 4 MB and only the names in use are ever read.
    auto* list = static_cast<exif_created_list*>(exif_malloc(sizeof(exif_created_list), "CF", line));
    if (list == nullptr) {
        exif_print_error("Error: Could not allocate memory for created file list\n");
        return nullptr;
    }
    list->count = 0;
    return list;
}

void exif_created_list_free(exif_created_list* list) { exif_mfree(list, "CF"); }

void exif_created_list_add(exif_created_list* list, const char* name) { list_add(list, name); }

std::uint8_t exif_created_list_has(const exif_created_list* list, const char* name)
{
    return list_has(list, name);
}

std::int32_t exif_path_kind(const char* path)
{
    // Only the exact texts "." and ".." get the dot kinds; anything else, even "./.", is
    // classified by its status.
    if (std::strcmp(path, ".") == 0)
        return EXIF_KIND_DOT;
    if (std::strcmp(path, "..") == 0)
        return EXIF_KIND_DOT_DOT;
    exif_fs_status st{};
    if (const int e = exif_fs_stat(path, &st); e != 0) {
        exif_print_error("Error: file %s: can't determine file type: %s\n", path, std::strerror(e));
        return EXIF_KIND_UNKNOWN;
    }
    // Every kind other than a directory is reported as a file.
    return st.kind == exif_fs_kind::directory ? EXIF_KIND_DIRECTORY : EXIF_KIND_FILE;
}

std::uint8_t exif_file_exists(const char* path)
{
    exif_fs_status st{};
    // Only ENOENT counts as absent; a status query that fails for any other reason counts as
    // existing.
    return exif_fs_stat(path, &st) == ENOENT ? 0 : 1;
}

std::int32_t exif_file_size(const char* path)
{
    exif_fs_status st{};
    // A failed query gives 0, the same as an empty file.
    if (exif_fs_stat(path, &st) != 0)
        return 0;
    // Files over 2 GiB are not supported; never hand out a negative size.
    return st.size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(st.size);
}

char* exif_getcwd(char* buffer) { return exif_fs_getcwd(buffer, EXIF_PATH_MAX); }

exif_error exif_write_block_at(MFILE* handle, const char* name, const void* data, std::int32_t length,
                               std::int32_t offset)
{
    // A memory block sets no errno of its own; name what went wrong there.
    errno = 0;
    // The seek runs before the zero-length test, so an unreachable offset is reported whatever the
    // length.
    if (mfseek(handle, offset, EXIF_SEEK_SET) != 0) {
        exif_print_error("Error: Seek failed for file write %s: %s\n", name, std::strerror(errno != 0 ? errno : EINVAL));
        return EXIF_ERR_SEEK;
    }
    if (length == 0)
        return EXIF_OK; // nothing to write is no failure
    errno = 0;
    // A negative length is refused before the cast to size_t, which would turn it into a huge
    // count.
    if (length < 0 || mfwrite(data, static_cast<std::size_t>(length), 1, handle) != 1) {
        // With errno left at 0 by the stream, the message names EINVAL for a negative length and
        // ENOSPC for a short write.
        const int e = errno != 0 ? errno : (length < 0 ? EINVAL : ENOSPC);
        exif_print_error("Error: Write failed for %s at offset %d: %s\n", name, offset, std::strerror(e));
        return EXIF_ERR_WRITE;
    }
    return EXIF_OK;
}

std::uint8_t exif_file_match_bytes(MFILE* handle, const void* bytes, std::int32_t n)
{
    constexpr std::int32_t kMaxMatch = 100;
    // The check runs before the n < 0 test, so only the upper bound ends the process; a negative n
    // just gives 0.
    EXIF_NAMES_ASSERT(n <= kMaxMatch);
    if (n < 0)
        return 0;
    if (n == 0)
        return 1;
    std::uint8_t found[kMaxMatch];
    // A read near the end can give got < n, for example 5 bytes asked with 4 left, and that fails
    // the match below.
    const std::size_t got = mfread(found, 1, static_cast<std::size_t>(n), handle);
    // Back by what was read: a memory handle at its very end accepts this, not a seek to the end.
    if (got > 0)
        mfseek(handle, -static_cast<std::int32_t>(got), EXIF_SEEK_CUR);
    // memcmp runs only when all n bytes arrived, so comparing got bytes covers the whole pattern.
    return got == static_cast<std::size_t>(n) && std::memcmp(found, bytes, got) == 0 ? 1 : 0;
}

std::int32_t exif_name_extension(const char* name, char* out)
{
    const char* dot = std::strrchr(name, '.');
    // With no dot the extension is empty; "photo.tar.gz" gives "gz" and "a." gives the empty text.
    return put_whole(out, dot != nullptr ? std::string_view(dot + 1) : std::string_view()) ? 0 : 1;
}

std::int32_t exif_name_strip_extension(const char* name, char* out)
{
    const char* dot = std::strrchr(name, '.');
    const std::string_view whole(name);
    // dot - name is the stem length: "photo.tar.gz" gives "photo.tar", and a leading dot as in
    // ".profile" gives the empty stem.
    return put_whole(out, dot != nullptr ? whole.substr(0, static_cast<std::size_t>(dot - name)) : whole) ? 0 : 1;
}

std::int32_t exif_name_split_dir(const char* path, char* directory_out, const char** name_out)
{
    // With no separator the directory is empty and the name is the whole path, with no size check
    // needed.
    const char* sep = std::strrchr(path, EXIF_PATH_SEP);
    if (sep == nullptr) {
        directory_out[0] = '\0';
        *name_out = path;
        return 0;
    }
    // A separator in front is the root itself.
    const std::size_t dir_length = sep == path ? 1 : static_cast<std::size_t>(sep - path);
    if (!put_whole(directory_out, std::string_view(path, dir_length))) {
        *name_out = path;
        return 1;
    }
    *name_out = sep + 1;
    return 0;
}

std::int32_t exif_name_insert_suffix(const char* name, const char* suffix, char* out)
{
    const char* dot = std::strrchr(name, '.');
    std::string result;
    if (dot == nullptr) {
        result.append(name).append(suffix);
    } else {
        // append(dot) keeps the dot and all after it, so "photo.tar.gz" with "-be" gives
        // "photo.tar-be.gz".
        result.append(name, static_cast<std::size_t>(dot - name)).append(suffix).append(dot);
    }
    return put_whole(out, result) ? 0 : 1;
}

void exif_numbered_name(const char* name, std::int32_t n, char* out)
{
    // Values above 99 become 99: 150 gives "(99)".
    if (n > 99)
        n = 99;
    const std::string number = "(" + std::to_string(n) + ")";
    const char* dot = std::strrchr(name, '.');
    std::string result;
    // Unlike the other name functions, a dot at the very start is not taken as an extension, so
    // ".profile" gives ".profile(3)"; a trailing dot still counts, so "a." gives "a(3).".
    if (dot == nullptr || dot == name)
        result.append(name).append(number);
    else
        result.append(name, static_cast<std::size_t>(dot - name)).append(number).append(dot);
    // The macro always evaluates its argument, so the copy happens here; a result that does not
    // fit ends the process.
    EXIF_NAMES_ASSERT(put_whole(out, result));
}

void exif_name_replace_extension(const char* name, const char* extension, char* out)
{
    const char* dot = std::strrchr(name, '.');
    std::string result = dot != nullptr ? std::string(name, static_cast<std::size_t>(dot - name)) : std::string(name);
    // The dot is always written, so "image" gives "image.exi" and "a." gives "a.exi".
    result.append(".").append(extension);
    EXIF_NAMES_ASSERT(put_whole(out, result));
}

void exif_replace_chars(char* text, const char* set, char replacement)
{
    // strchr would match the terminator when asked for byte 0, but replace_if stops before the
    // terminator, so only bytes in set are replaced.
    replace_if(text, replacement, [set](unsigned char c) { return std::strchr(set, c) != nullptr; });
}

void exif_sanitise_path(char* text, char replacement)
{
    // A drive prefix such as D:\ keeps its colon.
    if (EXIF_PATH_HAS_DRIVES && exif_is_alpha(text[0]) && text[1] == ':' && text[2] == EXIF_PATH_SEP)
        text += 3;
    replace_if(text, replacement,
               [](unsigned char c) { return c != EXIF_PATH_SEP && std::strchr("\\/:*?\"<>|", c) != nullptr; });
}

void exif_sanitise_name(char* text, char replacement, std::uint8_t with_space)
{
    replace_if(text, replacement, [with_space](unsigned char c) {
        // No separator is spared here: in a single name every slash of either kind is replaced.
        return is_control(c) || std::strchr("\\/:*?\"<>|", c) != nullptr || (with_space && c == ' ');
    });
}
