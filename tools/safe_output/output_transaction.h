#pragma once
#include "tools/tool_support/expected.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace terrain {

// Writes the content of an output to an open stream.
using output_writer = std::function<expected<void>(std::FILE* out)>;

// The outputs of one run, written all or nothing. Every output to a file is first
// written completely to a hidden temporary file beside it; then what goes to standard
// output (and to devices and pipes, which cannot be taken back) is written; then every
// file takes its name together with the others. When one of them fails, every file
// already replaced is put back, and no temporary file is left.
class output_transaction {
public:
    explicit output_transaction(std::FILE* standard_output) : standard_output_(standard_output) {}

    // `target` "-" is standard output.
    void add(std::string target, output_writer write);

    expected<void> run();

private:
    struct output {
        std::string target;
        output_writer write;
    };

    expected<void> write_to_standard_output(const output_writer& write);

    std::FILE* standard_output_;
    std::vector<output> outputs_;
};

}  // namespace terrain
