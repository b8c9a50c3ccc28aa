#pragma once
// Many output files in one folder, all or none: each is written completely to a hidden
// temporary file as it is made, and only when every one is written do they take their
// names. If a rename fails, the files already replaced are put back. Whatever happens,
// no temporary file is left behind.
#include <string>
#include <vector>

namespace terrain {

class staged_folder {
public:
    explicit staged_folder(std::string folder);
    ~staged_folder();
    staged_folder(const staged_folder&) = delete;
    staged_folder& operator=(const staged_folder&) = delete;

    // Writes one file under a temporary name; false with error() set on failure.
    bool stage(const std::string& name, const std::string& bytes);
    // Gives every staged file its name; false with error() set, and the folder as it
    // was, on failure.
    bool commit();

    const std::string& error() const { return error_; }
    std::size_t staged_count() const { return staged_.size(); }

private:
    struct staged_file {
        std::string target;
        std::string temporary;
        std::string backup;  // the replaced file, kept until the whole commit is done
    };
    bool fail(const std::string& what);

    std::string folder_;
    std::vector<staged_file> staged_;
    std::string error_;
};

}  // namespace terrain
