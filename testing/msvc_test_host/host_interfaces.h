#pragma once
// The objects the host lends to do_import, declared the way the host itself declares
// them, independently of the plug-ins' headers. Binary contract: compiled for the host
// compiler's ABI, each is a table pointer whose table holds the operations in the order
// below, each a thiscall member function with 32-bit arguments.
namespace terrain {

struct point_position {
    float x, y, z;
};

struct host_scene {
    virtual void open_creation(int reserved) = 0;
    virtual void open_part(const char* name, int reserved) = 0;
    virtual void open_line(const char* shape_name, int reserved1, int reserved2) = 0;
    virtual void add_line_point(const point_position* position, int reserved1, int reserved2, int reserved3,
                                int reserved4, int reserved5) = 0;
    virtual void close_line(int reserved) = 0;
    virtual void close_part(int reserved) = 0;
    virtual void close_creation(int reserved) = 0;

protected:
    ~host_scene() = default;
};

struct host_stream {
    // Points *line at the next line; at the end of the file leaves it as it was.
    virtual void read_line(const char** line, int reserved) = 0;
    virtual const char* get_file_path() = 0;

protected:
    ~host_stream() = default;
};

static_assert(sizeof(void*) == 4 && sizeof(int) == 4 && sizeof(point_position) == 12);

}  // namespace terrain
