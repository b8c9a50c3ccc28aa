/*
 * Implements the block writers. byte_writer::append copies data through whatever blocks next_block
 * provides. streaming_writer reuses one block and passes its used part to the sink whenever it
 * fills and at flush. spool keeps full blocks in memory and, once they reach memory_limit_, moves
 * them into a tmpfile. copy_to then replays the file bytes, the memory blocks and the partly
 * filled current block, in that order.
 */
#include "tools/terrain_import/formats/byte_writer.h"

#include <algorithm>

namespace terrain {

void byte_writer::append(const void* data, std::size_t size) {
    const char* from = static_cast<const char*>(data);
    while (size > 0) {
        // Data longer than a block is split across blocks: a 3 MiB append into an empty writer
        // goes in three 1 MiB parts.
        if (cursor_ == end_) next_block();
        const std::size_t part = std::min(size, static_cast<std::size_t>(end_ - cursor_));
        std::memcpy(cursor_, from, part);
        cursor_ += part, from += part, size -= part;
    }
}

streaming_writer::streaming_writer(byte_sink& sink) : sink_(sink), block_(new char[block_size]) {
    begin_ = cursor_ = block_.get();
    end_ = begin_ + block_size;
}

void streaming_writer::flush() {
    // Only the used part goes to the sink, and the same block is filled again.
    sink_.write(begin_, static_cast<std::size_t>(cursor_ - begin_));
    cursor_ = begin_;
}

void streaming_writer::next_block() { flush(); }

spool::spool(std::size_t memory_limit) : memory_limit_(memory_limit) {}

spool::~spool() {
    if (file_) std::fclose(file_);
}

std::size_t spool::size() const {
    // The current block counts only up to the cursor.
    std::size_t total = file_size_ + static_cast<std::size_t>(cursor_ - begin_);
    for (const std::size_t s : block_sizes_) total += s;
    return total;
}

void spool::keep_current_block() {
    // current_ is empty before the first block and after copy_to, so there is nothing to keep.
    if (!current_) return;
    blocks_.push_back(std::move(current_));
    block_sizes_.push_back(static_cast<std::size_t>(cursor_ - begin_));
    begin_ = cursor_ = end_ = nullptr;
}

void spool::next_block() {
    keep_current_block();
    // With the default 16 MiB limit and 1 MiB blocks, the move happens once 16 full blocks are
    // held. After one failed move the file is never tried again, and the blocks keep growing in
    // memory.
    if (blocks_.size() * block_size >= memory_limit_ && !file_failed_) move_blocks_to_file();
    if (!current_) current_.reset(new char[block_size]);
    begin_ = cursor_ = current_.get();
    end_ = begin_ + block_size;
}

void spool::move_blocks_to_file() {
    if (blocks_.empty()) return;
    // Later moves append to the same file, so file_size_ grows across them.
    if (file_ == nullptr) file_ = std::tmpfile();
    std::size_t written = 0;
    bool failed = file_ == nullptr;
    for (std::size_t k = 0; !failed && k < blocks_.size(); ++k) {
        failed = std::fwrite(blocks_[k].get(), 1, block_sizes_[k], file_) != block_sizes_[k];
        written += block_sizes_[k];
    }
    failed = failed || std::fflush(file_) != 0;
    if (failed) {
        // No room for the temporary file: its first file_size_ bytes still hold what
        // reached it before (copy_to reads no further), the rest stays in memory.
        file_failed_ = true;
        return;
    }
    file_size_ += written;
    // next_block finds current_ set and skips its allocation.
    current_ = std::move(blocks_.front());  // used again as the next block
    blocks_.clear();
    block_sizes_.clear();
}

bool spool::copy_to(byte_sink& sink) {
    bool whole = true;
    if (file_) {
        whole = std::fseek(file_, 0, SEEK_SET) == 0;
        std::unique_ptr<char[]> buffer(new char[block_size]);
        std::size_t left = file_size_;
        while (whole && left > 0) {
            const std::size_t got = std::fread(buffer.get(), 1, std::min(left, block_size), file_);
            // A short read ends the file part, but the memory blocks are still written; the false
            // result tells the caller the output has a gap.
            if (got == 0) {
                whole = false;
                break;
            }
            sink.write(buffer.get(), got);
            left -= got;
        }
        // Closing the file and resetting every pointer leaves the spool empty. A later write then
        // starts with a fresh block through next_block.
        std::fclose(file_);
        file_ = nullptr;
        file_size_ = 0;
    }
    for (std::size_t k = 0; k < blocks_.size(); ++k) sink.write(blocks_[k].get(), block_sizes_[k]);
    blocks_.clear();
    block_sizes_.clear();
    if (current_) sink.write(begin_, static_cast<std::size_t>(cursor_ - begin_));
    current_.reset();
    begin_ = cursor_ = end_ = nullptr;
    return whole;
}

}  // namespace terrain
