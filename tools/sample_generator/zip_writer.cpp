/*
 * Builds ZIP archives with libzip. write_zip adds each member straight from its in-memory bytes,
 * and the archive is written to the path when it is closed. zip_bytes runs write_zip on a fresh
 * temporary file and reads the finished archive back as a string.
 */
#include "tools/sample_generator/zip_writer.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace terrain {

bool write_zip(const std::string& path, const std::vector<zip_member>& members, std::string& error) {
    int code = 0;
    // ZIP_TRUNCATE replaces any archive already at the path instead of adding to it.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    for (const zip_member& member : members) {
        // With freep 0 the buffer stays owned by the member, and libzip reads it only at
        // zip_close, so the members must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source != nullptr) zip_source_free(source);
            error = zip_strerror(archive);
            // zip_discard drops the unfinished archive without writing it.
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        error = zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

std::string zip_bytes(const std::vector<zip_member>& members) {
    // mkstemp needs a writable array ending in XXXXXX. The empty file it makes is closed at once
    // and then truncated by zip_open.
    char path[] = "/tmp/zip-member-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    ::close(fd);
    std::string error;
    const bool written = write_zip(path, members, error);
    std::ostringstream bytes;
    if (written) bytes << std::ifstream(path, std::ios::binary).rdbuf();
    // The temporary file is removed whether or not the archive was written, before any exception
    // is thrown.
    std::remove(path);
    if (!written) throw std::runtime_error("cannot write a ZIP: " + error);
    return bytes.str();
}

}  // namespace terrain
