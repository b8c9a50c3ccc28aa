#pragma once
#include "tools/terrain_import/formats/byte_sink.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace terrain {

static_assert(std::endian::native == std::endian::little, "the binary formats are written as the machine holds them");

// Bytes written straight into blocks of memory: a writer asks for room for the next
// few bytes, writes them and moves the cursor past them.
class byte_writer {
public:
    static constexpr std::size_t block_size = std::size_t{1} << 20;
    static constexpr std::size_t most_room = 4096;  // the most one room() may ask for

    // Room for at least `size` bytes (at most most_room) at the cursor.
    char* room(std::size_t size) {
        if (static_cast<std::size_t>(end_ - cursor_) < size) next_block();
        return cursor_;
    }
    void advance(char* to) { cursor_ = to; }

    void append(const void* data, std::size_t size);
    void append(const std::string& text) { append(text.data(), text.size()); }
    // A value's bytes as the machine holds them (little-endian).
    template <class T>
    void append_value(const T& value) {
        char* at = room(sizeof value);
        std::memcpy(at, &value, sizeof value);
        cursor_ = at + sizeof value;
    }

protected:
    byte_writer() = default;
    ~byte_writer() = default;
    // Makes the block before the cursor someone else's business and provides an empty one.
    virtual void next_block() = 0;

    char* begin_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

// Passes each block to a sink as it fills, and the rest at flush().
class streaming_writer final : public byte_writer {
public:
    explicit streaming_writer(byte_sink& sink);
    void flush();

private:
    void next_block() override;

    byte_sink& sink_;
    std::unique_ptr<char[]> block_;
};

// Keeps what is written until it is copied out: in memory up to memory_limit bytes,
// beyond that in an unnamed temporary file, which the system removes however the
// program ends. Where no temporary file can be made it stays in memory.
class spool final : public byte_writer {
public:
    static constexpr std::size_t default_memory_limit = std::size_t{16} << 20;
    explicit spool(std::size_t memory_limit = default_memory_limit);
    ~spool();
    spool(const spool&) = delete;
    spool& operator=(const spool&) = delete;

    std::size_t size() const;
    // Everything written so far, in order; the spool is empty afterwards. False when
    // the temporary file could not be read back.
    bool copy_to(byte_sink& sink);

private:
    void next_block() override;
    void keep_current_block();
    void move_blocks_to_file();

    std::size_t memory_limit_;
    std::vector<std::unique_ptr<char[]>> blocks_;  // full blocks still in memory
    std::vector<std::size_t> block_sizes_;
    std::FILE* file_ = nullptr;
    std::size_t file_size_ = 0;
    bool file_failed_ = false;
    std::unique_ptr<char[]> current_;
};

}  // namespace terrain
