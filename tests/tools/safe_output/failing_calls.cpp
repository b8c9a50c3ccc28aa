// Loaded into terrain-import with LD_PRELOAD: makes one call fail among those through
// which outputs are written and take their names, as a full disk, a failing device or a
// security policy would. TERRAIN_FAIL_CALL=N: the Nth such call fails (EIO; ENOSPC for
// writes; only a stream's first write counts, as one write of a file fails like
// another; closing counts for streams written to). TERRAIN_NO_EXCHANGE=1: renameat2's flags are refused as by a file system
// without them, so the two-step way of replacing is taken. TERRAIN_CALL_LOG=FILE: each
// call is noted there, one name a line, the failed one with " failed".
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

std::atomic<long> calls{0};

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void note(const char* name, bool failed) {
    const char* log = std::getenv("TERRAIN_CALL_LOG");
    if (log == nullptr) return;
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s%s\n", name, failed ? " failed" : "");
    if (::write(fd, line, static_cast<std::size_t>(length)) < 0) {
        // A test reads the log; nothing to do here.
    }
    ::close(fd);
}

// Whether this call is the one to fail; every counted call is noted.
bool fails(const char* name) {
    const char* wanted = std::getenv("TERRAIN_FAIL_CALL");
    const long n = ++calls;
    const bool failing = wanted != nullptr && std::atol(wanted) == n;
    note(name, failing);
    return failing;
}

bool standard_stream(std::FILE* stream) { return stream == stdout || stream == stderr || stream == nullptr; }

// Whether a stream is written to for the first time since it was opened (its file's
// writes count once). A closed stream's entry is forgotten: its address may be reused.
std::mutex streams_lock;
std::set<std::FILE*> written_streams;

bool first_write(std::FILE* stream) {
    const std::lock_guard<std::mutex> guard(streams_lock);
    return written_streams.insert(stream).second;
}

// Whether the stream was written to; forgotten now, as it is being closed.
bool forget_stream(std::FILE* stream) {
    const std::lock_guard<std::mutex> guard(streams_lock);
    return written_streams.erase(stream) > 0;
}

}  // namespace

extern "C" {

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (flags != 0 && std::getenv("TERRAIN_NO_EXCHANGE") != nullptr) {
        errno = EINVAL;
        return -1;
    }
    if (fails("renameat2")) {
        errno = EIO;
        return -1;
    }
    return next(from_folder, from, to_folder, to, flags);
}

int rename(const char* from, const char* to) {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    if (fails("rename")) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

int unlink(const char* path) {
    static const auto next = real<int (*)(const char*)>("unlink");
    if (fails("unlink")) {
        errno = EIO;
        return -1;
    }
    return next(path);
}

int mkostemp(char* pattern, int flags) {
    static const auto next = real<int (*)(char*, int)>("mkostemp");
    if (fails("mkostemp")) {
        errno = EIO;
        return -1;
    }
    return next(pattern, flags);
}

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream) {
    static const auto next = real<std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*)>("fwrite");
    if (!standard_stream(stream) && first_write(stream) && fails("fwrite")) {
        errno = ENOSPC;
        return 0;
    }
    return next(data, size, count, stream);
}

int fclose(std::FILE* stream) {
    static const auto next = real<int (*)(std::FILE*)>("fclose");
    // Closing what was only read (libraries' configuration) writes nothing that can fail.
    if (forget_stream(stream) && !standard_stream(stream) && fails("fclose")) {
        next(stream);
        errno = EIO;
        return EOF;
    }
    return next(stream);
}

}  // extern "C"
