#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace terrain {

// Where a writer's bytes go, in order. A sink remembers its own failures: writers do
// not stop for them, and whoever made the sink asks once at the end.
class byte_sink {
public:
    virtual void write(const char* data, std::size_t size) = 0;

protected:
    ~byte_sink() = default;
};

class string_sink final : public byte_sink {
public:
    explicit string_sink(std::string& out) : out_(out) {}
    void write(const char* data, std::size_t size) override { out_.append(data, size); }

private:
    std::string& out_;
};

// A stdio stream; failed() once any write has failed.
class stream_sink final : public byte_sink {
public:
    explicit stream_sink(std::FILE* stream) : stream_(stream) {}
    void write(const char* data, std::size_t size) override {
        if (size > 0 && !failed_ && std::fwrite(data, 1, size, stream_) != size) failed_ = true;
    }
    bool failed() const { return failed_; }

private:
    std::FILE* stream_;
    bool failed_ = false;
};

}  // namespace terrain
